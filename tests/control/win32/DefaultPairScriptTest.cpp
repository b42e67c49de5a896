// Wine's script host gives cells that follow the defaults (the corner, the
// headers, a body cell, a cell nobody wrote to) the alignment, selection
// colour and font they answered (defaultpairs.vbs): the saved string and the
// modified marks stay; other values are taken.
#include "ComTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace comtest;

TEST(DefaultPairScript, CellsFollowingTheDefaultsKeepFollowingThem)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string output;
    const int code = RunScript("defaultpairs.vbs", &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("defaultpairs ok"), std::string::npos) << output;
}
