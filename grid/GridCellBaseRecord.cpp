// The base level of the tagged cell record (end tag 1999).
#include "grid/GridCellBase.h"
#include "grid/CellValueFieldChange.h"

#include "grid/CellRecordIO.h"
#include "grid/GridCtrl.h"

#include <cstring>

namespace {

// Items of the base level, in writing order.
enum BaseRecordTag {
    // Tag values are what the record stores, so changing one makes older records read into the
    // wrong field. Borders take 1001–1004 and 1025–1028, and the other items take the numbers in
    // between.
    TAG_BORDER_LEFT = 1001,
    TAG_BORDER_TOP = 1002,
    TAG_BORDER_RIGHT = 1003,
    TAG_BORDER_BOTTOM = 1004,
    TAG_BORDER_MASK = 1005,
    TAG_DISPLAY_ELLIPSIS = 1006,
    TAG_DISPLAY_TIP = 1007,
    TAG_MERGE_OWNER_FLAG = 1008,
    TAG_OWN_SEL_BACK = 1009,
    TAG_SEL_BACK_COLOUR = 1010,
    TAG_OLD_COLOUR = 1011,          // read and without effect
    TAG_HIDDEN = 1012,
    TAG_MERGED = 1013,
    TAG_MERGE_OWNER = 1014,         // column, row
    TAG_MERGE_RANGE = 1015,         // min row, min column, max row, max column
    TAG_NUMBER = 1016,
    TAG_STATE = 1017,               // read only: the whole state word
    TAG_FONT_TEXT = 1018,
    TAG_FORMAT_TEXT = 1019,
    TAG_FORMATTED_TEXT = 1020,
    TAG_ID = 1021,
    TAG_MEMO = 1022,
    TAG_TIP_TEXT = 1023,
    TAG_READ_ONLY = 1024,
    TAG_BORDER_DIAGONAL_DOWN = 1025,
    TAG_BORDER_DIAGONAL_UP = 1026,
    TAG_BORDER_FAN_TOPLEFT = 1027,
    TAG_BORDER_FAN_BOTTOMRIGHT = 1028,
};

// The tag of border block i (bit 1 << i).
int BorderTag(int i)
{
    // Blocks 0–3 map to 1001–1004 and higher blocks to the diagonal and fan tags: BorderTag(5)
    // gives 1025 + 1 = 1026.
    return i < 4 ? TAG_BORDER_LEFT + i : TAG_BORDER_DIAGONAL_DOWN + (i - 4);
}

// The block index of a border tag, -1 for another tag.
int BorderIndex(int nTag)
{
    // This is the inverse of BorderTag. For example, 1027 gives 4 + 2 = 6, and any tag outside
    // both border ranges gives -1.
    if (nTag >= TAG_BORDER_LEFT && nTag <= TAG_BORDER_BOTTOM)
        return nTag - TAG_BORDER_LEFT;
    if (nTag >= TAG_BORDER_DIAGONAL_DOWN && nTag <= TAG_BORDER_FAN_BOTTOMRIGHT)
        return 4 + (nTag - TAG_BORDER_DIAGONAL_DOWN);
    return -1;
}

}  // namespace

// Walks the base level's items with a counting or a writing writer.
class CGridCellRecordAccess {
public:
    // Items are emitted only when they differ from a default, so an untouched cell writes nothing.
    // The same walk feeds both the size count and the real write, which keeps the two in step.
    static void WriteBaseItems(CGridCellBase& cell, CCellRecordWriter& w)
    {
        const CGridCellExtra* x = cell.ExtraOrNull();
        UINT mask = x ? x->nBorderMask : 0;
        if (mask != 0)
            w.Int(TAG_BORDER_MASK, static_cast<int>(mask));
        // Only blocks whose bit is set in the mask are written. A mask of 0x21 writes block 0
        // under tag 1001 and block 5 under 1026. A non-zero mask implies x is non-null, which is
        // why x is dereferenced here.
        for (int i = 0; i < CELL_BORDER_BLOCK_COUNT; ++i) {
            if ((mask & (1u << i)) == 0)
                continue;
            const CBorderBlock& b = x->borders[i];
            int block[3] = {b.colour, b.lineStyle, b.lineWidth};
            w.Ints(BorderTag(i), block, 3);
        }
        const CGridCellBase::Bits& bits = cell.m_bits;
        if (bits.displayEllipsis)
            w.Int(TAG_DISPLAY_ELLIPSIS, 1);
        // The tip flag is stored only when it is off, and the ellipsis flag only when it is on. A
        // missing item therefore leaves the reader's current value in place.
        if (!bits.displayTip)
            w.Int(TAG_DISPLAY_TIP, 0);
        if (bits.mergeOwner)
            w.Int(TAG_MERGE_OWNER_FLAG, 1);
        if (bits.ownSelBack)
            w.Int(TAG_OWN_SEL_BACK, 1);
        // The selection background colour is written only when it differs from
        // GRID_DEFAULT_SEL_BACK_COLOUR.
        if (x && x->crSelBack != GRID_DEFAULT_SEL_BACK_COLOUR)
            w.Int(TAG_SEL_BACK_COLOUR, static_cast<int>(x->crSelBack));
        if (bits.hidden)
            w.Int(TAG_HIDDEN, 1);
        if (bits.merged)
            w.Int(TAG_MERGED, 1);
        const CGridCellMerge* m = cell.MergeOrNull();
        // A default-constructed position counts as no owner and is not written.
        if (m && m->owner != CGridCellPos()) {
            int owner[2] = {m->owner.col, m->owner.row};
            w.Ints(TAG_MERGE_OWNER, owner, 2);
        }
        if (m && !m->range.IsNone()) {
            const CGridCellRange& r = m->range;
            int range[4] = {r.GetMinRow(), r.GetMinCol(), r.GetMaxRow(), r.GetMaxCol()};
            w.Ints(TAG_MERGE_RANGE, range, 4);
        }
        if (bits.number)
            w.Int(TAG_NUMBER, cell.GetDataType());
        if ((cell.m_nState & GCS_READONLY) != 0)
            w.Int(TAG_READ_ONLY, 1);
        // All remaining items live in the extra block, so a cell without one has nothing more to
        // write.
        if (x == nullptr)
            return;
        if (!x->strFontXml.IsEmpty())
            w.Text(TAG_FONT_TEXT, x->strFontXml);
        if (!x->strFormatXml.IsEmpty())
            w.Text(TAG_FORMAT_TEXT, x->strFormatXml);
        // Text flagged as formatted for showing is left out of the record.
        if (!x->strFormattedText.IsEmpty() && !x->bFormattedForShowing)
            w.Text(TAG_FORMATTED_TEXT, x->strFormattedText);
        // The id is written as raw bytes whose length comes from strlen, so no terminator is
        // stored. It is read back as text.
        if (x->szId[0] != '\0')
            w.Bytes(TAG_ID, x->szId, static_cast<int>(std::strlen(x->szId)));
        if (!x->strMemo.IsEmpty())
            w.Text(TAG_MEMO, x->strMemo);
        if (!x->strTipText.IsEmpty())
            w.Text(TAG_TIP_TEXT, x->strTipText);
    }

    // This handles one item of the base level. The tag selects the field, and the reader is
    // positioned at the item's data.
    static void ReadBaseItem(CGridCellBase& cell, CCellRecordReader& rd, int nTag, int nLength)
    {
        // An item without data leaves its field unchanged.
        if (nLength == 0)
            return;
        cellvalue::NoteFieldChange();
        CGridCellBase::Bits& bits = cell.m_bits;
        int value = 0;
        int index = BorderIndex(nTag);
        // A border item whose three ints cannot be read leaves the block unchanged.
        if (index >= 0) {
            int block[3];
            if (rd.ReadInts(block, 3)) {
                CGridCellExtra& x = cell.Extra();
                x.borders[index].colour = block[0];
                x.borders[index].lineStyle = block[1];
                x.borders[index].lineWidth = block[2];
            }
            return;
        }
        switch (nTag) {
        case TAG_BORDER_MASK:
            // A zero mask is stored only when ExtraOrNull reports an existing extra block.
            if (rd.ReadInt(value) && (value != 0 || cell.ExtraOrNull() != nullptr))
                cell.Extra().nBorderMask = static_cast<UINT>(value) & CBF_ALL;
            break;
        case TAG_DISPLAY_ELLIPSIS:
            if (rd.ReadInt(value))
                bits.displayEllipsis = value != 0;
            break;
        case TAG_DISPLAY_TIP:
            if (rd.ReadInt(value))
                bits.displayTip = value != 0;
            break;
        case TAG_MERGE_OWNER_FLAG:
            if (rd.ReadInt(value))
                bits.mergeOwner = value != 0;
            break;
        case TAG_OWN_SEL_BACK:
            if (rd.ReadInt(value))
                bits.ownSelBack = value != 0;
            break;
        case TAG_SEL_BACK_COLOUR:
            if (rd.ReadInt(value))
                cell.Extra().crSelBack = static_cast<COLORREF>(value);
            break;
        case TAG_HIDDEN:
            if (rd.ReadInt(value))
                bits.hidden = value != 0;
            break;
        case TAG_MERGED:
            if (rd.ReadInt(value))
                bits.merged = value != 0;
            break;
        case TAG_MERGE_OWNER: {
            int owner[2];
            if (rd.ReadInts(owner, 2)) {
                // The record stores the column first, so the pair is swapped here: a stored {3, 7}
                // becomes Set(7, 3). The owner flag's tag 1008 is written before this item's tag
                // 1014, so bits.mergeOwner is already known when the owner is registered with the
                // grid.
                cell.Merge().owner.Set(owner[1], owner[0]);
                CGridCtrl* pGrid = cell.GetGrid();
                if (bits.mergeOwner && pGrid != nullptr)
                    pGrid->AddMergeOwner(CGridCellPos(owner[1], owner[0]));
            }
            break;
        }
        case TAG_MERGE_RANGE: {
            int range[4];
            cellvalue::NoteFieldChange();
            if (rd.ReadInts(range, 4))
                cell.Merge().range.Set(range[0], range[1], range[2], range[3]);
            break;
        }
        case TAG_NUMBER:
            if (rd.ReadInt(value))
                cell.SetDataType(value);
            break;
        case TAG_STATE:
            // The writer never emits this tag. When it does appear, it replaces the whole state
            // word.
            if (rd.ReadInt(value))
                cell.m_nState = static_cast<UINT>(value);
            break;
        case TAG_READ_ONLY:
            // Only the value 1 sets the read-only bit, and nothing here clears it.
            if (rd.ReadInt(value) && value == 1)
                cell.m_nState |= GCS_READONLY;
            break;
        case TAG_FONT_TEXT:
            rd.ReadText(cell.Extra().strFontXml);
            break;
        case TAG_FORMAT_TEXT:
            rd.ReadText(cell.Extra().strFormatXml);
            break;
        case TAG_FORMATTED_TEXT:
            rd.ReadText(cell.Extra().strFormattedText);
            cell.Extra().bFormattedForShowing = false;   // a record's cache goes back into records
            break;
        case TAG_ID: {
            CString id;
            // The id is applied only when text was read, and it goes through SetId instead of
            // writing the buffer directly.
            if (rd.ReadText(id))
                cell.SetId(id);
            break;
        }
        case TAG_MEMO:
            rd.ReadText(cell.Extra().strMemo);
            break;
        case TAG_TIP_TEXT:
            rd.ReadText(cell.Extra().strTipText);
            break;
        // Skipping the item's data keeps the reader aligned on the next tag.
        default:   // TAG_OLD_COLOUR and tags of newer writers
            rd.SkipItem();
            break;
        }
    }
};

int CGridCellBase::GetRecordSize()
{
    // A writer with no archive only counts bytes. Running WriteBaseItems with it yields the exact
    // item size without writing anything.
    CCellRecordWriter counter(nullptr);
    CGridCellRecordAccess::WriteBaseItems(*this, counter);
    return CellRecordLevelSize(0, counter.GetItemBytes());
}

void CGridCellBase::SerializeRecord(CArchive& ar, int* pnRunningSize)
{
    if (ar.IsStoring()) {
        // The level size is written before its items, so it must match what the writer below
        // produces.
        ar << CGridCellBase::GetRecordSize();
        CCellRecordWriter writer(&ar);
        CGridCellRecordAccess::WriteBaseItems(*this, writer);
        // The end tag closes the level, and the reading loop stops on it.
        ar << CELL_RECORD_BASE_END;
        return;
    }
    CCellRecordReader rd(ar, pnRunningSize);
    // A level holding no items ends here.
    if (rd.ReadEndOfEmptyLevel())
        return;
    int tag = 0;
    int length = 0;
    // Items are dispatched one at a time until CELL_RECORD_BASE_END is reached. Unknown tags are
    // skipped inside ReadBaseItem.
    while (rd.NextItem(CELL_RECORD_BASE_END, tag, length))
        CGridCellRecordAccess::ReadBaseItem(*this, rd, tag, length);
}
