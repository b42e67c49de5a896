// Speed of the formula engine: compiling and evaluating SUM(A1:A10000) over
// 10,000 numeric cells (target: 2 ms per evaluation), compiling 100,000
// typical formulas of 20 to 60 bytes (target: 200 ms), and the formulas that
// build long texts: SUBSTITUTE over a text of 32,767 bytes, one result that
// would pass the value limit (refused before it is built) and one just below it.
#include "cellcontent/formula/FormulaCellSource.h"
#include "cellcontent/formula/FormulaEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Rows 1 to 10,000 of column A hold numbers; everything else is empty.
class CNumberColumn : public IFormulaCellSource {
public:
    int GetRowCount() const override { return 10001; }
    int GetColumnCount() const override { return 8; }
    BOOL IsCellPresent(int nRow, int nColumn) const override { return nColumn == 1 && nRow >= 1; }
    BOOL IsCellCoveredByMerge(int, int) const override { return FALSE; }
    BOOL GetCellNumber(int nRow, int nColumn, double& dValue) const override
    {
        if (nColumn != 1)
            return FALSE;
        dValue = (nRow % 7 == 0) ? nRow : nRow * 0.25 - 17.5;   // whole numbers and fractions
        return TRUE;
    }
    CString GetCellText(int, int) const override { return CString(); }
    void CalcUserFunction(FormulaCallInfo&) override {}
};

void BM_CompileAndEvaluateSum10000(benchmark::State& state)
{
    CNumberColumn cells;
    CFormulaEngine engine;
    engine.SetCellSource(&cells);
    for (auto _ : state) {
        CFormulaTokenList list;
        engine.Compile(0, 5, "SUM(A1:A10000)", list);
        CString value = engine.Evaluate(list);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_CompileAndEvaluateSum10000)->Unit(benchmark::kMillisecond);

void BM_EvaluateAverageAndMax10000(benchmark::State& state)
{
    CNumberColumn cells;
    CFormulaEngine engine;
    engine.SetCellSource(&cells);
    CFormulaTokenList list;
    engine.Compile(0, 5, "AVERAGE(A1:A10000)-MAX(A1:A10000)", list);
    for (auto _ : state) {
        CString value = engine.Evaluate(list);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EvaluateAverageAndMax10000)->Unit(benchmark::kMillisecond);

// formula text -> the time to compile and evaluate it.
void EvaluateText(benchmark::State& state, const char* pszFormula)
{
    CNumberColumn cells;
    CFormulaEngine engine;
    engine.SetCellSource(&cells);
    for (auto _ : state) {
        CFormulaTokenList list;
        engine.Compile(0, 5, pszFormula, list);
        CString value = engine.Evaluate(list);
        benchmark::DoNotOptimize(value);
    }
}

void BM_SubstituteOver32767Bytes(benchmark::State& state)
{
    EvaluateText(state, "LEN(SUBSTITUTE(REPT(\"a\",32767),\"a\",\"bc\"))");
}
BENCHMARK(BM_SubstituteOver32767Bytes)->Unit(benchmark::kMillisecond);

void BM_SubstituteRefusedPastTheLimit(benchmark::State& state)
{
    EvaluateText(state, "SUBSTITUTE(REPT(\"a\",32767),\"a\",REPT(\"b\",32767))");
}
BENCHMARK(BM_SubstituteRefusedPastTheLimit)->Unit(benchmark::kMillisecond);

void BM_SubstituteJustBelowTheLimit(benchmark::State& state)
{
    EvaluateText(state, "LEN(SUBSTITUTE(REPT(\"a\",32767),\"a\",REPT(\"b\",511)))");
}
BENCHMARK(BM_SubstituteJustBelowTheLimit)->Unit(benchmark::kMillisecond);

std::vector<std::string> TypicalFormulas()
{
    const char* const shapes[] = {
        "SUM(A1:A%d)+AVERAGE(B1:B%d)*2",
        "IF(C%d>100,ROUND(C%d*0.13,2),0)+D5",
        "LEFT(E%d,3)&MID(F%d,2,4)&RIGHT(G2,2)",
        "MAX(A1:C%d)-MIN(A1:C%d)+ABS(D4-E4)",
        "ROUND(SUM(H1:H%d)/COUNT(H1:H%d),2)",
        "IF(AND(A%d>0,B%d<10),\"yes\",\"no\")",
        "SUBSTITUTE(TRIM(B%d),\"-\",\"\")&C%d",
    };
    std::vector<std::string> formulas;
    char buffer[128];
    for (int i = 0; i < 100000; ++i) {
        const int n = 2 + i % 997;
        snprintf(buffer, sizeof(buffer), shapes[i % 7], n, n);
        formulas.push_back(buffer);
    }
    return formulas;
}

void BM_Compile100000TypicalFormulas(benchmark::State& state)
{
    const std::vector<std::string> formulas = TypicalFormulas();
    CFormulaEngine engine;
    for (auto _ : state) {
        int nCompiled = 0;
        for (const std::string& formula : formulas) {
            CFormulaTokenList list;
            nCompiled += engine.Compile(0, 20, formula.c_str(), list);
        }
        benchmark::DoNotOptimize(nCompiled);
    }
}
BENCHMARK(BM_Compile100000TypicalFormulas)->Unit(benchmark::kMillisecond);

}  // namespace
