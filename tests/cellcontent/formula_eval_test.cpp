// Formula evaluation: operators and precedence, the text value model, cell and
// range values read through the cell source, and evaluation messages.

#include "cellcontent/formula/FormulaEngine.h"
#include "formula_test_grid.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

struct EvalCase {
    std::string formula;
    std::string value;
    std::string error;
};

// Each formula compiled for the cell (nRow, nColumn) and evaluated: its value
// and the message it leaves.
void CheckCases(FormulaFixture& f, const EvalCase* cases, size_t nCount, int nRow = 19, int nColumn = 9)
{
    for (size_t i = 0; i < nCount; ++i) {
        const EvalCase& c = cases[i];
        EXPECT_EQ(f.Eval(c.formula.c_str(), nRow, nColumn), c.value) << c.formula;
        EXPECT_EQ(f.Error(), c.error) << c.formula;
    }
}

TEST(FormulaEvaluate, OperatorsAndPrecedence)
{
    const EvalCase cases[] = {
        {"1+2*3", "7", ""},
        {"(1+2)*3", "9", ""},
        {"2*(1+2+3)", "12", ""},
        {"2^3^2", "64", ""},              // "^" groups from the left
        {"10-2-3", "5", ""},
        {"8/2/2", "2", ""},
        {"1-2*3-4", "-9", ""},
        {"1+2*3*4", "25", ""},
        {"2*3+4*5", "26", ""},
        {"1+2*3^2^2", "163", ""},         // 1 + 2 * ((3^2)^2)
        {"2>1+1", "2", ""},               // comparisons share "+"'s priority: (2>1)+1
        {"1/3*3", "0.999999", ""},        // six decimals survive each step
        {"1/3", "0.333333", ""},
        {"0.1+0.2", "0.3", ""},
        {"1+*2", "2", ""},                // the later operator replaces the earlier one
        {"\"abc\"+1", "1", ""},
        {"1&2", "12", ""},
        {"1.50&\"\"", "1.5", ""},
        {"100000000000000000000*1", "100000000000000000000", ""},
        {"0-0.0000001", "0", ""},         // no "-0"
        // Signs.
        {"-5*2", "-10", ""},
        {"1*-2", "-2", ""},
        {"1+-2", "-1", ""},
        {"1--2", "3", ""},
        {"-2^2", "4", ""},                // a sign binds tighter than any operator
        {"2^-1", "0.5", ""},
        {"-PI", "-3.141593", ""},
        {"-SUM(1,2)*2", "-6", ""},
        {"(-3)*(-3)", "9", ""},
        // Groups and calls as operands.
        {"SUM((1+2)*2,4)", "10", ""},
        {"(((7)))", "7", ""},
        {"()", "", ""},
    };
    FormulaFixture f;
    CheckCases(f, cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FormulaEvaluate, Comparisons)
{
    const EvalCase cases[] = {
        {"10>9", "1", ""},                // numbers compare by value
        {"\"10\">\"9\"", "1", ""},        // number texts too
        {"2<10", "1", ""},
        {"1=1.0", "1", ""},
        {"1.5>=1.5", "1", ""},
        {"2<=1", "0", ""},
        {"2<>3", "1", ""},
        {"\"abc\"<\"abd\"", "1", ""},     // anything else compares as text
        {"\"b\">\"abc\"", "1", ""},
        {"\"a\"=\"A\"", "0", ""},
        {"\"10a\"<\"9\"", "1", ""},
        {"\"\"=0", "0", ""},
        {"\"中\">\"z\"", "1", ""},        // a two-byte character sorts after single bytes
    };
    FormulaFixture f;
    CheckCases(f, cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FormulaEvaluate, ErrorsLeaveMessagesAndGoOn)
{
    const EvalCase cases[] = {
        {"5/0", "", "#被除数为0!"},
        {"5/0+1", "1", "#被除数为0!"},     // the walk goes on with an empty left value
        {"5/\"abc\"", "", "#被除数为0!"},
        {"2^10000", "", "#数值计算错误!"},
        {"(-8)^0.5", "", "#数值计算错误!"},
        {"1e999", "", "#数值计算错误!"},
        {"1e999+1", "1", "#数值计算错误!"},
        {"1+1", "2", ""},                  // a new evaluation starts without a message
    };
    FormulaFixture f;
    CheckCases(f, cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(FormulaEvaluate, CellsAndRanges)
{
    FormulaFixture f;
    f.grid.SetNumber("A1", 1);
    f.grid.SetNumber("A3", 2);
    f.grid.SetNumber("A4", 2.5);
    f.grid.SetText("B1", "abc");
    f.grid.SetText("B2", "");
    f.grid.SetNumber("C1", 5);
    f.grid.SetNumber("C2", 7);
    f.grid.CoverByMerge("C2");
    f.grid.SetNumber("I19", 4);        // the last cell of the 20 x 10 grid
    const EvalCase cases[] = {
        {"A1", "1", ""},
        {"A4", "2.5", ""},
        {"B1&\"!\"", "abc!", ""},
        {"A2&\"|\"", "|", ""},                      // no cell: the empty text
        {"-A1", "-1", ""},
        {"C2", "", ""},                             // covered by a merged block
        {"SUM(C1:C2)", "5", ""},
        {"SUM(A1:A3)", "3", ""},
        {"AVERAGE(A1:A3)", "1.5", ""},
        // The range value: values joined by the separator, nothing for empty
        // cells before the first value.
        {"A1:A3&\"\"", "1\n!\n!\n!\n!\n!\n!2", ""},
        {"B2:B3&A2:A3", "2", ""},
        // Ranges reversed, and ranges beyond the grid, which are clamped.
        {"SUM(A3:A1)", "3", ""},
        {"SUM(A1:Z25)", "14.5", ""},
        {"I19", "4", ""},
        {"J19&I20&A0&\"x\"", "x", ""},
    };
    CheckCases(f, cases, sizeof(cases) / sizeof(cases[0]), 30, 30);
    // "_" reads the formula cell's own column (A) or row.
    EXPECT_EQ(f.Eval("_1+_3", 10, 1), "3");
    EXPECT_EQ(f.Eval("C_*2", 1, 9), "10");
}

// Formulas as spreadsheet users write them: signs before groups and in runs,
// rounding that leaves no digit past its place, and values that stay within
// one length however they are built.
TEST(FormulaEvaluate, SignsRoundingAndBoundedValues)
{
    FormulaFixture f;
    f.grid.SetNumber("A1", 5);
    f.grid.SetNumber("C5", 2);
    f.grid.SetNumber("A2", -2.5);
    f.grid.SetNumber("A6", 10);
    // Three texts of 6 MB: two fit a value, three joined do not.
    const std::string big(6 << 20, 'x');
    f.grid.SetText("B1", big.c_str());
    f.grid.SetText("B2", big.c_str());
    f.grid.SetText("B3", big.c_str());
    const std::string bigLength = std::to_string(big.size() + 1);
    const std::string twoRepts = "SUBSTITUTE(REPT(\"a\",32767),\"a\",REPT(\"b\",32767))";
    const EvalCase cases[] = {
        // A sign before a bracket applies to the group.
        {"-(A1-C5)", "-3", ""},
        {"-(2+3)*2", "-10", ""},
        {"2*-(3)", "-6", ""},
        {"SUM(-(1),2)", "1", ""},
        {"1-(-(2))", "3", ""},
        {"-(2+3)^2", "25", ""},            // a sign binds tighter than any operator
        {"2^-(1)", "0.5", ""},
        {"(-(-(4)))", "4", ""},
        {"-(\"abc\")&\"|\"", "0|", ""},
        // Signs in a row apply in turn.
        {"--A1", "5", ""},
        {"2*--3", "6", ""},
        {"A6+--A2", "7.5", ""},
        {"---1", "-1", ""},
        {"1---2", "-1", ""},
        {"--(1+1)", "2", ""},
        {"--PI", "3.141593", ""},
        {"-----SUM(1,2)", "-3", ""},
        // Rounding leaves no digit past the place asked for, at and past the
        // fifteenth significant digit too.
        {"ROUND(1234567890123.456,2)", "1234567890123.46", ""},
        {"ROUND(-1234567890123.456,2)", "-1234567890123.46", ""},
        {"ROUND(1000000000000000.5,0)", "1000000000000001", ""},
        {"ROUND(99999999999999.95,1)", "100000000000000", ""},
        {"ROUND(123456789012.34,2)", "123456789012.34", ""},
        {"ROUND(1234567890123.456,7)", "1234567890123.456", ""},
        {"ROUND(1234567890123.456,-3)", "1234567890000", ""},
        {"ROUND(1234567890623.456,-3)", "1234567891000", ""},
        {"ROUNDDOWN(1234567890123.456,2)", "1234567890123.45", ""},
        {"ROUNDUP(1234567890123.451,2)", "1234567890123.46", ""},
        {"ROUNDUP(123456789012.301,2)", "123456789012.31", ""},
        // RMB rounds its amount as ROUND does.
        {"RMB(2.675)", "￥2.68", ""},
        {"RMB(0.045)", "￥0.05", ""},
        {"RMB(-2.675)", "￥-2.68", ""},
        {"RMB(1234567890123.455)", "￥1,234,567,890,123.46", ""},
        {"RMB(-0.004)", "￥0.00", ""},
        {"RMB(1152921504606846976)", "￥1,152,921,504,606,846,976.00", ""},   // 2^60: every digit exact
        {"RMB(-1e20)", "￥-100,000,000,000,000,000,000.00", ""},
        // No value grows past one length: functions, "&" and range texts.
        {twoRepts, "", "SUBSTITUTE函数的结果太长!"},
        {"LEN(" + twoRepts + ")", "", "SUBSTITUTE函数的结果太长!"},
        {"LEN(B1&\"x\")", bigLength, ""},
        {"B1&B2&B3", "", "\"&\"运算的结果太长!"},
        {"LEN(B1&B2&B3)&\"|\"", "|", "\"&\"运算的结果太长!"},
        {"LEN(B1:B3)", "", "区域的值太长!"},
        {"SUM(B1:B3,1)", "1", "区域的值太长!"},
        {"COUNTA(B1,B2,B3)", "", "COUNTA函数的参数太长!"},
    };
    CheckCases(f, cases, sizeof(cases) / sizeof(cases[0]), 30, 30);
}

// Memory running out inside an evaluation, here as a cell source whose text
// read throws: the engine answers a value and a message, no exception leaves
// it. Inside a function call only that call is lost and the walk goes on.
TEST(FormulaEvaluate, MemoryRunningOutGivesAMessage)
{
    struct ThrowingGrid : CFormulaTestGrid {
        CString GetCellText(int nRow, int nColumn) const override
        {
            const CString strText = CFormulaTestGrid::GetCellText(nRow, nColumn);
            if (strText == "no memory")
                throw std::bad_alloc();
            return strText;
        }
    } grid;
    grid.SetText("B1", "no memory");
    grid.SetText("C1", "c");
    grid.onUserFunction = [](FormulaCallInfo&) { throw std::bad_alloc(); };
    CFormulaEngine engine;
    engine.SetCellSource(&grid);
    ASSERT_TRUE(engine.AddUserFunction("HOSTFN", 1));
    const EvalCase cases[] = {
        {"C1&B1&\"x\"", "", "#内存不足,无法计算公式!"},
        {"HOSTFN(1)&C1", "c", "#内存不足,无法计算公式!"},
        {"C1&\"x\"", "cx", ""},   // the next evaluation starts afresh
    };
    for (const EvalCase& c : cases) {
        CFormulaTokenList list;
        ASSERT_TRUE(engine.Compile(10, 5, c.formula.c_str(), list)) << c.formula;
        EXPECT_EQ(engine.Evaluate(list).Str(), c.value) << c.formula;
        EXPECT_EQ(engine.GetErrorText().Str(), c.error) << c.formula;
    }
}

TEST(FormulaEvaluate, WithoutGridEveryCellIsEmpty)
{
    CFormulaEngine engine;
    CFormulaTokenList list;
    ASSERT_TRUE(engine.Compile(5, 5, "A1&SUM(A1:B2)&\"x\"", list));
    EXPECT_EQ(engine.Evaluate(list).Str(), "0x");
    EXPECT_EQ(engine.Evaluate(CFormulaTokenList()).Str(), "");
}

TEST(FormulaEvaluate, TheCompiledFormIsNotChanged)
{
    FormulaFixture f;
    f.grid.SetNumber("A1", 2);
    CFormulaTokenList list;
    ASSERT_TRUE(f.engine.Compile(5, 5, "SUM(A1,3)*(A1+1)", list));
    const CString strBefore = f.engine.FormulaToText(list);
    EXPECT_EQ(f.engine.Evaluate(list).Str(), "15");
    f.grid.SetNumber("A1", 3);
    EXPECT_EQ(f.engine.Evaluate(list).Str(), "24");
    EXPECT_EQ(f.engine.FormulaToText(list), strBefore);
}

TEST(FormulaEvaluate, DeepNestingIsBounded)
{
    FormulaFixture f;
    const std::string shallow = std::string(150, '(') + "1" + std::string(150, ')');
    EXPECT_EQ(f.Eval(shallow.c_str()), "1");
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_EQ(f.Eval(deep.c_str()), "");
    EXPECT_EQ(f.Error(), "#公式嵌套层数太多!");

    // A stored form can hold any run of signs; it is followed only so far.
    CFormulaTokenList signs;
    for (int i = 0; i < 100000; ++i)
        signs.Add(CFormulaToken::Operator(FORMULA_OP_SUBTRACT, 0));
    CFormulaOperandObject one;
    one.nKind = FORMULA_OPERAND_NUMBER;
    one.dNumber = 1;
    signs.Add(CFormulaToken::Operand(one, 0));
    EXPECT_EQ(f.engine.Evaluate(signs).Str(), "");
    EXPECT_EQ(f.Error(), "#公式嵌套层数太多!");
    CFormulaTokenList fewSigns;
    for (int i = 0; i < 3; ++i)
        fewSigns.Add(CFormulaToken::Operator(FORMULA_OP_SUBTRACT, 0));
    fewSigns.Add(CFormulaToken::Operand(one, 0));
    EXPECT_EQ(f.engine.Evaluate(fewSigns).Str(), "-1");
}

}  // namespace
