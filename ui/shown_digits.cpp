// SPDX-License-Identifier: MIT
#include "shown_digits.h"

#include <QLocale>
#include <array>

namespace {

// The ten digits shown, each as its text: a script's digits may lie beyond
// the first 65 536 characters, two code units each.
std::array<QString, 10> MakeWestern()
{
    std::array<QString, 10> digits;
    for (int d = 0; d < 10; ++d) digits[d] = QString(QChar(u'0' + d));
    return digits;
}

std::array<QString, 10> shown = MakeWestern();
bool western = true;

} // namespace

void ShowDigitsOf(const QLocale& locale)
{
    const QString keep = qEnvironmentVariable("TESSMARA_WESTERN_DIGITS");
    shown = MakeWestern();
    western = true;
    if (!keep.isEmpty() && keep != u"0") return;
    // The locale's own numbering: what it writes for each digit alone.
    for (int d = 0; d < 10; ++d) shown[d] = locale.toString(d);
    western = shown == MakeWestern();
}

QString ShownDigits(const QString& text)
{
    if (western) return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            result += shown[c.unicode() - u'0'];
        else
            result += c;
    return result;
}

QString ShownDigits(const std::string& text) { return ShownDigits(QString::fromStdString(text)); }

std::string WesternDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the first 65 536 takes a pair of code units;
        // anything else, a stray half of a pair too, stands as it is.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (QChar::category(c) == QChar::Number_DecimalDigit)
            result += QChar(u'0' + QChar::digitValue(c));
        else
            result += QStringView(text).sliced(i, units);
        i += units;
    }
    return result.toStdString();
}
