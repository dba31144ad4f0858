// SPDX-License-Identifier: MIT
#include "choice_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 23;
// The text field keeps an undo step for every character typed, pasted or
// removed, and never lets go of them: a few long pastes would hold
// megabytes. Past this many the history starts again.
constexpr qsizetype UndoCharacters = 4096;
// The field lays its whole text out, at about 100 bytes a character: a paste
// of 30 000 would hold 3 MB for as long as it stands. A thousand characters
// hold any number, signed and with all the leading zeros anyone would type.
constexpr int LongestText = 1024;

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};

// Enter in a choice box neither adds an item nor counts as a choice.
class EnterKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

ChoiceBox::ChoiceBox(const QStringList& items, const QString& text, QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(items);
    // A listed text selects its item, so the arrow keys step on from there.
    const int listed = findText(text);
    if (listed >= 0) setCurrentIndex(listed);
    setEditText(text);
    setItemDelegate(new FixedHeightDelegate(this));
    // A player's keys come to the box, which hands them to its text field
    // past the field's filters; a program's may go to the field itself.
    auto* enterKeys = new EnterKeyFilter(this);
    installEventFilter(enterKeys);
    lineEdit()->installEventFilter(enterKeys);
    lineEdit()->setMaxLength(LongestText);
    // When its text field finishes editing (it loses focus) on a text that
    // names another item, the box makes that item current and reports it as
    // picked. The player only left the box, and the typing was already a
    // change: cut that link, so leaving never runs a change twice.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    lastText_ = text;
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::SelectNamedItem);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::CountEdit);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::Changed);
    connect(this, &QComboBox::activated, this, &ChoiceBox::Changed);
}

// A typed text that names an item selects it, as a pick would, so the arrow
// keys, the wheel and the list go on from there. A text that names none
// leaves the item selected as it was.
void ChoiceBox::SelectNamedItem(const QString& text)
{
    const int named = findText(text);
    // The field already holds the item's text, so selecting it leaves the
    // field, its cursor and its undo history alone; the typing was the change.
    if (named >= 0) setCurrentIndex(named);
}

void ChoiceBox::CountEdit(const QString& text)
{
    // An edit removes at most the old text and inserts at most the new one:
    // counted so, the history never holds much more than the bound.
    editedSinceForgotten_ += lastText_.size() + text.size();
    lastText_ = text;
    // Later, once the field has finished with this edit.
    if (editedSinceForgotten_ > UndoCharacters)
        QMetaObject::invokeMethod(this, &ChoiceBox::ForgetUndoHistory, Qt::QueuedConnection);
}

void ChoiceBox::ForgetUndoHistory()
{
    if (editedSinceForgotten_ <= UndoCharacters) return;
    editedSinceForgotten_ = 0;
    QLineEdit* field = lineEdit();
    const int cursor = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const int selectionLength = static_cast<int>(field->selectedText().size());
    const QSignalBlocker quiet(this);  // the same text, set anew: no change of the player's
    field->setText(field->text());  // which also empties the undo history
    if (selectionLength == 0)
        field->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        field->setSelection(selectionStart + selectionLength, -selectionLength);
    else
        field->setSelection(selectionStart, selectionLength);
}
