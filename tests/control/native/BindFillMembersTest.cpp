// Fills through the control's members and the bind object, on one template:
// "heading" on row 1, a body bind from row 2 (automatic rows; fields id and v
// in columns 1 and 3), "sum:" with =SUM(C2:C2) on row 3, "note" on row 4.
// Every road to a fill leaves the footer showing the sum of the records, and
// a host's recordset whose records cannot be counted fails its fill without
// changing the sheet.
#include "binding/MemoryRecordset.h"
#include "control/HostObject.h"
#include "control/KivoBindObjects.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "model/BindInfoList.h"
#include "model/ConnectionDefList.h"
#include "platform/headless/Headless.h"

#include "../../binding/DbTestUtil.h"
#include "../../common/HostTemp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A host's recordset as the COM layer hands it over.
class HostRecordset : public CHostObject {
public:
    explicit HostRecordset(std::shared_ptr<IBindRecordset> rs) : m_rs(std::move(rs)) {}
    std::shared_ptr<IBindRecordset> AsRecordset() override { return m_rs; }

private:
    std::shared_ptr<IBindRecordset> m_rs;
};

// Records whose number the recordset cannot tell (a walk to count them
// failed): its count answers -1.
class UncountedRecordset : public CMemoryRecordset {
public:
    using CMemoryRecordset::CMemoryRecordset;
    int GetRecordCount() override { return -1; }
};

template <class Recordset>
std::shared_ptr<Recordset> Records(std::vector<int> values)
{
    std::vector<std::vector<CBindValue>> rows;
    for (size_t i = 0; i < values.size(); ++i)
        rows.push_back({CBindValue::MakeInteger(static_cast<long long>(i) + 1), CBindValue::MakeInteger(values[i])});
    return std::make_shared<Recordset>(std::vector<CMemoryRecordset::Column>{{"id", 3}, {"v", 3}}, std::move(rows));
}

class BindFillMembers : public ::testing::Test {
protected:
    // A fresh control holding the template.
    void MakeTemplate()
    {
        Headless::Reset();
        object.reset();
        sheet = std::make_unique<CKivoSheetCtrl>();
        CKivoSheetCtrl& ctl = *sheet;
        ctl.RowSetCount(5);
        ctl.ColumnSetCount(4);
        ctl.RowSetFixedCount(1);
        ctl.ColumnSetFixedCount(1);
        ctl.CellSetValue(1, 1, "heading");
        ctl.CellSetValue(3, 1, "sum:");
        ASSERT_EQ(1, ctl.CellSetFormula(3, 3, "=SUM(C2:C2)"));
        ctl.CellSetValue(4, 1, "note");
        object = ctl.DBAddBind("body");
        ASSERT_NE(nullptr, Bind());
        CBindInfo* body = grid().GetBindList().GetBind("body");
        body->nFillStartRow = 2;
        const char* names[] = {"id", "v"};
        const int cols[] = {1, 3};
        for (int i = 0; i < 2; ++i) {
            CBindFieldInfo field;
            field.SetFieldName(names[i]);
            field.nCol = cols[i];
            body->GetFieldList().AddField(field);
        }
    }
    CGridCtrl& grid() { return *sheet->GetGrid()->GetGridCtrl(); }
    CKivoBind* Bind() { return dynamic_cast<CKivoBind*>(object.get()); }
    LONG FillThroughBind(std::shared_ptr<IBindRecordset> rs)
    {
        HostRecordset host(std::move(rs));
        Bind()->BindSource(&host);
        LONG filled = -9;
        Bind()->FillData(filled);
        return filled;
    }

    std::unique_ptr<CKivoSheetCtrl> sheet;
    CKivoObjectPtr object;
};

TEST_F(BindFillMembers, FormulasShowTheFilledValuesAfterEveryRoad)
{
    dbtest::SqliteFile file("bindfillmembers");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"CREATE TABLE t (id INTEGER, v INTEGER)",
                                       "INSERT INTO t VALUES (1, 5), (2, 9), (3, 2)"}));
    const std::string templ = kivotest::HostTempName("kivo_bindfillmembers") + ".kvx";
    const std::vector<int> values = {5, 9, 2};

    enum Road { BindFillData, FillAllBindData, FillData, OpenTemplate };
    const struct {
        Road road;
        const char* name;
    } roads[] = {{BindFillData, "the bind's FillData"},
                 {FillAllBindData, "DBFillAllBindData"},
                 {FillData, "DBFillData"},
                 {OpenTemplate, "GridOpenTemplate"}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(MakeTemplate());
        CKivoSheetCtrl& ctl = *sheet;
        CKivoSheetCtrl opened;
        CKivoSheetCtrl* filled = &ctl;
        if (r.road == BindFillData) {
            EXPECT_EQ(3, FillThroughBind(Records<CMemoryRecordset>(values)));
        } else if (r.road == FillAllBindData) {
            HostRecordset host(Records<CMemoryRecordset>(values));
            Bind()->BindSource(&host);
            EXPECT_EQ(1, ctl.DBFillAllBindData());
        } else {
            CConnectionDefList& list = grid().GetConnectionList();
            ASSERT_EQ(0, list.AddConnection("db"));
            CConnectionDef* db = list.GetConnection("db");
            db->m_strConnectionString = file.ConnectionString();
            db->m_nOpenType = 1;
            ASSERT_EQ(0, db->NewDataSet("t"));
            CDataSetDef* ds = db->GetDataSet("t");
            ds->m_strSql = "SELECT id, v FROM t ORDER BY id";
            ds->m_nOpenType = 1;
            CBindInfo* body = grid().GetBindList().GetBind("body");
            body->SetDataSource("db", "t");
            body->SetOpenType(1);
            if (r.road == FillData) {
                EXPECT_EQ(1, ctl.DBFillData());
            } else {
                ASSERT_EQ(1, ctl.GridSaveFile(templ.c_str(), ""));
                EXPECT_EQ(1, opened.GridOpenTemplate(templ.c_str(), ""));
                filled = &opened;
            }
        }
        EXPECT_STREQ("=SUM(C2:C5)", filled->CellGetFormula(6, 3));
        EXPECT_STREQ("16", filled->CellGetValueEx2(6, 3));
        EXPECT_STREQ("note", filled->CellGetValue(7, 1));
        EXPECT_TRUE(Headless::MessageBoxes().empty());
    }
    std::remove(templ.c_str());
}

// The count is what the rows a body inserts rest on: a fill that cannot know
// it writes nothing, on the template as over a fill of other records, and
// says so in the recordset's error box.
TEST_F(BindFillMembers, RecordsetWithoutCountFailsAndLeavesTheSheet)
{
    for (bool overFill : {false, true}) {
        SCOPED_TRACE(overFill ? "over a fill" : "on the template");
        ASSERT_NO_FATAL_FAILURE(MakeTemplate());
        CKivoSheetCtrl& ctl = *sheet;
        if (overFill)
            ASSERT_EQ(6, FillThroughBind(Records<CMemoryRecordset>({1, 2, 3, 4, 5, 6})));
        const CString before = ctl.GridSaveBase64String("");
        const int rows = ctl.RowGetCount();
        const std::shared_ptr<UncountedRecordset> rs = Records<UncountedRecordset>({5, 9, 2});
        EXPECT_EQ(-1, FillThroughBind(rs));
        EXPECT_EQ(rows, ctl.RowGetCount());
        EXPECT_TRUE(ctl.GridSaveBase64String("") == before);
        EXPECT_EQ(0, ctl.DBFillAllBindData());
        EXPECT_TRUE(ctl.GridSaveBase64String("") == before);
        ASSERT_EQ(2u, Headless::MessageBoxes().size());
        for (const Headless::MessageBoxRecord& box : Headless::MessageBoxes()) {
            EXPECT_EQ("错误", box.caption);
            EXPECT_EQ(0u, box.text.rfind("数据库记录集异常!", 0)) << box.text;
        }
        // A recordset with a count fills the bind again.
        EXPECT_EQ(3, FillThroughBind(Records<CMemoryRecordset>({5, 9, 2})));
        EXPECT_STREQ("16", ctl.CellGetValueEx2(6, 3));
    }
}

}  // namespace
