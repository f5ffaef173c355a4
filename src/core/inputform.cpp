#include "core/inputform.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "controls/vistabutton.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace lumivex {
namespace {

QPointer<InputForm> loaded;

} // namespace

QImage inputFormPicture()
{
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setBrush(QColor(0, 255, 255));   // takes away red
    p.drawEllipse(QPointF(24, 16), 14, 14);
    p.setBrush(QColor(255, 0, 255));   // takes away green
    p.drawEllipse(QPointF(16, 31), 14, 14);
    p.setBrush(QColor(255, 255, 0));   // takes away blue
    p.drawEllipse(QPointF(32, 31), 14, 14);
    p.end();
    return img;
}

InputForm* InputForm::load(QWidget* parent)
{
    if (!loaded)
        loaded = new InputForm(parent);
    return loaded;
}

bool InputForm::isLoaded() { return !loaded.isNull(); }

void InputForm::unload()
{
    if (loaded)
        delete loaded.data();
}

std::optional<ColourAnswer> InputForm::showModal(QWidget* parent)
{
    InputForm* f = load(parent);
    f->exec();
    const std::optional<ColourAnswer> answer = f->answer_;
    unload();
    return answer;
}

InputForm::InputForm(QWidget* parent) : DialogBase(parent, QStringLiteral("InputForm")) { Form_Load(); }

InputForm::~InputForm() = default;

void InputForm::Form_Load()
{
    useArial8(this);
    setupWindow(QStringLiteral(" Input"), 4800, 2190);
    setWindowColour(this, settingsBackground());

    buildLayout(this, {
        {"Combo1", ControlKind::EditCombo, nullptr, 180, 180, 900, -1, QColor(), "Rood", Combo1},
        {"Combo2", ControlKind::EditCombo, nullptr, 1200, 180, 900, -1, QColor(), "Groen", Combo2},
        {"Combo3", ControlKind::EditCombo, nullptr, 2160, 180, 900, -1, QColor(), "Blauw", Combo3},
        {"Label2", ControlKind::Label, nullptr, 180, 660, 3000, 390, QColor(),
         "Selecteer met de 3 bovenstaande scrolbalkjes de kleurwaardes.", Label2},
        {"Label1", ControlKind::Label, nullptr, 180, 1260, 1500, 330, QColor(), nullptr, Label1},
        {"HScroll1", ControlKind::HScroll, nullptr, 210, 1290, 1440, 270, QColor(), "Doorzichtigheid", HScroll1},
        {"Label3", ControlKind::Label, nullptr, 1740, 1305, 600, -1, QColor(), "50%", Label3},
        {"Image1", ControlKind::Picture, nullptr, 3510, 300, 720, 720, QColor(), "Gekozen kleur", Image1},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 2670, 1260, 900, 330, QColor(), "Cancel", CancelKnop},
        {"OkKnop", ControlKind::HoverButton, nullptr, 3630, 1260, 900, 330, QColor(), "Ok", OkKnop},
    });

    const QColor listBack(vbColorToRgb(vbRgb(220, 220, 230)));
    QStringList items;
    items.reserve(256);
    for (int i = 0; i <= 255; ++i)
        items << QString::number(i);
    for (QComboBox* box : {Combo1, Combo2, Combo3}) {
        setControlBase(box, listBack);
        setControlFace(box, listBack);
        box->addItems(items);
        box->setCurrentIndex(160);
    }
    Label2->setWordWrap(true);
    Label1->setFrameShape(QFrame::Box);
    HScroll1->setRange(0, 100);
    HScroll1->setValue(50);
    Label1->hide();
    HScroll1->hide();
    Label3->hide();
    // The read-out follows the slider when it is let go (or moved by keys or clicks).
    HScroll1->setTracking(false);
    connect(HScroll1, &QScrollBar::valueChanged, this, &InputForm::HScroll1_Change);

    Image1->setImage(inputFormPicture());
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
}

void InputForm::setSliderVisible(bool visible)
{
    Label1->setVisible(visible);
    HScroll1->setVisible(visible);
    Label3->setVisible(visible);
}

void InputForm::setChannelTexts(const QString& text)
{
    Combo1->setEditText(text);
    Combo2->setEditText(text);
    Combo3->setEditText(text);
}

void InputForm::HScroll1_Change() { Label3->setText(QString::number(100 - HScroll1->value()) + u'%'); }

int InputForm::channelValue(const QString& text)
{
    QString compact = text;
    compact.remove(u' ');
    const double v = std::nearbyint(val(compact));
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

void InputForm::OkKnop_Click()
{
    answer_ = ColourAnswer{channelValue(Combo1->currentText()), channelValue(Combo2->currentText()),
                           channelValue(Combo3->currentText()), HScroll1->value()};
    accept();
}

// Cancel, Escape and the close box answer nothing.
void InputForm::CancelKnop_Click() { reject(); }

void InputForm::showEvent(QShowEvent* e)
{
    answer_.reset();
    DialogBase::showEvent(e);
}

} // namespace lumivex
