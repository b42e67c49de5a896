// Frozen-pane layout: where rows and columns lie in the client area, and
// which cell lies under a point.
//
// Rows from the top: the fixed rows, the frozen top rows, the scrolled rows
// (from the top-left cell on), and the frozen bottom rows against the client
// bottom. Columns likewise with the frozen left and right bands. Scrolled to
// its end against a frozen bottom (right) band, the view is laid out from
// that band back and the top-left line may lie partly under the frozen ones. Widths and
// heights are multiplied by the zoom factors and truncated one by one, so
// every origin is the sum of the truncated sizes before it.
//
// Every such sum comes from the position index of the axis (running sums of
// the zoomed sizes, hidden lines counting 0), so no answer here walks the
// lines one by one: a grid of a million rows lays out as fast as one of ten.
#include "grid/GridCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace {

inline int ClampToInt(long long n)
{
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

}  // namespace

// --- frozen bands -------------------------------------------------------------------
// The frozen counts in effect. By count: a frozen top band that would reach
// the last row is ignored, and the bottom band keeps clear of the fixed and
// frozen top rows.
//
// By size: the bands must fit the window with room left for the scrolled
// lines between them (one pixel at least, when any scrolled line has a size),
// or the one screen area would hold two lines. Where both do not fit, the far
// band (bottom, right) gives way to the near one and scrolls with the lines
// before it; where the near band alone leaves no room, it gives way instead
// and the far band keeps its place if it fits alone; else neither is frozen.
// The bands come back as the window grows. The counts set stay as they were:
// only the layout (painting, hit test, keyboard, scroll bars) uses these.
// Without a window (or with an empty one) nothing has to fit.

static void EffectiveBands(const CGridPositionIndex& index, int nCount, int nFixed, int nFrontBand, int nBackBand,
                           long long llExtent, int& nFront, int& nBack)
{
    nFront = (nFixed + nFrontBand < nCount) ? nFrontBand : 0;
    nBack = (nBackBand < nCount) ? nBackBand : 0;
    if (nFixed + nFront + nBack > nCount)
        nBack = std::max(0, nCount - nFixed - nFront);
    if (llExtent <= 0 || (nFront == 0 && nBack == 0))
        return;
    const long long llTotal = index.Prefix(nCount);
    auto fits = [&](int nF, int nB) {
        const long long llScrollStart = index.Prefix(nFixed + nF);   // fixed and near lines
        const long long llScrollEnd = index.Prefix(nCount - nB);
        const long long llFar = llTotal - llScrollEnd;
        return llScrollStart + llFar + (llScrollEnd > llScrollStart ? 1 : 0) <= llExtent;
    };
    if (fits(nFront, nBack))
        return;
    if (nFront > 0 && fits(nFront, 0)) {
        nBack = 0;
        return;
    }
    if (nBack > 0 && fits(0, nBack)) {
        nFront = 0;
        return;
    }
    nFront = 0;
    nBack = 0;
}

GridBands CGridCtrl::GetBands() const
{
    CRect rc;
    GetLayoutClientRect(&rc);
    GridBands b;
    EffectiveBands(m_arRowHeights, m_nRows, m_nFixedRows, m_nFreezeTopRows, m_nFreezeBottomRows,
                   rc.IsRectEmpty() ? 0 : rc.bottom, b.nTop, b.nBottom);
    EffectiveBands(m_arColWidths, m_nCols, m_nFixedCols, m_nFreezeLeftCols, m_nFreezeRightCols,
                   rc.IsRectEmpty() ? 0 : rc.right, b.nLeft, b.nRight);
    b.nFirstScrollRow = m_nFixedRows + b.nTop;
    b.nEndScrollRow = m_nRows - b.nBottom;
    b.nFirstScrollCol = m_nFixedCols + b.nLeft;
    b.nEndScrollCol = m_nCols - b.nRight;
    return b;
}

int CGridCtrl::GetFrozenTopHeight() const
{
    const GridBands b = GetBands();
    return ClampToInt(m_arRowHeights.Sum(m_nFixedRows, b.nFirstScrollRow));
}

int CGridCtrl::GetFrozenBottomHeight() const
{
    const GridBands b = GetBands();
    return ClampToInt(m_arRowHeights.Sum(b.nEndScrollRow, m_nRows));
}

int CGridCtrl::GetFrozenLeftWidth() const
{
    const GridBands b = GetBands();
    return ClampToInt(m_arColWidths.Sum(m_nFixedCols, b.nFirstScrollCol));
}

int CGridCtrl::GetFrozenRightWidth() const
{
    const GridBands b = GetBands();
    return ClampToInt(m_arColWidths.Sum(b.nEndScrollCol, m_nCols));
}

BOOL CGridCtrl::IsCellFrozen(int nRow, int nCol) const
{
    const GridBands b = GetBands();
    if (nRow >= m_nFixedRows && nRow < b.nFirstScrollRow)
        return TRUE;
    if (nRow >= b.nEndScrollRow && nRow < m_nRows)
        return TRUE;
    if (nCol >= m_nFixedCols && nCol < b.nFirstScrollCol)
        return TRUE;
    if (nCol >= b.nEndScrollCol && nCol < m_nCols)
        return TRUE;
    return FALSE;
}

int CGridCtrl::GetZoomedFixedRowHeight() const { return ClampToInt(m_arRowHeights.Prefix(m_nFixedRows)); }
int CGridCtrl::GetZoomedFixedColumnWidth() const { return ClampToInt(m_arColWidths.Prefix(m_nFixedCols)); }

// A line outside the grid answers the zoomed -1 of GetRowHeight (GetColumnWidth).
int CGridCtrl::ZoomedRowHeight(int nRow) const
{
    if (nRow < 0 || nRow >= m_nRows)
        return CGridPositionIndex::Zoom(-1, m_dZoomY);
    return m_arRowHeights.GetZoomedAt(nRow);
}

int CGridCtrl::ZoomedColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= m_nCols)
        return CGridPositionIndex::Zoom(-1, m_dZoomX);
    return m_arColWidths.GetZoomedAt(nCol);
}

void CGridCtrl::SetZoom(double dZoomX, double dZoomY)
{
    // Only finite factors above 0; anything else is 1.0.
    m_dZoomX = dZoomX > 0.0 && std::isfinite(dZoomX) ? dZoomX : 1.0;
    m_dZoomY = dZoomY > 0.0 && std::isfinite(dZoomY) ? dZoomY : 1.0;
    m_arColWidths.SetZoom(m_dZoomX);
    m_arRowHeights.SetZoom(m_dZoomY);
    m_idTopLeftCell = CGridCellPos();
    Refresh();
}

void CGridCtrl::GetLayoutClientRect(LPRECT pRect) const
{
    if (GetSafeHwnd() != nullptr)
        GetClientRect(pRect);
    else
        *pRect = m_rcPage;
}

// --- the top-left cell ----------------------------------------------------------------
// The scroll positions count pixels over the scrolled rows and columns only,
// so the count starts after the frozen bands: frozen rows of another size than
// the scrolled ones do not shift it. The top-left line is the first one whose
// end (counted from the first scrolled line) reaches the position, at most
// the last scrolled line.

static int FirstLineReaching(const CGridPositionIndex& index, int nFirst, int nEnd, int nPos)
{
    if (nFirst >= nEnd - 1 || nPos <= 0)
        return nFirst;
    int nLine = index.LowerBound(index.Prefix(nFirst) + nPos);
    return std::min(std::max(nLine, nFirst), nEnd - 1);
}

// Against a far frozen band the scrolled lines [nFirst, nEnd) end where the
// band begins, llExtent pixels after the scrolled band's start. While the
// lines from nLine on reach that far, nLine leads. Once they do not, the
// view is at its end: the lead is the line that reaches back to the band's
// start, with nHidden of its pixels before it. A sheet whose scrolled lines
// all fit starts at its first.
static int EndAnchoredLine(const CGridPositionIndex& index, int nFirst, int nEnd, int nLine, long long llExtent,
                           int& nHidden)
{
    nHidden = 0;
    if (nLine <= nFirst || nLine >= nEnd || llExtent <= 0)
        return nLine;
    if (index.Sum(nLine, nEnd) >= llExtent)
        return nLine;
    if (index.Sum(nFirst, nEnd) <= llExtent)
        return nFirst;
    const long long llAt = index.Prefix(nEnd) - llExtent;   // where the band's start falls
    int nLead = std::min(std::max(index.LineAt(llAt), nFirst), nLine);
    nHidden = ClampToInt(std::max(0LL, llAt - index.Prefix(nLead)));
    return nLead;
}

CGridCellPos CGridCtrl::GetTopLeftCell(BOOL bForceRecalculation)
{
    if (!bForceRecalculation && m_idTopLeftCell.row >= 0 && m_idTopLeftCell.col >= 0)
        return m_idTopLeftCell;
    GridBands b = GetBands();
    int nCol = FirstLineReaching(m_arColWidths, b.nFirstScrollCol, b.nEndScrollCol, GetScrollPosition(SB_HORZ));
    int nRow = FirstLineReaching(m_arRowHeights, b.nFirstScrollRow, b.nEndScrollRow, GetScrollPosition(SB_VERT));
    int nHiddenX = 0;
    int nHiddenY = 0;
    if (b.nRight > 0 || b.nBottom > 0) {
        CRect rc;
        GetLayoutClientRect(&rc);
        if (b.nRight > 0) {
            long long llExtent = static_cast<long long>(rc.right) - GetFrozenRightWidth() -
                                 (static_cast<long long>(GetZoomedFixedColumnWidth()) + GetFrozenLeftWidth());
            nCol = EndAnchoredLine(m_arColWidths, b.nFirstScrollCol, b.nEndScrollCol, nCol, llExtent, nHiddenX);
        }
        if (b.nBottom > 0) {
            long long llExtent = static_cast<long long>(rc.bottom) - GetFrozenBottomHeight() -
                                 (static_cast<long long>(GetZoomedFixedRowHeight()) + GetFrozenTopHeight());
            nRow = EndAnchoredLine(m_arRowHeights, b.nFirstScrollRow, b.nEndScrollRow, nRow, llExtent, nHiddenY);
        }
    }
    m_idTopLeftCell.Set(nRow, nCol);
    m_szTopLeftHidden = CSize(nHiddenX, nHiddenY);
    return m_idTopLeftCell;
}

CSize CGridCtrl::GetTopLeftHidden()
{
    GetTopLeftCell();
    return m_szTopLeftHidden;
}

// --- origins --------------------------------------------------------------------------

// Fixed and near frozen lines: everything before the line. Far frozen lines:
// the client edge less the line and everything after it. Scrolled lines: the
// band's start plus (or, scrolled out before the top-left line, less) the
// lines between the top-left line and this one.

int CGridCtrl::ColumnOriginX(int nCol)
{
    GridBands b = GetBands();
    if (nCol < m_nFixedCols || nCol < b.nFirstScrollCol)
        return ClampToInt(m_arColWidths.Prefix(nCol));
    if (nCol >= b.nEndScrollCol) {
        CRect rc;
        GetLayoutClientRect(&rc);
        return ClampToInt(rc.right - m_arColWidths.Sum(nCol, m_nCols));
    }
    int nLeft = GetTopLeftCell().col;
    long long llStart =
        static_cast<long long>(GetZoomedFixedColumnWidth()) + GetFrozenLeftWidth() - m_szTopLeftHidden.cx;
    return ClampToInt(llStart + m_arColWidths.Prefix(nCol) - m_arColWidths.Prefix(nLeft));
}

int CGridCtrl::RowOriginY(int nRow)
{
    GridBands b = GetBands();
    if (nRow < m_nFixedRows || nRow < b.nFirstScrollRow)
        return ClampToInt(m_arRowHeights.Prefix(nRow));
    if (nRow >= b.nEndScrollRow) {
        CRect rc;
        GetLayoutClientRect(&rc);
        return ClampToInt(rc.bottom - m_arRowHeights.Sum(nRow, m_nRows));
    }
    int nTop = GetTopLeftCell().row;
    long long llStart = static_cast<long long>(GetZoomedFixedRowHeight()) + GetFrozenTopHeight() - m_szTopLeftHidden.cy;
    return ClampToInt(llStart + m_arRowHeights.Prefix(nRow) - m_arRowHeights.Prefix(nTop));
}

BOOL CGridCtrl::GetCellTopLeft(int nRow, int nCol, LPPOINT p)
{
    if (p == nullptr || !IsValid(nRow, nCol))
        return FALSE;
    p->x = ColumnOriginX(nCol);
    p->y = RowOriginY(nRow);
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect)
{
    if (pRect == nullptr || !IsValid(nRow, nCol))
        return FALSE;
    // Line sizes and the block give the rectangle: a cell nobody asked for
    // stays a blank slot (a blank cell is in no block and keeps no rectangle).
    CGridCellBase* pCell = GetCellIfMade(nRow, nCol);
    if (pCell != nullptr && pCell->IsMerged()) {
        CGridCellRange range = pCell->GetMergeRange();
        if (IsValid(range.GetMinRow(), range.GetMinCol()) && IsValid(range.GetMaxRow(), range.GetMaxCol())) {
            if (!GetRangeRect(range, pRect))
                return FALSE;
            pCell->SetCellRect(pRect);
            return TRUE;
        }
    }
    CPoint pt;
    GetCellTopLeft(nRow, nCol, &pt);
    pRect->left = pt.x;
    pRect->top = pt.y;
    pRect->right = ClampToInt(static_cast<long long>(pt.x) + ZoomedColumnWidth(nCol) - 1);
    pRect->bottom = ClampToInt(static_cast<long long>(pt.y) + ZoomedRowHeight(nRow) - 1);
    if (pCell != nullptr)
        pCell->SetCellRect(pRect);
    return TRUE;
}

BOOL CGridCtrl::GetRangeRect(const CGridCellRange& range, LPRECT pRect)
{
    if (pRect == nullptr || !IsValid(range.GetMinRow(), range.GetMinCol()) ||
        !IsValid(range.GetMaxRow(), range.GetMaxCol()))
        return FALSE;
    long long llLeft, llRight, llTop, llBottom;
    LineSpan(FALSE, range.GetMinCol(), range.GetMaxCol(), &llLeft, &llRight);
    LineSpan(TRUE, range.GetMinRow(), range.GetMaxRow(), &llTop, &llBottom);
    pRect->left = ClampToInt(llLeft);
    pRect->top = ClampToInt(llTop);
    pRect->right = ClampToInt(llRight);
    pRect->bottom = ClampToInt(llBottom);
    return TRUE;
}

// --- bands of one axis ------------------------------------------------------------------
// Fixed lines, near frozen lines, scrolled lines and far frozen lines, each
// band with its lines [first, end) and the pixels [start, stop) it owns.

namespace {

struct AxisBands {
    int first[4];
    int end[4];
    long long start[4];
    long long stop[4];

    int BandOf(int nLine) const
    {
        int k = 0;
        while (k < 3 && nLine >= end[k])
            ++k;
        return k;
    }
};

}  // namespace

static AxisBands BandsOfAxis(const CGridCtrl& grid, BOOL bRows, const CRect& rc)
{
    GridBands b = grid.GetBands();
    AxisBands a;
    const int nFixed = bRows ? grid.GetFixedRowCount() : grid.GetFixedColumnCount();
    const int nCount = bRows ? grid.GetRowCount() : grid.GetColumnCount();
    const int nFirstScroll = bRows ? b.nFirstScrollRow : b.nFirstScrollCol;
    const int nEndScroll = bRows ? b.nEndScrollRow : b.nEndScrollCol;
    const long long llFixed = bRows ? grid.GetZoomedFixedRowHeight() : grid.GetZoomedFixedColumnWidth();
    const long long llNear = bRows ? grid.GetFrozenTopHeight() : grid.GetFrozenLeftWidth();
    const long long llFar = bRows ? grid.GetFrozenBottomHeight() : grid.GetFrozenRightWidth();
    const long long llClientEnd = bRows ? rc.bottom : rc.right;
    const int firsts[4] = {0, nFixed, nFirstScroll, nEndScroll};
    const int ends[4] = {nFixed, nFirstScroll, nEndScroll, nCount};
    const long long starts[4] = {0, llFixed, llFixed + llNear, llClientEnd - llFar};
    const long long stops[4] = {llFixed, llFixed + llNear, llClientEnd - llFar, llClientEnd};
    for (int k = 0; k < 4; ++k) {
        a.first[k] = firsts[k];
        a.end[k] = std::max(firsts[k], ends[k]);
        a.start[k] = starts[k];
        a.stop[k] = stops[k];
    }
    return a;
}

void CGridCtrl::LineSpan(BOOL bRows, int nMin, int nMax, long long* pllFirst, long long* pllLast)
{
    auto origin = [&](int n) -> long long { return bRows ? RowOriginY(n) : ColumnOriginX(n); };
    auto size = [&](int n) -> long long { return bRows ? ZoomedRowHeight(n) : ZoomedColumnWidth(n); };
    CRect rc;
    GetLayoutClientRect(&rc);
    const AxisBands a = BandsOfAxis(*this, bRows, rc);
    const int kFirst = a.BandOf(nMin);
    const int kLast = a.BandOf(nMax);
    if (kFirst == kLast) {
        *pllFirst = origin(nMin);
        *pllLast = origin(nMax) + size(nMax) - 1;
        return;
    }
    // Across bands: the scrolled part only as far as it is in view (a part
    // scrolled away would reach over the frozen lines), unless there is no
    // area to be in view at all.
    const bool bArea = !rc.IsRectEmpty();
    bool bAny = false;
    for (int k = kFirst; k <= kLast; ++k) {
        const int nFrom = std::max(nMin, a.first[k]);
        const int nTo = std::min(nMax, a.end[k] - 1);
        if (nFrom > nTo)
            continue;
        long long llFrom = origin(nFrom);
        long long llTo = origin(nTo) + size(nTo) - 1;
        if (k == 2 && bArea) {
            llFrom = std::max(llFrom, a.start[k]);
            llTo = std::min(llTo, a.stop[k] - 1);
            if (llFrom > llTo)
                continue;
        }
        *pllFirst = bAny ? std::min(*pllFirst, llFrom) : llFrom;
        *pllLast = bAny ? std::max(*pllLast, llTo) : llTo;
        bAny = true;
    }
    if (!bAny) {
        *pllFirst = origin(nMin);
        *pllLast = origin(nMax) + size(nMax) - 1;
    }
}

// One axis of a block's piece: the lines of [nMin, nMax] in nLine's band,
// joined with the block's lines in the bands beside it while they meet on
// screen with no line between (a block not scrolled apart shows as one), and
// the pixels [start, stop) of the bands joined.
static void PieceOnAxis(const AxisBands& a, int nMin, int nMax, int nLine, const std::function<long long(int)>& origin,
                        const std::function<long long(int)>& size, int& nFrom, int& nTo, long long& llStart,
                        long long& llStop)
{
    auto part = [&](int k, int& f, int& t) {
        f = std::max(nMin, a.first[k]);
        t = std::min(nMax, a.end[k] - 1);
        return f <= t;
    };
    const int k = a.BandOf(nLine);
    part(k, nFrom, nTo);
    int kLo = k, kHi = k;
    for (int kk = k - 1; kk >= 0; --kk) {
        if (a.first[kk] == a.end[kk])
            continue;   // a band without lines lies between nothing
        int f, t;
        if (!part(kk, f, t) || origin(t) + size(t) != origin(nFrom))
            break;
        nFrom = f;
        kLo = kk;
    }
    for (int kk = k + 1; kk < 4; ++kk) {
        if (a.first[kk] == a.end[kk])
            continue;
        int f, t;
        if (!part(kk, f, t) || origin(nTo) + size(nTo) != origin(f))
            break;
        nTo = t;
        kHi = kk;
    }
    llStart = a.start[kLo];
    llStop = a.stop[kHi];
}

BOOL CGridCtrl::GetBlockPiece(const CGridCellRange& block, int nRow, int nCol, CRect* pPiece, CRect* pBandArea)
{
    if (!IsValid(block.GetMinRow(), block.GetMinCol()) || !IsValid(block.GetMaxRow(), block.GetMaxCol()) ||
        nRow < block.GetMinRow() || nRow > block.GetMaxRow() || nCol < block.GetMinCol() || nCol > block.GetMaxCol())
        return FALSE;
    CRect rc;
    GetLayoutClientRect(&rc);
    int r0, r1, c0, c1;
    long long llTop, llBottom, llLeft, llRight;
    PieceOnAxis(
        BandsOfAxis(*this, TRUE, rc), block.GetMinRow(), block.GetMaxRow(), nRow,
        [&](int n) -> long long { return RowOriginY(n); }, [&](int n) -> long long { return ZoomedRowHeight(n); }, r0,
        r1, llTop, llBottom);
    PieceOnAxis(
        BandsOfAxis(*this, FALSE, rc), block.GetMinCol(), block.GetMaxCol(), nCol,
        [&](int n) -> long long { return ColumnOriginX(n); }, [&](int n) -> long long { return ZoomedColumnWidth(n); },
        c0, c1, llLeft, llRight);
    // The joined lines meet on screen: the piece runs from the first one's
    // origin to the last one's end, as the lines lie.
    pPiece->left = ColumnOriginX(c0);
    pPiece->top = RowOriginY(r0);
    pPiece->right = ClampToInt(static_cast<long long>(ColumnOriginX(c1)) + ZoomedColumnWidth(c1) - 1);
    pPiece->bottom = ClampToInt(static_cast<long long>(RowOriginY(r1)) + ZoomedRowHeight(r1) - 1);
    pBandArea->left = ClampToInt(llLeft);
    pBandArea->top = ClampToInt(llTop);
    pBandArea->right = ClampToInt(llRight - 1);
    pBandArea->bottom = ClampToInt(llBottom - 1);
    return TRUE;
}

// --- the visible range ------------------------------------------------------------------

// The scrolled lines shown from nLead on: lines are taken while the band's
// far edge is not reached, the one that reaches it included, at most up to
// nEnd - 1. Answers the last line taken (nLead - 1 for none) and, in
// llReached, where the lines taken end.
static int LastLineShown(const CGridPositionIndex& index, int nLead, int nEnd, long long llStart, long long llBandEnd,
                         long long& llReached)
{
    llReached = llStart;
    if (nLead >= nEnd || llStart >= llBandEnd)
        return nLead - 1;
    long long llBefore = index.Prefix(nLead);
    int nLast = std::min(index.LowerBound(llBandEnd - llStart + llBefore) - 1, nEnd - 1);
    llReached = llStart + index.Prefix(nLast + 1) - llBefore;
    return nLast;
}

CGridCellRange CGridCtrl::GetVisibleRange(LPRECT pRect, BOOL bForceRecalculation)
{
    CRect rc;
    GetLayoutClientRect(&rc);
    GridBands b = GetBands();
    CGridCellPos tl = GetTopLeftCell(bForceRecalculation);

    // The scrolled band ends where the frozen bottom rows (right columns) begin.
    long long llBandBottom = static_cast<long long>(rc.bottom) - GetFrozenBottomHeight();
    long long llBandRight = static_cast<long long>(rc.right) - GetFrozenRightWidth();

    long long y = 0;
    long long x = 0;
    int nLastRow = LastLineShown(m_arRowHeights, tl.row, b.nEndScrollRow,
                                 static_cast<long long>(GetZoomedFixedRowHeight()) + GetFrozenTopHeight() -
                                     m_szTopLeftHidden.cy,
                                 llBandBottom, y);
    int nLastCol = LastLineShown(m_arColWidths, tl.col, b.nEndScrollCol,
                                 static_cast<long long>(GetZoomedFixedColumnWidth()) + GetFrozenLeftWidth() -
                                     m_szTopLeftHidden.cx,
                                 llBandRight, x);
    if (pRect != nullptr) {
        pRect->left = rc.left;
        pRect->top = rc.top;
        pRect->right = ClampToInt(std::min<long long>(x, rc.right));
        pRect->bottom = ClampToInt(std::min<long long>(y, rc.bottom));
    }
    return CGridCellRange(tl.row, tl.col, nLastRow, nLastCol);
}

// The scrolled cells are drawn only between the bands: from the end of the
// fixed and near frozen lines to the start of the far frozen ones. The pixel
// at a far band's start is the line between the two, the last scrolled
// line's own when it ends right before it (when it goes on under the band,
// the band's).
CRect CGridCtrl::GetScrolledArea()
{
    CRect rc;
    GetLayoutClientRect(&rc);
    CRect rcVisible;
    GetVisibleRange(&rcVisible);
    auto bandEnd = [](long long llBandStart, long long llReached) {
        return ClampToInt(llReached <= llBandStart ? llBandStart + 1 : llBandStart);
    };
    return CRect(ClampToInt(static_cast<long long>(GetZoomedFixedColumnWidth()) + GetFrozenLeftWidth()),
                 ClampToInt(static_cast<long long>(GetZoomedFixedRowHeight()) + GetFrozenTopHeight()),
                 bandEnd(static_cast<long long>(rc.right) - GetFrozenRightWidth(), rcVisible.right),
                 bandEnd(static_cast<long long>(rc.bottom) - GetFrozenBottomHeight(), rcVisible.bottom));
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    GridBands b = GetBands();
    BOOL bRowShown = nRow < b.nFirstScrollRow || nRow >= b.nEndScrollRow;
    BOOL bColShown = nCol < b.nFirstScrollCol || nCol >= b.nEndScrollCol;
    if (bRowShown && bColShown)
        return TRUE;
    CGridCellRange visible = GetVisibleRange();
    if (!bRowShown && (nRow < visible.GetMinRow() || nRow > visible.GetMaxRow()))
        return FALSE;
    if (!bColShown && (nCol < visible.GetMinCol() || nCol > visible.GetMaxCol()))
        return FALSE;
    return TRUE;
}

// --- hit test ----------------------------------------------------------------------------
// One axis at a time (columns, then rows): the fixed band from 0, the near
// frozen band after it, the far frozen band ending at the client edge, and
// the scrolled band from the top-left line after the near frozen band. A
// line of size 0 is never hit.

namespace {

struct AxisLayout {
    const CGridPositionIndex* pIndex;
    int nFixed;            // fixed count
    int nFirstScroll;      // first scrolled index (after the near frozen band)
    int nEndScroll;        // first index of the far frozen band
    int nCount;            // row or column count
    bool bFarFrozen;       // a far frozen band is shown
    long long llClientEnd; // client right or bottom
};

// The whole point misses (not only this axis).
const int kAxisMissAll = -2;

// The line under pos on one axis, -1 when none, kAxisMissAll when
// scrolledStart refuses. scrolledStart(&first, &hidden) gives the top-left
// line of the scrolled band and how many of its pixels lie before the band,
// and answers whether that band may be hit.
template <class ScrolledStart>
int HitTestAxis(int pos, BOOL bAllowFixedCellCheck, const AxisLayout& a, ScrolledStart scrolledStart)
{
    const CGridPositionIndex& index = *a.pIndex;
    const long long llFixedExtent = index.Prefix(a.nFixed);
    if (pos < 0 || (!bAllowFixedCellCheck && pos < llFixedExtent))
        return -1;
    // Fixed and near frozen lines lie at their offsets from 0.
    if (pos < index.Prefix(a.nFirstScroll)) {
        int nLine = index.LineAt(pos);
        return nLine < a.nFirstScroll ? nLine : -1;
    }
    if (a.bFarFrozen && pos < a.llClientEnd) {
        // The far band ends at the client edge: offset pos there is offset
        // (pos - edge + total) from the first line.
        long long llOffset = pos - a.llClientEnd + index.Prefix(a.nCount);
        if (llOffset >= index.Prefix(a.nEndScroll)) {
            int nLine = index.LineAt(llOffset);
            if (nLine >= a.nEndScroll && nLine < a.nCount)
                return nLine;
        }
    }
    int nFirst = 0;
    int nHidden = 0;
    if (!scrolledStart(&nFirst, &nHidden))
        return kAxisMissAll;
    int nStart = std::max(nFirst, a.nFirstScroll);
    if (nStart >= a.nEndScroll)
        return -1;
    long long llOffset = pos - index.Prefix(a.nFirstScroll) + nHidden + index.Prefix(nStart);
    int nLine = std::max(index.LineAt(llOffset), nStart);
    return nLine < a.nEndScroll ? nLine : -1;
}

}  // namespace

CGridCellPos CGridCtrl::GetCellFromPoint(CPoint point, BOOL bAllowFixedCellCheck)
{
    CGridCellPos cell;
    if (m_nRows <= 0 || m_nCols <= 0)
        return cell;
    GridBands b = GetBands();
    CRect client;
    GetLayoutClientRect(&client);

    // Column, then row; a scrolled column without a valid top-left cell makes
    // the whole point miss when fixed cells are not to be hit.
    AxisLayout colAxis = {&m_arColWidths, m_nFixedCols, b.nFirstScrollCol, b.nEndScrollCol, m_nCols, b.nRight > 0,
                          client.right};
    cell.col = HitTestAxis(point.x, bAllowFixedCellCheck, colAxis, [&](int* pnFirst, int* pnHidden) {
        CGridCellPos topLeft = GetTopLeftCell();
        *pnFirst = topLeft.col;
        *pnHidden = m_szTopLeftHidden.cx;
        return bAllowFixedCellCheck || IsValid(topLeft.row, topLeft.col);
    });
    if (cell.col == kAxisMissAll)
        return CGridCellPos();
    AxisLayout rowAxis = {&m_arRowHeights, m_nFixedRows, b.nFirstScrollRow, b.nEndScrollRow, m_nRows, b.nBottom > 0,
                          client.bottom};
    cell.row = HitTestAxis(point.y, bAllowFixedCellCheck, rowAxis, [&](int* pnFirst, int* pnHidden) {
        *pnFirst = GetTopLeftCell().row;
        *pnHidden = m_szTopLeftHidden.cy;
        return true;
    });

    if (cell.row < 0 || cell.col < 0)
        return CGridCellPos();
    if (!m_bVirtualMode) {
        CGridCellBase* pCell = GetCellToRead(cell.row, cell.col);   // a blank cell is in no block
        if (pCell != nullptr && pCell->HasMergeOwner()) {
            CGridCellPos owner = pCell->GetMergeOwner();
            if (IsValid(owner.row, owner.col))
                return owner;
        }
    }
    return cell;
}
