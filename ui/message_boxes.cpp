#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // a typed text is shown as typed, never as markup
    box.exec();
}

} // namespace

void ShowPlainMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::NoIcon, text);
}

void ShowErrorMessage(QWidget* parent, const QString& text)
{
    ShowBox(parent, QMessageBox::Critical, text);
}
