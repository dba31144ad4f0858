// SPDX-License-Identifier: MIT
// How long the board's work takes on the real Qt board surface, against the
// 20 ms between two animation ticks.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "animation.h"
#include "board_hit.h"
#include "fake_window.h"
#include "board/image_surface.h"
#include "random_draw.h"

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
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const double perTick = seconds / ticks->second.value;
            std::printf("    %-20s %9.2f us per tick, %6.3f %% of a 20 ms tick\n", run.benchmark_name().c_str(),
                        perTick * 1e6, 100 * perTick / TickSeconds);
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

void Check(bool ok, const char* what)
{
    if (ok) return;
    std::cerr << "benchmark result wrong: " << what << "\n";
    std::exit(1);
}

void BM_DrawingPass(benchmark::State& run)
{
    game::GameState state = PlayingBoard();
    ImageSurface surface;
    surface.SetFont(BoardFont());
    FakeWindow window;
    game::DrawBoard(state, surface);
    surface.Finish();
    const QImage& image = surface.Image();
    Check((image.pixel(90, 120) & 0xFFFFFF) == 0xFF0000, "frame corner");
    Check((image.pixel(1, 31) & 0xFFFFFF) == 0x0000FF, "inner box");
    Check((image.pixel(0, 30) & 0xFFFFFF) == 0x000000, "outer box");
    for (auto _ : run) {
        state.ScrollOffset = 30;
        game::AnimationTick(state, surface, window);
        surface.Finish();
    }
    ReportTickShare(run, 1);
}
BENCHMARK(BM_DrawingPass);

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
