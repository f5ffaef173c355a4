#pragma once
// GlossoForm, " Tijdschrift Design": the working picture as the cover photo of a magazine,
// with texts, a masthead and two inset photos chosen from disk.  "Start" draws the preview,
// Export makes the full page the working picture (with an undo copy).
#include "controls/dialogbase.h"
#include "picture/picturetext.h"
#include "platform/filelist.h"
#include "templates/cover.h"

#include <QImage>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace lumivex {
class FolderList;
class MainServices;
class PictureBox;
namespace controls { class VistaButton; }
}

namespace lumivex::templates {

class GlossoForm : public DialogBase {
    Q_OBJECT
public:
    explicit GlossoForm(MainServices& main, QWidget* parent = nullptr);

    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void FotoKnop_Click(int index);
    void OkKnop_Click();
    void MaakKnop_Click();
    void ExportKnop_Click();
    void CancelKnop_Click();

    // The page's inputs as the controls hold them now.
    CoverInput coverInput() const;

    QLabel* Label1 = nullptr;
    PictureBox* Pic = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    std::array<QLineEdit*, 9> Text{};          // Text[1] .. Text[8]
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<controls::VistaButton*, 3> FotoKnop{};   // 1 and 2
    std::array<QRadioButton*, 3> LogoOption{};
    controls::VistaButton* MaakKnop = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QListWidget* List1 = nullptr;
    PictureBox* Image1 = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    FileList File1;

    // Which inset photo the chooser fills: 1 the first, any other value the second.
    int PhotoSlot = 0;

    // The hidden pictures: the cover photo, the inset photos and the full page.
    QImage BackPic;
    QImage Foto1;
    QImage Foto2;
    QImage Orgineel;

    // The text state of the preview and of the full page; each stays set between drawings.
    PictureText previewText;
    PictureText pageText{&Orgineel};

private:
    void Form_Load();
    MainServices& main_;
    QString loadedPath_;   // the photo last loaded from the list, and into which slot
    int loadedSlot_ = -1;
};

} // namespace lumivex::templates
