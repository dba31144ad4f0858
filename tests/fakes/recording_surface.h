// SPDX-License-Identifier: MIT
// A board surface that writes down every call, one short line each, so that a
// test can read back the exact order of a drawing pass.
#pragma once

#include <string>
#include <vector>

#include "board_surface.h"

class RecordingSurface : public game::BoardSurface {
public:
    std::vector<std::string> calls;

    static std::string Pen(game::Color c) { return "pen " + Rgb(c); }
    static std::string Font(game::Color c) { return "font " + Rgb(c); }
    static std::string Rect(int x1, int y1, int x2, int y2)
    {
        return "rect " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
               std::to_string(y2);
    }
    static std::string Text(int x, int y, const std::string& text)
    {
        return "text " + std::to_string(x) + " " + std::to_string(y) + " " + text;
    }

    void SetPenColor(game::Color c) override { calls.push_back(Pen(c)); }
    void SetFontColor(game::Color c) override { calls.push_back(Font(c)); }
    void Rectangle(int x1, int y1, int x2, int y2) override { calls.push_back(Rect(x1, y1, x2, y2)); }
    void TextOut(int x, int y, const std::string& text) override { calls.push_back(Text(x, y, text)); }

private:
    static std::string Rgb(game::Color c)
    {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
};
