#include "filetools/copymap.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "platform/accessibility.h"
#include "platform/dialogs.h"
#include "platform/pump.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressDialog>
#include <QRadioButton>

namespace lumivex {
namespace {

using K = ControlKind;
const QColor kBox(200, 200, 230);
const QColor kBack;   // the window's colour, set at load

constexpr int kFlagOf[4] = {kTransferSilent, kTransferSimpleProgress, kTransferNoConfirmation,
                            kTransferRenameOnCollision};

// The 64 x 64 picture of the window: two folders and an arrow.
QPixmap folderPicture()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    auto folder = [&](int x, int y, QColor c) {
        p.setPen(QPen(c.darker(150), 1));
        p.setBrush(c);
        p.drawRect(x, y + 4, 24, 18);
        p.drawRect(x, y, 10, 5);
    };
    folder(4, 8, QColor(240, 200, 80));
    folder(36, 36, QColor(240, 200, 80));
    p.setPen(QPen(QColor(40, 90, 160), 3));
    p.drawLine(20, 38, 36, 22);
    p.drawLine(36, 22, 28, 22);
    p.drawLine(36, 22, 36, 30);
    return pm;
}

} // namespace

CopyMap::CopyMap(QWidget* parent) : DialogBase(parent, QStringLiteral("CopyMap"))
{
    const QColor back = settingsBackground();
    setupWindow(QStringLiteral(" Afbeeldingen Verplaatsen"), 7200, 5100, back);

    buildLayout(this, {
        {"Frame1", K::Frame, nullptr, 90, 0, 6930, 4530, QColor(), nullptr, Frame1},
        {"Label1", K::Label, "Frame1", 255, 300, -1, -1, kBack, "Move of copy this folder", Label1},
        {"Text1", K::Text, "Frame1", 240, 540, 4500, 300, kBox, nullptr, Text1},
        {"Label2", K::Label, "Frame1", 270, 900, -1, -1, kBack, "And put it to...", Label2},
        {"Text2", K::Text, "Frame1", 240, 1140, 4500, 300, kBox, nullptr, Text2},
        {"Frame2", K::Group, "Frame1", 240, 1650, 3900, 900, kBack, " Action to Perform ", Frame2},
        {"Option1_1", K::Option, "Frame2", 150, 270, 3300, 180, kBack, "Move Source Folder to Destination", Option1[1]},
        {"Option1_2", K::Option, "Frame2", 150, 540, 3300, 180, kBack, "Copy Source Folder to Destination", Option1[2]},
        {"Frame3", K::Group, "Frame1", 240, 2700, 4500, 1560, kBack, " Options ", Frame3},
        {"Check1_0", K::CheckBox, "Frame3", 210, 330, 3600, 180, kBack, "Don't show operation (no copy dialog)", Check1[0]},
        {"Check1_1", K::CheckBox, "Frame3", 210, 600, 3600, 180, kBack, "Don't show filenames for multiple deletes", Check1[1]},
        {"Check1_2", K::CheckBox, "Frame3", 210, 870, 3600, 180, kBack, "Don't prompt for confirmation", Check1[2]},
        {"Check1_3", K::CheckBox, "Frame3", 210, 1140, 3600, 180, kBack, "Rename file if target name already exists", Check1[3]},
        {"Command1_0", K::HoverButton, "Frame1", 5130, 495, 1440, 330, kBack, "Selecteer Bron", Command1[0]},
        {"Command1_1", K::HoverButton, "Frame1", 5130, 1095, 1440, 330, kBack, "Selecteer Doel", Command1[1]},
        {"Check1_4", K::CheckBox, "Frame1", 4680, 1800, 2100, 180, kBack, "Prompt me before do it!", Check1[4]},
        {"Image1", K::Label, "Frame1", 5430, 2250, 960, 960, QColor(), nullptr, Image1},
        {"Command2", K::HoverButton, "Frame1", 5130, 3450, 1440, 330, kBack, "Perform Action", Command2},
        {"Command3", K::HoverButton, "Frame1", 5130, 3900, 1440, 330, kBack, "Exit", Command3},
    });

    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3)})
        setControlBackground(w, back);
    for (QCheckBox* box : Check1)
        setControlBackground(box, back);
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Text1->setAccessibleName(QStringLiteral("Bronmap"));
    Text2->setAccessibleName(QStringLiteral("Doelmap"));
    Image1->setPixmap(folderPicture());
    setDecorative(Image1);   // a picture of a folder beside the folder fields

    connect(Option1[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
    connect(Option1[2], &QRadioButton::clicked, this, [this] { Option1_Click(2); });
    controls::onClick(Command1[0], this, [this] { Command1_Click(0); });
    controls::onClick(Command1[1], this, [this] { Command1_Click(1); });
    controls::onClick(Command2, this, [this] { Command2_Click(); });
    controls::onClick(Command3, this, [this] { Command3_Click(); });

    Option1[2]->setChecked(true);
    Option1_Click(2);
}

void CopyMap::Option1_Click(int index)
{
    OperationKind = index;
}

QString CopyMap::ChooseFolder(const QString& title)
{
    return dialogs().chooseFolder(title, {}, this);
}

void CopyMap::Command1_Click(int index)
{
    const QString folder = ChooseFolder(index == 0 ? QStringLiteral("Select the SOURCE to move or copy:")
                                                   : QStringLiteral("Select the folder DESTINATION:"));
    if (folder.isEmpty())
        return;
    if (index == 0) {
        SourceFolder = folder;
        Text1->setText(folder);
    } else {
        DestinationFolder = folder;
        Text2->setText(folder);
    }
}

int CopyMap::GetOperationFlags() const
{
    int flags = 0;
    for (int i = 0; i < 4; ++i)
        if (Check1[i]->isChecked())
            flags |= kFlagOf[i];
    return flags;
}

void CopyMap::Command2_Click()
{
    if (running())
        return;
    if (Check1[4]->isChecked()) {
        const QString text = QStringLiteral("You have chosen to move or copy the folder and contents of :\r\n%1\r\n\r\n"
                                            "to the destination:\r\n%2\r\n\r\n"
                                            "Are you sure that you want to proceed with this action?")
                                 .arg(SourceFolder, DestinationFolder);
        if (dialogs().message(text, MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("Warning"), this) != MsgAnswer::Yes)
            return;
    }
    PerformShellAction(SourceFolder, DestinationFolder);
}

int CopyMap::PerformShellAction(const QString& sSource, const QString& sDestination)
{
    Run run(*this);
    if (!run)
        return TransferResult::Refused;
    const int flags = GetOperationFlags();
    const bool move = OperationKind == 1;
    QPointer<CopyMap> self(this);

    // The progress window is made when the work begins, after every question of the run (the
    // merge question among them): made earlier, Qt would show it by itself over a question
    // still open and block its answer.
    QPointer<QProgressDialog> progress; // a child of the window: gone with it
    FolderTransfer::Callbacks cb;
    cb.confirmMerge = [this](const QString& target, int replaced) {
        const QString text = QStringLiteral("De map %1 bestaat al.\r\nDe inhoud wordt samengevoegd; %2 bestand(en) worden daarbij vervangen.\r\nDoorgaan?")
                                 .arg(QDir::toNativeSeparators(target))
                                 .arg(replaced);
        return dialogs().message(text, MsgButtons::YesNo, MsgIcon::Question, {}, this) == MsgAnswer::Yes;
    };
    const bool shown = !(flags & kTransferSilent);
    const bool names = !(flags & kTransferSimpleProgress);
    cb.progress = [this, &progress, shown, names, move](qint64 done, qint64 total, const QString& file) {
        if (!shown)
            return true;
        if (!progress) {
            progress = new QProgressDialog(move ? QStringLiteral("Verplaatsen...") : QStringLiteral("Kopiëren..."),
                                           QStringLiteral("Annuleren"), 0, 1000, this);
            progress->setObjectName(QStringLiteral("TransferProgress"));
            progress->setWindowTitle(programTitle());
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(300);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
        }
        progress->setValue(total > 0 ? int(done * 1000 / total) : 1000);
        if (names && !file.isEmpty())
            progress->setLabelText(QDir::toNativeSeparators(file));
        pumpMessages();
        return progress && !progress->wasCanceled();
    };
    last_ = transfer_.run(sSource, sDestination, move ? TransferKind::Move : TransferKind::Copy, flags, cb);
    delete progress.data();
    if (!self)
        return last_.code;
    run.end();
    // Errors are shown also without a progress window; a run that went through says nothing.
    if (!last_.message.isEmpty())
        dialogs().message(last_.message, MsgButtons::Ok,
                          last_.code == TransferResult::Done ? MsgIcon::Information : MsgIcon::Warning, {}, this);
    return last_.code;
}

void CopyMap::Command3_Click()
{
    if (!running())
        DialogBase::reject();
}

void CopyMap::reject()
{
    Command3_Click();
}

void CopyMap::closeEvent(QCloseEvent* e)
{
    if (running())
        e->ignore();
    else
        DialogBase::closeEvent(e);
}

} // namespace lumivex
