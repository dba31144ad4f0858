// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "wrapping.h"

using namespace game;

TEST(Wrapping, StepsPastEitherLimitWrapAround)
{
    EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(WrapSub(INT_MIN, 1), INT_MAX);
    EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
    EXPECT_EQ(WrapNeg(-4), 4);
}

TEST(Wrapping, DivisionTruncatesAndSurvivesTheOneQuotientThatDoesNotFit)
{
    EXPECT_EQ(Quotient(-7, 2), -3);
    EXPECT_EQ(Remainder(-7, 2), -1);
    EXPECT_EQ(Remainder(7, -2), 1);
    EXPECT_EQ(Quotient(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Remainder(INT_MIN, -1), 0);
    EXPECT_THROW(Quotient(1, 0), std::domain_error);
    EXPECT_THROW(Remainder(1, 0), std::domain_error);
}
