// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "game_state.h"
#include "random_draw.h"

using namespace game;

TEST(RandomBelow, StaysWithinTheMagnitudeOfItsBound)
{
    struct Row { const char* name; std::int32_t n; std::int32_t largest; };
    const Row rows[] = {
        {"zero", 0, 0},
        {"one", 1, 0},
        {"negative", -5, 4},
        {"four", 4, 3},
        {"smallest int", INT_MIN, INT_MAX},
    };
    RestartRandom();
    for (const Row& row : rows) {
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = RandomBelow(row.n);
            ASSERT_GE(v, 0) << row.name;
            ASSERT_LE(v, row.largest) << row.name;
        }
    }
}

TEST(RandomBelow, ReachesEveryValueOfASmallRangeAndLargeValuesOfABigOne)
{
    RestartRandom();
    bool seen[5] = {};
    std::int32_t largest = 0;
    for (int i = 0; i < 1000; ++i) {
        seen[RandomBelow(-5)] = true;
        largest = std::max(largest, RandomBelow(INT_MAX));
    }
    for (bool s : seen) EXPECT_TRUE(s);
    EXPECT_GT(largest, 1 << 30);  // a generator of 15 bits could not get here
}

TEST(InitialGameState, StartsTheFrameAlikeOnEveryRun)
{
    RestartRandom();
    const GameState first = InitialGameState();
    RestartRandom();
    const GameState second = InitialGameState();
    EXPECT_EQ(first.FrameX, second.FrameX);
    EXPECT_EQ(first.FrameY, second.FrameY);
    EXPECT_EQ(first.FrameDX, second.FrameDX);
    EXPECT_EQ(first.FrameDY, second.FrameDY);
}

TEST(InitialGameState, HoldsTheStartingValues)
{
    RestartRandom();
    const GameState state = InitialGameState();
    for (const auto& column : state.CellText)
        for (const auto& cell : column) EXPECT_TRUE(cell.empty());
    EXPECT_EQ(state.ScrollOffset, 0);
    EXPECT_EQ(state.FallStep, 1);
    EXPECT_EQ(state.RangeTop, 100);
    EXPECT_EQ(state.Factor, 2);
    EXPECT_EQ(state.BestScore, 0);
    EXPECT_EQ(state.Minutes, 0);
    EXPECT_EQ(state.Seconds, 0);
    EXPECT_GE(state.FrameX, 0);
    EXPECT_LE(state.FrameX, 324);
    EXPECT_GE(state.FrameY, 0);
    EXPECT_LE(state.FrameY, 299);
    EXPECT_GE(state.FrameDX, 1);
    EXPECT_LE(state.FrameDX, 4);
    EXPECT_GE(state.FrameDY, 1);
    EXPECT_LE(state.FrameDY, 4);
}

TEST(InitialGameState, FrameMayStartPastTheTurningPoint)
{
    // Drawn from 0..324, beyond the 225 at which a moving frame turns back.
    bool pastTurn = false;
    RestartRandom();
    for (int i = 0; i < 400 && !pastTurn; ++i) pastTurn = InitialGameState().FrameX > 225;
    EXPECT_TRUE(pastTurn);
}
