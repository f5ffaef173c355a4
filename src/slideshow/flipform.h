#pragma once
// "Flippage": the pictures of the main window's list as the pages of a page-flip web album.
#include "controls/dialogbase.h"

#include <functional>

class QLabel;

namespace lumivex {

class MainServices;
class PictureBox;
struct FlipPictureStep;
namespace controls {
class VistaButton;
}

class FlipForm : public DialogBase {
    Q_OBJECT
public:
    explicit FlipForm(MainServices& main);
    // A build that was not exported is removed with the window.
    ~FlipForm() override;
    void done(int r) override;

    // ---- controls (objectName = the name used here) -----------------------------------
    QLabel* Label1 = nullptr;        // backdrop behind the thumbnails
    PictureBox* Picture1 = nullptr;  // left thumbnail, 175 x 225
    PictureBox* Picture2 = nullptr;  // right thumbnail
    PictureBox* PicL = nullptr;      // left page, 350 x 450, hidden
    PictureBox* PicR = nullptr;      // right page, hidden
    QLabel* LabelL = nullptr;
    QLabel* LabelR = nullptr;
    controls::VistaButton* UploadKnop = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    controls::VistaButton* CancelKnop = nullptr;
    controls::VistaButton* ExportKnop = nullptr;

    // ---- handlers ---------------------------------------------------------------------
    void UploadKnop_Click();
    void ExportKnop_Click();
    void CancelKnop_Click();
    void DrawBinderHoles();
    // Writes the page list and the album page and opens the album.
    void MaakMapFlippage();

    // The album folder this window builds in (below the program or the data folder).
    QString albumFolder() const { return album_; }
    // The pages of the last build that wrote every page (0 until then, and after a failed Export).
    int builtPages() const { return builtPages_; }
    // Called after each picture of a build, once the window has shown it (for tests).
    void setAfterPicture(std::function<void(int)> hook) { afterPicture_ = std::move(hook); }

private:
    void Form_Load();
    void BuildFlipPages();
    bool ShowPicture(const FlipPictureStep& step);
    bool prepareAlbum(QString* error);
    void dropStagedPages();
    void say(const QString& text);

    MainServices& main_;
    QString album_;
    int builtPages_ = 0;
    std::function<void(int)> afterPicture_;
};

} // namespace lumivex
