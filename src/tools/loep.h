#pragma once
// Loep: the screen magnifier.  Forty times a second it shows the screen round the pointer,
// 1 to 19 times enlarged under a crosshair, with the colour of the pixel at its centre.
#include "tools/toolwindow.h"

class QFrame;
class QPushButton;
class QScrollBar;
class QTimer;

namespace lumivex {

class LineShape;
class PictureBox;

class Loep : public ToolWindow {
    Q_OBJECT
public:
    explicit Loep(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QPushButton* BackKnop = nullptr;
    QFrame* LoepRand = nullptr;       // the sunken border round LoepPic
    PictureBox* LoepPic = nullptr;
    LineShape* Line1 = nullptr;
    LineShape* Line2 = nullptr;
    QFrame* Picture1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    PictureBox* Picture2 = nullptr;   // the read-out; its text is also its accessible name
    QTimer* LoepTimer = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void LoepTimer_Timer();

    // The read-out's text as last printed.
    QString readOut() const { return readOut_; }

private:
    void Form_Load();
    void printReadOut(const QString& text, QPoint at);

    QString readOut_;
};

} // namespace lumivex
