#include "slideshow/flipform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "picture/picturetext.h"
#include "core/progressdisplay.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/filelist.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"
#include "slideshow/flipalbum.h"
#include "slideshow/flippages.h"
#include "slideshow/weboutput.h"
#include "slideshow/websitefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace lumivex {
namespace {

using K = ControlKind;
const QColor kLabelText(0x40, 0x40, 0x40);
constexpr int kCoverColour = 190 + 220 * 256 + 190 * 65536;   // RGB(190, 220, 190)

QString instructionText()
{
    const char* const lines[] = {
        "1. Klik op de button 'Upload' om de",
        "     afbeeldingen uit de lijst te uploaden.",
        "",
        "2. Klik daarna op de button 'Export'",
        "     om de Html pagina te ontwerpen.",
        "",
        "     De orginele pagina's zijn 350 x 450",
        "     pixels (Br x H). Uw webbrowser",
        "     moet wel JavaScript toestaan.",
        "     ",
    };
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out.join(QStringLiteral("\r\n"));
}

QFont arial(double points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QImage blankPicture(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);   // the system window colour
    return img;
}

} // namespace

FlipForm::FlipForm(MainServices& main) : DialogBase(main.window(), QStringLiteral("FlipForm")), main_(main)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    finishInterruptedFlipAlbum(); // what a killed export left half done
    Form_Load();
}

FlipForm::~FlipForm() { dropStagedPages(); }

void FlipForm::done(int r)
{
    dropStagedPages();
    DialogBase::done(r);
}

// The pages of a build wait beside the album's pages until Export puts them in place.
void FlipForm::dropStagedPages()
{
    if (!album_.isEmpty())
        removeStagingFolder(stagingFolderFor(album_ + QStringLiteral("/pages")));
}

void FlipForm::Form_Load()
{
    setupWindow(QStringLiteral(" Flippage"), 8820, 4590, settingsBackground());

    buildLayout(this, {
        {"Label1", K::Label, nullptr, 165, 180, 5415, 3510, QColor(0xC0, 0xC0, 0xC0), nullptr, Label1},
        {"PicL", K::Picture, nullptr, 225, 240, 5250, 6750, QColor(), nullptr, PicL},
        {"Picture1", K::Picture, nullptr, 225, 240, 2625, 3375, QColor(), "Linker pagina", Picture1},
        {"LabelL", K::Label, nullptr, 225, 3720, -1, -1, QColor(), nullptr, LabelL},
        {"PicR", K::Picture, nullptr, 5520, 240, 5250, 6750, QColor(), nullptr, PicR},
        {"Picture2", K::Picture, nullptr, 2880, 240, 2625, 3375, QColor(), "Rechter pagina", Picture2},
        {"LabelR", K::Label, nullptr, 4920, 3720, -1, -1, QColor(), nullptr, LabelR},
        {"Label3", K::Label, nullptr, 5790, 900, 2790, 2100, QColor(), nullptr, Label3},
        {"UploadKnop", K::HoverButton, nullptr, 5790, 240, 900, 330, QColor(), "Upload", UploadKnop},
        {"Label2", K::Label, nullptr, 6780, 300, -1, -1, QColor(), nullptr, Label2},
        {"CancelKnop", K::HoverButton, nullptr, 6690, 3600, 900, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", K::HoverButton, nullptr, 7620, 3600, 900, 330, QColor(), "Export", ExportKnop},
    });

    Label1->setFrameShape(QFrame::Box);
    Label1->setAccessibleName(QStringLiteral("Achtergrond van de pagina's"));
    for (PictureBox* page : {PicL, PicR}) {
        page->hide();   // scratch pictures: never shown
        page->setImage(blankPicture(kFlipPageSize));
    }
    for (PictureBox* thumb : {Picture1, Picture2})
        thumb->setImage(blankPicture(kFlipThumbSize));
    Picture1->hide();
    for (QLabel* l : {LabelL, LabelR}) {
        l->setFont(arial(9.75));
        setControlText(l, kLabelText);
    }
    for (QLabel* l : {Label2, Label3}) {
        l->setFont(arial(8.25));
        setControlText(l, kLabelText);
    }
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (controls::VistaButton* b : {UploadKnop, CancelKnop, ExportKnop}) {
        b->setBackColor(0xFFFFFF);
        b->setFont(arial(8.25));
    }
    ExportKnop->setEnabled(false);

    // "Cover" on the right thumbnail.
    PictureText text(&Picture2->image());
    text.fontName = QStringLiteral("Arial");
    text.fontSize = 18;
    text.bold = true;
    text.foreColor = kCoverColour;
    text.setPosition(55, 40);
    text.print(QStringLiteral("Cover"));

    LabelL->setText(QString());
    LabelR->setText(QStringLiteral("Pagina 1"));
    LabelR->adjustSize();
    Label3->setText(instructionText());
    Label2->setText(QStringLiteral("Afbeeldingen uploaden"));
    Label2->adjustSize();
    DrawBinderHoles();

    controls::onClick(UploadKnop, this, [this] { UploadKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void FlipForm::DrawBinderHoles()
{
    lumivex::DrawBinderHoles(Picture1->image(), Picture2->image());
    Picture1->update();
    Picture2->update();
}

void FlipForm::say(const QString& text)
{
    dialogs().message(text, MsgButtons::Ok, MsgIcon::Warning, {}, this);
}

void FlipForm::UploadKnop_Click()
{
    if (running())
        return;   // one build at a time
    if (main_.pictureListCount() == 0) {
        dialogs().message(QStringLiteral("Géén afbeeldingen in de lijst!"), MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    BuildFlipPages();
}

void FlipForm::ExportKnop_Click() { MaakMapFlippage(); }

// During a build the close waits: the build ends after its current picture and then closes.
void FlipForm::CancelKnop_Click() { reject(); }

bool FlipForm::prepareAlbum(QString* error)
{
    const WebsiteTree tree = prepareWebsiteTree(QStringLiteral("Flippage"));
    album_ = tree.folder;
    if (!tree.ok()) {
        *error = tree.error;
        return false;
    }
    if (!QFileInfo(album_).isDir()) {
        *error = QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(album_));
        return false;
    }
    return true;
}

bool FlipForm::ShowPicture(const FlipPictureStep& step)
{
    QPointer<FlipForm> self(this);
    Picture1->setVisible(step.showLeft);
    Picture2->setVisible(step.showRight);
    if (!step.leftThumb.isNull())
        Picture1->setImage(step.leftThumb);
    if (!step.rightThumb.isNull())
        Picture2->setImage(step.rightThumb);
    if (!step.leftPage.isNull())
        PicL->setImage(step.leftPage);
    if (!step.rightPage.isNull())
        PicR->setImage(step.rightPage);
    LabelL->setText(step.leftLabel);
    LabelL->adjustSize();
    LabelR->setText(step.rightLabel);
    LabelR->adjustSize();
    DrawBinderHoles();
    pumpMessages();
    if (!self)
        return false;
    if (afterPicture_)
        afterPicture_(step.index);
    return !closeAsked();
}

void FlipForm::BuildFlipPages()
{
    DialogBase::Run run(*this);
    if (!run)
        return;
    QString error;
    if (!prepareAlbum(&error)) {
        say(QStringLiteral("Er zijn geen pagina's gemaakt. %1").arg(error));
        return;
    }
    const int n = main_.pictureListCount();
    QStringList files;
    for (int i = 0; i < n; ++i)
        files << main_.pictureFiles().fullPath(i);

    QPointer<FlipForm> self(this);
    FlipBuildReport report;
    {
        WaitCursor hourglass;
        const ProgressDisplay::Run shown(main_.progress());
        report = buildFlipPages(files, album_ + QStringLiteral("/pages"), main_.progress(),
                                [this, self](const FlipPictureStep& s) { return self && ShowPicture(s); });
    }
    if (!self)
        return;
    builtPages_ = report.complete() ? report.pages : 0;
    ExportKnop->setEnabled(report.complete());

    // A close asked during the build closes the window now, without the build's messages.
    const bool closing = closeAsked();
    run.end();
    if (closing)
        return;
    QStringList problems;
    if (!report.folderError.isEmpty())
        problems << QStringLiteral("Er zijn geen pagina's gemaakt. %1").arg(report.folderError);
    if (report.unreadable.size() == 1)
        problems << QStringLiteral("1 afbeelding kon niet worden gelezen (%1); haar pagina's zijn wit.")
                        .arg(report.unreadable.first());
    else if (report.unreadable.size() > 1)
        problems << QStringLiteral("%1 afbeeldingen konden niet worden gelezen; hun pagina's zijn wit.")
                        .arg(report.unreadable.size());
    if (!report.unsaved.isEmpty())
        problems << QStringLiteral("%1 van de %2 pagina's konden niet worden opgeslagen; het album is niet "
                                   "veranderd:\n%3")
                        .arg(report.unsaved.size())
                        .arg(report.pages)
                        .arg(report.unsaved.mid(0, 5).join(u'\n'));
    if (!problems.isEmpty() && report.earlierExportFinished)
        problems << QStringLiteral("Het album van de vorige export, die was afgebroken, is eerst afgemaakt.");
    if (!problems.isEmpty())
        say(problems.join(QStringLiteral("\n\n")));
}

void FlipForm::MaakMapFlippage()
{
    if (running() || builtPages_ <= 0)
        return;
    QString error;
    bool written = false;
    const bool staged = QFileInfo(flipStagedPages(album_ + QStringLiteral("/pages"))).isDir();
    {
        WaitCursor hourglass;
        written = writeFlipAlbum(album_, builtPages_, &error);
    }
    if (!written) {
        // The pages of the build went with the failed export: Upload builds them again.
        if (staged) {
            builtPages_ = 0;
            ExportKnop->setEnabled(false);
        }
        say(QStringLiteral("Het album kon niet worden geschreven. %1").arg(error));
        return;
    }
    openWithShell(main_.window(), album_ + QStringLiteral("/Flippage.htm"));
}

} // namespace lumivex
