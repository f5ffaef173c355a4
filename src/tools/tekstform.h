#pragma once
// TekstForm: the text-on-picture window.  The user types a line of text, picks a font, a size,
// styles, an optional black outline and a colour, and drags a floating copy of the text over
// the view with the left button; the release prints it into the window's copy where the
// floating copy was.  A right-button release takes the last print back (one level).  Export
// writes the copy into the working picture without the main window's undo copy.
#include "tools/framedview.h"
#include "tools/textprint.h"

#include <QLabel>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}

// The floating copy of the text: a label with a transparent background, the size of the text's
// cell, that draws the text exactly as the print will (only its visible part, so a large
// size costs no more than the view).
class FloatingText : public QLabel {
    Q_OBJECT
public:
    explicit FloatingText(QWidget* parent);
    // Takes the text and its style and sizes itself to them.
    void setPrint(const TextStyle& style, const QString& text);
    TextStyle style() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TextStyle style_;
};

class TekstForm : public ViewToolWindow {
    Q_OBJECT
public:
    explicit TekstForm(MainServices& main);

    // ---- controls (objectName = the name used here; Check1(i) is Check1_i, HScroll1(i) is
    // HScroll1_i; Pic, VScroll, HScroll and BackPic are ViewToolWindow's) ----------------
    QLabel* Label1 = nullptr;   // frames of the view, its bars and the colour bars
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label7 = nullptr;
    FloatingText* Layer = nullptr;   // the floating copy of the text
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ListFonts = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QCheckBox*, 4> Check1{};
    QLabel* Label8 = nullptr;
    std::array<QScrollBar*, 3> HScroll1{};
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label10 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    QImage UndoPic;   // the window's own one-level undo: BackPic before the last print

    // ---- handlers ---------------------------------------------------------------------
    void ListFonts_Change();
    void Combo1_Change();
    void Check1_Click();
    void HScroll1_Change();
    void Text1_Click();
    void Pic_MouseDown(int button, int shift, double x, double y);
    void Pic_MouseMove(int button, int shift, double x, double y);
    void Pic_MouseUp(int button, int shift, double x, double y);

    // The font, size, styles and colour as the controls hold them now.
    TextStyle textStyle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void placeLayer(double x, double y);
};

} // namespace lumivex
