// A cell's record as bytes, for the setters that compare a cell before and
// after a change (see GridCtrlCellSetter.h).
#include "grid/GridCtrlCellSetter.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"

namespace gridcell {

std::string CellRecordBytes(CGridCellBase* pCell)
{
    CMemFile file(256);
    {
        CArchive ar(&file, CArchive::store);
        pCell->SerializeRecord(ar, nullptr);
        ar.Flush();
    }
    const BYTE* pData = file.GetBufferPtr();
    const size_t length = static_cast<size_t>(file.GetLength());
    return pData != nullptr ? std::string(reinterpret_cast<const char*>(pData), length) : std::string();
}

}  // namespace gridcell
