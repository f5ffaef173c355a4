#pragma once
// CopyForm: selective colour.  A grey copy of the working picture gets its own colours back
// under a square brush dragged with the left button; Export makes the result the working
// picture (no undo copy).
#include "tools/passwindow.h"

#include <QRect>

class QCheckBox;
class QComboBox;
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

// The brush square of side size for the pointer at (x, y) of a view scrolled to (h, v), in
// picture pixels: the pointer sits just outside its lower-right corner.  Empty for a size
// below 1.
QRect brushSquare(int x, int y, int size, int h, int v);

class CopyForm : public PassWindow {
    Q_OBJECT
public:
    explicit CopyForm(MainServices& main);
    ~CopyForm() override;

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    ToolPicture* Pic = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    ShapeOutline* Layer = nullptr;
    QComboBox* Combo1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    PictureBox* BackPic = nullptr;   // hidden: the picture being edited

    // ---- handlers ---------------------------------------------------------------------
    void Check1_Click();
    void Combo1_Change();
    void Combo1_Click();
    void Pic_MouseDown(int button, int shift, int x, int y);
    void Pic_MouseMove(int button, int shift, int x, int y);
    void Pic_MouseUp(int button, int shift, int x, int y);
    void ExportKnop_Click();
    void CancelKnop_Click();
    // Resets the view: both bars to 0, the picture from its top-left corner.
    void ScrollPicture();

    int brushSize() const { return BrushSize; }
    const QImage& orgineel() const { return Orgineel; }

private:
    void Form_Load();
    void takeCopies();
    void placeLayer(int x, int y);
    void paintSquare(int x, int y);

    ScrolledView* view_ = nullptr;
    QImage Orgineel;
    int BrushSize = 10;
};

} // namespace lumivex
