#pragma once
// Neon's only window, " Neon Effect": the picture of the clipboard with a neon glow that the
// level bar, the mode and the grey box change at once; Export hands the result back through
// the clipboard, Cancel and the close box leave the clipboard alone.
#include "plugins/neon/neonpixels.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;

namespace lumivex {
class PictureBox;
namespace controls {
class VistaButton;
}
} // namespace lumivex

namespace lumivex::neon {

// The preview: paints the hidden full picture's own image, cut off at its edges, without a
// copy of its own.
class SharedPicture : public QWidget {
    Q_OBJECT
public:
    SharedPicture(QWidget* parent, const PictureBox* source);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const PictureBox* source_;
};

// The instruction beside the preview.
QString instructionText();
// The message when Neon starts without a picture on the clipboard.
QString noPictureText();

// Puts the picture on the clipboard as this program's own, then calls `end` once the picture
// is no longer this program's to keep (another program owns the clipboard), or at once where
// the clipboard keeps no owner.  Neon's Export; `end` quits the program there.
void handOverPicture(const QImage& picture, std::function<void()> end);

class NeonForm : public QWidget {
    Q_OBJECT
public:
    // Loads the window and takes the clipboard's picture (Form_Load and Form_Initialize).
    explicit NeonForm(QWidget* parent = nullptr);

    // False when the clipboard held no picture at start.
    bool hasPicture() const { return !BackPic_image().isNull(); }

    void HScroll1_Change();
    void ResetKnop_Click();
    void ExportKnop_Click();
    void CancelKnop_Click();

    // How the program ends after Export (once the picture has been taken) or Cancel; by default
    // it quits the application.
    std::function<void()> endProgram;

    QLabel* Label1 = nullptr;
    SharedPicture* Picture1 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    controls::VistaButton* ResetKnop = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label3 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    PictureBox* BackPic = nullptr;

    PixelBuffers buffers;
    QImage SourcePixels;
    QImage WorkPixels;
    bool PixelsReady = false;
    int InitialLevel = 0;
    bool UseFastPath = false;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The window opens wholly on the screen, raised and active.
    void showEvent(QShowEvent* e) override;

private:
    const QImage& BackPic_image() const;
    bool exported_ = false;
};

// Starts Neon: without a picture on the clipboard it says so and returns false (the clipboard
// stays as it is); otherwise it shows the window and returns true.
bool startNeon(NeonForm& form);

} // namespace lumivex::neon
