// The fill engine: CBindInfo::FillData walks the bind's recordset and writes
// its records into the grid, one record per row for a body bind and fixed
// cells for a header or bottom bind, with serial numbers, default values,
// cell settings, merged runs of equal values, group subtotal rows and a grand
// total row.
#include "model/BindInfoList.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "binding/FillUndo.h"
#include "cellcontent/formula/FormulaMessages.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellCheck.h"
#include "grid/GridCtrl.h"
#include "model/AdoConnection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

const UINT kModifiedState = 0x80;
// The access layer's code for a field a recordset does not have.
const HRESULT kAdoItemNotFound = static_cast<HRESULT>(0x800A0CC1L);
// Its code for an operation the recordset does not allow (moving back on a
// forward-only cursor).
const HRESULT kAdoOperationNotAllowed = static_cast<HRESULT>(0x800A0C93L);

bool IsNumericType(int type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 11: case 14:
    case 16: case 17: case 18: case 19: case 20: case 21: case 131:
        return true;
    default:
        return false;
    }
}

bool IsDateType(int type)
{
    return type == 7 || (type >= 133 && type <= 135);
}

bool IsTextType(int type)
{
    return type == 8 || type == 129 || type == 130 || (type >= 200 && type <= 203);
}

bool IsComboCell(const CGridCellBase* pCell)
{
    for (const CRuntimeClass* pClass = pCell->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass) {
        if (std::strcmp(pClass->m_lpszClassName, "CGridCellCombo") == 0)
            return true;
    }
    return false;
}

CString CellText(CGridCellBase* pCell)
{
    LPCTSTR text = pCell->GetText();
    return CString(text != nullptr ? text : "");
}

// A number as a caption prefix: 12 significant digits, no trailing point.
CString CaptionNumber(double d)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", d);
    for (char* p = buffer; *p != '\0'; ++p) {
        if (*p == ',')
            *p = '.';
    }
    size_t n = std::strlen(buffer);
    if (n > 0 && buffer[n - 1] == '.')
        buffer[n - 1] = '\0';
    return CString(buffer);
}

// A number cell that holds no number, as a NULL leaves it: the value 0
// without the mark of a value given; the cell stays a number cell of its
// data type.
void HoldNoNumber(CGridCellBase* pCell)
{
    const int type = pCell->GetDataType();
    pCell->SetValue(0.0);
    pCell->SetDataType(type);
    pCell->SetNumberHeld(false);
    pCell->SetState(pCell->GetState() & ~kModifiedState);
}

// Whether a cell holds a text or a number: a number cell that holds none is
// as empty as a text cell without text.
bool HoldsContent(CGridCellBase* pCell)
{
    return pCell->IsNumber() ? pCell->HoldsNumber() : !CellText(pCell).IsEmpty();
}

// The type a cell has: 0 a text, else the data type of its number.
int CellType(CGridCellBase* pCell)
{
    return pCell->IsNumber() ? pCell->GetDataType() : 0;
}

// Empties a cell a fill wrote, keeping its class and its settings, and
// giving it back the type it had in the template (nTemplateType; -1 when
// not known: the type it has): a number cell holds no number, a text cell
// no text, and a check cell (which a text can check) is unchecked.
void EmptyFilledCell(CGridCellBase* pCell, int nTemplateType)
{
    const int type = nTemplateType >= 0 ? nTemplateType : CellType(pCell);
    if (type != 0) {
        // A text the last fill left (a non-finite value) goes with it.
        if (!pCell->IsNumber())
            pCell->SetText("");
        pCell->SetValue(0.0);
        pCell->SetDataType(type);
        HoldNoNumber(pCell);
        return;
    }
    pCell->SetText("");
    if (CGridCellCheck* pCheck = dynamic_cast<CGridCellCheck*>(pCell))
        pCheck->SetCheck(FALSE);
    pCell->SetState(pCell->GetState() & ~kModifiedState);
}

// What a cell holds and how it looks, as its record stores it.
std::vector<BYTE> CellLook(CGridCellBase* pCell)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        pCell->SerializeRecord(ar, nullptr);
        ar.Close();
    }
    const BYTE* bytes = file.GetBufferPtr();
    return bytes != nullptr ? std::vector<BYTE>(bytes, bytes + file.GetLength()) : std::vector<BYTE>();
}

// The recordset error box for a fill that cannot go on.
void ShowFillErrorBox(HRESULT hr, const CString& strMessage)
{
    CADOException error;
    error.strSource = "KivoSheet";
    error.strMessage = strMessage;
    error.nCode = hr;
    ShowAdoErrorBox(FormatAdoErrorText("数据库记录集异常! Error", hr, error));
}

void ApplyBorders(CGridCellBase* pCell, short flags, const CBorderBlock (&blocks)[4])
{
    for (int i = 0; i < 4; ++i) {
        const UINT bit = 1u << i;
        if ((flags & bit) != 0)
            pCell->SetBorder(bit, static_cast<COLORREF>(blocks[i].colour), blocks[i].lineStyle, blocks[i].lineWidth);
    }
}

// A sum of doubles kept with the rounding error of each addition beside it
// (compensated summation): the result is the sum of the values rounded about
// once, however many values went in and in whatever order of magnitude.
// While every addition is exact the error stays 0 and the result is the plain
// running sum.
class CExactSum {
public:
    void Add(double v)
    {
        const double t = m_sum + v;
        if (std::fabs(m_sum) >= std::fabs(v))
            m_error += (m_sum - t) + v;
        else
            m_error += (v - t) + m_sum;
        m_sum = t;
    }
    void Add(const CExactSum& other)
    {
        Add(other.m_sum);
        Add(other.m_error);
    }
    double Value() const { return m_sum + m_error; }
    void Clear() { m_sum = m_error = 0.0; }

private:
    double m_sum = 0.0;
    double m_error = 0.0;
};

}  // namespace

// The running state of one fill.
//
// A fill whose records the sheet cannot hold (memory runs out, or the sheet
// refuses to grow) takes back everything it changed (CFillUndo), shows the
// recordset error box with the out-of-memory code and answers -1.
class CBindFill {
public:
    explicit CBindFill(CBindInfo& bind) : m_bind(bind), m_grid(*bind.m_pGrid), m_undo(*bind.m_pGrid) {}
    int Run();

private:
    struct FieldState {
        CBindFieldInfo info;
        int type = -1;
        int index = -1;         // the recordset's position of the field, when it can tell
        bool readFailed = false;
        // statistics: sums of a sum or average field over the records of the
        // group before the current one, over the current record, and over
        // the whole fill
        CExactSum groupSum, recordSum, totalSum;
        // a maximum or minimum field: the extreme of the group's records
        // before the current one, the current record's value, and the
        // extreme of the whole fill; only values that are there count (a
        // NULL is no value)
        double groupExtreme = 0, recordValue = 0, total = 0;
        bool hasGroupExtreme = false, hasRecordValue = false, hasTotal = false;
        long long count = 0;
        // the value written for the current and the previous record was NULL
        bool nullNow = false, nullBefore = false;
    };

    int Fill();
    // The first bound field the recordset has no column for, reported in the
    // recordset's error box; false when every field is there.
    bool ReportMissingField();
    void SetUpFields();
    // The cell the fill writes at a position, kept for undoing first; NULL
    // where the sheet has none. Throws std::bad_alloc when the sheet could
    // not make the cell for want of memory.
    CGridCellBase* CellToWrite(int nRow, int nCol);
    // Inserts rows as the grid's InsertRows / InsertRow do; a refusal of the
    // sheet (no memory, no room) throws std::bad_alloc.
    void InsertRowsOrThrow(int nRow, int nCount, BOOL bAfter);
    void InsertRowOrThrow(int nRow);
    void SetRowCountOrThrow(int nRows);
    void FillRecord();
    bool WriteField(size_t j, int targetRow);
    void WriteValue(CGridCellBase* pCell, FieldState& f, const CBindValue& value, int type, int bindType, int targetRow);
    void Accumulate(FieldState& f, double v);
    // Takes the current record's value into the extreme of its group.
    static void TakeRecordExtreme(FieldState& f);
    void GroupTest(size_t j, int targetRow, int col);
    // InLoop: at a break found once the next group's first record stands
    // at the row (the row is inserted above it); Closed: a group closed
    // before the next record is written; LastGroup, Grand: after the records.
    enum TotalKind { InLoop, Closed, LastGroup, Grand };
    // Writes a subtotal or total row at row: a row inserted there, or the
    // row itself when the body fills only the rows it owns.
    void InsertTotalRow(int row, TotalKind kind, int n);
    // The group statistics take in the record written last.
    void FoldRecord(FieldState& f);
    // A body without automatic rows: whether the record under the cursor
    // opens a new group (its group value differs from the one before).
    bool GroupValueChanges();
    // The end of the rows a body without automatic rows owns: below its
    // start (and the rows its last fill wrote), up to the first row with a
    // text or number in a column the bind writes, or another bind's start,
    // whatever type its cells have (a number cell holding none is free).
    int OwnedRowsEnd(int previousFill) const;
    // Whether a row holds a text or a number in any column but the fixed ones.
    bool RowHoldsContent(int nRow);
    // The first row below the start where another bind starts; the row
    // count when none does.
    int NextBindStart() const;
    // The columns the bind writes: its fields' columns, or without field
    // records one column from the start column per recordset column.
    std::vector<int> WrittenColumns() const;
    // Empties the cells the bind writes in the rows [first, end): their text
    // or number goes, as in a row no fill has written; the cell's settings
    // stay, and so do the other columns. The runs of equal values a merging
    // field made there are single cells again. Kept for undoing when bKeep.
    void EmptyWrittenCells(int first, int end, bool bKeep);
    // Whether a row is the empty row the last fill left under its rows, in
    // a sheet read from a file that kept no place of it: it holds nothing
    // a row inserted there would not hold.
    bool IsLeftRowLook(int nRow);
    // Before the fill first writes a cell of a row of the template, the
    // bind notes the type the cell has there (the template's: emptying gave
    // it back), so the next refill gives it back again.
    void NoteTemplateType(int nRow, int nCol, CGridCellBase* pCell);
    // CopyCellToRange of an owner cell over its merged block.
    void CopyToMergedBlock(CGridCellBase* pOwner);
    bool GrowRows(int nRows);
    // A body filled before gives back the rows its last fill added and
    // empties the rows of that fill that stay (the first row, or every row a
    // body without automatic rows wrote), so the new fill replaces the old
    // one whole, however few records it writes.
    void RemovePreviousFill();
    void GrowColumns(int nCols);

    CBindInfo& m_bind;
    CGridCtrl& m_grid;
    CFillUndo m_undo;
    // A bottom bind's body: its fields stand below their template rows by
    // the rows the body's fill added (m_b).
    const CBindInfo* m_pBody = nullptr;
    IBindRecordset* m_rs = nullptr;
    std::vector<FieldState> m_fields;      // with field records
    std::vector<int> m_columnTypes;        // without field records
    std::vector<CString> m_listTexts;
    bool m_hasFieldRecords = false;
    int m_counters[6] = {0, 0, 0, 0, 0, 0};
    int m_s = 0, m_s0 = 0, m_c0 = 0, m_e = 0, m_b = 0, m_g = -1;
    bool m_endSet = false;
    int m_maxFieldRow = 0, m_maxFieldCol = 0;
    int m_r = 0, m_gs = 0, m_t = -1;
    bool m_break = false;
    // A body without automatic rows writes into the rows it owns, up to
    // m_limit, with room for its total rows.
    bool m_inPlace = false;
    int m_limit = 0, m_trailing = 0;
    int m_written = 0;                     // records written
    CBindValue m_groupValue;               // the group value of the record before
    bool m_hasGroupValue = false;
    bool m_previousRemoved = false;        // the rows of the last fill were taken out
    bool m_leavesEmptyRow = false;         // rows were inserted for the records
    bool m_leftRowGiven = false;           // the last fill's empty row became the user's
    size_t m_listIndex = 0;
    int m_lastTargetRow = -1;
    CBindValue m_value;                    // the value read last; its storage serves the next read
};

int CBindInfo::FillData()
{
    if (m_pGrid == nullptr)
        return -1;
    // The rows the fill inserts move the other binds below them; the fill
    // places this bind and the bottom binds it feeds itself.
    CBindInfoList& list = m_pGrid->GetBindList();
    // Formulas are brought up to date once the records are in, unless the
    // caller holds calculation for a fill of several binds (it recalculates
    // after them): every road to a fill leaves formulas showing its values.
    const bool bRecalc = !m_pGrid->IsFormulaCalcSuspended();
    if (bRecalc)
        m_pGrid->SetFormulaCalcSuspended(TRUE);
    list.BeginFill(this);
    CBindFill fill(*this);
    const int result = fill.Run();
    list.EndFill();
    if (bRecalc) {
        m_pGrid->SetFormulaCalcSuspended(FALSE);
        m_pGrid->CalcAll();
    }
    return result;
}

void CBindFill::RemovePreviousFill()
{
    const int previousFill = m_bind.m_nFillCount;
    if (m_bind.RowsAdded() > 0) {
        // The empty row the last fill left under its rows first (it stands
        // below them), then its rows but the first. Rows a user put between
        // them, or left after deleting that empty row, stay; so does that
        // row once the user wrote into it: it is the user's row now.
        const int gap = m_bind.m_nLeftRowGap;
        const int leftRow = gap >= 0 ? m_s + previousFill + gap : -1;
        if (leftRow > m_s && leftRow < m_grid.GetRowCount()) {
            if (!RowHoldsContent(leftRow) && (m_bind.m_bLeftRowKnown || IsLeftRowLook(leftRow))) {
                m_grid.DeleteRows(leftRow, 1);
                m_previousRemoved = true;
            } else {
                m_grid.GetBindList().BodyLeftItsRow(m_bind);
                m_leftRowGiven = true;
            }
        }
        m_bind.m_nLeftRowGap = -1;
        const int count = std::min(previousFill - 1, m_grid.GetRowCount() - m_s - 1);
        if (count > 0) {
            m_grid.DeleteRows(m_s + 1, count);
            m_previousRemoved = true;
        }
    }
    // What stays of the last fill: the first row, which the fill inserted
    // below, or all the rows of a fill that inserted none. Once rows are
    // taken out, the first row goes with them should this fill fail: the
    // bind then counts none of them as its own.
    if (previousFill > 0) {
        const int stays = m_bind.bAutoRow != 0 ? 1 : previousFill;
        EmptyWrittenCells(m_s, std::min(m_s + stays, NextBindStart()), !m_previousRemoved);
    }
    m_bind.m_nFillCount = 0;
    m_bind.m_nFilledRows = 0;
    m_bind.m_nLeftRowGap = -1;
    m_bind.m_bLeftRowKnown = true;
    m_bind.m_templateTypes.clear();
}

bool CBindFill::IsLeftRowLook(int nRow)
{
    // A row inserted where the fill inserted its empty row (under the
    // fill's last row) shows what that row held; it is taken out again.
    // Without room for it the row cannot be told from the template's own,
    // and stays.
    if (!m_grid.InsertRows(nRow - 1, 1, TRUE))
        return false;
    const int probe = nRow, row = nRow + 1;
    bool same = m_grid.GetRowHeight(probe) == m_grid.GetRowHeight(row);
    for (int col = m_grid.GetFixedColumnCount(); same && col < m_grid.GetColumnCount(); ++col) {
        CGridCellBase* pProbe = m_grid.GetCellToRead(probe, col);
        CGridCellBase* pCell = m_grid.GetCellToRead(row, col);
        if (pProbe == nullptr || pCell == nullptr) {
            same = pProbe == pCell;
            continue;
        }
        same = std::strcmp(pProbe->GetRuntimeClass()->m_lpszClassName, pCell->GetRuntimeClass()->m_lpszClassName) ==
                   0 &&
               CellLook(pProbe) == CellLook(pCell);
    }
    m_grid.DeleteRows(probe, 1);
    return same;
}

void CBindFill::NoteTemplateType(int nRow, int nCol, CGridCellBase* pCell)
{
    const bool templateRow = m_inPlace ? nRow >= m_s0 && nRow < m_limit : nRow == m_s0;
    if (!templateRow || pCell == nullptr || m_bind.GetTemplateType(nRow - m_s0, nCol) >= 0)
        return;
    m_bind.SetTemplateType(nRow - m_s0, nCol, CellType(pCell));
}

bool CBindFill::RowHoldsContent(int nRow)
{
    for (int col = m_grid.GetFixedColumnCount(); col < m_grid.GetColumnCount(); ++col) {
        CGridCellBase* pCell = m_grid.GetCellIfMade(nRow, col);
        if (pCell != nullptr && HoldsContent(pCell))
            return true;
    }
    return false;
}

int CBindFill::NextBindStart() const
{
    int end = m_grid.GetRowCount();
    const CBindInfoList& binds = m_grid.GetBindList();
    for (int i = 0; i < binds.GetCount(); ++i) {
        const CBindInfo* pOther = binds.GetBindAt(i);
        if (pOther != &m_bind && pOther->nFillStartRow > m_s)
            end = std::min(end, pOther->nFillStartRow);
    }
    return end;
}

std::vector<int> CBindFill::WrittenColumns() const
{
    std::vector<int> columns;
    const CBindFieldInfoList& list = m_bind.m_fields;
    for (int i = 0; i < list.GetCount(); ++i) {
        const int col = list.GetFieldPtr(i)->nCol;
        if (col >= 0)
            columns.push_back(col);
    }
    if (list.GetCount() < 1 && m_rs != nullptr) {
        for (int j = 0; j < m_rs->GetFieldCount(); ++j)
            columns.push_back(m_c0 + j);
    }
    return columns;
}

void CBindFill::EmptyWrittenCells(int first, int end, bool bKeep)
{
    // The columns the bind writes, and those its last fill wrote (a host
    // may have moved a field since).
    std::vector<int> columns = WrittenColumns();
    for (int col : m_bind.GetTemplateTypeColumns()) {
        if (std::find(columns.begin(), columns.end(), col) == columns.end())
            columns.push_back(col);
    }
    std::vector<int> merging;
    const CBindFieldInfoList& list = m_bind.m_fields;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetFieldPtr(i)->bMergeData != 0)
            merging.push_back(list.GetFieldPtr(i)->nCol);
    }
    for (int row = first; row < end; ++row) {
        for (int col : columns) {
            // Only a made cell holds anything; a blank one is empty already.
            CGridCellBase* pCell = m_grid.GetCellIfMade(row, col);
            if (pCell == nullptr)
                continue;
            if (pCell->IsMerged() && std::find(merging.begin(), merging.end(), col) != merging.end()) {
                const CGridCellRange block = pCell->GetMergeRange();
                if (block.GetMinCol() == col && block.GetMaxCol() == col && block.GetMinRow() >= first &&
                    block.GetMaxRow() < end) {
                    if (bKeep)
                        m_undo.KeepRange(block.GetMinRow(), col, block.GetMaxRow(), col);
                    m_grid.UnMergeCells(block.GetMinRow(), col, block.GetMaxRow(), col);
                }
            }
            pCell = bKeep ? CellToWrite(row, col) : m_grid.GetCellIfMade(row, col);
            if (pCell == nullptr)
                continue;
            EmptyFilledCell(pCell, m_bind.GetTemplateType(row - m_s, col));
        }
    }
}

bool CBindFill::GrowRows(int nRows)
{
    if (nRows > m_grid.GetRowCount())
        SetRowCountOrThrow(nRows);
    return true;
}

void CBindFill::GrowColumns(int nCols)
{
    if (nCols > m_grid.GetColumnCount()) {
        m_undo.KeepColumnCount();
        if (!m_grid.SetColumnCount(nCols))
            throw std::bad_alloc();
    }
}

void CBindFill::SetRowCountOrThrow(int nRows)
{
    if (nRows == m_grid.GetRowCount())
        return;
    const bool growing = nRows > m_grid.GetRowCount();
    m_undo.KeepRowCount(nRows);
    if (!m_grid.SetRowCount(nRows) && growing)
        throw std::bad_alloc();
}

void CBindFill::InsertRowsOrThrow(int nRow, int nCount, BOOL bAfter)
{
    const int count = m_grid.GetRowCount();
    const int at = nRow < 0 || nRow >= count ? count : (bAfter ? nRow + 1 : nRow);
    m_undo.KeepRowHeadersFrom(at);
    if (!m_grid.InsertRows(nRow, nCount, bAfter))
        throw std::bad_alloc();
    m_undo.RowsInserted(at, nCount);
}

void CBindFill::InsertRowOrThrow(int nRow)
{
    m_undo.KeepRowHeadersFrom(nRow < 0 ? m_grid.GetRowCount() : nRow);
    const int at = m_grid.InsertRow("", nRow);
    if (at < 0)
        throw std::bad_alloc();
    m_undo.RowsInserted(at, 1);
}

CGridCellBase* CBindFill::CellToWrite(int nRow, int nCol)
{
    if (nRow < 0 || nCol < 0)
        return nullptr;
    m_undo.KeepCell(nRow, nCol);
    CGridCellBase* pCell = m_grid.GetCell(nRow, nCol);
    // A blank cell that could not be made: the sheet is out of memory.
    if (pCell == nullptr && m_grid.GetBlankPattern(nRow, nCol) != nullptr)
        throw std::bad_alloc();
    return pCell;
}

void CBindFill::SetUpFields()
{
    const CBindFieldInfoList& list = m_bind.m_fields;
    m_hasFieldRecords = list.GetCount() >= 1;
    if (!m_hasFieldRecords) {
        const int k = m_rs != nullptr ? m_rs->GetFieldCount() : 0;
        for (int i = 0; i < k; ++i) {
            int type = -1;
            if (!m_rs->GetFieldType(i, type))
                type = 200;
            m_columnTypes.push_back(type);
        }
        m_maxFieldCol = k;
        m_maxFieldRow = m_bind.m_nRecordCount;
        return;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        FieldState f;
        f.info = *list.GetFieldPtr(i);
        const CBindFieldInfo& info = f.info;
        if (info.nColWidth >= 0) {
            m_undo.KeepColumnWidth(info.nCol);
            m_grid.SetColumnWidth(info.nCol, info.nColWidth);
        }
        if (info.emStatisticsType >= 1 && info.emStatisticsType <= 5)
            ++m_counters[info.emStatisticsType];
        if (info.iGroup == 1)
            m_g = i;
        m_maxFieldCol = std::max(m_maxFieldCol, info.nCol);
        m_maxFieldRow = std::max(m_maxFieldRow, info.nRow);
        // Every field with a list source gets its own list, in field order.
        if (info.pListSource && info.pListSource->IsOpen())
            m_listTexts.push_back(CBindInfo::GetListText(*info.pListSource));
        else if (!info.strConnName.IsEmpty() && !info.strDataSetName.IsEmpty())
            m_listTexts.push_back(m_bind.GetListText(info.strConnName, info.strDataSetName));
        if (info.emFieldBindType == FBT_FIELD && !info.strFieldName.IsEmpty()) {
            int type = 200;
            if (m_rs == nullptr || !m_rs->GetFieldType(info.strFieldName, type))
                type = 200;
            f.type = type;
            if (m_rs != nullptr)
                f.index = m_rs->FindField(info.strFieldName);
        }
        m_fields.push_back(f);
    }
}

int CBindFill::Run()
{
    // Nothing to fill from (no recordset, or one whose data set has closed):
    // the sheet keeps the last fill.
    IBindRecordset* pRecordset = m_bind.m_pRecordset.get();
    if (pRecordset == nullptr || !pRecordset->IsOpen())
        return 0;
    const int filledRows = m_bind.m_nFilledRows;
    const int fillCount = m_bind.m_nFillCount;
    const int leftRowGap = m_bind.m_nLeftRowGap;
    const bool leftRowKnown = m_bind.m_bLeftRowKnown;
    const std::map<std::pair<int, int>, int> templateTypes = m_bind.m_templateTypes;
    const int startCol = m_bind.nFillStartCol;
    // A recordset whose records could not be counted (one that cannot go
    // back to its first record once walked, or failed on the way) fails the
    // fill before it changes anything: the rows the records need are not
    // known, and the records may be used up.
    if (m_bind.m_bRecordCountUnknown) {
        ShowFillErrorBox(kAdoOperationNotAllowed,
                         "the records of the recordset cannot be counted: moving through them and back to the "
                         "first record failed (bind \"" + m_bind.m_strName + "\")");
        return -1;
    }
    // A field naming no column of the data set fails the fill before it
    // changes anything.
    if (ReportMissingField()) {
        m_bind.CloseAfterFill();
        return -1;
    }
    // Room for taking the fill back when memory runs out in the middle of it.
    std::unique_ptr<char[]> reserve(new (std::nothrow) char[size_t(16) << 20]);
    try {
        return Fill();
    } catch (const std::bad_alloc&) {
    }
    reserve.reset();
    m_fields.clear();
    m_fields.shrink_to_fit();
    m_listTexts.clear();
    m_listTexts.shrink_to_fit();
    m_value = CBindValue();
    m_undo.Undo();
    // The rows of the last fill, once taken out, stay out: the bind no
    // longer counts them as its own.
    m_bind.m_nFilledRows = m_previousRemoved ? 0 : filledRows;
    m_bind.m_nFillCount = m_previousRemoved ? 0 : fillCount;
    m_bind.m_nLeftRowGap = m_previousRemoved || m_leftRowGiven ? -1 : leftRowGap;
    m_bind.m_bLeftRowKnown = m_previousRemoved || m_leftRowGiven || leftRowKnown;
    // The cells taken back hold what they held: the template's types of
    // them stay noted.
    m_bind.m_templateTypes = templateTypes;
    m_bind.nFillStartCol = startCol;
    m_bind.CloseAfterFill();
    ShowFillErrorBox(kAdoOutOfMemory, "the sheet cannot hold the records of the fill (not enough memory)");
    return -1;
}

bool CBindFill::ReportMissingField()
{
    IBindRecordset* rs = m_bind.m_pRecordset.get();
    if (rs == nullptr || !rs->IsOpen())
        return false;
    // A recordset that names its fields only through the current record (one
    // a host hands in) is asked at the first record, where the fill starts;
    // an empty one cannot tell, and fills nothing either way.
    rs->MoveFirst();
    const bool bHasRecord = !rs->IsEOF();
    const CBindFieldInfoList& list = m_bind.m_fields;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBindFieldInfo& info = *list.GetFieldPtr(i);
        if (info.emFieldBindType != FBT_FIELD || info.strFieldName.IsEmpty())
            continue;
        if (rs->FindField(info.strFieldName) >= 0)
            continue;
        int type = 0;
        if (rs->GetFieldType(info.strFieldName, type) || !bHasRecord)
            continue;
        ShowFillErrorBox(kAdoItemNotFound, "the data set \"" + m_bind.m_strDataSetName + "\" of the connection \"" +
                                               m_bind.m_strConnName + "\" has no field \"" + info.strFieldName +
                                               "\" (bind \"" + m_bind.m_strName + "\")");
        return true;
    }
    return false;
}

int CBindFill::Fill()
{
    const int previousFill = m_bind.m_nFillCount;
    m_rs = m_bind.m_pRecordset.get();
    // Binds sharing a data set share its cursor: every fill starts at the first record.
    if (m_rs != nullptr && m_rs->IsOpen())
        m_rs->MoveFirst();
    else
        m_rs = nullptr;

    m_s = m_bind.nFillStartRow >= 0 ? m_bind.nFillStartRow : m_grid.GetFixedRowCount();
    m_s0 = m_s;
    if (m_bind.nFillStartCol < 0)
        m_bind.nFillStartCol = m_grid.GetFixedColumnCount();
    m_c0 = m_bind.nFillStartCol;
    const short fillType = m_bind.FillType;

    if (fillType == BFT_BODY)
        RemovePreviousFill();
    if (m_bind.bAutoRow != 0 && fillType == BFT_BODY) {
        // The rows a fill takes for its records: as many as it will write
        // (one block when filling in blocks), inserted below the first row,
        // so ranges ending on that row take them in.
        int n = m_rs != nullptr ? m_bind.m_nRecordCount : 0;
        if (m_bind.bBlock != 0 && m_bind.nRowsPerBlock > 0)
            n = std::min(n, m_bind.nRowsPerBlock);
        if (n > 0) {
            InsertRowsOrThrow(m_s, n, TRUE);
            m_grid.GrowFormulaRangesEndingAt(m_s, n);
            m_leavesEmptyRow = true;
        }
        m_e = m_s + std::max(n, 0);
        m_endSet = true;
    }

    SetUpFields();

    if (m_bind.bAutoCol != 0)
        GrowColumns(m_maxFieldCol + m_c0);

    // A bottom bind follows its body, linked by the object or by name alike
    // (the bind list answers which); the fill links it.
    if (CBindInfo* pBody = m_grid.GetBindList().BodyOf(m_bind)) {
        m_bind.m_pBodyBind = pBody;
        m_pBody = pBody;
        m_b = pBody->RowsAdded();
    }
    if (m_bind.bAutoRow != 0 && fillType != BFT_BODY) {
        // Automatic rows only grow the sheet: rows below stay.
        if (m_pBody != nullptr) {
            GrowRows(m_maxFieldRow + m_b + 1);
            m_e = m_maxFieldRow + m_b + 1 + m_s;
        } else {
            GrowRows(m_maxFieldRow + m_s);
            m_e = m_maxFieldRow + m_s;
        }
        m_endSet = true;
    }

    const bool hasStatistics = m_counters[1] + m_counters[2] + m_counters[3] + m_counters[4] + m_counters[5] > 0;
    m_inPlace = fillType == BFT_BODY && m_bind.bAutoRow == 0;
    if (m_inPlace) {
        m_limit = OwnedRowsEnd(previousFill);
        m_trailing = (hasStatistics ? 1 : 0) + (hasStatistics && m_g >= 0 ? 1 : 0);
    }

    m_r = m_s;
    m_gs = m_s;
    m_t = -1;
    while (m_rs != nullptr && !m_rs->IsEOF() && m_r < (m_inPlace ? m_limit - m_trailing : m_grid.GetRowCount())) {
        if (m_inPlace && m_g >= 0 && GroupValueChanges()) {
            // The subtotal, this record and the totals must fit the rows owned.
            if (m_r + 1 + m_trailing >= m_limit)
                break;
            InsertTotalRow(m_r, Closed, m_r - m_gs);
            if (m_t == -1)
                m_t = m_r;
            m_s += 1;
            m_r += 1;
            m_gs = m_r;
        }
        FillRecord();
        m_written += 1;
        if (fillType == BFT_BODY && m_break && !m_inPlace) {
            InsertTotalRow(m_r, InLoop, m_r - m_gs);
            m_s += 1;
            m_gs = m_r + 1;
            m_r = m_gs;
        }
        m_rs->MoveNext();
        m_r += 1;
        if (m_bind.bBlock != 0 && m_r - m_s == m_bind.nRowsPerBlock)
            break;
    }

    if (!m_endSet) {
        // Without automatic rows the fill counts the rows it wrote.
        m_e = fillType == BFT_BODY ? m_r : std::max(m_lastTargetRow + 1, m_s);
        m_endSet = true;
    }
    if (m_g >= 0 && hasStatistics && fillType == BFT_BODY && m_s <= m_r - 1) {
        InsertTotalRow(m_r, LastGroup, m_r - m_gs);
        m_e += 1;
        if (m_t == -1)
            m_t = m_r;
        m_r += 1;
    }
    if (hasStatistics && fillType == BFT_BODY && m_s <= m_r - 1) {
        // An average over the records written.
        InsertTotalRow(m_r, Grand, m_written);
        m_e += 1;
        if (m_t == -1)
            m_t = m_r;
    }

    m_fields.clear();
    m_listTexts.clear();
    if (m_t >= 0)
        m_grid.RenumberRowHeaders(m_t, m_grid.GetRowCount() - 1);

    m_bind.m_nFilledRows = m_r - m_s;
    m_bind.m_nFillCount = m_e - m_s0;
    // The rows inserted for the records end in one more than they fill: the
    // empty row under the fill's rows.
    m_bind.m_nLeftRowGap = m_leavesEmptyRow ? 0 : -1;
    m_bind.m_bLeftRowKnown = true;
    m_bind.CloseAfterFill();
    return m_bind.m_nFillCount;
}

void CBindFill::FillRecord()
{
    m_break = false;
    m_listIndex = 0;
    // The previous record belongs to the group this one continues or ends.
    for (FieldState& f : m_fields) {
        FoldRecord(f);
        f.nullBefore = f.nullNow;
        f.nullNow = false;
    }
    if (!m_hasFieldRecords) {
        CBindValue value;
        for (size_t j = 0; j < m_columnTypes.size(); ++j) {
            if (m_r >= m_grid.GetRowCount())
                return;
            CGridCellBase* pCell = CellToWrite(m_r, static_cast<int>(j) + m_c0);
            if (pCell == nullptr || !m_rs->GetFieldValue(static_cast<int>(j), value))
                continue;
            if (m_bind.FillType == BFT_BODY)
                NoteTemplateType(m_r, static_cast<int>(j) + m_c0, pCell);
            FieldState plain;
            WriteValue(pCell, plain, value, m_columnTypes[j], FBT_FIELD, m_r);
        }
        return;
    }
    for (size_t j = 0; j < m_fields.size(); ++j)
        WriteField(j, 0);
}

void CBindFill::FoldRecord(FieldState& f)
{
    f.groupSum.Add(f.recordSum);
    f.recordSum.Clear();
    TakeRecordExtreme(f);
}

bool CBindFill::GroupValueChanges()
{
    const FieldState& f = m_fields[static_cast<size_t>(m_g)];
    const CBindFieldInfo& info = f.info;
    if (info.emFieldBindType != FBT_FIELD || info.strFieldName.IsEmpty())
        return false;
    CBindValue value;
    const bool read = f.index >= 0 ? m_rs->GetFieldValue(f.index, value) : m_rs->GetFieldValue(info.strFieldName, value);
    if (!read)
        return false;
    bool changes = false;
    if (m_hasGroupValue) {
        if (IsNumericType(f.type) && (value.IsEmptyOrNull() || m_groupValue.IsEmptyOrNull()))
            changes = value.IsEmptyOrNull() != m_groupValue.IsEmptyOrNull();
        else if (IsNumericType(f.type))
            changes = value.AsNumber() != m_groupValue.AsNumber();
        else
            changes = value.AsText() != m_groupValue.AsText();
    }
    m_groupValue = value;
    m_hasGroupValue = true;
    return changes;
}

int CBindFill::OwnedRowsEnd(int previousFill) const
{
    const int end = NextBindStart();
    const std::vector<int> columns = WrittenColumns();
    const int first = m_s + std::max(1, previousFill);
    for (int row = first; row < end; ++row) {
        for (int col : columns) {
            CGridCellBase* pCell = m_grid.GetCellToRead(row, col);
            if (pCell != nullptr && HoldsContent(pCell))
                return row;
        }
    }
    return end;
}

bool CBindFill::WriteField(size_t j, int)
{
    FieldState& f = m_fields[j];
    const CBindFieldInfo& info = f.info;
    CBindValue& value = m_value;
    value.kind = CBindValue::Empty;
    bool read = true;
    if (info.emFieldBindType == FBT_FIELD && !info.strFieldName.IsEmpty()) {
        // A field the data set lacks is reported by the first failed read
        // only; later records leave its cell alone without asking again.
        // A field found at set-up is read by its position.
        read = !f.readFailed && (f.index >= 0 ? m_rs->GetFieldValue(f.index, value)
                                              : m_rs->GetFieldValue(info.strFieldName, value));
        if (!read)
            f.readFailed = true;
    }
    int target = m_r;
    if (m_bind.FillType == BFT_HEADER)
        target = info.nRow;
    else if (m_bind.FillType == BFT_BOTTOM)
        target = m_pBody != nullptr ? info.nRow + m_b : info.nRow;
    if (m_bind.FillType != BFT_BODY)
        m_r = target;
    if (target >= 0)
        m_lastTargetRow = std::max(m_lastTargetRow, target);

    CGridCellBase* pCell = target >= 0 ? CellToWrite(target, info.nCol) : nullptr;
    if (pCell != nullptr && read && m_bind.FillType == BFT_BODY)
        NoteTemplateType(target, info.nCol, pCell);
    if (pCell != nullptr && read) {
        if (!info.strControlXml.IsEmpty()) {
            m_grid.SetCellControl(target, info.nCol, info.strControlXml);
            pCell = CellToWrite(target, info.nCol);
            if (pCell != nullptr && IsComboCell(pCell) && m_listIndex < m_listTexts.size()) {
                pCell->SetControlProperty("datasource", m_listTexts[m_listIndex]);
                m_listIndex += 1;
            }
        }
        if (pCell != nullptr) {
            WriteValue(pCell, f, value, f.type, info.emFieldBindType, target);
            if (info.emStatisticsType == ST_COUNT) {
                f.count += 1;
                f.total += 1;
            }
            if (!info.strFontXml.IsEmpty())
                pCell->SetFontXml(info.strFontXml);
            if (info.crBgColor >= 0)
                pCell->SetBackColor(static_cast<COLORREF>(info.crBgColor));
            if (info.crTextColor >= 0)
                pCell->SetTextColor(static_cast<COLORREF>(info.crTextColor));
            if (!info.strFormatXml.IsEmpty())
                pCell->SetFormatXml(info.strFormatXml);
            if (info.nAlign >= 0)
                pCell->SetAlign(static_cast<UINT>(info.nAlign));
            pCell->SetWrapText(info.bWrap);
            if (info.bWrap != 0) {
                m_undo.KeepRowHeight(target);
                m_grid.AutoSizeRow(target, TRUE);
            }
            pCell->SetDisplayEllipsis(info.bEllipsis);
            pCell->SetReadOnly(info.bReadOnly);
            if (info.emCellBorderFlags != 0)
                ApplyBorders(pCell, info.emCellBorderFlags, info.arBorders);
            if (pCell->IsMerged() && pCell->IsMergeOwnerCell() && pCell->GetMergeRange().GetCellCount() > 1)
                CopyToMergedBlock(pCell);
        }
    }
    if (static_cast<int>(j) == m_g || (info.bMergeData != 0 && m_bind.FillType == BFT_BODY && m_s <= target - 1))
        GroupTest(j, target, info.nCol);
    return true;
}

void CBindFill::WriteValue(CGridCellBase* pCell, FieldState& f, const CBindValue& value, int type, int bindType,
                           int targetRow)
{
    const CBindFieldInfo& info = f.info;
    if (bindType == FBT_SERIAL) {
        pCell->SetValue(static_cast<double>(targetRow - m_s + 1));
        return;
    }
    if (bindType == FBT_DEFVALUE) {
        if (info.nDefDataType == 0 || info.nDefDataType == -1)
            pCell->SetText(info.strDefValue);
        else if (std::isfinite(info.dbDefValue))
            pCell->SetValue(info.dbDefValue);
        else {
            // Infinity or NaN is no number a cell holds: a number cell that
            // holds nothing.
            pCell->SetValue(0.0);
            HoldNoNumber(pCell);
        }
        return;
    }
    if (bindType != FBT_FIELD)
        return;
    if (value.IsEmptyOrNull()) {
        f.nullNow = true;
        if (pCell->IsNumber()) {
            HoldNoNumber(pCell);
        } else {
            pCell->SetText("");
        }
        return;
    }
    if (type == 0) {
        pCell->SetText("");
    } else if (IsNumericType(type)) {
        const double v = value.AsNumber();
        if (!std::isfinite(v)) {
            // Infinity or NaN is no number a cell holds: the field is
            // written as the text the database gives for it, and counts in
            // no statistics.
            pCell->SetText(value.AsText());
            return;
        }
        pCell->SetValue(v);
        if (info.emStatisticsType != ST_NULL)
            Accumulate(f, v);
    } else if (IsDateType(type)) {
        pCell->SetText(value.AsText());
    } else if (IsTextType(type)) {
        pCell->SetText(value.AsText());
    }
}

void CBindFill::Accumulate(FieldState& f, double v)
{
    switch (f.info.emStatisticsType) {
    case ST_SUM:
    case ST_AVE:
        f.recordSum.Add(v);
        f.totalSum.Add(v);
        break;
    case ST_MAX:
    case ST_MIN: {
        // The record's value joins its group once the next record comes
        // (or the group ends): a break first closes the group before it.
        const bool isMax = f.info.emStatisticsType == ST_MAX;
        f.recordValue = v;
        f.hasRecordValue = true;
        if (!f.hasTotal || (isMax ? f.total < v : f.total > v))
            f.total = v;
        f.hasTotal = true;
        break;
    }
    default:
        break;
    }
}

void CBindFill::TakeRecordExtreme(FieldState& f)
{
    if (!f.hasRecordValue)
        return;
    const double v = f.recordValue;
    const bool isMax = f.info.emStatisticsType == ST_MAX;
    if (!f.hasGroupExtreme || (isMax ? f.groupExtreme < v : f.groupExtreme > v))
        f.groupExtreme = v;
    f.hasGroupExtreme = true;
    f.hasRecordValue = false;
}

void CBindFill::CopyToMergedBlock(CGridCellBase* pOwner)
{
    const CGridCellRange block = pOwner->GetMergeRange();
    m_undo.KeepRange(block.GetMinRow(), block.GetMinCol(), block.GetMaxRow(), block.GetMaxCol());
    m_grid.CopyCellToRange(block, pOwner);
}

void CBindFill::GroupTest(size_t j, int r, int col)
{
    // Only read here: a blank cell's pattern answers for it.
    CGridCellBase* pCell = r >= 0 ? m_grid.GetCellToRead(r, col) : nullptr;
    if (pCell == nullptr || r - 1 < 0)
        return;
    CGridCellBase* pAbove = m_grid.GetCellToRead(r - 1, col);
    if (pAbove == nullptr)
        return;
    const FieldState& f = m_fields[j];
    bool equal;
    if (IsNumericType(f.type) && (f.nullNow || f.nullBefore))
        // A NULL number is a value of its own: it equals another NULL and
        // no number (its cell shows 0 or nothing).
        equal = f.nullNow && f.nullBefore;
    else if (pCell->IsNumber())
        equal = pCell->GetValue() == pAbove->GetValue();
    else
        equal = CellText(pCell) == CellText(pAbove);
    if (static_cast<int>(j) == m_g && !equal && m_s <= r - 1) {
        m_break = true;
        if (m_t == -1)
            m_t = r;
    }
    if (f.info.bMergeData != 0 && m_bind.FillType == BFT_BODY && m_s <= r - 1 && equal && !m_break) {
        m_undo.KeepMerge(r - 1, col, r, col);
        m_grid.MergeCells(r - 1, col, r, col);
    }
}

void CBindFill::InsertTotalRow(int row, TotalKind kind, int n)
{
    if (!m_inPlace)
        InsertRowOrThrow(row);
    if (kind == InLoop && m_endSet)
        m_e += 1;
    const CBindGroupRowInfo& group = m_bind.m_groupRow;
    for (size_t j = 0; j < m_fields.size(); ++j) {
        FieldState& f = m_fields[j];
        const CBindFieldInfo& info = f.info;
        if (kind != InLoop && info.nCol < 0)
            continue;
        CGridCellBase* pCell = CellToWrite(row, info.nCol);
        if (pCell == nullptr)
            continue;
        if (!group.strGroupRowFontXml.IsEmpty())
            pCell->SetFontXml(group.strGroupRowFontXml);
        if (group.crGroupRowBgColor >= 0)
            pCell->SetBackColor(static_cast<COLORREF>(group.crGroupRowBgColor));
        if (group.crGroupRowTextColor >= 0)
            pCell->SetTextColor(static_cast<COLORREF>(group.crGroupRowTextColor));
        pCell->SetReadOnly(group.bGroupRowReadOnly);
        if (group.emCellBorderFlags != 0)
            ApplyBorders(pCell, group.emCellBorderFlags, group.arBorders);
        if (info.nAlign >= 0)
            pCell->SetAlign(static_cast<UINT>(info.nAlign));
        if (group.strGroupRowFontXml.IsEmpty() && !info.strFontXml.IsEmpty())
            pCell->SetFontXml(info.strFontXml);
        if (group.strGroupRowFormatXml.IsEmpty() && !info.strFormatXml.IsEmpty() && info.emStatisticsType != ST_NULL)
            pCell->SetFormatXml(info.strFormatXml);
        pCell->SetWrapText(info.bWrap);
        if (info.bWrap != 0) {
            m_undo.KeepRowHeight(row);
            m_grid.AutoSizeRow(row, TRUE);
        }
        pCell->SetDisplayEllipsis(info.bEllipsis);

        const bool captionCell = (group.nGroupNameDefCol >= 0 && info.nCol == group.nGroupNameDefCol)
                                 || static_cast<int>(j) == m_g;
        if (captionCell) {
            CString text = group.sGroupDefaultName;
            // The grand total's caption stands alone: the row above it is a
            // subtotal, not a group.
            if (group.bGroupAddColValue != 0 && kind != Grand) {
                CGridCellBase* pSource = row - 1 >= 0 ? m_grid.GetCellToRead(row - 1, info.nCol) : nullptr;
                if (pSource != nullptr)
                    text = (pSource->IsNumber() ? CaptionNumber(pSource->GetValue()) : CellText(pSource)) + text;
            }
            pCell->SetText(text);
        } else if (info.emStatisticsType != ST_NULL) {
            if (!group.strGroupRowFormatXml.IsEmpty())
                pCell->SetFormatXml(group.strGroupRowFormatXml);
            // A group's sum is the sum of its own records: at a break the
            // record that opened the next group is still apart from it.
            CExactSum ofGroup = f.groupSum;
            if (kind == LastGroup || kind == Closed)
                ofGroup.Add(f.recordSum);
            double v = 0.0;
            switch (info.emStatisticsType) {
            case ST_SUM:
                v = kind == Grand ? f.totalSum.Value() : ofGroup.Value();
                break;
            case ST_AVE:
                v = n > 0 ? (kind == Grand ? f.totalSum.Value() : ofGroup.Value()) / n : 0.0;
                break;
            case ST_MAX:
            case ST_MIN:
                // A group's or the fill's extreme over the values it had;
                // 0 where it had none.
                if (kind == Grand) {
                    v = f.hasTotal ? f.total : 0.0;
                } else {
                    if (kind == LastGroup || kind == Closed)
                        TakeRecordExtreme(f);
                    v = f.hasGroupExtreme ? f.groupExtreme : 0.0;
                    f.hasGroupExtreme = false;
                }
                break;
            case ST_COUNT:
                if (kind == InLoop) {
                    v = static_cast<double>(f.count - 1);
                    f.count = 1;
                } else if (kind == Closed) {
                    v = static_cast<double>(f.count);
                    f.count = 0;
                } else {
                    v = static_cast<double>(kind == LastGroup ? f.count : static_cast<long long>(f.total));
                }
                break;
            default:
                break;
            }
            // A sum or average past the largest number is none a cell holds:
            // it shows what a formula shows for it.
            if (std::isfinite(v))
                pCell->SetValue(v);
            else
                pCell->SetText(FORMULA_MSG_NOT_A_NUMBER);
        }
        if (pCell->IsMerged() && pCell->IsMergeOwnerCell() && pCell->GetMergeRange().GetCellCount() > 1)
            CopyToMergedBlock(pCell);
    }
    // The next group sums from its own first record on.
    if (kind == InLoop || kind == Closed) {
        for (FieldState& f : m_fields) {
            if (kind == Closed)
                FoldRecord(f);
            f.groupSum.Clear();
        }
    }
}
