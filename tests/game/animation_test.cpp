// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>

#include "animation.h"
#include "fake_window.h"
#include "int_text.h"
#include "random_draw.h"
#include "recording_surface.h"

using namespace game;

namespace {

// Columns written bottom-up as slot 0..4, for instance {"1", "2", "3", "4", "5"}.
GameState Board(const std::array<std::string, 5>& column, std::int32_t scrollOffset)
{
    GameState state;
    state.CellText.fill(column);
    state.ScrollOffset = scrollOffset;
    return state;
}

} // namespace

TEST(AnimationTick, DrawingPassPaintsTwentySlotsInOrderThenSlidesOnePixel)
{
    GameState state = Board({"10", "11", "12", "13", "14"}, 7);
    state.CellText[3][4] = "99";
    state.FrameX = 40;
    state.FrameY = 50;
    state.Factor = 3;
    RecordingSurface surface;
    FakeWindow window;
    AnimationTick(state, surface, window);

    using R = RecordingSurface;
    ASSERT_EQ(surface.calls.size(), 20u * 10u);
    // The first slot drawn is slot 0 of column 0, above the board.
    const std::vector<std::string> first(surface.calls.begin(), surface.calls.begin() + 10);
    EXPECT_EQ(first, (std::vector<std::string>{
                         R::Pen(clBlack), R::Rect(0, -93, 75, 7),
                         R::Pen(clBlue), R::Rect(1, -92, 74, 6),
                         R::Pen(clRed), R::Rect(40, 50, 115, 150),
                         R::Font(clRed), R::Text(65, 80, "3"),
                         R::Font(clBlue), R::Text(20, -63, "10")}));
    // The last is slot 4 of column 3, whose number alone may show on the frame.
    const std::vector<std::string> last(surface.calls.end() - 10, surface.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{
                        R::Pen(clBlack), R::Rect(225, 307, 300, 407),
                        R::Pen(clBlue), R::Rect(226, 308, 299, 406),
                        R::Pen(clRed), R::Rect(40, 50, 115, 150),
                        R::Font(clRed), R::Text(65, 80, "3"),
                        R::Font(clBlue), R::Text(245, 337, "99")}));
    // Between them, columns left to right and slots top to bottom.
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 5; ++s) {
            const std::size_t at = static_cast<std::size_t>(c * 5 + s) * 10;
            EXPECT_EQ(surface.calls[at + 1], R::Rect(75 * c, 100 * (s - 1) + 7, 75 * c + 75, 100 * s + 7));
            EXPECT_EQ(surface.calls[at + 9], R::Text(75 * c + 20, 100 * (s - 1) + 37, state.CellText[c][s]));
        }
    EXPECT_EQ(state.ScrollOffset, 8);
    EXPECT_EQ(window.score, "0");
}

TEST(AnimationTick, RowAdvanceCostsAPointForEachMultipleLeavingAndDrawsNothing)
{
    struct Row { const char* name; std::array<const char*, 4> lowest; const char* scoreAfter; };
    const Row rows[] = {
        {"four multiples", {"2", "4", "6", "8"}, "-4"},
        {"no multiple", {"1", "3", "5", "7"}, "0"},
        {"one multiple reached by dividing", {"1", "1", "1", "2"}, "-1"},
    };
    for (const Row& row : rows) {
        GameState state = Board({"1", "1", "1", "1", "1"}, 100);
        for (int c = 0; c < 4; ++c) state.CellText[c][4] = row.lowest[c];
        RecordingSurface surface;
        FakeWindow window;
        AnimationTick(state, surface, window);
        EXPECT_EQ(window.score, row.scoreAfter) << row.name;
        EXPECT_TRUE(surface.calls.empty()) << row.name;
        EXPECT_EQ(state.ScrollOffset, 0) << row.name;
    }
}

TEST(AnimationTick, RowAdvanceShiftsEachColumnDownAndDrawsANewTopNumber)
{
    GameState state = Board({"5", "6", "7", "8", "9"}, 100);
    state.RangeTop = 3;
    RecordingSurface surface;
    FakeWindow window;
    AnimationTick(state, surface, window);
    for (const auto& column : state.CellText) {
        EXPECT_EQ(column[1], "5");
        EXPECT_EQ(column[4], "8");
        const std::int32_t top = StrToInt(column[0]);
        EXPECT_GE(top, 1);
        EXPECT_LE(top, 3);
    }

    // The old slot 0 is drawn where it stood before the advance: no jump.
    AnimationTick(state, surface, window);
    EXPECT_NE(std::find(surface.calls.begin(), surface.calls.end(), RecordingSurface::Text(20, 30, "5")),
              surface.calls.end());
}

TEST(AnimationTick, OneRowTakesAHundredDrawingTicksAndOneAdvance)
{
    GameState state = Board({"1", "1", "1", "1", "1"}, 0);
    RecordingSurface surface;
    FakeWindow window;
    for (int tick = 0; tick < 100; ++tick) AnimationTick(state, surface, window);
    EXPECT_EQ(state.ScrollOffset, 100);
    EXPECT_EQ(surface.calls.size(), 100u * 200u);
    AnimationTick(state, surface, window);
    EXPECT_EQ(state.ScrollOffset, 0);
    EXPECT_EQ(surface.calls.size(), 100u * 200u);
}

TEST(AnimationTick, FrameShowsTheWholeFactor)
{
    GameState state = Board({"1", "1", "1", "1", "1"}, 0);
    state.Factor = 10;
    state.FrameX = 100;
    state.FrameY = 100;
    RecordingSurface surface;
    FakeWindow window;
    AnimationTick(state, surface, window);
    EXPECT_EQ(surface.calls[7], RecordingSurface::Text(125, 130, "10"));
}

TEST(AnimationTick, NewNumbersOfTheWidestRangeWrapInsteadOfOverflowing)
{
    // -2147483648 draws up to 2147483647, and one more wraps around.
    GameState state = Board({"1", "1", "1", "1", "1"}, 100);
    state.RangeTop = INT_MIN;
    RecordingSurface surface;
    FakeWindow window;
    RestartRandom();
    for (int i = 0; i < 50; ++i) {
        state.ScrollOffset = 100;
        AnimationTick(state, surface, window);
        for (const auto& column : state.CellText) EXPECT_NO_THROW(StrToInt(column[0]));
    }
}

TEST(MoveFrame, BouncesOffTheEdges)
{
    struct Row { const char* name; std::int32_t x, dx, y, dy; std::int32_t xAfter, dxAfter, yAfter, dyAfter; };
    const Row rows[] = {
        {"passes the right limit by less than a step", 224, 4, 10, 1, 228, 4, 11, 1},
        {"then turns", 228, 4, 10, 1, 224, -4, 11, 1},
        {"start far past the right edge turns at once", 300, 3, 10, 1, 297, -3, 11, 1},
        {"turns at the left edge", 0, -2, 10, 1, 2, 2, 11, 1},
        {"turns at the bottom limit", 10, 1, 300, 3, 11, 1, 297, -3},
        {"passes the top edge by less than a step", 10, 1, 1, -2, 11, 1, -1, -2},
        {"then comes back", 10, 1, -1, -2, 11, 1, 1, 2},
    };
    for (const Row& row : rows) {
        GameState state;
        state.FrameX = row.x;
        state.FrameDX = row.dx;
        state.FrameY = row.y;
        state.FrameDY = row.dy;
        MoveFrame(state);
        EXPECT_EQ(state.FrameX, row.xAfter) << row.name;
        EXPECT_EQ(state.FrameDX, row.dxAfter) << row.name;
        EXPECT_EQ(state.FrameY, row.yAfter) << row.name;
        EXPECT_EQ(state.FrameDY, row.dyAfter) << row.name;
    }
}

TEST(AnimationTick, MovesTheFrameAfterDrawingAndAfterAnAdvance)
{
    for (std::int32_t offset : {0, 100}) {
        GameState state = Board({"1", "1", "1", "1", "1"}, offset);
        state.FrameX = 50;
        state.FrameY = 60;
        state.FrameDX = 2;
        state.FrameDY = -3;
        RecordingSurface surface;
        FakeWindow window;
        AnimationTick(state, surface, window);
        EXPECT_EQ(state.FrameX, 52) << offset;
        EXPECT_EQ(state.FrameY, 57) << offset;
    }
}

TEST(ReaimFrame, HeadsRightAndDownWithStepsOfOneToFour)
{
    RestartRandom();
    bool seen[5] = {};
    for (int i = 0; i < 200; ++i) {
        GameState state;
        state.FrameDX = -3;
        state.FrameDY = -2;
        ReaimFrame(state);
        ASSERT_GE(state.FrameDX, 1);
        ASSERT_LE(state.FrameDX, 4);
        ASSERT_GE(state.FrameDY, 1);
        ASSERT_LE(state.FrameDY, 4);
        seen[state.FrameDX] = seen[state.FrameDY] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]);
}

TEST(ReaimFrame, LeavesAFastBoardsFrameAlone)
{
    GameState state;
    state.FallStep = 10;
    state.FrameDX = -3;
    state.FrameDY = 7;
    ReaimFrame(state);
    EXPECT_EQ(state.FrameDX, -3);
    EXPECT_EQ(state.FrameDY, 7);
}
