// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "board_hit.h"
#include "fake_window.h"
#include "int_text.h"

using namespace game;

namespace {

// A board where every slot holds `number`, at the given scroll offset.
GameState Board(const std::string& number, std::int32_t scrollOffset = 0)
{
    GameState state;
    for (auto& column : state.CellText) column.fill(number);
    state.ScrollOffset = scrollOffset;
    return state;
}

} // namespace

TEST(BoardHit, MultipleEarnsAndDividesUntilItIsNoLongerAMultiple)
{
    struct Press { const char* scoreAfter; const char* cellAfter; };
    const Press presses[] = {{"1", "4"}, {"2", "2"}, {"3", "1"}, {"2", "1"}};
    GameState state = Board("8");
    FakeWindow window;
    for (const Press& p : presses) {
        BoardHit(state, window, 100, 150);
        EXPECT_EQ(window.score, p.scoreAfter);
        EXPECT_EQ(state.CellText[1][2], p.cellAfter);
    }
    EXPECT_EQ(state.BestScore, 3);
}

TEST(BoardHit, FactorOneAlwaysEarnsAndLeavesTheNumber)
{
    GameState state = Board("7");
    state.Factor = 1;
    FakeWindow window;
    for (int i = 0; i < 3; ++i) BoardHit(state, window, 10, 10);
    EXPECT_EQ(window.score, "3");
    EXPECT_EQ(state.CellText[0][1], "7");
}

TEST(BoardHit, PressFindsItsSlotFromTheScrollOffset)
{
    struct Row { const char* name; int x, y; std::int32_t offset; int column, slot; };
    const Row rows[] = {
        {"above the offset is slot 0", 10, 10, 40, 0, 0},
        {"at the offset is slot 1", 10, 40, 40, 0, 1},
        {"bottom edge at rest is slot 4", 299, 399, 0, 3, 4},
        {"top edge at rest is slot 1", 0, 0, 0, 0, 1},
        {"last pixel of column 0", 74, 99, 0, 0, 1},
        {"first pixel of column 1", 75, 100, 0, 1, 2},
        {"full offset keeps the top in slot 0", 150, 99, 100, 2, 0},
        {"full offset bottom is slot 3", 225, 399, 100, 3, 3},
    };
    for (const Row& row : rows) {
        GameState state = Board("3", row.offset);
        state.CellText[row.column][row.slot] = "8";
        FakeWindow window;
        BoardHit(state, window, row.x, row.y);
        EXPECT_EQ(window.score, "1") << row.name;
        EXPECT_EQ(state.CellText[row.column][row.slot], "4") << row.name;
    }
}

TEST(BoardHit, NumberUnderTheFrameIsJudgedAsAnyOther)
{
    GameState state = Board("6");
    state.FrameX = 0;
    state.FrameY = 0;
    FakeWindow window;
    BoardHit(state, window, 30, 40);
    EXPECT_EQ(window.score, "1");
    EXPECT_EQ(state.CellText[0][1], "3");
}

TEST(BoardHit, BestScoreRisesOnlyWhenACorrectPressPassesIt)
{
    struct Row { const char* name; const char* score; const char* number; std::int32_t best, bestAfter; };
    const Row rows[] = {
        {"correct press above the best", "4", "2", 4, 5},
        {"correct press still below the best", "1", "2", 9, 9},
        {"correct press reaching the best", "8", "2", 9, 9},
        {"wrong press", "4", "3", 2, 2},
        {"negative score rising", "-3", "2", 0, 0},
    };
    for (const Row& row : rows) {
        GameState state = Board(row.number);
        state.BestScore = row.best;
        FakeWindow window;
        window.score = row.score;
        BoardHit(state, window, 0, 0);
        EXPECT_EQ(state.BestScore, row.bestAfter) << row.name;
    }
}

TEST(BoardHit, ScoreMayGoBelowZero)
{
    GameState state = Board("5");
    FakeWindow window;
    BoardHit(state, window, 0, 0);
    BoardHit(state, window, 0, 0);
    EXPECT_EQ(window.score, "-2");
}

TEST(BoardHit, PressBeforeTheFirstStartFailsAndChangesNothing)
{
    GameState state;
    state.BestScore = 4;
    FakeWindow window;
    window.score = "3";
    try {
        BoardHit(state, window, 100, 100);
        ADD_FAILURE() << "an empty cell was judged";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.Content(), Message(NotAnInteger{""}));
        EXPECT_STREQ(e.what(), "NotAnInteger");
    }
    EXPECT_EQ(window.score, "3");
    EXPECT_EQ(state.BestScore, 4);
    EXPECT_TRUE(state.CellText[1][2].empty());
    EXPECT_TRUE(window.log.empty());
}

TEST(BoardHit, PressOutsideTheBoardHitsNothing)
{
    GameState state = Board("8");
    FakeWindow window;
    for (auto [x, y] : {std::pair{-1, 10}, {300, 10}, {10, -1}, {10, 400}, {INT_MIN, INT_MAX}})
        BoardHit(state, window, x, y);
    EXPECT_EQ(window.score, "0");
    EXPECT_TRUE(window.log.empty());
}

TEST(BoardHit, ThirtyTwoBitLimitsWrapInsteadOfFailing)
{
    {
        // -2147483648 div -1 does not fit: it wraps back to itself.
        GameState state = Board("-2147483648");
        state.Factor = -1;
        FakeWindow window;
        BoardHit(state, window, 0, 0);
        EXPECT_EQ(window.score, "1");
        EXPECT_EQ(state.CellText[0][1], "-2147483648");
    }
    {
        GameState state = Board("8");
        FakeWindow window;
        window.score = "2147483647";
        BoardHit(state, window, 0, 0);
        EXPECT_EQ(window.score, "-2147483648");
        EXPECT_EQ(state.BestScore, 0);  // the wrapped score is below the best
    }
    {
        GameState state = Board("7");
        FakeWindow window;
        window.score = "-2147483648";
        BoardHit(state, window, 0, 0);
        EXPECT_EQ(window.score, "2147483647");
    }
}
