#include "core/saveform.h"

#include "controls/form.h"

#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "picture/pictureio.h"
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
    : DialogBase(parent, QStringLiteral("Saveform")),
      picture_(picture),
      outputFolder_(settings.OutputFolder),
      backgroundColor_(settings.backgroundColor())
{
    Form_Load();
}

QString Saveform::ownSizeCaption() const
{
    return QStringLiteral(" Afbeelding opslaan (") + QString::number(picture_.width()) + QStringLiteral(" x ") +
           QString::number(picture_.height()) + u')';
}

QString Saveform::chosenSizeCaption() const
{
    return QStringLiteral(" Afbeelding opslaan (") + Combo1->currentText() + QStringLiteral(" x ") +
           Combo2->currentText() + u')';
}

void Saveform::Form_Load()
{
    const QColor back(vbColorToRgb(backgroundColor_));
    setupWindow(ownSizeCaption(), 6600, 3000, back);
    useArial8(this);

    buildLayout(this, {
        {"Text1", ControlKind::Text, nullptr, 195, 240, 3300, 330, QColor(), nullptr, Text1},
        {"Label1", ControlKind::Label, nullptr, 3600, 300, -1, -1, QColor(), "Naam van de afbeelding", Label1},
        {"Image1", ControlKind::Label, nullptr, 4740, 660, -1, -1, QColor(), nullptr, Image1},
        {"Check1", ControlKind::CheckBox, nullptr, 210, 900, 3600, -1, back, "Afbeelding opslaan als orginele grootte",
         Check1},
        {"Combo1", ControlKind::EditCombo, nullptr, 210, 1320, 900, -1, QColor(), "Breedte afbeelding", Combo1},
        {"Label3", ControlKind::Label, nullptr, 1140, 1380, -1, -1, QColor(), "Breedte afbeelding", Label3},
        {"Combo2", ControlKind::EditCombo, nullptr, 210, 1770, 900, -1, QColor(), "Hoogte afbeelding", Combo2},
        {"Label4", ControlKind::Label, nullptr, 1140, 1830, -1, -1, QColor(), "Hoogte afbeelding", Label4},
        {"Option1", ControlKind::Option, nullptr, 2700, 1410, 1800, -1, back, "Opslaan als Bmp", Option1},
        {"Option2", ControlKind::Option, nullptr, 2700, 1710, 1800, -1, back, "Opslaan als Jpg", Option2},
        {"CancelKnop", ControlKind::HoverButton, nullptr, 4515, 2050, 900, 330, QColor(), "Cancel", CancelKnop},
        {"OkKnop", ControlKind::HoverButton, nullptr, 5460, 2050, 885, 330, QColor(), "Ok", OkKnop},
    });

    Text1->setAccessibleName(QStringLiteral("Naam van de afbeelding"));
    setControlBase(Text1, QColor(vbColorToRgb(vbRgb(255, 255, 155))));

    // The traffic light: the hidden lamps and the one shown, as large as its picture.
    Img1 = make<QLabel>(this, "Img1");
    Img1->setPixmap(QPixmap::fromImage(trafficLight(false)));
    Img1->hide();
    Img3 = make<QLabel>(this, "Img3");
    Img3->setPixmap(QPixmap::fromImage(trafficLight(true)));
    Img3->hide();
    Image1->setAccessibleName(QStringLiteral("Verkeerslicht"));
    Image1->setPixmap(Img1->pixmap());
    Image1->resize(Image1->pixmap().size());

    Check1->setChecked(true);
    for (auto [list, text] : {std::pair{Combo1, QStringLiteral("1200")}, std::pair{Combo2, QStringLiteral("900")}}) {
        list->setInsertPolicy(QComboBox::NoInsert);
        for (int v = 400; v <= 3200; v += 20)
            list->addItem(QString::number(v));
        list->setEditText(text);
        setControlBase(list, QColor(vbColorToRgb(vbRgb(190, 190, 230))));
        list->hide();
    }
    Label3->hide();
    Label4->hide();

    auto* group = new QButtonGroup(this);
    group->addButton(Option1);
    group->addButton(Option2);
    Option2->setChecked(true);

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

    makeDefaultOutputFolder(outputFolder_);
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
