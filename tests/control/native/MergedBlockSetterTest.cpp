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

#include <gtest/gtest.h>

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
        {"CellSetTextFont", {kFont}, "CellGetTextFontProperty", {"fontsize"}, "14"},
        {"CellSetTextFontProperty", {"fontsize", "16"}, "CellGetTextFontProperty", {"fontsize"}, "16"},
        {"CellSetTextFormat", {kFormat}, "CellGetTextFormatProperty", {"decimal"}, "3"},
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

}  // namespace

// Every appearance setter on every cell of both blocks, with and without a
// window, given a new value and given what its getter answered: the block's
// content stays, the property reads the same on the addressed cell and the
// owner, and a save and reopen keeps both.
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
                        if (own) {
                            // The getter's answer given back: a number or a text.
                            const std::string got = Read(ctl, c.getter, row, col, c.getterArgs);
                            if (c.value.size() != 1)
                                continue;
                            args.push_back(c.value[0].isText ? V(got) : V(std::stod(got)));
                        } else {
                            args.insert(args.end(), c.value.begin(), c.value.end());
                        }
                        Num(ctl, c.setter, args);
                        ExpectContentKept(ctl);
                        const std::string shown = Read(ctl, c.getter, row, col, c.getterArgs);
                        if (!own) {
                            EXPECT_EQ(shown, c.expect);
                        }
                        EXPECT_EQ(Read(ctl, c.getter, 1, owner, c.getterArgs), shown) << "the owner shows it";

                        const std::string saved = Str(ctl, "GridSaveBase64String", {""});
                        CKivoSheetCtrl reopened;
                        ASSERT_EQ(Num(reopened, "GridOpenBase64String", {saved, ""}), 1);
                        ExpectContentKept(reopened);
                        EXPECT_EQ(Read(reopened, c.getter, 1, owner, c.getterArgs), shown);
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
    } cases[] = {
        {"CellSetTextFontProperty", {"fontsize", "16"}, "CellDelTextFontProperty", {"fontsize"}},
        {"CellSetTextFormatProperty", {"decimal", "2"}, "CellDelTextFormatProperty", {"decimal"}},
        {"CellSetBorder", {15, 1, 0, 1}, "CellDelBorder", {15}},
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
                Num(ctl, c.deleter, del);
                ExpectContentKept(ctl);
            }
        }
    }
}
