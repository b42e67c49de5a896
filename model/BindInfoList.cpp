/*
 * Writes and reads bind settings as framed records of tagged items: ItemWriter collects the items
 * a field binding, a group-row setting or a bind sets, Frame closes them with the record's end
 * tag, and ReadRecord hands each parsed item to a switch on its tag. An item is written only when
 * its member differs from the value taken as unset, and a missing or empty item leaves the member
 * as it is, so reading relies on members starting at those values. Unknown tags inside each
 * record's reserved ranges are kept as bytes and written back. Lists of fields and of binds are
 * stored as a count followed by size-prefixed records; CBindInfoList loads into a fresh list and
 * swaps it in only when every record read.
 */
#include "model/BindInfoList.h"

#include "base/CArchive.h"
#include "model/BindNames.h"
#include "model/BindRecordFraming.h"

#include <algorithm>

using bindrec::Bytes;
using bindrec::Item;
using bindrec::ItemWriter;
using bindrec::Reader;

namespace {

// End tags close each record's items; Frame writes them and ParseRecord is given the same tag, and
// each sits above its record's item tags (8001–8027 here).
const int kBindEnd = 8999;
// The fill count and the filled rows of the bind's last fill.
const int kBindFillCount = 8024;
// Rows of the last fill that hold records, never more than the fill count: FollowLines clamps it
// when rows are cut.
const int kBindFilledRows = 8025;
// Rows from the end of the fill's rows to the empty row the fill left, -1 when there is none;
// FollowLines places that row at start + fill count + gap.
const int kBindLeftRowGap = 8026;
// The template's types of the cells the last fill wrote: int32 count, then
// per cell int32 row offset, column and type.
const int kBindTemplateTypes = 8027;
// More noted cells than a sheet's rows and columns could give are no record.
const std::int32_t kMaxTemplateTypes = 1 << 20;
// Field records use tags 6001–6039 and group-row records 7001–7021, each ending below its end tag.
const int kFieldEnd = 6999;
const int kGroupEnd = 7022;

// Both ends are inclusive: IsReserved(6037, 6026, 6037) is true.
bool IsReserved(int tag, int first, int last)
{
    return tag >= first && tag <= last;
}

// Writes each kept reserved item back under its own tag with its bytes unchanged.
void WriteReserved(ItemWriter& w, const CBindReservedItems& items)
{
    for (const auto& item : items)
        w.Raw(item.first, item.second);
}

// Only sides whose bit is set in flags get an item, side i under firstTag + i: flags 0x5 writes
// firstTag and firstTag + 2. Each item holds three int32s in the order ReadBorder reads them.
void WriteBorders(ItemWriter& w, int firstTag, short flags, const CBorderBlock (&borders)[4])
{
    for (int i = 0; i < 4; ++i) {
        if ((flags & (1 << i)) == 0)
            continue;
        Bytes b;
        bindrec::PutInt(b, borders[i].colour);
        bindrec::PutInt(b, borders[i].lineStyle);
        bindrec::PutInt(b, borders[i].lineWidth);
        w.Raw(firstTag + i, b);
    }
}

void ReadBorder(const Item& item, CBorderBlock& block)
{
    Reader r(item.data, static_cast<size_t>(item.length));
    std::int32_t v[3] = {0, 0, 0};
    for (auto& x : v)
        r.Int(x);
    block.colour = v[0];
    block.lineStyle = v[1];
    block.lineWidth = v[2];
}

// The caller passes the member's current value as fallback, so an item AsInt cannot read leaves
// the member as it was.
int Int(const Item& item, int fallback)
{
    std::int32_t v = fallback;
    return item.AsInt(v) ? v : fallback;
}

// Same rule as Int, for 16-bit items.
short Short(const Item& item, short fallback)
{
    std::int16_t v = fallback;
    return item.AsShort(v) ? v : fallback;
}

}  // namespace

// --- field binding -------------------------------------------------------------------

void CBindFieldInfo::SetFieldName(LPCTSTR szName)
{
    // 59 characters keep the name within the 60-byte fixed item 6001; a null name becomes empty.
    strFieldName = bindrec::CutText(CString(szName != nullptr ? szName : ""), 59);
}

void CBindFieldInfo::SetKivoSource(LPCTSTR szConnName, LPCTSTR szDataSetName)
{
    // Both names go into 16-byte fixed items 6038 and 6039.
    strConnName = CutBindName(szConnName);
    strDataSetName = CutBindName(szDataSetName);
}

std::vector<std::uint8_t> CBindFieldInfo::GetRecord() const
{
    ItemWriter w;
    // A field with every member at its unset value writes no items, and ReadRecord then leaves a
    // fresh field's defaults untouched.
    if (!strFieldName.IsEmpty())
        w.Fixed(6001, strFieldName, 60);
    if (nRow >= 0)
        w.Int(6002, nRow);
    if (nCol >= 0)
        w.Int(6003, nCol);
    if (emFieldBindType != FBT_FIELD)
        w.Short(6004, emFieldBindType);
    if (!strControlXml.IsEmpty())
        w.Text(6005, strControlXml);
    if (!strFormatXml.IsEmpty())
        w.Text(6006, strFormatXml);
    if (!strFontXml.IsEmpty())
        w.Text(6007, strFontXml);
    if (bReadOnly != 0)
        w.Int(6008, bReadOnly);
    if (crBgColor >= 0)
        w.Int(6009, crBgColor);
    if (crTextColor >= 0)
        w.Int(6010, crTextColor);
    if (emCellBorderFlags != 0)
        w.Short(6011, emCellBorderFlags);
    // Border items follow the flags just written, so a reader that takes 6011 knows which of
    // 6012–6015 to expect.
    WriteBorders(w, 6012, emCellBorderFlags, arBorders);
    if (nAlign > 0)
        w.Int(6016, nAlign);
    if (bWrap != 0)
        w.Int(6017, bWrap);
    if (bEllipsis != 0)
        w.Int(6018, bEllipsis);
    if (nColWidth >= 0)
        w.Int(6019, nColWidth);
    if (nDefDataType >= 0)
        w.Int(6020, nDefDataType);
    if (!strDefValue.IsEmpty())
        w.Text(6021, strDefValue);
    // An exact compare: any nonzero default value, however small, is written.
    if (dbDefValue != 0.0)
        w.Double(6022, dbDefValue);
    if (emStatisticsType != 0)
        w.Short(6023, emStatisticsType);
    if (bMergeData != 0)
        w.Int(6024, bMergeData);
    if (iGroup > 0)
        w.Short(6025, iGroup);
    // Reserved items 6026–6037 go between the last known item and the source names.
    WriteReserved(w, reserved);
    if (!strConnName.IsEmpty())
        w.Fixed(6038, strConnName, 16);
    if (!strDataSetName.IsEmpty())
        w.Fixed(6039, strDataSetName, 16);
    return w.Frame(kFieldEnd);
}

bool CBindFieldInfo::ReadRecord(const std::uint8_t* p, size_t n)
{
    Reader in(p, n);
    // Items of length 0 or less are skipped, keeping the member's value; the lambda answers true
    // for every item, so no single item makes the record fail.
    return bindrec::ParseRecord(in, kFieldEnd, [this](const Item& item) {
        if (item.length <= 0)
            return true;
        switch (item.tag) {
        case 6001: strFieldName = item.AsFixed(60); break;
        case 6002: nRow = Int(item, nRow); break;
        case 6003: nCol = Int(item, nCol); break;
        case 6004: emFieldBindType = Short(item, emFieldBindType); break;
        case 6005: strControlXml = item.AsText(); break;
        case 6006: strFormatXml = item.AsText(); break;
        case 6007: strFontXml = item.AsText(); break;
        case 6008: bReadOnly = Int(item, bReadOnly); break;
        case 6009: crBgColor = Int(item, crBgColor); break;
        case 6010: crTextColor = Int(item, crTextColor); break;
        case 6011: emCellBorderFlags = Short(item, emCellBorderFlags); break;
        // The tag minus 6012 gives the side, 0 to 3, matching WriteBorders.
        case 6012: case 6013: case 6014: case 6015: ReadBorder(item, arBorders[item.tag - 6012]); break;
        case 6016: nAlign = Int(item, nAlign); break;
        case 6017: bWrap = Int(item, bWrap); break;
        case 6018: bEllipsis = Int(item, bEllipsis); break;
        case 6019: nColWidth = Int(item, nColWidth); break;
        case 6020: nDefDataType = Int(item, nDefDataType); break;
        case 6021: strDefValue = item.AsText(); break;
        case 6022: item.AsDouble(dbDefValue); break;
        case 6023: emStatisticsType = Short(item, emStatisticsType); break;
        case 6024: bMergeData = Int(item, bMergeData); break;
        case 6025: iGroup = Short(item, iGroup); break;
        case 6038: strConnName = item.AsFixed(16); break;
        case 6039: strDataSetName = item.AsFixed(16); break;
        default:
            // Only tags 6026–6037 are kept; any other unknown tag is dropped and is not written
            // back.
            if (IsReserved(item.tag, 6026, 6037))
                reserved[item.tag] = item.AsBytes();
            break;
        }
        return true;
    });
}

// --- group-row settings ------------------------------------------------------------

CBindGroupRowInfo::CBindGroupRowInfo() : sGroupDefaultName(DefaultCaption())
{
}

CString CBindGroupRowInfo::DefaultCaption()
{
    // The caption a group row starts with; GetRecord writes item 7001 only when the caption
    // differs from it.
    return CString(" 分组合计 ");
}

void CBindGroupRowInfo::SetCaption(LPCTSTR szCaption)
{
    // 63 characters keep the caption within the 64-byte fixed item 7001.
    sGroupDefaultName = bindrec::CutText(CString(szCaption != nullptr ? szCaption : ""), 63);
}

std::vector<std::uint8_t> CBindGroupRowInfo::GetRecord() const
{
    ItemWriter w;
    if (sGroupDefaultName != DefaultCaption())
        w.Fixed(7001, sGroupDefaultName, 64);
    if (bGroupAddColValue != 0)
        w.Int(7002, bGroupAddColValue);
    if (crGroupRowBgColor >= 0)
        w.Int(7003, crGroupRowBgColor);
    if (crGroupRowTextColor >= 0)
        w.Int(7004, crGroupRowTextColor);
    if (!strGroupRowFormatXml.IsEmpty())
        w.Text(7005, strGroupRowFormatXml);
    if (!strGroupRowFontXml.IsEmpty())
        w.Text(7006, strGroupRowFontXml);
    if (bGroupRowReadOnly != 0)
        w.Int(7007, bGroupRowReadOnly);
    // -1 is the unset caption column; FollowLines can also set it to -1 when that column is
    // deleted.
    if (nGroupNameDefCol != -1)
        w.Int(7008, nGroupNameDefCol);
    if (emCellBorderFlags != 0)
        w.Short(7009, emCellBorderFlags);
    WriteBorders(w, 7010, emCellBorderFlags, arBorders);
    WriteReserved(w, reserved);
    return w.Frame(kGroupEnd);
}

bool CBindGroupRowInfo::ReadRecord(const std::uint8_t* p, size_t n)
{
    Reader in(p, n);
    return bindrec::ParseRecord(in, kGroupEnd, [this](const Item& item) {
        if (item.length <= 0)
            return true;
        switch (item.tag) {
        case 7001: sGroupDefaultName = item.AsFixed(64); break;
        case 7002: bGroupAddColValue = Int(item, bGroupAddColValue); break;
        case 7003: crGroupRowBgColor = Int(item, crGroupRowBgColor); break;
        case 7004: crGroupRowTextColor = Int(item, crGroupRowTextColor); break;
        case 7005: strGroupRowFormatXml = item.AsText(); break;
        case 7006: strGroupRowFontXml = item.AsText(); break;
        case 7007: bGroupRowReadOnly = Int(item, bGroupRowReadOnly); break;
        case 7008: nGroupNameDefCol = Int(item, nGroupNameDefCol); break;
        case 7009: emCellBorderFlags = Short(item, emCellBorderFlags); break;
        case 7010: case 7011: case 7012: case 7013: ReadBorder(item, arBorders[item.tag - 7010]); break;
        default:
            // Tags 7014–7021 are kept for writing back; any other unknown tag is dropped.
            if (IsReserved(item.tag, 7014, 7021))
                reserved[item.tag] = item.AsBytes();
            break;
        }
        return true;
    });
}

// --- field list -----------------------------------------------------------------

int CBindFieldInfoList::AddField(const CBindFieldInfo& field)
{
    // The new field is always last, so its index is the count less one.
    m_fields.push_back(field);
    return GetCount() - 1;
}

BOOL CBindFieldInfoList::GetField(int nIndex, CBindFieldInfo& field) const
{
    // Hands out a copy: a change reaches the list only through SetField, as FollowLines does after
    // each edit.
    const CBindFieldInfo* p = GetFieldPtr(nIndex);
    if (p == nullptr)
        return FALSE;
    field = *p;
    return TRUE;
}

const CBindFieldInfo* CBindFieldInfoList::GetFieldPtr(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    // The pointer stays good only until the vector changes through AddField, DeleteField or
    // ReadStored.
    return &m_fields[static_cast<size_t>(nIndex)];
}

BOOL CBindFieldInfoList::SetField(int nIndex, const CBindFieldInfo& field)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_fields[static_cast<size_t>(nIndex)] = field;
    return TRUE;
}

BOOL CBindFieldInfoList::DeleteField(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    // Later fields move down one index, which is why FollowLines walks the list from its end when
    // it deletes.
    m_fields.erase(m_fields.begin() + nIndex);
    return TRUE;
}

std::vector<std::uint8_t> CBindFieldInfoList::GetStored() const
{
    Bytes out;
    // An empty list stores no bytes at all, and CBindInfo::GetRecord then leaves out item 8008.
    if (m_fields.empty())
        return out;
    // Layout: int32 count, then per field an int32 size followed by that many bytes of record.
    bindrec::PutInt(out, GetCount());
    for (const CBindFieldInfo& field : m_fields) {
        Bytes record = field.GetRecord();
        bindrec::PutInt(out, static_cast<std::int32_t>(record.size()));
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

bool CBindFieldInfoList::ReadStored(const std::uint8_t* p, size_t n)
{
    Reader in(p, n);
    std::int32_t count = 0;
    // Every entry needs at least its 4-byte size, so a count above the remaining bytes over 4
    // cannot be real: count 1000 with 40 bytes left (room for 10) is refused before anything is
    // read.
    if (!in.Int(count) || count < 0 || static_cast<size_t>(count) > in.Remaining() / 4)
        return false;
    std::vector<CBindFieldInfo> fields;
    for (int i = 0; i < count; ++i) {
        // An entry that TakeSizedEntry reports as not present still adds a default field, so the
        // list keeps as many fields as the count says.
        Reader entry(nullptr, 0);
        bool present = false;
        if (!bindrec::TakeSizedEntry(in, entry, present))
            return false;
        CBindFieldInfo field;
        if (present && !field.ReadRecord(entry.Data(), entry.Remaining()))
            return false;
        fields.push_back(field);
    }
    // The list changes only after every entry read; any failure above returns with the old fields
    // kept.
    m_fields.swap(fields);
    return true;
}

// --- one bind ---------------------------------------------------------------------

CBindInfo::CBindInfo(LPCTSTR szName) : m_strName(CutBindName(szName))
{
}

CBindInfo::~CBindInfo() = default;

void CBindInfo::CopySettings(const CBindInfo& other)
{
    // Copying onto itself is a no-op.
    if (&other == this)
        return;
    // Settings only: the last fill's state, the body link pointer, the grid and the recordset are
    // not copied; TakeLastFill carries the fill state.
    m_strName = other.m_strName;
    m_strBodyBindName = other.m_strBodyBindName;
    m_strConnName = other.m_strConnName;
    m_strDataSetName = other.m_strDataSetName;
    m_nOpenType = other.m_nOpenType;
    m_fields = other.m_fields;
    m_groupRow = other.m_groupRow;
    nFillStartRow = other.nFillStartRow;
    nFillStartCol = other.nFillStartCol;
    FillType = other.FillType;
    bBlock = other.bBlock;
    nRowsPerBlock = other.nRowsPerBlock;
    bAutoRow = other.bAutoRow;
    bAutoCol = other.bAutoCol;
    reserved = other.reserved;
}

void CBindInfo::TakeLastFill(const CBindInfo& other, int nFixedRows, int nFixedCols)
{
    if (&other == this)
        return;
    // An unset start stands for the first line below the fixed ones: with one fixed row, starts -1
    // and 1 both give 1 and compare equal.
    auto start = [](int line, int fixed) { return line >= 0 ? line : fixed; };
    // Binds that start on different lines filled different cells, so nothing of the other's fill
    // is taken.
    if (start(nFillStartRow, nFixedRows) != start(other.nFillStartRow, nFixedRows) ||
        start(nFillStartCol, nFixedCols) != start(other.nFillStartCol, nFixedCols))
        return;
    m_nFillCount = other.m_nFillCount;
    m_nFilledRows = other.m_nFilledRows;
    m_nLeftRowGap = other.m_nLeftRowGap;
    m_bLeftRowKnown = other.m_bLeftRowKnown;
    m_templateTypes = other.m_templateTypes;
}

int CBindInfo::GetTemplateType(int nRowOffset, int nCol) const
{
    const auto it = m_templateTypes.find(std::make_pair(nRowOffset, nCol));
    // -1 when no type was noted for that cell.
    return it != m_templateTypes.end() ? it->second : -1;
}

void CBindInfo::SetTemplateType(int nRowOffset, int nCol, int nType)
{
    // Negative offsets, columns or types are ignored, the same rule ReadTemplateTypes enforces on
    // a stored list.
    if (nRowOffset < 0 || nCol < 0 || nType < 0)
        return;
    m_templateTypes[std::make_pair(nRowOffset, nCol)] = nType;
}

std::vector<int> CBindInfo::GetTemplateTypeColumns() const
{
    std::vector<int> columns;
    // The map runs by row offset, then column, so each column appears once, in the order its first
    // noted cell comes in that walk.
    for (const auto& entry : m_templateTypes) {
        if (std::find(columns.begin(), columns.end(), entry.first.second) == columns.end())
            columns.push_back(entry.first.second);
    }
    return columns;
}

void CBindInfo::SetName(LPCTSTR szName)
{
    m_strName = CutBindName(szName);
}

void CBindInfo::SetBodyBindName(LPCTSTR szName)
{
    // The link was made under the name held so far (never read through the
    // link: it may name a bind that is gone).
    const CString name = CutBindName(szName);
    // The link is dropped only when the name really changes; setting the same name keeps it.
    if (name != m_strBodyBindName)
        m_pBodyBind = nullptr;
    m_strBodyBindName = name;
}

void CBindInfo::SetBodyBind(CBindInfo* pBody)
{
    // A null body clears the link but keeps the name, so BodyOf can find the body by name again.
    m_pBodyBind = pBody;
    if (pBody != nullptr)
        m_strBodyBindName = pBody->GetName();
}

void CBindInfo::SetDataSource(LPCTSTR szConnName, LPCTSTR szDataSetName)
{
    m_strConnName = CutBindName(szConnName);
    m_strDataSetName = CutBindName(szDataSetName);
}

void CBindInfo::BindSource(std::shared_ptr<IBindRecordset> pRecordset)
{
    m_pRecordset = std::move(pRecordset);
    // A negative record count from the recordset means unknown: the flag records that and the
    // count is held as 0.
    m_nRecordCount = m_pRecordset ? m_pRecordset->GetRecordCount() : 0;
    m_bRecordCountUnknown = m_nRecordCount < 0;
    if (m_nRecordCount < 0)
        m_nRecordCount = 0;
    m_nColumnBlocks = 0;
    // Blocks are rounded up: 25 records at 10 rows per block give (25 + 9) / 10 = 3. Without
    // blocks, or with one row per block, there are none.
    if (bBlock != 0 && nRowsPerBlock > 1)
        m_nColumnBlocks = (m_nRecordCount + nRowsPerBlock - 1) / nRowsPerBlock;
}

int CBindInfo::RowsAdded() const
{
    // Only a body that adds rows automatically and has filled adds any.
    if (FillType != BFT_BODY || bAutoRow == 0 || m_nFillCount <= 0)
        return 0;
    // One row less than the fill count, plus one for the empty row when it stands: fill count 5
    // with gap 0 gives 5, with gap -1 gives 4.
    return m_nFillCount - 1 + (m_nLeftRowGap >= 0 ? 1 : 0);
}

int CBindInfo::FindField(int nRow, int nCol) const
{
    // The first field in list order on that cell wins; -1 when none is on it.
    for (int i = 0; i < m_fields.GetCount(); ++i) {
        const CBindFieldInfo* field = m_fields.GetFieldPtr(i);
        if (field->nRow == nRow && field->nCol == nCol)
            return i;
    }
    return -1;
}

CString CBindInfo::GetListText(IBindRecordset& recordset)
{
    CString text;
    // A closed recordset gives empty text.
    if (!recordset.IsOpen())
        return text;
    // One line per record from column 0; a value that cannot be read still gives an empty line,
    // and the cursor is left on the first record.
    recordset.MoveFirst();
    while (!recordset.IsEOF()) {
        CBindValue value;
        if (recordset.GetFieldValue(0, value))
            text += value.AsText();
        text += "\n";
        recordset.MoveNext();
    }
    recordset.MoveFirst();
    return text;
}

std::vector<std::uint8_t> CBindInfo::GetRecord() const
{
    ItemWriter w;
    if (!m_strName.IsEmpty())
        w.Fixed(8001, m_strName, 16);
    if (!m_strBodyBindName.IsEmpty())
        w.Fixed(8002, m_strBodyBindName, 16);
    if (!m_strConnName.IsEmpty())
        w.Fixed(8003, m_strConnName, 16);
    if (!m_strDataSetName.IsEmpty())
        w.Fixed(8004, m_strDataSetName, 16);
    if (nFillStartRow >= 0)
        w.Int(8005, nFillStartRow);
    if (nFillStartCol >= 0)
        w.Int(8006, nFillStartCol);
    Bytes fields = m_fields.GetStored();
    if (!fields.empty())
        w.Raw(8008, fields);
    // FillType BFT_BODY and bAutoRow 1 are the values left unwritten, so ReadRecord needs a fresh
    // bind to start with them.
    if (FillType != BFT_BODY)
        w.Short(8009, FillType);
    if (bBlock != 0)
        w.Int(8010, bBlock);
    if (nRowsPerBlock != 0)
        w.Int(8011, nRowsPerBlock);
    if (bAutoRow != 1)
        w.Int(8012, bAutoRow);
    if (bAutoCol != 0)
        w.Int(8013, bAutoCol);
    Bytes group = m_groupRow.GetRecord();
    if (!group.empty())
        w.Raw(8014, group);
    WriteReserved(w, reserved);
    // Only a positive open type is written.
    if (m_nOpenType > 0)
        w.Short(8023, m_nOpenType);
    // The rows the last fill left, so that filling the saved sheet again
    // replaces them (files without these items read as never filled).
    if (m_nFillCount > 0)
        w.Int(kBindFillCount, m_nFillCount);
    // Written on its own, so a stored filled rows of 0 reads back as 0 by being absent.
    if (m_nFilledRows > 0)
        w.Int(kBindFilledRows, m_nFilledRows);
    // The place of the empty row, 0 as well: a file without it is one of
    // the previous release (or a fill read from one and not filled since).
    if (m_nFillCount > 0 && (m_bLeftRowKnown || m_nLeftRowGap != 0))
        w.Int(kBindLeftRowGap, m_nLeftRowGap);
    // Template types are kept only for a bind that has filled; ReadTemplateTypes needs exactly 12
    // bytes per entry after the count.
    if (m_nFillCount > 0 && !m_templateTypes.empty()) {
        Bytes types;
        bindrec::PutInt(types, static_cast<std::int32_t>(m_templateTypes.size()));
        for (const auto& entry : m_templateTypes) {
            bindrec::PutInt(types, entry.first.first);
            bindrec::PutInt(types, entry.first.second);
            bindrec::PutInt(types, entry.second);
        }
        w.Raw(kBindTemplateTypes, types);
    }
    return w.Frame(kBindEnd);
}

bool CBindInfo::ReadTemplateTypes(const std::uint8_t* p, size_t n)
{
    Reader in(p, n);
    std::int32_t count = 0;
    // The size must match exactly: count 3 needs 36 bytes after it, and counts above
    // kMaxTemplateTypes are refused before the loop.
    if (!in.Int(count) || count < 0 || count > kMaxTemplateTypes ||
        in.Remaining() != static_cast<size_t>(count) * 12)
        return false;
    std::map<std::pair<int, int>, int> types;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t row = 0, col = 0, type = 0;
        // These reads are not checked one by one, since the exact size was verified above.
        in.Int(row);
        in.Int(col);
        in.Int(type);
        // One negative entry rejects the whole list; the caller then clears the types.
        if (row < 0 || col < 0 || type < 0)
            return false;
        types[std::make_pair(row, col)] = type;
    }
    // The types change only when the whole list read.
    m_templateTypes.swap(types);
    return true;
}

bool CBindInfo::ReadRecord(const std::uint8_t* p, size_t n)
{
    Reader in(p, n);
    // Tells whether item kBindLeftRowGap was present, which decides m_bLeftRowKnown once parsing
    // ends.
    bool bGapRead = false;
    const bool ok = bindrec::ParseRecord(in, kBindEnd, [this, &bGapRead](const Item& item) {
        if (item.length <= 0)
            return true;
        switch (item.tag) {
        case 8001: m_strName = item.AsFixed(16); break;
        case 8002: m_strBodyBindName = item.AsFixed(16); break;
        case 8003: m_strConnName = item.AsFixed(16); break;
        case 8004: m_strDataSetName = item.AsFixed(16); break;
        case 8005: nFillStartRow = Int(item, nFillStartRow); break;
        case 8006: nFillStartCol = Int(item, nFillStartCol); break;
        // The nested field list's own result goes back to ParseRecord, unlike the other items,
        // which always answer true.
        case 8008: return m_fields.ReadStored(item.data, static_cast<size_t>(item.length));
        case 8009: FillType = Short(item, FillType); break;
        case 8010: bBlock = Int(item, bBlock); break;
        case 8011: nRowsPerBlock = Int(item, nRowsPerBlock); break;
        case 8012: bAutoRow = Int(item, bAutoRow); break;
        case 8013: bAutoCol = Int(item, bAutoCol); break;
        // Like 8008, a group-row record that fails to read is passed back as this item's failure.
        case 8014: return m_groupRow.ReadRecord(item.data, static_cast<size_t>(item.length));
        case 8023: m_nOpenType = Short(item, m_nOpenType); break;
        // Negative stored counts read as 0, and a gap below -1 reads as -1.
        case kBindFillCount: m_nFillCount = std::max(0, Int(item, 0)); break;
        case kBindFilledRows: m_nFilledRows = std::max(0, Int(item, 0)); break;
        case kBindLeftRowGap:
            m_nLeftRowGap = std::max(-1, Int(item, 0));
            bGapRead = true;
            break;
        case kBindTemplateTypes:
            // A malformed list is no knowledge of the template: the cells
            // keep the types they have.
            if (!ReadTemplateTypes(item.data, static_cast<size_t>(item.length)))
                m_templateTypes.clear();
            break;
        default:
            // Tag 8007 and tags 8015–8022 are kept for writing back; any other unknown tag is
            // dropped.
            if (item.tag == 8007 || IsReserved(item.tag, 8015, 8022))
                reserved[item.tag] = item.AsBytes();
            break;
        }
        return true;
    });
    // A fill without the place of its empty row was saved by the previous
    // release: that row stood right under the fill's rows unless a user
    // deleted it, and a row of the template may stand there now.
    m_bLeftRowKnown = bGapRead || m_nFillCount <= 0;
    return ok;
}

// --- the list -----------------------------------------------------------------------

CBindInfoList::CBindInfoList() = default;

CBindInfoList::~CBindInfoList()
{
    // Destroying the list destroys every bind it owns.
    DeleteAllBinds();
}

void CBindInfoList::SetGrid(CGridCtrl* pGrid)
{
    // Every bind already in the list gets the same grid.
    m_pGrid = pGrid;
    for (auto& bind : m_binds)
        bind->SetGrid(pGrid);
}

CBindInfo* CBindInfoList::AddBind(LPCTSTR szName, CGridCtrl* pGrid)
{
    CString name = CutBindName(szName);
    // Names are compared after cutting, so an empty name or one that cuts to an existing bind's
    // name adds nothing and answers null.
    if (name.IsEmpty() || FindBind(name) >= 0)
        return nullptr;
    auto pBind = std::make_unique<CBindInfo>(name);
    pBind->SetGrid(pGrid);
    m_binds.push_back(std::move(pBind));
    return m_binds.back().get();
}

int CBindInfoList::FindBind(LPCTSTR szName) const
{
    // A null or empty name finds nothing.
    if (szName == nullptr || *szName == '\0')
        return -1;
    CString name = CutBindName(szName);
    for (size_t i = 0; i < m_binds.size(); ++i) {
        if (m_binds[i]->GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

CBindInfo* CBindInfoList::GetBind(LPCTSTR szName) const
{
    return GetBindAt(FindBind(szName));
}

CBindInfo* CBindInfoList::GetBindAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_binds[static_cast<size_t>(nIndex)].get();
}

// Compares by address, so only the very object counts, not a bind of the same name.
BOOL CBindInfoList::Contains(const CBindInfo* pBind) const
{
    if (pBind == nullptr)
        return FALSE;
    for (const auto& bind : m_binds) {
        if (bind.get() == pBind)
            return TRUE;
    }
    return FALSE;
}

BOOL CBindInfoList::SetBind(LPCTSTR szName, std::unique_ptr<CBindInfo> pBind)
{
    return SetBindAt(FindBind(szName), std::move(pBind));
}

BOOL CBindInfoList::SetBindAt(int nIndex, std::unique_ptr<CBindInfo> pBind)
{
    if (!pBind || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    // Bottom binds linked to the bind being replaced lose the link before it is destroyed; their
    // names stay, so BodyOf can find the new bind if it has the same name.
    CBindInfo* pOld = m_binds[static_cast<size_t>(nIndex)].get();
    for (auto& bind : m_binds) {
        if (bind->GetBodyBind() == pOld)
            bind->SetBodyBind(nullptr);
    }
    // Assigning the new pointer destroys the old bind.
    m_binds[static_cast<size_t>(nIndex)] = std::move(pBind);
    return TRUE;
}

BOOL CBindInfoList::DeleteBind(LPCTSTR szName)
{
    return DeleteBindAt(FindBind(szName));
}

BOOL CBindInfoList::DeleteBindAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    CBindInfo* pOld = m_binds[static_cast<size_t>(nIndex)].get();
    // A bottom bind must not keep a link to a body that is gone (its name
    // stays and is looked up again at the next fill).
    for (auto& bind : m_binds) {
        if (bind->GetBodyBind() == pOld)
            bind->SetBodyBind(nullptr);
    }
    m_binds.erase(m_binds.begin() + nIndex);
    return TRUE;
}

short CBindInfoList::DeleteAllBinds()
{
    // The count removed, cast to short.
    short count = static_cast<short>(m_binds.size());
    while (!m_binds.empty())
        m_binds.pop_back();
    return count;
}

int CBindInfoList::GetStoredSize() const
{
    if (m_binds.empty())
        return 0;
    // Mirrors Serialize: 4 bytes of count, then per bind 4 bytes of size and its record; two
    // records of 30 and 50 bytes give 4 + 34 + 54 = 92. Each record is built again to be measured.
    int size = 4;
    for (const auto& bind : m_binds)
        size += static_cast<int>(bind->GetRecord().size()) + 4;
    return size;
}

void CBindInfoList::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        Load(ar);
        return;
    }
    // Layout: int count, then per bind an int size and that many bytes; an empty record writes its
    // size 0 only.
    ar << static_cast<int>(m_binds.size());
    for (const auto& bind : m_binds) {
        Bytes record = bind->GetRecord();
        ar << static_cast<int>(record.size());
        if (!record.empty())
            ar.Write(record.data(), static_cast<UINT>(record.size()));
    }
}

BOOL CBindInfoList::Load(CArchive& ar)
{
    int count = 0;
    ar >> count;
    // Each bind needs at least its 4-byte size, so a count the remaining bytes cannot hold is
    // refused before anything is built.
    if (ar.IsFailed() || count < 0 || static_cast<ULONGLONG>(count) * 4 > ar.GetRemaining()) {
        ar.SetFailed(CArchive::statusBadCount);
        return FALSE;
    }
    std::vector<std::unique_ptr<CBindInfo>> binds;
    for (int i = 0; i < count; ++i) {
        int size = 0;
        ar >> size;
        // A record longer than what is left in the archive is refused before the buffer is
        // allocated.
        if (ar.IsFailed() || size < 0 || static_cast<ULONGLONG>(size) > ar.GetRemaining()) {
            ar.SetFailed(CArchive::statusBadCount);
            return FALSE;
        }
        // Each bind gets the list's grid before its record is read.
        auto pBind = std::make_unique<CBindInfo>();
        pBind->SetGrid(m_pGrid);
        // Size 0 leaves the bind at its defaults.
        if (size > 0) {
            Bytes record(static_cast<size_t>(size));
            if (ar.Read(record.data(), static_cast<UINT>(size)) != static_cast<UINT>(size) || ar.IsFailed()
                || !pBind->ReadRecord(record.data(), record.size())) {
                ar.SetFailed(CArchive::statusBadCount);
                return FALSE;
            }
        }
        binds.push_back(std::move(pBind));
    }
    // The old binds go only after every record read; on any failure above the list keeps them and
    // the archive is marked failed.
    DeleteAllBinds();
    m_binds.swap(binds);
    return TRUE;
}
