#include "core/config.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/settingsfile.h"
#include "controls/vistabutton.h"
#include "platform/dialogs.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <optional>

namespace lumivex {
namespace {

// The number at the start of a combo box's text, made whole; nothing when it does not fit
// the range.
std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    const double v = std::nearbyint(val(text));
    if (!(v >= low && v <= high))
        return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

Config::Config(QWidget* parent) : DialogBase(parent, QStringLiteral("Config")) { Form_Load(); }

void Config::setBackgroundColour(int red, int green, int blue)
{
    setWindowColour(this, QColor(vbColorToRgb(vbRgb(red, green, blue))));
}

void Config::Form_Load()
{
    const Algemeen& a = algemeen();
    useArial8(this);
    setupWindow(QStringLiteral(" Instellingen"), 7800, 4200);
    setWindowColour(this, settingsBackground());

    const QColor dark = QColor(vbColorToRgb(vbRgb(40, 40, 60)));
    const QColor light = QColor(vbColorToRgb(vbRgb(240, 240, 255)));
    const QColor lists = QColor(vbColorToRgb(vbRgb(190, 190, 230)));
    buildLayout(this, {
        {"Text1", ControlKind::PathLabel, nullptr, 195, 240, 6600, 315, QColor(), nullptr, Text1},
        {"Label2", ControlKind::Label, nullptr, 210, 600, -1, -1, QColor(),
         "Map waar de bewerkte afbeeldingen en zip-bestanden geplaatst worden.", Label2},
        {"MapKnop", ControlKind::HoverButton, nullptr, 6900, 225, 600, 300, QColor(), "Map", MapKnop},
        {"Label7", ControlKind::Label, nullptr, 5130, 1050, -1, -1, QColor(), "Achtergrondkleuren", Label7},
        {"Label5", ControlKind::Label, nullptr, 5100, 1320, 1500, 960, QColor(Qt::black), nullptr, Label5},
        {"Cscroll_0", ControlKind::HScroll, nullptr, 5130, 1350, 1440, 300, QColor(), "Achtergrond rood", Cscroll[0]},
        {"Clabel_0", ControlKind::Label, nullptr, 6660, 1395, 600, -1, QColor(), nullptr, Clabel[0]},
        {"Cscroll_1", ControlKind::HScroll, nullptr, 5130, 1650, 1440, 300, QColor(), "Achtergrond groen", Cscroll[1]},
        {"Clabel_1", ControlKind::Label, nullptr, 6660, 1695, 600, -1, QColor(), nullptr, Clabel[1]},
        {"Cscroll_2", ControlKind::HScroll, nullptr, 5130, 1950, 1440, 300, QColor(), "Achtergrond blauw", Cscroll[2]},
        {"Clabel_2", ControlKind::Label, nullptr, 6660, 1995, 600, -1, QColor(), nullptr, Clabel[2]},
        {"ResetKnop", ControlKind::HoverButton, nullptr, 5100, 2370, 720, 330, QColor(), "Reset", ResetKnop},
        {"Label10", ControlKind::Label, nullptr, 5890, 2450, -1, -1, QColor(), "Kleuren", Label10},
        {"Combo3", ControlKind::EditCombo, nullptr, 330, 1140, 750, -1, lists, "Grootte blocks", Combo3},
        {"Label6", ControlKind::Label, nullptr, 1140, 1200, -1, -1, QColor(), "Grootte blocks (Effecten / Blocks)",
         Label6},
        {"Text2", ControlKind::Text, nullptr, 195, 1800, 4200, 315, QColor(), nullptr, Text2},
        {"Label4", ControlKind::Label, nullptr, 195, 2160, -1, -1, QColor(), "Tekst onder foto bij afdrukken kalenders",
         Label4},
        {"PauzeCombo", ControlKind::EditCombo, nullptr, 330, 2700, 750, -1, lists, "Pauze in seconden", PauzeCombo},
        {"Label9", ControlKind::Label, nullptr, 1140, 2760, -1, -1, QColor(), "Pauze in seconden (Slideshow)", Label9},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 5700, 3190, 870, 330, QColor(), "Cancel", CancelKnop},
        {"ExitKnop", ControlKind::HoverButton, nullptr, 6600, 3190, 870, 330, QColor(), "Exit", ExitKnop},
    }, Units::Twips, Fill::BackgroundAndFaces);

    Text1->setPath(a.OutputFolder);
    Label2->setBuddy(Text1);
    setControlColours(Text1, dark, light);
    for (int i = 0; i < 3; ++i) {
        Cscroll[i]->setRange(0, 255);
        connect(Cscroll[i], &QScrollBar::valueChanged, this, [this, i] { Cscroll_Change(i); });
    }
    // Each value set shows the colour part, also a 0 that leaves the slider where it was.
    const int parts[3] = {a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue};
    for (int i = 0; i < 3; ++i) {
        Cscroll[i]->setValue(parts[i]);
        Cscroll_Change(i);
    }

    Combo3->addItems({QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("20")});
    Combo3->setEditText(QString::number(a.BlockSize));
    Text2->setText(a.CalendarCaption);
    Text2->setAccessibleName(QStringLiteral("Tekst onder foto bij afdrukken kalenders"));
    setControlColours(Text2, dark, light);
    for (int i = 1; i <= 10; ++i)
        PauzeCombo->addItem(QString::number(i));
    PauzeCombo->setCurrentIndex(4);
    PauzeCombo->setEditText(QString::number(a.SlidePauseSeconds));

    // Each box is known by the caption beside it.
    Label6->setBuddy(Combo3);
    Label4->setBuddy(Text2);
    Label9->setBuddy(PauzeCombo);

    // The black panel lies behind the sliders and their labels.
    Label5->lower();

    controls::onClick(MapKnop, this, [this] { MapKnop_Click(); });
    controls::onClick(ResetKnop, this, [this] { ResetKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(ExitKnop, this, [this] { ExitKnop_Click(); });
}

void Config::Cscroll_Change(int index)
{
    if (index < 0 || index > 2)
        return;
    const int v = Cscroll[index]->value();
    if (index == 0)
        workRed_ = v;
    else if (index == 1)
        workGreen_ = v;
    else
        workBlue_ = v;
    Clabel[index]->setText(QString::number(v));
    setBackgroundColour(workRed_, workGreen_, workBlue_);
}

void Config::ExitKnop_Click()
{
    Algemeen& a = algemeen();
    // The settings file keeps each text on a line of its own: a line end cannot be kept.
    if (settingsfile::fitsOnOneLine(Text1->text()))
        a.OutputFolder = Text1->text();
    else
        dialogs().message(QStringLiteral("De naam van de map bevat een regeleinde en kan niet worden bewaard.\r\n"
                                         "De map blijft %1.").arg(a.OutputFolder),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
    if (const auto size = wholeNumber(Combo3->currentText(), 1, 255))
        a.BlockSize = *size;
    else
        dialogs().message(QStringLiteral("De grootte van de blocks moet een getal van 1 tot en met 255 zijn.\r\n"
                                         "De grootte blijft %1.").arg(a.BlockSize),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
    if (settingsfile::fitsOnOneLine(Text2->text()))
        a.CalendarCaption = Text2->text();
    else
        dialogs().message(QStringLiteral("Het onderschrift bevat een regeleinde en kan niet worden bewaard.\r\n"
                                         "Het onderschrift blijft \"%1\".").arg(a.CalendarCaption),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
    a.BackgroundRed = workRed_;
    a.BackgroundGreen = workGreen_;
    a.BackgroundBlue = workBlue_;
    if (Main* m = mainWindow())
        m->ApplyBackgroundColour();
    if (const auto pause = wholeNumber(PauzeCombo->currentText(), 0, 255))
        a.SlidePauseSeconds = *pause;
    else
        dialogs().message(QStringLiteral("De pauze moet een getal van 0 tot en met 255 seconden zijn.\r\n"
                                         "De pauze blijft %1 seconden.").arg(a.SlidePauseSeconds),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
    accept();
}

void Config::CancelKnop_Click() { reject(); }

void Config::ResetKnop_Click()
{
    Algemeen& a = algemeen();
    a.BackgroundRed = 220;
    a.BackgroundGreen = 220;
    a.BackgroundBlue = 190;
    Cscroll[0]->setValue(220);
    Cscroll[1]->setValue(220);
    Cscroll[2]->setValue(190);
    setBackgroundColour(220, 220, 190);
    if (Main* m = mainWindow())
        m->ApplyBackgroundColour();
}

void Config::MapKnop_Click()
{
    const QString folder = dialogs().chooseFolder(QStringLiteral("Selecteer de map voor uw bewerkte afbeeldingen..."),
                                                  Text1->text(), this);
    if (!folder.isEmpty())
        Text1->setPath(folder);
}

} // namespace lumivex
