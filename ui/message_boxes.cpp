// SPDX-License-Identifier: MIT
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <utility>

#include "message_wording.h"

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const BoxText& boxText)
{
    auto box = std::make_unique<QMessageBox>(icon, QApplication::applicationName(), boxText.shown, QMessageBox::Ok,
                                             parent);
    box->setTextFormat(Qt::PlainText);  // a typed text is shown as typed, never as markup
    if (!boxText.details.isEmpty()) box->setDetailedText(boxText.details);
    box->exec();
}

} // namespace

void ShowPlainMessage(QWidget* parent, const game::Message& message)
{
    ShowBox(parent, QMessageBox::NoIcon, WordedForBox(message));
}

void ShowErrorMessage(QWidget* parent, const game::Message& message)
{
    ShowBox(parent, QMessageBox::Critical, WordedForBox(message));
}

void ShowErrorMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Critical, ShortenedForBox(text));
}
