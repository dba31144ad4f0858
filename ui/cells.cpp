// SPDX-License-Identifier: MIT
#include "cells.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <exception>
#include <initializer_list>
#include <optional>
#include <utility>

#include "animation.h"
#include "board_hit.h"
#include "carried_faces.h"
#include "board/board_image.h"
#include "choice_box.h"
#include "game_timer.h"
#include "message_boxes.h"
#include "play_controls.h"
#include "random_draw.h"
#include "score_edit.h"
#include "shown_digits.h"

// Taken when the program loads, before the window exists and before the
// generator is seeded, so the frame starts alike on every run.
game::GameState gameState = game::InitialGameState();
TForm1* Form1 = nullptr;

namespace {

const QColor clBlue(0, 0, 255);
const QColor clRed(255, 0, 0);
const QColor clMaroon(128, 0, 0);

// The designed faces are Windows faces; Liberation Sans sets the same texts
// in about the same widths, so the layout still fits where they are missing.
QFont ControlFont(const QString& face, int pixelHeight, bool bold = false)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

constexpr QSize ClientSize(434, 492);
constexpr QPoint SentencePlace(98, 10);
// Where the factor label starts in English, continuing the sentence above
// the board.
constexpr QPoint FactorLabelPlace(241, 6);

//: The sentence above the board; the factor follows it in red, as in
//: "... multiples of 3". Room: 143 pixels in an 11-pixel font.
const char* const Sentence = QT_TRANSLATE_NOOP("TForm1", "Click only on the multiples of");

// Every control is put at its designed place here. In a language written
// right to left the window is mirrored within its client width, as the
// desktop mirrors a program; the board's picture is not, only its place.
void PlaceAt(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(QStyle::visualRect(widget->layoutDirection(), QRect(QPoint(0, 0), ClientSize),
                                           QRect(left, top, width, height)));
}

template <class Widget>
Widget* Place(Widget* widget, int left, int top, int width, int height, const QFont& font)
{
    PlaceAt(widget, left, top, width, height);
    widget->setFont(font);
    return widget;
}

// A label sizes itself to its caption, so a longer factor still shows whole.
void SizeToCaption(QLabel* label, QPoint place)
{
    label->adjustSize();
    PlaceAt(label, place.x(), place.y(), label->width(), label->height());
}

// The columns a label's letters reach, counted from its leading edge (the
// right one in a window laid out right to left): the first with any ink,
// and the one past the last.
std::pair<int, int> InkColumns(QLabel& label)
{
    QImage picture(label.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    label.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (qAlpha(picture.pixel(x, y)) != 0) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    if (first < 0) return {0, 0};
    if (label.layoutDirection() == Qt::RightToLeft) return {picture.width() - 1 - last, picture.width() - first};
    return {first, last + 1};
}

// The same, for a text as the label would show it.
std::pair<int, int> InkColumns(const QLabel& label, const QString& text)
{
    QLabel shown(text);
    shown.setFont(label.font());
    shown.setLayoutDirection(label.layoutDirection());
    shown.adjustSize();
    return InkColumns(shown);
}

QLabel* MakeLabel(QWidget* form, QPoint place, const QString& caption, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(caption, form);
    label->setFont(font);
    SetTextColor(label, color);
    SizeToCaption(label, place);
    return label;
}

QPushButton* MakeButton(QWidget* form, int left, int top, int width, int height, const QString& caption)
{
    auto* button = Place(new QPushButton(caption, form), left, top, width, height,
                         ControlFont(QStringLiteral("Tahoma"), 19, true));
    // Return or Enter on a focused button presses it, as Space does.
    button->setAutoDefault(true);
    return button;
}

// The lists and the box's first text in the digits shown.
ChoiceBox* MakeChoiceBox(QWidget* form, int left, int top, QStringList items, const QString& text, const QColor& color)
{
    for (QString& item : items) item = ShownDigits(item);
    auto* box = Place(new ChoiceBox(items, ShownDigits(text), form), left, top, 84, 31,
                      ControlFont(QStringLiteral("Tahoma"), 19, true));
    SetTextColor(box, color);
    return box;
}

// The factor continues the sentence, in every language as in English: its
// letters start as far after the sentence's letters end as the English
// factor's after the English sentence's, in the same faces and direction,
// so that English keeps the place it was designed with. A sentence
// shorter than the English one brings the factor nearer, a longer one
// takes it on. (Measured by the letters, not by the captions' widths: a
// face may keep room after its last letter, as a full-width colon does.)
void PlaceFactorLabel(QLabel* sentence, QLabel* factor)
{
    factor->adjustSize();
    const int shorter = InkColumns(*sentence, QLatin1String(Sentence)).second - InkColumns(*sentence).second;
    // A script's digits may start further in than 0-9 do.
    const QString western = QString::fromStdString(WesternDigits(factor->text()));
    const int digitsLead = InkColumns(*factor).first - InkColumns(*factor, western).first;
    PlaceAt(factor, FactorLabelPlace.x() - shorter - digitsLead, FactorLabelPlace.y(), factor->width(),
            factor->height());
}

void DrawEmptyGrid(game::BoardSurface& surface)
{
    for (int c = 0; c < game::Columns; ++c)
        for (int r = 0; r < game::BoardHeight / game::SlotHeight; ++r)
            surface.Rectangle(game::ColumnLeft(c), game::SlotHeight * r, game::ColumnLeft(c) + game::ColumnWidth,
                              game::SlotHeight * (r + 1));
}

} // namespace

TForm1::TForm1(QWidget* owner)
    : QWidget(owner)
{
    LoadCarriedFaces();  // before any caption is measured
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessmara"));
    // The frame, title bar included, stands at the screen's corner; the
    // client area keeps its designed size.
    move(0, 0);
    resize(ClientSize);
    setFont(ControlFont(QStringLiteral("Tahoma"), 11));

    Image1 = new BoardImage(this);
    PlaceAt(Image1, 27, 32, game::BoardWidth, game::BoardHeight);
    //: The label above the factor box, the number whose multiples score.
    //: Room: about 100 pixels in a 19-pixel font, up to the window's edge.
    Label1 = MakeLabel(this, QPoint(333, 135), tr("Factor:"), ControlFont(QStringLiteral("Tahoma"), 19), clBlue);
    //: The label above the range box: the numbers are drawn from 1 up to its
    //: value, the largest number drawn. Room: about 100 pixels in a 19-pixel font.
    Label2 = MakeLabel(this, QPoint(333, 238), tr("UP to:"), ControlFont(QStringLiteral("Tahoma"), 19), clMaroon);
    Label3 = MakeLabel(this, SentencePlace, tr(Sentence), ControlFont(QStringLiteral("Tahoma"), 11), clBlue);
    Label4 = MakeLabel(this, FactorLabelPlace, ShownDigits(QStringLiteral("2")),
                       ControlFont(QStringLiteral("Tahoma"), 15, true), clRed);
    PlaceFactorLabel(Label3, Label4);
    //: The label above the score box. Room: about 100 pixels in a 19-pixel font.
    Label5 = MakeLabel(this, QPoint(333, 32), tr("Score:"), ControlFont(QStringLiteral("Tahoma"), 19), clRed);
    //: The button that pauses play and shows the report of time and best score.
    Button1 = MakeButton(this, 189, 438, 138, 42, tr("Pause"));
    //: The button that starts play with a fresh board.
    Button2 = MakeButton(this, 27, 438, 142, 42, tr("Go!"));

    Edit1 = Place(new ScoreEdit(this), 333, 61, 84, 33, ControlFont(QStringLiteral("Tekton Pro"), 21, true));
    Edit1->SetText("0");
    Edit1->setPlaceholderText(ShownDigits(QStringLiteral("0")));
    SetTextColor(Edit1, clRed);

    ComboBox1 = MakeChoiceBox(this, 333, 164, {"2", "3", "4", "5", "6", "7", "8", "9", "10"}, QStringLiteral("2"), clBlue);
    ComboBox1->lineEdit()->setPlaceholderText(ShownDigits(QStringLiteral("0")));
    ComboBox2 = MakeChoiceBox(this, 333, 267, {"10", "20", "50", "100", "200", "300", "400", "500", "999"},
                              QStringLiteral("100"), clMaroon);
    // A field lays its text out in the text's own direction, which would
    // leave a number at the left of a mirrored field: it keeps to the
    // window's leading side.
    const std::initializer_list<QLineEdit*> fields = {Edit1, ComboBox1->lineEdit(), ComboBox2->lineEdit()};
    for (QLineEdit* field : fields)
        field->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
    //: The button that stops play and sets score and time back to 0. A narrow
    //: button: room for about 75 pixels in a bold 19-pixel font.
    Button3 = MakeButton(this, 333, 344, 84, 88, tr("Clear"));

    //: The check box that pauses play at every full minute ("mins": minutes);
    //: room: about 70 pixels in an 11-pixel font.
    CheckBox1 = new QCheckBox(tr("Show mins"), this);
    PlaceAt(CheckBox1, 344, 453, 97, 17);
    //: The tooltip of the "Show mins" check box.
    CheckBox1->setToolTip(tr("Pause every minute"));

    Timer1 = new GameTimer(50, this);
    Timer2 = new GameTimer(15000, this);
    Timer3 = new GameTimer(1000, this);

    const std::pair<QObject*, const char*> names[] = {
        {Image1, "Image1"}, {Button1, "Button1"}, {Button2, "Button2"}, {Timer1, "Timer1"},
        {Timer2, "Timer2"}, {Edit1, "Edit1"}, {ComboBox1, "ComboBox1"}, {Label1, "Label1"},
        {Label2, "Label2"}, {ComboBox2, "ComboBox2"}, {Button3, "Button3"}, {Label3, "Label3"},
        {Label4, "Label4"}, {Timer3, "Timer3"}, {CheckBox1, "CheckBox1"}, {Label5, "Label5"}};
    for (auto [object, name] : names) object->setObjectName(QLatin1String(name));

    // What a screen reader says of the controls that show no name of their own.
    // On Linux a choice box's own name is its text, and its label comes by the
    // buddy relation; its text field carries the name.
    //: What a screen reader calls the score box.
    Edit1->setAccessibleName(tr("Score"));
    //: What a screen reader calls the factor box.
    const QString factorName = tr("Factor");
    //: What a screen reader calls the range box, the largest number drawn.
    const QString rangeName = tr("Up to");
    for (auto [box, name] : {std::pair{ComboBox1, factorName}, {ComboBox2, rangeName}}) {
        box->setAccessibleName(name);
        box->lineEdit()->setAccessibleName(name);
    }
    Label5->setBuddy(Edit1);
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    //: What a screen reader calls the board the numbers slide down.
    Image1->setAccessibleName(tr("Board"));
    //: What a screen reader says of the board.
    Image1->setAccessibleDescription(
        tr("Numbers slide down four columns. Press a multiple of the factor to score a point and "
           "divide it by the factor; a press on any other number costs a point."));

    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Edit1);
    QWidget::setTabOrder(Edit1, ComboBox1);
    QWidget::setTabOrder(ComboBox1, ComboBox2);
    QWidget::setTabOrder(ComboBox2, Button3);
    QWidget::setTabOrder(Button3, CheckBox1);

    connect(Image1, &BoardImage::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ComboBox1, &ChoiceBox::Changed, this, &TForm1::ComboBox1Change);
    connect(ComboBox2, &ChoiceBox::Changed, this, &TForm1::ComboBox2Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);

    Image1->Surface().SetFont(BoardFont());
    DrawEmptyGrid(Image1->Surface());
    Image1->ShowPicture();
    game::SeedRandom();
}

TForm1::~TForm1()
{
    if (Form1 == this) Form1 = nullptr;
}

template <class Operation>
void TForm1::Run(Operation operation)
{
    bool failed = false;
    std::optional<game::Message> refused;
    QString failure;
    try {
        operation();
    } catch (const game::MessageError& e) {
        refused = e.Content();
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromStdString(e.what());
    } catch (...) {
        failed = true;
    }
    Image1->ShowPicture();
    if (refused)
        ShowErrorMessage(this, *refused);
    else if (failed)
        ShowErrorMessage(this, failure);
}

void TForm1::Button2Click() { Run([this] { game::StartPlay(gameState, Window()); }); }
void TForm1::Timer1Timer() { Run([this] { game::AnimationTick(gameState, Image1->Surface(), *Edit1); }); }
void TForm1::Timer2Timer() { Run([] { game::ReaimFrame(gameState); }); }
void TForm1::Image1MouseDown(int X, int Y) { Run([this, X, Y] { game::BoardHit(gameState, *Edit1, X, Y); }); }
void TForm1::ComboBox1Change() { Run([this] { game::ChangeFactor(gameState, Window()); }); }
void TForm1::Button1Click() { Run([this] { game::PauseAndReport(gameState, Window()); }); }
void TForm1::ComboBox2Change() { Run([this] { game::ChangeRange(gameState, Window()); }); }
void TForm1::Button3Click() { Run([this] { game::ClearScoreAndTime(gameState, Window()); }); }
void TForm1::Timer3Timer() { Run([this] { game::ClockTick(gameState, Window()); }); }

game::PlayWindow TForm1::Window()
{
    return {*Edit1, *Timer1, *Timer2, *Timer3, *this, *this};
}

// A player's digits, whatever their script, go to the game as 0-9.
std::string TForm1::FactorBoxText() const { return WesternDigits(ComboBox1->currentText()); }
std::string TForm1::RangeBoxText() const { return WesternDigits(ComboBox2->currentText()); }

void TForm1::SetFactorLabel(const std::string& caption)
{
    Label4->setText(ShownDigits(caption));
    PlaceFactorLabel(Label3, Label4);
}

bool TForm1::ShowMinsChecked() const { return CheckBox1->isChecked(); }
void TForm1::ClickPause() { Button1->click(); }
void TForm1::ShowMessage(const game::Message& message) { ShowPlainMessage(this, message); }
