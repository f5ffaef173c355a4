#include "core/inputform.h"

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

void place(QWidget* w, int top, int left, int width = -1, int height = -1)
{
    w->adjustSize();
    const QSize s = w->size();
    w->setGeometry(left / 15, top / 15, width < 0 ? s.width() : width / 15, height < 0 ? s.height() : height / 15);
}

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

    const QColor listBack(vbColorToRgb(vbRgb(220, 220, 230)));
    const char* names[3] = {"Combo1", "Combo2", "Combo3"};
    const char* channels[3] = {"Rood", "Groen", "Blauw"};
    const int lefts[3] = {180, 1200, 2160};
    QComboBox** combos[3] = {&Combo1, &Combo2, &Combo3};
    for (int c = 0; c < 3; ++c) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(names[c]));
        box->setEditable(true);
        box->setAccessibleName(QString::fromLatin1(channels[c]));
        place(box, 180, lefts[c], 900);
        box->resize(900 / 15, box->sizeHint().height());
        QPalette p = box->palette();
        p.setColor(QPalette::Base, listBack);
        p.setColor(QPalette::Button, listBack);
        box->setPalette(p);
        QStringList items;
        items.reserve(256);
        for (int i = 0; i <= 255; ++i)
            items << QString::number(i);
        box->addItems(items);
        box->setCurrentIndex(160);
        *combos[c] = box;
    }

    Label2 = new QLabel(QStringLiteral("Selecteer met de 3 bovenstaande scrolbalkjes de kleurwaardes."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    place(Label2, 660, 180, 3000, 390);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    place(Label1, 1260, 180, 1500, 330);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setAccessibleName(QStringLiteral("Doorzichtigheid"));
    HScroll1->setRange(0, 100);
    HScroll1->setValue(50);
    place(HScroll1, 1290, 210, 1440, 270);
    Label3 = new QLabel(QStringLiteral("50%"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    place(Label3, 1305, 1740);
    Label3->resize(40, Label3->height());
    Label1->hide();
    HScroll1->hide();
    Label3->hide();
    // The read-out follows the slider when it is let go (or moved by keys or clicks).
    HScroll1->setTracking(false);
    connect(HScroll1, &QScrollBar::valueChanged, this, &InputForm::HScroll1_Change);

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Image1"));
    Image1->setImage(inputFormPicture());
    Image1->setGeometry(3510 / 15, 300 / 15, 48, 48);

    auto* cancel = new controls::VistaButton(this, QStringLiteral("CancelKnop"));
    cancel->setCaption(QStringLiteral("Cancel"));
    place(cancel, 1260, 2670, 900, 330);
    CancelKnop = cancel;
    auto* ok = new controls::VistaButton(this, QStringLiteral("OkKnop"));
    ok->setCaption(QStringLiteral("Ok"));
    place(ok, 1260, 3630, 900, 330);
    OkKnop = ok;
    connect(cancel, &controls::VistaButton::Click, this, &InputForm::CancelKnop_Click);
    connect(ok, &controls::VistaButton::Click, this, &InputForm::OkKnop_Click);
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
