// SPDX-License-Identifier: MIT
// The game's one window, and the game state it plays on for the life of the
// process.
#pragma once

#include <QWidget>

#include "game_state.h"
#include "window.h"

class BoardImage;
class ChoiceBox;
class GameTimer;
class ScoreEdit;
class QCheckBox;
class QLabel;
class QPushButton;

class TForm1 : public QWidget, public game::PanelControls, public game::MessageBox {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    BoardImage* Image1;
    QPushButton* Button1;  // "Pause"
    QPushButton* Button2;  // "Go!"
    GameTimer* Timer1;     // animation
    GameTimer* Timer2;     // re-aim
    ScoreEdit* Edit1;      // the score
    ChoiceBox* ComboBox1;  // the factor
    QLabel* Label1;
    QLabel* Label2;
    ChoiceBox* ComboBox2;  // the range
    QPushButton* Button3;  // "Clear"
    QLabel* Label3;
    QLabel* Label4;        // the factor, ending the sentence of Label3
    GameTimer* Timer3;     // clock
    QCheckBox* CheckBox1;  // "Show mins"
    QLabel* Label5;

public slots:
    void Button2Click();
    void Timer1Timer();
    void Timer2Timer();
    void Image1MouseDown(int X, int Y);
    void ComboBox1Change();
    void Button1Click();
    void ComboBox2Change();
    void Button3Click();
    void Timer3Timer();

private:
    std::string FactorBoxText() const override;
    std::string RangeBoxText() const override;
    void SetFactorLabel(const std::string& caption) override;
    bool ShowMinsChecked() const override;
    void ClickPause() override;
    void ShowMessage(const game::Message& message) override;

    game::PlayWindow Window();
    // Runs one game operation for a handler, shows the board as it left it,
    // and shows a failure in the error box: nothing escapes into Qt.
    template <class Operation>
    void Run(Operation operation);
};

extern game::GameState gameState;
extern TForm1* Form1;
