// The pictures a copied range carries (see GridClipPictures.h).
#include "grid/GridClipPictures.h"

#include "base/CArchive.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellTypes.h"
#include "grid/GridClipStream.h"

#include <algorithm>
#include <cstdlib>

namespace gridclip {

namespace {

// The control-text attributes under which a cell of the kind names pictures.
std::vector<const char*> PictureAttributes(int kind)
{
    if (kind == GCT_IMAGE)
        return {"index"};
    if (kind == GCT_BUTTON)
        return {"btnimgindex", "btnimgfocusedindex", "btnimgpressedindex", "btnimghotindex", "btnimgdisabledindex"};
    return {};
}

// The id an attribute text names; -1 for none (empty, not a number, outside
// the 16-bit ids).
int IdOfText(const CString& text)
{
    if (text.IsEmpty())
        return -1;
    char* end = nullptr;
    const long value = std::strtol(static_cast<LPCTSTR>(text), &end, 10);
    if (end == static_cast<LPCTSTR>(text) || value < 0 || value >= 0xFFFF)
        return -1;
    return static_cast<int>(value);
}

// Sizes of the smallest picture record (its length word and end tag).
const ULONGLONG kMinRecordBytes = 8;

}  // namespace

void CollectPictureIds(CGridCellBase& cell, int kind, const CGridPictureList& list, std::vector<int>& ids)
{
    for (const char* name : PictureAttributes(kind)) {
        const int nId = IdOfText(cell.GetControlProperty(name));
        if (nId < 0 || list.FindPicture(nId) < 0)
            continue;
        auto at = std::lower_bound(ids.begin(), ids.end(), nId);
        if (at == ids.end() || *at != nId)
            ids.insert(at, nId);
    }
}

void WritePictureSection(CArchive& ar, const CGridPictureList& list, const std::vector<int>& ids)
{
    std::vector<const GridPictureEntry*> entries;
    for (int nId : ids) {
        const GridPictureEntry* pEntry = list.GetEntryAt(list.FindPicture(nId));
        if (pEntry != nullptr && pEntry->GetRecordSize() > 0)
            entries.push_back(pEntry);
    }
    if (entries.empty())
        return;
    ar << kPictures << static_cast<int>(entries.size());
    for (const GridPictureEntry* pEntry : entries)
        pEntry->WriteRecord(ar);
    ar << kEndOfPictures;
}

bool ReadPictureSection(CArchive& ar, std::vector<GridPictureEntry>& pictures)
{
    pictures.clear();
    if (ar.GetRemaining() < 4)
        return true;
    int mark = 0;
    ar >> mark;
    if (ar.IsFailed() || mark != kPictures)
        return !ar.IsFailed();
    int count = 0;
    ar >> count;
    if (ar.IsFailed() || count < 0 || static_cast<ULONGLONG>(count) * kMinRecordBytes > ar.GetRemaining())
        return false;
    pictures.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GridPictureEntry entry;
        if (!entry.ReadRecord(ar) || ar.IsFailed())
            return false;
        pictures.push_back(std::move(entry));
    }
    ar >> mark;
    return !ar.IsFailed() && mark == kEndOfPictures;
}

int CPastedPictures::TargetId(int nSourceId)
{
    auto known = m_ids.find(nSourceId);
    if (known != m_ids.end())
        return known->second;
    const GridPictureEntry* pCarried = nullptr;
    for (const GridPictureEntry& entry : m_carried) {
        if (entry.wId == nSourceId) {
            pCarried = &entry;
            break;
        }
    }
    int nTarget = nSourceId;
    if (pCarried != nullptr && !pCarried->bytes.empty()) {
        // The same picture already in the list (a paste into the grid it
        // came from finds it under its own id) is named, not added again.
        auto same = [&](int nIndex) {
            const GridPictureEntry* pEntry = m_list.GetEntryAt(nIndex);
            return pEntry != nullptr && pEntry->bytes == pCarried->bytes;
        };
        const int nOwn = m_list.FindPicture(nSourceId);
        if (nOwn >= 0 && same(nOwn)) {
            nTarget = nSourceId;
        } else {
            nTarget = -1;
            for (int i = 0; i < m_list.GetCount() && nTarget < 0; ++i) {
                if (same(i))
                    nTarget = m_list.GetPictureId(i);
            }
            if (nTarget < 0)
                nTarget = m_list.AddPictureData(pCarried->bytes.data(), static_cast<int>(pCarried->bytes.size()));
            // A list with every id taken keeps the cell as it came.
            if (nTarget < 0)
                nTarget = nSourceId;
        }
    }
    m_ids[nSourceId] = nTarget;
    return nTarget;
}

void CPastedPictures::RenameCellPictures(CGridCellBase& cell, int kind)
{
    if (m_carried.empty())
        return;
    for (const char* name : PictureAttributes(kind)) {
        const int nSource = IdOfText(cell.GetControlProperty(name));
        if (nSource < 0)
            continue;
        const int nTarget = TargetId(nSource);
        if (nTarget == nSource)
            continue;
        CString text;
        text.Format("%d", nTarget);
        cell.SetControlProperty(name, text);
    }
}

}  // namespace gridclip
