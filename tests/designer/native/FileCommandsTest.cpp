// The file menu's template, Base64, workbook and CSV commands on the control
// core: which path the view keeps, what is asked and what is shown.
#include "designer/DesignerFixture.h"

#include "designer/DesignerCommands.h"
#include "designer/dialogs/ToolDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace designertest;
using namespace designer_cmd;

namespace {

std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + name;
}

// A saved template of a sheet with one text, made by another designer.
std::string SavedTemplate(const char* name, const char* text, const char* password = "")
{
    Designer other;
    other.grid.CellSetValue(2, 2, text);
    const std::string path = TempPath(name);
    EXPECT_EQ(1, other.grid.GridSaveFile(path.c_str(), password));
    return path;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::function<int(CDesignerDialog&)> Password(const char* password, int answer = IDOK)
{
    return [password, answer](CDesignerDialog& dlg) {
        EXPECT_EQ(256u, dlg.DialogId());
        static_cast<CPasswordDlg&>(dlg).m_strPassword = password;
        return answer;
    };
}

}  // namespace

TEST(FileCommands, EncryptedSaveThenOpenWithTheRightPasswordOnly)
{
    const std::string path = TempPath("ftc_secret.kvx");
    std::remove(path.c_str());
    {
        Designer d;
        d.grid.CellSetValue(3, 2, "secret");
        d.ui.saveFiles = {path};
        d.ui.dialogs = {Password("pw1"), Password("pw1")};
        d.Run(32989);
        EXPECT_EQ(path, d.view.m_strFilePath.Str());
        // The path is chosen: the next encrypted save asks only the password.
        d.grid.CellSetValue(3, 3, "more");
        d.ui.dialogs = {Password("pw1"), Password("pw1")};
        d.Run(32989);
        EXPECT_EQ(1u, d.ui.fileFilters.size());
        EXPECT_EQ((std::vector<UINT>{256, 256, 256, 256}), d.ui.dialogsShown);
        // Cancelling the password changes nothing: the path stays, and the
        // next encrypted save asks only the password again.
        d.ui.dialogs = {Password("", IDCANCEL)};
        d.Run(32989);
        EXPECT_EQ(path, d.view.m_strFilePath.Str());
        d.ui.dialogs = {Password("pw1"), Password("pw1", IDCANCEL)};
        d.Run(32989);
        EXPECT_EQ(path, d.view.m_strFilePath.Str());
        EXPECT_EQ(1u, d.ui.fileFilters.size());
    }
    Designer d;
    d.grid.CellSetValue(1, 1, "shown");
    d.ui.openFiles = {path};
    d.ui.dialogs = {Password("wrong")};
    d.Run(32988);
    EXPECT_EQ("shown", d.grid.CellGetValue(1, 1).Str());
    EXPECT_TRUE(d.view.m_strFilePath.IsEmpty());
    // A wrong password says why, with the plain open's words.
    ASSERT_EQ(1u, d.ui.boxes.size());
    EXPECT_EQ("打开文件失败! 这不是卡沃模板文件, 或者文件需要密码.", d.ui.boxes[0].text);
    EXPECT_EQ("提示", d.ui.boxes[0].caption);

    // Cancelling the password opens nothing and keeps the path.
    d.view.m_strFilePath = "kept.kvx";
    d.ui.openFiles = {path};
    d.ui.dialogs = {Password("pw1", IDCANCEL)};
    d.Run(32988);
    EXPECT_EQ("shown", d.grid.CellGetValue(1, 1).Str());
    EXPECT_EQ("kept.kvx", d.view.m_strFilePath.Str());

    d.ui.openFiles = {path};
    d.ui.dialogs = {Password("pw1")};
    d.Run(32988);
    EXPECT_EQ("secret", d.grid.CellGetValue(3, 2).Str());
    EXPECT_EQ("more", d.grid.CellGetValue(3, 3).Str());
    EXPECT_EQ(path, d.view.m_strFilePath.Str());
}

// A run's result is a new untitled document (modified, no path, no
// password): saving it asks for a name and leaves the template as it was. A
// run that fails says why and changes nothing.
TEST(FileCommands, RunTemplateResultIsANewUntitledDocument)
{
    const std::string good = SavedTemplate("ftc_run.kvx", "run");
    const std::string job = SavedTemplate("ftc_run_job.kvx", "job");
    const std::string foreign = TempPath("ftc_run_foreign.kvx");
    {
        std::ofstream out(foreign, std::ios::binary);
        out << "NOPE this is some other program's file, long enough to have a header";
    }
    const std::string templateBytes = Bytes(good);
    Designer d;
    ASSERT_TRUE(d.doc.OnOpenDocument(job.c_str()));
    d.ui.openFiles = {good};
    d.Run(32939);
    EXPECT_EQ("run", d.grid.CellGetValue(2, 2).Str());
    EXPECT_TRUE(d.view.m_strFilePath.IsEmpty());
    EXPECT_TRUE(d.doc.GetPathName().IsEmpty());
    EXPECT_EQ("卡沃表格2", d.doc.GetTitle().Str());
    EXPECT_TRUE(d.doc.IsModified());
    EXPECT_EQ("卡沃文件格式(*.kvx)|*.kvx|所有文件(*.*)|*.*||", d.ui.fileFilters.back());

    // A file that is no template says why, as the plain open does, and the
    // sheet stays.
    d.ui.answers = {IDNO};   // the result is not saved
    d.ui.openFiles = {foreign};
    d.Run(32939);
    ASSERT_EQ(2u, d.ui.boxes.size());
    EXPECT_EQ("打开文件失败! 这不是卡沃模板文件, 或者文件需要密码.", d.ui.boxes[1].text);
    EXPECT_EQ("提示", d.ui.boxes[1].caption);
    EXPECT_EQ("run", d.grid.CellGetValue(2, 2).Str());
    EXPECT_EQ("卡沃表格2", d.doc.GetTitle().Str());

    // Ctrl+S asks for a name: the template is never the target.
    const std::string saved = TempPath("ftc_run_result.kvx");
    std::remove(saved.c_str());
    d.ui.savePaths = {saved};
    d.Run(kFileSave);
    EXPECT_EQ(std::vector<std::string>{"卡沃表格2.kvx"}, d.ui.saveSuggestions);
    EXPECT_EQ(saved, d.doc.GetPathName().Str());
    EXPECT_EQ(templateBytes, Bytes(good));
    Designer reader;
    ASSERT_EQ(1, reader.grid.GridOpenFile(saved.c_str(), ""));
    EXPECT_EQ("run", reader.grid.CellGetValue(2, 2).Str());
}

// The encrypted save asks the password twice: a second text that differs
// is refused with a message and both are asked again, and nothing is
// written until they agree; an empty password is asked once and writes a
// plain template; a cancel at either dialog writes nothing.
TEST(FileCommands, EncryptedSaveAsksThePasswordTwice)
{
    const std::string path = TempPath("ftc_twice.kvx");
    auto notWritten = [&path](const char* password) {
        return [&path, password](CDesignerDialog& dlg) {
            EXPECT_FALSE(std::ifstream(path).good()) << "written before both passwords agreed";
            return Password(password)(dlg);
        };
    };
    const struct {
        const char* name;
        std::vector<std::function<int(CDesignerDialog&)>> dialogs;
        size_t mismatches;
        const char* written;   // the password it opens with; null: not written
    } cases[] = {
        {"both agree", {Password("abc"), Password("abc")}, 0, "abc"},
        {"a typo, then both agree", {Password("abc"), Password("abd"), notWritten("abc"), notWritten("abc")}, 1, "abc"},
        {"no password", {Password("")}, 0, ""},
        {"cancel at the second", {Password("abc"), Password("abc", IDCANCEL)}, 0, nullptr},
        {"cancel after a typo", {Password("abc"), Password("x"), Password("", IDCANCEL)}, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path.c_str());
        Designer d;
        d.grid.CellSetValue(3, 2, "guarded");
        d.ui.saveFiles = {path};
        d.ui.dialogs.assign(c.dialogs.begin(), c.dialogs.end());
        d.Run(32989);
        EXPECT_EQ(c.dialogs.size(), d.ui.dialogsShown.size());
        ASSERT_EQ(c.mismatches, d.ui.boxes.size());
        for (const auto& box : d.ui.boxes) {
            EXPECT_EQ("两次输入的密码不一致, 请重新输入!", box.text);
            EXPECT_EQ("提示", box.caption);
        }
        if (c.written == nullptr) {
            EXPECT_FALSE(std::ifstream(path).good());
            EXPECT_TRUE(d.view.m_strFilePath.IsEmpty());
            continue;
        }
        EXPECT_EQ(path, d.view.m_strFilePath.Str());
        EXPECT_EQ(c.written, d.view.Password().Str());
        Designer reader;
        if (*c.written != '\0') {
            EXPECT_EQ(-2, reader.grid.GridOpenFile(path.c_str(), ""));
        }
        ASSERT_EQ(1, reader.grid.GridOpenFile(path.c_str(), c.written));
        EXPECT_EQ("guarded", reader.grid.CellGetValue(3, 2).Str());
    }
}

// A template opened or protected with a password keeps it: Ctrl+S and the
// close prompt write it with that password; Save As writes a plain file
// and the window has no password from then on.
TEST(FileCommands, PasswordStaysWithTheDocumentUntilSaveAs)
{
    const std::string secret = SavedTemplate("ftc_kept.kvx", "kept", "pw1");
    const std::string plain = TempPath("ftc_kept_plain.kvx");
    std::remove(plain.c_str());
    Designer d;
    d.ui.openFiles = {secret};
    d.ui.dialogs = {Password("pw1")};
    d.Run(32988);
    ASSERT_EQ("kept", d.grid.CellGetValue(2, 2).Str());
    EXPECT_EQ("pw1", d.view.Password().Str());

    const struct {
        const char* name;
        std::function<void()> save;
    } saves[] = {
        {"Ctrl+S", [&] { d.Run(kFileSave); }},
        {"close prompt",
         [&] {
             d.ui.answers = {IDYES};
             EXPECT_TRUE(d.doc.SaveModified());
         }},
    };
    int n = 0;
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        const std::string text = "edit" + std::to_string(++n);
        d.grid.CellSetValue(4, n, text.c_str());
        d.view.NotifyChanged();
        s.save();
        EXPECT_FALSE(d.doc.IsModified());
        Designer reader;
        EXPECT_EQ(-2, reader.grid.GridOpenFile(secret.c_str(), ""));
        ASSERT_EQ(1, reader.grid.GridOpenFile(secret.c_str(), "pw1"));
        EXPECT_EQ(text, reader.grid.CellGetValue(4, n).Str());
    }

    // Save As writes a plain file: it asks first, and No changes nothing.
    d.ui.boxes.clear();
    d.ui.answers = {IDNO};
    d.ui.savePaths = {plain};
    EXPECT_FALSE(d.doc.DoSaveAs());
    ASSERT_EQ(1u, d.ui.boxes.size());
    EXPECT_EQ(CKivoSheetDesignerDoc::kDropPasswordPrompt, d.ui.boxes[0].text);
    EXPECT_EQ("pw1", d.view.Password().Str());
    d.ui.answers = {IDYES};
    ASSERT_TRUE(d.doc.DoSaveAs());
    EXPECT_TRUE(d.view.Password().IsEmpty());
    EXPECT_EQ(plain, d.view.m_strFilePath.Str());
    d.grid.CellSetValue(5, 5, "plain");
    d.view.NotifyChanged();
    d.Run(kFileSave);
    Designer reader;
    ASSERT_EQ(1, reader.grid.GridOpenFile(plain.c_str(), ""));
    EXPECT_EQ("plain", reader.grid.CellGetValue(5, 5).Str());
    EXPECT_EQ(1, reader.grid.GridOpenFile(secret.c_str(), "pw1"));

    // A cancelled Save As keeps the password and the file.
    Designer other;
    other.ui.openFiles = {secret};
    other.ui.dialogs = {Password("pw1")};
    other.Run(32988);
    EXPECT_FALSE(other.doc.DoSaveAs());
    EXPECT_EQ("pw1", other.view.Password().Str());
    EXPECT_EQ(secret, other.doc.GetPathName().Str());
}

// Every save that asks for a name refuses a file another window shows and
// says so: Save As, the first Ctrl+S, the encrypted save (before any
// password is asked) and the template test's save (before any test). The
// file keeps its bytes and the window keeps having no file.
TEST(FileCommands, SavesThatAskANameRefuseAFileShownElsewhere)
{
    const std::string taken = SavedTemplate("ftc_taken.kvx", "theirs");
    const std::string bytes = Bytes(taken);
    const struct {
        const char* name;
        std::function<void(Designer&)> save;
    } roads[] = {
        {"Save As",
         [&](Designer& d) {
             d.ui.savePaths = {taken};
             EXPECT_FALSE(d.doc.DoSaveAs());
         }},
        {"first Ctrl+S",
         [&](Designer& d) {
             d.ui.savePaths = {taken};
             d.Run(kFileSave);
         }},
        {"encrypted save",
         [&](Designer& d) {
             d.ui.saveFiles = {taken};
             d.ui.dialogs = {Password("pw"), Password("pw")};
             d.Run(32989);
         }},
        {"template test",
         [&](Designer& d) {
             d.ui.answers = {IDYES};
             d.ui.savePaths = {taken};
             d.Run(32944);
         }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        Designer d;
        d.grid.CellSetValue(2, 2, "mine");
        d.view.NotifyChanged();
        d.ui.shownElsewhere = {taken};
        r.save(d);
        ASSERT_FALSE(d.ui.boxes.empty());
        EXPECT_NE(std::string::npos, d.ui.boxes.back().text.find("已在另一个窗口中打开")) << d.ui.boxes.back().text;
        EXPECT_TRUE(d.ui.dialogsShown.empty());   // no password box, no load test
        EXPECT_TRUE(d.view.m_strFilePath.IsEmpty());
        EXPECT_TRUE(d.doc.IsModified());
        EXPECT_EQ(bytes, Bytes(taken));
    }
}

// A file another window shows is brought to the front by Ctrl+O and by the
// encrypted open: nothing is asked or opened in this window.
TEST(FileCommands, OpensOfAFileShownElsewhereBringThatWindowForward)
{
    const std::string shown = SavedTemplate("ftc_shown.kvx", "elsewhere");
    const struct {
        const char* name;
        UINT id;
    } opens[] = {{"Ctrl+O", kFileOpen}, {"encrypted open", 32988}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.name);
        Designer d;
        d.grid.CellSetValue(2, 2, "mine");
        d.view.NotifyChanged();
        d.ui.shownElsewhere = {shown};
        d.ui.openPaths = {shown};
        d.ui.openFiles = {shown};
        d.Run(o.id);
        EXPECT_EQ(std::vector<std::string>{shown}, d.ui.activated);
        EXPECT_TRUE(d.ui.boxes.empty());          // no question about the edit
        EXPECT_TRUE(d.ui.dialogsShown.empty());   // no password asked
        EXPECT_EQ("mine", d.grid.CellGetValue(2, 2).Str());
        EXPECT_TRUE(d.doc.IsModified());
        EXPECT_TRUE(d.doc.GetPathName().IsEmpty());
    }
}

TEST(FileCommands, Base64SaveShowsTheTextAndOpenTakesItBack)
{
    Designer source;
    source.grid.CellSetValue(4, 1, "base");
    CString shown;
    bool showOnly = false;
    source.ui.dialogs = {[&](CDesignerDialog& dlg) {
        auto& b = static_cast<CBase64StringDlg&>(dlg);
        shown = b.m_strBase64;
        showOnly = b.IsShowOnly();
        return IDOK;
    }};
    source.Run(33033);
    ASSERT_FALSE(shown.IsEmpty());
    EXPECT_TRUE(showOnly);

    Designer target;
    const std::string job = SavedTemplate("ftc_b64_job.kvx", "job");
    ASSERT_TRUE(target.doc.OnOpenDocument(job.c_str()));
    target.grid.CellSetValue(1, 1, "old");
    // An empty text does nothing, even on OK.
    target.ui.dialogs = {[](CDesignerDialog&) { return IDOK; }};
    target.Run(33031);
    EXPECT_EQ("old", target.grid.CellGetValue(1, 1).Str());

    target.ui.dialogs = {[&](CDesignerDialog& dlg) {
        auto& b = static_cast<CBase64StringDlg&>(dlg);
        EXPECT_FALSE(b.IsShowOnly());
        b.m_strBase64 = shown;
        return IDOK;
    }};
    target.Run(33031);
    EXPECT_EQ("base", target.grid.CellGetValue(4, 1).Str());
    EXPECT_TRUE(target.grid.CellGetValue(1, 1).IsEmpty());
    // The sheet from the text is a new document: no save writes it over the
    // file the window showed before.
    EXPECT_TRUE(target.doc.GetPathName().IsEmpty());
    EXPECT_EQ("卡沃表格2", target.doc.GetTitle().Str());
    EXPECT_TRUE(target.doc.IsModified());
}

TEST(FileCommands, CsvAndWorkbookExportsReportTheControlsResult)
{
    Designer d;
    d.grid.CellSetValue(1, 1, "a,b");
    d.grid.CellSetValue(1, 2, "c");
    const std::string csv = TempPath("ftc_out.csv");
    d.ui.saveFiles = {csv, TempPath("no_such_dir/x.csv")};
    d.Run(32955);
    d.Run(32955);
    ASSERT_EQ(2u, d.ui.boxes.size());
    EXPECT_EQ("导出完毕!", d.ui.boxes[0].text);
    EXPECT_EQ("提示", d.ui.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONQUESTION), d.ui.boxes[0].type);
    EXPECT_EQ("导出失败!", d.ui.boxes[1].text);
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("\"a,b\",c"));
    // Python's csv module reads the cells back.
    const std::string out = TempPath("ftc_out.py.txt");
    const std::string cmd = "python3 -c \"import csv,sys; r=list(csv.reader(open(sys.argv[1], newline=''))); "
                            "open(sys.argv[2],'w').write(repr(r[1][1:3]))\" '" + csv + "' '" + out + "'";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    std::ifstream rows(out);
    std::string parsed;
    std::getline(rows, parsed);
    EXPECT_EQ("['a,b', 'c']", parsed);
    EXPECT_EQ("CSV文件(*.csv)|*.csv|所有文件(*.*)|*.*||", d.ui.fileFilters[0]);

    // No workbook server here: both workbook commands report their failure.
    d.ui.boxes.clear();
    d.ui.saveFiles = {TempPath("ftc_out.xls")};
    d.Run(32938);
    d.ui.dialogs = {[](CDesignerDialog& dlg) {
        auto& x = static_cast<CImportExcelDlg&>(dlg);
        x.m_strPath = "in.xls";
        x.m_strSheet = "2";
        return IDOK;
    }};
    d.Run(32992);
    ASSERT_EQ(2u, d.ui.boxes.size());
    EXPECT_EQ("导出失败!", d.ui.boxes[0].text);
    EXPECT_EQ("导入失败!", d.ui.boxes[1].text);
    // Cancelled dialogs show nothing.
    d.Run(32938);
    d.Run(32992);
    d.Run(32955);
    EXPECT_EQ(2u, d.ui.boxes.size());
}

TEST(ImportExcelDialog, ChecksPathAndSheetNumber)
{
    const struct {
        const char* path;
        const char* sheet;
        const char* message;   // "" accepted
    } cases[] = {
        {"", "1", "EXCEL文件路径不能为空!"},     {"a.xls", "", "EXCEL文件表页序号不能为空!"},
        {"a.xls", "01", "请输入数值型的表页序号!"}, {"a.xls", "1a", "请输入数值型的表页序号!"},
        {"a.xls", " 1", "请输入数值型的表页序号!"}, {"a.xls", "x", "请输入数值型的表页序号!"},
        {"a.xls", "2", ""},                      {"a.xls", "-1", ""},
        {"a.xls", "4", ""},
    };
    for (const auto& c : cases) {
        ScriptedUi ui;
        CImportExcelDlg dlg;
        dlg.m_strPath = c.path;
        dlg.m_strSheet = c.sheet;
        EXPECT_EQ(*c.message == '\0', dlg.Validate(ui)) << c.sheet;
        if (*c.message != '\0') {
            ASSERT_EQ(1u, ui.boxes.size());
            EXPECT_EQ(c.message, ui.boxes[0].text);
            EXPECT_EQ("提示", ui.boxes[0].caption);
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }
}

TEST(ToolDialogs, IntegerRangeChecks)
{
    const struct {
        const char* text;
        long low, high;
        bool ok;
        long value;
    } cases[] = {
        {"0", 0, 100000, true, 0},        {"100000", 0, 100000, true, 100000},
        {"100001", 0, 100000, false, 0},  {"-1", 0, 100000, false, 0},
        {"", 0, 100000, false, 0},        {"12x", 0, 100000, false, 0},
        {"99999999999", 0, 100000, false, 0}, {" 7 ", 0, 100000, true, 7},
        {"1024", 0, 1024, true, 1024},    {"1025", 0, 1024, false, 0},
    };
    for (const auto& c : cases) {
        long value = 0;
        EXPECT_EQ(c.ok, ParseIntInRange(c.text, c.low, c.high, value)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
    }
    EXPECT_EQ("请输入一个介于 0 和 100000 之间的整数。", RangeMessage(0, 100000).Str());
}
