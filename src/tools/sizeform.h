#pragma once
// SizeForm: the full-screen crop-and-scale window.  It scales the received picture in steps of
// 5 % from 5 % to 150 %, crops the result to a dragged band or to a rectangle of fixed size that
// follows the pointer, and on Export writes the result into the working picture.
#include "tools/cropscale.h"
#include "tools/rubberband.h"
#include "tools/toolwindow.h"

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class ShapeOutline;
class ToolPicture;

class SizeForm : public ToolWindow {
    Q_OBJECT
public:
    explicit SizeForm(MainServices& main);
    ~SizeForm() override;

    // ---- controls (objectName = the name used here) -----------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* Label8 = nullptr;
    QScrollBar* ProcentScroll = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label13 = nullptr;
    QFrame* Frame4 = nullptr;
    controls::VistaButton* ResetKnop = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    ToolPicture* Pic1 = nullptr;
    ShapeOutline* Layer = nullptr;
    QFrame* Frame3 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label14 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    ShapeOutline* Shape1 = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void ProcentScroll_Change();
    void Check1_Click();
    void Pic1_MouseDown(int button, int shift, int x, int y);
    void Pic1_MouseMove(int button, int shift, int x, int y);
    void Pic1_MouseUp(int button, int shift, int x, int y);
    void ResetKnop_Click();
    void OkKnop_Click();
    void CancelKnop_Click();

    const CropScale& state() const { return *state_; }
    const RubberBand& band() const { return band_; }
    // The selection in twips as the pointer last gave it: the width in single precision.
    double selectionWidth() const { return SelectionWidth; }
    int selectionHeight() const { return SelectionHeight; }

private:
    void Form_Load();
    // Pic1 shows the current result from its top-left pixel in a box of the view's size.
    void showResult();
    std::optional<QSize> fixedSize() const;
    void doCrop(QPoint source, QSize size);

    std::unique_ptr<CropScale> state_;
    RubberBand band_;
    QSize fullView_;
    double SelectionWidth = 0;
    int SelectionHeight = 0;
};

} // namespace lumivex
