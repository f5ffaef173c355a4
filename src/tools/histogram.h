#pragma once
// Histogram: the brightness histogram of the working picture.  "Show" counts every pixel and
// draws 256 grey columns with a red box above each bar; the pointer over the graph reads out
// the level under it.  Nothing is written back.
#include "tools/histogramcount.h"
#include "tools/passwindow.h"

class QFrame;
class QLabel;

namespace lumivex {

namespace controls {
class VistaButton;
}
class ToolPicture;

class Histogram : public PassWindow {
    Q_OBJECT
public:
    explicit Histogram(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;
    QFrame* PicRand = nullptr;   // the graph's one-pixel border
    ToolPicture* Pic = nullptr;  // the graph's inner area, 509 x 198 pixels
    QLabel* Label2 = nullptr;
    controls::VistaButton* ShowKnop = nullptr;
    controls::VistaButton* ExitKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void ShowKnop_Click();
    void ExitKnop_Click();
    // X and Y in twips of the graph.
    void Pic_MouseMove(int button, int shift, double x, double y);

    const HistogramCounts& counts() const { return counts_; }
    double barScale() const { return BarScale; }

private:
    void Form_Load();

    HistogramCounts counts_;
    double BarScale = 0;
};

} // namespace lumivex
