#pragma once
// "Zoeken naar afbeeldingen": finds pictures in a folder tree by pattern and keyword; a double
// click makes a hit the working picture.
#include "controls/dialogbase.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace lumivex {

class MainServices;
namespace controls {
class VistaButton;
}

class ZoekForm : public DialogBase {
    Q_OBJECT
public:
    explicit ZoekForm(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QFrame* Frame1 = nullptr;
    QLabel* ZoekPath = nullptr;
    controls::VistaButton* PathKnop = nullptr;
    QListWidget* List1 = nullptr;
    controls::VistaButton* ZoekKnop = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    controls::VistaButton* ExitKnop = nullptr;
    QListWidget* List2 = nullptr;   // never shown: the hits' full paths

    // ---- handlers ---------------------------------------------------------------------
    void PathKnop_Click();
    void ZoekKnop_Click();
    void List1_Click();
    void List1_DblClick();
    void Text1_Click();
    void ExitKnop_Click();

    // The folder the search starts in (the caption of ZoekPath less its leading blank).
    QString searchRoot() const { return root_; }
    bool searching() const { return running(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainServices& main_;
    QString root_;
};

} // namespace lumivex
