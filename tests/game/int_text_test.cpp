// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "int_text.h"

using game::ConversionError;
using game::IntToStr;
using game::StrToInt;

TEST(StrToInt, AcceptsSignedDecimalWithinThe32BitRange)
{
    struct Row { const char* name; const char* text; std::int32_t value; };
    const Row rows[] = {
        {"plain", "42", 42},
        {"leading zeros", "03", 3},
        {"plus sign", "+7", 7},
        {"minus sign", "-12", -12},
        {"minus zero", "-0", 0},
        {"largest", "2147483647", INT_MAX},
        {"smallest", "-2147483648", INT_MIN},
        {"many leading zeros", "0000000000000000000042", 42},
    };
    for (const Row& row : rows) EXPECT_EQ(StrToInt(row.text), row.value) << row.name;
}

TEST(StrToInt, RefusesEverythingElseNamingTheText)
{
    struct Row { const char* name; const char* text; };
    const Row rows[] = {
        {"empty", ""},
        {"letters", "abc"},
        {"sign alone", "-"},
        {"leading space", " 5"},
        {"trailing space", "5 "},
        {"hexadecimal", "0x10"},
        {"dollar hexadecimal", "$10"},
        {"two signs", "--5"},
        {"decimal point", "2.5"},
        {"one past largest", "2147483648"},
        {"one past smallest", "-2147483649"},
        {"far too large", "99999999999"},
        {"digits after letters", "a1"},
    };
    for (const Row& row : rows) {
        try {
            StrToInt(row.text);
            ADD_FAILURE() << row.name << " was accepted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.Content(), game::Message(game::NotAnInteger{row.text})) << row.name;
            EXPECT_STREQ(e.what(), "NotAnInteger") << row.name;
        }
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-12), "-12");
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
    EXPECT_EQ(StrToInt(IntToStr(INT_MIN)), INT_MIN);
}
