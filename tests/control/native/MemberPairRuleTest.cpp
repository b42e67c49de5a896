// Writing back what a member answered changes nothing. On a sheet rich in
// state, opened into a fresh control, every Get/Set pair of the control's
// members (the Cell, Row, Column, Grid, PRT and DB families and the control's
// properties) and every property of the automation objects the members hand
// out is given what its getter answered, cell by cell, row by row, column by
// column where it takes them; after each member the Base64 string and the
// saved file are byte for byte what they were and the modified marks are
// unchanged. The pairs are found in the generated member tables, not listed
// here: a new pair is covered as soon as it is declared, and one whose
// arguments cannot be carried over from its getter fails until it is named
// below with its reason.
#include "control/DispInvoke.h"
#include "control/GridPort.h"
#include "control/KivoObjects.gen.h"
#include "control/KivoSheetCtrl.h"
#include "grid/GridCtrl.h"
#include "platform/Wnd.h"
#include "platform/headless/Headless.h"

#include "MemberInvoke.h"
#include "SavedState.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

using membercall::Num;
using membercall::Str;
using membercall::V;
using savedstate::Changes;
using savedstate::Fixture;
using savedstate::SheetState;

namespace {

// Setters whose getter is named otherwise than Set -> Get or Is.
const std::map<std::string, std::string> kGetterOf = {
    {"CellSetDateType", "CellGetDataType"},
    {"GridSetDefautSetting", "GridGetDefaultSetting"},
    {"PRTUseDefalutPrinter", "PRTIsUseDefalutPrinter"},
};

// Pairs whose setter cannot take what the getter answers: they are no
// read-back of one stored value.
const std::map<std::string, std::string> kNotAPair = {
    {"GridSetSkinDir", "a folder of skin bitmaps read when set; the getter answers the folder, the sheet keeps none"},
};

// Pairs the system defines to change something when given their getter's
// answer, and why.
const std::map<std::string, std::string> kDefinedToChange = {
    {"CellSetValue", "a text setter marks the cell it sets modified; a number cell given its text holds a text"},
    {"CellSetValueEx", "a number setter marks the cell modified; a text cell given the 0 it answers holds a number"},
    {"CellSetItemData", "setting a cell's data marks it modified"},
    {"CellSetControlType", "a control type set again makes the cell anew: its control text is the type's own"},
    {"CellSetHide", "showing a cell also makes it editable and shows its tip: a read-only cell stops being so"},
    {"CellSetBackColor", "a header cell given a colour holds it as its own back colour, which is stored; a fixed cell "
                         "with its own back colour and no fixed back colour answers -1 and paints with the header default"},
    {"CellSetTextWrap", "setting a cell's wrap always fits its row to its cells: a row given a height of its own "
                        "takes the height its cells need"},
    {"CellSetTextFont", "while the grid fits rows to their cells (on unless switched off) a font set fits the cell's "
                        "row: a row given a height of its own takes the height its cells need"},
    {"CellSetTextFontProperty", "while the grid fits rows to their cells a font attribute set fits the cell's row, "
                                "as a whole font does"},
    {"CellSetTextFontEx", "a font object's properties given their own answers write a weight that is not bold as the "
                          "empty value: the font carried says weight \"\" where the cell says \"FW_NORMAL\", and "
                          "the cell takes it"},
    {"CellSetBorder", "a side set again is set on the facing side of every neighbour along the block's outline too"},
    {"RowSetTextColor", "a row's colour is read from one cell and written to every cell of the row"},
    {"RowSetBackColor", "a row's colour is read from one cell and written to every cell of the row"},
    {"ColumnSetTextColor", "a column's colour is read from one cell and written to every cell of the column"},
    {"ColumnSetBackColor", "a column's colour is read from one cell and written to every cell of the column"},
    {"RowGetObject.crTextColor", "a row object reads one cell and writes every cell of its row"},
    {"RowGetObject.strValue", "a row object reads one cell and writes every cell of its row, marking them modified"},
    {"RowGetObject.dbValueEx", "a row object reads one cell and writes every cell of its row, marking them modified"},
    {"RowGetObject.iTextWrap", "a row object reads one cell and writes every cell of its row"},
    {"RowGetObject.iReadOnly", "a row object reads one cell and writes every cell of its row"},
    {"RowGetObject.nAlign", "a row object reads one cell and writes every cell of its row"},
    {"ColumnGetObject.crBackColor", "a column object reads one cell and writes every cell of its column"},
    {"ColumnGetObject.strValue", "a column object reads one cell and writes every cell, marking them modified"},
    {"ColumnGetObject.dbValueEx", "a column object reads one cell and writes every cell, marking them modified"},
    {"GridGetRangeObject.crBackColor", "a range object reads one cell and writes every cell of its range"},
    {"GridGetRangeObject.crTextColor", "a range object reads one cell and writes every cell of its range"},
    {"GridGetRangeObject.iTextWrap", "a range object reads one cell and writes every cell of its range"},
    {"GridGetRangeObject.iReadOnly", "a range object reads one cell and writes every cell of its range"},
    {"GridGetRangeObject.nAlign", "a range object reads one cell and writes every cell of its range"},
    {"GridGetRangeObject.strValue", "a range object reads one cell and writes every cell, marking them modified"},
    {"GridGetRangeObject.dbValueEx", "a range object reads one cell and writes every cell, marking them modified"},
    {"GridGetTree.Value", "a tree's value setter marks the cell it sets modified, as every value setter does"},
    {"GridGetTreeEx.Value", "a tree's value setter marks the cell it sets modified, as every value setter does"},
    {"GridGetTree.ValueEx", "a tree's number written back makes its text cell a number cell"},
    {"GridGetTreeEx.ValueEx", "a tree's number written back makes its text cell a number cell"},
};

// Pairs that do not hold yet: what they change. Each is a fault still open.
const std::map<std::string, std::string> kNotYetHolding = {
};

std::vector<std::string> ArgNames(const CMemberInfo& m)
{
    std::vector<std::string> names;
    for (int i = 0; i < m.argc; ++i)
        names.push_back(m.argNames != nullptr && m.argNames[i] != nullptr ? m.argNames[i] : "");
    return names;
}

// A pair as the tables give it: which of the setter's arguments come from the
// getter's arguments (the others, in order, take the getter's answer and then
// its by-reference values, or only these).
struct Pair {
    const CMemberInfo* setter = nullptr;
    const CMemberInfo* getter = nullptr;
    std::vector<int> fromGetterArg;   // per setter argument: the getter argument, or -1
    std::vector<int> getterIns;       // the getter's by-value arguments
    std::vector<int> getterOuts;      // its by-reference ones
    bool resultCarried = false;       // the answer fills the first free argument
    bool skipWhenFalse = false;       // only the by-reference values carried: a false answer found nothing
};

bool Carriable(DispType from, DispType to)
{
    auto base = [](DispType t) {
        switch (t) {
        case DispType::RefShort: return DispType::Short;
        case DispType::RefLong: return DispType::Long;
        case DispType::RefDouble: return DispType::Double;
        case DispType::RefString: return DispType::String;
        case DispType::Bool: return DispType::Short;
        default: return t;
        }
    };
    const DispType a = base(from);
    const DispType b = base(to);
    return a == b || (a == DispType::Short && b == DispType::Long) || (a == DispType::Long && b == DispType::Short);
}

// Fills p from the two members; false when the setter's arguments cannot be
// carried over.
bool MapPair(Pair& p)
{
    const CMemberInfo& s = *p.setter;
    const CMemberInfo& g = *p.getter;
    for (int i = 0; i < g.argc; ++i)
        (IsByRef(g.args[i]) ? p.getterOuts : p.getterIns).push_back(i);
    p.fromGetterArg.assign(static_cast<size_t>(s.argc), -1);
    // The getter's by-value arguments: by name, else as the setter's first ones.
    const std::vector<std::string> sNames = ArgNames(s);
    const std::vector<std::string> gNames = ArgNames(g);
    bool byName = true;
    for (int gi : p.getterIns) {
        bool found = false;
        for (int si = 0; si < s.argc && !found; ++si) {
            if (sNames[static_cast<size_t>(si)] == gNames[static_cast<size_t>(gi)] && s.args[si] == g.args[gi] &&
                p.fromGetterArg[static_cast<size_t>(si)] < 0) {
                p.fromGetterArg[static_cast<size_t>(si)] = gi;
                found = true;
            }
        }
        byName = byName && found;
    }
    if (!byName) {
        p.fromGetterArg.assign(static_cast<size_t>(s.argc), -1);
        if (p.getterIns.size() > static_cast<size_t>(s.argc))
            return false;
        for (size_t k = 0; k < p.getterIns.size(); ++k) {
            if (s.args[k] != g.args[p.getterIns[k]])
                return false;
            p.fromGetterArg[k] = p.getterIns[k];
        }
    }
    std::vector<int> free;
    for (int si = 0; si < s.argc; ++si)
        if (p.fromGetterArg[static_cast<size_t>(si)] < 0)
            free.push_back(si);
    const size_t outs = p.getterOuts.size();
    if (free.size() == outs + 1 && g.result != DispType::Void) {
        p.resultCarried = true;
        if (!Carriable(g.result, s.args[free[0]]))
            return false;
        for (size_t k = 0; k < outs; ++k)
            if (!Carriable(g.args[p.getterOuts[k]], s.args[free[k + 1]]))
                return false;
        return true;
    }
    if (outs > 0 && free.size() == outs) {
        p.skipWhenFalse = true;
        for (size_t k = 0; k < outs; ++k)
            if (!Carriable(g.args[p.getterOuts[k]], s.args[free[k]]))
                return false;
        return true;
    }
    return false;
}

struct PairList {
    std::vector<Pair> pairs;
    std::vector<std::string> unmapped;   // a getter exists, the arguments do not carry over
};

PairList FindPairs()
{
    PairList list;
    int count = 0;
    const CMemberInfo* members = KivoSheetMembers(&count);
    const std::regex setName("^(Cell|Row|Column|Grid|PRT|DB)(Set|Use)(.*)$");
    for (int i = 0; i < count; ++i) {
        const CMemberInfo& s = members[i];
        const std::string name = s.name;
        std::smatch parts;
        if (s.property || !std::regex_match(name, parts, setName))
            continue;
        std::vector<std::string> candidates;
        auto alias = kGetterOf.find(name);
        if (alias != kGetterOf.end())
            candidates.push_back(alias->second);
        candidates.push_back(parts[1].str() + "Get" + parts[3].str());
        candidates.push_back(parts[1].str() + "Is" + parts[3].str());
        const CMemberInfo* getter = nullptr;
        for (const std::string& c : candidates)
            if ((getter = FindKivoSheetMemberByName(c.c_str())) != nullptr)
                break;
        if (getter == nullptr)
            continue;
        Pair p;
        p.setter = &s;
        p.getter = getter;
        if (MapPair(p))
            list.pairs.push_back(p);
        else
            list.unmapped.push_back(name);
    }
    return list;
}

// ---- the sheet -------------------------------------------------------------

const int kRows = 14;
const int kCols = 9;
const int kTreeRow = 8;
const int kTreeCol = 7;

// Calls a method of an automation object by name with texts and numbers.
void CallObject(CKivoObject& object, const std::string& name, const std::vector<V>& values)
{
    int count = 0;
    const CObjectMemberInfo* members = KivoObjectMembers(object.GetKivoClass(), &count);
    for (int i = 0; i < count; ++i) {
        if (name != members[i].name)
            continue;
        std::vector<CDispArg> args(static_cast<size_t>(members[i].argc > 0 ? members[i].argc : 1));
        for (int a = 0; a < members[i].argc && static_cast<size_t>(a) < values.size(); ++a)
            membercall::FillArg(args[static_cast<size_t>(a)], members[i].args[a], values[static_cast<size_t>(a)]);
        CDispResult r;
        HRESULT hr = kKivoOk;
        EXPECT_TRUE(InvokeKivoObjectMember(object, i, args.data(), r, hr)) << name;
        return;
    }
    ADD_FAILURE() << "no member " << name;
}

// Texts, numbers with many digits, a held 0, a date, formulas, two merged
// blocks (a text and a number), a row tree, check, combo, numeric, button
// and URL cells, rich text, fonts, borders, colours, formats, tips, memos,
// ids, input limits, hidden lines, frozen bands, print settings with a
// custom paper, a connection with a data set and a bind.
void BuildSheet(CKivoSheetCtrl& ctl)
{
    Num(ctl, "RowSetCount", {kRows});
    Num(ctl, "ColumnSetCount", {kCols});
    Num(ctl, "RowSetFixedCount", {1});
    Num(ctl, "ColumnSetFixedCount", {1});

    Num(ctl, "CellSetValue", {1, 1, "Quarterly report"});
    Num(ctl, "CellSetTextFont", {1, 1, "<font fontname = \"Arial\" fontsize = \"16\" bold = \"1\" ></font>"});
    Num(ctl, "CellSetBackColor", {1, 1, 0xCCE0FF});
    Num(ctl, "GridMergeCells", {1, 1, 1, 4});
    Num(ctl, "CellSetValueEx", {3, 5, 42.75});
    Num(ctl, "CellSetTextFormat", {3, 5, "<format datatype = \"numeric\" decimal = \"2\" ></format>"});
    Num(ctl, "GridMergeCells", {3, 5, 4, 6});

    Num(ctl, "CellSetValue", {2, 1, "plain text"});
    Num(ctl, "CellSetValueEx", {2, 2, 3.14159265358979});
    Num(ctl, "CellSetValueEx", {2, 3, 123456789.987654});
    Num(ctl, "CellSetValueEx", {2, 4, 0.0});   // a held 0
    Num(ctl, "CellSetTextColor", {2, 1, 0x0000C0});
    Num(ctl, "CellSetAlign", {2, 1, 1});
    Num(ctl, "CellSetTextWrap", {2, 1, 1});
    Num(ctl, "CellSetTipText", {2, 1, "a tip"});
    Num(ctl, "CellSetDisplayTip", {2, 1, 1});
    Num(ctl, "CellSetMemo", {2, 2, "a memo"});
    Num(ctl, "CellSetId", {2, 3, "total"});
    Num(ctl, "CellSetReadOnly", {2, 3, 1});
    Num(ctl, "CellSetItemData", {2, 4, 77});
    Num(ctl, "CellSetInputType", {2, 2, 1});
    Num(ctl, "CellSetInputLimit", {2, 2, 1, -10.0, 1000.5});
    Num(ctl, "CellSetSelBackColor", {2, 2, 0x00FFFF});
    Num(ctl, "CellSetDisplayEllipsis", {2, 1, 1});
    Num(ctl, "CellSetBorder", {2, 1, 15, 1, 0x808080, 2});
    Num(ctl, "CellSetBorder", {5, 2, 8, 2, 0x000000, 1});
    Num(ctl, "CellSetTextFormat", {2, 2, "<format datatype = \"numeric\" decimal = \"6\" ></format>"});

    Num(ctl, "CellSetControl", {5, 1, "<control controltype = \"datetime\" ></control>"});
    Num(ctl, "CellSetValue", {5, 1, "2024-03-05"});
    Num(ctl, "CellSetFormula", {6, 2, "=B3*2"});
    Num(ctl, "CellSetFormula", {6, 3, "=SUM(B3:D3)"});
    Num(ctl, "CellSetControl", {7, 1, "<control controltype = \"checkbox\" ></control>"});
    Num(ctl, "CellSetControl", {7, 2, "<control controltype = \"combobox\" datasource = \"north,south\" ></control>"});
    Num(ctl, "CellSetValue", {7, 2, "south"});
    Num(ctl, "CellSetControl", {7, 3, "<control controltype = \"numeric\" ></control>"});
    Num(ctl, "CellSetValueEx", {7, 3, 9876.54321});
    Num(ctl, "CellSetControl", {7, 4, "<control controltype = \"button\" btntext = \"Go\" ></control>"});
    Num(ctl, "CellSetControl", {7, 5, "<control controltype = \"url\" ></control>"});
    Num(ctl, "CellSetValue", {7, 5, "http://example.invalid/"});
    Num(ctl, "CellSetControl", {7, 6, "<control controltype = \"superedit\" ></control>"});
    Num(ctl, "CellSetValue", {7, 6, "rich text"});

    Num(ctl, "ColumnSetControlTree", {kTreeRow, kTreeCol, "<control treerow = \"1,2,2,1\" ></control>"});
    for (int r = 0; r < 4; ++r)
        Num(ctl, "CellSetValue", {kTreeRow + r, kTreeCol, std::to_string(10 + r).c_str()});

    Num(ctl, "RowSetBackColor", {9, 0xF0F0F0});
    Num(ctl, "ColumnSetTextColor", {8, 0x404040});
    Num(ctl, "RowSetHeight", {3, 40});
    Num(ctl, "ColumnSetWidth", {2, 120});
    Num(ctl, "RowSetHide", {12, 1});
    Num(ctl, "ColumnSetHide", {8, 1});
    Num(ctl, "GridSetFreezeTopRows", {1});
    Num(ctl, "GridSetDefCellBorder", {1, 0, 1, 0x808080});   // each side its own border
    Num(ctl, "GridSetDefCellBorder", {2, 0, 1, 0x202020});
    Num(ctl, "GridSetDefCellBorder", {4, 0, 2, 0x808080});
    Num(ctl, "GridSetDefCellBorder", {8, 2, 1, 0x808080});
    Num(ctl, "GridSetFreezeLeftCols", {1});

    Num(ctl, "PRTSetUserPaper", {2100, 2970});
    Num(ctl, "PRTSetOrientation", {2});
    Num(ctl, "PRTSetCopies", {2});
    Num(ctl, "PRTSetCollate", {1});
    Num(ctl, "PRTSetHeaderLeft", {"left"});
    Num(ctl, "PRTSetFooterRight", {"page &p"});
    Num(ctl, "PRTSetHeaderFont", {1, "<font fontname = \"Arial\" fontsize = \"9\" ></font>"});
    Num(ctl, "PRTSetRepeatRange", {"1:1", 0});

    membercall::Outcome connection = membercall::Invoke(ctl, "DBAddConnection", {"sales"});
    ASSERT_TRUE(connection.result.obj) << "a connection";
    CallObject(*connection.result.obj, "AddDataSet", {"rows"});
    Num(ctl, "DBSetConnectionString", {"sales", "Provider=SQLite;Data Source=/nonexistent/sales.db"});
    Num(ctl, "DBSetDSSql", {"sales", "rows", "select region, amount from sales"});
    membercall::Outcome bind = membercall::Invoke(ctl, "DBAddBind", {"body"});
    ASSERT_TRUE(bind.result.obj) << "a bind";
    CallObject(*bind.result.obj, "SetKivoSource", {"sales", "rows"});
}

// The sheet as the designer makes a template, in a control with a window
// whose merges copy each block's owner over the block, or as a script makes
// it in a control without one, whose merges leave the covered cells as they
// were.
std::string MakeSheetBase64(bool windowed)
{
    Headless::Reset();
    membercall::HostedControl hosted(windowed);
    BuildSheet(*hosted.ctl);
    return Str(*hosted.ctl, "GridSaveBase64String", {""});
}

// A control holding the sheet as opened from its string, with or without a
// window.
class Opened : public membercall::HostedControl {
public:
    Opened(const std::string& base64, bool windowed) : HostedControl(windowed)
    {
        EXPECT_EQ(Num(*ctl, "GridOpenBase64String", {base64, ""}), 1);
    }
};

// ---- carrying values -------------------------------------------------------

// The attribute names of an element text: the words before " = ".
std::vector<std::string> AttributeNames(const std::string& text)
{
    std::vector<std::string> names;
    const std::regex attribute("([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*\"");
    for (std::sregex_iterator it(text.begin(), text.end(), attribute), end; it != end; ++it)
        names.push_back((*it)[1].str());
    return names;
}

// The values each by-value argument of a getter takes over the sheet, keyed by
// the argument's name; the whole element getter of a property getter gives
// the attribute names present in the cell.
using Args = std::vector<V>;

std::vector<Args> Calls(CKivoSheetCtrl& ctl, const Pair& p, std::string& missing)
{
    const CMemberInfo& g = *p.getter;
    const std::vector<std::string> names = ArgNames(g);
    std::vector<std::string> ins;
    for (int i : p.getterIns)
        ins.push_back(names[static_cast<size_t>(i)]);
    std::vector<Args> calls;
    const std::string getter = g.name;
    if (ins.empty())
        return {Args{}};
    if (ins.size() >= 2 && (ins[0] == "nRow" || ins[0] == "nStartRow") && (ins[1] == "nCol" || ins[1] == "nStartCol")) {
        const bool tree = ins[0] == "nStartRow";
        CGridCtrl* grid = ctl.GetGrid()->GetGridCtrl();
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) {
                if (tree && (r != kTreeRow || c != kTreeCol))
                    continue;
                // A cell nobody wrote to is a blank slot: a setter makes it a
                // cell of its own, which the file then holds.
                if (grid->GetCellIfMade(r, c) == nullptr)
                    continue;
                if (ins.size() == 2) {
                    calls.push_back({r, c});
                } else if (ins[2] == "strPropertyName" || ins[2] == "strAttName") {
                    // The attributes the cell's whole element holds.
                    std::string whole = getter.substr(0, getter.size() - std::string("Property").size());
                    for (const std::string& a : AttributeNames(Str(ctl, whole, {r, c})))
                        calls.push_back({r, c, a});
                } else if (ins[2] == "nBorderFlag") {
                    for (int side : {1, 2, 4, 8})
                        calls.push_back({r, c, side});
                } else {
                    missing = ins[2];
                }
            }
        }
        return calls;
    }
    if (ins.size() == 1 && ins[0] == "nRow") {
        for (int r = 0; r < kRows; ++r)
            calls.push_back({r});
        return calls;
    }
    if (ins.size() == 1 && ins[0] == "nCol") {
        for (int c = 0; c < kCols; ++c)
            calls.push_back({c});
        return calls;
    }
    if (ins.size() == 1 && ins[0] == "iPos")
        return {{0}, {1}, {2}};
    if (ins.size() == 1 && ins[0] == "nFlags")
        return {{0}, {1}};
    if (ins.size() == 1 && ins[0] == "strBindName")
        return {{"body"}};
    if (ins.size() == 1 && ins[0] == "nIndex" && getter.find("Bind") != std::string::npos) {
        for (int i = 0; i < Num(ctl, "DBGetBindCount", {}); ++i)
            calls.push_back({i});
        return calls;
    }
    missing = ins[0];
    return calls;
}

// Gives each property of an object what its getter answered (an indexed one,
// a border side, at each index).
void RoundTripProperties(CKivoObject& object, const std::string& where,
                         const std::function<void(const std::string&)>& after = nullptr)
{
    int count = 0;
    const CObjectMemberInfo* members = KivoObjectMembers(object.GetKivoClass(), &count);
    for (int i = 0; i < count; ++i) {
        const std::string name = members[i].name;
        if (name.rfind("get_", 0) != 0)
            continue;
        const std::string prop = name.substr(4);
        int put = -1;
        for (int j = 0; j < count; ++j) {
            const std::string other = members[j].name;
            if (other == "put_" + prop || (put < 0 && other == "putref_" + prop))
                put = j;
        }
        if (put < 0)
            continue;
        const CObjectMemberInfo& g = members[i];
        // An indexed property (a border side) is read and written at each index.
        std::vector<int> indexes = {0};
        if (g.argc == 1)
            indexes = {0, 1, 2, 3};
        for (int index : indexes) {
            std::vector<CDispArg> gargs(static_cast<size_t>(g.argc > 0 ? g.argc : 1));
            for (int a = 0; a < g.argc; ++a)
                membercall::FillArg(gargs[static_cast<size_t>(a)], g.args[a], V(index));
            CDispResult got;
            HRESULT hr = kKivoOk;
            ASSERT_TRUE(InvokeKivoObjectMember(object, i, gargs.data(), got, hr)) << where << "." << name;
            const CObjectMemberInfo& s = members[put];
            std::vector<CDispArg> sargs(static_cast<size_t>(s.argc > 0 ? s.argc : 1));
            // A border is read by its side (0 left .. 3 bottom) and written
            // by a mask of sides (1 left, 2 top, 4 right, 8 bottom).
            const int putIndex = prop == "arCellBorder" ? 1 << index : index;
            for (int a = 0; a + 1 < s.argc; ++a)
                membercall::FillArg(sargs[static_cast<size_t>(a)], s.args[a], V(putIndex));
            CDispArg& v = sargs[static_cast<size_t>(s.argc - 1)];
            v.type = s.args[s.argc - 1];
            v.s = got.s;
            v.l = got.type == DispType::Long ? got.l : got.s;
            v.d = got.d;
            v.f = static_cast<float>(got.d);
            v.str = got.str;
            v.obj = got.obj.get();
            CDispResult ignored;
            ASSERT_TRUE(InvokeKivoObjectMember(object, put, sargs.data(), ignored, hr)) << where << "." << s.name;
            if (after)
                after(prop);
        }
    }
}

// Calls the pair once: the getter with these arguments, the setter with what
// it answered.
void CallPair(CKivoSheetCtrl& ctl, const Pair& p, const Args& ins)
{
    const CMemberInfo& g = *p.getter;
    std::vector<CDispArg> gargs(static_cast<size_t>(g.argc > 0 ? g.argc : 1));
    for (size_t k = 0; k < p.getterIns.size(); ++k)
        membercall::FillArg(gargs[static_cast<size_t>(p.getterIns[k])], g.args[p.getterIns[k]], ins[k]);
    for (int o : p.getterOuts)
        gargs[static_cast<size_t>(o)].type = g.args[o];
    CDispResult got;
    ASSERT_TRUE(InvokeKivoSheetMember(ctl, g, DispCall::Method, gargs.data(), got));
    if (p.skipWhenFalse && (got.type == DispType::Bool || got.type == DispType::Short) && got.s == 0)
        return;
    if (got.type == DispType::Object) {
        if (!got.obj)
            return;
        RoundTripProperties(*got.obj, std::string(g.name));
    }

    const CMemberInfo& s = *p.setter;
    std::vector<CDispArg> sargs(static_cast<size_t>(s.argc > 0 ? s.argc : 1));
    std::vector<const CDispArg*> sources;
    CDispArg answer;
    answer.type = got.type == DispType::Long ? DispType::Long : DispType::Short;
    answer.s = got.type == DispType::Long ? static_cast<SHORT>(got.l) : got.s;
    answer.l = got.type == DispType::Long ? got.l : got.s;
    answer.d = got.d;
    answer.str = got.str;
    answer.obj = got.obj.get();
    if (p.resultCarried)
        sources.push_back(&answer);
    for (int o : p.getterOuts)
        sources.push_back(&gargs[static_cast<size_t>(o)]);
    size_t next = 0;
    for (int a = 0; a < s.argc; ++a) {
        CDispArg& arg = sargs[static_cast<size_t>(a)];
        const int from = p.fromGetterArg[static_cast<size_t>(a)];
        const CDispArg& src = from >= 0 ? gargs[static_cast<size_t>(from)] : *sources[next++];
        arg = CDispArg();
        arg.type = s.args[a];
        arg.s = src.type == DispType::Long || src.type == DispType::RefLong ? static_cast<SHORT>(src.l) : src.s;
        arg.l = src.type == DispType::Short || src.type == DispType::RefShort ? src.s : src.l;
        arg.d = src.d;
        arg.f = static_cast<float>(src.d);
        arg.str = src.str;
        arg.obj = src.obj;
    }
    CDispResult ignored;
    ASSERT_TRUE(InvokeKivoSheetMember(ctl, s, DispCall::Method, sargs.data(), ignored));
}

std::string Shown(const Args& args)
{
    std::string out;
    for (const V& v : args)
        out += (out.empty() ? "" : ", ") + (v.isText ? "\"" + v.text + "\"" : std::to_string(static_cast<long>(v.number)));
    return out;
}

}  // namespace

// Every setter of the families that has a getter is either a pair whose
// arguments carry over or named with its reason.
TEST(MemberPairRule, EveryPairOfTheMemberTableCarriesOverOrIsNamed)
{
    const PairList list = FindPairs();
    EXPECT_GT(list.pairs.size(), 80u);
    for (const std::string& name : list.unmapped)
        EXPECT_TRUE(kNotAPair.count(name) != 0)
            << name << ": its getter's answer does not carry over to it; name it with the reason";
}

// The rule over the sheet made with and without a window, each opened with
// and without one.
TEST(MemberPairRule, SettingWhatTheGetterAnsweredChangesNothing)
{
    const PairList list = FindPairs();
    Fixture files;
    for (bool madeInWindow : {true, false}) {
        SCOPED_TRACE(madeInWindow ? "a sheet made in a window" : "a sheet made without a window");
        const std::string sheet = MakeSheetBase64(madeInWindow);
        ASSERT_FALSE(sheet.empty());
        for (bool windowed : {false, true}) {
            SCOPED_TRACE(windowed ? "in a window" : "without a window");
            if (windowed)
                Headless::Reset();
            auto opened = std::make_unique<Opened>(sheet, windowed);
            const SheetState baseline = files.State(*opened->ctl);
            std::set<std::string> changed;
            for (const Pair& p : list.pairs) {
                if (kNotAPair.count(p.setter->name) != 0)
                    continue;
                std::string missing;
                const std::vector<Args> calls = Calls(*opened->ctl, p, missing);
                EXPECT_TRUE(missing.empty()) << p.setter->name << ": no values for the argument " << missing;
                for (const Args& ins : calls)
                    CallPair(*opened->ctl, p, ins);
                const std::string what = Changes(baseline, files.State(*opened->ctl));
                if (what.empty())
                    continue;
                changed.insert(p.setter->name);
                // The first call that changes the sheet, from the sheet as it was.
                opened = std::make_unique<Opened>(sheet, windowed);
                std::string first;
                for (const Args& ins : calls) {
                    CallPair(*opened->ctl, p, ins);
                    const std::string now = Changes(baseline, files.State(*opened->ctl));
                    if (!now.empty()) {
                        first = " first at (" + Shown(ins) + "):" + now;
                        break;
                    }
                }
                EXPECT_TRUE(kDefinedToChange.count(p.setter->name) != 0 || kNotYetHolding.count(p.setter->name) != 0)
                    << p.setter->name << "(" << p.getter->name << "()) changed" << what << ";" << first;
                // The next pair starts from the sheet as it was.
                opened = std::make_unique<Opened>(sheet, windowed);
            }
            // The control's properties.
            int count = 0;
            const CMemberInfo* members = KivoSheetMembers(&count);
            for (int i = 0; i < count; ++i) {
                if (!members[i].property)
                    continue;
                CDispArg none;
                CDispResult got;
                ASSERT_TRUE(InvokeKivoSheetMember(*opened->ctl, members[i], DispCall::PropertyGet, &none, got));
                CDispArg value;
                value.type = members[i].result;
                value.l = got.l;
                value.s = got.s;
                CDispResult ignored;
                ASSERT_TRUE(InvokeKivoSheetMember(*opened->ctl, members[i], DispCall::PropertyPut, &value, ignored));
                EXPECT_EQ(Changes(baseline, files.State(*opened->ctl)), "") << members[i].name;
            }
            // The objects the members hand out, each property given its own answer.
            const std::vector<std::pair<const char*, Args>> objects = {
                {"RowGetObject", {2}},          {"ColumnGetObject", {2}},
                {"GridGetRangeObject", {1, 1, 7, 6}}, {"GridGetTree", {0}},
                {"GridGetTreeEx", {kTreeRow, kTreeCol}}, {"DBGetConnectionEx", {0}},
                {"DBGetDataSet", {"sales", "rows"}}, {"DBGetBindEx", {0}},
            };
            for (const auto& source : objects) {
                membercall::Outcome out = membercall::Invoke(*opened->ctl, source.first, source.second);
                EXPECT_TRUE(out.result.obj) << source.first;
                if (!out.result.obj)
                    continue;
                // Each change is laid at the property after which it shows.
                SheetState before = files.State(*opened->ctl);
                RoundTripProperties(*out.result.obj, source.first, [&](const std::string& prop) {
                    SheetState now = files.State(*opened->ctl);
                    const std::string what = Changes(before, now);
                    if (what.empty())
                        return;
                    const std::string name = std::string(source.first) + "." + prop;
                    changed.insert(name);
                    EXPECT_TRUE(kDefinedToChange.count(name) != 0 || kNotYetHolding.count(name) != 0)
                        << name << " changed" << what;
                    before = std::move(now);
                });
                opened = std::make_unique<Opened>(sheet, windowed);
            }
            // The tables stay true: a pair named as changing does change.
            for (const auto* table : {&kDefinedToChange, &kNotYetHolding})
                for (const auto& listed : *table)
                    EXPECT_TRUE(changed.count(listed.first) != 0)
                        << listed.first << " is named as changing but did not";
        }
    }
}
