#pragma once
// "Legitimatiebewijs": turns the working picture into a Dutch identity card.
#include "controls/dialogbase.h"
#include "templates/idcard.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace lumivex {
class MainServices;
class PictureBox;
namespace controls {
class VistaButton;
}
} // namespace lumivex

namespace lumivex::templates {

class Legitimatie : public DialogBase {
    Q_OBJECT
public:
    explicit Legitimatie(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;
    PictureBox* Pic = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QComboBox* Combo4 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    QLineEdit* Text5 = nullptr;
    controls::VistaButton* TryKnop = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;
    QImage BackPic;   // the full-size card canvas: the clean template

    // ---- handlers ---------------------------------------------------------------------
    void TryKnop_Click();
    void CancelKnop_Click();
    void ExportKnop_Click();

    // The selected index of Combo2: the entry last picked from its list, -1 once typed into.
    int monthIndex() const { return monthIndex_; }
    IdCardFields fields() const;
    bool templateLoaded() const { return templateLoaded_; }

private:
    void Form_Load();
    void DrawIdCard();
    MainServices& main_;
    int monthIndex_ = 0;
    bool templateLoaded_ = false;
};

} // namespace lumivex::templates
