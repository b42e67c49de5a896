// A fill taken back leaves the header column as it was: the row numbers an
// insertion rewrites below it, and rewrites again when the rows go, come
// back as they stood (empty, another number, another alignment, blank).
#include "../BindTestSheet.h"

#include "cells/InPlaceEditHooks.h"
#include "document/TemplateFile.h"
#include "grid/GridCellBase.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace bindtest;

namespace {

// A recordset whose memory runs out at its n-th value read.
class CRunsOutRecordset : public CMemoryRecordset {
public:
    CRunsOutRecordset(std::vector<Column> columns, std::vector<std::vector<CBindValue>> rows, int failAt)
        : CMemoryRecordset(std::move(columns), std::move(rows)), m_failAt(failAt) {}
    BOOL GetFieldValue(int nIndex, CBindValue& value) override
    {
        if (m_values++ == m_failAt)
            throw std::bad_alloc();
        return CMemoryRecordset::GetFieldValue(nIndex, value);
    }

private:
    int m_failAt;
    int m_values = 0;
};

std::vector<BYTE> Bytes(CGridCtrl& grid)
{
    std::vector<BYTE> bytes;
    EXPECT_TRUE(SaveTemplateBytes(grid, "", bytes));
    return bytes;
}

}  // namespace

TEST(BindFillUndo, TheHeaderColumnComesBackAsItWas)
{
    InstallInPlaceEditHooks();
    const std::vector<CMemoryRecordset::Column> columns = {{"t", 200}, {"v", 5}};
    const std::vector<std::vector<CBindValue>> records = {
        {T("a"), R(1)}, {T("b"), R(2)}, {T("c"), R(3)}, {T("d"), R(4)}};
    // Header cells below the body that renumbering would rewrite.
    const struct {
        const char* name;
        void (*change)(CGridCtrl&);
    } cases[] = {
        {"an emptied number", [](CGridCtrl& g) { g.SetCellText(4, 0, ""); }},
        {"another number", [](CGridCtrl& g) { g.SetCellText(5, 0, "17"); }},
        {"the number aligned otherwise", [](CGridCtrl& g) { g.SetCellAlign(6, 0, DT_LEFT); }},
        {"the row above the body emptied", [](CGridCtrl& g) { g.SetCellText(1, 0, ""); }},
        {"a text renumbering leaves", [](CGridCtrl& g) { g.SetCellText(4, 0, "total"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int failAt = 0; failAt < 8; ++failAt) {
            Headless::Reset();
            auto grid = MakeSheet(8, 4);
            c.change(*grid);
            CBindInfo* bind = grid->GetBindList().AddBind("body", grid.get());
            bind->bAutoRow = 1;
            bind->GetFieldList().AddField(Field("t", 1));
            bind->GetFieldList().AddField(Field("v", 2));
            bind->BindSource(std::make_shared<CRunsOutRecordset>(columns, records, failAt));
            const std::vector<BYTE> before = Bytes(*grid);
            EXPECT_EQ(-1, bind->FillData()) << failAt;
            EXPECT_TRUE(before == Bytes(*grid)) << "the sheet changed; memory ran out at read " << failAt;
        }
    }
}
