// SPDX-License-Identifier: MIT
// An editable drop-down whose text is the player's alone: no completion, no
// new items, and a change only when the player types or picks.
#pragma once

#include <QComboBox>

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    ChoiceBox(const QStringList& items, const QString& text, QWidget* parent = nullptr);

    // Takes the text as the player's paste over the whole box: a change, or
    // an edit refused as that paste would be.
    void TakeTyped(const QString& text);

signals:
    // The player typed into the box, or picked an item with the mouse, the
    // keyboard or the wheel; never when the program sets the text.
    void Changed();
    // The player's edit would have made the text longer than the box holds,
    // so the box kept its text; the player heard a beep, where the platform
    // has one, and saw a note at the box.
    void EditRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectNamedItem(const QString& text);
    void CountEdit(const QString& text);
    void ForgetUndoHistory();
    void RefuseEdit();
    void ReportRefusal();
    void ShowLimitNote();

    QString lastText_;
    qsizetype selected_ = 0;
    QString beforeEdit_;                  // the text before the latest edit
    QString afterEdit_;                   // and after it
    qsizetype editedSinceForgotten_ = 0;  // characters typed, pasted or removed
    bool refusalPending_ = false;
};
