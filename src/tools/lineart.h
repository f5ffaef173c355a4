#pragma once
// LineArt: the pen-drawing window.  "Lineart" draws black where the brightness of the ticked
// channels is at most the tolerance, "Edge" where the colour changes by more than the
// tolerance cubed; Export stores the undo copy and makes the drawing the working picture.
#include "tools/lineartpass.h"
#include "tools/passwindow.h"

class QCheckBox;
class QLabel;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class PictureBox;

class LineArt : public PassWindow {
    Q_OBJECT
public:
    explicit LineArt(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    PictureBox* Pic1 = nullptr;
    PictureBox* Pic2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* Tolerance = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* uRed = nullptr;
    QCheckBox* uGreen = nullptr;
    QCheckBox* uBlue = nullptr;
    QCheckBox* Invert = nullptr;
    controls::VistaButton* StartLineArt = nullptr;
    controls::VistaButton* StartEdgeDetect = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void StartLineArt_Click();
    void StartEdgeDetect_Click();
    void ExportKnop_Click();
    void CancelKnop_Click();
    void Tolerance_Change();
    void uRed_Click();
    void uGreen_Click();
    void uBlue_Click();

    // The controls as the passes read them.
    LineArtSettings settings() const;
    // The hidden pictures: the source and the result.
    const QImage& backPic() const { return BackPic; }
    const QImage& picture1() const { return Picture1; }

private:
    void Form_Load();
    void channelClicked(QCheckBox* box);
    // Run set-up: a blank result and preview, the progress bar cleared.
    void runSetUp();
    void showPreview();
    bool column(int from, int to);

    QImage BackPic;
    QImage Picture1;
};

} // namespace lumivex
