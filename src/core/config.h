#pragma once
// The settings dialog " Instellingen": output folder, background colour of every window,
// block size of the Blocks effect, the calendar caption and the slideshow pause.  It changes
// the program-wide values in memory; the settings file is written when the main window closes.
#include "controls/dialogbase.h"
#include "controls/form.h"

#include <array>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace lumivex {


class Config : public DialogBase {
    Q_OBJECT
public:
    explicit Config(QWidget* parent = nullptr);

    // Controls (objectName = the name used here; arrays as Cscroll_0 ...).
    PathLabel* Text1 = nullptr;   // the output folder
    QLabel* Label2 = nullptr;
    QAbstractButton* MapKnop = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;  // black panel behind the sliders
    std::array<QScrollBar*, 3> Cscroll{};
    std::array<QLabel*, 3> Clabel{};
    QAbstractButton* ResetKnop = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* Combo3 = nullptr;   // block size
    QLabel* Label6 = nullptr;
    QLineEdit* Text2 = nullptr;    // calendar caption
    QLabel* Label4 = nullptr;
    QComboBox* PauzeCombo = nullptr;
    QLabel* Label9 = nullptr;
    QAbstractButton* CancelKnop = nullptr;
    QAbstractButton* ExitKnop = nullptr;

    // Handlers.
    void Cscroll_Change(int index);
    void ExitKnop_Click();
    void CancelKnop_Click();
    void ResetKnop_Click();
    void MapKnop_Click();

private:
    void Form_Load();
    void setBackgroundColour(int red, int green, int blue);

    int workRed_ = 0;
    int workGreen_ = 0;
    int workBlue_ = 0;
};

} // namespace lumivex
