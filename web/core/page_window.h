// SPDX-License-Identifier: MIT
// The window as the page holds it, seen from the game: what the game sets
// (the score's text, the factor label, the timers, a message and the board's
// figures) waits here in one record for the page, which reads it once after
// each operation; what the page's controls hold (the two boxes' texts, "Show
// mins") is written here by the page before the operation that reads it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board_surface.h"
#include "message.h"
#include "window.h"

// A text the page reads: where its UTF-8 bytes start in the module's memory,
// and how many there are.
struct TextView {
    std::int32_t at = 0;
    std::int32_t length = 0;
};

// What an operation left for the page: every field as the page reads it
// from memory, 32-bit each, in this order.
struct PageOutbox {
    std::int32_t timerEnabled[3] = {0, 0, 0};            // Timer1, Timer2, Timer3
    std::int32_t timerInterval[3] = {50, 15000, 1000};
    // 0 none; 1 the pause report; 2 a text that is no integer; 3 a factor
    // of 0; 4 any other failure, its what() in texts[0].
    std::int32_t messageKind = 0;
    std::int32_t isError = 0;
    // The report: minutes, seconds, factor box, range box, best score, as
    // decimal texts or as typed; a refused text alone in texts[0].
    TextView texts[5];
    TextView score;
    TextView factorLabel;
    std::int32_t figureCount = 0;  // 32-bit words from figures
    std::int32_t figures = 0;
};

// The figures of one drawing operation, in the order drawn, for the page's
// canvas to draw in one pass: each is a code and its values.
//   1 r g b: pen colour      2 r g b: font colour
//   3 x1 y1 x2 y2: Rectangle  4 x y at length: TextOut, the text's UTF-8 bytes
class RecordedSurface : public game::BoardSurface {
public:
    void Clear();
    const std::vector<std::int32_t>& Figures() const { return figures_; }

    void SetPenColor(game::Color color) override;
    void SetFontColor(game::Color color) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    std::vector<std::int32_t> figures_;
    // Every text of the pass, kept where it is until the page has read
    // them: a deque moves none it holds as it grows.
    std::deque<std::string> texts_;
};

class PageScoreBox : public game::ScoreBox {
public:
    std::string Text() const override { return text_; }
    const std::string& Held() const { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_ = "0";
};

class PageTimer : public game::Timer {
public:
    PageTimer(std::int32_t& enabled, std::int32_t& interval) : enabled_(enabled), interval_(interval) {}
    void SetEnabled(bool enabled) override { enabled_ = enabled ? 1 : 0; }
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }

private:
    std::int32_t& enabled_;
    std::int32_t& interval_;
};

class PagePanel : public game::PanelControls, public game::MessageBox {
public:
    std::string factorBoxText = "2";
    std::string rangeBoxText = "100";
    std::string factorLabel = "2";
    bool showMins = false;
    std::vector<std::string> messageTexts;  // the message's texts, as texts[] points to them
    std::int32_t messageKind = 0;
    std::function<void()> pause;  // Button1's click: the pause report, at once

    std::string FactorBoxText() const override { return factorBoxText; }
    std::string RangeBoxText() const override { return rangeBoxText; }
    void SetFactorLabel(const std::string& caption) override { factorLabel = caption; }
    bool ShowMinsChecked() const override { return showMins; }
    void ClickPause() override { pause(); }
    // The page shows the box once the operation has returned: every
    // operation that shows one does so last.
    void ShowMessage(const game::Message& message) override;
};
