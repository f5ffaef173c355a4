#pragma once
// "Afbeelding naar Html": the working picture as a web page of coloured characters.
#include "controls/dialogbase.h"

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class QFrame;

namespace lumivex {

class MainServices;
class PictureBox;
namespace controls {
class VistaButton;
}

class Img2Htm : public DialogBase {
    Q_OBJECT
public:
    explicit Img2Htm(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;                  // dark frame behind the preview
    PictureBox* Pic = nullptr;                 // the 200 x 110 sample grid
    QLabel* Label2 = nullptr;                  // black frame behind the bars
    std::array<QScrollBar*, 3> HScroll1{};     // red, green, blue of the page background
    QFrame* ColorPic = nullptr;                // swatch of the background
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text4 = nullptr;                // the characters of the page
    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;                // the page's file name without extension
    QLabel* Label4 = nullptr;
    controls::VistaButton* StartKnop = nullptr;
    controls::VistaButton* ExitKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void HScroll1_Change(int index);
    void StartKnop_Click();
    void ExitKnop_Click();

    // The page background the swatch shows.
    QColor swatchColour() const;
    // The file the last completed run wrote ("" until then).
    QString writtenPath() const { return writtenPath_; }
    // The waits after each row and after the page (0.01 s and 1 s); tests shorten them.
    void setWaits(float afterRow, float afterPage)
    {
        rowWait_ = afterRow;
        pageWait_ = afterPage;
    }

private:
    void Form_Load();
    void WriteTextPicturePage();

    MainServices& main_;
    QString writtenPath_;
    float rowWait_ = 0.01f;
    float pageWait_ = 1.0f;
};

} // namespace lumivex
