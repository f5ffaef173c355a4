#include "templates/legitimatie.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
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

Legitimatie::Legitimatie(MainServices& main) : DialogBase(main.window(), QStringLiteral("Legitimatie")), main_(main)
{
    Form_Load();
}

void Legitimatie::Form_Load()
{
    const QColor back = settingsBackground();
    setupWindow(QStringLiteral(" Legitimatiebewijs"), 9900, 5700, back);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);

    // The captions of the boxes.
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    // Fields from top to bottom, each box before its caption; the tab order follows the boxes.
    const LayoutRow rows[] = {
        {"Label1", K::Label, nullptr, 150, 180, 6150, 4050, QColor(70, 70, 90), nullptr, Label1},
        {"Pic", K::Picture, nullptr, 210, 240, 6000, 3900, QColor(), "Voorbeeld legitimatiebewijs", Pic},
        {"Label2", K::Label, nullptr, 180, 4320, -1, -1, QColor(),
         "Vul de gegevens in, klik op de button Example, en tenslotte op de button Export.", Label2},
        {"Text1", K::Text, nullptr, 6450, 210, 2100, 300, kField, "Nederlandse", Text1},
        {"Label3", K::Label, nullptr, 8640, 270, -1, -1, QColor(), "Nationaliteit", Label3},
        {"Text2", K::Text, nullptr, 6450, 540, 2100, 300, kField, "Jansen", Text2},
        {"Label4", K::Label, nullptr, 8640, 600, -1, -1, QColor(), "Achternaam", Label4},
        {"Text3", K::Text, nullptr, 6450, 870, 2100, 300, kField, "Pieter Johannes", Text3},
        {"Label5", K::Label, nullptr, 8640, 930, -1, -1, QColor(), "Voornamen", Label5},
        {"Combo1", K::EditCombo, nullptr, 6450, 1410, 690, -1, kField, "Geboortedag", Combo1},
        {"Combo2", K::EditCombo, nullptr, 7200, 1410, 1380, -1, kField, "Geboortemaand", Combo2},
        {"Combo3", K::EditCombo, nullptr, 8640, 1410, 810, -1, kField, "Geboortejaar", Combo3},
        {"Label6", K::Label, nullptr, 6450, 1785, -1, -1, QColor(), "Geboortedatum", Label6},
        {"Text4", K::Text, nullptr, 6450, 2190, 1890, 300, kField, "Amsterdam", Text4},
        {"Label7", K::Label, nullptr, 8430, 2250, -1, -1, QColor(), "Geboorteplaats", Label7},
        {"Combo4", K::EditCombo, nullptr, 6450, 2700, 810, -1, kField, "Lengte in cm", Combo4},
        {"Label8", K::Label, nullptr, 7320, 2760, -1, -1, QColor(), "Lengte in cm", Label8},
        {"Option1_0", K::Option, nullptr, 8700, 2580, 690, 285, QColor(), "Man", Option1[0]},
        {"Option1_1", K::Option, nullptr, 8700, 2850, 900, 285, QColor(), "Vrouw", Option1[1]},
        {"Text5", K::Text, nullptr, 6450, 3210, 2100, 300, kField, "Burg. van Amsterdam", Text5},
        {"Label9", K::Label, nullptr, 8640, 3270, -1, -1, QColor(), "Instantie", Label9},
        {"TryKnop", K::HoverButton, nullptr, 180, 4650, 870, 330, QColor(), "Example", TryKnop},
        {"CancelKnop", K::HoverButton, nullptr, 7800, 4650, 870, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", K::HoverButton, nullptr, 8700, 4650, 870, 330, QColor(), "Export", ExportKnop},
    };
    buildLayout(this, rows);

    const std::pair<QLabel*, QWidget*> captions[] = {{Label3, Text1}, {Label4, Text2}, {Label5, Text3},
                                                     {Label6, Combo1}, {Label7, Text4}, {Label8, Combo4},
                                                     {Label9, Text5}};
    for (const auto& [label, box] : captions)
        label->setBuddy(box);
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
    DrawIdCardOn(preview, IdCardTexts(fields(), clock().now().date()), main_.picture().image(), IdCardScale::Preview);
    Pic->setImage(preview);
    Pic->update();
}

void Legitimatie::DrawIdCard()
{
    DrawIdCardOn(BackPic, IdCardTexts(fields(), clock().now().date()), main_.picture().image(), IdCardScale::Full);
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
    DrawIdCard();
    main_.picture().replace(BackPic, UndoRule::StoreOld);
    accept();
}

} // namespace lumivex::templates
