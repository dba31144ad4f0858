// SPDX-License-Identifier: MIT
// The operations the page calls, one for each event of the window, as the
// desktop's handlers call them, and the window's construction. Each runs
// one game operation and leaves what it changed in the outbox, whose
// address Outbox() gives; a refused value or any other failure is caught
// here and left there as a message, which the page shows in its error box.
//
// The page writes a box's text (UTF-8) at Inbox() and hands over its
// length with SetFactorText or SetRangeText whenever the box's text
// changes, and "Show mins" with SetShowMins, before the next operation.
#include <cstdint>
#include <exception>
#include <string>

#include <emscripten/emscripten.h>

#include "animation.h"
#include "board_geometry.h"
#include "board_hit.h"
#include "game_state.h"
#include "page_window.h"
#include "play_controls.h"
#include "random_draw.h"

namespace {

// Taken when the module loads, before the generator is seeded, so the frame
// starts alike on every run, as on the desktop.
game::GameState gameState = game::InitialGameState();

PageOutbox outbox;
RecordedSurface surface;
PageScoreBox scoreBox;
PageTimer Timer1(outbox.timerEnabled[0], outbox.timerInterval[0]);
PageTimer Timer2(outbox.timerEnabled[1], outbox.timerInterval[1]);
PageTimer Timer3(outbox.timerEnabled[2], outbox.timerInterval[2]);
PagePanel panel;

// A box holds at most 1 024 characters (UTF-16 code units): 3 bytes each at
// most in UTF-8.
char inbox[3 * 1024 + 4];

game::PlayWindow Window() { return {scoreBox, Timer1, Timer2, Timer3, panel, panel}; }

TextView ViewOf(const std::string& text)
{
    return {static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(text.data())),
            static_cast<std::int32_t>(text.size())};
}

void Publish()
{
    outbox.messageKind = panel.messageKind;
    for (int i = 0; i < 5; ++i)
        outbox.texts[i] = i < static_cast<int>(panel.messageTexts.size()) ? ViewOf(panel.messageTexts[i]) : TextView{};
    outbox.score = ViewOf(scoreBox.Held());
    outbox.factorLabel = ViewOf(panel.factorLabel);
    outbox.figureCount = static_cast<std::int32_t>(surface.Figures().size());
    outbox.figures = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(surface.Figures().data()));
}

// Runs one game operation for a handler: nothing escapes to the page.
template <class Operation>
void Run(Operation operation)
{
    surface.Clear();
    panel.messageKind = 0;
    panel.messageTexts.clear();
    outbox.isError = 0;
    try {
        operation();
    } catch (const game::MessageError& e) {
        panel.ShowMessage(e.Content());
        outbox.isError = 1;
    } catch (const std::exception& e) {
        panel.messageKind = 4;
        panel.messageTexts = {e.what()};
        outbox.isError = 1;
    } catch (...) {
        panel.messageKind = 4;
        panel.messageTexts = {std::string()};
        outbox.isError = 1;
    }
    Publish();
}

void DrawEmptyGrid()
{
    for (int c = 0; c < game::Columns; ++c)
        for (int r = 0; r < game::BoardHeight / game::SlotHeight; ++r)
            surface.Rectangle(game::ColumnLeft(c), game::SlotHeight * r, game::ColumnLeft(c) + game::ColumnWidth,
                              game::SlotHeight * (r + 1));
}

std::string Taken(std::int32_t length)
{
    if (length < 0 || length > static_cast<std::int32_t>(sizeof inbox)) return std::string();
    return std::string(inbox, static_cast<std::size_t>(length));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE PageOutbox* Outbox() { return &outbox; }
EMSCRIPTEN_KEEPALIVE char* Inbox() { return inbox; }
EMSCRIPTEN_KEEPALIVE std::int32_t InboxSize() { return static_cast<std::int32_t>(sizeof inbox); }
EMSCRIPTEN_KEEPALIVE void SetFactorText(std::int32_t length) { panel.factorBoxText = Taken(length); }
EMSCRIPTEN_KEEPALIVE void SetRangeText(std::int32_t length) { panel.rangeBoxText = Taken(length); }
EMSCRIPTEN_KEEPALIVE void SetShowMins(std::int32_t checked) { panel.showMins = checked != 0; }

// The window's construction: the empty 4 x 4 grid, then the generator seeded.
EMSCRIPTEN_KEEPALIVE void Construct()
{
    panel.pause = [] { game::PauseAndReport(gameState, Window()); };
    Run([] {
        DrawEmptyGrid();
        game::SeedRandom();
    });
}

EMSCRIPTEN_KEEPALIVE void StartPlay() { Run([] { game::StartPlay(gameState, Window()); }); }
EMSCRIPTEN_KEEPALIVE void AnimationTick() { Run([] { game::AnimationTick(gameState, surface, scoreBox); }); }
EMSCRIPTEN_KEEPALIVE void ReaimFrame() { Run([] { game::ReaimFrame(gameState); }); }
EMSCRIPTEN_KEEPALIVE void BoardHit(std::int32_t X, std::int32_t Y)
{
    Run([X, Y] { game::BoardHit(gameState, scoreBox, X, Y); });
}
EMSCRIPTEN_KEEPALIVE void ChangeFactor() { Run([] { game::ChangeFactor(gameState, Window()); }); }
EMSCRIPTEN_KEEPALIVE void PauseAndReport() { Run([] { game::PauseAndReport(gameState, Window()); }); }
EMSCRIPTEN_KEEPALIVE void ChangeRange() { Run([] { game::ChangeRange(gameState, Window()); }); }
EMSCRIPTEN_KEEPALIVE void ClearScoreAndTime() { Run([] { game::ClearScoreAndTime(gameState, Window()); }); }
EMSCRIPTEN_KEEPALIVE void ClockTick() { Run([] { game::ClockTick(gameState, Window()); }); }

} // extern "C"
