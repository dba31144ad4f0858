// SPDX-License-Identifier: MIT
#include "score.h"

#include "int_text.h"
#include "wrapping.h"

namespace game {

std::int32_t ReadScore(const ScoreBox& box)
{
    return StrToInt(box.Text());
}

void WriteScore(ScoreBox& box, std::int32_t score)
{
    box.SetText(IntToStr(score));
}

// A text StrToInt refuses throws before the write, so the box keeps it; 2147483647 plus 1 wraps to
// -2147483648.
void AddToScore(ScoreBox& box, std::int32_t step)
{
    WriteScore(box, WrapAdd(ReadScore(box), step));
}

} // namespace game
