// SPDX-License-Identifier: MIT
// The window as the play controls see it, in memory: boxes with texts, timers
// that remember how they were switched, and one log of it all in call order.
#pragma once

#include <functional>
#include <utility>
#include <string>
#include <variant>
#include <vector>

#include "message.h"
#include "window.h"

class FakeWindow : public game::ScoreBox, public game::PanelControls, public game::MessageBox {
public:
    class FakeTimer : public game::Timer {
    public:
        FakeTimer(std::string name, int initialInterval, std::vector<std::string>& log)
            : name_(std::move(name)), log_(log), interval(initialInterval)
        {
        }
        void SetEnabled(bool on) override
        {
            log_.push_back(name_ + (on ? " on" : " off"));
            if (on && !enabled) ++starts;  // an enabled timer keeps its period
            enabled = on;
        }
        void SetInterval(int ms) override
        {
            log_.push_back(name_ + " interval " + std::to_string(ms));
            interval = ms;
        }

    private:
        std::string name_;
        std::vector<std::string>& log_;

    public:
        int interval;
        bool enabled = false;
        int starts = 0;  // times its period began anew
    };

    std::vector<std::string> log;
    std::string score = "0";
    std::string factorBox = "2";
    std::string rangeBox = "100";
    std::string factorLabel = "2";
    bool showMins = false;
    std::vector<game::Message> messages;
    std::function<void()> onClickPause = [] {};
    FakeTimer timer1{"Timer1", 50, log};
    FakeTimer timer2{"Timer2", 15000, log};
    FakeTimer timer3{"Timer3", 1000, log};

    game::PlayWindow play{*this, timer1, timer2, timer3, *this, *this};

    bool AllTimersOn() const { return timer1.enabled && timer2.enabled && timer3.enabled; }
    bool AllTimersOff() const { return !timer1.enabled && !timer2.enabled && !timer3.enabled; }

    std::string Text() const override { return score; }
    void SetText(const std::string& text) override
    {
        log.push_back("score " + text);
        score = text;
    }
    std::string FactorBoxText() const override { return factorBox; }
    std::string RangeBoxText() const override { return rangeBox; }
    void SetFactorLabel(const std::string& caption) override
    {
        log.push_back("label " + caption);
        factorLabel = caption;
    }
    bool ShowMinsChecked() const override { return showMins; }
    void ClickPause() override
    {
        log.push_back("click Pause");
        onClickPause();
    }
    void ShowMessage(const game::Message& message) override
    {
        log.push_back("message " + Describe(message));
        messages.push_back(message);
    }

    // A message's kind and values, for a log to compare; the window words them.
    static std::string Describe(const game::Message& message)
    {
        if (const auto* report = std::get_if<game::PauseReport>(&message))
            return "report " + std::to_string(report->Minutes) + " min " + std::to_string(report->Seconds) +
                   " s, factor '" + report->FactorText + "', up to '" + report->RangeText + "', best " +
                   std::to_string(report->BestScore);
        if (const auto* notInteger = std::get_if<game::NotAnInteger>(&message))
            return "not an integer '" + notInteger->Text + "'";
        return "not a factor '" + std::get<game::NotAFactor>(message).Text + "'";
    }
};
