// The pictures a copied range carries in the private clipboard stream (the
// section after the stream's end mark, see GridClipStream.h): which cells
// name pictures of their grid's list, the section's writer and reader, and
// the renaming of a pasted cell's pictures in the grid that takes it.
#pragma once

#include "base/WinTypes.h"
#include "grid/GridPictureList.h"

#include <map>
#include <vector>

class CArchive;
class CGridCellBase;

namespace gridclip {

// Adds to ids (kept sorted, without repeats) the pictures of the list that
// the cell of the kind names: an image cell's "index", a button cell's five
// picture indexes. The record of the cell has been written (its control text
// is up to date).
void CollectPictureIds(CGridCellBase& cell, int kind, const CGridPictureList& list, std::vector<int>& ids);

// The section: kPictures, the count, one picture record (the list's record
// form, the source id inside) per id, kEndOfPictures. Nothing for no ids.
void WritePictureSection(CArchive& ar, const CGridPictureList& list, const std::vector<int>& ids);

// Reads what follows the end mark: nothing, bytes that are no section (they
// are left alone, as any reader leaves bytes after the end), or one whole
// section. FALSE for a section that is damaged or cut short.
bool ReadPictureSection(CArchive& ar, std::vector<GridPictureEntry>& pictures);

// The pictures of one paste as the target list names them: a carried picture
// is found in the list by its bytes (the entry with the source id first) or
// added to it, once, when a pasted cell first names it.
class CPastedPictures {
public:
    CPastedPictures(CGridPictureList& list, const std::vector<GridPictureEntry>& carried)
        : m_list(list), m_carried(carried)
    {
    }
    // The target id of a source id; the source id itself for a picture the
    // stream does not carry.
    int TargetId(int nSourceId);
    // Makes the pasted cell of the kind name the target ids.
    void RenameCellPictures(CGridCellBase& cell, int kind);

private:
    CGridPictureList& m_list;
    const std::vector<GridPictureEntry>& m_carried;
    std::map<int, int> m_ids;
};

}  // namespace gridclip
