// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_window.h"
#include "int_text.h"
#include "play_controls.h"
#include "random_draw.h"

using namespace game;

namespace {

struct PlayFixture : ::testing::Test {
    GameState state;
    FakeWindow window;

    void SetUp() override
    {
        RestartRandom();
        window.onClickPause = [this] { PauseAndReport(state, window.play); };
    }

    // Play going on with some score and time, so a reset shows.
    void Playing()
    {
        StartPlay(state, window.play);
        window.score = "7";
        state.BestScore = 9;
        state.Minutes = 2;
        state.Seconds = 30;
        window.log.clear();
    }

    std::int32_t Cell(int c, int s) const { return StrToInt(state.CellText[c][s]); }
};

const std::vector<std::string> TimersOff = {"Timer1 off", "Timer2 off", "Timer3 off"};
const std::vector<std::string> ResetLog = {"score 0", "Timer1 interval 20"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(PlayFixture, StartFillsEverySlotAndSwitchesTheTimersOnInOrder)
{
    state.ScrollOffset = 33;
    StartPlay(state, window.play);
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 5; ++s) {
            EXPECT_GE(Cell(c, s), 1);
            EXPECT_LE(Cell(c, s), 100);
        }
    EXPECT_EQ(window.log, (std::vector<std::string>{"Timer1 on", "Timer2 on", "Timer3 on"}));
    EXPECT_EQ(state.ScrollOffset, 33);
    EXPECT_EQ(window.timer1.interval, 50);
}

TEST_F(PlayFixture, StartDuringPlayRefillsWithoutRestartingTheTimers)
{
    Playing();
    const auto before = state.CellText;
    StartPlay(state, window.play);
    EXPECT_NE(state.CellText, before);
    EXPECT_EQ(window.timer1.starts, 1);
    EXPECT_EQ(window.timer2.starts, 1);
    EXPECT_EQ(window.timer3.starts, 1);
    EXPECT_EQ(window.score, "7");
    EXPECT_EQ(state.BestScore, 9);
    EXPECT_EQ(state.Seconds, 30);
}

TEST_F(PlayFixture, RangeDecidesTheNumbersDrawn)
{
    struct Row { const char* name; const char* range; std::int32_t largest; };
    const Row rows[] = {
        {"zero gives only ones", "0", 1},
        {"negative counts its magnitude", "-5", 5},
        {"beyond the list", "5000", 5000},
    };
    for (const Row& row : rows) {
        window.rangeBox = row.range;
        ChangeRange(state, window.play);
        std::int32_t largest = 0;
        for (int round = 0; round < 50; ++round) {
            StartPlay(state, window.play);
            for (int c = 0; c < 4; ++c)
                for (int s = 0; s < 5; ++s) {
                    ASSERT_GE(Cell(c, s), 1) << row.name;
                    largest = std::max(largest, Cell(c, s));
                }
        }
        EXPECT_LE(largest, row.largest) << row.name;
        EXPECT_GT(largest, row.largest * 9 / 10) << row.name;
    }
}

TEST_F(PlayFixture, PauseStopsTheTimersBeforeShowingTheReport)
{
    Playing();
    state.Minutes = 1;
    state.Seconds = 5;
    state.BestScore = 12;
    window.factorBox = "3";
    PauseAndReport(state, window.play);
    EXPECT_EQ(window.log, Join(TimersOff, {"message report 1 min 5 s, factor '3', up to '100', best 12"}));
    EXPECT_EQ(window.score, "7");
}

// Neither a fresh board nor the report moves the frame or the rows: the
// frame goes on from where it is, and a paused board stays where it stood.
TEST_F(PlayFixture, StartAndPauseLeaveTheFrameAndTheRowsWhereTheyAre)
{
    struct Row { const char* name; void (*operation)(GameState&, const PlayWindow&); };
    const Row rows[] = {{"Go!", StartPlay}, {"Pause", PauseAndReport}};
    for (const Row& row : rows) {
        Playing();
        state.ScrollOffset = 64;
        state.FrameX = 318;
        state.FrameY = 7;
        state.FrameDX = -4;
        state.FrameDY = 3;
        row.operation(state, window.play);
        EXPECT_EQ(state.ScrollOffset, 64) << row.name;
        EXPECT_EQ(state.FrameX, 318) << row.name;
        EXPECT_EQ(state.FrameY, 7) << row.name;
        EXPECT_EQ(state.FrameDX, -4) << row.name;
        EXPECT_EQ(state.FrameDY, 3) << row.name;
    }
}

TEST_F(PlayFixture, ReportRightAfterLaunch)
{
    PauseAndReport(state, window.play);
    EXPECT_EQ(window.messages, (std::vector<Message>{PauseReport{0, 0, "2", "100", 0}}));
}

TEST_F(PlayFixture, ReportQuotesTheBoxesAsTheyStand)
{
    window.factorBox = "03";
    window.rangeBox = "";
    PauseAndReport(state, window.play);
    EXPECT_EQ(window.messages.back(), Message(PauseReport{0, 0, "03", "", 0}));
}

// The report hands the boxes' texts over apart, so no text can pass for a
// piece of the sentence around it.
TEST_F(PlayFixture, ReportKeepsTheBoxTextsApart)
{
    window.factorBox = "3. Up to: 7";
    window.rangeBox = "%2. MAX SCORE: 1.";
    PauseAndReport(state, window.play);
    EXPECT_EQ(window.messages.back(), Message(PauseReport{0, 0, "3. Up to: 7", "%2. MAX SCORE: 1.", 0}));
}

TEST_F(PlayFixture, ClearStopsPlayAndResetsTheCountersButNotTheBoard)
{
    Playing();
    const auto board = state.CellText;
    state.ScrollOffset = 40;
    ClearScoreAndTime(state, window.play);
    EXPECT_EQ(window.log, Join(TimersOff, ResetLog));
    EXPECT_EQ(state.CellText, board);
    EXPECT_EQ(state.ScrollOffset, 40);
    EXPECT_EQ(window.score, "0");
    EXPECT_EQ(state.BestScore, 0);
    EXPECT_EQ(state.Minutes, 0);
    EXPECT_EQ(state.Seconds, 0);
}

TEST_F(PlayFixture, ChangeFactorTakesTheTypedValue)
{
    struct Row { const char* name; const char* text; std::int32_t factor; const char* label; };
    const Row rows[] = {
        {"listed", "3", 3, "3"},
        {"leading zero", "03", 3, "3"},
        {"beyond the list", "12", 12, "12"},
        {"negative", "-4", -4, "-4"},
        {"one", "1", 1, "1"},
    };
    for (const Row& row : rows) {
        Playing();
        window.factorBox = row.text;
        ChangeFactor(state, window.play);
        EXPECT_EQ(state.Factor, row.factor) << row.name;
        EXPECT_EQ(window.log, Join(TimersOff, Join({"label " + std::string(row.label)}, ResetLog))) << row.name;
        EXPECT_EQ(state.BestScore, 0) << row.name;
        EXPECT_EQ(state.Minutes, 0) << row.name;
    }
}

TEST_F(PlayFixture, RefusedFactorOrRangeStopsPlayAndKeepsEverythingElse)
{
    struct Row { const char* name; bool factorBox; const char* text; Message content; };
    const Row rows[] = {
        {"empty factor", true, "", NotAnInteger{""}},
        {"letters as factor", true, "abc", NotAnInteger{"abc"}},
        {"zero factor", true, "0", NotAFactor{"0"}},
        {"double zero factor", true, "00", NotAFactor{"00"}},
        {"minus zero factor", true, "-0", NotAFactor{"-0"}},
        {"empty range", false, "", NotAnInteger{""}},
        {"too large range", false, "99999999999", NotAnInteger{"99999999999"}},
    };
    for (const Row& row : rows) {
        Playing();
        state.Factor = 3;
        state.RangeTop = 50;
        window.factorLabel = "3";
        (row.factorBox ? window.factorBox : window.rangeBox) = row.text;
        try {
            row.factorBox ? ChangeFactor(state, window.play) : ChangeRange(state, window.play);
            ADD_FAILURE() << row.name << " was accepted";
        } catch (const MessageError& e) {
            EXPECT_EQ(e.Content(), row.content) << row.name;
            EXPECT_STREQ(e.what(), std::holds_alternative<NotAFactor>(row.content) ? "NotAFactor" : "NotAnInteger")
                << row.name;
        }
        EXPECT_EQ(window.log, TimersOff) << row.name;
        EXPECT_EQ(state.Factor, 3) << row.name;
        EXPECT_EQ(state.RangeTop, 50) << row.name;
        EXPECT_EQ(window.factorLabel, "3") << row.name;
        EXPECT_EQ(window.score, "7") << row.name;
        EXPECT_EQ(state.BestScore, 9) << row.name;
        EXPECT_EQ(state.Seconds, 30) << row.name;
    }
}

TEST_F(PlayFixture, TypingTenOverTheFactorIsTwoChanges)
{
    Playing();
    for (const char* typed : {"1", "10"}) {
        window.factorBox = typed;
        ChangeFactor(state, window.play);
    }
    EXPECT_EQ(window.log, Join(Join(TimersOff, Join({"label 1"}, ResetLog)), Join(TimersOff, Join({"label 10"}, ResetLog))));
    EXPECT_EQ(state.Factor, 10);
}

TEST_F(PlayFixture, ChangeRangeResetsAndKeepsTheBoard)
{
    Playing();
    const auto board = state.CellText;
    window.rangeBox = "20";
    ChangeRange(state, window.play);
    EXPECT_EQ(state.RangeTop, 20);
    EXPECT_EQ(window.log, Join(TimersOff, ResetLog));
    EXPECT_EQ(state.CellText, board);
}

TEST_F(PlayFixture, TickIntervalShortensAtTheFirstResetAndStaysShort)
{
    EXPECT_EQ(window.timer1.interval, 50);
    ClearScoreAndTime(state, window.play);
    EXPECT_EQ(window.timer1.interval, 20);
    StartPlay(state, window.play);
    PauseAndReport(state, window.play);
    EXPECT_EQ(window.timer1.interval, 20);
}

TEST_F(PlayFixture, ClockCountsSecondsIntoMinutes)
{
    struct Row { const char* name; bool showMins; std::int32_t minutes, seconds; std::int32_t minutesAfter, secondsAfter; bool paused; };
    const Row rows[] = {
        {"within a minute", true, 0, 30, 0, 31, false},
        {"full minute without show mins", false, 0, 59, 1, 0, false},
        {"full minute with show mins", true, 0, 59, 1, 0, true},
        {"later minute with show mins", true, 4, 59, 5, 0, true},
    };
    for (const Row& row : rows) {
        Playing();
        window.messages.clear();
        window.showMins = row.showMins;
        state.Minutes = row.minutes;
        state.Seconds = row.seconds;
        ClockTick(state, window.play);
        EXPECT_EQ(state.Minutes, row.minutesAfter) << row.name;
        EXPECT_EQ(state.Seconds, row.secondsAfter) << row.name;
        EXPECT_EQ(window.AllTimersOff(), row.paused) << row.name;
        EXPECT_EQ(window.messages.size(), row.paused ? 1u : 0u) << row.name;
    }
}

TEST_F(PlayFixture, ShowMinsPausesThroughThePauseButton)
{
    Playing();
    window.showMins = true;
    state.Minutes = 0;
    state.Seconds = 59;
    ClockTick(state, window.play);
    EXPECT_EQ(window.log.front(), "click Pause");
    ASSERT_EQ(window.messages.size(), 1u);
    const auto& report = std::get<PauseReport>(window.messages[0]);
    EXPECT_EQ(report.Minutes, 1);
    EXPECT_EQ(report.Seconds, 0);
}
