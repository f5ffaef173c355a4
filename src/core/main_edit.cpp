// The editing frame of the main window's Filters, Effecten, Afbeelding and Tools commands.
#include "core/mainwindow.h"
#include "picture/pictureio.h"

#include "core/editoperations.h"
#include "core/menutable.h"
#include "core/progressdisplay.h"
#include "core/screentint.h"
#include "filters/effects_pagecurl.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QColorSpace>
#include <QLabel>
#include <QPointer>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace lumivex {
namespace {

// Progress for the commands that keep the message pump still.
class QuietProgress final : public ProgressSink {
public:
    explicit QuietProgress(ProgressDisplay& d) : d_(d) {}
    void show(double value, int max) override { d_.showWithoutPump(value, max); }

private:
    ProgressDisplay& d_;
};

// Copies picture into undo's own buffer when undo owns one of the same shape.
bool copyIntoOwnBuffer(QImage& undo, const QImage& picture)
{
    const bool sameShape = !picture.isNull() && !undo.isNull() && undo.isDetached() &&
                           undo.constBits() != picture.constBits() && undo.format() == picture.format() &&
                           picture.format() == QImage::Format_RGB32 && undo.size() == picture.size() &&
                           undo.bytesPerLine() == picture.bytesPerLine() &&
                           undo.colorSpace() == picture.colorSpace() &&
                           undo.devicePixelRatio() == picture.devicePixelRatio() && undo.textKeys().isEmpty() &&
                           picture.textKeys().isEmpty();
    if (!sameShape)
        return false;
    std::memcpy(undo.bits(), picture.constBits(), static_cast<std::size_t>(picture.sizeInBytes()));
    undo.setDotsPerMeterX(picture.dotsPerMeterX());
    undo.setDotsPerMeterY(picture.dotsPerMeterY());
    undo.setOffset(picture.offset());
    return true;
}

// The undo copy of the working picture before a command.  When the undo picture already owns
// a buffer of the same shape, the picture is copied into it, and the pictures on the screen
// show that copy (the same pixels) until the command ends: the working picture is then the
// only holder of its buffer, and the command writes into pages it already has instead of
// detaching the whole picture into fresh ones.  Otherwise the undo copy shares the picture
// (it costs nothing until a command writes), and owns its buffer from the next command on.
// work: the working picture; undo: its undo copy; onScreen: the pictures that show it.
void takeUndoCopy(const PictureBox& work, PictureBox& undo, std::initializer_list<PictureBox*> onScreen)
{
    const QImage& picture = work.image();
    if (!copyIntoOwnBuffer(undo.image(), picture)) {
        undo.setImage(picture);
        return;
    }
    undo.update();
    for (PictureBox* shown : onScreen)
        if (shown && shown->image().constBits() == picture.constBits())
            shown->setImage(undo.image());
}
} // namespace

void Main::runFullFrame(const EditOperation& operation)
{
    BusyGuard guard;   // a command chosen while another runs is refused
    if (!guard)
        return;
    takeUndoCopy(*SlideBackPic, *UndoPic, {SlidePic, Image1});
    QPointer<Main> self(this);
    waitSeconds(0.2f);
    if (!self)
        return;   // the window closed while waiting
    progress_->clear();
    std::optional<WaitCursor> busy;
    busy.emplace();
    if (operation.colourDialog != 0) {
        busy.reset();
        const std::optional<ColourAnswer> colour = askColourDialog(this, operation.colourDialog == 2);
        if (!colour)
            return;   // cancelled: no operation, the bar stays cleared
        busy.emplace();
        runSteps(answeredOperation(operation, *colour));
    } else {
        runSteps(operation);
    }
    SlideBackPic->update();
    ScrollPicture();
    progress_->finish();
}

void Main::runShortFrame(const EditOperation& operation)
{
    BusyGuard guard;
    if (!guard)
        return;
    takeUndoCopy(*SlideBackPic, *UndoPic, {SlidePic, Image1});
    progress_->clear();
    runSteps(operation);
    SlideBackPic->update();
    ScrollPicture();
    progress_->finish();
}

void Main::runSteps(const EditOperation& operation)
{
    if (!operation.run)
        return;
    operation.run(SlideBackPic->image(), *progress_);
    if (operation.then) {
        progress_->clear();
        operation.then(SlideBackPic->image(), *progress_);
    }
}

void Main::runEditRow(const QString& name, int index, bool fullFrame)
{
    if (const MenuRow* row = findMenuRow(name, index)) {
        runMenuRow(*row, index);   // a submenu item does nothing
        return;
    }
    // An index of no row runs the frame without an operation.
    if (fullFrame)
        runFullFrame({});
    else
        runShortFrame({});
}

void Main::EditConvert_Click(int index) { runEditRow(QStringLiteral("EditConvert"), index, true); }

void Main::EditConvert2_Click(int index) { runEditRow(QStringLiteral("EditConvert2"), index, true); }

void Main::EditContrastConvert_Click(int index) { runEditRow(QStringLiteral("EditContrastConvert"), index, false); }

void Main::EditSwap_Click(int index) { runEditRow(QStringLiteral("EditSwap"), index, false); }

void Main::DeleteColors_Click(int index) { runShortFrame(deleteColoursOperation(index)); }

void Main::Omklappen_Click(int index)
{
    // Its "100%" comes before the viewport is reset; the result on screen is the same.
    runShortFrame(mirrorHalfOperation(index));
}

void Main::TurnHoek_Click(int index)
{
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    takeUndoCopy(*SlideBackPic, *UndoPic, {SlidePic, Image1});
    QString why;
    const QImage overlay = LoadPageCurlOverlay(&why);
    if (!PageCurlEffect(SlideBackPic->image(), index, overlay, *progress_))
        showMessage(QStringLiteral("De hoekomslag kan niet worden getekend: het bestand \"%1\" ontbreekt of is "
                                   "beschadigd.\n%2")
                        .arg(PageCurlOverlayPath(), why),
                    MsgIcon::Warning, this);
    progress_->flush();   // the label keeps the page curl's last percentage
    SlideBackPic->update();
    ScrollPicture();
}

void Main::PostzegelRand_Click(int index)
{
    BusyGuard guard;
    if (!guard)
        return;
    takeUndoCopy(*SlideBackPic, *UndoPic, {SlidePic, Image1});
    runSteps(stampBorderOperation(index));
    SlideBackPic->update();
    ScrollPicture();
}

void Main::AfbeeldingRot_Click()
{
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    takeUndoCopy(*SlideBackPic, *UndoPic, {SlidePic, Image1});
    runSteps(quarterTurnOperation(UndoPic->image()));
    SlideBackPic->update();
    progress_->finish();
    ScrollPicture();
}

void Main::AfbeeldingHor_Click() { EditConvert_Click(19); }
void Main::AfbeeldingVer_Click() { EditConvert_Click(18); }

void Main::SchermInkleuren_Click(int index)
{
    const int colour = screenTintColour(index);
    if (colour < 0)
        return;
    BusyGuard guard;
    if (!guard)
        return;
    WaitCursor busy;
    progress_->clear();
    QuietProgress quiet(*progress_);
    screenTint(SlideBackPic->image(), colour, quiet);
    ScrollPicture();
    progress_->finish();
}

void Main::EditUndo_Click()
{
    if (BusyGuard::busy())
        return;   // never undo into a picture that a running command is still changing
    SlideBackPic->setImage(UndoPic->image());
    ScrollPicture();
}

} // namespace lumivex

