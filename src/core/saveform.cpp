#include "core/saveform.h"

#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/infolines.h"
#include "core/pictureio.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/vb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

#include <cmath>

namespace lumivex {
namespace {

template <class W>
W* make(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Places are given in twips as top, left, width, height; a pixel is 15 twips.  Without a width
// or height the control keeps its natural size.
void place(QWidget* w, int top, int left, int width = -1, int height = -1)
{
    const QSize natural = w->sizeHint();
    w->setGeometry(left / 15, top / 15, width < 0 ? natural.width() : width / 15,
                   height < 0 ? natural.height() : height / 15);
}

void setBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setBase(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

QImage trafficLight(bool green)
{
    QImage img(22, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(50, 50, 50));
    p.drawRoundedRect(QRectF(1.5, 1.5, 19, 41), 5, 5);
    const QColor red = green ? QColor(90, 30, 30) : QColor(240, 30, 30);
    const QColor amber(90, 70, 20);
    const QColor grn = green ? QColor(40, 220, 60) : QColor(25, 80, 30);
    int y = 4;
    for (const QColor& c : {red, amber, grn}) {
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(5, y, 12, 12));
        y += 13;
    }
    return img;
}

Saveform::Saveform(const QImage& picture, const Algemeen& settings, QWidget* parent)
    : QDialog(parent),
      picture_(picture),
      outputFolder_(settings.OutputFolder),
      currentWidth_(settings.CurrentPictureWidth),
      currentHeight_(settings.CurrentPictureHeight),
      backgroundColor_(settings.backgroundColor())
{
    setObjectName(QStringLiteral("Saveform"));
    setModal(true);
    Form_Load();
}

QString Saveform::ownSizeCaption() const
{
    return QStringLiteral(" Afbeelding opslaan (") + shortestNumber(currentWidth_) + QStringLiteral(" x ") +
           QString::number(currentHeight_) + u')';
}

QString Saveform::chosenSizeCaption() const
{
    return QStringLiteral(" Afbeelding opslaan (") + Combo1->currentText() + QStringLiteral(" x ") +
           Combo2->currentText() + u')';
}

void Saveform::Form_Load()
{
    const QColor back(vbColorToRgb(backgroundColor_));
    setFixedSize(6600 / 15, 3000 / 15);
    setBack(this, back);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);

    Text1 = make<QLineEdit>(this, "Text1");
    Text1->setAccessibleName(QStringLiteral("Naam van de afbeelding"));
    place(Text1, 240, 195, 3300, 330);
    setBase(Text1, QColor(vbColorToRgb(vbRgb(255, 255, 155))));
    Text1->clear();

    Label1 = make<QLabel>(this, "Label1");
    Label1->setText(QStringLiteral("Naam van de afbeelding"));
    place(Label1, 300, 3600);

    Img1 = make<QLabel>(this, "Img1");
    Img1->setPixmap(QPixmap::fromImage(trafficLight(false)));
    Img1->hide();
    Img3 = make<QLabel>(this, "Img3");
    Img3->setPixmap(QPixmap::fromImage(trafficLight(true)));
    Img3->hide();
    Image1 = make<QLabel>(this, "Image1");
    Image1->setAccessibleName(QStringLiteral("Verkeerslicht"));
    Image1->setPixmap(Img1->pixmap());
    place(Image1, 660, 4740);
    Image1->resize(Image1->pixmap().size());

    Check1 = make<QCheckBox>(this, "Check1");
    Check1->setText(QStringLiteral("Afbeelding opslaan als orginele grootte"));
    Check1->setChecked(true);
    place(Check1, 900, 210, 3600);
    setBack(Check1, back);

    auto sizeList = [&](const char* name, int top, const QString& text) {
        auto* c = make<QComboBox>(this, name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        for (int v = 400; v <= 3200; v += 20)
            c->addItem(QString::number(v));
        c->setEditText(text);
        place(c, top, 210, 900);
        setBase(c, QColor(vbColorToRgb(vbRgb(190, 190, 230))));
        c->hide();
        return c;
    };
    Combo1 = sizeList("Combo1", 1320, QStringLiteral("1200"));
    Combo1->setAccessibleName(QStringLiteral("Breedte afbeelding"));
    Label3 = make<QLabel>(this, "Label3");
    Label3->setText(QStringLiteral("Breedte afbeelding"));
    place(Label3, 1380, 1140);
    Label3->hide();
    Combo2 = sizeList("Combo2", 1770, QStringLiteral("900"));
    Combo2->setAccessibleName(QStringLiteral("Hoogte afbeelding"));
    Label4 = make<QLabel>(this, "Label4");
    Label4->setText(QStringLiteral("Hoogte afbeelding"));
    place(Label4, 1830, 1140);
    Label4->hide();

    Option1 = make<QRadioButton>(this, "Option1");
    Option1->setText(QStringLiteral("Opslaan als Bmp"));
    place(Option1, 1410, 2700, 1800);
    setBack(Option1, back);
    Option2 = make<QRadioButton>(this, "Option2");
    Option2->setText(QStringLiteral("Opslaan als Jpg"));
    place(Option2, 1710, 2700, 1800);
    setBack(Option2, back);
    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Option2->setChecked(true);

    CancelKnop = new controls::VistaButton(this, QStringLiteral("CancelKnop"));
    CancelKnop->setCaption(QStringLiteral("Cancel"));
    place(CancelKnop, 2050, 4515, 900, 330);
    OkKnop = new controls::VistaButton(this, QStringLiteral("OkKnop"));
    OkKnop->setCaption(QStringLiteral("Ok"));
    place(OkKnop, 2050, 5460, 885, 330);

    setWindowTitle(ownSizeCaption());

    connect(Text1, &QLineEdit::textChanged, this, &Saveform::Text1_Change);
    connect(Check1, &QCheckBox::toggled, this, &Saveform::Check1_Click);
    connect(Combo1, &QComboBox::activated, this, &Saveform::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Saveform::Combo2_Click);
    connect(OkKnop, &controls::VistaButton::Click, this, &Saveform::OkKnop_Click);
    connect(CancelKnop, &controls::VistaButton::Click, this, &Saveform::CancelKnop_Click);
}

void Saveform::Text1_Change()
{
    Image1->setPixmap(Text1->text().isEmpty() ? Img1->pixmap() : Img3->pixmap());
}

void Saveform::Check1_Click()
{
    const bool own = Check1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Combo2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setVisible(!own);
    if (own) {
        setWindowTitle(ownSizeCaption());
        Check1->setText(QStringLiteral("Afbeelding opslaan als orginele grootte"));
    } else {
        setWindowTitle(chosenSizeCaption());
        Check1->setText(QStringLiteral("Afbeelding opslaan zoals ingegeven"));
    }
}

void Saveform::Combo1_Click() { setWindowTitle(chosenSizeCaption()); }
void Saveform::Combo2_Click() { setWindowTitle(chosenSizeCaption()); }

int Saveform::chosenSide(const QString& text)
{
    // The number the text begins with, made whole (a half to the even neighbour).
    const int v = roundHalfEven(val(text));
    if (v < 1 || v > kMaxSide)
        return 0;
    return v;
}

void Saveform::OkKnop_Click()
{
    const QString name = Text1->text().trimmed();
    if (name.isEmpty())
        return;
    if (!isSafeName(name)) {
        dialogs().message(QStringLiteral("Deze naam kan niet worden gebruikt: een naam mag geen \"/\" bevatten "
                                         "en mag niet \".\" of \"..\" zijn."),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    const bool bmp = Option1->isChecked();
    const QString path = outputFolder_ + u'/' + name + (bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg"));

    // The chosen size counts only when it is shown.
    const bool chosen = !Check1->isChecked();
    int w = 0;
    int h = 0;
    if (chosen) {
        w = chosenSide(Combo1->currentText());
        h = chosenSide(Combo2->currentText());
        if (w == 0 || h == 0) {
            dialogs().message(QStringLiteral("Geef voor de breedte en de hoogte een heel getal van 1 tot en met %1.")
                                  .arg(kMaxSide),
                              MsgButtons::Ok, MsgIcon::Warning, {}, this);
            return;
        }
    }

    if (fileExists(path) &&
        dialogs().message(QStringLiteral("Bestand bestaat reeds, overschrijven?"), MsgButtons::YesNo,
                          MsgIcon::Question, QStringLiteral(" File exist"), this) != MsgAnswer::Yes)
        return;

    int error = kSaveOk;
    QString detail;
    {
        WaitCursor busy;
        // The picture to save: the working picture, or stretched to the chosen size (a plain
        // copy of the source pixels, no smoothing and no correction of the proportions), which
        // the writer makes a band of rows at a time.
        const QSize size = chosen ? QSize(w, h) : picture_.size();
        error = bmp ? writeBmpScaled(picture_, size, path, &detail) : writeJpegScaled(picture_, size, path, 90, &detail);
    }
    if (error != kSaveOk) {
        dialogs().message(saveErrorMessage(!bmp, error, path, detail), MsgButtons::Ok, MsgIcon::Critical, {}, this);
        return;
    }
    savedPath_ = path;
    accept();
}

void Saveform::CancelKnop_Click() { reject(); }

} // namespace lumivex
