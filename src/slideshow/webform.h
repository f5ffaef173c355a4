#pragma once
// "Html Slideshows": the choice of a web slideshow template, its preview, the picture size where
// the template allows one, and the export of the browsed folder (MaakHtmlSlideshow).
#include "controls/dialogbase.h"
#include "slideshow/webslideshow.h"

#include <QImage>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QScrollBar;

namespace lumivex {

class MainServices;
class PictureBox;
namespace controls {
class VistaButton;
}

class Webform : public DialogBase {
    Q_OBJECT
public:
    explicit Webform(MainServices& main);

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;            // grey panel behind the preview
    PictureBox* Pic = nullptr;           // the chosen template's preview
    QLabel* Label6 = nullptr;            // "Max. aantal afbeeldingen : "
    QLabel* Label4 = nullptr;            // black panel behind the scroll bar
    QScrollBar* HScroll = nullptr;       // the template, 1 to 7
    QLabel* Label5 = nullptr;            // the template number
    QLabel* Label7 = nullptr;            // the folder of the template's scripts
    QComboBox* Combo1 = nullptr;         // picture width
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;         // picture height
    QLabel* Label3 = nullptr;
    PictureBox* Image1 = nullptr;        // globe with a pencil
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* OkKnop = nullptr;
    std::array<QImage, 8> Img;           // previews of templates 1 to 7 (0 unused)

    int MaxPictures = 300;
    int ExportedCount = 0;

    // ---- handlers ---------------------------------------------------------------------
    void HScroll_Change();
    void OkKnop_Click();
    void CancelKnop_Click();
    // Exports the browsed folder in template `index`; the window's public operation.  Opens the
    // page in the browser unless the run was stopped (Cancel or the close box during the run:
    // the run stops after the current picture and the window then closes).
    void MaakHtmlSlideshow(int index);

    bool stopRequested() const { return stopRequested_; }
    const WebSlideshowResult& lastResult() const { return lastResult_; }
    // For tests: called after each picture of a run, before the events are handled.
    void setPictureHook(std::function<void(int)> hook) { pictureHook_ = std::move(hook); }

protected:
    void closeRequested() override { stopRequested_ = true; }

private:
    void Form_Load();
    // The controls off during a run, on again after it.
    void setRunning(bool on);

    MainServices& main_;
    bool stopRequested_ = false;
    WebSlideshowResult lastResult_;
    std::function<void(int)> pictureHook_;
};

} // namespace lumivex
