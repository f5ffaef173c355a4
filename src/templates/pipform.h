#pragma once
// PipForm, " Picture in Picture": the working picture placed into one of sixteen scenes,
// chosen with a scroll bar and previewed; Export makes the scene the working picture.
#include "controls/dialogbase.h"

#include <QImage>

class QLabel;
class QScrollBar;

namespace lumivex {
class MainServices;
class PictureBox;
namespace controls { class VistaButton; }
}

namespace lumivex::templates {

class PipForm : public DialogBase {
    Q_OBJECT
public:
    explicit PipForm(MainServices& main, QWidget* parent = nullptr);

    void VScroll_Change();
    void ExportKnop_Click();
    void CancelKnop_Click();

    QLabel* Label2 = nullptr;
    PictureBox* Pic = nullptr;
    QLabel* Label4 = nullptr;
    QScrollBar* VScroll = nullptr;
    QLabel* Label5 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;

    // The full-size work picture: the scene picture of the chosen scene (null when it could
    // not be read).
    const QImage& fotoPic() const { return fotoPic_; }

private:
    void Form_Load();

    MainServices& main_;
    QImage fotoPic_;
};

} // namespace lumivex::templates
