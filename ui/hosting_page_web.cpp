// SPDX-License-Identifier: MIT
#include "hosting_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "board/board_image.h"
#include "cells.h"
#include "choice_box.h"
#include "game_timer.h"
#include "score_edit.h"

namespace {

using emscripten::val;

TForm1* playing = nullptr;

val PageElement(const char* id) { return val::global("document").call<val>("getElementById", std::string(id)); }

void SetText(const char* id, const QString& text)
{
    val element = PageElement(id);
    if (!element.isNull()) element.set("textContent", text.toStdString());
}

// The page's live region, which a screen reader reads out as it changes.
void Announce(const QString& text) { SetText("announcer", text); }

// The report waits for the player's return, and the clock counts only the
// time the page was shown.
void PauseWhenHidden(val event)
{
    const bool hidden = event["type"].as<std::string>() == "freeze"
                        || val::global("document")["visibilityState"].as<std::string>() == "hidden";
    if (hidden && playing && playing->Timer3->isActive()) playing->Button1->click();
}

// The score at most once a second, its latest value: a reader that spoke
// every point would fall behind a quick player. A new factor is read out
// alone: the score it sets back to 0 goes without saying.
class ScoreAnnouncer : public QObject {
public:
    ScoreAnnouncer(TForm1& form) : QObject(&form), form(form)
    {
        pending.setSingleShot(true);
        connect(&pending, &QTimer::timeout, this, &ScoreAnnouncer::AnnounceNow);
        connect(form.Edit1, &QLineEdit::textChanged, this, &ScoreAnnouncer::Changed);
        connect(form.ComboBox1, &ChoiceBox::Changed, this, &ScoreAnnouncer::AnnounceFactor);
        since.start();
    }

private:
    void Changed()
    {
        if (pending.isActive()) return;
        pending.start(std::max<qint64>(0, 1000 - since.elapsed()));
    }
    void AnnounceNow()
    {
        since.restart();
        Announce(QStringLiteral("%1: %2").arg(form.Edit1->accessibleName(), form.Edit1->text()));
    }
    // Only a factor taken: a refused one leaves the label, and its error box
    // is what the reader says.
    void AnnounceFactor()
    {
        if (form.Label4->text() == factor) return;
        factor = form.Label4->text();
        pending.stop();
        since.restart();
        Announce(QStringLiteral("%1: %2").arg(form.ComboBox1->accessibleName(), factor));
    }

    TForm1& form;
    QTimer pending;
    QElapsedTimer since;
    QString factor = form.Label4->text();
};

// Each box's text as it opens, the report and the error box alike.
class BoxAnnouncer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) Announce(box->text());
        return false;
    }
};

} // namespace

EMSCRIPTEN_BINDINGS(hosting_page) { emscripten::function("tessmaraPauseWhenHidden", &PauseWhenHidden); }

void ConnectHostingPage(TForm1& form)
{
    playing = &form;
    QObject::connect(&form, &QObject::destroyed, [] { playing = nullptr; });
    const val document = val::global("document");
    const val pause = val::module_property("tessmaraPauseWhenHidden");
    document.call<void>("addEventListener", std::string("visibilitychange"), pause);
    document.call<void>("addEventListener", std::string("freeze"), pause);

    // The canvas is named after the game and described as the board is.
    val canvas = PageElement("screen");
    if (!canvas.isNull()) canvas.call<void>("setAttribute", std::string("aria-label"), QApplication::applicationName().toStdString());
    SetText("about", form.Image1->accessibleDescription());

    new ScoreAnnouncer(form);
    qApp->installEventFilter(new BoxAnnouncer(&form));

    // Started: from here a failure is the game's, not its language's.
    QTimer::singleShot(0, &form, [] { val::global("window").set("tessmaraStarted", true); });
}
