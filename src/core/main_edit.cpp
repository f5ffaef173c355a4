// The editing frame of the main window's Filters, Effecten, Afbeelding and Tools commands.
#include "core/mainwindow.h"

#include "core/algemeen.h"
#include "core/editoperations.h"
#include "core/progressdisplay.h"
#include "core/screentint.h"
#include "platform/busy.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/vb.h"

#include <QLabel>
#include <QPointer>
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

} // namespace

void Main::runFullFrame(const std::function<void()>& operation, int colourDialog)
{
    BusyGuard guard;   // a command chosen while another runs is refused
    if (!guard)
        return;
    UndoPic->setImage(SlideBackPic->image());
    QPointer<Main> self(this);
    waitSeconds(0.2f);
    if (!self)
        return;   // the window closed while waiting
    progress_->clear();
    std::optional<WaitCursor> busy;
    busy.emplace();
    if (colourDialog != 0) {
        busy.reset();
        if (!askColourDialog(colourDialog == 2) || algemeen().InputResult[0] == kInputCancelled)
            return;   // cancelled: no operation, the bar stays cleared
        busy.emplace();
    }
    if (operation)
        operation();
    SlideBackPic->update();
    ScrollPicture();
    progress_->finish();
}

void Main::runShortFrame(const std::function<void()>& operation)
{
    BusyGuard guard;
    if (!guard)
        return;
    UndoPic->setImage(SlideBackPic->image());
    progress_->clear();
    if (operation)
        operation();
    SlideBackPic->update();
    ScrollPicture();
    progress_->finish();
}

void Main::EditConvert_Click(int index)
{
    if (index == 5 || index == 8 || index == 21)
        return;   // a submenu opened
    const EditOperation op = filtersOperation(index);
    runFullFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>(),
                 op.colourDialog);
}

void Main::EditConvert2_Click(int index)
{
    if (index == 6)
        return;
    const EditOperation op = effectsOperation(index);
    runFullFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>(),
                 op.colourDialog);
}

void Main::EditContrastConvert_Click(int index)
{
    const EditOperation op = contrastOperation(index);
    runShortFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>());
}

void Main::EditSwap_Click(int index)
{
    const EditOperation op = swapOperation(index);
    runShortFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>());
}

void Main::DeleteColors_Click(int index)
{
    const EditOperation op = deleteColoursOperation(index);
    runShortFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>());
}

void Main::Omklappen_Click(int index)
{
    // Its "100%" comes before the viewport is reset; the result on screen is the same.
    const EditOperation op = mirrorHalfOperation(index);
    runShortFrame(op.run ? std::function<void()>([this, op] { op.run(*this); }) : std::function<void()>());
}

void Main::TurnHoek_Click(int index)
{
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    UndoPic->setImage(SlideBackPic->image());
    const EditOperation op = pageCurlOperation(index);
    if (op.run)
        op.run(*this);
    progress_->flush();   // the label keeps the page curl's last percentage
    SlideBackPic->update();
    ScrollPicture();
}

void Main::PostzegelRand_Click(int index)
{
    BusyGuard guard;
    if (!guard)
        return;
    UndoPic->setImage(SlideBackPic->image());
    const EditOperation op = stampBorderOperation(index);
    if (op.run)
        op.run(*this);
    SlideBackPic->update();
    ScrollPicture();
}

void Main::AfbeeldingRot_Click()
{
    BusyGuard guard;
    if (!guard)
        return;
    progress_->clear();
    UndoPic->setImage(SlideBackPic->image());
    const EditOperation op = quarterTurnOperation();
    if (op.run)
        op.run(*this);
    const QSize s = SlideBackPic->image().size();
    Label3->setText(QStringLiteral("Grootte afbeelding...: %1 x %2 Pixels").arg(s.width()).arg(s.height()));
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

