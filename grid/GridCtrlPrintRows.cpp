// Repeat ranges (title rows and columns printed on every page), custom paper,
// and the printed row and cell of a laid-out page.
#include "grid/GridCtrl.h"

#include "grid/GridCell.h"
#include "grid/GridCellBase.h"
#include "platform/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

// The slot of a repeat-range flag (1, 2, 4, 8 -> 0..3); -1 for another flag.
int RangeSlot(int nFlag)
{
    switch (nFlag) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
    }
}

// The print text that holds a slot's range.
const int kFirstRangeText = 2;
const int kRangeTextSize = 64;

// A decimal number of digits only, within int; FALSE for anything else.
bool ParseNumber(const char* begin, const char* end, int& nValue)
{
    if (begin == end)
        return false;
    long long value = 0;
    for (const char* p = begin; p != end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return false;
    }
    nValue = static_cast<int>(value);
    return true;
}

// The lines [nFirst, nLast] of a merged block split by the pages whose first
// lines are starts (then the end line): the largest piece, the first of
// equal ones, as its first and last line. The whole block when no page
// holds a line of it.
std::pair<int, int> LargestPiece(const std::vector<int>& starts, const CGridPositionIndex& sizes, int nFirst,
                                 int nLast)
{
    std::pair<int, int> best(nFirst, nLast);
    if (starts.size() < 2)
        return best;
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, nFirst);
    size_t page = after == starts.begin() ? 0 : static_cast<size_t>(after - starts.begin()) - 1;
    long long bestSize = -1;
    for (; page + 1 < starts.size() && starts[page] <= nLast; ++page) {
        const int first = std::max(nFirst, starts[page]);
        const int last = std::min(nLast, starts[page + 1] - 1);
        if (first > last)
            continue;
        const long long size = sizes.Sum(first, last + 1);
        if (size > bestSize) {
            bestSize = size;
            best = {first, last};
        }
    }
    return best;
}

// The size of lines [nFirst, nLast] on the screen (unzoomed): added line by
// line for a block of usual size, from the zoomed sum for a huge one.
int ScreenSpan(const CGridPositionIndex& sizes, int nFirst, int nLast)
{
    const int kExactLines = 4096;
    long long sum = 0;
    if (nLast - nFirst < kExactLines) {
        for (int line = nFirst; line <= nLast; ++line)
            sum += sizes.GetAt(line);
    } else {
        const double zoom = sizes.GetZoom() > 0.0 ? sizes.GetZoom() : 1.0;
        sum = static_cast<long long>(std::ceil(static_cast<double>(sizes.Sum(nFirst, nLast + 1)) / zoom));
    }
    return static_cast<int>(std::min<long long>(sum, INT_MAX / 2));
}

}  // namespace

BOOL CGridCtrl::SetRepeatRange(LPCTSTR szRange, int nFlag)
{
    const int slot = RangeSlot(nFlag);
    if (slot < 0 || szRange == nullptr || *szRange == '\0' ||
        std::strlen(szRange) >= static_cast<size_t>(kRangeTextSize))
        return FALSE;
    m_PrintSettings.m_strPrintTexts[kFirstRangeText + slot] = szRange;
    return TRUE;
}

CString CGridCtrl::GetRepeatRange(int nFlag) const
{
    const int slot = RangeSlot(nFlag);
    return slot < 0 ? CString() : m_PrintSettings.m_strPrintTexts[kFirstRangeText + slot];
}

BOOL CGridCtrl::ParseRange(LPCTSTR szText, int& nFirst, int& nLast)
{
    nFirst = -1;
    nLast = -1;
    if (szText == nullptr || *szText == '\0')
        return FALSE;
    const char* begin = szText;
    const char* end = begin + std::strlen(begin);
    const char* colon = std::find(begin, end, ':');
    int first = -1;
    if (!ParseNumber(begin, colon, first))
        return FALSE;
    nFirst = first;
    if (colon == end) {
        nLast = first;
        return TRUE;
    }
    int last = -1;
    if (!ParseNumber(colon + 1, end, last))
        return FALSE;
    if (last < first)
        return FALSE;
    nLast = last;
    return TRUE;
}

void CGridCtrl::ParseRepeatRanges()
{
    for (int slot = 0; slot < 4; ++slot) {
        int first = -1, last = -1;
        if (!ParseRange(m_PrintSettings.m_strPrintTexts[kFirstRangeText + slot].GetString(), first, last))
            first = last = -1;
        m_nPrintRanges[slot * 2] = first;
        m_nPrintRanges[slot * 2 + 1] = last;
    }
}

BOOL CGridCtrl::SetUserPaper(int nWidth, int nLength)
{
    PrintDevMode* mode = m_PrintSettings.m_pDevMode.get();
    if (mode == nullptr || nWidth <= 0 || nLength <= 0 || nWidth > SHRT_MAX || nLength > SHRT_MAX)
        return FALSE;
    mode->dmPaperSize = 256;
    mode->dmFields |= 0xF;
    // The measures describe the page as it lies: a landscape page is the
    // wider way round, whichever way the sizes were given.
    if (mode->dmOrientation == 2 && nWidth < nLength)
        std::swap(nWidth, nLength);
    mode->dmPaperWidth = static_cast<short>(nWidth);
    mode->dmPaperLength = static_cast<short>(nLength);
    if (!m_arPrinterPapers.empty() && m_arPrinterPapers.back().nNumber == 256) {
        m_arPrinterPapers.back().nWidth = mode->dmPaperWidth;
        m_arPrinterPapers.back().nLength = mode->dmPaperLength;
    }
    return TRUE;
}

BOOL CGridCtrl::GetUserPaper(int& nWidth, int& nLength) const
{
    const PrintDevMode* mode = m_PrintSettings.m_pDevMode.get();
    if (mode == nullptr || mode->dmPaperSize != 256)
        return FALSE;
    nWidth = mode->dmPaperWidth;
    nLength = mode->dmPaperLength;
    return TRUE;
}

void CGridCtrl::SetPaper(int nPaper)
{
    if (m_PrintSettings.m_pDevMode == nullptr)
        m_PrintSettings.InitDevMode();
    PrintDevMode& mode = *m_PrintSettings.m_pDevMode;
    // The paper the sheet already has changes nothing: a custom paper keeps
    // its measures (a host writing back what the paper getter answered must
    // not lose them), and so does a listed paper turned by the orientation.
    if (mode.dmPaperSize == static_cast<short>(nPaper))
        return;
    mode.dmPaperSize = static_cast<short>(nPaper);
    // A new paper's measures follow its number: the printer's size of that
    // paper (the custom entry's for 256), as the page lies; a paper the
    // printer does not list leaves them unset, and the printer's own page
    // for that number is used. Stale measures would lay the pages out on
    // another paper than the one printed on.
    mode.dmPaperWidth = -1;
    mode.dmPaperLength = -1;
    for (const PrinterPaper& paper : m_arPrinterPapers) {
        if (paper.nNumber != nPaper || paper.nWidth <= 0 || paper.nLength <= 0)
            continue;
        short width = paper.nWidth;
        short length = paper.nLength;
        if (mode.dmOrientation == 2 ? width < length : mode.dmOrientation == 1 && nPaper != 256 && width > length)
            std::swap(width, length);
        mode.dmPaperWidth = width;
        mode.dmPaperLength = length;
        break;
    }
}

void CGridCtrl::PrintRow(CDC* pDC, GridPrintPage& page, int nRowIndex)
{
    for (int j = 0; j < static_cast<int>(page.cols.size()); ++j)
        PrintCell(pDC, page, nRowIndex, j);
}

void CGridCtrl::PrintCell(CDC* pDC, GridPrintPage& page, int nRowIndex, int nColIndex)
{
    const int row = page.rows[static_cast<size_t>(nRowIndex)];
    const int col = page.cols[static_cast<size_t>(nColIndex)];
    if (page.ys[static_cast<size_t>(nRowIndex) + 1] <= page.ys[static_cast<size_t>(nRowIndex)] ||
        page.xs[static_cast<size_t>(nColIndex) + 1] <= page.xs[static_cast<size_t>(nColIndex)])
        return;
    // A blank slot is drawn by a cell made from its pattern for the moment:
    // printing makes no cell.
    std::unique_ptr<CGridCellBase> pDrawn;
    CGridCellBase* pCell = nullptr;
    if (const CGridCell* pPattern = GetBlankPattern(row, col)) {
        try {
            pDrawn.reset(pPattern->MakeFromBlankPattern(row, col));
        } catch (const std::bad_alloc&) {
            return;
        }
        pCell = pDrawn.get();
    } else {
        pCell = GetCell(row, col);
    }
    if (pCell == nullptr)
        return;
    int i0 = nRowIndex, i1 = nRowIndex, j0 = nColIndex, j1 = nColIndex;
    int drawRow = row, drawCol = col;
    const CGridCellRange block = pCell->IsMerged() ? pCell->GetMergeRange() : CGridCellRange(-1, -1, -1, -1);
    if (IsRangeValid(block)) {
        // The part of the block this page shows around the cell: neighbouring
        // lines of the page that are the block's next lines.
        const int nRows = static_cast<int>(page.rows.size());
        const int nCols = static_cast<int>(page.cols.size());
        while (i0 > 0 && page.rows[static_cast<size_t>(i0) - 1] == page.rows[static_cast<size_t>(i0)] - 1 &&
               page.rows[static_cast<size_t>(i0) - 1] >= block.GetMinRow())
            --i0;
        while (i1 + 1 < nRows && page.rows[static_cast<size_t>(i1) + 1] == page.rows[static_cast<size_t>(i1)] + 1 &&
               page.rows[static_cast<size_t>(i1) + 1] <= block.GetMaxRow())
            ++i1;
        while (j0 > 0 && page.cols[static_cast<size_t>(j0) - 1] == page.cols[static_cast<size_t>(j0)] - 1 &&
               page.cols[static_cast<size_t>(j0) - 1] >= block.GetMinCol())
            --j0;
        while (j1 + 1 < nCols && page.cols[static_cast<size_t>(j1) + 1] == page.cols[static_cast<size_t>(j1)] + 1 &&
               page.cols[static_cast<size_t>(j1) + 1] <= block.GetMaxCol())
            ++j1;
        if (!page.drawnBlocks.insert(CellKey(i0, j0)).second)
            return;
        const CGridCellPos owner = block.GetTopLeft();
        CGridCellBase* pOwner = GetCell(owner.row, owner.col);
        if (pOwner == nullptr)
            return;
        // The owner draws into the part of the block this page shows: its
        // rectangle widened over the block's other lines only as far as the
        // page's bounds. A block cut by a page break shows its label whole
        // on every page it crosses, each time inside that page's part,
        // never sliced across the break.
        const CRect part(page.xs[static_cast<size_t>(j0)], page.ys[static_cast<size_t>(i0)],
                         page.xs[static_cast<size_t>(j1) + 1] - 1, page.ys[static_cast<size_t>(i1) + 1] - 1);
        // A text laid out in lines cannot be whole in every part: it goes
        // whole into the block's largest part only (see the print state).
        const int firstRow = page.rows[static_cast<size_t>(i0)], lastRow = page.rows[static_cast<size_t>(i1)];
        const int firstCol = page.cols[static_cast<size_t>(j0)], lastCol = page.cols[static_cast<size_t>(j1)];
        const bool cut = firstRow > block.GetMinRow() || lastRow < block.GetMaxRow() ||
                         firstCol > block.GetMinCol() || lastCol < block.GetMaxCol();
        GridPrintState& st = m_PrintState;
        st.cutPartText = GridPrintState::CutPartText::None;
        if (cut && page.pRowStarts != nullptr && page.pColStarts != nullptr) {
            const std::pair<int, int> rows =
                LargestPiece(*page.pRowStarts, m_arRowHeights, block.GetMinRow(), block.GetMaxRow());
            const std::pair<int, int> cols =
                LargestPiece(*page.pColStarts, m_arColWidths, block.GetMinCol(), block.GetMaxCol());
            const bool carries = firstRow <= rows.first && lastRow >= rows.second && firstCol <= cols.first &&
                                 lastCol >= cols.second;
            st.cutPartText =
                carries ? GridPrintState::CutPartText::Carries : GridPrintState::CutPartText::Leaves;
            st.cutBlockScreen = CSize(ScreenSpan(m_arColWidths, block.GetMinCol(), block.GetMaxCol()),
                                      ScreenSpan(m_arRowHeights, block.GetMinRow(), block.GetMaxRow()));
        }
        pOwner->SetCoords(owner.row, owner.col);
        pOwner->DrawContent(pDC, owner.row, owner.col, part);
        st.cutPartText = GridPrintState::CutPartText::None;
        return;
    }
    const CRect rect(page.xs[static_cast<size_t>(j0)], page.ys[static_cast<size_t>(i0)],
                     page.xs[static_cast<size_t>(j1) + 1] - 1, page.ys[static_cast<size_t>(i1) + 1] - 1);
    pCell->SetCoords(drawRow, drawCol);
    pCell->DrawContent(pDC, drawRow, drawCol, rect);
}
