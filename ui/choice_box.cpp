// SPDX-License-Identifier: MIT
#include "choice_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int ItemHeight = 23;
// The text field keeps an undo step for every character typed, pasted or
// removed, and never lets go of them: a few long pastes would hold
// megabytes. Past this many the history starts again.
constexpr qsizetype UndoCharacters = 4096;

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
    lineEdit()->installEventFilter(new EnterKeyFilter(this));
    // When its text field finishes editing (it loses focus) on a text that
    // names another item, the box makes that item current and reports it as
    // picked. The player only left the box, and the typing was already a
    // change: cut that link, so leaving never runs a change twice.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    lastText_ = text;
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::CountEdit);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::Changed);
    connect(this, &QComboBox::activated, this, &ChoiceBox::Changed);
}

void ChoiceBox::CountEdit(const QString& text)
{
    // The edit replaced what lies between the common start and end.
    qsizetype same = 0;
    const qsizetype shorter = std::min(text.size(), lastText_.size());
    while (same < shorter && text[same] == lastText_[same]) ++same;
    qsizetype sameEnd = 0;
    while (sameEnd < shorter - same && text[text.size() - 1 - sameEnd] == lastText_[lastText_.size() - 1 - sameEnd])
        ++sameEnd;
    editedSinceForgotten_ += (text.size() - same - sameEnd) + (lastText_.size() - same - sameEnd);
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
