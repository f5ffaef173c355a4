#pragma once
// The save dialog: writes the working picture into the output folder as a BMP file or as a
// JPEG file of quality 90, at its own size or stretched to a chosen width and height.
#include "controls/dialogbase.h"

#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumivex::controls {
class VistaButton;
}

namespace lumivex {

struct Algemeen;

class Saveform : public DialogBase {
    Q_OBJECT
public:
    // picture: the working picture to save (its size names the caption); settings: the output
    // folder, the background colour.
    Saveform(const QImage& picture, const Algemeen& settings, QWidget* parent = nullptr);

    // The largest width or height that may be chosen.
    static constexpr int kMaxSide = 30000;

    // The file written by the last completed save ("" until then).
    QString savedPath() const { return savedPath_; }

    // ---- controls (objectName = the name used here) -----------------------------------
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;   // traffic light: red while the name is empty, green otherwise
    QLabel* Img1 = nullptr;     // hidden: red lamp lit
    QLabel* Img3 = nullptr;     // hidden: green lamp lit
    QCheckBox* Check1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;   // hover buttons
    controls::VistaButton* OkKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void Text1_Change();
    void Check1_Click();
    void Combo1_Click();
    void Combo2_Click();
    void OkKnop_Click();
    void CancelKnop_Click();

    // The two forms of the caption.
    QString ownSizeCaption() const;
    QString chosenSizeCaption() const;

private:
    void Form_Load();
    // The chosen width or height: the number the text begins with, rounded half to even, when
    // that is 1 to kMaxSide; otherwise 0.
    static int chosenSide(const QString& text);

    QImage picture_;
    QString outputFolder_;
    int backgroundColor_ = 0;
    QString savedPath_;
};

// The traffic light of the save dialog, with the red (false) or the green (true) lamp lit.
QImage trafficLight(bool green);

} // namespace lumivex
