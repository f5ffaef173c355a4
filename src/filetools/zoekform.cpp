#include "filetools/zoekform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "filetools/picturesearch.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/pump.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace lumivex {
namespace {

using K = ControlKind;
const QColor kDark(30, 30, 50);

const LayoutRow kLayout[] = {
    {"Frame1", K::Frame, nullptr, 90, 0, 6510, 3420},
    {"ZoekPath", K::Label, "Frame1", 120, 210, 5400, 315, kDark},
    {"PathKnop", K::HoverButton, "Frame1", 5580, 210, 795, 300, QColor(), "Map"},
    {"List1", K::List, "Frame1", 105, 630, 6285, 2205, kDark},
    {"ZoekKnop", K::HoverButton, "Frame1", 120, 2940, 900, 315, QColor(), "Start"},
    {"Combo1", K::EditCombo, "Frame1", 1170, 2940, 930, -1, QColor(230, 220, 190)},
    {"Text1", K::Text, "Frame1", 2190, 2940, 3180, 330, kDark, "Trefwoord"},
    {"ExitKnop", K::HoverButton, "Frame1", 5460, 2940, 900, 315, QColor(), "Exit"},
};

const char* const kInstructions[] = {
    "",
    "",
    "  1. Selecteer met de button - Map - een willkeurige map met afbeeldingen.",
    "  2. Selecteer de extensie voor deze afbeeldingen (Jpg, Gif, Bmp of Png).",
    "  3. Typ als optie een trefwoord in dat in de naam van de afbeelding voorkomt.",
    "  4. Druk op de button - Start - om het zoeken te beginnen.",
    "  5. Door dubbel op één bestand te klikken wordt de afbeeldingen geexporteerd.",
    "  6. Sluit dit venster weer met de button - Exit -",
};

void textColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

QString foundCaption(int n) { return QStringLiteral("%1 Afbeeldingen gevonden").arg(n); }

} // namespace

ZoekForm::ZoekForm(Main& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("ZoekForm"));
    const Algemeen& a = algemeen();
    const QColor back(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue);
    setWindowTitle(QStringLiteral(" Zoeken naar afbeeldingen"));
    setFixedSize(6765 / 15, 3945 / 15);
    setControlBackground(this, back);

    const FormControls c = buildLayout(this, kLayout);
    Frame1 = c.get<QFrame>("Frame1");
    ZoekPath = c.get<QLabel>("ZoekPath");
    PathKnop = c.get<controls::VistaButton>("PathKnop");
    List1 = c.get<QListWidget>("List1");
    ZoekKnop = c.get<controls::VistaButton>("ZoekKnop");
    Combo1 = c.get<QComboBox>("Combo1");
    Text1 = c.get<QLineEdit>("Text1");
    ExitKnop = c.get<controls::VistaButton>("ExitKnop");
    List2 = make<QListWidget>(this, "List2");
    List2->hide();

    setControlBackground(Frame1, back);
    textColour(ZoekPath, QColor(230, 230, 250));
    textColour(List1, QColor(230, 250, 250));
    textColour(Text1, QColor(230, 230, 250));
    textColour(Combo1, QColor(30, 20, 90));
    ZoekPath->setAccessibleName(QStringLiteral("Zoekmap"));
    List1->setAccessibleName(QStringLiteral("Gevonden afbeeldingen"));
    setComboName(Combo1, QStringLiteral("Extensie"));
    Text1->setAccessibleName(QStringLiteral("Trefwoord"));

    root_ = programFolder();
    ZoekPath->setText(root_);
    ZoekPath->setToolTip(root_);
    for (const char* line : kInstructions)
        List1->addItem(QString::fromUtf8(line));
    List1->setToolTip(QStringLiteral(" Dubbelklik is exporteren "));
    Combo1->addItems({QStringLiteral("*.Jpg"), QStringLiteral("*.Gif"), QStringLiteral("*.Bmp"), QStringLiteral("*.Png")});
    Combo1->setCurrentIndex(0);

    Text1->installEventFilter(this);
    controls::onClick(PathKnop, this, [this] { PathKnop_Click(); });
    controls::onClick(ZoekKnop, this, [this] { ZoekKnop_Click(); });
    controls::onClick(ExitKnop, this, [this] { ExitKnop_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

bool ZoekForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::MouseButtonPress)
        Text1_Click();
    return QDialog::eventFilter(watched, event);
}

void ZoekForm::Text1_Click()
{
    if (Text1->text() == QStringLiteral("Trefwoord"))
        Text1->clear();
}

void ZoekForm::PathKnop_Click()
{
    const QString folder = dialogs().chooseFolder(QStringLiteral("Selecteer een map met eventuele afbeeldingen!"), root_, this);
    if (folder.isEmpty())
        return;
    root_ = folder;
    ZoekPath->setText(u' ' + folder);
    ZoekPath->setToolTip(folder);
}

void ZoekForm::ZoekKnop_Click()
{
    if (running_)
        return;
    BusyGuard busy;
    if (!busy)
        return;
    running_ = true;
    QPointer<ZoekForm> self(this);
    {
        WaitCursor hourglass;
        List1->clear();
        List2->clear();
        int shown = 0;
        QStringList names, paths;
        auto flush = [&] {
            if (names.isEmpty())
                return;
            List1->addItems(names);
            List2->addItems(paths);
            shown += int(names.size());
            names.clear();
            paths.clear();
            setWindowTitle(foundCaption(shown));
        };
        // Hits are added and the caption updated at the pace of the pump, not per entry.
        searchPictures(
            root_, Combo1->currentText(), Text1->text(),
            [&](const SearchHit& hit) {
                names << hit.name;
                paths << hit.path;
                return bool(self);
            },
            [&] {
                flush();
                pumpMessages();
            });
        if (!self)
            return;
        flush();
        setWindowTitle(foundCaption(List1->count()));
    }
    running_ = false;
    if (closeAfterRun_)
        QDialog::reject();
}

void ZoekForm::List1_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= List2->count())
        return;   // an instruction line
    algemeen().CurrentPicturePath = List2->item(row)->text();
    List1->setToolTip(QStringLiteral(" %1 / %2 ").arg(row + 1).arg(algemeen().CurrentPicturePath));
}

void ZoekForm::List1_DblClick()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= List2->count())
        return;
    QString error;
    if (!main_.OpenPicture(List2->item(row)->text(), List1->item(row)->text(), &error) && !error.isEmpty())
        dialogs().message(error, MsgButtons::Ok, MsgIcon::Warning, {}, this);
}

void ZoekForm::ExitKnop_Click()
{
    if (running_) {
        closeAfterRun_ = true;
        return;
    }
    QDialog::reject();
}

void ZoekForm::reject()
{
    ExitKnop_Click();
}

} // namespace lumivex
