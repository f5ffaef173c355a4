#pragma once
// "Rename Afbeeldingen": gives every picture of a folder the name <base>-000, -001, ... and
// keeps its extension.
#include "controls/dialogbase.h"
#include "platform/filelist.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace lumivex {

class FolderList;
class MainServices;
class PictureBox;
namespace controls {
class VistaButton;
}

class RenameForm : public DialogBase {
    Q_OBJECT
public:
    explicit RenameForm(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    controls::VistaButton* StartKnop = nullptr;
    QLabel* Label2 = nullptr;
    controls::VistaButton* HelpKnop = nullptr;
    controls::VistaButton* ExitKnop = nullptr;
    PictureBox* Pic = nullptr;   // the help panel
    FileList File1;

    // ---- handlers ---------------------------------------------------------------------
    void Drive1_Change();
    void Dir1_Change();
    void HelpKnop_Click();
    void StartKnop_Click();
    void ExitKnop_Click();

    // The waits between the files (0.01 s); tests shorten them.
    void setWait(float seconds) { wait_ = seconds; }
    // While the renames run, Exit, Escape and the close box are refused (no close afterwards).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillList(bool withExtensions);
    MainServices& main_;
    float wait_ = 0.01f;
};

} // namespace lumivex
