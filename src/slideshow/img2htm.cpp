#include "slideshow/img2htm.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "core/progressdisplay.h"
#include "core/workingpicture.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/pump.h"
#include "platform/shell.h"
#include "slideshow/textpicturepage.h"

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

void setTextColours(QLineEdit* box)
{
    setControlBase(box, kTextBack);
    setControlText(box, kTextFore, {QPalette::Text});
}

} // namespace

Img2Htm::Img2Htm(MainServices& main) : DialogBase(main.window(), QStringLiteral("Img2Htm")), main_(main)
{
    Form_Load();
}

void Img2Htm::Form_Load()
{
    setupWindow(QStringLiteral(" Afbeelding naar Html"), 6000, 3780, settingsBackground());

    buildLayout(this, {
        {"Label1", K::Label, nullptr, 180, 210, 3165, 1815, QColor(64, 64, 64), nullptr, Label1},
        {"Pic", K::Picture, nullptr, 255, 285, 3000, 1650, QColor(), nullptr, Pic},
        {"Label5", K::Label, nullptr, 180, 2130, 5400, 420, QColor(),
         "De gemaakte Htm webpagina wordt in de map geplaatst die is geselecteerd in het instellingsmenu.", Label5},
        {"Text1", K::Text, nullptr, 180, 2790, 2250, 300, kTextBack, nullptr, Text1},
        {"Label4", K::Label, nullptr, 2490, 2835, -1, -1, QColor(), "Bestandsnaam", Label4},
        {"Label2", K::Label, nullptr, 3600, 210, 1500, 870, QColor(0, 0, 0), nullptr, Label2},
        {"HScroll1_0", K::HScroll, nullptr, 3630, 240, 1440, 270, QColor(), nullptr, HScroll1[0]},
        {"HScroll1_1", K::HScroll, nullptr, 3630, 510, 1440, 270, QColor(), nullptr, HScroll1[1]},
        {"HScroll1_2", K::HScroll, nullptr, 3630, 780, 1440, 270, QColor(), nullptr, HScroll1[2]},
        {"ColorPic", K::Frame, nullptr, 5160, 210, 540, 870, QColor(0, 0, 0), nullptr, ColorPic},
        {"Label3", K::Label, nullptr, 3630, 1110, -1, -1, QColor(), "Achtergrondkleur afbeelding", Label3},
        {"Label7", K::Label, nullptr, 3645, 1440, -1, -1, QColor(), "Html tekst", Label7},
        {"Text4", K::Text, nullptr, 3630, 1695, 2100, 300, kTextBack, "LUMIVEX", Text4},
        {"StartKnop", K::HoverButton, nullptr, 3960, 2800, 870, 330, QColor(), "Start", StartKnop},
        {"ExitKnop", K::HoverButton, nullptr, 4860, 2800, 870, 330, QColor(), "Exit", ExitKnop},
    });

    for (QLabel* frame : {Label1, Label2})
        frame->setFrameShape(QFrame::Box);
    Label5->setWordWrap(true);
    setTextColours(Text1);
    setTextColours(Text4);
    Label4->setBuddy(Text1);
    Label7->setBuddy(Text4);

    // Step 2: the name box shows the current picture's name, "Default" from now on when none.
    WorkingPicture& picture = main_.picture();
    if (picture.name().isEmpty())
        picture.setName(QStringLiteral("Default"));
    Text1->setText(picture.name());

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
    Pic->setImage(textPictureGrid(picture.image()));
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
    if (running())
        return;
    Text4->setText(cleanTextPictureText(Text4->text()));
    WriteTextPicturePage();
}

// During a run the close waits until the page is written and opened.
void Img2Htm::ExitKnop_Click() { reject(); }

void Img2Htm::WriteTextPicturePage()
{
    const QString name = Text1->text();
    if (!isSafeName(name)) {
        dialogs().message(QStringLiteral("Geef een geldige bestandsnaam op."), MsgButtons::Ok, MsgIcon::Warning,
                          {}, this);
        return;
    }
    const QString folder = algemeen().OutputFolder;
    makeDefaultOutputFolder(folder);
    if (!QFileInfo(folder).isDir()) {
        dialogs().message(QStringLiteral("De map %1 bestaat niet; de pagina is niet gemaakt.")
                              .arg(QDir::toNativeSeparators(folder)),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    // An Exit or close asked during the run closes the window when the run ends, after its
    // messages and the opened page.
    DialogBase::Run run(*this);
    if (!run)
        return;
    StartKnop->setEnabled(false);
    ExitKnop->setEnabled(false);
    QPointer<Img2Htm> self(this);
    const QString path = folder + u'/' + name + QStringLiteral(".htm");
    QString error;
    bool written = false;
    {
        WaitCursor hourglass;
        const ProgressDisplay::Run shown(main_.progress());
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
            main_.progress().show(y, lastRow);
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
    StartKnop->setEnabled(true);
    ExitKnop->setEnabled(true);
    if (!written) {
        dialogs().message(QStringLiteral("De pagina %1 kon niet worden geschreven: %2")
                              .arg(QDir::toNativeSeparators(path), error),
                          MsgButtons::Ok, MsgIcon::Critical, {}, this);
    } else {
        writtenPath_ = path;
        openWithShell(this, path);
    }
}

} // namespace lumivex
