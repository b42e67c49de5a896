// The grid's binding model: a list of named binds (CBindInfo), each saying
// how one data set fills an area of the grid, with its field bindings
// (CBindFieldInfo) and its group-row settings (CBindGroupRowInfo).
//
// The three records are stored as tagged records (BindRecordFraming.h) inside
// the template body. The lists are data the grid holds; the members that
// fill a grid from a data source (AttachDataSource, the list-source text of
// a data set, FillData, FillAllBinds, FillAutoBinds) are the fill engine's,
// defined above the grid in binding/ (BindDataSource.cpp, BindFill.cpp), and
// only code above the grid calls them (the grid through its data-fill hook,
// grid/GridDataFillHooks.h).
#pragma once

#include "base/CString.h"
#include "base/WinTypes.h"
#include "model/BindRecordset.h"
#include "cellcontent/GridDefaultSetting.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CArchive;
class CGridCtrl;

// Field bind types.
enum FieldBindType { FBT_DEFVALUE = 0, FBT_SERIAL = 1, FBT_FIELD = 2 };
// Statistics of a field in subtotal and total rows.
enum StatisticsType { ST_NULL = 0, ST_SUM = 1, ST_AVE = 2, ST_MAX = 3, ST_MIN = 4, ST_COUNT = 5 };
// Where a bind writes: fixed cells above, one row per record, fixed cells after a body.
enum BindFillType { BFT_HEADER = 0, BFT_BODY = 1, BFT_BOTTOM = 2 };

// Raw bytes of items that have no behaviour, kept so they are written back.
typedef std::map<int, std::vector<std::uint8_t>> CBindReservedItems;

// One field binding: which recordset field goes to which cell, with the cell
// settings it gets.
struct CBindFieldInfo {
    CString strFieldName;                    // at most 59 bytes
    int nRow = -1;
    int nCol = -1;
    short emFieldBindType = FBT_FIELD;
    CString strControlXml;                   // control attribute text
    CString strFormatXml;                    // format attribute text
    CString strFontXml;                      // font attribute text
    int bReadOnly = 0;
    int crBgColor = -1;
    int crTextColor = -1;
    short emCellBorderFlags = 0;             // 1 left, 2 top, 4 right, 8 bottom
    CBorderBlock arBorders[4];               // left, top, right, bottom
    int nAlign = 0;
    int bWrap = 0;
    int bEllipsis = 0;
    int nColWidth = -1;
    int nDefDataType = -1;
    CString strDefValue;
    double dbDefValue = 0.0;
    short emStatisticsType = ST_NULL;
    int bMergeData = 0;
    short iGroup = 0;
    CString strConnName;                     // drop-down list source, at most 15 bytes
    CString strDataSetName;
    CBindReservedItems reserved;
    // Unstored: a recordset serving as the drop-down list source.
    std::shared_ptr<IBindRecordset> pListSource;

    void SetFieldName(LPCTSTR szName);
    void SetKivoSource(LPCTSTR szConnName, LPCTSTR szDataSetName);

    std::vector<std::uint8_t> GetRecord() const;     // empty when every item is at its default
    bool ReadRecord(const std::uint8_t* p, size_t n);
};

// How the subtotal and total rows of a bind look.
struct CBindGroupRowInfo {
    CBindGroupRowInfo();
    CString sGroupDefaultName;               // caption, at most 63 bytes
    int bGroupAddColValue = 0;
    int crGroupRowBgColor = -1;
    int crGroupRowTextColor = -1;
    CString strGroupRowFormatXml;
    CString strGroupRowFontXml;
    int bGroupRowReadOnly = 0;
    int nGroupNameDefCol = -1;               // the caption column
    short emCellBorderFlags = 0;
    CBorderBlock arBorders[4];
    CBindReservedItems reserved;

    static CString DefaultCaption();
    void SetCaption(LPCTSTR szCaption);

    std::vector<std::uint8_t> GetRecord() const;
    bool ReadRecord(const std::uint8_t* p, size_t n);
};

class CBindFieldInfoList {
public:
    // Appends a copy; answers its index.
    int AddField(const CBindFieldInfo& field);
    // A copy of the field at nIndex; FALSE when out of range.
    BOOL GetField(int nIndex, CBindFieldInfo& field) const;
    const CBindFieldInfo* GetFieldPtr(int nIndex) const;
    BOOL SetField(int nIndex, const CBindFieldInfo& field);
    BOOL DeleteField(int nIndex);
    void RemoveAll() { m_fields.clear(); }
    int GetCount() const { return static_cast<int>(m_fields.size()); }

    // int32 count, then per field int32 size and its record; empty when no field.
    std::vector<std::uint8_t> GetStored() const;
    bool ReadStored(const std::uint8_t* p, size_t n);

private:
    std::vector<CBindFieldInfo> m_fields;
};

class CBindInfo {
public:
    explicit CBindInfo(LPCTSTR szName = nullptr);
    virtual ~CBindInfo();

    // A copy of the stored settings (not the grid, links, recordset or fill results).
    void CopySettings(const CBindInfo& other);
    // What the sheet holds of another bind's last fill, taken over by this
    // bind when it replaces that one at the same start (a host setting a
    // bind back, changed or not): its rows, the place of the empty row it
    // left and the template's types of the cells it wrote, so this bind's
    // next fill replaces that fill. A bind asked to start elsewhere takes
    // none of it: the old fill stays on the sheet as the user's.
    void TakeLastFill(const CBindInfo& other, int nFixedRows, int nFixedCols);

    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR szName);
    CGridCtrl* GetGrid() const { return m_pGrid; }
    void SetGrid(CGridCtrl* pGrid) { m_pGrid = pGrid; }
    // 1: the bind fills automatically after a template is opened.
    short GetOpenType() const { return m_nOpenType; }
    void SetOpenType(short nOpenType) { m_nOpenType = nOpenType; }

    CString GetBodyBindName() const { return m_strBodyBindName; }
    // A name other than the linked body's lets that link go: the name says
    // which body a bottom bind follows.
    void SetBodyBindName(LPCTSTR szName);
    // Links the body bind and copies its name; NULL unlinks.
    void SetBodyBind(CBindInfo* pBody);
    // The bind last linked; the list answers which body a bind follows
    // (CBindInfoList::BodyOf), for the link may name another grid's bind.
    CBindInfo* GetBodyBind() const { return m_pBodyBind; }
    void SetDataSource(LPCTSTR szConnName, LPCTSTR szDataSetName);
    CString GetConnName() const { return m_strConnName; }
    CString GetDataSetName() const { return m_strDataSetName; }

    // Looks up the named connection and data set in the grid; when the data
    // set is open, binds its recordset. 1 when attached, else 0.
    short AttachDataSource();
    // Attaches a recordset (NULL detaches), storing its record count and,
    // when filling in blocks, the number of column blocks. A recordset
    // whose records cannot be counted (IBindRecordset::GetRecordCount
    // answers -1) is kept, but a fill from it fails and changes nothing.
    void BindSource(std::shared_ptr<IBindRecordset> pRecordset);
    IBindRecordset* GetRecordset() const { return m_pRecordset.get(); }
    // Fills the grid from the attached recordset: the rows the bind now
    // occupies, or -1 without a grid or when the fill failed (the sheet
    // then stays as it was). Formulas show the filled values afterwards,
    // unless the caller holds calculation (a fill of several binds).
    int FillData();

    // Index of the first field bound to (nRow, nCol); -1 when none.
    int FindField(int nRow, int nCol) const;
    CBindFieldInfoList& GetFieldList() { return m_fields; }
    const CBindFieldInfoList& GetFieldList() const { return m_fields; }
    CBindGroupRowInfo& GetGroupRowInfo() { return m_groupRow; }
    const CBindGroupRowInfo& GetGroupRowInfo() const { return m_groupRow; }

    // The drop-down list text of a data set of the grid: each record's first
    // column followed by a newline; "" when either name is empty or unknown.
    CString GetListText(LPCTSTR szConnName, LPCTSTR szDataSetName);
    static CString GetListText(IBindRecordset& recordset);

    // The rows the bind's last fill took, [start, start + fill count): its
    // records, subtotals and totals, grown over rows inserted among them and
    // shrunk by those deleted.
    int GetFillCount() const { return m_nFillCount; }
    // A body with automatic rows writes its first record into its own first
    // row and inserts a row for each further record and total, and one more:
    // the empty row it leaves under them. The rows of its last fill that are
    // still there beside its first row: the rest of the rows it took, and
    // that empty row while it stands (a user may delete it). They are what a
    // new fill takes out, and what a bottom bind that follows this body
    // counts its fields below their template rows (a body without automatic
    // rows adds none).
    int RowsAdded() const;
    // Where the empty row the last fill left stands: how many rows lie
    // between the fill's rows and it (rows a user inserted there); -1 when
    // it is gone or the fill left none.
    int GetLeftRowGap() const { return m_nLeftRowGap; }
    // False for a fill read from a file that kept no place of its empty row
    // (one of the previous release): the row under the fill's rows is then
    // taken for that empty row only while it holds nothing an empty row
    // inserted there would not hold.
    bool IsLeftRowKnown() const { return m_bLeftRowKnown; }
    // The type a cell the last fill wrote had in the template, before any
    // fill wrote it (0 a text, else the data type of a number), for the rows
    // of the template the fill wrote: nRowOffset counts from the start row.
    // -1 when the fill did not note the cell.
    int GetTemplateType(int nRowOffset, int nCol) const;
    void SetTemplateType(int nRowOffset, int nCol, int nType);
    // The columns of the noted cells.
    std::vector<int> GetTemplateTypeColumns() const;
    int GetFilledRows() const { return m_nFilledRows; }
    int GetRecordCount() const { return m_nRecordCount; }
    int GetColumnBlocks() const { return m_nColumnBlocks; }

    std::vector<std::uint8_t> GetRecord() const;
    bool ReadRecord(const std::uint8_t* p, size_t n);

    // The bind after nCount rows (bRows) or columns were inserted at nFirst
    // (nCount > 0) or before -nCount were deleted from nFirst
    // (BindFollowLines.cpp): its start, its fields and its caption column
    // move with their lines, the rows its last fill wrote grow over rows
    // inserted among them and shrink by the ones deleted; a field whose own
    // cell goes is dropped. A bottom bind that follows the body pBody counts
    // its field rows below the rows the body's fill added: nBodyAddedBefore
    // is the body's RowsAdded before the change (the body has followed
    // already).
    // A start row left unset stands for the first row below the nFixedRows
    // fixed rows of the bind's grid.
    void FollowLines(bool bRows, int nFirst, int nCount, const CBindInfo* pBody, int nBodyAddedBefore,
                     int nFixedRows);

    // A token that lives exactly as long as this bind: objects that point at
    // the bind keep it weakly and stop using the bind once it has expired.
    std::weak_ptr<const void> GetLiveness() const { return m_alive; }

    // Stored settings.
    int nFillStartRow = -1;
    int nFillStartCol = -1;
    short FillType = BFT_BODY;
    int bBlock = 0;                 // fill in blocks of nRowsPerBlock records
    int nRowsPerBlock = 0;
    int bAutoRow = 1;
    int bAutoCol = 0;
    CBindReservedItems reserved;

private:
    friend class CBindFill;

    // When the bind's data set closes after a fill, lets the recordset go and closes it.
    void CloseAfterFill();
    // The noted template types as stored; false (nothing taken) when malformed.
    bool ReadTemplateTypes(const std::uint8_t* p, size_t n);

    CString m_strName;
    CString m_strBodyBindName;
    CString m_strConnName;
    CString m_strDataSetName;
    CGridCtrl* m_pGrid = nullptr;
    short m_nOpenType = 0;
    CBindFieldInfoList m_fields;
    CBindGroupRowInfo m_groupRow;

    CBindInfo* m_pBodyBind = nullptr;
    std::shared_ptr<IBindRecordset> m_pRecordset;
    int m_nRecordCount = 0;
    bool m_bRecordCountUnknown = false;
    int m_nColumnBlocks = 0;
    int m_nFillCount = 0;
    int m_nFilledRows = 0;
    // A fill stored by a release that kept no gap left its empty row right
    // under its rows, where a row of the template may stand as well
    // (m_bLeftRowKnown false).
    int m_nLeftRowGap = 0;
    bool m_bLeftRowKnown = true;
    // The template's type of each cell the last fill wrote in rows of the
    // template (row offset from the start, column) -> type.
    std::map<std::pair<int, int>, int> m_templateTypes;
    std::shared_ptr<const void> m_alive = std::make_shared<int>(0);
};

class CBindInfoList {
public:
    CBindInfoList();
    ~CBindInfoList();

    CBindInfoList(const CBindInfoList&) = delete;
    CBindInfoList& operator=(const CBindInfoList&) = delete;

    void SetGrid(CGridCtrl* pGrid);
    CGridCtrl* GetGrid() const { return m_pGrid; }

    // A new bind of that name for the grid, appended; NULL when the name is
    // empty or a bind of that name exists. The list owns it.
    CBindInfo* AddBind(LPCTSTR szName, CGridCtrl* pGrid);
    CBindInfo* GetBind(LPCTSTR szName) const;      // NULL when absent
    CBindInfo* GetBindAt(int nIndex) const;        // NULL out of range
    // Replace the named or indexed bind by pBind, deleting the old one; FALSE
    // (pBind deleted) when there is none to replace or pBind is NULL.
    BOOL SetBind(LPCTSTR szName, std::unique_ptr<CBindInfo> pBind);
    BOOL SetBindAt(int nIndex, std::unique_ptr<CBindInfo> pBind);
    // Index of the bind of that exact name; -1 when absent or the name is empty.
    int FindBind(LPCTSTR szName) const;
    BOOL DeleteBind(LPCTSTR szName);
    BOOL DeleteBindAt(int nIndex);
    // Deletes every bind from the last to the first; answers how many there were.
    short DeleteAllBinds();
    int GetCount() const { return static_cast<int>(m_binds.size()); }
    // TRUE while pBind is one of this list's binds (automation objects ask
    // before they touch a bind they were handed).
    BOOL Contains(const CBindInfo* pBind) const;
    // The empty row pBody's last fill left under its rows stays on the sheet
    // as a row of its own (a user wrote into it): the bottom binds that
    // follow the body count their fields one row further below their
    // template rows, where they stand.
    void BodyLeftItsRow(const CBindInfo& body);
    // The body a bottom bind follows, linked by the object or by name alike:
    // its linked body while that is one of this list's binds, else the bind
    // its body name names; NULL for a bind of another type or without one.
    CBindInfo* BodyOf(const CBindInfo& bind) const;

    // Every bind after nCount rows or columns were inserted at nFirst
    // (nCount > 0) or before -nCount were deleted from nFirst. The rows a
    // fill inserts or takes out move every other bind as well, except the
    // filling bind itself and the bottom binds it feeds: the fill places its
    // own rows and theirs.
    // nFixedRows: the grid's fixed rows, below which an unset start begins.
    void FollowRows(int nFirst, int nCount, int nFixedRows) { FollowLines(true, nFirst, nCount, nFixedRows); }
    void FollowColumns(int nFirst, int nCount) { FollowLines(false, nFirst, nCount, 0); }
    // A line moved from nSource to nTarget (the insertion and deletion that
    // carry the move out follow as they do): the field cells and the caption
    // column that named the source name the target.
    void RetargetLine(bool bRows, int nSource, int nTarget);
    // Held by a running fill (CBindInfo::FillData) of pBind.
    void BeginFill(const CBindInfo* pBind) { m_filling.push_back(pBind); }
    void EndFill() { m_filling.pop_back(); }
    bool IsFilling() const { return !m_filling.empty(); }

    // Fill the grid from every bind (header and body binds first, then bottom
    // binds after their body), or from those whose open type is 1; the number
    // of binds that filled from a recordset. Formulas are recalculated after
    // the binds have filled.
    short FillAllBinds();
    int FillAutoBinds();
    // While those passes run: TRUE when a bind the pass fills after this one
    // reads the same data set (the data set then stays open for it).
    bool ReadLaterInPass(const CBindInfo& bind) const;

    // int32 count, then per bind int32 size and its record.
    void Serialize(CArchive& ar);
    int GetStoredSize() const;
    // Reads what Serialize wrote; on a malformed list the binds are left as
    // they were and FALSE is answered (the archive marked failed).
    BOOL Load(CArchive& ar);
    // Exchanges the binds with another list's, allocating nothing; each bind
    // keeps the grid it has.
    void SwapBinds(CBindInfoList& other) noexcept { m_binds.swap(other.m_binds); }

private:
    int FillPasses(bool bAutoOnly);
    // The passes with formula calculation held, then every formula recalculated.
    int FillPassesThenCalc(bool bAutoOnly);
    void FollowLines(bool bRows, int nFirst, int nCount, int nFixedRows);

    // The binds whose fills run, innermost last.
    std::vector<const CBindInfo*> m_filling;
    // The binds of a running fill pass, in the order it fills them, and the
    // position of the next one.
    std::vector<CBindInfo*> m_pass;
    size_t m_nPassNext = 0;
    CGridCtrl* m_pGrid = nullptr;
    std::vector<std::unique_ptr<CBindInfo>> m_binds;
};
