#include "filetools/renameform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "core/progressdisplay.h"
#include "filetools/renameplan.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/pump.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>

namespace lumivex {
namespace {

using K = ControlKind;
const QColor kDark(30, 30, 50);
const QColor kLight(230, 230, 250);

void lightText(QWidget* w) { setControlText(w, kLight, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}); }

const char* const kHelpLines[] = {
    "Voor het renamen van grote aantallen afbeeldingen in één keer",
    "kunnen we dit gedeelte van Lumivex gebruiken.",
    "Selecteer een map met afbeeldingen (Jpg, Gif, Bmp en Png)",
    "Geef een willekeurige naam voor al deze afbeeldingen,",
    "b.v. Foto, en klik op de startknop om het proces te beginnen.",
    "De afbeeldingen krijgen nu de naam Foto-000, Foto-001 enz.",
    "De extensie (b.v. Jpg of Bmp) van de afbeeldingen blijft altijd",
    "behouden en zal derhalve ook nooit worden gewijzigd.",
    "Als afbeeldingen de extensie van Jpg hebben dan worden de",
    "namen Foto-000.jpg, Foto-001.jpg, Foto-002.jpg enz.",
    "Het maximum is 999 afbeeldingen in één keer om te renamen.",
};

// Text at a pixel position, the top of the text cell at y.
void printAt(QPainter& p, int x, int y, const QString& text, int points, bool bold, const QColor& c)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(x, y + QFontMetrics(f).ascent(), text);
}

} // namespace

RenameForm::RenameForm(MainServices& main) : DialogBase(main.window(), QStringLiteral("RenameForm")), main_(main)
{
    setupWindow(QStringLiteral(" Rename Afbeeldingen"), 8100, 4590, settingsBackground());

    buildLayout(this, {
        {"Drive1", K::Combo, nullptr, 210, 240, 2400, -1, kDark, nullptr, Drive1},
        {"List1", K::List, nullptr, 2750, 240, 2400, 3420, QColor(20, 60, 20), nullptr, List1},
        {"Label1", K::Label, nullptr, 5310, 270, -1, -1, QColor(), "Naam afbeeldingen", Label1},
        {"Text1", K::Text, nullptr, 5310, 540, 2490, 300, kDark, nullptr, Text1},
        {"StartKnop", K::HoverButton, nullptr, 5310, 990, 990, 330, QColor(), "Start", StartKnop},
        {"Label2", K::Label, nullptr, 2780, 3720, 2400, -1, QColor(), "0 Bestanden", Label2},
        {"HelpKnop", K::HoverButton, nullptr, 5700, 3600, 990, 330, QColor(), "Help", HelpKnop},
        {"ExitKnop", K::HoverButton, nullptr, 6750, 3600, 990, 330, QColor(), "Exit", ExitKnop},
        {"Pic", K::Picture, nullptr, 210, 240, 4935, 3420, QColor(), nullptr, Pic},
    });

    // The folder tree is a list of our own, placed by hand after the drive list.
    Dir1 = make<FolderList>(this, "Dir1");
    placeTwips(Dir1, 210, 690, 2400, 2970);
    setControlBackground(Dir1, kDark);
    Dir1->stackUnder(Pic);
    for (QWidget* w : {static_cast<QWidget*>(Drive1), static_cast<QWidget*>(Dir1), static_cast<QWidget*>(List1),
                       static_cast<QWidget*>(Text1)})
        lightText(w);
    Drive1->setAccessibleName(QStringLiteral("Station"));
    Dir1->setAccessibleName(QStringLiteral("Map"));
    List1->setAccessibleName(QStringLiteral("Afbeeldingen"));
    Label1->setBuddy(Text1);
    Pic->setBackground(QColor(60, 30, 30));
    Pic->setAccessibleName(QStringLiteral("Help"));
    Pic->hide();

    File1.setPattern(QStringLiteral("*.jpg;*.png;*.gif;*.bmp"));
    Text1->clear();
    fillDriveList(Drive1, QDir::currentPath());
    // The tree starts at the current folder; the list stays empty until the folder changes.
    Dir1->setPath(QDir::currentPath());

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    controls::onClick(StartKnop, this, [this] { StartKnop_Click(); });
    controls::onClick(HelpKnop, this, [this] { HelpKnop_Click(); });
    controls::onClick(ExitKnop, this, [this] { ExitKnop_Click(); });
}

void RenameForm::Drive1_Change()
{
    Dir1->setPath(Drive1->currentText());   // a drive that cannot be read leaves the tree
}

void RenameForm::fillList(bool withExtensions)
{
    List1->clear();
    for (const QString& name : File1.items())
        List1->addItem(withExtensions ? name : name.left(name.size() - 4));
    Label2->setText(QStringLiteral("%1 Bestanden").arg(File1.listCount()));
}

void RenameForm::Dir1_Change()
{
    File1.setPath(Dir1->path());
    fillList(main_.showsExtensions());
}

void RenameForm::HelpKnop_Click()
{
    if (!Pic->isHidden()) {
        Pic->hide();
        Text1->clear();
        return;
    }
    Pic->clearImage();
    QImage page(Pic->size(), QImage::Format_RGB32);
    page.fill(QColor(60, 30, 30));
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    {
        QPainter p(&page);
        printAt(p, 5, 5, QStringLiteral("Afbeeldingen Renamen (Herbenoemen)"), 12, true, QColor(0, 200, 200));
        int y = 32;
        for (const char* line : kHelpLines) {
            printAt(p, 5, y, QString::fromUtf8(line), 8, false, QColor(250, 250, 250));
            y += 13;
        }
        printAt(p, 5, 202, QStringLiteral("Klik nogmaals op de helpknop om dit helpscherm weer te sluiten."), 8, false,
                QColor(220, 250, 20));
    }
    Pic->setImage(page);
    Text1->setText(QStringLiteral("Foto"));
    Pic->show();
    Pic->raise();
}

void RenameForm::StartKnop_Click()
{
    if (running())
        return;
    auto say = [this](const QString& text) { dialogs().message(text, MsgButtons::Ok, MsgIcon::None, {}, this); };
    if (List1->count() > kRenameMaximum) {
        say(QStringLiteral("Het maximum is 999 afbeeldingen!"));
        return;
    }
    if (Text1->text().trimmed().isEmpty()) {
        say(QStringLiteral("Geef een naam voor de bestanden!"));
        Text1->setFocus();
        return;
    }
    if (List1->count() == 0) {
        say(QStringLiteral("Geen afbeeldingen in de lijst!"));
        return;
    }
    // The list read before the run decides every number.
    const QString folder = File1.path();
    const QStringList files = File1.items();
    if (const QString problem = renameBaseProblem(Text1->text(), files); !problem.isEmpty()) {
        say(problem);
        Text1->setFocus();
        return;
    }
    Run run(*this);
    if (!run)
        return;
    for (QWidget* w : {static_cast<QWidget*>(StartKnop), static_cast<QWidget*>(HelpKnop),
                       static_cast<QWidget*>(ExitKnop)})
        w->setEnabled(false);
    QPointer<RenameForm> self(this);
    RenameOutcome outcome;
    {
        WaitCursor hourglass;
        const ProgressDisplay::Run shown(main_.progress());
        const int count = int(files.size());
        outcome = runRenames(folder, planRenames(files, Text1->text()), [&](int i) {
            if (!self)
                return;
            Label2->setText(QStringLiteral("%1 / %2").arg(i).arg(count));
            Label2->repaint();
            main_.progress().show(i, count - 1);
            pumpMessages();
            waitSeconds(wait_);
        });
    }
    if (!self)
        return;
    run.end();
    for (QWidget* w : {static_cast<QWidget*>(StartKnop), static_cast<QWidget*>(HelpKnop),
                       static_cast<QWidget*>(ExitKnop)})
        w->setEnabled(true);
    File1.refresh();
    fillList(false);
    if (!outcome.failed.isEmpty())
        say(QStringLiteral("Deze bestanden hebben hun oude naam gehouden:\r\n") + outcome.failed.join(QStringLiteral("\r\n")));
}

void RenameForm::ExitKnop_Click()
{
    if (!running())
        DialogBase::reject();
}

void RenameForm::reject()
{
    ExitKnop_Click();
}

void RenameForm::closeEvent(QCloseEvent* e)
{
    if (running())
        e->ignore();
    else
        DialogBase::closeEvent(e);
}

} // namespace lumivex
