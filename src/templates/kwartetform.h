#pragma once
// "Kwartetspel Ontwerpen": designs a set of four quartet cards and exports them as one A4 sheet;
// "Afbeeldingen Kwartet" (OpenForm) picks the photo of a card.
#include "controls/dialogbase.h"
#include "picture/picturetext.h"
#include "platform/filelist.h"

#include <array>

class QComboBox;
class QFrame;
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
} // namespace lumivex

namespace lumivex::templates {

class KwartetForm : public DialogBase {
    Q_OBJECT
public:
    explicit KwartetForm(MainServices& main);

    // ---- controls (objectName = the name used here; arrays as Name_1 ... Name_4) ------
    PictureBox* Pic = nullptr;                        // the one-card preview
    QLabel* OnderwerpLabel = nullptr;
    std::array<PictureBox*, 5> Img{};                 // 1..4
    std::array<QLabel*, 5> Naam{};                    // 1..4
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Shape1 = nullptr;
    std::array<controls::VistaButton*, 5> KaartKnop{};// 1..4
    QLabel* Label2 = nullptr;
    std::array<QLineEdit*, 5> NaamText{};             // 1..4
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;

    // The sheet and the chosen photos at full size (hidden picture boxes of the original).
    QImage Orgineel;
    std::array<QImage, 5> BackPic;                    // 1..4
    bool sheetLoaded() const { return sheetLoaded_; }
    // The card the chooser fills: 1..4, the card of the button pressed last.
    int cardSlotIndex() const { return cardSlotIndex_; }

    // ---- handlers ---------------------------------------------------------------------
    void KaartKnop_Click(int index);
    void Img_Click(int index);
    void Text1_Change();
    void NaamText_Change(int index);
    void CancelKnop_Click();
    void ExportKnop_Click();

    // Puts a photo into card k (preview, sheet, full-size copy).
    void placePhoto(int k, const QImage& photo);
    // Every print on the sheet is recorded here when set (tests).
    void setPrintRecorder(std::vector<PictureText::Print>* r) { sheetText_.setRecorder(r); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    MainServices& main_;
    PictureText sheetText_;
    bool sheetLoaded_ = false;
    int cardSlotIndex_ = 1;
};

class OpenForm : public DialogBase {
    Q_OBJECT
public:
    OpenForm(MainServices& main, KwartetForm& cards);

    QComboBox* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    QListWidget* List1 = nullptr;
    FileList File1;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* OkKnop = nullptr;

    void Drive1_Change();
    void Dir1_Change();
    void List1_Click();
    void List1_DblClick();
    void OkKnop_Click() { List1_DblClick(); }
    void CancelKnop_Click() { reject(); }

    // The photo last clicked in the list (its preview shows).
    const QString& chosenPath() const { return chosenPath_; }

private:
    QString selectedPath() const;
    MainServices& main_;
    KwartetForm& cards_;
    QString chosenPath_;
};

} // namespace lumivex::templates
