// The words that stand for infinity and NaN where such a value arrives from
// outside.
#include "base/NonFiniteNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The words for values no finite number is, both ways: what is read back is
// what was named, and nothing else reads as one.
TEST(NonFiniteNumber, WordsBothWays)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_STREQ("Infinity", NonFiniteNumberWord(inf));
    EXPECT_STREQ("-Infinity", NonFiniteNumberWord(-inf));
    EXPECT_STREQ("NaN", NonFiniteNumberWord(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(nullptr, NonFiniteNumberWord(1e308));
    EXPECT_EQ(nullptr, NonFiniteNumberWord(-0.0));

    struct Case {
        const char* text;
        bool read;
        double value;   // 0: NaN
    } cases[] = {
        {"Inf", true, inf},       {"-Inf", true, -inf},      {"+inf", true, inf},
        {"Infinity", true, inf},  {"-INFINITY", true, -inf}, {"NaN", true, 0.0},
        {"nan", true, 0.0},       {"-nan", true, 0.0},       {"", false, 0},
        {"in", false, 0},         {"infinit", false, 0},     {"Infinityx", false, 0},
        {" inf", false, 0},       {"inf ", false, 0},        {"1e999", false, 0},
        {"--inf", false, 0},      {"nana", false, 0},        {"1.#INF", false, 0},
    };
    for (const Case& c : cases) {
        double value = 42.0;
        EXPECT_EQ(c.read, ReadNonFiniteNumberWord(c.text, value)) << c.text;
        if (!c.read)
            EXPECT_EQ(42.0, value) << c.text;
        else if (c.value == 0.0)
            EXPECT_TRUE(std::isnan(value)) << c.text;
        else
            EXPECT_EQ(c.value, value) << c.text;
    }
    double value = 0.0;
    EXPECT_FALSE(ReadNonFiniteNumberWord(nullptr, value));
}
