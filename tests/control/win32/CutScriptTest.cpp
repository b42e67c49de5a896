// Wine's script host cuts a block with GridCut, writes into it with
// CellSetValue, sets a formula that reads what it wrote and pastes with
// GridPaste (cut.vbs): the paste moves the formulas that stood at the cut,
// and the one written after it keeps its address. The script checks the
// cells itself and prints "cut ok" when all held.
#include "ComTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace comtest;

TEST(CutScript, APasteLeavesAFormulaWrittenAfterTheCutAlone)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string output;
    const int code = RunScript("cut.vbs", &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("cut ok"), std::string::npos) << output;
}
