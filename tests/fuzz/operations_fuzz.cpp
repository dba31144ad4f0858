// SPDX-License-Identifier: MIT
// Sequences of the player's and the timers' events on the game, decoded from
// the fuzzer's bytes and run through the in-memory window, with the game's
// invariants checked after every step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "animation.h"
#include "board_hit.h"
#include "fake_window.h"
#include "int_text.h"
#include "play_controls.h"
#include "random_draw.h"
#include "recording_surface.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int16_t Next16() { return static_cast<std::int16_t>(Next() | (Next() << 8)); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Texts a player might leave in a choice box, then raw bytes of the input.
const std::array<const char*, 18> ChoiceTexts = {
    "0", "-0", "00", "2147483648", "-2147483648", "2147483647", "-2147483647", "", " ", "abc",
    "1", "-1", "+5", "10", " 3", "3 ", "999", "0x10"};

std::string ChoiceText(Bytes& bytes)
{
    const std::uint8_t pick = bytes.Next();
    if (pick < ChoiceTexts.size()) return ChoiceTexts[pick];
    std::string raw(bytes.Next() % 16, '\0');
    for (char& c : raw) c = static_cast<char>(bytes.Next());
    return raw;
}

void Check(bool ok)
{
    if (!ok) std::abort();
}

bool Parses(const std::string& text)
{
    try {
        game::StrToInt(text);
        return true;
    } catch (const game::ConversionError&) {
        return false;
    }
}

// What a refused change must leave as it was.
struct Kept {
    std::int32_t Factor, RangeTop, Minutes, Seconds, BestScore;
    std::string label, score;
    friend bool operator==(const Kept&, const Kept&) = default;
};

Kept Keep(const game::GameState& state, const FakeWindow& window)
{
    return {state.Factor, state.RangeTop, state.Minutes, state.Seconds, state.BestScore,
            window.factorLabel, window.score};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    game::RestartRandom();
    game::GameState state = game::InitialGameState();
    FakeWindow window;
    RecordingSurface surface;
    window.onClickPause = [&] { game::PauseAndReport(state, window.play); };
    bool started = false;

    Bytes bytes(data, size);
    for (int step = 0; step < 4096 && !bytes.Empty(); ++step) {
        const std::uint8_t op = bytes.Next() % 10;
        const bool playing = window.AllTimersOn();
        const Kept before = Keep(state, window);
        bool refusedChange = false;
        try {
            switch (op) {
            case 0: {
                const int x = bytes.Next16(), y = bytes.Next16();
                game::BoardHit(state, window, x, y);
                break;
            }
            // The timers fire only while they are on, as in the window.
            case 1: if (playing) game::AnimationTick(state, surface, window); break;
            case 2: if (playing) game::ReaimFrame(state); break;
            case 3: if (playing) game::ClockTick(state, window.play); break;
            case 4: game::StartPlay(state, window.play); started = true; break;
            case 5: game::PauseAndReport(state, window.play); break;
            case 6: game::ClearScoreAndTime(state, window.play); break;
            case 7:
                window.factorBox = ChoiceText(bytes);
                refusedChange = true;
                game::ChangeFactor(state, window.play);
                refusedChange = false;
                break;
            case 8:
                window.rangeBox = ChoiceText(bytes);
                refusedChange = true;
                game::ChangeRange(state, window.play);
                refusedChange = false;
                break;
            default: window.showMins = !window.showMins; break;
            }
        } catch (const game::ConversionError& error) {
            // A press before the first "Go!" meets an empty cell; any other
            // failure must be a refused change, and names the refused text.
            Check(refusedChange || (op == 0 && !started));
            const std::string refused = op == 7 ? window.factorBox : op == 8 ? window.rangeBox : std::string();
            Check(std::get<game::NotAnInteger>(error.Content()).Text == refused);
        } catch (const game::FactorError& error) {
            Check(op == 7);
            Check(std::get<game::NotAFactor>(error.Content()).Text == window.factorBox);
            // A factor is refused only for its value, 0.
            Check(game::StrToInt(window.factorBox) == 0);
        }
        if (refusedChange) {
            Check(Keep(state, window) == before);
            Check(window.AllTimersOff());
        }
        Check(state.Factor != 0);
        Check(state.ScrollOffset >= 0 && state.ScrollOffset <= 100);
        Check(window.AllTimersOn() || window.AllTimersOff());
        Check(Parses(window.score));
        if (started)
            for (const auto& column : state.CellText)
                for (const std::string& cell : column) Check(Parses(cell));
        // The fakes keep everything they saw; nothing here needs it.
        window.log.clear();
        window.messages.clear();
        surface.calls.clear();
    }
    return 0;
}
