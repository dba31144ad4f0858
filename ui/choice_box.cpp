#include "choice_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

constexpr int ItemHeight = 23;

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

    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::Changed);
    connect(this, &QComboBox::activated, this, &ChoiceBox::Changed);
}
