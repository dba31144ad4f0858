// SPDX-License-Identifier: MIT
#include "choice_box.h"

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <utility>

#include "shown_digits.h"

namespace {

constexpr int ItemHeight = 23;
// The text field keeps an undo step for every character typed, pasted or
// removed, and never lets go of them: a few long pastes would hold
// megabytes. Past this many the history starts again from the latest edit.
constexpr qsizetype UndoCharacters = 4096;
// The field lays its whole text out, at about 100 bytes a character: a paste
// of 30 000 would hold 3 MB for as long as it stands. A thousand characters
// hold any number, signed and with all the leading zeros anyone would type.
constexpr int LongestText = 1024;

// An edit that would make the text longer than it may be is refused whole:
// the field then takes back what it did, text, cursor and undo history alike.
// Cutting a paste short would change the value it gives.
class LongestTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override { return text.size() > LongestText ? Invalid : Acceptable; }
};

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

// The box's text field, which tells an undo or a redo from an edit: they
// only move through the steps the field keeps, and add none.
class ChoiceField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool SteppingHistory() const { return steppingHistory_; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QScopedValueRollback stepping(
            steppingHistory_, event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo));
        QLineEdit::keyPressEvent(event);
    }

    // The field's standard menu, its undo and redo told apart as the keys
    // are: found by Qt's own wording of them (before the tab that leads a
    // shortcut), they take their step here instead.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        for (QAction* action : menu->actions())
            for (auto [wording, step] : {std::pair{"&Undo", &QLineEdit::undo}, {"&Redo", &QLineEdit::redo}})
                if (action->text().section(u'\t', 0, 0) == QLineEdit::tr(wording)) {
                    disconnect(action, &QAction::triggered, this, nullptr);
                    connect(action, &QAction::triggered, this, [this, step = step] {
                        const QScopedValueRollback stepping(steppingHistory_, true);
                        (this->*step)();
                    });
                }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    bool steppingHistory_ = false;
};

} // namespace

ChoiceBox::ChoiceBox(const QStringList& items, const QString& text, QWidget* parent)
    : QComboBox(parent)
{
    setLineEdit(new ChoiceField(this));  // which makes the box editable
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
    // One character past the limit is all the field takes in before the
    // validator refuses the edit, so memory stays bounded either way.
    lineEdit()->setMaxLength(LongestText + 1);
    lineEdit()->setValidator(new LongestTextValidator(this));
    connect(lineEdit(), &QLineEdit::inputRejected, this, &ChoiceBox::RefuseEdit);
    // Drops the field would take in only to refuse them, it would report taken.
    lineEdit()->installEventFilter(this);
    // When its text field finishes editing (it loses focus) on a text that
    // names another item, the box makes that item current and reports it as
    // picked. The player only left the box, and the typing was already a
    // change: cut that link, so leaving never runs a change twice.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);

    // The text before an edit, and what was selected then: an edit reports
    // itself before the new text and selection do.
    lastText_ = text;
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& now) { lastText_ = now; });
    connect(lineEdit(), &QLineEdit::selectionChanged, this,
            [this] { selected_ = lineEdit()->selectedText().size(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::SelectNamedItem);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::CountEdit);
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::Changed);
    connect(this, &QComboBox::activated, this, &ChoiceBox::Changed);
}

void ChoiceBox::TakeTyped(const QString& text)
{
    lineEdit()->selectAll();
    lineEdit()->insert(text);
}

// The field reports a refused edit once for the validator and once more
// when it had to stop at its length: one report for both.
void ChoiceBox::RefuseEdit()
{
    if (refusalPending_) return;
    refusalPending_ = true;
    QMetaObject::invokeMethod(this, &ChoiceBox::ReportRefusal, Qt::QueuedConnection);
}

// A drop that would make the text too long is refused before the field
// sees it: the field accepts a drop as proposed before it tries the text, and
// a source told of a move deletes what it gave, the text the box never took.
bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == lineEdit() && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop goes in at a point, beside whatever was selected.
        if (drop->mimeData()->hasText() && lineEdit()->text().size() + drop->mimeData()->text().size() > LongestText) {
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            if (type == QEvent::DragEnter) ShowLimitNote();
            if (type == QEvent::Drop) RefuseEdit();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// A beep, as the platform's own text fields give for a key they cannot take,
// and a note that says why: some platforms have no beep at all.
void ChoiceBox::ReportRefusal()
{
    refusalPending_ = false;
    QApplication::beep();
    ShowLimitNote();
    emit EditRefused();
}

void ChoiceBox::ShowLimitNote()
{
    //: A note under the factor or range box when a paste, a key or a drop
    //: would make its text longer than the box holds; %n is that most, 1024.
    //: It stands in a tooltip: one short sentence.
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       ShownDigits(tr("This box takes at most %n characters.", nullptr, LongestText)), this);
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
    // Counted, an undo or a redo would start the history again from itself,
    // as if it were the latest edit.
    if (static_cast<const ChoiceField*>(lineEdit())->SteppingHistory()) return;
    // What the edit took out (the selection, or what a key deleted) and put
    // in: the field keeps an undo step for each of those characters.
    const qsizetype removed = std::max(selected_, lastText_.size() - text.size());
    const qsizetype inserted = text.size() - lastText_.size() + removed;
    editedSinceForgotten_ += removed + inserted;
    beforeEdit_ = lastText_;
    afterEdit_ = text;
    // Later, once the field has finished with this edit.
    if (editedSinceForgotten_ > UndoCharacters)
        QMetaObject::invokeMethod(this, &ChoiceBox::ForgetUndoHistory, Qt::QueuedConnection);
}

// The history starts again from the text before the latest edit, with that
// edit made anew as one step: Ctrl+Z still takes it back.
void ChoiceBox::ForgetUndoHistory()
{
    QLineEdit* field = lineEdit();
    // Only on the edit itself: after an undo, or a pick from the list (which
    // empties the history) since, the edit is no longer the step the player
    // is on, and the next edit starts the history again.
    if (field->text() != afterEdit_ || field->isRedoAvailable()) return;
    const QString after = field->text();
    const int cursor = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const int selectionLength = static_cast<int>(field->selectedText().size());
    // Where the text before and after the edit differ.
    const qsizetype shorter = std::min(beforeEdit_.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && beforeEdit_[head] == after[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && beforeEdit_[beforeEdit_.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    const qsizetype removed = beforeEdit_.size() - head - tail;
    const qsizetype inserted = after.size() - head - tail;

    // The same text in the end, with an edit of the field's own: no change of the player's.
    const QSignalBlocker quiet(field);
    field->setText(beforeEdit_);  // which also empties the undo history
    field->setSelection(static_cast<int>(head), static_cast<int>(removed));
    field->insert(after.mid(head, inserted));
    if (selectionLength == 0)
        field->setCursorPosition(cursor);
    else if (cursor == selectionStart)
        field->setSelection(selectionStart + selectionLength, -selectionLength);
    else
        field->setSelection(selectionStart, selectionLength);
    editedSinceForgotten_ = removed + inserted;
}
