#pragma once
// FrameForm: the mask window.  It browses the mask pictures of the Maskers folder, previews a
// mask in one of nine colours on small copies and on Export colours the working picture under
// the mask's pure black, after storing the undo copy.
#include "tools/passwindow.h"

#include <QColor>

class QComboBox;
class QLabel;
class QScrollBar;

namespace lumivex {

namespace controls {
class VistaButton;
}
class PictureBox;

class FrameForm : public PassWindow {
    Q_OBJECT
public:
    explicit FrameForm(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    PictureBox* LPic = nullptr;
    PictureBox* RPic = nullptr;
    QScrollBar* VScroll = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* KleurLabel = nullptr;
    QLabel* Label9 = nullptr;
    controls::VistaButton* TryKnop = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void Combo1_Change();
    void Combo1_Click();
    void VScroll_Change();
    void TryKnop_Click();
    void OkKnop_Click();
    void CancelKnop_Click();

    // The mask files (File1), the current mask as read (RBackPic), the chosen colour.
    const QStringList& maskFiles() const { return files_; }
    const QImage& mask() const { return RBackPic; }
    QColor swatch() const;
    // The entry of the colour list last picked from the list or selected in code; -1 once the
    // user has typed into it.
    int listIndex() const { return listIndex_; }

private:
    void Form_Load();
    void showMask(int index);
    void paintPreview();

    QString folder_;
    QStringList files_;
    QImage LBackPic;
    QImage RBackPic;
    int listIndex_ = -1;
};

// The nine colours of the colour list, in its order, as colour values r + 256g + 65536b.
int maskColour(int index);

} // namespace lumivex
