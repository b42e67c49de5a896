// The Grid members through the generated dispatcher, over the control's own
// grid: what each answers (its checks, failure values and J selectors), what
// it stores, its redraw marks, and the member decisions: a selection range
// applied only inside the scrollable part, the visible range and top-left
// cell only with a window, an unknown selection mode refused, the display
// style read from the window it changes, the frame width, the freeze limits,
// the default-setting record taken and handed out through copies, and the
// default border sides added to those already set.
#include "control/DispInvoke.h"
#include "control/KivoSheetCtrl.h"
#include "control/KivoValueObjects.h"
#include "grid/GridCtrl.h"
#include "grid/GridPictureList.h"
#include "platform/System.h"
#include "platform/headless/Headless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one dispatcher call produced, reduced to forms a test can compare: the result as text, the
// by-reference outputs, and any returned object.
struct Answer {
    std::string text;          // "-1"/"0" for bool members, "null"/"object", "void"
    std::vector<LONG> refs;    // the by-reference values the member wrote
    // Holds the returned object so it stays alive after the result is dropped; it is null unless
    // the result type is Object.
    CKivoObjectPtr obj;
};

// Calls a member by name with every argument taken by position from values, missing ones as 0, so
// a test can state a call as a name and a list of numbers.
Answer CallFull(CKivoSheetDispatch& target, const std::string& name, const std::vector<long>& values,
                CKivoObject* object = nullptr)
{
    Answer out;
    const CMemberInfo* m = FindKivoSheetMemberByName(name.c_str());
    if (m == nullptr) {
        ADD_FAILURE() << "no member " << name;
        return out;
    }
    // One slot is kept even for members with no arguments, so args.data() always points at
    // storage.
    std::vector<CDispArg> args(static_cast<size_t>(m->argc > 0 ? m->argc : 1));
    for (int i = 0; i < m->argc; ++i) {
        CDispArg& a = args[static_cast<size_t>(i)];
        // The member's own argument types decide which slot it reads; the same number goes into
        // both the long and the short slot so either type gets it, and every argument carries the
        // one object pointer.
        a.type = m->args[i];
        const long v = static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0;
        a.l = static_cast<LONG>(v);
        a.s = static_cast<SHORT>(v);
        a.obj = object;
    }
    CDispResult r;
    // Method-style invocation; a member the dispatcher will not invoke fails the test but still
    // yields whatever result it left.
    EXPECT_TRUE(InvokeKivoSheetMember(target, *m, DispCall::Method, args.data(), r)) << name;
    // By-reference outputs are gathered in argument order after the call, so refs[0] is the first
    // RefLong argument the member wrote.
    for (int i = 0; i < m->argc; ++i)
        if (m->args[i] == DispType::RefLong)
            out.refs.push_back(args[static_cast<size_t>(i)].l);
    switch (r.type) {
    // Bool and Short share the short slot, so a true bool shows as "-1" and false as "0", matching
    // the expectations in the tables below.
    case DispType::Bool:
    case DispType::Short:
        out.text = std::to_string(r.s);
        break;
    case DispType::Long:
        out.text = std::to_string(r.l);
        break;
    case DispType::String:
        out.text = std::string("\"") + r.str.GetString() + "\"";
        break;
    case DispType::Object:
        out.text = r.obj ? "object" : "null";
        // Moved, so the answer owns the only reference held by the test.
        out.obj = std::move(r.obj);
        break;
    default:
        out.text = "void";
    }
    return out;
}

// Text-only shortcut used by the step tables and by the expectations on setters and getters.
std::string Call(CKivoSheetDispatch& target, const std::string& name, const std::vector<long>& values = {})
{
    return CallFull(target, name, values).text;
}

// One table row: a member, its numeric arguments and the text it must answer.
struct Step {
    const char* member;
    std::vector<long> args;
    std::string answer;
};

// Runs the steps in order against the same control, so each step sees the state left by those
// before it.
void RunSteps(CKivoSheetDispatch& ctl, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        // The failure message names the member and its arguments, which tells apart repeated calls
        // of one member in a table.
        std::string where = s.member;
        for (long v : s.args)
            where += " " + std::to_string(v);
        EXPECT_EQ(s.answer, Call(ctl, s.member, s.args)) << where;
    }
}

// Decimal text of a number, so colours written in hex can be compared with the decimal text of a
// Long answer.
std::string N(long v) { return std::to_string(v); }

// Window class name under which the parent window is created in the windowed fixture.
const char kParentClass[] = "KivoGridMembersTestHost";

// A sheet of 8 rows and 6 columns, one of each fixed, without windows.
class GridMembers : public ::testing::Test {
protected:
    // The headless platform is reset first so records from an earlier test do not leak in; the
    // counts are set through the dispatcher itself and checked to answer true.
    void SetUp() override
    {
        Headless::Reset();
        ASSERT_EQ("-1", Call(ctl, "RowSetCount", {8}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetCount", {6}));
        ASSERT_EQ("-1", Call(ctl, "RowSetFixedCount", {1}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetFixedCount", {1}));
        // The grid pointer is read after the counts are set and is used to check stored state
        // directly.
        grid = ctl.GetGrid()->GetGridCtrl();
        ASSERT_NE(nullptr, grid);
    }

    CKivoSheetCtrl ctl;
    CGridCtrl* grid = nullptr;
};

// The scrollable part is rows 1 to 7 and columns 1 to 5; the J selectors read 0 top row, 1 left
// column, 2 bottom row, 3 right column, and any other selector answers -1.
TEST_F(GridMembers, SelectionRangesCellsAndTheirJSelectors)
{
    // The range 1,1 to 2,3 covers two rows of three columns, six cells; the refused ranges that
    // follow leave it as it was, which the later reads of selector 2 and the count of 6 confirm.
    RunSteps(ctl, {
                      {"GridSetSelectRange", {1, 1, 2, 3}, "-1"},
                      {"GridGetSelectRangeJ", {0}, "1"},
                      {"GridGetSelectRangeJ", {1}, "1"},
                      {"GridGetSelectRangeJ", {2}, "2"},
                      {"GridGetSelectRangeJ", {3}, "3"},
                      {"GridGetSelectRangeJ", {4}, "-1"},
                      // Outside the scrollable part or unordered: nothing applied, 0.
                      {"GridSetSelectRange", {0, 1, 2, 3}, "0"},
                      {"GridSetSelectRange", {1, 0, 2, 3}, "0"},
                      {"GridSetSelectRange", {2, 1, 1, 3}, "0"},
                      {"GridSetSelectRange", {1, 3, 2, 1}, "0"},
                      {"GridSetSelectRange", {1, 1, 8, 3}, "0"},
                      {"GridSetSelectRange", {1, 1, 2, 6}, "0"},
                      {"GridGetSelectRangeJ", {2}, "2"},
                      {"GridGetSelectedCount", {}, "6"},
                      // Selected cells in row order.
                      {"GridGetSelectedCellJ", {0, 0}, "1"},
                      {"GridGetSelectedCellJ", {0, 1}, "1"},
                      {"GridGetSelectedCellJ", {5, 0}, "2"},
                      {"GridGetSelectedCellJ", {5, 1}, "3"},
                      {"GridGetSelectedCellJ", {6, 0}, "-1"},
                      {"GridGetSelectedCellJ", {-1, 0}, "-1"},
                      {"GridGetSelectedCellJ", {0, 2}, "-1"},
                      {"GridClearSelection", {}, "void"},
                      {"GridGetSelectedCount", {}, "0"},
                      {"GridGetSelectRangeJ", {0}, "-1"},
                      {"GridGetCurSelectType", {}, "0"},
                      {"GridSelectAllCells", {}, "void"},
                      {"GridGetCurSelectType", {}, "3"},
                      // Whole lines: the scroll checks come first.
                      {"GridSelectRow", {0}, "0"},
                      {"GridSelectRow", {8}, "0"},
                      {"GridSelectRow", {3}, "-1"},
                      {"GridSelectCol", {0}, "0"},
                      {"GridSelectCol", {6}, "0"},
                      {"GridSelectCol", {2}, "-1"},
                      {"GridRangeIsValid", {0, 0, 7, 5}, "-1"},
                      {"GridRangeIsValid", {0, 0, 8, 5}, "0"},
                      {"GridRangeIsValid", {3, 0, 2, 5}, "0"},
                  });
    // An index past the six selected cells answers 0 and writes -1 into both row and column
    // outputs.
    const Answer past = CallFull(ctl, "GridGetSelectedCell", {99});
    EXPECT_EQ("0", past.text);
    EXPECT_EQ((std::vector<LONG>{-1, -1}), past.refs);
    ASSERT_EQ("void", Call(ctl, "GridClearSelection"));
    // With nothing selected the four outputs are all -1 and the answer is 0.
    const Answer none = CallFull(ctl, "GridGetSelectRange", {});
    EXPECT_EQ("0", none.text);
    EXPECT_EQ((std::vector<LONG>{-1, -1, -1, -1}), none.refs);
}

// Mode 0 clears list mode and leaves selection style 1; mode 2 turns list mode on; 4, -1 and 7 are
// refused and the mode stays as before.
TEST_F(GridMembers, SelectModesAndAnUnknownModeChangesNothing)
{
    RunSteps(ctl, {
                      {"GridGetSelectMode", {}, "0"},   // whole-row marking is off
                      {"GridSetSelectMode", {0}, "-1"},   // the mode it answers changes nothing
                  });
    EXPECT_FALSE(grid->GetListMode());
    EXPECT_EQ(1, grid->GetSelectionStyle());
    RunSteps(ctl, {
                      {"GridSetSelectMode", {2}, "-1"},
                      {"GridGetSelectMode", {}, "2"},
                  });
    EXPECT_TRUE(grid->GetListMode());
    RunSteps(ctl, {
                      {"GridSetSelectMode", {4}, "0"},
                      {"GridSetSelectMode", {-1}, "0"},
                      {"GridGetSelectMode", {}, "2"},
                      {"GridSetSelectMode", {0}, "-1"},
                      {"GridGetSelectMode", {}, "0"},
                  });
    EXPECT_FALSE(grid->GetListMode());
    EXPECT_EQ("0", Call(ctl, "GridSetSelectMode", {7}));
    EXPECT_FALSE(grid->GetListMode());   // an unknown mode leaves whole-row marking off
}

// A freeze count is refused when it, plus the count already frozen at the other end, reaches the
// line count: 8 rows, top 2 and bottom 6 make 8 and are refused, bottom 5 makes 7 and is taken;
// then top 3 with bottom 5 is 8 again. Columns work the same with 6: right 2 plus left 4 is 6,
// left 3 is taken, and right may then be 1 but not 3.
TEST_F(GridMembers, FreezeCountsAreRefusedWhenTheyReachTheLineCount)
{
    RunSteps(ctl, {
                      {"GridSetFreezeTopRows", {8}, "0"},
                      {"GridSetFreezeTopRows", {-1}, "0"},   // compared unsigned
                      {"GridSetFreezeTopRows", {2}, "1"},
                      {"GridSetFreezeBottomRows", {6}, "0"},   // 6 + 2 = 8 rows
                      {"GridSetFreezeBottomRows", {5}, "1"},
                      {"GridSetFreezeTopRows", {3}, "0"},
                      {"GridGetFreezeTopRows", {}, "2"},
                      {"GridGetFreezeBottomRows", {}, "5"},
                      {"GridSetFreezeRightCols", {6}, "0"},
                      {"GridSetFreezeRightCols", {2}, "1"},
                      {"GridSetFreezeLeftCols", {4}, "0"},
                      {"GridSetFreezeLeftCols", {3}, "1"},
                      {"GridSetFreezeRightCols", {3}, "0"},
                      {"GridSetFreezeRightCols", {1}, "1"},   // right columns already exist
                      {"GridGetFreezeLeftCols", {}, "3"},
                      {"GridGetFreezeRightCols", {}, "1"},
                  });
}

// Each setter is called and its getter read back at once, so a later row for the same member
// overrides the earlier one.
TEST_F(GridMembers, StoredSettingsReadBack)
{
    // setAnswer is the setter's own answer ("-1" true, "void" for no result, a number for Long
    // members); readBack is what the getter answers afterwards.
    struct RoundTrip {
        const char* setter;
        const char* getter;
        long value;
        std::string setAnswer;
        std::string readBack;
    };
    const std::vector<RoundTrip> cases = {
        {"GridSetBackColor", "GridGetBackColor", 0x112233, "-1", N(0x112233)},
        {"GridSetFixedBkColor", "GridGetFixedBkColor", 0x010203, "-1", N(0x010203)},
        {"GridSetFixedTextColor", "GridGetFixedTextColor", 0x0A0B0C, "-1", N(0x0A0B0C)},
        {"GridSetTextColor", "GridGetTextColor", 0x202122, "-1", N(0x202122)},
        {"GridSetTextBkColor", "GridGetTextBkColor", 0x303132, "-1", N(0x303132)},
        {"GridSetSelBkColor", "GridGetSelBkColor", 0x404142, "void", N(0x404142)},
        {"GridSetVirtualLineColor", "GridGetVirtualLineColor", 0x505152, "-1", N(0x505152)},
        {"GridSetVirtualLineShowStyle", "GridGetVirtualLineShowStyle", 2, "-1", "2"},
        {"GridSetFixedLineColor", "GridGetFixedLineColor", 0x606162, "void", N(0x606162)},
        {"GridSetFixedSelLineColor", "GridGetFixedSelLineColor", 0x707172, "void", N(0x707172)},
        {"GridSetFixedColBgColor", "GridGetFixedColBgColor", 0x808182, "void", N(0x808182)},
        {"GridSetFixedColSelColor", "GridGetFixedColSelColor", 0x909192, "void", N(0x909192)},
        {"GridSetClickHeaderSort", "GridGetClickHeaderSort", 1, "1", "1"},
        {"GridSetRowResize", "GridGetRowResize", 0, "1", "0"},
        {"GridSetColumnResize", "GridGetColumnResize", 0, "1", "0"},
        {"GridSetAllowDraw", "GridGetAllowDraw", 0, "void", "0"},
        {"GridSetAllowDraw", "GridGetAllowDraw", 1, "void", "1"},
        {"GridSetDrawTopLeftMost", "GridGetDrawTopLeftMost", 1, "void", "1"},
        {"GridSetAllowAutoSizeRow", "GridGetAllowAutoSizeRow", 0, "void", "0"},
        {"GridSetDrawFreezeLine", "GridGetDrawFreezeLine", 0, "void", "0"},
        {"GridSetDrawFreezeBlankLine", "GridGetDrawFreezeBlankLine", 0, "void", "0"},
        {"GridSetEnterDirection", "GridGetEnterDirection", 1, "void", "1"},
        {"GridSetEnterDirection", "GridGetEnterDirection", 0x101, "void", "1"},   // 8-bit
        {"GridSetSaveExcelFlags", "GridGetSaveExcelFlags", 0x1234, "void", N(0x1234)},
        {"GridSetAllowDragCol", "GridGetAllowDragCol", 1, "void", "1"},
        {"GridSetAllowDragRow", "GridGetAllowDragRow", 1, "void", "1"},
        // The draw-zero switch answers that it was stored.
        {"GridSetDrawNumZero", "GridGetDrawNumZero", 1, "1", "1"},
        // The selection frame: above 3 is 3, 1 is 2, a negative width 0.
        {"GridSetSelBoxLineWidth", "GridGetSelBoxLineWidth", 9, "void", "3"},
        {"GridSetSelBoxLineWidth", "GridGetSelBoxLineWidth", 1, "void", "2"},
        {"GridSetSelBoxLineWidth", "GridGetSelBoxLineWidth", 2, "void", "2"},
        {"GridSetSelBoxLineWidth", "GridGetSelBoxLineWidth", 0, "void", "0"},
        {"GridSetSelBoxLineWidth", "GridGetSelBoxLineWidth", -5, "void", "0"},
    };
    // The failure message carries the member and the value, as several members appear more than
    // once.
    for (const RoundTrip& c : cases) {
        EXPECT_EQ(c.setAnswer, Call(ctl, c.setter, {c.value})) << c.setter << " " << c.value;
        EXPECT_EQ(c.readBack, Call(ctl, c.getter)) << c.getter << " " << c.value;
    }
    // The fixed colours reach all three fixed default cells; the record
    // holds the selection colour and the resize switches the mouse obeys.
    for (BOOL fixedRow : {FALSE, TRUE})
        EXPECT_EQ(grid->GetDefaultCell(fixedRow, !fixedRow)->GetBackColor(), 0x010203u);
    // The default cell that is both fixed row and fixed column gets the fixed text colour.
    EXPECT_EQ(grid->GetDefaultCell(TRUE, TRUE)->GetTextColor(), 0x0A0B0Cu);
    // The selection background set through the member lands in the default-setting record, as does
    // the row-resize switch turned off above.
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_crSelColor, 0x404142);
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_bAllowResizeRow, 0);
    // Red 300 keeps only its low byte, 300 - 256 = 44 = 0x2C, green 2 goes in the next byte and
    // blue 3 in the top one, giving 0x03022C.
    EXPECT_EQ(Call(ctl, "GridRGB", {300, 2, 3}), N(0x03022C));
}

// Merges are refused for a negative row, an unordered range, column 6 or row 8 past the last line;
// 1,1 to 2,2 is taken and covers cell 2,2.
TEST_F(GridMembers, MergingSortingAndClearing)
{
    RunSteps(ctl, {
                      {"GridMergeCells", {-1, 1, 2, 2}, "0"},
                      {"GridMergeCells", {2, 2, 1, 3}, "0"},
                      {"GridMergeCells", {1, 1, 2, 6}, "0"},
                      {"GridMergeCells", {1, 1, 8, 2}, "0"},
                      {"GridMergeCells", {1, 1, 2, 2}, "-1"},
                  });
    // Checked on the grid, since the merge member answers only true or false.
    EXPECT_TRUE(grid->IsCellMerged(2, 2));
    // The second unmerge of the same cell answers 0 because nothing is merged there any more;
    // unmerging the whole sheet 0,0 to 7,5 then removes the 3,3 to 4,4 merge.
    RunSteps(ctl, {
                      {"GridUnMergeCellsEx", {2, 2}, "-1"},
                      {"GridUnMergeCellsEx", {2, 2}, "0"},
                      {"GridMergeCells", {3, 3, 4, 4}, "-1"},
                      {"GridUnMergeCells", {0, 0, 7, 5}, "-1"},
                  });
    EXPECT_FALSE(grid->IsCellMerged(4, 4));

    // Rows 5 to 7 of column 2 get pear, apple, fig and rows 1 to 4 get zz, so an ascending sort
    // puts apple, fig, pear in rows 1 to 3 ahead of the four zz.
    const char* texts[] = {"pear", "apple", "fig"};
    for (int i = 0; i < 3; ++i)
        grid->SetCellText(5 + i, 2, texts[i]);
    for (int r = 1; r < 5; ++r)
        grid->SetCellText(r, 2, "zz");
    EXPECT_EQ("-1", Call(ctl, "GridSortColumn", {2, 1}));
    EXPECT_STREQ(grid->GetCellText(1, 2).GetString(), "apple");
    EXPECT_STREQ(grid->GetCellText(3, 2).GetString(), "pear");
    // Column 9 is past the six columns, so the sort is refused.
    EXPECT_EQ("0", Call(ctl, "GridSortColumn", {9, 1}));
    // Sort type is refused for column 6; clearing 3,3 to 2,2 fails the order check, while rows 1
    // to 2 of column 2 answer 2, one for each of the two cells, and row 3 keeps pear.
    RunSteps(ctl, {
                      {"GridSetColumnSortType", {2, 1}, "-1"},
                      {"GridSetColumnSortType", {6, 1}, "0"},
                      {"GridClearRangeDatas", {3, 3, 2, 2}, "0"},   // the range check
                      {"GridClearRangeDatas", {1, 2, 2, 2}, "2"},
                  });
    EXPECT_STREQ(grid->GetCellText(1, 2).GetString(), "");
    EXPECT_STREQ(grid->GetCellText(3, 2).GetString(), "pear");
}

// The answered size is one less than what was set in each direction: width 41 gives 40 and height
// 21 gives 20.
TEST_F(GridMembers, RangeSizeAndPicturesAnswerTheirFailureValues)
{
    grid->SetColumnWidth(2, 41);
    grid->SetRowHeight(3, 21);
    // Arguments are given as row, column, row, column; a reversed range answers 0 with both
    // outputs 0.
    const Answer size = CallFull(ctl, "GridGetRangeSize", {3, 2, 3, 2});
    EXPECT_EQ("1", size.text);
    EXPECT_EQ((std::vector<LONG>{40, 20}), size.refs);
    const Answer bad = CallFull(ctl, "GridGetRangeSize", {3, 2, 2, 2});
    EXPECT_EQ("0", bad.text);
    EXPECT_EQ((std::vector<LONG>{0, 0}), bad.refs);

    // With an empty picture list the count is 0 and lookups and deletes answer -1; AddImageEx with
    // any length is refused here because the argument array carries no bytes, and the count stays
    // 0.
    RunSteps(ctl, {
                      {"GridGetImageCount", {}, "0"},
                      {"GridGetImageIndex", {0}, "-1"},
                      {"GridDeleteImage", {5}, "-1"},
                      {"GridAddImageEx", {0}, "-1"},
                      {"GridAddImageEx", {-4}, "-1"},
                      {"GridAddImageEx", {10}, "-1"},   // the array holds no bytes
                      {"GridGetImageCount", {}, "0"},
                      // Drawing needs a device context and a valid range.
                      {"GridDrawToBmp", {0, 0, 0, 100, 100, 1, 1, 2, 2, 0}, "0"},
                      {"GridDrawToBmp", {1, 0, 0, 100, 100, 2, 2, 1, 1, 0}, "0"},
                  });
}

// A 2 x 2 24-bit bottom-up BMP file.
std::vector<BYTE> SmallBmp()
{
    // Little-endian writers: u16 stores the low byte first, u32 the low half first, as the BMP
    // header layout needs.
    std::vector<BYTE> b;
    auto u16 = [&b](int v) { b.push_back(BYTE(v & 0xFF)); b.push_back(BYTE((v >> 8) & 0xFF)); };
    auto u32 = [&u16](int v) { u16(v & 0xFFFF); u16((v >> 16) & 0xFFFF); };
    b.push_back('B');
    b.push_back('M');
    // File header and start of the info header: file size 14 + 40 + 16 = 70, two reserved fields,
    // pixel offset 54, info header size 40, width 2, height 2.
    for (int v : {14 + 40 + 16, 0, 14 + 40, 40, 2, 2})
        u32(v);
    // One plane and 24 bits per pixel.
    u16(1);
    u16(24);
    // No compression, pixel data size 16, the two resolution fields, and no palette counts.
    for (int v : {0, 16, 2835, 2835, 0, 0})
        u32(v);
    // Each row is two 3-byte pixels, 6 bytes, padded with 2 zero bytes to 8 so rows stay 4-byte
    // aligned; two rows give the 16 data bytes.
    for (int row = 0; row < 2; ++row) {
        for (BYTE v : {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00})
            b.push_back(v);
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

// Writes the bytes under a name with a fixed prefix and returns the path; a failed open or short
// write fails the test but the path is still returned.
std::string WritePictureFile(const char* name, const std::vector<BYTE>& bytes)
{
    const std::string path = std::string("kivo_grid_members_") + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f);
    if (f != nullptr) {
        EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), f));
        EXPECT_EQ(0, std::fclose(f));
    }
    return path;
}

// A file that looks like a picture but does not decode is refused and the
// list stays as it was: no entry and no id spent.
TEST_F(GridMembers, GridAddImageTakesOnlyPicturesThatDecode)
{
    // The first 30 bytes stop before the 54-byte header ends, and the second file starts like a
    // PNG but stops before its header chunk's data, so both are refused.
    const std::vector<BYTE> bmp = SmallBmp();
    const std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    const std::string good = WritePictureFile("good.bmp", bmp);
    const std::string cut = WritePictureFile("cut.bmp", std::vector<BYTE>(bmp.begin(), bmp.begin() + 30));
    const std::string cutPng = WritePictureFile("cut.png", png);
    // The first accepted picture gets id 0.
    EXPECT_EQ(0, ctl.GridAddImage(good.c_str()));
    for (const std::string& path : {cut, cutPng}) {
        SCOPED_TRACE(path);
        // After each refusal the list still holds one picture whose id at index 0 is 0.
        EXPECT_EQ(-1, ctl.GridAddImage(path.c_str()));
        EXPECT_EQ(1, ctl.GridGetImageCount());
        EXPECT_EQ(0, ctl.GridGetImageIndex(0));
    }
    // The next good picture gets id 1, showing the refused files spent no id.
    EXPECT_EQ(1, ctl.GridAddImage(good.c_str()));
    EXPECT_EQ(2, ctl.GridGetImageCount());
    EXPECT_NE(nullptr, grid->GetPictureList().GetBitmap(1));
    for (const std::string& path : {good, cut, cutPng})
        std::remove(path.c_str());
}

// A file is judged by its kind, its first bytes and its length before the
// rest is read: a picture padded past the longest picture file the list
// takes is refused, and so is what is not a plain file on a disk (a device
// that never ends, a pipe nobody writes to, a folder), without waiting.
TEST_F(GridMembers, GridAddImageRefusesWhatCannotBeAPictureFileBeforeReadingIt)
{
    // One file is one byte past kMaxPictureFileBytes and one exactly that long; truncate extends
    // both with zero bytes after the valid picture.
    const std::vector<BYTE> bmp = SmallBmp();
    const std::string padded = WritePictureFile("padded.bmp", bmp);
    ASSERT_EQ(0, ::truncate(padded.c_str(), static_cast<off_t>(kMaxPictureFileBytes) + 1));
    const std::string fits = WritePictureFile("fits.bmp", bmp);
    ASSERT_EQ(0, ::truncate(fits.c_str(), static_cast<off_t>(kMaxPictureFileBytes)));
    // Any leftover fifo or folder from an earlier run is removed before it is made again.
    const std::string fifo = "kivo_grid_members_fifo.bmp";
    std::remove(fifo.c_str());
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string folder = "kivo_grid_members_folder.bmp";
    ::rmdir(folder.c_str());
    ASSERT_EQ(0, ::mkdir(folder.c_str(), 0700));

    // A caller that would wait on the pipe is let go by a writer that opens
    // and closes it, so a failure here fails instead of hanging.
    std::atomic<bool> done(false);
    // Waits up to 100 times 50 ms, 5 seconds, then opens the pipe for writing and closes it, which
    // lets a reader blocked on the pipe see end of file and return.
    std::thread guard([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    });
    // A call taking longer than 4 seconds, under the guard's 5, counts as having waited on the
    // pipe.
    const bool waited = [&] {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(-1, ctl.GridAddImage(fifo.c_str()));
        return std::chrono::steady_clock::now() - start > std::chrono::seconds(4);
    }();
    // Stops the guard early when the call returned in time, so the test does not sit out the full
    // wait.
    done = true;
    guard.join();
    // Removes every file and the folder made above; used on both the failing and the passing path.
    auto cleanUp = [&] {
        std::remove(padded.c_str());
        std::remove(fits.c_str());
        std::remove(fifo.c_str());
        ::rmdir(folder.c_str());
    };
    // On a pipe wait the test ends here, after cleaning up.
    if (waited) {
        // A reader that waits on a pipe reads a device without end too: the
        // devices below are not tried then.
        cleanUp();
        FAIL() << "waited on a pipe";
    }
    // Each of these is refused and leaves the list empty: the overlong file, two devices without
    // end, and a folder.
    for (const std::string& path : {padded, std::string("/dev/zero"), std::string("/dev/urandom"), folder}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(-1, ctl.GridAddImage(path.c_str()));
        EXPECT_EQ(0, ctl.GridGetImageCount());
    }
    // Exactly the longest length is taken.
    EXPECT_EQ(0, ctl.GridAddImage(fits.c_str()));
    cleanUp();
}

// Without a window the J selectors answer -1, the display style reads 0 and setting it answers 0.
TEST_F(GridMembers, WithoutAWindowNothingIsVisibleAndNoStyleIsSet)
{
    RunSteps(ctl, {
                      {"GridGetVisibleRangeJ", {0}, "-1"},
                      {"GridGetVisibleRangeJ", {3}, "-1"},
                      {"GridGetTopLeftJ", {0}, "-1"},
                      {"GridGetDisplayStyle", {}, "0"},
                      {"GridSetDisplayStyle", {1}, "0"},
                  });
    EXPECT_EQ("0", CallFull(ctl, "GridGetVisibleRange", {}).text);
    EXPECT_EQ("0", CallFull(ctl, "GridGetTopLeft", {}).text);
}

// ---- the default-setting record ---------------------------------------------------------

TEST_F(GridMembers, DefaultSettingGoesInAndOutAsCopies)
{
    // The member hands out an object holding a copy of the record, which GetKivoDefaultSetting
    // unpacks.
    Answer out = CallFull(ctl, "GridGetDefaultSetting", {});
    ASSERT_EQ("object", out.text);
    CGridDefaultSetting record;
    ASSERT_TRUE(GetKivoDefaultSetting(out.obj.get(), record));
    EXPECT_EQ(record.m_crSelColor, grid->GetDefaultSettingRecord().m_crSelColor);

    // A changed copy changes nothing until it is handed back.
    record.m_bEditable = 0;
    // The reset switches make the handed-back record also apply its row height and column width to
    // existing lines.
    record.m_bIMResetInitRowHeight = 1;
    record.m_nRowHeight = 33;
    record.m_bIMResetInitColWidth = 1;
    record.m_nColWidth = 71;
    record.m_strFontXml = "<font fontname = \"Arial\" fontsize = \"11\" ></font>";
    record.m_strSecondText = "second";
    // Still 1 on the grid: changing the local copy reaches nothing.
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_bEditable, 1);
    CKivoObjectPtr in = CreateKivoDefaultSettingObject(record);
    // The record goes in through the object argument that CallFull gives every argument.
    EXPECT_EQ("void", CallFull(ctl, "GridSetDefautSetting", {}, in.get()).text);
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_bEditable, 0);
    EXPECT_STREQ(grid->GetDefaultSettingRecord().m_strSecondText.GetString(), "second");
    // All 8 rows, fixed ones included, take height 33 and all 6 columns width 71; the font face
    // comes from the font XML.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(grid->GetRowHeight(r), 33) << r;
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid->GetColumnWidth(c), 71) << c;
    EXPECT_STREQ(grid->GetGridLogFont()->lfFaceName, "Arial");

    // The object handed out before keeps its own copy.
    CGridDefaultSetting first;
    // Reading the first object again gives editable 1, so it did not follow the later change.
    ASSERT_TRUE(GetKivoDefaultSetting(out.obj.get(), first));
    EXPECT_EQ(first.m_bEditable, 1);

    // No object, or an object of another kind, changes nothing.
    CKivoObjectPtr font = CreateKivoFontObject("");
    // A null object and a font object are both ignored: editable stays 0 and row heights stay 33.
    CallFull(ctl, "GridSetDefautSetting", {}, nullptr);
    CallFull(ctl, "GridSetDefautSetting", {}, font.get());
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_bEditable, 0);
    EXPECT_EQ(grid->GetRowHeight(2), 33);
}

// Side bits, as the checks below bear out: left 1, top 2, right 4, bottom 8; each call ORs its
// sides into the flags and sets their style, width and colour.
TEST_F(GridMembers, DefaultBorderSidesAreAddedToThoseAlreadySet)
{
    struct Case {
        long pos, style, width, colour;
        unsigned flags;   // the record's border flags afterwards
    };
    // Pos 2 sets top, pos 1 adds left for 3, pos 12 adds right and bottom for 15, and pos 1 again
    // only restyles left; 16 and -1 are not side masks and leave everything.
    const Case cases[] = {
        {2, 1, 3, 0xFF00, 2},
        {1, 0, 2, 0xFF, 3},         // the left side keeps the top side
        {12, 2, 1, 0xAB, 15},
        {1, 3, 4, 0xCD, 15},
        {16, 0, 9, 1, 15},          // not a side mask: nothing
        {-1, 0, 9, 1, 15},
    };
    for (const Case& c : cases) {
        // The answer is not checked; only the record's flags and sides are.
        Call(ctl, "GridSetDefCellBorder", {c.pos, c.style, c.width, c.colour});
        EXPECT_EQ(grid->GetDefaultSettingRecord().m_wBorderFlags, c.flags) << c.pos;
    }
    const CGridDefaultSetting& record = grid->GetDefaultSettingRecord();
    // Left holds the last pos-1 call (colour 0xCD, width 4), top the first call, right and bottom
    // the pos-12 call.
    EXPECT_EQ(record.m_borders[BorderEdgeLeft].colour, 0xCD);
    EXPECT_EQ(record.m_borders[BorderEdgeLeft].lineWidth, 4);
    EXPECT_EQ(record.m_borders[BorderEdgeTop].colour, 0xFF00);
    EXPECT_EQ(record.m_borders[BorderEdgeTop].lineStyle, 1);
    EXPECT_EQ(record.m_borders[BorderEdgeRight].colour, 0xAB);
    EXPECT_EQ(record.m_borders[BorderEdgeBottom].lineStyle, 2);
}

// ---- with windows ---------------------------------------------------------------------------

class GridMembersInWindow : public ::testing::Test {
protected:
    // The counts are set before the control window exists, then the control is created inside a
    // 640 by 480 parent and messages are pumped so creation finishes before the grid and its
    // window are read.
    void SetUp() override
    {
        Headless::Reset();
        ASSERT_TRUE(parent.CreateEx(0, kParentClass, "host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                    CRect(0, 0, 640, 480), nullptr, 0));
        ASSERT_EQ("-1", Call(ctl, "RowSetCount", {100}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetCount", {30}));
        ASSERT_EQ("-1", Call(ctl, "RowSetFixedCount", {1}));
        ASSERT_EQ("-1", Call(ctl, "ColumnSetFixedCount", {1}));
        ASSERT_TRUE(ctl.CreateControl(parent.GetSafeHwnd(), CRect(0, 0, 400, 300)));
        PlatformPumpMessages();
        grid = ctl.GetGrid()->GetGridCtrl();
        gridWindow = ctl.GetGrid()->GetGridWindow()->GetSafeHwnd();
    }
    // The control is destroyed before its parent window.
    void TearDown() override
    {
        ctl.DestroyWindow();
        parent.DestroyWindow();
    }
    // True when any invalidation recorded for the window asked for the background to be erased.
    static bool Erased(HWND window)
    {
        for (const Headless::InvalidateRecord& r : Headless::Invalidations(window))
            if (r.erase)
                return true;
        return false;
    }

    CWnd parent;
    CKivoSheetCtrl ctl;
    CGridCtrl* grid = nullptr;
    HWND gridWindow = nullptr;
};

// Top-left starts at 1,1, the first scrollable cell; top-left has only selectors 0 and 1, the
// visible range refuses 4. Setting top-left refuses fixed row 0 and column 30, one past the last.
TEST_F(GridMembersInWindow, VisibleRangeAndTopLeft)
{
    RunSteps(ctl, {
                      {"GridGetTopLeftJ", {0}, "1"},
                      {"GridGetTopLeftJ", {1}, "1"},
                      {"GridGetTopLeftJ", {2}, "-1"},
                      {"GridGetVisibleRangeJ", {0}, "1"},
                      {"GridGetVisibleRangeJ", {1}, "1"},
                      {"GridGetVisibleRangeJ", {4}, "-1"},
                      {"GridSetTopLeft", {0, 3}, "0"},    // the scroll checks
                      {"GridSetTopLeft", {5, 30}, "0"},
                      {"GridSetCellEdit", {2, 2}, "-1"},
                      {"GridEndCellEdit", {}, "-1"},
                  });
    // The focus cell is set directly so the scroll can be seen not to move it.
    grid->SetFocusCell(2, 2);
    EXPECT_EQ("-1", Call(ctl, "GridSetTopLeft", {20, 4}));
    EXPECT_EQ("20", Call(ctl, "GridGetTopLeftJ", {0}));
    EXPECT_EQ("4", Call(ctl, "GridGetTopLeftJ", {1}));
    // The visible range starts at the new top row.
    EXPECT_EQ("20", Call(ctl, "GridGetVisibleRangeJ", {0}));
    // The focus cell stays, selected alone.
    EXPECT_EQ(grid->GetFocusCell(), CGridCellPos(2, 2));
    EXPECT_EQ("1", Call(ctl, "GridGetSelectedCount"));
    // The same top-left cell again only reselects the focus cell.
    EXPECT_EQ("-1", Call(ctl, "GridSetTopLeft", {20, 4}));
    EXPECT_EQ("20", Call(ctl, "GridGetTopLeftJ", {0}));
}

// Setting answers 1 only when the edge actually changes; 1 adds it, any other value removes it.
TEST_F(GridMembersInWindow, DisplayStyleIsReadFromTheWindowItChanges)
{
    RunSteps(ctl, {
                      {"GridGetDisplayStyle", {}, "1"},   // the grid window starts with the edge
                      {"GridSetDisplayStyle", {0}, "1"},
                      {"GridGetDisplayStyle", {}, "0"},
                      {"GridSetDisplayStyle", {1}, "1"},
                      {"GridGetDisplayStyle", {}, "1"},
                      {"GridSetDisplayStyle", {1}, "0"},   // no change
                      {"GridSetDisplayStyle", {2}, "1"},   // any other value removes the edge
                      {"GridGetDisplayStyle", {}, "0"},
                  });
}

TEST_F(GridMembersInWindow, DisplayModesSetTheirLineColours)
{
    // The record's selection colour is set beforehand so mode 0 can be seen to overwrite it.
    grid->GetDefaultSettingRecord().m_crSelColor = 0x123;
    EXPECT_EQ("void", Call(ctl, "GridSetDisplayMode", {0}));
    EXPECT_EQ("0", Call(ctl, "GridGetDisplayMode"));
    EXPECT_EQ(N(0x808080), Call(ctl, "GridGetFixedLineColor"));
    EXPECT_EQ(N(0x6B2708), Call(ctl, "GridGetFixedSelLineColor"));
    EXPECT_EQ(grid->GetDefaultSettingRecord().m_crSelColor, 0xF5ECEA);
    // The grid fills the control's client area.
    CRect client;
    // Compares widths only, as the client rect and window rect are in different coordinates.
    ctl.GetClientRect(&client);
    CRect gridRect;
    CWnd::FromHandle(gridWindow)->GetWindowRect(&gridRect);
    EXPECT_EQ(gridRect.Width(), client.Width());
    EXPECT_EQ("void", Call(ctl, "GridSetDisplayMode", {1}));
    EXPECT_EQ("1", Call(ctl, "GridGetDisplayMode"));
    EXPECT_EQ(N(0xCEB69E), Call(ctl, "GridGetFixedLineColor"));
    EXPECT_EQ(N(0x3196F7), Call(ctl, "GridGetFixedSelLineColor"));
}

// For each member: whether the grid window and the control window got an invalidation that erases
// the background.
TEST_F(GridMembersInWindow, RedrawMarks)
{
    struct Case {
        const char* name;
        std::vector<long> args;
        bool gridErased;
        bool ctlErased;
    };
    const std::vector<Case> cases = {
        {"GridAutoSizeAll", {}, true, true},
        {"GridAutoSizeCol", {2}, true, true},
        {"GridAutoSizeRow", {2}, true, true},
        {"GridAutoSizeRows", {}, true, true},
        {"GridAutoSizeCols", {}, true, true},
        {"GridSetFixedTextColor", {5}, true, true},
        {"GridSetTextBkColor", {5}, true, true},
        {"GridSetRowEvenBkColor", {5}, true, false},
        {"GridCancelRowOddBkColor", {}, true, false},
        {"GridSetTopLeft", {3, 3}, true, false},
        {"GridSetFixedBkColor", {5}, true, true},
        {"GridSetTextColor", {5}, true, true},
        {"GridSortColumn", {2, 1}, true, true},
        {"GridRefresh", {}, true, true},
        {"GridSetRowOddBkColor", {5}, true, false},
        {"GridCancelRowEvenBkColor", {}, true, false},
        {"GridSetAllowDraw", {1}, true, false},
        {"GridSetDisplayMode", {1}, true, false},
        {"GridSetBackColor", {5}, false, false},
        {"GridSetFreezeTopRows", {1}, false, false},
        {"GridGetSelectMode", {}, false, false},
        {"GridSetSelBoxLineWidth", {2}, false, false},
    };
    // Pending messages are pumped and both windows' records cleared before each call, so only that
    // call's invalidations are counted.
    for (const Case& c : cases) {
        PlatformPumpMessages();
        Headless::ClearInvalidations(ctl.GetSafeHwnd());
        Headless::ClearInvalidations(gridWindow);
        Call(ctl, c.name, c.args);
        EXPECT_EQ(Erased(gridWindow), c.gridErased) << c.name;
        EXPECT_EQ(Erased(ctl.GetSafeHwnd()), c.ctlErased) << c.name;
    }
}

// A reversed range and row 100, past the last of rows 0 to 99, answer null; a valid range answers
// an object.
TEST_F(GridMembersInWindow, RangeObjectCoversItsRange)
{
    EXPECT_EQ("null", Call(ctl, "GridGetRangeObject", {3, 3, 2, 2}));
    EXPECT_EQ("null", Call(ctl, "GridGetRangeObject", {1, 1, 100, 2}));
    Answer range = CallFull(ctl, "GridGetRangeObject", {1, 1, 2, 3});
    ASSERT_EQ("object", range.text);
}

}  // namespace
