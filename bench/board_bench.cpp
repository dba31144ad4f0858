// SPDX-License-Identifier: MIT
// How long the board's work takes on the real Qt board surface, against the
// 20 ms between two animation ticks.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

#include "animation.h"
#include "board_hit.h"
#include "fake_window.h"
#include "board/image_surface.h"
#include "random_draw.h"
#include "shown_digits.h"

namespace {

constexpr double TickSeconds = 0.020;

// How many animation ticks one iteration stands for, so that the reporter
// can give each timing as a share of the 20 ms between two ticks.
void ReportTickShare(benchmark::State& run, double ticksPerIteration)
{
    run.counters["ticks"] = ticksPerIteration;
}

class TickShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto ticks = run.counters.find("ticks");
            if (ticks == run.counters.end() || run.iterations == 0) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit) * ticks->second.value;
            const double perTick = run.GetAdjustedRealTime() / unit;
            std::printf("    %-20s %9.2f us per tick, %6.3f %% of a 20 ms tick (CPU %.2f us)\n", run.benchmark_name().c_str(),
                        perTick * 1e6, 100 * perTick / TickSeconds, run.GetAdjustedCPUTime() / unit * 1e6);
        }
    }
};

// A board in play: numbers of one to four digits, the frame over column 1.
game::GameState PlayingBoard()
{
    game::RestartRandom();
    game::GameState state = game::InitialGameState();
    state.RangeTop = 9999;
    for (auto& column : state.CellText)
        for (auto& cell : column) cell = std::to_string(game::RandomBelow(state.RangeTop) + 1);
    state.FrameX = 90;
    state.FrameY = 120;
    state.ScrollOffset = 30;
    return state;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void Check(bool ok, const char* what)
{
    if (ok) return;
    std::cerr << "benchmark result wrong: " << what << "\n";
    std::exit(1);
}

// A drawing tick as in play: the columns a row further down each time, the
// frame moving; the row advances are left out, for they draw nothing.
void DrawingTick(game::GameState& state, ImageSurface& surface, FakeWindow& window)
{
    if (state.ScrollOffset >= game::SlotHeight) state.ScrollOffset = 0;
    game::AnimationTick(state, surface, window);
    surface.Finish();
}

// The surface after some ticks, checked against a fresh surface painting the
// last tick whole: what is timed is the picture the board must show.
void CheckTicks(game::GameState& state, ImageSurface& surface, FakeWindow& window)
{
    game::DrawBoard(state, surface);
    surface.Finish();
    const QImage& image = surface.Image();
    Check((image.pixel(90, 120) & 0xFFFFFF) == 0xFF0000, "frame corner");
    Check((image.pixel(1, 31) & 0xFFFFFF) == 0x0000FF, "inner box");
    Check((image.pixel(0, 30) & 0xFFFFFF) == 0x000000, "outer box");
    for (int tick = 0; tick < 150; ++tick) DrawingTick(state, surface, window);
    const game::GameState last = state;
    game::DrawBoard(last, surface);
    surface.Finish();
    ImageSurface whole;
    whole.SetFont(BoardFont());
    game::DrawBoard(last, whole);
    whole.Finish();
    const QRect board(0, 0, game::BoardWidth, game::BoardHeight);
    Check(surface.Image().copy(board) == whole.Image().copy(board), "ticks paint the board a fresh pass paints");
}

void BM_DrawingPass(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    ImageSurface surface;
    surface.SetFont(BoardFont());
    FakeWindow window;
    CheckTicks(state, surface, window);
    for (auto _ : run) DrawingTick(state, surface, window);
    ReportTickShare(run, 1);
}
BENCHMARK(BM_DrawingPass);

// The same ticks with the numbers shown in Persian digits: a text's tile is
// made once, in the digits shown, so a tick costs what it costs in 0-9.
void BM_DrawingPassPersianDigits(benchmark::State& run)
{
    ShowDigitsOf(QLocale(QStringLiteral("fa_IR")));
    BM_DrawingPass(run);
    ShowDigitsOf(QLocale::c());
}
BENCHMARK(BM_DrawingPassPersianDigits);

// In play a tick comes every 20 ms, and by then other work has pushed the
// picture and the surface's own data out of the caches. Each pass here
// follows the writing of a buffer far larger than the second-level cache;
// the time is the thread's own, so that other programs on the machine do
// not count.
void BM_DrawingPassCold(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    ImageSurface surface;
    surface.SetFont(BoardFont());
    FakeWindow window;
    CheckTicks(state, surface, window);
    std::vector<char> elsewhere(32 << 20);
    for (auto _ : run) {
        for (std::size_t i = 0; i < elsewhere.size(); i += 64) ++elsewhere[i];
        const double start = ThreadSeconds();
        DrawingTick(state, surface, window);
        run.SetIterationTime(ThreadSeconds() - start);
    }
    benchmark::DoNotOptimize(elsewhere.data());
    ReportTickShare(run, 1);
}
BENCHMARK(BM_DrawingPassCold)->UseManualTime()->Iterations(400);

void BM_RowAdvance(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    ImageSurface surface;
    FakeWindow window;
    state.ScrollOffset = 100;
    const std::string top = state.CellText[2][0];
    game::AnimationTick(state, surface, window);
    Check(state.CellText[2][1] == top && state.ScrollOffset == 0, "row advance");
    for (auto _ : run) {
        state.ScrollOffset = 100;
        game::AnimationTick(state, surface, window);
    }
    ReportTickShare(run, 1);
}
BENCHMARK(BM_RowAdvance);

void BM_BoardHit(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    state.Factor = 1;  // every press scores and leaves the number as it is
    FakeWindow window;
    game::BoardHit(state, window, 100, 150);
    Check(window.score == "1", "press scored");
    for (auto _ : run) game::BoardHit(state, window, 100, 150);
    ReportTickShare(run, 1);
}
BENCHMARK(BM_BoardHit);

void BM_RowCycle(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    ImageSurface surface;
    surface.SetFont(BoardFont());
    FakeWindow window;
    state.ScrollOffset = 0;
    for (int tick = 0; tick < 101; ++tick) {
        game::AnimationTick(state, surface, window);
        surface.Finish();
    }
    Check(state.ScrollOffset == 0, "one cycle is 101 ticks");
    for (auto _ : run)
        for (int tick = 0; tick < 101; ++tick) {
            game::AnimationTick(state, surface, window);
            surface.Finish();
        }
    ReportTickShare(run, 101);
}
BENCHMARK(BM_RowCycle)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);  // fonts need the application
    benchmark::Initialize(&argc, argv);
    TickShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
