// The collage and picture-frame panels of the main window, and the screen capture.
#include "core/mainwindow.h"

#include "core/algemeen.h"
#include "core/collage.h"
#include "core/frames.h"
#include "core/infolines.h"
#include "core/mainmenus.h"
#include "core/progressdisplay.h"
#include "core/saveform.h"
#include "core/screencapture.h"
#include "controls/form.h"
#include "controls/vistabutton.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pump.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>

namespace lumivex {

void Main::setupPanels()
{
    for (int i = 0; i < 3; ++i)
        controls::onClick(GrootteKnop[i], this, [this, i] { GrootteKnop_Click(i); });
    connect(Dir2, &FolderList::pathChanged, this, [this] { Dir2_Change(); });
    connect(PPcheck, &QCheckBox::toggled, this, [this] { PPcheck_Click(); });
    connect(List3, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            List3_Click();
    });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });

    // The collage draws its cell outlines unless the user unticks them; the passe-partout
    // width is one of the list or any number the user types.
    BorderCheck->setChecked(true);
    PPCombo->setEditable(true);
    setComboName(PPCombo, PPCombo->accessibleName());

    // The start-up draws the empty grid of the middle size.
    TumbPic->image() = QImage(TumbPic->size(), QImage::Format_RGB32);
    GrootteKnop_Click(1);

    MainMenus& m = menus();
    m.registerWindow(WindowId::Saveform, [this] {
        Saveform f(SlideBackPic->image(), algemeen(), this);
        f.exec();
    });
    m.registerCommand(WindowId::SchermAfdruk, [this](int index) { SchermAfdruk_Click(index); });
    m.registerWindow(WindowId::MaakWallpaper, [this] { MaakWallpaper(SlideBackPic->image(), this); });
}

void Main::showCollageStartFolder()
{
    // The first time the panel is shown its folder list starts at the folder the browser
    // shows; showing it builds no collage (only opening a folder does).
    if (!Dir2->path().isEmpty())
        return;
    {
        const QSignalBlocker block(Dir2);
        if (!Dir2->setPath(Dir1->path()))
            Dir2->setPath(programFolder());
    }
    const QSignalBlocker block(Drive2);
    fillDriveList(Drive2, Dir2->path());
}

void Main::GrootteKnop_Click(int index)
{
    DrawCollageGrid(TumbPic->image(), index);
    if (const auto text = collageCellCountText(index))
        Label31->setText(*text);
    TumbPic->update();
    algemeen().CollageSizeIndex = index;
}

void Main::Dir2_Change()
{
    File2.setPath(Dir2->path());
    List2->clear();
    QStringList shown;
    for (const QString& name : File2.items())
        shown << pictureListText(name, Check1->isChecked());
    List2->addItems(shown);
    Label1->setText(QStringLiteral("Afbeeldingen : ") + QString::number(List2->count()));
    if (File2.listCount() == 0)
        return;

    BusyGuard guard;
    if (!guard)
        return;
    WaitCursor busy;
    ExportKnop->setEnabled(false);
    Label3->setText(pictureSizeLine(kCollageSheetWidth, kCollageSheetHeight));
    // The empty grid shows during the short wait; the build draws it again as it starts.
    const int gridIndex = algemeen().CollageSizeIndex;
    DrawCollageGrid(TumbPic->image(), gridIndex);
    if (const auto text = collageCellCountText(gridIndex))
        Label31->setText(*text);
    TumbPic->update();
    QPointer<Main> self(this);
    waitSeconds(0.2f);
    if (!self)
        return;
    progress_->clear();

    QStringList files;
    for (int i = 0; i < File2.listCount(); ++i)
        files << File2.fullPath(i);
    const CollageRun run = buildCollage(files, gridIndex, BorderCheck->isChecked(),
                                        TumbPic->image(), *progress_, [this](int) { TumbPic->update(); });
    progress_->flush();
    if (!run.sheet.isNull())
        SlideBackPic->setImage(run.sheet);
    ExportKnop->setEnabled(true);
    ScrollPicture();
    if (!run.failed.isEmpty())
        showMessage(QStringLiteral("%1 afbeelding(en) konden niet worden gelezen; hun vakjes zijn leeg gebleven.")
                        .arg(run.failed.size()),
                    MsgIcon::Warning, this);
}

void Main::PPcheck_Click()
{
    const bool on = PPcheck->isChecked();
    PPCombo->setVisible(on);
    Label15->setVisible(on);
}

void Main::List3_Click()
{
    QListWidgetItem* item = List3->currentItem();
    if (!item)
        return;
    const FramePreview fp = loadFramePreview(frameFilePath(item->text()));
    LijstPic->setImage(fp.image);
    framePreviewError_ = fp.error;
    Label17->setText(item->text());
    if (!fp.ok())
        showMessage(fp.error, MsgIcon::Warning, this);
}

void Main::OkKnop_Click()
{
    BusyGuard guard;
    if (!guard)
        return;
    // The rings come from the frame the preview shows; it stays chosen when the panel is shown
    // again and its list refilled.
    if (!framePreviewError_.isEmpty()) {
        showMessage(framePreviewError_, MsgIcon::Warning, this);
        return;   // nothing changed, no undo copy taken
    }
    FrameSettings settings;
    settings.passePartout = PPcheck->isChecked();
    settings.passePartoutText = PPCombo->currentText();
    settings.framePreview = LijstPic->image();
    const FrameResult r = applyPictureFrame(SlideBackPic->image(), settings);
    if (!r.ok()) {
        showMessage(r.error, MsgIcon::Warning, this);
        return;   // nothing changed, no undo copy taken
    }
    UndoPic->setImage(SlideBackPic->image());
    if (r.passePartoutWidth)
        PassePartoutWidth = *r.passePartoutWidth;
    SlideBackPic->setImage(r.picture);
    ScrollPicture();
    Scherm_Click(1);
}

void Main::SchermAfdruk_Click(int index)
{
    QPointer<Main> self(this);
    const QImage shot = captureScreenPicture(index, [this] { hide(); });
    if (!self)
        return;
    if (!shot.isNull()) {
        SlideBackPic->setImage(shot);
        ResetUndo();
        ScrollPicture();
        Label4->setText(QStringLiteral("Datum afbeelding.....: "));
        Label5->setText(QStringLiteral("Bestand...................: "));
    }
    // "Zonder Lumivex" shows the window again once the new picture and its lines are in place.
    if (index == 2)
        show();
}

} // namespace lumivex
