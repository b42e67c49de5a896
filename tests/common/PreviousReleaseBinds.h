// A sheet's binds as the previous release saved them: a body's record held
// its fill count and filled rows but no place for the empty row its fill
// left (the item 8026) nor the template's types of the cells it wrote (the
// item 8027). A user who deleted that empty row there moved the bottom binds
// that follow the body up with it, for that release went on counting the
// row among the body's. Tests make such files by saving a sheet after this.
#pragma once

#include "grid/GridCtrl.h"
#include "model/BindInfoList.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kivotest {

// The bind's record without the items the previous release did not write.
inline std::vector<std::uint8_t> PreviousReleaseRecord(const CBindInfo& bind)
{
    const std::vector<std::uint8_t> record = bind.GetRecord();
    auto at = [&](size_t i) {
        return static_cast<int>(record[i] | record[i + 1] << 8 | record[i + 2] << 16 |
                                static_cast<std::uint32_t>(record[i + 3]) << 24);
    };
    std::vector<std::uint8_t> older(record.begin(), record.begin() + 4);
    size_t i = 4;
    while (i + 4 <= record.size()) {
        const int tag = at(i);
        const size_t size = tag == 8999 ? 4 : 8 + static_cast<size_t>(at(i + 4));
        if (tag != 8026 && tag != 8027)
            older.insert(older.end(), record.begin() + static_cast<long>(i), record.begin() + static_cast<long>(i + size));
        i += size;
    }
    const int length = static_cast<int>(older.size());
    for (int b = 0; b < 4; ++b)
        older[static_cast<size_t>(b)] = static_cast<std::uint8_t>(length >> (8 * b));
    return older;
}

// The body szBody of the grid as the previous release held it: its record
// read back without the newer items; when its user deleted the empty row
// under its last fill, the fields of the bottom binds that follow it a row
// higher. False when the grid has no such body, or its empty row stands
// elsewhere than right under its rows.
inline bool AsThePreviousReleaseHeldIt(CGridCtrl& grid, LPCTSTR szBody)
{
    CBindInfoList& binds = grid.GetBindList();
    const int index = binds.FindBind(szBody);
    CBindInfo* body = binds.GetBindAt(index);
    if (body == nullptr || body->GetFillCount() <= 0 || body->GetLeftRowGap() > 0)
        return false;
    const bool deleted = body->GetLeftRowGap() < 0;
    const std::vector<std::uint8_t> older = PreviousReleaseRecord(*body);
    auto read = std::make_unique<CBindInfo>();
    read->SetGrid(&grid);
    if (!read->ReadRecord(older.data(), older.size()) || read->IsLeftRowKnown())
        return false;
    for (int i = 0; i < binds.GetCount(); ++i) {
        CBindInfo* bottom = binds.GetBindAt(i);
        if (!deleted || binds.BodyOf(*bottom) != body)
            continue;
        CBindFieldInfoList& fields = bottom->GetFieldList();
        for (int f = 0; f < fields.GetCount(); ++f) {
            CBindFieldInfo field;
            if (fields.GetField(f, field) && field.nRow > 0) {
                field.nRow -= 1;
                fields.SetField(f, field);
            }
        }
    }
    return binds.SetBindAt(index, std::move(read)) != FALSE;
}

}  // namespace kivotest
