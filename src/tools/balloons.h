#pragma once
// Balloons: the speech-balloon window.  The user picks a fill and a border colour from the
// palette, the corner size, the line width and the pointer style, then drags a rectangle over
// the view; each drag released right of and below its press point draws one balloon into the
// window's copy.  Export writes the copy into the working picture.
#include "tools/balloon.h"
#include "tools/rubberband.h"
#include "tools/framedview.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class PictureBox;
class ShapeOutline;
class ToolPicture;
class ScrolledView;

class Balloons : public ViewToolWindow {
    Q_OBJECT
public:
    explicit Balloons(MainServices& main);

    // ---- controls (objectName = the name used here; Option1(i) is Option1_i; Pic, VScroll,
    // HScroll and BackPic are ViewToolWindow's) ------------------------------------------
    QLabel* Label1 = nullptr;   // frames of the view and its bars
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label10 = nullptr;
    ToolPicture* Picture1 = nullptr;
    QLabel* Label7 = nullptr;
    QFrame* Label5 = nullptr;
    QScrollBar* ScrollDikte = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    QLabel* Image1 = nullptr;
    QLabel* Label9 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    ShapeOutline* Layer = nullptr;
    std::array<QImage, 4> Ballon;    // the previews of the pointer styles

    // ---- values kept between events ---------------------------------------------------
    int CornerSize = 30;
    int PointerStyle = 0;

    // ---- handlers ---------------------------------------------------------------------
    void Option1_Click(int index);
    void ScrollDikte_Change();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Pic_MouseDown(int button, int shift, double x, double y);
    void Pic_MouseMove(int button, int shift, double x, double y);
    void Pic_MouseUp(int button, int shift, double x, double y);

    // The line width of Combo1: its leading number rounded, at least 1.
    int lineWidth() const;
    // The pen and brush of the next balloon, as the controls hold them now.
    BalloonStyle style() const;
    const RubberBand& band() const { return band_; }

private:
    void Form_Load();
    void showBand();

    RubberBand band_;
};

} // namespace lumivex
