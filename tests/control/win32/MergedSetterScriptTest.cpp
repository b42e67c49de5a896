// Wine's script host sets properties of the cells of merged blocks made
// without a window, and writes back what the main Get/Set pairs answered
// (mergedsetters.vbs): the blocks keep their content and the saved string
// stays as it was.
#include "ComTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace comtest;

TEST(MergedSetterScript, SettersOnMergedBlocksAndTheGetSetRule)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string output;
    const int code = RunScript("mergedsetters.vbs", &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("mergedsetters ok"), std::string::npos) << output;
}
