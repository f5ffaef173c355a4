#include "core/config.h"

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

void place(QWidget* w, int left, int top, int width = -1, int height = -1)
{
    w->adjustSize();
    const QSize s = w->size();
    w->setGeometry(left / 15, top / 15, width < 0 ? s.width() : width / 15, height < 0 ? s.height() : height / 15);
}

void colour(QWidget* w, const QColor& back, const QColor& text = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    if (text.isValid()) {
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Text, text);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <class W>
W* make(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = make<QLabel>(parent, name);
    l->setText(text);
    return l;
}

controls::VistaButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new controls::VistaButton(parent, name);
    b->setCaption(caption);
    return b;
}

void onClick(QAbstractButton* b, Config* dialog, void (Config::*handler)())
{
    QObject::connect(static_cast<controls::VistaButton*>(b), &controls::VistaButton::Click, dialog, handler);
}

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

Config::Config(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(QStringLiteral(" Instellingen"));
    setModal(true);
    Form_Load();
}

void Config::setBackgroundColour(int red, int green, int blue)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(vbColorToRgb(vbRgb(red, green, blue))));
    setPalette(p);
    setAutoFillBackground(true);
}

void Config::Form_Load()
{
    const Algemeen& a = algemeen();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);
    setFixedSize(7800 / 15, 4200 / 15);
    setBackgroundColour(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue);

    const QColor dark = QColor(vbColorToRgb(vbRgb(40, 40, 60)));
    const QColor light = QColor(vbColorToRgb(vbRgb(240, 240, 255)));
    Text1 = label(this, QStringLiteral("Text1"), a.OutputFolder);
    colour(Text1, dark, light);
    place(Text1, 195, 240, 6600, 315);
    Label2 = label(this, QStringLiteral("Label2"),
                   QStringLiteral("Map waar de bewerkte afbeeldingen en zip-bestanden geplaatst worden."));
    place(Label2, 210, 600);
    MapKnop = button(this, QStringLiteral("MapKnop"), QStringLiteral("Map"));
    place(MapKnop, 6900, 225, 600, 300);
    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("Achtergrondkleuren"));
    place(Label7, 5130, 1050);
    Label5 = label(this, QStringLiteral("Label5"), QString());
    colour(Label5, Qt::black);
    place(Label5, 5100, 1320, 1500, 960);

    const char* channel[3] = {"rood", "groen", "blauw"};
    for (int i = 0; i < 3; ++i) {
        auto* s = make<QScrollBar>(this, QStringLiteral("Cscroll_%1").arg(i));
        s->setOrientation(Qt::Horizontal);
        s->setRange(0, 255);
        s->setAccessibleName(QStringLiteral("Achtergrond ") + QString::fromLatin1(channel[i]));
        place(s, 5130, 1350 + 300 * i, 1440, 300);
        Cscroll[i] = s;
        Clabel[i] = label(this, QStringLiteral("Clabel_%1").arg(i), QString());
        place(Clabel[i], 6660, 1395 + 300 * i);
        Clabel[i]->resize(40, Clabel[i]->height());
        connect(s, &QScrollBar::valueChanged, this, [this, i] { Cscroll_Change(i); });
    }
    // Each value set shows the colour part, also a 0 that leaves the slider where it was.
    const int parts[3] = {a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue};
    for (int i = 0; i < 3; ++i) {
        Cscroll[i]->setValue(parts[i]);
        Cscroll_Change(i);
    }

    ResetKnop = button(this, QStringLiteral("ResetKnop"), QStringLiteral("Reset"));
    place(ResetKnop, 5100, 2370, 720, 330);
    Label10 = label(this, QStringLiteral("Label10"), QStringLiteral("Kleuren"));
    place(Label10, 5890, 2450);

    const QColor lists = QColor(vbColorToRgb(vbRgb(190, 190, 230)));
    Combo3 = make<QComboBox>(this, QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->addItems({QStringLiteral("5"), QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("20")});
    Combo3->setEditText(QString::number(a.BlockSize));
    Combo3->setAccessibleName(QStringLiteral("Grootte blocks"));
    colour(Combo3, lists);
    place(Combo3, 330, 1140, 750);
    Combo3->resize(750 / 15, Combo3->sizeHint().height());
    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("Grootte blocks (Effecten / Blocks)"));
    place(Label6, 1140, 1200);

    Text2 = make<QLineEdit>(this, QStringLiteral("Text2"));
    Text2->setText(a.CalendarCaption);
    Text2->setAccessibleName(QStringLiteral("Tekst onder foto bij afdrukken kalenders"));
    colour(Text2, dark, light);
    place(Text2, 195, 1800, 4200, 315);
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("Tekst onder foto bij afdrukken kalenders"));
    place(Label4, 195, 2160);

    PauzeCombo = make<QComboBox>(this, QStringLiteral("PauzeCombo"));
    PauzeCombo->setEditable(true);
    for (int i = 1; i <= 10; ++i)
        PauzeCombo->addItem(QString::number(i));
    PauzeCombo->setCurrentIndex(4);
    PauzeCombo->setEditText(QString::number(a.SlidePauseSeconds));
    PauzeCombo->setAccessibleName(QStringLiteral("Pauze in seconden"));
    colour(PauzeCombo, lists);
    place(PauzeCombo, 330, 2700, 750);
    PauzeCombo->resize(750 / 15, PauzeCombo->sizeHint().height());
    Label9 = label(this, QStringLiteral("Label9"), QStringLiteral("Pauze in seconden (Slideshow)"));
    place(Label9, 1140, 2760);

    CancelKnop = button(this, QStringLiteral("CancelKnop"), QStringLiteral("Cancel"));
    place(CancelKnop, 5700, 3190, 870, 330);
    ExitKnop = button(this, QStringLiteral("ExitKnop"), QStringLiteral("Exit"));
    place(ExitKnop, 6600, 3190, 870, 330);

    // The black panel lies behind the sliders and their labels.
    Label5->lower();

    onClick(MapKnop, this, &Config::MapKnop_Click);
    onClick(ResetKnop, this, &Config::ResetKnop_Click);
    onClick(CancelKnop, this, &Config::CancelKnop_Click);
    onClick(ExitKnop, this, &Config::ExitKnop_Click);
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
        Text1->setText(folder);
}

} // namespace lumivex
