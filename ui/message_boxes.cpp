// SPDX-License-Identifier: MIT
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

constexpr int LongestShownText = 60;
// Longer than any message with its player's texts cut: what still is, is cut whole.
constexpr int LongestShownMessage = 400;

QString Shortened(const QString& text, int longest, bool& cut)
{
    if (text.size() <= longest) return text;
    cut = true;
    return text.left(longest) + QChar(0x2026);
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    const BoxText boxText = ShortenedForBox(text);
    QMessageBox box(icon, QApplication::applicationName(), boxText.shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // a typed text is shown as typed, never as markup
    if (!boxText.details.isEmpty()) box.setDetailedText(boxText.details);
    box.exec();
}

} // namespace

BoxText ShortenedForBox(const QString& message)
{
    // The player's texts in the game's messages: the quoted text of an error,
    // and the two box texts of the pause report.
    static const QRegularExpression quoted(QStringLiteral(R"(^(')(.*)(' is not a valid [a-z ]+)$)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression report(
        QStringLiteral(R"(^(Time: -?\d+ min -?\d+ s\. Factor: )(.*)(\. Up to: )(.*)(\. MAX SCORE: -?\d+\.)$)"),
        QRegularExpression::DotMatchesEverythingOption);

    bool cut = false;
    QString shown = message;
    for (const QRegularExpression* form : {&quoted, &report}) {
        const QRegularExpressionMatch match = form->match(message);
        if (!match.hasMatch()) continue;
        shown.clear();
        for (int part = 1; part <= form->captureCount(); ++part)
            shown += part % 2 == 0 ? Shortened(match.captured(part), LongestShownText, cut) : match.captured(part);
        break;
    }
    shown = Shortened(shown, LongestShownMessage, cut);
    return {shown, cut ? message : QString()};
}

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void ShowErrorMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Critical, text);
}
