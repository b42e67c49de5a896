// A cell that follows the defaults - the corner, a header cell of the fixed
// title row or column, a body cell nobody styled, a slot nobody wrote to -
// answers the defaults' alignment, font and selection tint. Given exactly
// what it answered, it keeps following them: the saved file and the Base64
// string stay byte for byte and the modified marks stay, with the grid's own
// defaults or changed ones, with or without a window, after a reopen from the
// string. Given anything else, a header cell takes it as its own, as always.
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoObjects.gen.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/Wnd.h"
#include "platform/headless/Headless.h"

#include "MemberInvoke.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using membercall::Num;
using membercall::Str;
using membercall::V;

namespace {

const int kRows = 8;
const int kCols = 6;
const char kTitleFont[] = "<font fontname = \"Arial\" fontsize = \"12\" weight = \"FW_BOLD\" ></font>";

// Cells of each kind: (row, column, what it is).
struct Place {
    int row;
    int col;
    const char* what;
};

const std::vector<Place> kPlaces = {
    {0, 0, "the corner"},
    {0, 3, "a header of the title row"},
    {4, 0, "a header of the title column"},
    {1, 0, "a header of the second fixed row"},
    {0, 2, "a header with an alignment, font and tint of its own"},
    {5, 4, "a body cell holding a text"},
    {3, 4, "a covered cell of a merged block"},
    {6, 5, "a slot nobody wrote to"},
};

// Two fixed rows and one fixed column; a header styled by hand; a merged
// block holding a text in a font of its own (merged in the control's window
// or without one); rows not fitted to their cells, so the
// font setters change nothing but the cell.
void BuildSheet(CKivoSheetCtrl& ctl)
{
    Num(ctl, "RowSetCount", {kRows});
    Num(ctl, "ColumnSetCount", {kCols});
    Num(ctl, "RowSetFixedCount", {2});
    Num(ctl, "ColumnSetFixedCount", {1});
    Num(ctl, "GridSetAllowAutoSizeRow", {0});
    Num(ctl, "CellSetAlign", {0, 2, 2});
    Num(ctl, "CellSetTextFont", {0, 2, kTitleFont});
    Num(ctl, "CellSetSelBackColor", {0, 2, 0x00C0C0});
    // Each cell of the block in the owner's font, so that a merge without a
    // window, which leaves the covered cells as they were, shows it too.
    Num(ctl, "CellSetValue", {3, 3, "block"});
    for (int r = 3; r <= 4; ++r)
        for (int c = 3; c <= 4; ++c)
            Num(ctl, "CellSetTextFont", {r, c, kTitleFont});
    Num(ctl, "GridMergeCells", {3, 3, 4, 4});
    Num(ctl, "CellSetValue", {5, 4, "text"});
    Num(ctl, "RowSetHeight", {5, 40});
}

// Puts the properties of the grid's default setting object by name, then
// gives it back to the grid.
void ChangeDefaults(CKivoSheetCtrl& ctl, const std::vector<std::pair<std::string, V>>& values)
{
    membercall::Outcome setting = membercall::Invoke(ctl, "GridGetDefaultSetting", {});
    ASSERT_TRUE(setting.result.obj);
    CKivoObject& object = *setting.result.obj;
    int count = 0;
    const CObjectMemberInfo* members = KivoObjectMembers(object.GetKivoClass(), &count);
    for (const auto& value : values) {
        bool put = false;
        for (int i = 0; i < count && !put; ++i) {
            if (members[i].argc != 1 || "put_" + value.first != members[i].name)
                continue;
            CDispArg arg;
            membercall::FillArg(arg, members[i].args[0], value.second);
            CDispResult ignored;
            HRESULT hr = kKivoOk;
            put = InvokeKivoObjectMember(object, i, &arg, ignored, hr);
        }
        ASSERT_TRUE(put) << value.first;
    }
    CDispArg arg;
    arg.type = DispType::Object;
    arg.obj = &object;
    CDispResult ignored;
    ASSERT_TRUE(InvokeKivoSheetMember(ctl, *FindKivoSheetMemberByName("GridSetDefautSetting"), DispCall::Method, &arg,
                                      ignored));
}

// Everything the rule compares: the string, the file, every mark.
class Saved {
public:
    std::string State(CKivoSheetCtrl& ctl)
    {
        std::string state = Str(ctl, "GridSaveBase64String", {""}) + "|" + m_file.Save(ctl) + "|";
        state += ctl.GetGrid()->GetGridCtrl()->GetModified() ? "M" : "-";
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                state += Num(ctl, "CellIsModified", {r, c}) != 0 ? "m" : ".";
        return state;
    }

private:
    membercall::SavedTemplate m_file;
};

// A getter's answer for a cell, as a text.
std::string Answer(CKivoSheetCtrl& ctl, const char* getter, int row, int col, const std::vector<V>& more)
{
    std::vector<V> args = {row, col};
    args.insert(args.end(), more.begin(), more.end());
    const membercall::Outcome got = membercall::Invoke(ctl, getter, args);
    return got.result.type == DispType::String ? membercall::Text(got.result)
                                                : std::to_string(static_cast<long>(membercall::Number(got.result)));
}

// Calls a member whose last argument is an object.
double WithObject(CKivoSheetCtrl& ctl, const char* name, int row, int col, CKivoObject* object)
{
    const CMemberInfo* m = FindKivoSheetMemberByName(name);
    EXPECT_NE(m, nullptr) << name;
    if (m == nullptr)
        return 0;
    std::vector<CDispArg> args(3);
    membercall::FillArg(args[0], m->args[0], V(row));
    membercall::FillArg(args[1], m->args[1], V(col));
    args[2].type = DispType::Object;
    args[2].obj = object;
    CDispResult r;
    EXPECT_TRUE(InvokeKivoSheetMember(ctl, *m, DispCall::Method, args.data(), r)) << name;
    return membercall::Number(r);
}

// Each pair: the setter given what its getter answered for one cell.
struct WriteBack {
    const char* name;
    std::function<void(CKivoSheetCtrl&, int, int)> call;
};

const std::vector<WriteBack>& WriteBacks()
{
    static const std::vector<WriteBack> pairs = {
        {"CellSetAlign",
         [](CKivoSheetCtrl& ctl, int r, int c) {
             EXPECT_EQ(Num(ctl, "CellSetAlign", {r, c, Num(ctl, "CellGetAlign", {r, c})}), -1);
         }},
        {"CellSetSelBackColor",
         [](CKivoSheetCtrl& ctl, int r, int c) {
             EXPECT_EQ(Num(ctl, "CellSetSelBackColor", {r, c, Num(ctl, "CellGetSelBackColor", {r, c})}), -1);
         }},
        {"CellSetTextFont",
         [](CKivoSheetCtrl& ctl, int r, int c) {
             EXPECT_EQ(Num(ctl, "CellSetTextFont", {r, c, Str(ctl, "CellGetTextFont", {r, c})}), -1);
         }},
        {"CellSetTextFontProperty",
         [](CKivoSheetCtrl& ctl, int r, int c) {
             // Every attribute the font text holds, one at a time.
             const std::string font = Str(ctl, "CellGetTextFont", {r, c});
             const std::regex attribute("([A-Za-z_]+)\\s*=\\s*\"");
             int seen = 0;
             for (std::sregex_iterator it(font.begin(), font.end(), attribute), end; it != end; ++it, ++seen) {
                 const std::string key = (*it)[1].str();
                 const std::string value = Str(ctl, "CellGetTextFontProperty", {r, c, key});
                 EXPECT_GE(Num(ctl, "CellSetTextFontProperty", {r, c, key, value}), 0) << key;
             }
             EXPECT_GT(seen, 0) << font;
         }},
        {"CellSetTextFontEx",
         [](CKivoSheetCtrl& ctl, int r, int c) {
             membercall::Outcome font = membercall::Invoke(ctl, "CellGetTextFontEx", {r, c});
             ASSERT_TRUE(font.result.obj);
             EXPECT_EQ(WithObject(ctl, "CellSetTextFontEx", r, c, font.result.obj.get()), 1);
         }},
    };
    return pairs;
}

// The sheet as a string, built in a control with or without a window.
std::string SheetString(bool windowed, bool changedDefaults)
{
    Headless::Reset();
    membercall::HostedControl built(windowed);
    BuildSheet(*built.ctl);
    if (changedDefaults)
        ChangeDefaults(*built.ctl, {{"strFontXml", V("<font fontname = \"Courier New\" fontsize = \"11\" ></font>")},
                                    {"dwTextAlign", V(0x25)}});
    return Str(*built.ctl, "GridSaveBase64String", {""});
}

// A variant of the sheet and where it is tried.
struct Variant {
    const char* what;
    bool windowed;
    bool changedDefaults;
    bool reopened;   // opened from its string in a fresh control
};

const std::vector<Variant> kVariants = {
    {"without a window", false, false, false},
    {"in a window", true, false, false},
    {"without a window, the grid's font and text format changed", false, true, false},
    {"in a window, the grid's font and text format changed", true, true, false},
    {"reopened from its string without a window", false, false, true},
    {"reopened from its string in a window", true, true, true},
};

// A control holding the variant's sheet.
std::unique_ptr<membercall::HostedControl> Open(const Variant& v)
{
    if (!v.reopened) {
        Headless::Reset();
        auto hosted = std::make_unique<membercall::HostedControl>(v.windowed);
        BuildSheet(*hosted->ctl);
        if (v.changedDefaults)
            ChangeDefaults(*hosted->ctl,
                           {{"strFontXml", V("<font fontname = \"Courier New\" fontsize = \"11\" ></font>")},
                            {"dwTextAlign", V(0x25)}});
        return hosted;
    }
    const std::string sheet = SheetString(!v.windowed, v.changedDefaults);
    Headless::Reset();
    auto hosted = std::make_unique<membercall::HostedControl>(v.windowed);
    EXPECT_EQ(Num(*hosted->ctl, "GridOpenBase64String", {sheet, ""}), 1);
    return hosted;
}

}  // namespace

TEST(DefaultFollowingPairs, AnsweredValueWrittenBackChangesNothing)
{
    Saved saved;
    for (const Variant& v : kVariants) {
        for (const WriteBack& pair : WriteBacks()) {
            for (const Place& place : kPlaces) {
                SCOPED_TRACE(std::string(v.what) + ", " + pair.name + " on " + place.what);
                auto hosted = Open(v);
                CKivoSheetCtrl& ctl = *hosted->ctl;
                // Reading the font of a body cell under a font of the grid's
                // makes that font the cell's own (as painting or measuring
                // it does), which the file then holds: the sheet is compared
                // as read.
                Str(ctl, "CellGetTextFont", {place.row, place.col});
                const std::string before = saved.State(ctl);
                pair.call(ctl, place.row, place.col);
                EXPECT_TRUE(saved.State(ctl) == before) << "the sheet changed";
            }
        }
    }
}

// A header cell given another value holds it as its own: the getter answers
// it, the file changes, and a reopen from the string answers it too.
TEST(DefaultFollowingPairs, HeaderGivenAnotherValueTakesIt)
{
    struct Case {
        const char* setter;
        std::vector<V> value;
        const char* getter;
        std::vector<V> getterArgs;
        const char* expect;
    };
    const std::vector<Case> cases = {
        {"CellSetAlign", {10}, "CellGetAlign", {}, "10"},
        {"CellSetAlign", {4}, "CellGetAlign", {}, "4"},   // the header's own 37 answers 5
        {"CellSetSelBackColor", {0x00FF00}, "CellGetSelBackColor", {}, "65280"},
        {"CellSetTextFont", {kTitleFont}, "CellGetTextFontProperty", {"weight"}, "FW_BOLD"},
        {"CellSetTextFontProperty", {"fontsize", "20"}, "CellGetTextFontProperty", {"fontsize"}, "20"},
    };
    Saved saved;
    for (bool windowed : {false, true}) {
        for (const Case& k : cases) {
            for (const Place& place : {kPlaces[0], kPlaces[1], kPlaces[2]}) {
                SCOPED_TRACE(std::string(windowed ? "in a window, " : "without a window, ") + k.setter + " on " +
                             place.what);
                Headless::Reset();
                membercall::HostedControl hosted(windowed);
                CKivoSheetCtrl& ctl = *hosted.ctl;
                BuildSheet(ctl);
                // The title row's headers carry generated letters in 37.
                Num(ctl, "CellSetAlign", {place.row, place.col, 0x25});
                const std::string before = saved.State(ctl);
                std::vector<V> args = {place.row, place.col};
                args.insert(args.end(), k.value.begin(), k.value.end());
                EXPECT_NE(Num(ctl, k.setter, args), 0);
                EXPECT_FALSE(saved.State(ctl) == before) << "the header did not take it";
                EXPECT_EQ(Answer(ctl, k.getter, place.row, place.col, k.getterArgs), k.expect);

                membercall::HostedControl reopened(windowed);
                EXPECT_EQ(Num(*reopened.ctl, "GridOpenBase64String", {Str(ctl, "GridSaveBase64String", {""}), ""}), 1);
                EXPECT_EQ(Answer(*reopened.ctl, k.getter, place.row, place.col, k.getterArgs), k.expect);
            }
        }
    }
}

// Under a selection colour of the grid's own, a cell without a tint of its
// own shows that colour, not the stored one it answers: given the stored
// one, it takes it as its own tint, a change it shows.
TEST(DefaultFollowingPairs, StoredTintUnderTheGridsSelectionColourBecomesTheCellsOwn)
{
    Saved saved;
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "in a window" : "without a window");
        Headless::Reset();
        membercall::HostedControl hosted(windowed);
        CKivoSheetCtrl& ctl = *hosted.ctl;
        BuildSheet(ctl);
        ChangeDefaults(ctl, {{"crSelColor", V(0x00FFFF)}});
        CGridCtrl* grid = ctl.GetGrid()->GetGridCtrl();
        for (const Place& place : {kPlaces[0], kPlaces[1], kPlaces[5]}) {
            SCOPED_TRACE(place.what);
            ASSERT_EQ(grid->GetCellToRead(place.row, place.col)->GetSelectionTint(grid), 0x00FFFFu);
            const std::string before = saved.State(ctl);
            const double stored = Num(ctl, "CellGetSelBackColor", {place.row, place.col});
            EXPECT_EQ(Num(ctl, "CellSetSelBackColor", {place.row, place.col, stored}), -1);
            EXPECT_EQ(grid->GetCellToRead(place.row, place.col)->GetSelectionTint(grid), static_cast<COLORREF>(stored));
            EXPECT_FALSE(saved.State(ctl) == before);
        }
    }
}
