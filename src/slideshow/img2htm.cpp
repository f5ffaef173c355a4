#include "slideshow/img2htm.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"
#include "slideshow/textpicturepage.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace lumivex {
namespace {

const QColor kTextBack(30, 30, 50);
const QColor kTextFore(230, 230, 250);

using K = ControlKind;
const LayoutRow kLayout[] = {
    {"Label1", K::Label, nullptr, 180, 210, 3165, 1815, QColor(64, 64, 64)},
    {"Pic", K::Picture, nullptr, 255, 285, 3000, 1650},
    {"Label5", K::Label, nullptr, 180, 2130, 5400, 420, QColor(),
     "De gemaakte Htm webpagina wordt in de map geplaatst die is geselecteerd in het instellingsmenu."},
    {"Text1", K::Text, nullptr, 180, 2790, 2250, 300, kTextBack},
    {"Label4", K::Label, nullptr, 2490, 2835, -1, -1, QColor(), "Bestandsnaam"},
    {"Label2", K::Label, nullptr, 3600, 210, 1500, 870, QColor(0, 0, 0)},
    {"HScroll1_0", K::HScroll, nullptr, 3630, 240, 1440, 270},
    {"HScroll1_1", K::HScroll, nullptr, 3630, 510, 1440, 270},
    {"HScroll1_2", K::HScroll, nullptr, 3630, 780, 1440, 270},
    {"ColorPic", K::Frame, nullptr, 5160, 210, 540, 870, QColor(0, 0, 0)},
    {"Label3", K::Label, nullptr, 3630, 1110, -1, -1, QColor(), "Achtergrondkleur afbeelding"},
    {"Label7", K::Label, nullptr, 3645, 1440, -1, -1, QColor(), "Html tekst"},
    {"Text4", K::Text, nullptr, 3630, 1695, 2100, 300, kTextBack, "LUMIVEX"},
    {"StartKnop", K::HoverButton, nullptr, 3960, 2800, 870, 330, QColor(), "Start"},
    {"ExitKnop", K::HoverButton, nullptr, 4860, 2800, 870, 330, QColor(), "Exit"},
};

void setTextColours(QLineEdit* box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, kTextBack);
    p.setColor(QPalette::Text, kTextFore);
    box->setPalette(p);
}

} // namespace

Img2Htm::Img2Htm(Main& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("Img2Htm"));
    Form_Load();
}

void Img2Htm::Form_Load()
{
    const Algemeen& a = algemeen();
    setWindowTitle(QStringLiteral(" Afbeelding naar Html"));
    setFixedSize(6000 / 15, 3780 / 15);
    setControlBackground(this, QColor(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue));

    const FormControls c = buildLayout(this, kLayout);
    Label1 = c.get<QLabel>("Label1");
    Pic = c.get<PictureBox>("Pic");
    Label5 = c.get<QLabel>("Label5");
    Text1 = c.get<QLineEdit>("Text1");
    Label4 = c.get<QLabel>("Label4");
    Label2 = c.get<QLabel>("Label2");
    for (int i = 0; i < 3; ++i)
        HScroll1[i] = c.get<QScrollBar>(QStringLiteral("HScroll1_%1").arg(i));
    ColorPic = c.get<QFrame>("ColorPic");
    Label3 = c.get<QLabel>("Label3");
    Label7 = c.get<QLabel>("Label7");
    Text4 = c.get<QLineEdit>("Text4");
    StartKnop = c.get<controls::VistaButton>("StartKnop");
    ExitKnop = c.get<controls::VistaButton>("ExitKnop");

    for (QLabel* frame : {Label1, Label2})
        frame->setFrameShape(QFrame::Box);
    Label5->setWordWrap(true);
    setTextColours(Text1);
    setTextColours(Text4);
    Label4->setBuddy(Text1);
    Label7->setBuddy(Text4);

    // Step 2: the name box shows the current picture's name, "Default" from now on when none.
    if (algemeen().CurrentPictureName.isEmpty())
        algemeen().CurrentPictureName = QStringLiteral("Default");
    Text1->setText(algemeen().CurrentPictureName);

    const char* const channel[3] = {"Rood", "Groen", "Blauw"};
    for (int i = 0; i < 3; ++i) {
        HScroll1[i]->setRange(0, 255);
        HScroll1[i]->setValue(0);
        HScroll1[i]->setAccessibleName(QStringLiteral("Achtergrondkleur %1").arg(QLatin1String(channel[i])));
        HScroll1[i]->setFocusPolicy(Qt::StrongFocus);
        connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }
    ColorPic->setAccessibleName(QStringLiteral("Kleurvoorbeeld achtergrond"));
    Pic->setAccessibleName(QStringLiteral("Voorbeeld"));

    controls::onClick(StartKnop, this, [this] { StartKnop_Click(); });
    controls::onClick(ExitKnop, this, [this] { ExitKnop_Click(); });

    // Step 4: the whole working picture, stretched into the grid.
    Pic->setImage(textPictureGrid(main_.SlideBackPic->image()));
}

QColor Img2Htm::swatchColour() const
{
    return ColorPic->palette().color(QPalette::Window);
}

void Img2Htm::HScroll1_Change(int)
{
    setControlBackground(ColorPic, QColor(HScroll1[0]->value(), HScroll1[1]->value(), HScroll1[2]->value()));
}

void Img2Htm::StartKnop_Click()
{
    if (running_)
        return;
    Text4->setText(cleanTextPictureText(Text4->text()));
    WriteTextPicturePage();
}

void Img2Htm::ExitKnop_Click()
{
    if (running_) {
        closeAfterRun_ = true;
        return;
    }
    QDialog::reject();
}

void Img2Htm::reject()
{
    ExitKnop_Click();
}

void Img2Htm::closeEvent(QCloseEvent* e)
{
    if (running_) {
        closeAfterRun_ = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Img2Htm::WriteTextPicturePage()
{
    const QString name = Text1->text();
    if (!isSafeName(name)) {
        dialogs().message(QStringLiteral("Geef een geldige bestandsnaam op."), MsgButtons::Ok, MsgIcon::Warning,
                          {}, this);
        return;
    }
    const QString folder = algemeen().OutputFolder;
    if (!QFileInfo(folder).isDir()) {
        dialogs().message(QStringLiteral("De map %1 bestaat niet; de pagina is niet gemaakt.")
                              .arg(QDir::toNativeSeparators(folder)),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    BusyGuard busy;
    if (!busy)
        return;
    running_ = true;
    StartKnop->setEnabled(false);
    ExitKnop->setEnabled(false);
    QPointer<Img2Htm> self(this);
    const QString path = folder + u'/' + name + QStringLiteral(".htm");
    QString error;
    bool written = false;
    {
        WaitCursor hourglass;
        main_.progress().clear();
        const QImage grid = Pic->image();
        const QList<uint> ucs4 = Text4->text().toUcs4();
        const std::u32string text(ucs4.begin(), ucs4.end());
        QByteArray page = textPicturePageHead(swatchColour());
        page.reserve(700 * 1024);
        std::size_t position = 0;
        const int lastRow = grid.height() - 1;
        for (int y = 0; y <= lastRow; ++y) {
            page += textPicturePageRow(grid, y, text, &position);
            page += "\r\n";
            main_.ShowProgress(y, lastRow);
            waitSeconds(rowWait_);
            if (!self)
                return;
        }
        page += textPicturePageTail();
        written = writeFileAtomically(path, page, &error);
        if (written)
            waitSeconds(pageWait_);
    }
    if (!self)
        return;
    running_ = false;
    StartKnop->setEnabled(true);
    ExitKnop->setEnabled(true);
    if (!written) {
        dialogs().message(QStringLiteral("De pagina %1 kon niet worden geschreven: %2")
                              .arg(QDir::toNativeSeparators(path), error),
                          MsgButtons::Ok, MsgIcon::Critical, {}, this);
    } else {
        writtenPath_ = path;
        if (!openWithShell(&main_, path))
            reportOpenFailure(this, path);
    }
    if (closeAfterRun_)
        QDialog::reject();
}

} // namespace lumivex
