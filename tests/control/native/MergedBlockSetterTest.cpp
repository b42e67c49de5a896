// Setting a property of a cell of a merged block, through the Cell members:
// the property changes over the whole block and nothing else does. The block
// keeps its owner's content (a text, a number that stays a number) whichever
// of its cells is addressed, whether it was merged with or without a window
// (a merge without one leaves the covered cells as they were), and after a
// save and reopen.
#include "control/DispInvoke.h"
#include "control/KivoSheetCtrl.h"
#include "platform/Wnd.h"
#include "platform/headless/Headless.h"

#include "MemberInvoke.h"
#include "SavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using membercall::Num;
using membercall::Str;
using membercall::V;

namespace {

const char kFont[] = "<font fontname = \"Arial\" fontsize = \"14\" ></font>";
const char kFormat[] = "<format datatype = \"numeric\" decimal = \"3\" ></format>";

// A setter given a new value, and the getter that reads it back: the getter's
// answer for the set cell, as a text.
struct SetterCase {
    const char* setter;
    std::vector<V> value;        // arguments after row and column
    const char* getter;
    std::vector<V> getterArgs;   // arguments after row and column
    const char* expect;          // what the getter answers afterwards
    // The getter whose answer the setter takes back whole, when it is not
    // the one above (which reads one attribute of the element set).
    const char* ownGetter = nullptr;
};

const std::vector<SetterCase>& Setters()
{
    static const std::vector<SetterCase> cases = {
        {"CellSetTextColor", {255}, "CellGetTextColor", {}, "255"},
        {"CellSetBackColor", {0x00FF00}, "CellGetBackColor", {}, "65280"},
        {"CellSetSelBackColor", {0x0000FF}, "CellGetSelBackColor", {}, "255"},
        {"CellSetReadOnly", {1}, "CellIsReadOnly", {}, "-1"},
        {"CellSetTipText", {"tip"}, "CellGetTipText", {}, "tip"},
        {"CellSetDisplayTip", {1}, "CellIsDisplayTip", {}, "-1"},
        {"CellSetDisplayEllipsis", {1}, "CellIsDisplayEllipsis", {}, "-1"},
        {"CellSetTextFont", {kFont}, "CellGetTextFontProperty", {"fontsize"}, "14", "CellGetTextFont"},
        {"CellSetTextFontProperty", {"fontsize", "16"}, "CellGetTextFontProperty", {"fontsize"}, "16"},
        {"CellSetTextFormat", {kFormat}, "CellGetTextFormatProperty", {"decimal"}, "3", "CellGetTextFormat"},
        {"CellSetTextFormatProperty", {"datatype", "currency"}, "CellGetTextFormatProperty", {"datatype"}, "currency"},
        {"CellSetAlign", {1}, "CellGetAlign", {}, "1"},
        {"CellSetTextWrap", {1}, "CellIsTextWrap", {}, "1"},
        {"CellSetInputType", {1}, "CellGetInputType", {}, "1"},
        {"CellSetInputLimit", {1, 0.0, 100.0}, "CellGetInputLimitJ", {1}, "100"},
        {"CellSetBorder", {15, 1, 0x808080, 2}, "CellGetBorderFlags", {}, "15"},
    };
    return cases;
}

std::string Shown(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

std::string Read(CKivoSheetCtrl& ctl, const char* getter, int row, int col, const std::vector<V>& more)
{
    std::vector<V> args = {row, col};
    args.insert(args.end(), more.begin(), more.end());
    const membercall::Outcome out = membercall::Invoke(ctl, getter, args);
    return out.result.type == DispType::String ? membercall::Text(out.result) : Shown(membercall::Number(out.result));
}

// A control with or without a window, holding two blocks: (1, 1)-(2, 2)
// whose owner holds "own", and (1, 4)-(2, 5) whose owner holds 42.75, both
// in a number format.
class Sheet : public membercall::HostedControl {
public:
    explicit Sheet(bool windowed) : HostedControl(windowed)
    {
        Num(*ctl, "RowSetCount", {6});
        Num(*ctl, "ColumnSetCount", {7});
        Num(*ctl, "CellSetValue", {1, 1, "own"});
        Num(*ctl, "CellSetTextFormat", {1, 1, "<format datatype = \"numeric\" decimal = \"1\" ></format>"});
        Num(*ctl, "CellSetValueEx", {1, 4, 42.75});
        Num(*ctl, "CellSetTextFormat", {1, 4, "<format datatype = \"numeric\" decimal = \"2\" ></format>"});
        Num(*ctl, "GridMergeCells", {1, 1, 2, 2});
        Num(*ctl, "GridMergeCells", {1, 4, 2, 5});
    }
};

// The blocks show what their owners hold.
void ExpectContentKept(CKivoSheetCtrl& ctl)
{
    EXPECT_EQ(Str(ctl, "CellGetValue", {1, 1}), "own");
    EXPECT_EQ(Num(ctl, "CellGetValueEx", {1, 4}), 42.75);
    EXPECT_NE(Num(ctl, "CellGetDataType", {1, 4}), 0) << "the number's cell stays a number cell";
    EXPECT_EQ(Num(ctl, "CellIsMerged", {2, 2}), -1);
    EXPECT_EQ(Num(ctl, "CellIsMerged", {2, 5}), -1);
}


// A block of another shape or place, its owner dressed before the merge as a
// script dresses a title (colours, a font, an alignment, a tip), its covered
// cells following the defaults or dressed otherwise: the covered cells of a
// block merged without a window read otherwise than its owner.
struct BlockCase {
    const char* name;
    int r1, c1, r2, c2;
    bool number;    // the owner holds 42.75, else a text
    bool remerge;   // merged, unmerged and merged again
    bool dressCovered = false;       // the covered cells get a font, alignment and tint of their own
    const char* control = nullptr;   // the owner's control, given before its content
};

const BlockCase kBlocks[] = {
    {"2x2 text", 1, 1, 2, 2, false, false},
    {"2x2 text, covered cells dressed", 1, 1, 2, 2, false, false, true},
    {"2x2 number", 1, 4, 2, 5, true, false},
    {"1x2 text", 1, 1, 1, 2, false, false},
    {"2x1 number", 1, 4, 2, 4, true, false},
    {"text at the last row and column", 4, 5, 5, 6, false, false, true},
    {"number merged again after an unmerge", 1, 4, 2, 5, true, true},
    {"combo box", 1, 1, 2, 2, false, false, false,
     "<control controltype = \"combobox\" datasource = \"Quarterly report,Yearly report\" ></control>"},
};

// The sheet of one block.
void MakeBlock(CKivoSheetCtrl& ctl, const BlockCase& b)
{
    Num(ctl, "RowSetCount", {6});
    Num(ctl, "ColumnSetCount", {7});
    if (b.control != nullptr)
        Num(ctl, "CellSetControl", {b.r1, b.c1, b.control});
    if (b.number) {
        Num(ctl, "CellSetValueEx", {b.r1, b.c1, 42.75});
        Num(ctl, "CellSetTextFormat", {b.r1, b.c1, "<format datatype = \"numeric\" decimal = \"2\" ></format>"});
    } else {
        Num(ctl, "CellSetValue", {b.r1, b.c1, "Quarterly report"});
    }
    Num(ctl, "CellSetTextFont", {b.r1, b.c1, "<font fontname = \"Arial\" fontsize = \"18\" bold = \"1\" ></font>"});
    Num(ctl, "CellSetTextColor", {b.r1, b.c1, 0x0000C0});
    Num(ctl, "CellSetBackColor", {b.r1, b.c1, 0xCCE0FF});
    Num(ctl, "CellSetAlign", {b.r1, b.c1, 2});
    Num(ctl, "CellSetTipText", {b.r1, b.c1, "title"});
    Num(ctl, "CellSetSelBackColor", {b.r1, b.c1, 0xFFFF00});
    for (int r = b.r1; r <= b.r2; ++r) {
        for (int c = b.c1; c <= b.c2; ++c) {
            if (!b.dressCovered || (r == b.r1 && c == b.c1))
                continue;
            Num(ctl, "CellSetTextFont", {r, c, "<font fontname = \"Arial\" fontsize = \"9\" ></font>"});
            Num(ctl, "CellSetAlign", {r, c, 0});
            Num(ctl, "CellSetSelBackColor", {r, c, 0x00FFFF});
        }
    }
    if (b.remerge) {
        Num(ctl, "GridMergeCells", {b.r1, b.c1, b.r2, b.c2});
        Num(ctl, "GridUnMergeCells", {b.r1, b.c1, b.r2, b.c2});
    }
    Num(ctl, "GridMergeCells", {b.r1, b.c1, b.r2, b.c2});
}

// The owner, a covered cell in the owner's row, one in a later row and the
// block's last cell, each once.
std::vector<std::pair<int, int>> AddressedCells(const BlockCase& b)
{
    std::vector<std::pair<int, int>> cells = {{b.r1, b.c1}};
    for (const std::pair<int, int>& at : {std::make_pair(b.r1, b.c2), std::make_pair(b.r2, b.c1),
                                          std::make_pair(b.r2, b.c2)})
        if (std::find(cells.begin(), cells.end(), at) == cells.end())
            cells.push_back(at);
    return cells;
}

// What every cell of the block holds as its value, row by row.
std::vector<std::string> BlockValues(CKivoSheetCtrl& ctl, const BlockCase& b)
{
    std::vector<std::string> values;
    for (int r = b.r1; r <= b.r2; ++r)
        for (int c = b.c1; c <= b.c2; ++c)
            values.push_back(Str(ctl, "CellGetValue", {r, c}));
    return values;
}

void ExpectOwnerKept(CKivoSheetCtrl& ctl, const BlockCase& b)
{
    if (b.number) {
        EXPECT_EQ(Num(ctl, "CellGetValueEx", {b.r1, b.c1}), 42.75);
        EXPECT_NE(Num(ctl, "CellGetDataType", {b.r1, b.c1}), 0) << "the number's cell stays a number cell";
    } else {
        EXPECT_EQ(Str(ctl, "CellGetValue", {b.r1, b.c1}), "Quarterly report");
    }
    EXPECT_EQ(Num(ctl, "CellIsMerged", {b.r2, b.c2}), -1);
}

// The Base64 string of the sheet once the block's rows fit their cells (the
// font and wrap members fit the row of the cell they set).
std::string Fitted(CKivoSheetCtrl& ctl, const BlockCase& b)
{
    for (int r = b.r1; r <= b.r2; ++r)
        Num(ctl, "GridAutoSizeRow", {r});
    return Str(ctl, "GridSaveBase64String", {""});
}

// A setter and its getter, as a script writes back what it read: the
// getter's arguments after row and column (an attribute's name) come before
// the value.
struct PairCase {
    const char* setter;
    const char* getter;
    std::vector<V> key;
};

const PairCase kPairs[] = {
    {"CellSetTextColor", "CellGetTextColor", {}},
    {"CellSetBackColor", "CellGetBackColor", {}},
    {"CellSetSelBackColor", "CellGetSelBackColor", {}},
    {"CellSetReadOnly", "CellIsReadOnly", {}},
    {"CellSetTipText", "CellGetTipText", {}},
    {"CellSetDisplayTip", "CellIsDisplayTip", {}},
    {"CellSetDisplayEllipsis", "CellIsDisplayEllipsis", {}},
    {"CellSetTextFont", "CellGetTextFont", {}},
    {"CellSetTextFontProperty", "CellGetTextFontProperty", {"fontsize"}},
    {"CellSetTextFontProperty", "CellGetTextFontProperty", {"bold"}},
    {"CellSetTextFormat", "CellGetTextFormat", {}},
    {"CellSetTextFormatProperty", "CellGetTextFormatProperty", {"decimal"}},
    {"CellSetTextFormatProperty", "CellGetTextFormatProperty", {"datatype"}},
    {"CellSetAlign", "CellGetAlign", {}},
    {"CellSetTextWrap", "CellIsTextWrap", {}},
    {"CellSetInputType", "CellGetInputType", {}},
    {"CellSetHide", "CellIsHide", {}},
    {"CellSetControl", "CellGetControl", {}},
};

// Where the block comes from: merged in this control, or read from a file
// that a control with or without a window wrote.
struct Source {
    const char* name;
    bool madeInWindow;
    bool openedInWindow;
    bool reopened;
};

const Source kSources[] = {
    {"merged without a window", false, false, false},
    {"merged without a window, opened in one", false, true, true},
    {"merged in a window, opened without one", true, false, true},
};

// A control holding the block as the source makes it.
std::unique_ptr<membercall::HostedControl> Hold(const BlockCase& b, const Source& source)
{
    if (!source.reopened) {
        auto held = std::make_unique<membercall::HostedControl>(source.openedInWindow);
        MakeBlock(*held->ctl, b);
        return held;
    }
    std::string saved;
    {
        membercall::HostedControl maker(source.madeInWindow);
        MakeBlock(*maker.ctl, b);
        saved = Str(*maker.ctl, "GridSaveBase64String", {""});
    }
    auto held = std::make_unique<membercall::HostedControl>(source.openedInWindow);
    EXPECT_EQ(Num(*held->ctl, "GridOpenBase64String", {saved, ""}), 1);
    return held;
}

}  // namespace

// Every appearance setter on every cell of both blocks, with and without a
// window, given a new value and given what its getter answered: the block's
// content stays; a new value reads the same on the addressed cell and the
// owner, the getter's own answer leaves both as they read (a covered cell of
// a block merged without a window may read otherwise than its owner); a save
// and reopen keeps it.
TEST(MergedBlockSetters, ASetterOnAnyCellOfABlockKeepsTheBlocksContent)
{
    for (bool windowed : {false, true}) {
        if (windowed)
            Headless::Reset();
        for (const SetterCase& c : Setters()) {
            for (bool own : {false, true}) {
                for (int at = 0; at < 4; ++at) {
                    const int row = 1 + at / 2;
                    const int dc = at % 2;
                    for (int owner : {1, 4}) {
                        const int col = owner + dc;
                        SCOPED_TRACE(testing::Message() << (windowed ? "window " : "no window ") << c.setter
                                                        << (own ? " (own value)" : "") << " at " << row << ", "
                                                        << col);
                        Sheet sheet(windowed);
                        CKivoSheetCtrl& ctl = *sheet.ctl;
                        std::vector<V> args = {row, col};
                        const std::string before = Read(ctl, c.getter, row, col, c.getterArgs);
                        const std::string ownerBefore = Read(ctl, c.getter, 1, owner, c.getterArgs);
                        if (own) {
                            // The getter's answer given back: a number or a text.
                            const std::string got = c.ownGetter != nullptr ? Read(ctl, c.ownGetter, row, col, {})
                                                                           : before;
                            if (c.value.size() != 1)
                                continue;
                            args.push_back(c.value[0].isText ? V(got) : V(std::stod(got)));
                        } else {
                            args.insert(args.end(), c.value.begin(), c.value.end());
                        }
                        Num(ctl, c.setter, args);
                        ExpectContentKept(ctl);
                        const std::string shown = Read(ctl, c.getter, row, col, c.getterArgs);
                        const std::string ownerShown = Read(ctl, c.getter, 1, owner, c.getterArgs);
                        if (!own) {
                            EXPECT_EQ(shown, c.expect);
                        } else {
                            EXPECT_EQ(shown, before);
                            EXPECT_EQ(ownerShown, ownerBefore);
                        }
                        if (!own || windowed) {
                            EXPECT_EQ(ownerShown, shown) << "the owner shows it";
                        }

                        const std::string saved = Str(ctl, "GridSaveBase64String", {""});
                        CKivoSheetCtrl reopened;
                        ASSERT_EQ(Num(reopened, "GridOpenBase64String", {saved, ""}), 1);
                        ExpectContentKept(reopened);
                        EXPECT_EQ(Read(reopened, c.getter, 1, owner, c.getterArgs), ownerShown);
                    }
                }
            }
        }
    }
}

// The members that delete a part of a cell's format, on a covered cell.
TEST(MergedBlockSetters, DeletingAPropertyOfACoveredCellKeepsTheBlocksContent)
{
    const struct {
        const char* setter;
        std::vector<V> first;
        const char* deleter;
        std::vector<V> deleted;
        const char* getter;   // the property as the block shows it, or none
    } cases[] = {
        {"CellSetTextFontProperty", {"fontsize", "16"}, "CellDelTextFontProperty", {"fontsize"},
         "CellGetTextFontProperty"},
        {"CellSetTextFormatProperty", {"decimal", "2"}, "CellDelTextFormatProperty", {"decimal"},
         "CellGetTextFormatProperty"},
        {"CellSetBorder", {15, 1, 0, 1}, "CellDelBorder", {15}, nullptr},
    };
    for (bool windowed : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (windowed ? "window " : "no window ") << c.deleter);
            Sheet sheet(windowed);
            CKivoSheetCtrl& ctl = *sheet.ctl;
            for (int owner : {1, 4}) {
                std::vector<V> set = {1, owner};
                set.insert(set.end(), c.first.begin(), c.first.end());
                Num(ctl, c.setter, set);
                std::vector<V> del = {2, owner + 1};
                del.insert(del.end(), c.deleted.begin(), c.deleted.end());
                // What the covered cell held of the property (a block merged
                // without a window may leave it nothing to delete: the owner
                // already held the value set, so the set changed nothing).
                const bool held = c.getter != nullptr && !Str(ctl, c.getter, del).empty();
                Num(ctl, c.deleter, del);
                ExpectContentKept(ctl);
                // The block shows its owner: a property deleted from a cell
                // of the block is gone from the block.
                if (held) {
                    std::vector<V> get = {1, owner};
                    get.insert(get.end(), c.deleted.begin(), c.deleted.end());
                    EXPECT_EQ(Str(ctl, c.getter, get), "") << "the block still shows the deleted property";
                }
            }
        }
    }
}

// Writing back what a getter answered, on any cell of a block whose covered
// cells read otherwise than its owner (a merge without a window leaves them
// as they were): the Base64 string, the saved file and the modified marks
// stay byte for byte what they were, and the owner keeps its content.
TEST(MergedBlockSetters, WritingBackAGettersAnswerLeavesTheSavedSheetAsItWas)
{
    Headless::Reset();
    savedstate::Fixture files;
    for (const Source& source : kSources) {
        for (const BlockCase& b : kBlocks) {
            for (const PairCase& p : kPairs) {
                for (const std::pair<int, int>& at : AddressedCells(b)) {
                    SCOPED_TRACE(testing::Message() << source.name << ", " << b.name << ": " << p.setter << "("
                                                    << p.getter << ") at " << at.first << ", " << at.second);
                    auto held = Hold(b, source);
                    CKivoSheetCtrl& ctl = *held->ctl;
                    // The font and wrap members fit the row to its cells: a
                    // defined change, made first.
                    for (int r = b.r1; r <= b.r2; ++r)
                        Num(ctl, "GridAutoSizeRow", {r});
                    const savedstate::SheetState before = files.State(ctl);
                    std::vector<V> args = {at.first, at.second};
                    args.insert(args.end(), p.key.begin(), p.key.end());
                    const CDispResult got = membercall::Invoke(ctl, p.getter, args).result;
                    if (got.type == DispType::String)
                        args.push_back(V(membercall::Text(got)));
                    else
                        args.push_back(V(membercall::Number(got)));
                    membercall::Invoke(ctl, p.setter, args);
                    EXPECT_EQ(savedstate::Changes(before, files.State(ctl)), "");
                    ExpectOwnerKept(ctl, b);
                }
            }
        }
    }
}

// A new value given through any cell of a block merged without a window
// reaches every cell of the block and nothing else changes: each cell reads
// the value back, the owner keeps its content and the covered cells stay as
// empty as they were, also after a save and reopen.
TEST(MergedBlockSetters, ANewValueReachesEveryCellOfAWindowlessBlockAndNothingElse)
{
    for (const BlockCase& b : kBlocks) {
        for (const SetterCase& c : Setters()) {
            for (const std::pair<int, int>& at : AddressedCells(b)) {
                SCOPED_TRACE(testing::Message() << b.name << ": " << c.setter << " at " << at.first << ", "
                                                << at.second);
                membercall::HostedControl held(false);
                CKivoSheetCtrl& ctl = *held.ctl;
                MakeBlock(ctl, b);
                const std::vector<std::string> values = BlockValues(ctl, b);
                std::vector<V> args = {at.first, at.second};
                args.insert(args.end(), c.value.begin(), c.value.end());
                Num(ctl, c.setter, args);

                CKivoSheetCtrl reopened;
                ASSERT_EQ(Num(reopened, "GridOpenBase64String", {Str(ctl, "GridSaveBase64String", {""}), ""}), 1);
                for (CKivoSheetCtrl* sheet : {&ctl, &reopened}) {
                    for (int r = b.r1; r <= b.r2; ++r)
                        for (int col = b.c1; col <= b.c2; ++col)
                            EXPECT_EQ(Read(*sheet, c.getter, r, col, c.getterArgs), c.expect)
                                << "cell " << r << ", " << col;
                    EXPECT_EQ(BlockValues(*sheet, b), values);
                    ExpectOwnerKept(*sheet, b);
                }
            }
        }
    }
}

// In a window a merge copies its owner over the block, so a block's cells
// are alike: a new value given through any of its cells leaves the sheet
// byte for byte as giving it to the owner and copying the owner over the
// block does.
TEST(MergedBlockSetters, InAWindowABlockEndsAsItsOwnerCopiedOverIt)
{
    Headless::Reset();
    for (const BlockCase& b : kBlocks) {
        for (const SetterCase& c : Setters()) {
            // A border set on a block also reaches the cells along its outline.
            if (std::string(c.setter) == "CellSetBorder")
                continue;
            std::string copied;
            {
                membercall::HostedControl held(true);
                MakeBlock(*held.ctl, b);
                std::vector<V> args = {b.r1, b.c1};
                args.insert(args.end(), c.value.begin(), c.value.end());
                Num(*held.ctl, c.setter, args);
                // Merging the block again copies its owner over it.
                Num(*held.ctl, "GridMergeCells", {b.r1, b.c1, b.r2, b.c2});
                copied = Fitted(*held.ctl, b);
            }
            for (const std::pair<int, int>& at : AddressedCells(b)) {
                SCOPED_TRACE(testing::Message() << b.name << ": " << c.setter << " at " << at.first << ", "
                                                << at.second);
                membercall::HostedControl held(true);
                MakeBlock(*held.ctl, b);
                std::vector<V> args = {at.first, at.second};
                args.insert(args.end(), c.value.begin(), c.value.end());
                Num(*held.ctl, c.setter, args);
                EXPECT_EQ(Fitted(*held.ctl, b), copied);
            }
        }
    }
}
