#pragma once
// The zip window: packs the files of one folder into an archive in the output folder, or
// unpacks a chosen archive into its own folder.  Two pages share one frame area.
#include "controls/dialogbase.h"
#include "platform/filelist.h"

#include <QStringList>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace lumivex {

class FolderList;
class PictureBox;
namespace controls {
class VistaButton;
}

class Zipform : public DialogBase {
    Q_OBJECT
public:
    explicit Zipform(QWidget* parent = nullptr);

    // The help lines of the two pages: pixel top, text, and whether it is the closing line.
    struct HelpLine {
        int top;
        const char* text;
    };
    static const QList<HelpLine>& zipHelp();
    static const QList<HelpLine>& unzipHelp();
    static QString picturePattern() { return QStringLiteral("*.bmp;*.jpg;*.gif;*.png;*.jpeg"); }

    // ---- controls (objectName = the name used here) -------------------------------------------
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    controls::VistaButton* AddKnop = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    PictureBox* Pic = nullptr;
    QLabel* Label3 = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Image1 = nullptr;
    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QListWidget* List2 = nullptr;
    PictureBox* Pic2 = nullptr;
    QLabel* Label4 = nullptr;
    controls::VistaButton* StartKnop = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image2 = nullptr;
    controls::VistaButton* ZipKnop = nullptr;
    controls::VistaButton* UnzipKnop = nullptr;
    controls::VistaButton* HelpKnop = nullptr;
    controls::VistaButton* ExitKnop = nullptr;
    FileList File1;

    // ---- handlers ---------------------------------------------------------------------------
    void ZipKnop_Click();
    void UnzipKnop_Click();
    void AddKnop_Click();
    void OkKnop_Click();
    void Drive1_Change();
    void Dir1_Change();
    void List2_Click();
    void StartKnop_Click();
    void HelpKnop_Click();
    void ExitKnop_Click();

    // The count and size line of the zip page.
    static QString countLine(int count, std::int64_t bytes);

private:
    void Form_Load();
    void RunZip();
    void RunUnzip();
    // The entries of File1 that a list shows: no dot files, nothing but files.
    QStringList shownFiles() const;
    void showHelp(PictureBox* panel, const QList<HelpLine>& lines);
    void showError(const QString& text);
};

// Registers the windows of the file tools with the main window.
class MainServices;
void registerZipWindow(MainServices& m);

} // namespace lumivex
