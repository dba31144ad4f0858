// SPDX-License-Identifier: MIT
#include "page_window.h"

#include <variant>

#include "int_text.h"

void RecordedSurface::Clear()
{
    figures_.clear();
    texts_.clear();
}

void RecordedSurface::SetPenColor(game::Color color) { figures_.insert(figures_.end(), {1, color.r, color.g, color.b}); }

void RecordedSurface::SetFontColor(game::Color color) { figures_.insert(figures_.end(), {2, color.r, color.g, color.b}); }

void RecordedSurface::Rectangle(int x1, int y1, int x2, int y2) { figures_.insert(figures_.end(), {3, x1, y1, x2, y2}); }

void RecordedSurface::TextOut(int x, int y, const std::string& text)
{
    texts_.push_back(text);
    const std::string& kept = texts_.back();
    figures_.insert(figures_.end(), {4, x, y, static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(kept.data())),
                                     static_cast<std::int32_t>(kept.size())});
}

void PagePanel::ShowMessage(const game::Message& message)
{
    if (const auto* report = std::get_if<game::PauseReport>(&message)) {
        messageKind = 1;
        messageTexts = {game::IntToStr(report->Minutes), game::IntToStr(report->Seconds), report->FactorText,
                        report->RangeText, game::IntToStr(report->BestScore)};
    } else if (const auto* refused = std::get_if<game::NotAnInteger>(&message)) {
        messageKind = 2;
        messageTexts = {refused->Text};
    } else {
        messageKind = 3;
        messageTexts = {std::get<game::NotAFactor>(message).Text};
    }
}
