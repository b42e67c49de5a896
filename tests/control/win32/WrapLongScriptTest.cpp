// Wine's script host wraps a cell of about a million characters
// (wraplong.vbs): the call returns, and the row holds the text's lines.
#include "ComTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace comtest;

TEST(WrapLongScript, AMillionCharacterCellWrapsAndFitsItsRow)
{
    ScopedRegistration registration;
    ASSERT_TRUE(registration.ok());
    std::string output;
    const int code = RunScript("wraplong.vbs", &output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("wraplong ok"), std::string::npos) << output;
    // The time it took, for the record.
    const size_t time = output.find("TIME ");
    if (time != std::string::npos)
        std::printf("%s\n", output.substr(time, output.find('\n', time) - time).c_str());
}
