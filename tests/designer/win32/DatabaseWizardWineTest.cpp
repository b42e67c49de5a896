// The report wizard in KivoDesigner.exe as a new user walks it, on a SQLite
// file reached through ODBC: the connection is tested ("链接成功!" and
// "链接失败!" for a driver that is not installed), a data set is made from
// table Emp with columns ID and NAME and a condition, a binding and two
// custom fields; finishing writes "[ID]" and "[NAME]", the template is
// saved, the load test shows its times, and the saved template fills a
// control of the test's own with the database's rows.
#include "designer/win32/DatabaseScreenshots.h"
#include "designer/win32/DesignerDriver.h"
#include "tests/binding/DbTestUtil.h"

#include "document/TemplateFile.h"
#include "grid/GridCtrl.h"
#include "model/BindInfoList.h"
#include "model/ConnectionDefList.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace designerwine;

namespace {

// Adds nothing to DesignerProgramBase; the TEST_F cases below share its set-up and tear-down under
// this name.
class DatabaseWizardWine : public DesignerProgramBase {};

// The visible child page of the wizard.
HWND VisiblePage(HWND wizard)
{
    // The wizard's pages are dialogs of their own inside it, and only the current step's page is
    // visible, so the first visible one is taken; null while none shows.
    for (HWND h : Children(wizard, "#32770"))
        if (::IsWindowVisible(h))
            return h;
    return nullptr;
}

// An item's text as the program holds it (asked by message across processes).
std::string ItemText(HWND dialog, int id)
{
    // Zero-filled so a failed send reads back as an empty string; texts longer than 511 characters
    // come back cut.
    char text[512] = {0};
    ::SendMessageA(::GetDlgItem(dialog, id), WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

// Posted rather than sent: a click that opens a modal dialog or message box in the designer would
// keep a SendMessage from returning until that window closed, so the test could never answer it.
// The button's handle goes in lParam as in a real BN_CLICKED.
void Click(HWND dialog, int id)
{
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Sent, so the designer holds the new text before a following posted command reads it; the system
// carries WM_SETTEXT's string across the process boundary.
void SetText(HWND dialog, int id, const char* text)
{
    ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void Choose(HWND dialog, int id, int index)
{
    // CB_SETCURSEL by itself sends no notification, so CBN_SELCHANGE is posted by hand to make the
    // dialog react as it would to a user's choice.
    HWND combo = ::GetDlgItem(dialog, id);
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// The text of a message box of the designer other than the given window,
// once one shows; its OK (or Yes) button is pressed.
std::string AnswerBox(Designer& d, HWND except, int button = IDOK)
{
    HWND box = nullptr;
    // A top-level dialog of the designer's process that has a child with ID 0xFFFF is taken as the
    // message box; except keeps the dialog that raised it, itself a #32770, from matching.
    WaitFor([&] {
        for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
            if (h != except && ::GetDlgItem(h, 0xFFFF) != nullptr) {
                box = h;
                return true;
            }
        return false;
    });
    // Returning a marker text instead of failing lets the caller's EXPECT_EQ show a readable value
    // when no box appeared in time.
    if (box == nullptr)
        return "(no box)";
    // Read before the button is pressed, since the box and its text control are gone afterwards.
    const std::string text = TextOf(::GetDlgItem(box, 0xFFFF));
    Click(box, button);
    // Waiting for the box to close keeps a following AnswerBox from finding this same box again.
    WaitFor([&] { return !::IsWindow(box); }, 5000);
    return text;
}

HWND WaitForCaption(Designer& d, const std::string& caption)
{
    // The caption must match whole, so each wizard step is recognised by its own caption; null
    // when no such dialog shows in time.
    HWND found = nullptr;
    WaitFor([&] {
        for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
            if (TextOf(h) == caption) {
                found = h;
                return true;
            }
        return false;
    });
    return found;
}

// Declared ahead so the first test can use it; the definition follows that test.
bool SaveAndTest(Designer& d, const std::string& path);

TEST_F(DatabaseWizardWine, WalksFromConnectionToFilledTemplate)
{
    // IDs 3, 4 and 5 let the later condition where ID>3 keep exactly two rows, 4 and 5.
    dbtest::SqliteFile file("designer_wizard_wine");
    std::string failure;
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"create table Emp (ID integer, NAME text)", "insert into Emp values (3, 'c')",
                                       "insert into Emp values (4, '张三')", "insert into Emp values (5, 'e')"},
                                      &failure))
        << failure;
    // Deleted first, so the file read back later can only come from this run's save.
    const std::string saved = TempFile("kivo_wizard_wine.kvx");
    ::DeleteFileA(saved.c_str());

    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    // Commands are sent only once the designer's first empty document exists.
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32976, 0), 0);
    // The caption carries the step, step 1 of 5 here; every later step is awaited by its caption.
    HWND wizard = WaitForCaption(d, "报表向导--向导说明(第1步/共5步)");
    ASSERT_NE(nullptr, wizard);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(wizard, 1169)));   // no Back on the first step
    SaveScreenshot(wizard, "wizard_1_explanation.bmp");

    // Button 1168 on the wizard advances a step; on the last step its caption reads 完成.
    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建数据源(第2步/共5步)"; }));
    HWND page = VisiblePage(wizard);
    ASSERT_NE(nullptr, page);
    // The connection name starts as conn1, the name step 4 later shows selected.
    EXPECT_EQ("conn1", ItemText(page, 1122));
    // "创建": the data-source picker builds the connection string.
    Click(page, 1124);
    HWND picker = WaitForCaption(d, "数据源");
    ASSERT_NE(nullptr, picker);
    EXPECT_GT(::SendMessageA(::GetDlgItem(picker, 1202), CB_GETCOUNT, 0, 0), 0);   // the installed drivers
    // OK with no driver chosen is refused by a message box and the picker stays open, so the same
    // handle is filled in next.
    Click(picker, IDOK);
    EXPECT_EQ("请选择驱动程序或数据源!", AnswerBox(d, picker));
    SetText(picker, 1202, "SQLite3");
    SetText(picker, 1203, "/tmp/picked.db");
    Click(picker, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(picker); }));
    // The picker builds the string from what was typed: driver SQLite3 and file /tmp/picked.db
    // give exactly this text in the page's edit.
    EXPECT_EQ("Driver={SQLite3};Database=/tmp/picked.db;", ItemText(page, 1123));
    // A driver name no ODBC driver answers to must report failure, not success.
    SetText(page, 1123, "Driver={Not Installed Driver};Database=/tmp/none.db;");
    Click(page, 1125);
    EXPECT_EQ("链接失败!", AnswerBox(d, wizard));
    // The real file's string must connect.
    SetText(page, 1123, file.ConnectionString().GetString());
    Click(page, 1125);
    EXPECT_EQ("链接成功!", AnswerBox(d, wizard));
    // "测试" opens as the control does: Wine's ADO does not answer, so an
    // MSDASQL string opens its ODBC part and another provider fails.
    const std::string msdasql =
        "Provider=MSDASQL.1;Extended Properties=\"" + std::string(file.ConnectionString().GetString()) + "\"";
    SetText(page, 1123, msdasql.c_str());
    Click(page, 1125);
    EXPECT_EQ("链接成功!", AnswerBox(d, wizard));
    SetText(page, 1123, "Provider=SQLOLEDB;Data Source=nowhere;");
    Click(page, 1125);
    EXPECT_EQ("链接失败!", AnswerBox(d, wizard));
    // The page is left with the working string, since step 3 lists the tables through it.
    SetText(page, 1123, file.ConnectionString().GetString());
    SaveScreenshot(wizard, "wizard_2_connection.bmp");
    // The time-out's spin button steps within 0 to 1000 under the real mouse.
    HWND arrows = ::GetDlgItem(page, 1134);
    ASSERT_NE(nullptr, arrows);
    RECT arrowRect;
    ::GetClientRect(arrows, &arrowRect);
    // A point in the upper quarter of the spin control's client area, on its up arrow; a 16x24
    // client gives (8, 6).
    const POINT up = {arrowRect.right / 2, arrowRect.bottom / 4};
    ::SetForegroundWindow(wizard);
    Pump(150);
    designerwine::Click(arrows, up);
    // One up-step must show 16; the edit's text is printed when it does not.
    EXPECT_TRUE(WaitFor([&] { return ItemText(page, 1128) == "16"; }, 3000)) << ItemText(page, 1128);
    SetText(page, 1128, "1000");
    // At 1000, the top of the range, another up-step must leave the text unchanged.
    designerwine::Click(arrows, up);
    Pump(200);
    EXPECT_EQ("1000", ItemText(page, 1128));
    // Set back to 15, one below the 16 seen after the single up-step.
    SetText(page, 1128, "15");

    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建数据集(第3步/共5步)"; }));
    page = VisiblePage(wizard);
    HWND tables = ::GetDlgItem(page, 1174);
    // The file holds one table, Emp, so index 0 is it.
    ASSERT_EQ(1, ::SendMessageA(tables, CB_GETCOUNT, 0, 0));
    Choose(page, 1174, 0);
    // Choosing the table fills list 1169; two entries, as many as Emp has columns.
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(page, 1169), LB_GETCOUNT, 0, 0) == 2; }));
    Click(page, 1175);
    // After button 1175, list 1170 must hold two entries too.
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(page, 1170), LB_GETCOUNT, 0, 0) == 2; }));
    // This condition ends up at the end of the data set's SQL and keeps only IDs above 3.
    SetText(page, 1124, "where ID>3");
    SaveScreenshot(wizard, "wizard_3_dataset.bmp");

    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建绑定对象(第4步/共5步)"; }));
    page = VisiblePage(wizard);
    EXPECT_EQ(1, ::SendMessageA(::GetDlgItem(page, 1105), CB_GETCURSEL, 0, 0));   // conn1 after "无"
    SaveScreenshot(wizard, "wizard_4_binding.bmp");

    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建绑定字段(第5步/共5步)"; }));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard, 1130)));   // no Cancel on the last step
    // The advance button's caption changes on this step; it is printed if it never does.
    EXPECT_TRUE(WaitFor([&] { return TextOf(::GetDlgItem(wizard, 1168)) == "完成"; }))
        << TextOf(::GetDlgItem(wizard, 1168));
    page = VisiblePage(wizard);
    Click(page, 1171);   // custom binding
    // Fields are typed only after add button 1178 is enabled by the custom-binding choice.
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowEnabled(::GetDlgItem(page, 1178)) != FALSE; }));
    // Each field gets row 1 and its own column: ID at (1, 1), NAME at (1, 2), the cells where [ID]
    // and [NAME] are read back later.
    for (const auto& f : {std::pair<const char*, const char*>{"ID", "1"}, {"NAME", "2"}}) {
        SetText(page, 1103, f.first);
        SetText(page, 1158, "1");
        SetText(page, 1039, f.second);
        Click(page, 1178);
        // Pumped after each add so the field list is updated before the next field is typed.
        Pump(300);
    }
    // Two entries, one per field added.
    EXPECT_EQ(2, ::SendMessageA(::GetDlgItem(page, 1170), CB_GETCOUNT, 0, 0));
    SaveScreenshot(wizard, "wizard_5_fields.bmp");
    // A second field on a cell that has one is refused.
    SetText(page, 1103, "ID");
    SetText(page, 1039, "2");
    Click(page, 1178);
    EXPECT_EQ("该单元格已经存在绑定信息,不能再添加.您可以退出对话框,选择修改操作.", AnswerBox(d, wizard));

    Click(wizard, 1168);   // "完成"
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(wizard); }));
    // Finishing closes the wizard and asks, in a box starting with 模板已经设置完成, whether to save; Yes
    // leads to the file dialog.
    const std::string prompt = AnswerBox(d, nullptr, IDYES);
    EXPECT_EQ(0u, prompt.find("模板已经设置完成"));
    HWND fileDialog = d.WaitForDialog();
    ASSERT_NE(nullptr, fileDialog);
    // The file dialog is answered with the path deleted at the start.
    ASSERT_TRUE(AnswerFileDialog(fileDialog, saved));
    HWND test = WaitForCaption(d, "模板测试");
    ASSERT_NE(nullptr, test);
    // Once saved, the load-test window opens and a box reports its times, among them 总消耗时间.
    const std::string times = AnswerBox(d, test);
    EXPECT_NE(std::string::npos, times.find("总消耗时间")) << times;
    SaveScreenshot(test, "wizard_filled_sheet.bmp");
    ::PostMessageA(test, WM_CLOSE, 0, 0);
    // The wait's result goes unchecked, as what follows reads the file, not this window.
    WaitFor([&] { return !::IsWindow(test); });

    // The saved template: markers in the cells, and the database's rows
    // once it is opened as a template.
    Reader reader;
    ASSERT_TRUE(reader.created);
    // GridOpenFile shows the cells as stored, markers included; GridOpenTemplate below runs the
    // bindings and puts data in their place.
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(saved.c_str()), CString()));
    EXPECT_EQ("[ID]", reader.grid.CellGetValue(1, 1).Str());
    EXPECT_EQ("[NAME]", reader.grid.CellGetValue(1, 2).Str());
    reader.grid.GridOpenTemplate(CString(saved.c_str()), CString());
    // With where ID>3, IDs 4 and 5 fill sheet rows 1 and 2 as 张三 and e; row 3 stays empty because
    // ID 3 is filtered out.
    EXPECT_EQ("张三", reader.grid.CellGetValue(1, 2).Str());
    EXPECT_EQ("e", reader.grid.CellGetValue(2, 2).Str());
    EXPECT_EQ("", reader.grid.CellGetValue(3, 2).Str());   // only the rows with ID above 3

    // The dynamic query replaces the data set's SQL and fills a new window;
    // the template's window keeps the template, with the new SQL.
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32954, 0), 0);
    HWND query = WaitForCaption(d, "设置查询条件");
    ASSERT_NE(nullptr, query);
    // The first entry of combo 1103 makes 1104 list one entry, whose choice shows the data set's
    // SQL built from the wizard's columns, table and condition.
    Choose(query, 1103, 0);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(query, 1104), CB_GETCOUNT, 0, 0) == 1; }));
    Choose(query, 1104, 0);
    ASSERT_TRUE(WaitFor([&] { return ItemText(query, 1124) == "Select [ID] , [NAME] from [Emp] where ID>3"; }));
    // Raising the bound to 4 leaves only ID 5, whose NAME is e.
    SetText(query, 1124, "Select [ID] , [NAME] from [Emp] where ID>4");
    // Button 1143 stores the SQL and reports success; button 1129 then loads the data.
    Click(query, 1143);
    EXPECT_EQ("设置成功!", AnswerBox(d, query));
    Click(query, 1129);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(query); }));
    // The load opens a second document rather than filling the template's.
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; }));
    const std::vector<HWND> clients = Children(d.Frame(), "MDIClient");
    ASSERT_FALSE(clients.empty());
    // WM_MDIGETACTIVE on the MDI client gives the active child, the window just filled.
    HWND filled = reinterpret_cast<HWND>(::SendMessageA(clients[0], WM_MDIGETACTIVE, 0, 0));
    ASSERT_NE(nullptr, filled);
    // Its title starts with 卡沃表格, not with the template's file name.
    EXPECT_EQ(0u, TextOf(filled).find("卡沃表格")) << TextOf(filled);
    ::PostMessageA(filled, WM_CLOSE, 0, 0);
    // Closing the filled window asks whether to save it; No discards it.
    AnswerBox(d, nullptr, IDNO);
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ::DeleteFileA(saved.c_str());
    // Saved again through the test-template command, now with the SQL set above.
    ASSERT_TRUE(SaveAndTest(d, saved));
    Reader again;
    ASSERT_TRUE(again.created);
    again.grid.GridOpenTemplate(CString(saved.c_str()), CString());
    // Filled from the file alone, only e (ID 5) appears, in row 1, and row 2 stays empty: the
    // saved SQL is the new one.
    EXPECT_EQ("e", again.grid.CellGetValue(1, 2).Str());
    EXPECT_EQ("", again.grid.CellGetValue(2, 2).Str());
    ::DeleteFileA(saved.c_str());
}

// Saves the template through the test-template command and closes its load
// test; answers whether the file was written.
bool SaveAndTest(Designer& d, const std::string& path)
{
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32944, 0), 0);
    const std::string prompt = AnswerBox(d, nullptr, IDYES);
    // Any other first box, an error for instance, fails here with its text printed.
    if (prompt.find("请确认当前绑定设置") != 0) {
        ADD_FAILURE() << "prompt: " << prompt;
        return false;
    }
    HWND fileDialog = d.WaitForDialog();
    if (fileDialog == nullptr || !AnswerFileDialog(fileDialog, path)) {
        ADD_FAILURE() << "no file dialog";
        return false;
    }
    // The load test opens after saving; its times box is answered, and true comes back only if the
    // window closes in time.
    HWND test = WaitForCaption(d, "模板测试");
    if (test == nullptr) {
        ADD_FAILURE() << "no load test";
        return false;
    }
    AnswerBox(d, test);
    ::PostMessageA(test, WM_CLOSE, 0, 0);
    return WaitFor([&] { return !::IsWindow(test); });
}

TEST_F(DatabaseWizardWine, ConnectionManagerAddsAndDeletesWithConfirmation)
{
    const std::string saved = TempFile("kivo_connections_wine.kvx");
    ::DeleteFileA(saved.c_str());
    dbtest::SqliteFile file("designer_connections_wine");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(), {"create table T (A integer)"}));
    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32940, 0), 0);
    HWND manager = WaitForCaption(d, "链接管理");
    ASSERT_NE(nullptr, manager);
    // Two connections, c1 and c2, each first refused for its empty name.
    for (const char* name : {"c1", "c2"}) {
        Click(manager, 1016);
        HWND dialog = WaitForCaption(d, "链接");
        ASSERT_NE(nullptr, dialog);
        Click(dialog, 1129);   // nothing typed yet
        EXPECT_EQ("链接名称不能为空!", AnswerBox(d, dialog)) << name;
        SetText(dialog, 1122, name);
        SetText(dialog, 1123, file.ConnectionString().GetString());
        Click(dialog, 1129);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    }
    HWND list = ChildById(manager, 1120);
    ASSERT_NE(nullptr, list);
    ::SetForegroundWindow(manager);
    Pump(200);
    // (40, 30) in the list's client area lies below the header, on the first row, c1.
    designerwine::Click(list, POINT{40, 30});   // the first connection's row
    Pump(300);
    Click(manager, 1017);
    // Delete asks to confirm row 1; Yes removes it and a second box reports success.
    EXPECT_EQ("您确认要删除第1行数据吗?", AnswerBox(d, manager, IDYES));
    EXPECT_EQ("删除成功!", AnswerBox(d, manager));
    // Button 1019 closes the manager.
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));

    ASSERT_TRUE(SaveAndTest(d, saved));
    Reader reader;
    ASSERT_TRUE(reader.created);
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(saved.c_str()), CString()));
    ASSERT_EQ(1, reader.grid.DBGetConnectionCount());
    // Only c2 remains, at index 0 of the saved file's connections.
    EXPECT_EQ("c2", reader.grid.DBGetConnectionEx(0)->GetstrName().Str());
    ::DeleteFileA(saved.c_str());
}

// Adding a connection marks the document ("*" in its title) and closing then
// asks to save it, so the connection reaches the file; opening the manager
// and pressing Esc marks nothing.
TEST_F(DatabaseWizardWine, ConnectionWorkMarksTheDocumentAndEscDoesNot)
{
    const std::string saved = TempFile("kivo_connections_marked.kvx");
    ::DeleteFileA(saved.c_str());
    dbtest::SqliteFile file("designer_connections_marked");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(), {"create table T (A integer)"}));
    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    // The unmarked title, to compare against after each action; a marked one ends in *.
    HWND doc = d.Documents()[0];
    const std::string title = TextOf(doc);
    ASSERT_FALSE(title.empty());

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32940, 0), 0);
    HWND manager = WaitForCaption(d, "链接管理");
    ASSERT_NE(nullptr, manager);
    ::SetForegroundWindow(manager);
    // Press uses the real keyboard, so Esc reaches the manager only when it is in front.
    WaitFor([&] { return ::GetForegroundWindow() == manager; }, 3000);
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));
    Pump(300);
    // Cancelling with Esc must leave the title as it was.
    EXPECT_EQ(title, TextOf(doc));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32940, 0), 0);
    manager = WaitForCaption(d, "链接管理");
    ASSERT_NE(nullptr, manager);
    Click(manager, 1016);
    HWND dialog = WaitForCaption(d, "链接");
    ASSERT_NE(nullptr, dialog);
    SetText(dialog, 1122, "c1");
    SetText(dialog, 1123, file.ConnectionString().GetString());
    Click(dialog, 1129);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));
    // Adding c1 and closing the manager must append * to the title.
    EXPECT_TRUE(WaitFor([&] { return TextOf(doc) == title + "*"; }, 5000)) << TextOf(doc);

    // Closing asks; Yes asks for a path (the document has none yet).
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    // Closing the frame asks to save, naming the document; Yes opens the save dialog because the
    // document has no path yet.
    EXPECT_NE(std::string::npos, AnswerBox(d, nullptr, IDYES).find(title));
    HWND fileDialog = d.WaitForDialog();
    ASSERT_NE(nullptr, fileDialog);
    ASSERT_TRUE(AnswerFileDialog(fileDialog, saved));
    // After saving, the process must exit within 15 seconds.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();

    Reader reader;
    ASSERT_TRUE(reader.created);
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(saved.c_str()), CString()));
    ASSERT_EQ(1, reader.grid.DBGetConnectionCount());
    // The connection added in the manager reached the file as c1.
    EXPECT_EQ("c1", reader.grid.DBGetConnectionEx(0)->GetstrName().Str());
    ::DeleteFileA(saved.c_str());
}

TEST_F(DatabaseWizardWine, BindingAndFieldManagersAddWithTheirDialogs)
{
    const std::string saved = TempFile("kivo_binds_wine.kvx");
    ::DeleteFileA(saved.c_str());
    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32942, 0), 0);
    HWND manager = WaitForCaption(d, "绑定管理");
    ASSERT_NE(nullptr, manager);
    Click(manager, 1016);
    HWND dialog = WaitForCaption(d, "绑定");
    ASSERT_NE(nullptr, dialog);
    Click(dialog, 1129);
    // OK with no name is refused and the dialog stays, so b1 is typed into the same one.
    EXPECT_EQ("绑定名称不能为空!", AnswerBox(d, dialog));
    SetText(dialog, 1122, "b1");
    Click(dialog, 1129);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32943, 0), 0);
    manager = WaitForCaption(d, "绑定字段管理");
    ASSERT_NE(nullptr, manager);
    HWND list = ChildById(manager, 1151);
    ASSERT_NE(nullptr, list);
    ::SetForegroundWindow(manager);
    Pump(200);
    // The binding's row is the second under the header; try the rows until
    // the add command offers the field dialog for it.
    for (int y : {50, 45, 55, 60}) {
        designerwine::Click(list, POINT{60, y});
        Pump(300);
        Click(manager, 1016);
        dialog = WaitForCaption(d, "绑定字段");
        if (dialog != nullptr)
            break;
        AnswerBox(d, manager);
    }
    ASSERT_NE(nullptr, dialog);
    // The field dialog opens for binding b1.
    EXPECT_EQ("b1", ItemText(dialog, 1149));
    // Field X at row 2, column 3; the file later holds [X] at (2, 3).
    SetText(dialog, 1103, "X");
    SetText(dialog, 1158, "2");
    SetText(dialog, 1039, "3");
    Click(dialog, 1129);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));

    ASSERT_TRUE(SaveAndTest(d, saved));
    Reader reader;
    ASSERT_TRUE(reader.created);
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(saved.c_str()), CString()));
    EXPECT_EQ("[X]", reader.grid.CellGetValue(2, 3).Str());   // the manager's marker
    ASSERT_EQ(1, reader.grid.DBGetBindCount());
    auto bind = reader.grid.DBGetBind("b1");
    ASSERT_TRUE(bind);
    // b1 holds the one field just added.
    EXPECT_EQ(1, bind->GetnFieldCount());
    ::DeleteFileA(saved.c_str());
}


std::string FileBytes(const std::string& path)
{
    // Binary mode so the bytes are compared unchanged; a missing file gives an empty string.
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A template bound to table Emp of the database: connection "conn1" with the
// data set "DataSet1" and a body binding "b1" of ID and NAME in row 1.
bool WriteBoundTemplate(const std::string& path, const CString& connection)
{
    // Built in memory without the designer, so the query test starts from a known template.
    CGridCtrl grid;
    // One fixed row and column, so data starts at cell (1, 1).
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    CConnectionDefList& list = grid.GetConnectionList();
    // The value AddConnection returns is what GetConnectionAt takes to reach the new definition.
    CConnectionDef* db = list.GetConnectionAt(list.AddConnection("conn1"));
    db->m_strConnectionString = connection;
    db->m_nOpenType = 1;
    CDataSetDef* rows = db->GetDataSetAt(db->NewDataSet("DataSet1"));
    // order by ID keeps the rows in order, so IDs 3 and 4 fill sheet rows 1 and 2.
    rows->m_strSql = "select ID, NAME from Emp order by ID";
    rows->m_nOpenType = 1;
    CBindInfo* bind = grid.GetBindList().AddBind("b1", &grid);
    // The binding refers to the connection and data set by name, so these must match conn1 and
    // DataSet1 above.
    bind->SetDataSource("conn1", "DataSet1");
    bind->SetOpenType(1);
    // col counts up from 1, putting ID at (1, 1) and NAME at (1, 2), under the markers written
    // below.
    int col = 1;
    for (const char* name : {"ID", "NAME"}) {
        CBindFieldInfo f;
        f.SetFieldName(name);
        f.nRow = 1;
        f.nCol = col++;
        bind->GetFieldList().AddField(f);
    }
    grid.SetCellText(1, 1, "[ID]");
    grid.SetCellText(1, 2, "[NAME]");
    // True only when SaveTemplateFile answers 1.
    return SaveTemplateFile(grid, path.c_str(), "") == 1;
}

// "加载数据" of the dynamic query puts the filled sheet into a new untitled
// window; the template's window keeps its name and the template, and the
// template's file keeps its bytes.
TEST_F(DatabaseWizardWine, QueryLoadFillsANewUntitledDocument)
{
    dbtest::SqliteFile file("designer_query_new");
    std::string failure;
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"create table Emp (ID integer, NAME text)", "insert into Emp values (3, 'c')",
                                       "insert into Emp values (4, 'd')"},
                                      &failure))
        << failure;
    const std::string tpl = TempFile("kivo_query_tpl.kvx");
    const std::string result = TempFile("kivo_query_result.kvx");
    ::DeleteFileA(result.c_str());
    ASSERT_TRUE(WriteBoundTemplate(tpl, file.ConnectionString()));
    // The template's bytes before the designer opens it, compared after closing to show its file
    // untouched.
    const std::string bytes = FileBytes(tpl);

    Designer d("\"" + tpl + "\"");
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    HWND templateWindow = d.Documents()[0];
    // The window's title is the file name alone.
    ASSERT_TRUE(WaitFor([&] { return TextOf(templateWindow) == "kivo_query_tpl.kvx"; })) << TextOf(templateWindow);

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32954, 0), 0);
    HWND query = WaitForCaption(d, "设置查询条件");
    ASSERT_NE(nullptr, query);
    Choose(query, 1103, 0);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(query, 1104), CB_GETCOUNT, 0, 0) == 1; }));
    Choose(query, 1104, 0);
    Click(query, 1129);   // "加载数据"
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(query); }));

    // A second document means the data went to a new window instead of the template's.
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 2; })) << "the template's window was filled";
    HWND resultWindow = nullptr;
    for (HWND w : d.Documents())
        if (w != templateWindow)
            resultWindow = w;
    ASSERT_NE(nullptr, resultWindow);
    EXPECT_EQ("kivo_query_tpl.kvx", TextOf(templateWindow));
    // Its title starts with 卡沃表格 and ends with *: untitled and already modified.
    EXPECT_TRUE(WaitFor([&] {
        const std::string t = TextOf(resultWindow);
        return t.find("卡沃表格") == 0 && t.back() == '*';
    })) << TextOf(resultWindow);

    // Save on the result asks for a name; the template's file is untouched.
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(57603, 0), 0);
    HWND fileDialog = d.WaitForDialog();
    ASSERT_NE(nullptr, fileDialog);
    // The result is saved under its own name, so the template's path is never written.
    ASSERT_TRUE(AnswerFileDialog(fileDialog, result));
    ASSERT_TRUE(WaitFor([&] { return TextOf(resultWindow) == "kivo_query_result.kvx"; })) << TextOf(resultWindow);
    EXPECT_EQ(0, d.Close());
    // The template file keeps every byte.
    EXPECT_EQ(bytes, FileBytes(tpl));

    Reader reader;
    ASSERT_TRUE(reader.created);
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(result.c_str()), CString()));
    EXPECT_EQ("c", reader.grid.CellGetValue(1, 2).Str());
    EXPECT_EQ("d", reader.grid.CellGetValue(2, 2).Str());
    ASSERT_EQ(1, reader.grid.GridOpenFile(CString(tpl.c_str()), CString()));
    // The template file still holds its marker, not data.
    EXPECT_EQ("[NAME]", reader.grid.CellGetValue(1, 2).Str());
    ::DeleteFileA(result.c_str());
    ::DeleteFileA(tpl.c_str());
}

// The database dialogs say why they refuse: a connection name already used,
// a binding's start row or column below -1.
TEST_F(DatabaseWizardWine, DialogsSayWhyTheyRefuse)
{
    dbtest::SqliteFile file("designer_refusals");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(), {"create table T (A integer)"}));
    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32940, 0), 0);
    HWND manager = WaitForCaption(d, "链接管理");
    ASSERT_NE(nullptr, manager);
    // The first attempt adds c1; the second reuses the name and must be refused.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Click(manager, 1016);
        HWND dialog = WaitForCaption(d, "链接");
        ASSERT_NE(nullptr, dialog);
        SetText(dialog, 1122, "c1");
        SetText(dialog, 1123, file.ConnectionString().GetString());
        Click(dialog, 1129);
        if (attempt == 0) {
            ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
            continue;
        }
        const std::string said = AnswerBox(d, dialog);
        EXPECT_NE(std::string::npos, said.find("已经有一个名为 \"c1\" 的链接")) << said;
        // After the refusal the dialog stays open, so it is cancelled explicitly.
        ASSERT_TRUE(::IsWindow(dialog));
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    }
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));

    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32942, 0), 0);
    manager = WaitForCaption(d, "绑定管理");
    ASSERT_NE(nullptr, manager);
    Click(manager, 1016);
    HWND dialog = WaitForCaption(d, "绑定");
    ASSERT_NE(nullptr, dialog);
    SetText(dialog, 1122, "b1");
    const struct {
        const char* row;
        const char* col;
        const char* said;
    } starts[] = {{"-12", "0", "起始行不能小于0"}, {"0", "-11", "起始列不能小于0"}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.said);
        SetText(dialog, 1038, s.row);
        SetText(dialog, 1040, s.col);
        Click(dialog, 1129);
        HWND box = nullptr;
        // A new message box is any dialog of the process with the 0xFFFF child other than the
        // binding dialog and the manager.
        ASSERT_TRUE(WaitFor([&] {
            for (HWND h : TopWindows(d.pi.dwProcessId, "#32770"))
                if (h != dialog && h != manager && ::GetDlgItem(h, 0xFFFF) != nullptr)
                    box = h;
            return box != nullptr;
        }, 5000)) << "refused without a word";
        // The row case is told from the column case by its row's leading minus.
        SaveScreenshot(box, s.row[0] == '-' ? "bind_start_row_refused.bmp" : "bind_start_col_refused.bmp");
        EXPECT_NE(std::string::npos, TextOf(::GetDlgItem(box, 0xFFFF)).find(s.said));
        Click(box, IDOK);
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(box); }, 5000));
        // The dialog stays open for the value to be corrected.
        EXPECT_TRUE(::IsWindow(dialog));
    }
    // Row is still 0 from the second case, and column -1 is accepted, so OK now closes the dialog.
    SetText(dialog, 1040, "-1");   // -1: not set
    Click(dialog, 1129);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }));
    Click(manager, 1019);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(manager); }));
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    // Closing asks to save; No lets the process exit without writing.
    AnswerBox(d, nullptr, IDNO);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
}

// On the wizard's last step the cancel button is greyed: Esc and the close
// box do nothing there, so what steps 2-4 stored is not left behind by a
// wizard that seemed cancelled.
TEST_F(DatabaseWizardWine, EscOnTheLastStepDoesNothing)
{
    dbtest::SqliteFile file("designer_wizard_esc");
    ASSERT_TRUE(dbtest::RunStatements(file.ConnectionString(),
                                      {"create table Emp (ID integer, NAME text)", "insert into Emp values (1, 'a')"}));
    Designer d;
    ASSERT_NE(nullptr, d.Frame());
    ASSERT_TRUE(WaitFor([&] { return d.Documents().size() == 1; }));
    ::PostMessageA(d.Frame(), WM_COMMAND, MAKEWPARAM(32976, 0), 0);
    HWND wizard = WaitForCaption(d, "报表向导--向导说明(第1步/共5步)");
    ASSERT_NE(nullptr, wizard);
    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建数据源(第2步/共5步)"; }));
    SetText(VisiblePage(wizard), 1123, file.ConnectionString().GetString());
    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建数据集(第3步/共5步)"; }));
    HWND page = VisiblePage(wizard);
    Choose(page, 1174, 0);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(page, 1169), LB_GETCOUNT, 0, 0) == 2; }));
    Click(page, 1175);
    ASSERT_TRUE(WaitFor([&] { return ::SendMessageA(::GetDlgItem(page, 1170), LB_GETCOUNT, 0, 0) == 2; }));
    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建绑定对象(第4步/共5步)"; }));
    Click(wizard, 1168);
    ASSERT_TRUE(WaitFor([&] { return TextOf(wizard) == "报表向导--创建绑定字段(第5步/共5步)"; }));
    // Cancel is checked to be disabled before Esc and the close box are tried.
    ASSERT_FALSE(::IsWindowEnabled(::GetDlgItem(wizard, 1130)));

    // Esc comes from the real keyboard, so the wizard must be in front.
    ASSERT_TRUE(BringToForeground(wizard));
    Press(VK_ESCAPE);
    // 600 ms for Esc to be handled; the wizard must still exist after it.
    Pump(600);
    EXPECT_TRUE(::IsWindow(wizard)) << "Esc closed the last step";
    if (::IsWindow(wizard)) {
        ::PostMessageA(wizard, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump(600);
        EXPECT_TRUE(::IsWindow(wizard)) << "the close box closed the last step";
    }
    if (::IsWindow(wizard)) {
        // Finishing still works; No at its prompt skips saving.
        Click(wizard, 1168);   // "完成"
        ASSERT_TRUE(WaitFor([&] { return !::IsWindow(wizard); }));
        EXPECT_EQ(0u, AnswerBox(d, nullptr, IDNO).find("模板已经设置完成"));
    }
    Pump(300);
    ::PostMessageA(d.Frame(), WM_CLOSE, 0, 0);
    // No to the save question lets the designer exit within the wait below.
    AnswerBox(d, nullptr, IDNO);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(d.pi.hProcess, 15000));
    d.Close();
}

}  // namespace
