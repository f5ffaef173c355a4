#include "templates/legitimatie.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainwindow.h"
#include "core/picturedraw.h"
#include "core/pictureio.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "platform/random.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace lumivex::templates {
namespace {

using K = ControlKind;
const QColor kField(200, 230, 230);

// Fields from top to bottom, each box before its caption; the tab order follows the boxes.
const LayoutRow kLayout[] = {
    {"Label1", K::Label, nullptr, 150, 180, 6150, 4050, QColor(70, 70, 90)},
    {"Pic", K::Picture, nullptr, 210, 240, 6000, 3900, QColor(), "Voorbeeld legitimatiebewijs"},
    {"Label2", K::Label, nullptr, 180, 4320, -1, -1, QColor(),
     "Vul de gegevens in, klik op de button Example, en tenslotte op de button Export."},
    {"Text1", K::Text, nullptr, 6450, 210, 2100, 300, kField, "Nederlandse"},
    {"Label3", K::Label, nullptr, 8640, 270, -1, -1, QColor(), "Nationaliteit"},
    {"Text2", K::Text, nullptr, 6450, 540, 2100, 300, kField, "Jansen"},
    {"Label4", K::Label, nullptr, 8640, 600, -1, -1, QColor(), "Achternaam"},
    {"Text3", K::Text, nullptr, 6450, 870, 2100, 300, kField, "Pieter Johannes"},
    {"Label5", K::Label, nullptr, 8640, 930, -1, -1, QColor(), "Voornamen"},
    {"Combo1", K::EditCombo, nullptr, 6450, 1410, 690, -1, kField, "Geboortedag"},
    {"Combo2", K::EditCombo, nullptr, 7200, 1410, 1380, -1, kField, "Geboortemaand"},
    {"Combo3", K::EditCombo, nullptr, 8640, 1410, 810, -1, kField, "Geboortejaar"},
    {"Label6", K::Label, nullptr, 6450, 1785, -1, -1, QColor(), "Geboortedatum"},
    {"Text4", K::Text, nullptr, 6450, 2190, 1890, 300, kField, "Amsterdam"},
    {"Label7", K::Label, nullptr, 8430, 2250, -1, -1, QColor(), "Geboorteplaats"},
    {"Combo4", K::EditCombo, nullptr, 6450, 2700, 810, -1, kField, "Lengte in cm"},
    {"Label8", K::Label, nullptr, 7320, 2760, -1, -1, QColor(), "Lengte in cm"},
    {"Option1_0", K::Option, nullptr, 8700, 2580, 690, 285, QColor(), "Man"},
    {"Option1_1", K::Option, nullptr, 8700, 2850, 900, 285, QColor(), "Vrouw"},
    {"Text5", K::Text, nullptr, 6450, 3210, 2100, 300, kField, "Burg. van Amsterdam"},
    {"Label9", K::Label, nullptr, 8640, 3270, -1, -1, QColor(), "Instantie"},
    {"TryKnop", K::HoverButton, nullptr, 180, 4650, 870, 330, QColor(), "Example"},
    {"CancelKnop", K::HoverButton, nullptr, 7800, 4650, 870, 330, QColor(), "Cancel"},
    {"ExportKnop", K::HoverButton, nullptr, 8700, 4650, 870, 330, QColor(), "Export"},
};

void fillNumbers(QComboBox* box, int from, int to)
{
    for (int i = from; i <= to; ++i)
        box->addItem(QString::number(i));
}

QImage whiteCard()
{
    QImage card(kIdCardWidth, kIdCardHeight, QImage::Format_RGB32);
    card.fill(Qt::white);
    return card;
}

} // namespace

Legitimatie::Legitimatie(Main& main) : QDialog(&main), main_(main)
{
    setObjectName(QStringLiteral("Legitimatie"));
    Form_Load();
}

void Legitimatie::Form_Load()
{
    const Algemeen& a = algemeen();
    const QColor back(a.BackgroundRed, a.BackgroundGreen, a.BackgroundBlue);
    setWindowTitle(QStringLiteral(" Legitimatiebewijs"));
    setFixedSize(9900 / 15, 5700 / 15);
    setControlBackground(this, back);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    const FormControls c = buildLayout(this, kLayout);
    Label1 = c.get<QLabel>("Label1");
    Pic = c.get<PictureBox>("Pic");
    Label2 = c.get<QLabel>("Label2");
    Text1 = c.get<QLineEdit>("Text1");
    Text2 = c.get<QLineEdit>("Text2");
    Text3 = c.get<QLineEdit>("Text3");
    Combo1 = c.get<QComboBox>("Combo1");
    Combo2 = c.get<QComboBox>("Combo2");
    Combo3 = c.get<QComboBox>("Combo3");
    Text4 = c.get<QLineEdit>("Text4");
    Combo4 = c.get<QComboBox>("Combo4");
    Option1[0] = c.get<QRadioButton>("Option1_0");
    Option1[1] = c.get<QRadioButton>("Option1_1");
    Text5 = c.get<QLineEdit>("Text5");
    TryKnop = c.get<controls::VistaButton>("TryKnop");
    CancelKnop = c.get<controls::VistaButton>("CancelKnop");
    ExportKnop = c.get<controls::VistaButton>("ExportKnop");

    const std::pair<const char*, QWidget*> captions[] = {{"Label3", Text1}, {"Label4", Text2}, {"Label5", Text3},
                                                         {"Label6", Combo1}, {"Label7", Text4}, {"Label8", Combo4},
                                                         {"Label9", Text5}};
    for (const auto& [label, box] : captions)
        c.get<QLabel>(QString::fromLatin1(label))->setBuddy(box);
    for (QRadioButton* o : Option1)
        setControlBackground(o, back);

    fillNumbers(Combo1, 1, 31);
    for (int m = 1; m <= 12; ++m)
        Combo2->addItem(monthTable(m, 1));
    fillNumbers(Combo3, 1900, 2020);
    fillNumbers(Combo4, 50, 230);
    for (QComboBox* box : {Combo1, Combo2, Combo3, Combo4}) {
        box->setInsertPolicy(QComboBox::NoInsert);   // typed text never joins the list
        box->setCurrentIndex(0);
    }
    Combo4->setCurrentIndex(130);   // 180
    Option1[0]->setChecked(true);

    // The month's selected index is the entry last picked; typing leaves none selected.
    connect(Combo2, &QComboBox::activated, this, [this](int i) { monthIndex_ = i; });
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, [this] { monthIndex_ = -1; });

    controls::onClick(TryKnop, this, [this] { TryKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });

    const PictureLoad load = loadPicture(programSubfolder(QStringLiteral("Plugins")) + QStringLiteral("/legitimatie.img"));
    templateLoaded_ = !load.image.isNull();
    BackPic = templateLoaded_ ? load.image.convertToFormat(QImage::Format_RGB32) : whiteCard();
    QImage preview(kIdPreviewWidth, kIdPreviewHeight, QImage::Format_RGB32);
    stretchDrawNearest(preview, preview.rect(), BackPic);
    Pic->setImage(preview);

    // New codes at every drawing: the generator is reseeded once, here.
    random::reseed(static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay()));
}

IdCardFields Legitimatie::fields() const
{
    IdCardFields f;
    f.nationality = Text1->text();
    f.surname = Text2->text();
    f.givenNames = Text3->text();
    f.day = Combo1->currentText();
    f.month = Combo2->currentText();
    f.monthIndex = monthIndex_;
    f.year = Combo3->currentText();
    f.place = Text4->text();
    f.height = Combo4->currentText();
    f.man = Option1[0]->isChecked();
    f.authority = Text5->text();
    return f;
}

void Legitimatie::TryKnop_Click()
{
    // Each preview starts from a clean copy of the template.
    QImage preview(kIdPreviewWidth, kIdPreviewHeight, QImage::Format_RGB32);
    stretchDrawNearest(preview, preview.rect(), BackPic);
    DrawIdCardOn(preview, IdCardTexts(fields(), clock().now().date()), main_.SlideBackPic->image(), IdCardScale::Preview);
    Pic->setImage(preview);
    Pic->update();
}

void Legitimatie::DrawIdCard()
{
    DrawIdCardOn(BackPic, IdCardTexts(fields(), clock().now().date()), main_.SlideBackPic->image(), IdCardScale::Full);
}

void Legitimatie::CancelKnop_Click()
{
    reject();
}

void Legitimatie::ExportKnop_Click()
{
    if (!templateLoaded_) {
        dialogs().message(QStringLiteral("Het sjabloon Plugins/legitimatie.img ontbreekt of is onleesbaar."),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    main_.UndoPic->setImage(main_.SlideBackPic->image());
    DrawIdCard();
    main_.SlideBackPic->setImage(BackPic);
    main_.ScrollPicture();
    accept();
}

} // namespace lumivex::templates
