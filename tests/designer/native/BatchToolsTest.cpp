// The tools menu: the batch conversion walk on a folder in memory, the batch
// re-merge on a real folder with the in-process control, the version box and
// the template file association against a registry stand-in.
#include "designer/DesignerFixture.h"

#include "designer/CGFILTYP.h"
#include "designer/DesignerFiles.h"
#include "designer/dialogs/BatchDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace designertest;
namespace fs = std::filesystem;

namespace {

// Folders and files in memory under backslash paths.
struct MemoryFiles : IDesignerFiles {
    std::set<std::string> dirs, files;
    std::set<std::string> unmakeable;   // folders whose making fails
    // Returns the direct children of a folder: entries whose path begins with the folder plus a
    // backslash and holds no further backslash. Listing "C:\\src" yields "a.xls" and "sub" but not
    // "sub\\d.xls". No entry is ever marked read-only.
    bool List(const CString& folder, std::vector<CDesignerFileEntry>& out) override
    {
        const std::string prefix = std::string(folder.Str()) + "\\";
        // An unknown folder answers false and adds nothing to out.
        if (dirs.count(folder.Str()) == 0)
            return false;
        auto add = [&](const std::set<std::string>& from, bool dir) {
            for (const std::string& p : from)
                if (p.compare(0, prefix.size(), prefix) == 0 && p.find('\\', prefix.size()) == std::string::npos)
                    out.push_back({CString(p.substr(prefix.size()).c_str()), dir, false});
        };
        // Files are listed before folders, each in std::set byte order, so "B.XLS" comes before
        // "a.xls". The walk's order, and so the order of saves and boxes, follows from this.
        add(files, false);
        add(dirs, true);
        return true;
    }
    bool IsDirectory(const CString& path) override { return dirs.count(path.Str()) != 0; }
    // A path already in dirs still answers true, since the set ignores the duplicate.
    bool MakeDirectory(const CString& path) override
    {
        if (unmakeable.count(path.Str()) != 0)
            return false;
        dirs.insert(path.Str());
        return true;
    }
};

// The hosted control of the conversion: a workbook opens unless its name says
// "bad"; a save writes a file into the memory folders.
class ConvertingGrid : public RecordingGrid {
public:
    ConvertingGrid(CKivoSheetCtrl& ctl, MemoryFiles& files) : RecordingGrid(ctl), m_files(files) {}
    std::vector<std::string> imported, saved;
    // Checks that the dialog always asks for sheet 1 and records every path handed over. A name
    // containing "bad" answers 0, which the dialog must report as a workbook that did not open.
    int GridImportExcelFileForOle(const CString& path, const CString&, LONG sheet) override
    {
        EXPECT_EQ(1, sheet);
        imported.push_back(path.Str());
        return path.Find("bad") >= 0 ? 0 : 1;
    }
    // The saved path joins the memory files, so a later listing of that folder sees it. The test
    // whose target lies inside the source depends on this.
    LONG GridSaveFile(const CString& path, const CString&) override
    {
        saved.push_back(path.Str());
        m_files.files.insert(path.Str());
        return 1;
    }

private:
    MemoryFiles& m_files;
};

// Each Walk builds its own designer, memory tree and dialog, so the cases within one test share no
// state.
struct Walk {
    MemoryFiles files;
    Designer d;
    // The converting grid wraps the same control core as d. The dialog is handed this one, not
    // d.grid, so imports and saves are recorded.
    ConvertingGrid hosted{d.ctl, files};
    CBatchExcelConvertDlg dlg;
    Walk()
    {
        // C:\src holds two .xls of different case, an .xlsx, a text file, and two sub-folders with
        // one .xls each.
        files.dirs = {"C:", "C:\\src", "C:\\src\\sub", "C:\\src\\.hidden"};
        files.files = {"C:\\src\\a.xls", "C:\\src\\B.XLS", "C:\\src\\c.xlsx", "C:\\src\\notes.txt",
                       "C:\\src\\sub\\d.xls", "C:\\src\\.hidden\\e.xls"};
        // The dialog reaches the folders only through its ui's Files(), so both links are needed.
        d.ui.files = &files;
        dlg.m_ui = &d.ui;
        dlg.m_strExcelDir = "C:\\src";
        dlg.m_strTargetDir = "C:\\out";
    }
};

}  // namespace

TEST(BatchConversion, ConvertsWorkbooksOfEitherCaseIntoTheTargetTree)
{
    Walk w;
    // Three are converted: a.xls, B.XLS and sub\d.xls. Neither c.xlsx, notes.txt nor .hidden\e.xls
    // is saved.
    EXPECT_EQ(3, w.dlg.Start(w.hosted));
    // Each workbook keeps its path relative to the source, with its extension replaced by .kvx.
    // The order is the listing's: upper case first, then files before the sub-folder.
    EXPECT_EQ((std::vector<std::string>{"C:\\out\\B.kvx", "C:\\out\\a.kvx", "C:\\out\\sub\\d.kvx"}), w.hosted.saved);
    EXPECT_TRUE(w.files.IsDirectory("C:\\out\\sub"));
    ASSERT_EQ(1u, w.d.ui.boxes.size());
    EXPECT_EQ("共成功转出3个文件!", w.d.ui.boxes[0].text);
    // The current-file field is left on the last workbook handled.
    EXPECT_EQ("C:\\src\\sub\\d.xls", std::string(w.dlg.m_strCurrentFile.Str()));

    // Sub-folders off: neither walked nor made.
    Walk flat;
    flat.dlg.m_bSubFolders = false;
    EXPECT_EQ(2, flat.dlg.Start(flat.hosted));
    EXPECT_FALSE(flat.files.IsDirectory("C:\\out\\sub"));
    // Only the two top-level workbooks were handed to the control.
    EXPECT_EQ(2u, flat.hosted.imported.size());
}

TEST(BatchConversion, TargetInsideTheSourceAndFailures)
{
    // The target lies inside the Excel folder and already holds templates:
    // they are walked but only workbooks are converted.
    Walk inside;
    // The target already exists inside the source and holds an old template.
    inside.files.dirs.insert("C:\\src\\out");
    inside.files.files.insert("C:\\src\\out\\old.kvx");
    inside.dlg.m_strTargetDir = "C:\\src\\out\\";
    // Templates saved into C:\src\out during the walk, and old.kvx, are listed there but never
    // imported.
    EXPECT_EQ(3, inside.dlg.Start(inside.hosted));
    for (const std::string& p : inside.hosted.imported)
        EXPECT_EQ(std::string::npos, p.find(".kvx")) << p;
    // A trailing backslash on the target gives no doubled separator.
    EXPECT_EQ("C:\\src\\out\\B.kvx", inside.hosted.saved[0]);

    // A workbook that does not open and a folder that cannot be made are
    // reported; the walk goes on and counts only saved templates.
    Walk failing;
    failing.files.files.insert("C:\\src\\bad.xls");
    failing.files.unmakeable.insert("C:\\out\\sub");
    // Only a.xls and B.XLS are saved: bad.xls does not open, and d.xls is skipped because its
    // folder cannot be made.
    EXPECT_EQ(2, failing.dlg.Start(failing.hosted));
    std::vector<std::string> texts;
    for (const auto& b : failing.d.ui.boxes)
        texts.push_back(b.text);
    // The boxes follow the walk: bad.xls is listed among the files of C:\src before the sub-folder
    // is entered, and the count comes last.
    EXPECT_EQ((std::vector<std::string>{"[C:\\src\\bad.xls] 文件无法打开,转换失败!",
                                        "[C:\\out\\sub] 文件夹创建不成功,无法转换成卡沃文件!", "共成功转出2个文件!"}),
              texts);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), failing.d.ui.boxes[0].type);

    // Empty folders are refused before anything is walked.
    Walk empty;
    // An empty source is refused before the target is looked at.
    empty.dlg.m_strExcelDir = "";
    EXPECT_EQ(-1, empty.dlg.Start(empty.hosted));
    empty.dlg.m_strExcelDir = "C:\\src";
    empty.dlg.m_strTargetDir = "";
    EXPECT_EQ(-1, empty.dlg.Start(empty.hosted));
    ASSERT_EQ(2u, empty.d.ui.boxes.size());
    EXPECT_EQ("EXCEL文件目录不能为空!", empty.d.ui.boxes[0].text);
    EXPECT_EQ("卡沃存放目录不能为空!", empty.d.ui.boxes[1].text);
    // Neither refusal handed any workbook to the control.
    EXPECT_TRUE(empty.hosted.imported.empty());
}

// A workbook or folder name of tens of thousands of characters: the box
// quotes the name's start and end.
TEST(BatchConversion, LongNamesAreQuotedByTheirEnds)
{
    const std::string longName(40000, 'n');
    struct Case {
        const char* what;
        std::string file;         // added to the source folder
        std::string unmakeable;   // a folder that cannot be made
        std::string start, end;   // of the box's text
    } cases[] = {
        {"workbook", "C:\\src\\bad" + longName + ".xls", "", "[C:\\src\\bad", ".xls] 文件无法打开,转换失败!"},
        {"folder", "C:\\src\\" + longName + "\\f.xls", "C:\\out\\" + longName, "[C:\\out\\",
         "nnn] 文件夹创建不成功,无法转换成卡沃文件!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w;
        // The folder holding the file must be in dirs for List to reach it. For the folder case
        // this is the forty-thousand-character folder under C:\src.
        w.files.dirs.insert(c.file.substr(0, c.file.rfind('\\')));
        w.files.files.insert(c.file);
        if (!c.unmakeable.empty())
            w.files.unmakeable.insert(c.unmakeable);
        // Only the boxes are checked here, not the count returned.
        w.dlg.Start(w.hosted);
        // One failure box, then the count box.
        ASSERT_EQ(2u, w.d.ui.boxes.size());
        const std::string text = w.d.ui.boxes[0].text;
        // The quoted name is cut under 400 bytes, keeping its start and end with "..." between.
        EXPECT_LT(text.size(), 400u);
        EXPECT_EQ(0u, text.find(c.start)) << text;
        ASSERT_GT(text.size(), c.end.size());
        EXPECT_EQ(c.end, text.substr(text.size() - c.end.size())) << text;
        EXPECT_NE(std::string::npos, text.find("...")) << text;
    }
}

namespace {

// A real folder of the machine.
struct DiskFiles : IDesignerFiles {
    bool List(const CString& folder, std::vector<CDesignerFileEntry>& out) override
    {
        std::error_code ec;
        // The error-code form throws nothing: a folder that cannot be opened leaves ec set, adds
        // no entries and answers false.
        for (const auto& e : fs::directory_iterator(folder.Str(), ec)) {
            const auto perms = e.status().permissions();
            // An entry counts as read-only when its owner-write permission bit is clear.
            out.push_back({CString(e.path().filename().string().c_str()), e.is_directory(),
                           (perms & fs::perms::owner_write) == fs::perms::none});
        }
        return !ec;
    }
    bool IsDirectory(const CString& path) override { return fs::is_directory(path.Str()); }
    // Answers false when the folder already exists.
    bool MakeDirectory(const CString& path) override { return fs::create_directory(path.Str()); }
    // Paths are joined with '/' on this machine's file system.
    char Separator() const override { return '/'; }
};

}  // namespace

TEST(BatchRemerge, RemergesTemplatesAndSkipsReadOnlyAndUnreadableOnes)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "kivo_remerge";
    fs::remove_all(dir);
    // sub.kvx is a folder with the template extension; it also serves later as the folder that
    // holds no templates.
    fs::create_directories(dir / "sub.kvx");
    {
        // The maker is destroyed before the re-merge opens its files.
        Designer maker;
        // Two merged blocks: rows 2-4 by columns 2-3, with control type 2 and value "1", and row 6
        // by columns 1-4 holding text.
        maker.grid.RowSetCount(12);
        maker.grid.GridMergeCells(2, 2, 4, 3);
        maker.grid.CellSetControlType(2, 2, 2);
        maker.grid.CellSetValue(2, 2, "1");
        maker.grid.GridMergeCells(6, 1, 6, 4);
        maker.grid.CellSetValue(6, 1, "text");
        ASSERT_EQ(1, maker.grid.GridSaveFile((dir / "a.kvx").string().c_str(), ""));
        ASSERT_EQ(1, maker.grid.GridSaveFile((dir / "ro.kvx").string().c_str(), ""));
    }
    // broken.kvx carries the template extension but cannot be read as one; other.txt lacks the
    // extension.
    std::ofstream(dir / "broken.kvx") << "not a template";
    std::ofstream(dir / "other.txt") << "x";
    // With every write bit removed, DiskFiles reports ro.kvx as read-only.
    fs::permissions(dir / "ro.kvx", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto roTime = fs::last_write_time(dir / "ro.kvx");
    const std::string brokenBefore = "not a template";

    DiskFiles files;
    Designer d;
    // A second designer whose grid counts the merges the dialog makes through it.
    struct Hosted : Designer {
        struct Counting : RecordingGrid {
            using RecordingGrid::RecordingGrid;
            int merges = 0;
            BOOL GridMergeCells(LONG r1, LONG c1, LONG r2, LONG c2) override
            {
                ++merges;
                return RecordingGrid::GridMergeCells(r1, c1, r2, c2);
            }
        } grid{ctl};
    } hosted;
    d.ui.files = &files;
    CRemergeDlg dlg;
    dlg.m_ui = &d.ui;
    dlg.m_strFolder = (dir.string() + "/").c_str();
    // Only a.kvx is processed: ro.kvx is read-only, broken.kvx fails to open, and other.txt and
    // sub.kvx are not taken.
    EXPECT_EQ(1, dlg.Reset(hosted.grid));
    ASSERT_FALSE(d.ui.boxes.empty());
    EXPECT_EQ("共成功处理1个KVX模板文件!", d.ui.boxes.back().text);
    // The read-only file is skipped without a box.
    EXPECT_EQ(2u, d.ui.boxes.size());   // the unreadable file, then the count
    EXPECT_NE(std::string::npos, d.ui.boxes[0].text.find("broken.kvx"));
    // Neither the unreadable nor the read-only file was written.
    std::ifstream in(dir / "broken.kvx");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(brokenBefore, text);
    EXPECT_EQ(roTime, fs::last_write_time(dir / "ro.kvx"));

    // The saved template holds both blocks merged again, the check-box
    // block's value in each of its cells.
    Designer check;
    ASSERT_EQ(1, check.grid.GridOpenFile((dir / "a.kvx").string().c_str(), ""));
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    // Asking from the inner cell (3, 3) returns the corners of the whole block.
    ASSERT_TRUE(check.grid.CellGetMergeRange(3, 3, r1, c1, r2, c2));
    EXPECT_EQ((std::vector<LONG>{2, 2, 4, 3}), (std::vector<LONG>{r1, c1, r2, c2}));
    ASSERT_TRUE(check.grid.CellGetMergeRange(6, 2, r1, c1, r2, c2));
    EXPECT_EQ((std::vector<LONG>{6, 1, 6, 4}), (std::vector<LONG>{r1, c1, r2, c2}));
    EXPECT_EQ(2, check.grid.CellGetControlType(2, 2));
    EXPECT_EQ("1", check.grid.CellGetValue(2, 2).Str());
    // All six cells of the block, rows 2-4 by columns 2-3, hold the value.
    for (LONG r = 2; r <= 4; ++r)
        for (LONG c = 2; c <= 3; ++c)
            EXPECT_EQ("1", std::string(check.grid.CellGetValue(r, c).Str())) << r << "," << c;
    // Each block was taken apart and merged once, not once per cell.
    EXPECT_EQ(2, hosted.grid.merges);

    // A folder with no templates counts 0.
    Designer e;
    e.ui.files = &files;
    CRemergeDlg none;
    none.m_ui = &e.ui;
    none.m_strFolder = (dir / "sub.kvx").string().c_str();
    EXPECT_EQ(0, none.Reset(hosted.grid));
    // Nothing was merged for the empty folder.
    EXPECT_EQ(2, hosted.grid.merges);
    EXPECT_EQ("共成功处理0个KVX模板文件!", e.ui.boxes.back().text);
    // Write permission is restored so remove_all can delete the file.
    fs::permissions(dir / "ro.kvx", fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(dir);
}

namespace {

// Each value is keyed "key|name", so a default value with an empty name reads ".kvx|". Setting
// fail refuses every write.
struct MemoryRegistry : IRegistryRoot {
    std::map<std::string, std::string> values;
    bool fail = false;
    bool SetString(const CString& key, const CString& name, const CString& value) override
    {
        if (fail)
            return false;
        // Assignment overwrites, so a second identical run leaves the map unchanged.
        values[std::string(key.Str()) + "|" + name.Str()] = value.Str();
        return true;
    }
};

class VersionGrid : public RecordingGrid {
public:
    using RecordingGrid::RecordingGrid;
    CString version;
    CString GridGetOCXVersion() override { return version; }
};

}  // namespace

TEST(HelpCommands, AssociationWritesTheSameKeysTwiceAndReportsAFailedWrite)
{
    MemoryRegistry reg;
    Designer d;
    d.ui.registry = &reg;
    d.ui.programPath = "C:\\Program Files\\Kivo\\KivoDesigner.exe";
    // Each run writes five values, with the program path quoted in the open command and followed
    // by ",0" for the icon.
    d.Run(32945);
    const std::map<std::string, std::string> expected = {
        {".kvx|", "CKivoSheetDesigner.Document"},
        {".kvx\\shell\\open\\command|", "\"C:\\Program Files\\Kivo\\KivoDesigner.exe\" \"%1\""},
        {"CKivoSheetDesigner.Document|", ""},
        {"CKivoSheetDesigner.Document\\DefaultIcon|", "C:\\Program Files\\Kivo\\KivoDesigner.exe,0"},
        {"CKivoSheetDesigner.Document\\shell\\open\\command|",
         "\"C:\\Program Files\\Kivo\\KivoDesigner.exe\" \"%1\""},
    };
    EXPECT_EQ(expected, reg.values);
    // The second run rewrites the same keys to the same values.
    d.Run(32945);
    EXPECT_EQ(expected, reg.values);
    // Each successful run notifies the ui once and shows no box.
    EXPECT_EQ(2, d.ui.associationNotices);
    EXPECT_TRUE(d.ui.boxes.empty());

    reg.fail = true;
    // A refused write is reported in one box.
    d.Run(32945);
    ASSERT_EQ(1u, d.ui.boxes.size());
    EXPECT_EQ("提示", d.ui.boxes[0].caption);
    // With no registry root the command reports again.
    d.ui.registry = nullptr;
    d.Run(32945);
    EXPECT_EQ(2u, d.ui.boxes.size());
}

TEST(HelpCommands, VersionBoxKeepsItsBracketsAndToolsOpenTheirDialogs)
{
    CWnd host;
    Designer d;
    // The view is built over a grid whose version is scripted. The context carries no document,
    // and the command runs without one.
    VersionGrid grid(d.ctl);
    CKivoSheetDesignerView view(grid, d.ui);
    CDesignerContext ctx{view, d.ui, nullptr};
    // An empty version still shows both brackets.
    for (const char* v : {"", "3.8.1"}) {
        grid.version = v;
        CDesignerCommands::Instance().Run(32929, ctx);
        EXPECT_EQ(std::string("当前系统运行的卡沃企业版本: [") + v + "]", d.ui.boxes.back().text);
        EXPECT_EQ("", d.ui.boxes.back().caption);
    }
    d.Run(32930);
    EXPECT_NE(std::string::npos, d.ui.boxes.back().text.find("我们的联系方式:"));
    d.Run(32953);
    d.Run(33000);
    // Both dialogs were recorded by their identifiers and cancelled, since no answers were queued.
    EXPECT_EQ((std::vector<UINT>{214, 259}), d.ui.dialogsShown);
}
