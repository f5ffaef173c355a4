#pragma once
// Lenseffect: the clone window.  A left-button drag over the view copies that rectangle of the
// window's picture; eight arrow buttons stamp the copy again one step further, a ninth blanks
// the rectangle at the stamp position, two mirror the copy and stamp it in place, and the
// twelfth takes the working picture again.  Export writes the result into the working picture.
#include "tools/clonestamp.h"
#include "tools/framedview.h"
#include "tools/rubberband.h"

#include <array>

class QLabel;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class ShapeOutline;

class Lenseffect : public ViewToolWindow {
    Q_OBJECT
public:
    explicit Lenseffect(MainServices& main);

    // ---- controls (objectName = the name used here; Knop(i) is Knop_i; Pic, VScroll, HScroll
    // and BackPic are ViewToolWindow's) --------------------------------------------------
    QLabel* Label3 = nullptr;   // frames of the view and its bars
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label1 = nullptr;   // frame of HScrSize
    QScrollBar* HScrSize = nullptr;
    QLabel* Label4 = nullptr;
    std::array<controls::VistaButton*, 12> Knop{};
    QLabel* Label8 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    ShapeOutline* Layer = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void HScrSize_Change();
    void Pic_MouseDown(int button, int shift, double x, double y);
    void Pic_MouseMove(int button, int shift, double x, double y);
    void Pic_MouseUp(int button, int shift, double x, double y);
    void Knop_Click(int index);

    // The copy Pic1 and the positions StampLeft, StampTop, OriginLeft, OriginTop.
    const CloneStamp& stamp() const { return stamp_; }
    // The band's current size, at which every stamp is painted.
    QSize bandSize() const;

private:
    void Form_Load();
    void showBand();

    CloneStamp stamp_;
    RubberBand band_;
    QSize designedBand_{55, 55};
};

// The green arrow of a pad button (0 up-left ... 8 down-right, 4 has none), 24 x 24 on the
// buttons' transparent green.
QImage padArrow(int index);

} // namespace lumivex
