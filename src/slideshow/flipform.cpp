#include "slideshow/flipform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/picturetext.h"
#include "core/progressdisplay.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"
#include "slideshow/flipalbum.h"
#include "slideshow/flippages.h"
#include "slideshow/websitefolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace lumivex {
namespace {

using K = ControlKind;
const LayoutRow kLayout[] = {
    {"Label1", K::Label, nullptr, 165, 180, 5415, 3510, QColor(0xC0, 0xC0, 0xC0)},
    {"PicL", K::Picture, nullptr, 225, 240, 5250, 6750},
    {"Picture1", K::Picture, nullptr, 225, 240, 2625, 3375, QColor(), "Linker pagina"},
    {"LabelL", K::Label, nullptr, 225, 3720},
    {"PicR", K::Picture, nullptr, 5520, 240, 5250, 6750},
    {"Picture2", K::Picture, nullptr, 2880, 240, 2625, 3375, QColor(), "Rechter pagina"},
    {"LabelR", K::Label, nullptr, 4920, 3720},
    {"Label3", K::Label, nullptr, 5790, 900, 2790, 2100},
    {"UploadKnop", K::HoverButton, nullptr, 5790, 240, 900, 330, QColor(), "Upload"},
    {"Label2", K::Label, nullptr, 6780, 300},
    {"CancelKnop", K::HoverButton, nullptr, 6690, 3600, 900, 330, QColor(), "Cancel"},
    {"ExportKnop", K::HoverButton, nullptr, 7620, 3600, 900, 330, QColor(), "Export"},
};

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

FlipForm::FlipForm(Main& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("FlipForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Form_Load();
}

void FlipForm::Form_Load()
{
    const Algemeen& a = algemeen();
    setWindowTitle(QStringLiteral(" Flippage"));
    setFixedSize(8820 / 15, 4590 / 15);
    setControlBackground(this, QColor(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue));

    const FormControls c = buildLayout(this, kLayout);
    Label1 = c.get<QLabel>("Label1");
    PicL = c.get<PictureBox>("PicL");
    Picture1 = c.get<PictureBox>("Picture1");
    LabelL = c.get<QLabel>("LabelL");
    PicR = c.get<PictureBox>("PicR");
    Picture2 = c.get<PictureBox>("Picture2");
    LabelR = c.get<QLabel>("LabelR");
    Label3 = c.get<QLabel>("Label3");
    UploadKnop = c.get<controls::VistaButton>("UploadKnop");
    Label2 = c.get<QLabel>("Label2");
    CancelKnop = c.get<controls::VistaButton>("CancelKnop");
    ExportKnop = c.get<controls::VistaButton>("ExportKnop");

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
    if (building_)
        return;   // one build at a time
    if (main_.List1->count() == 0) {
        dialogs().message(QStringLiteral("Géén afbeeldingen in de lijst!"), MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    BuildFlipPages();
}

void FlipForm::ExportKnop_Click() { MaakMapFlippage(); }

void FlipForm::CancelKnop_Click()
{
    if (building_) {
        closeAfterBuild_ = true;   // the build ends after its current picture
        return;
    }
    QDialog::reject();
}

void FlipForm::reject() { CancelKnop_Click(); }

void FlipForm::closeEvent(QCloseEvent* e)
{
    if (building_) {
        closeAfterBuild_ = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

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
    return !closeAfterBuild_;
}

void FlipForm::BuildFlipPages()
{
    BusyGuard busy;
    if (!busy)
        return;
    QString error;
    if (!prepareAlbum(&error)) {
        say(QStringLiteral("Er zijn geen pagina's gemaakt. %1").arg(error));
        return;
    }
    const int n = main_.List1->count();
    QStringList files;
    for (int i = 0; i < n; ++i)
        files << main_.File1.fullPath(i);

    QPointer<FlipForm> self(this);
    building_ = true;
    FlipBuildReport report;
    {
        WaitCursor hourglass;
        main_.progress().clear();
        report = buildFlipPages(files, album_ + QStringLiteral("/pages"), main_.progress(),
                                [this, self](const FlipPictureStep& s) { return self && ShowPicture(s); });
    }
    if (!self)
        return;
    building_ = false;
    builtPages_ = report.complete() ? report.pages : 0;
    ExportKnop->setEnabled(report.complete());

    if (closeAfterBuild_) {
        QDialog::reject();
        return;
    }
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
        problems << QStringLiteral("%1 van de %2 pagina's konden niet worden opgeslagen:\n%3")
                        .arg(report.unsaved.size())
                        .arg(report.pages)
                        .arg(report.unsaved.mid(0, 5).join(u'\n'));
    if (!problems.isEmpty())
        say(problems.join(QStringLiteral("\n\n")));
}

void FlipForm::MaakMapFlippage()
{
    if (building_ || builtPages_ <= 0)
        return;
    QString error;
    bool written = false;
    {
        WaitCursor hourglass;
        written = writeFlipAlbum(album_, builtPages_, &error);
    }
    if (!written) {
        say(QStringLiteral("Het album kon niet worden geschreven. %1").arg(error));
        return;
    }
    openWithShell(&main_, album_ + QStringLiteral("/Flippage.htm"));
}

} // namespace lumivex
