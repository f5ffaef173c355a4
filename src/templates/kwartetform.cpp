#include "templates/kwartetform.h"

#include "controls/form.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/infolines.h"
#include "core/mainservices.h"
#include "core/workingpicture.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/folderlist.h"
#include "platform/paths.h"
#include "platform/picturebox.h"
#include "templates/quartet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

namespace lumivex::templates {
namespace {

using K = ControlKind;
const QColor kTextBack(30, 30, 50);
const QColor kTextFore(230, 230, 250);
const QColor kGrey(120, 120, 120);
const QColor kDarkRed(120, 0, 0);

const char* const kInstruction[] = {
    "Het kwartetspel bestaat uit een combinatie van steeds 4 kaarten. Vul een onderwerp in, vervolgens 4 passende foto's ",
    "uit uw bestand, vul de 4 omschrijvingen in en klik op de button Export om deze serie van 4 kaarten te exporteren ",
    "naar een afbeelding. Save deze afbeelding als Bmp of als Jpg. U kunt de afbeelding dan ",
    "afdrukken op b.v. 200 grams papier ter grootte van A4.",
};

// The card's own colours: the descriptions of the cards not being edited are dimmed on it.
void textColours(QWidget* w, const QColor& fore) { setDesignedText(w, fore); }

QFont arialBold(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// An auto-sizing label shows its text as typed.
void showText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

} // namespace

KwartetForm::KwartetForm(MainServices& main) : DialogBase(main.window(), QStringLiteral("KwartetForm")), main_(main)
{
    Form_Load();
}

void KwartetForm::Form_Load()
{
    setupWindow(QStringLiteral(" Kwartetspel Ontwerpen"), 10200, 6180, settingsBackground());

    const LayoutRow rows[] = {
        {"Pic", K::Picture, nullptr, 240, 240, 3795, 5295, QColor(255, 255, 255), "Voorbeeld kaart", Pic},
        {"Label4", K::Label, nullptr, 4260, 450, -1, -1, QColor(), "Onderwerp kwartet", Label4},
        {"Text1", K::Text, nullptr, 4260, 690, 2100, 300, kTextBack, "Onderwerp", Text1},
        {"Shape1", K::Frame, nullptr, 4275, 1365, 1410, 1830, QColor(200, 200, 170), nullptr, Shape1},
        {"KaartKnop_1", K::HoverButton, nullptr, 4350, 1440, 600, 810, QColor(), "1", KaartKnop[1]},
        {"KaartKnop_2", K::HoverButton, nullptr, 5010, 1440, 600, 810, QColor(), "2", KaartKnop[2]},
        {"KaartKnop_3", K::HoverButton, nullptr, 4350, 2310, 600, 810, QColor(), "3", KaartKnop[3]},
        {"KaartKnop_4", K::HoverButton, nullptr, 5010, 2310, 600, 810, QColor(), "4", KaartKnop[4]},
        {"Label2", K::Label, nullptr, 5760, 2910, 900, -1, QColor(), "Kaart 1", Label2},
        {"NaamText_1", K::Text, nullptr, 4260, 3600, 2100, 300, kTextBack, "Omschrijving 1", NaamText[1]},
        {"NaamText_2", K::Text, nullptr, 4260, 3990, 2100, 300, kTextBack, "Omschrijving 2", NaamText[2]},
        {"NaamText_3", K::Text, nullptr, 4260, 4380, 2100, 300, kTextBack, "Omschrijving 3", NaamText[3]},
        {"NaamText_4", K::Text, nullptr, 4260, 4770, 2100, 300, kTextBack, "Omschrijving 4", NaamText[4]},
        {"Image1", K::Label, nullptr, 6720, 150, 3240, 2205, QColor(), nullptr, Image1},
        {"Label3", K::Label, nullptr, 6780, 2700, 3090, 2100, QColor(), nullptr, Label3},
        {"CancelKnop", K::HoverButton, nullptr, 7815, 5160, 990, 330, QColor(), "Cancel", CancelKnop},
        {"ExportKnop", K::HoverButton, nullptr, 8855, 5160, 990, 330, QColor(), "Export", ExportKnop},
    };
    buildLayout(this, rows);
    // The controls on the preview card, in its pixels.
    const LayoutRow cardRows[] = {
        {"OnderwerpLabel", K::Label, nullptr, 72, 15, -1, -1, QColor(), nullptr, OnderwerpLabel},
        {"Img_1", K::Picture, nullptr, 28, 53, 196, 136, QColor(), "Foto kaart 1", Img[1]},
        {"Img_2", K::Picture, nullptr, 28, 53, 196, 136, QColor(), "Foto kaart 2", Img[2]},
        {"Img_3", K::Picture, nullptr, 28, 53, 196, 136, QColor(), "Foto kaart 3", Img[3]},
        {"Img_4", K::Picture, nullptr, 28, 53, 196, 136, QColor(), "Foto kaart 4", Img[4]},
        {"Naam_1", K::Label, nullptr, 55, 213, -1, -1, QColor(), nullptr, Naam[1]},
        {"Naam_2", K::Label, nullptr, 55, 246, -1, -1, QColor(), nullptr, Naam[2]},
        {"Naam_3", K::Label, nullptr, 55, 279, -1, -1, QColor(), nullptr, Naam[3]},
        {"Naam_4", K::Label, nullptr, 55, 312, -1, -1, QColor(), nullptr, Naam[4]},
    };
    buildLayout(Pic, cardRows, Units::Pixels);
    const QImage placeholder = cardPhotoPlaceholder();
    for (int i = 1; i <= 4; ++i) {
        Naam[i]->setFont(arialBold(11.25));
        textColours(Naam[i], kGrey);
        showText(Naam[i], QStringLiteral("Omschrijving %1").arg(i));
        textColours(NaamText[i], kTextFore);
        NaamText[i]->setAccessibleName(QStringLiteral("Omschrijving %1").arg(i));
        Img[i]->setImage(placeholder);
        Img[i]->setCursor(Qt::PointingHandCursor);
        Img[i]->setVisible(i == 1);
        Img[i]->installEventFilter(this);
        connect(NaamText[i], &QLineEdit::textChanged, this, [this, i] { NaamText_Change(i); });
        controls::onClick(KaartKnop[i], this, [this, i] { KaartKnop_Click(i); });
        KaartKnop[i]->setAccessibleName(QStringLiteral("Kaart %1").arg(i));
    }
    textColours(Naam[1], kDarkRed);
    KaartKnop[1]->setEnabled(false);

    OnderwerpLabel->setFont(arialBold(15.75));
    textColours(Text1, kTextFore);
    Label4->setBuddy(Text1);
    Shape1->setFrameShape(QFrame::Box);
    textColours(Shape1, QColor(110, 110, 80));   // a plain frame draws its line in the text colour
    Image1->setPixmap(QPixmap::fromImage(quartetIllustration()));
    Image1->setAccessibleName(QStringLiteral("Kwartetkaarten"));
    QString instruction;
    for (const char* piece : kInstruction)
        instruction += QString::fromUtf8(piece);
    Label3->setText(instruction);
    Label3->setWordWrap(true);
    Label3->setFont(QFont(QStringLiteral("Arial"), 8));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    showText(OnderwerpLabel, Text1->text());
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
    controls::onClick(ExportKnop, this, [this] { ExportKnop_Click(); });

    // The templates: the preview card's background and the sheet.
    const QString plugins = programSubfolder(QStringLiteral("Plugins"));
    if (PictureLoad one = loadPicture(plugins + QStringLiteral("/template-1.img")); !one.image.isNull())
        Pic->setImage(one.image);
    if (PictureLoad sheet = loadPicture(plugins + QStringLiteral("/template-2.img")); !sheet.image.isNull()) {
        Orgineel = sheet.image.convertToFormat(QImage::Format_RGB32);
        sheetLoaded_ = true;
    }
    sheetText_.setTarget(&Orgineel);
}

bool KwartetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 1; i <= 4; ++i)
            if (watched == Img[i]) {
                Img_Click(i);
                return true;
            }
    return DialogBase::eventFilter(watched, event);
}

void KwartetForm::KaartKnop_Click(int index)
{
    for (int i = 1; i <= 4; ++i) {
        KaartKnop[i]->setEnabled(true);
        textColours(Naam[i], kGrey);
        Img[i]->hide();
    }
    KaartKnop[index]->setEnabled(false);
    cardSlotIndex_ = index;
    Label2->setText(QStringLiteral("Kaart %1").arg(index));
    textColours(Naam[index], kDarkRed);
    Img[index]->show();
}

void KwartetForm::Img_Click(int)
{
    OpenForm chooser(main_, *this);
    chooser.exec();
}

void KwartetForm::Text1_Change()
{
    showText(OnderwerpLabel, Text1->text());
}

void KwartetForm::NaamText_Change(int index)
{
    showText(Naam[index], NaamText[index]->text());
}

void KwartetForm::CancelKnop_Click()
{
    reject();
}

void KwartetForm::placePhoto(int k, const QImage& photo)
{
    if (k < 1 || k > 4 || photo.isNull())
        return;
    BackPic[k] = photo;
    QImage preview = Img[k]->image();
    if (preview.size() != QSize(kPreviewPhotoWidth, kPreviewPhotoHeight))
        preview = cardPhotoPlaceholder();
    QImage dummySheet;
    PlaceCardPhoto(sheetLoaded_ ? Orgineel : dummySheet, preview, k, photo);
    Img[k]->setImage(preview);
    Img[k]->update();
}

void KwartetForm::ExportKnop_Click()
{
    if (!sheetLoaded_) {
        dialogs().message(QStringLiteral("Het sjabloon Plugins/template-2.img ontbreekt of is onleesbaar."),
                          MsgButtons::Ok, MsgIcon::Warning, {}, this);
        return;
    }
    std::array<QString, 4> descriptions;
    for (int j = 1; j <= 4; ++j)
        descriptions[j - 1] = NaamText[j]->text();
    DrawCardCaptions(sheetText_, descriptions);
    DrawCardSheet(sheetText_, Text1->text());
    // It keeps no undo copy of its own: undo never brings back another picture.
    main_.picture().replace(Orgineel, UndoRule::Reset);
    main_.setInfoLine(InfoLine::Size, QStringLiteral("Grootte afbeelding...: %1 x %2 Pixels (A4)")
                                          .arg(Orgineel.width())
                                          .arg(Orgineel.height()));
    accept();
}

// ---- OpenForm --------------------------------------------------------------------------

namespace {

const QColor kChooserBack(230, 240, 170);

} // namespace

OpenForm::OpenForm(MainServices& main, KwartetForm& cards)
    : DialogBase(&cards, QStringLiteral("OpenForm")), main_(main), cards_(cards)
{
    setupWindow(QStringLiteral(" Afbeeldingen Kwartet"), 3690, 7380, settingsBackground());
    const LayoutRow rows[] = {
        {"Drive1", K::Combo, nullptr, 180, 210, 3240, -1, kChooserBack, "Station", Drive1},
        {"Dir1", K::FolderList, nullptr, 180, 660, 3240, 2385, kChooserBack, "Map", Dir1},
        {"List1", K::List, nullptr, 180, 3150, 3240, 2535, kChooserBack, "Afbeeldingen", List1},
        {"Image1", K::Label, nullptr, 180, 5790, 1440, 990, QColor(), "Voorbeeld", Image1},
        {"Label2", K::Label, nullptr, 1830, 5790, 1500, -1, QColor(), "0 Afbeeldingen", Label2},
        {"CancelKnop", K::HoverButton, nullptr, 1830, 6420, 810, 330, QColor(), "Cancel", CancelKnop},
        {"OkKnop", K::HoverButton, nullptr, 2670, 6420, 750, 330, QColor(), "Ok", OkKnop},
    };
    buildLayout(this, rows);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap::fromImage(chooserPlaceholder()));
    File1.setPattern(QStringLiteral("*.bmp;*.jpg;*.gif"));
    // The folder list starts at the current working folder; the list fills only on a change.
    fillDriveList(Drive1, QDir::currentPath());
    Dir1->setPath(QDir::currentPath());

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    controls::onClick(OkKnop, this, [this] { OkKnop_Click(); });
    controls::onClick(CancelKnop, this, [this] { CancelKnop_Click(); });
}

void OpenForm::Drive1_Change()
{
    Dir1->setPath(Drive1->currentText());   // a drive that cannot be read leaves the list
}

void OpenForm::Dir1_Change()
{
    File1.setPath(Dir1->path());
    List1->clear();
    const bool extensions = main_.showsExtensions();
    for (const QString& name : File1.items())
        List1->addItem(pictureListText(name, extensions));
    Label2->setText(QStringLiteral("%1 Afbeeldingen").arg(List1->count()));
}

QString OpenForm::selectedPath() const
{
    const int row = List1->currentRow();
    return row < 0 ? QString() : File1.fullPath(row);
}

void OpenForm::List1_Click()
{
    WaitCursor hourglass;
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    chosenPath_ = path;
    // A file that cannot be read leaves the previous preview.
    if (const PictureLoad load = loadPictureReduced(path, Image1->size()); !load.image.isNull())
        Image1->setPixmap(QPixmap::fromImage(load.image));
}

void OpenForm::List1_DblClick()
{
    if (List1->count() == 0)
        return;
    const QString path = selectedPath();
    PictureLoad load;
    {
        WaitCursor hourglass;
        if (!path.isEmpty())
            load = loadPicture(path);
        if (!load.image.isNull())
            cards_.placePhoto(cards_.cardSlotIndex(), load.image);
    }
    if (load.image.isNull()) {
        dialogs().message(QStringLiteral("Afbeelding selecteren a.u.b."), MsgButtons::Ok, MsgIcon::None, {}, this);
        return;
    }
    accept();
}

} // namespace lumivex::templates
