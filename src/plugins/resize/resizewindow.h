#pragma once
// Resize's only window, "Resize Pictures": a folder chooser, the list of its pictures, the
// size, format and delete settings, and the run that scales them all (plugins/resize/resizerun.h).
#include "platform/filelist.h"
#include "plugins/resize/resizerun.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace lumivex {
class FolderList;
class PictureBox;
namespace controls {
class VistaButton;
}
} // namespace lumivex

namespace lumivex::resize {

class Main : public QWidget {
    Q_OBJECT
public:
    explicit Main(QWidget* parent = nullptr);

    // The handlers, by their controls' names.
    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void Option1_Click();
    void Option2_Click();
    void HelpKnop_Click();
    void StartKnop_Click();
    void ExitKnop_Click();
    // Draws the progress: a red box 2 x (value * 100 \ maximum) pixels wide.
    void ShowBar(double value, int maximum);

    // The settings the controls hold now.
    ResizeSettings settings() const;
    bool running() const { return running_; }

    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    FileList File1;
    QListWidget* List1 = nullptr;
    PictureBox* Bar = nullptr;
    PictureBox* HelpPic = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    controls::VistaButton* StartKnop = nullptr;
    controls::VistaButton* HelpKnop = nullptr;
    controls::VistaButton* ExitKnop = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The window opens wholly on the screen, raised and active.
    void showEvent(QShowEvent* e) override;

private:
    void drawHelp();
    void refillList();

    QStringList pictures_;   // the files the list shows, index for index
    bool running_ = false;
    bool closing_ = false;
};

// The help panel's picture: the title and the instructions drawn at their places.
QImage helpPicture(QSize size);

} // namespace lumivex::resize
