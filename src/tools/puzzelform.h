#pragma once
// PuzzelForm: the jigsaw options.  It asks for the piece size, the line width, the line colour
// and the border, and on "Ok" draws the jigsaw cuts over the working picture, after keeping
// the undo copy.
#include "tools/toolwindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace lumivex {

namespace controls {
class VistaButton;
}

class PuzzelForm : public ToolWindow {
    Q_OBJECT
public:
    explicit PuzzelForm(MainServices& main);

    static constexpr int kMaxPieceSize = 32767;
    static constexpr int kMaxLineWidth = 255;

    // ---- controls (objectName = the name used here; KleurOption_0 .. KleurOption_2) --------
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QRadioButton*, 3> KleurOption{};
    QCheckBox* Check1 = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void KleurOption_Click(int index);
    void Check1_Click();
    void OkKnop_Click();
    void CancelKnop_Click();

private:
    void Form_Load();
};

} // namespace lumivex
