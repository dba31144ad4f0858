// SPDX-License-Identifier: MIT
#include "message_wording.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <functional>
#include <variant>

#include "int_text.h"
#include "shown_digits.h"

namespace {

constexpr int LongestShownText = 60;
// Longer than any message with its player's texts cut: what still is, is cut whole.
constexpr int LongestShownMessage = 400;

constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// The first characters a player sees as such (a letter with its accents, an
// emoji with its modifiers), so no cut splits one, however many code units
// it takes. What is shown is never longer than the text itself, which the
// choice boxes bound.
QString Shortened(const QString& text, int longest, bool& cut)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int count = 0; count < longest; ++count) {
        const qsizetype next = characters.toNextBoundary();
        if (next < 0) break;
        end = next;
    }
    if (end == text.size()) return text;
    cut = true;
    return text.left(end) + QChar(0x2026);
}

// A stretch of a player's text, set apart from the sentence around it: a
// first strong isolate before it and a pop after, so that its letters and
// its own direction marks order only itself, and the sentence reads the same
// whatever it holds. Isolates it leaves open get their pops, and pops it has
// too many get isolates to close first, or they would take the sentence's
// own; its embeddings and overrides end at the last pop anyway. An empty
// stretch has nothing to set apart.
QString IsolatedParagraph(QStringView text)
{
    if (text.isEmpty()) return QString();
    qsizetype open = 0;
    qsizetype unopened = 0;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI: ++open; break;
        case QChar::DirPDI:
            if (open > 0)
                --open;
            else
                ++unopened;
            break;
        default: break;
        }
    }
    QString isolated(unopened + 1, FirstStrongIsolate);
    isolated.append(text);
    isolated.append(QString(open + 1, PopDirectionalIsolate));
    return isolated;
}

// A paragraph break ends every isolate, so each paragraph of the text is set
// apart on its own.
QString Isolated(const QString& text)
{
    QString isolated;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].direction() != QChar::DirB) continue;
        isolated += IsolatedParagraph(QStringView(text).sliced(start, i - start));
        isolated += text[i];
        start = i + 1;
    }
    return isolated + IsolatedParagraph(QStringView(text).sliced(start));
}

QString Number(std::int32_t value) { return ShownDigits(game::IntToStr(value)); }

using PlayerText = std::function<QString(const std::string&)>;

// A box's label is selectable, so it lays its text out as a document, which
// takes the paragraph's direction from the first letter it meets, isolated
// or not: one that may be the player's. The mark of the sentence's own
// direction leads it, in every language.
QString Led(const QString& sentence, const QString& worded)
{
    return (sentence.isRightToLeft() ? QChar(0x200F) : QChar(0x200E)) + worded;
}

// Each value goes in by one arg() call, so a player's text holding "%2"
// shows as typed; each of the player's texts stands isolated.
QString Worded(const game::Message& message, const PlayerText& playerText)
{
    if (const auto* report = std::get_if<game::PauseReport>(&message)) {
        //: The report of the Pause button. %1 minutes and %2 seconds played,
        //: %3 the factor box's text and %4 the range box's text (the largest
        //: number drawn), both as typed, %5 the best score since the last reset.
        const QString sentence =
            QCoreApplication::translate("Messages", "Time: %1 min %2 s. Factor: %3. Up to: %4. MAX SCORE: %5.");
        return Led(sentence, sentence.arg(Number(report->Minutes), Number(report->Seconds),
                                          Isolated(playerText(report->FactorText)),
                                          Isolated(playerText(report->RangeText)), Number(report->BestScore)));
    }
    if (const auto* refused = std::get_if<game::NotAnInteger>(&message)) {
        //: An error box: %1 is a text the player typed into the factor or range
        //: box (or an empty board cell pressed before the first Go!), as typed.
        const QString sentence = QCoreApplication::translate("Messages", "'%1' is not a valid integer value");
        return Led(sentence, sentence.arg(Isolated(playerText(refused->Text))));
    }
    //: An error box: %1 is the factor box's text, as typed; its value is 0,
    //: of which no number is a multiple.
    const QString sentence = QCoreApplication::translate("Messages", "'%1' is not a valid factor");
    return Led(sentence, sentence.arg(Isolated(playerText(std::get<game::NotAFactor>(message).Text))));
}

} // namespace

BoxText WordedForBox(const game::Message& message)
{
    bool cut = false;
    const QString shown = Worded(message, [&cut](const std::string& text) {
        return Shortened(ShownDigits(text), LongestShownText, cut);
    });
    if (!cut) return {shown, QString()};
    return {shown, Worded(message, [](const std::string& text) { return ShownDigits(text); })};
}

BoxText ShortenedForBox(const QString& text)
{
    bool cut = false;
    const QString shown = Shortened(text, LongestShownMessage, cut);
    return {shown, cut ? text : QString()};
}
