#pragma once
// Rodeogen: the eye-colour window.  A click in the view centres a circle marker on the eye and
// shows the colour under the pointer; a palette pick sets the new eye colour; "Change" paints a
// plain or ring-shaded disc of that colour under the marker into the window's copy; Export
// writes the copy into the working picture.
#include "tools/eyecolour.h"
#include "tools/framedview.h"

class QCheckBox;
class QFrame;
class QLabel;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class PictureBox;
class ShapeOutline;
class ToolPicture;
class ScrolledView;

class Rodeogen : public ViewToolWindow {
    Q_OBJECT
public:
    explicit Rodeogen(MainServices& main);

    // ---- controls (objectName = the name used here; Pic, VScroll, HScroll and BackPic
    // are ViewToolWindow's) ---------------------------------------------------------------
    QLabel* Label1 = nullptr;   // frames of the view and its bars
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    ToolPicture* Picture1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Label5 = nullptr;
    QScrollBar* ScrollDiameter = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* Check1 = nullptr;
    controls::VistaButton* WijzigKnop = nullptr;
    QLabel* Label12 = nullptr;
    controls::VistaButton* ResetKnop = nullptr;
    QLabel* Label9 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    ShapeOutline* Layer = nullptr;

    // ---- values kept between events ---------------------------------------------------
    int EyeDiameter = 50;
    float EyeLeft = 0;
    float EyeTop = 0;
    RingShade Pick;   // PickRed, PickGreen, PickBlue

    // ---- handlers ---------------------------------------------------------------------
    void ScrollDiameter_Change();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Pic_MouseDown(int button, int shift, double x, double y);
    void WijzigKnop_Click();
    void ResetKnop_Click();

    // The marker's top-left corner in view pixels, with its halves.
    QPointF markerCorner() const { return marker_; }

private:
    void Form_Load();
    void placeMarker();

    QPointF marker_{48, 36};
};

} // namespace lumivex
