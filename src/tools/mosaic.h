#pragma once
// Mosaic: the photo-mosaic window.  The working picture is shown at 5 % to 140 %; a dragged
// band, scaled to 96 x 96 and optionally turned, is the thumbnail; Start builds a square
// mosaic of 96 x 96 tinted thumbnails while a clock runs; Export makes it the working picture.
#include "tools/passwindow.h"
#include "tools/rubberband.h"

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollBar;
class QTimer;

namespace lumivex {

namespace controls {
class VistaButton;
}
class PictureBox;
class ShapeOutline;
class ToolPicture;
class ScrolledView;

class Mosaic : public PassWindow {
    Q_OBJECT
public:
    explicit Mosaic(MainServices& main);
    ~Mosaic() override;

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    ToolPicture* NewPic = nullptr;
    QScrollBar* HScroll = nullptr;
    QScrollBar* VScroll = nullptr;
    ShapeOutline* Layer = nullptr;
    PictureBox* HelpPic = nullptr;
    PictureBox* Tumble = nullptr;
    PictureBox* BackPic = nullptr;
    QScrollBar* Slider = nullptr;
    QLabel* GradenLabel = nullptr;
    QScrollBar* ProcentScroll = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    std::array<QRadioButton*, 3> SizeOption{};
    QCheckBox* KleurOption = nullptr;
    QLabel* TijdLabel = nullptr;
    QLabel* Label12 = nullptr;
    QTimer* Timer1 = nullptr;
    controls::VistaButton* StartKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* HelpKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void Slider_Change();
    void KleurOption_Click();
    void ProcentScroll_Change();
    void NewPic_MouseDown(int button, int shift, int x, int y);
    void NewPic_MouseMove(int button, int shift, int x, int y);
    void NewPic_MouseUp(int button, int shift, int x, int y);
    void Timer1_Timer();
    void StartKnop_Click();
    void ExportKnop_Click();
    void CancelKnop_Click();
    void HelpKnop_Click();

    // The hidden pictures: the view picture or mosaic, the unturned thumbnail.
    const QImage& orgineel() const;
    const QImage& picture1() const { return Picture1; }
    // The view's width as the size bar gives it (not rounded).
    float viewWidth() const { return w_; }

private:
    void Form_Load();
    void ScrollPicture();
    void drawHelp();
    void setRunning(bool on);

    ScrolledView* view_ = nullptr;
    PictureBox* Orgineel = nullptr;
    QImage Picture1;
    RubberBand band_;
    double RotationAngle = 0;
    int ElapsedMinutes = 0;
    int ElapsedSeconds = 0;
    float w_ = 0;
};

} // namespace lumivex
