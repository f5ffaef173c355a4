#include "core/inputform.h"

#include "controls/form.h"
#include "core/algemeen.h"
#include "controls/vistabutton.h"
#include "platform/picturebox.h"
#include "platform/vb.h"

#include <QCloseEvent>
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

void InputForm::showModal(QWidget* parent)
{
    InputForm* f = load(parent);
    f->exec();
    unload();
}

InputForm::InputForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setWindowTitle(QStringLiteral(" Input"));
    setModal(true);
    Form_Load();
}

InputForm::~InputForm() = default;

void InputForm::Form_Load()
{
    const Algemeen& a = algemeen();
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);
    setFixedSize(4800 / 15, 2190 / 15);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(vbColorToRgb(a.backgroundColor())));
        setPalette(p);
        setAutoFillBackground(true);
    }

    const FormControls c = buildLayout(this, {
        {"Combo1", ControlKind::EditCombo, nullptr, 180, 180, 900, -1, QColor(), "Rood"},
        {"Combo2", ControlKind::EditCombo, nullptr, 1200, 180, 900, -1, QColor(), "Groen"},
        {"Combo3", ControlKind::EditCombo, nullptr, 2160, 180, 900, -1, QColor(), "Blauw"},
        {"Label2", ControlKind::Label, nullptr, 180, 660, 3000, 390, QColor(),
         "Selecteer met de 3 bovenstaande scrolbalkjes de kleurwaardes."},
        {"Label1", ControlKind::Label, nullptr, 180, 1260, 1500, 330},
        {"HScroll1", ControlKind::HScroll, nullptr, 210, 1290, 1440, 270, QColor(), "Doorzichtigheid"},
        {"Label3", ControlKind::Label, nullptr, 1740, 1305, 600, -1, QColor(), "50%"},
        {"Image1", ControlKind::Picture, nullptr, 3510, 300, 720, 720, QColor(), "Gekozen kleur"},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 2670, 1260, 900, 330, QColor(), "Cancel"},
        {"OkKnop", ControlKind::HoverButton, nullptr, 3630, 1260, 900, 330, QColor(), "Ok"},
    });
    Combo1 = c.get<QComboBox>("Combo1");
    Combo2 = c.get<QComboBox>("Combo2");
    Combo3 = c.get<QComboBox>("Combo3");
    Label2 = c.get<QLabel>("Label2");
    Label1 = c.get<QLabel>("Label1");
    HScroll1 = c.get<QScrollBar>("HScroll1");
    Label3 = c.get<QLabel>("Label3");
    Image1 = c.get<PictureBox>("Image1");
    CancelKnop = c.get<QAbstractButton>("CancelKnop");
    OkKnop = c.get<QAbstractButton>("OkKnop");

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
    auto& r = algemeen().InputResult;
    r[0] = channelValue(Combo1->currentText());
    r[1] = channelValue(Combo2->currentText());
    r[2] = channelValue(Combo3->currentText());
    r[3] = HScroll1->value();
    answered_ = true;
    accept();
}

void InputForm::CancelKnop_Click()
{
    algemeen().InputResult[0] = kInputCancelled;
    answered_ = true;
    QDialog::reject();
}

void InputForm::reject()
{
    // Escape and the close button: nothing chosen, as Cancel.
    if (!answered_)
        algemeen().InputResult[0] = kInputCancelled;
    answered_ = true;
    QDialog::reject();
}

void InputForm::showEvent(QShowEvent* e)
{
    answered_ = false;
    QDialog::showEvent(e);
}

void InputForm::closeEvent(QCloseEvent* e)
{
    if (!answered_)
        algemeen().InputResult[0] = kInputCancelled;
    answered_ = true;
    QDialog::closeEvent(e);
}

} // namespace lumivex
