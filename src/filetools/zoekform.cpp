#include "filetools/zoekform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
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
    setControlText(w, c, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText});
}

QString foundCaption(int n) { return QStringLiteral("%1 Afbeeldingen gevonden").arg(n); }

} // namespace

ZoekForm::ZoekForm(MainServices& main) : DialogBase(main.window(), QStringLiteral("ZoekForm")), main_(main)
{
    const QColor back = settingsBackground();
    setupWindow(QStringLiteral(" Zoeken naar afbeeldingen"), 6765, 3945, back);

    buildLayout(this, {
        {"Frame1", K::Frame, nullptr, 90, 0, 6510, 3420, QColor(), nullptr, Frame1},
        {"ZoekPath", K::Label, "Frame1", 120, 210, 5400, 315, kDark, nullptr, ZoekPath},
        {"PathKnop", K::HoverButton, "Frame1", 5580, 210, 795, 300, QColor(), "Map", PathKnop},
        {"List1", K::List, "Frame1", 105, 630, 6285, 2205, kDark, nullptr, List1},
        {"ZoekKnop", K::HoverButton, "Frame1", 120, 2940, 900, 315, QColor(), "Start", ZoekKnop},
        {"Combo1", K::EditCombo, "Frame1", 1170, 2940, 930, -1, QColor(230, 220, 190), nullptr, Combo1},
        {"Text1", K::Text, "Frame1", 2190, 2940, 3180, 330, kDark, "Trefwoord", Text1},
        {"ExitKnop", K::HoverButton, "Frame1", 5460, 2940, 900, 315, QColor(), "Exit", ExitKnop},
    });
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
    // The instructions were measured for the Parts' font: the list takes its metrics.
    useArial8(List1);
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
    return DialogBase::eventFilter(watched, event);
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
    // Exit or the close box during the search: the window closes when the search is over.
    const Run run(*this);
    if (!run)
        return;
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
}

void ZoekForm::List1_Click()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= List2->count())
        return;   // an instruction line
    const QString picturePath = List2->item(row)->text();
    List1->setToolTip(QStringLiteral(" %1 / %2 ").arg(row + 1).arg(picturePath));
}

void ZoekForm::List1_DblClick()
{
    const int row = List1->currentRow();
    if (row < 0 || row >= List2->count())
        return;
    QString error;
    if (!main_.openPicture(List2->item(row)->text(), List1->item(row)->text(), &error) && !error.isEmpty())
        dialogs().message(error, MsgButtons::Ok, MsgIcon::Warning, {}, this);
}

void ZoekForm::ExitKnop_Click() { reject(); }

} // namespace lumivex
