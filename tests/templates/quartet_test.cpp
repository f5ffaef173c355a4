#include "templates/kwartetform.h"
#include "templates/quartet.h"

#include "controls/vistabutton.h"
#include "platform/folderlist.h"
#include "core/mainmenus.h"
#include "core/windowids.h"
#include "templatefixture.h"
#include "templates/templates.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

using namespace lumivex;
using namespace lumivex::templates;
using namespace lumivex::test;

namespace {

// A photo whose left half is red and right half blue: where it is stretched shows at once.
QImage halves(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

} // namespace

TEST(QuartetSheet, PlaceCardPhotoFillsTheWindowsAndKeepsThePreviewsLastColumn)
{
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        QImage sheet = filled(kSheetWidth, kSheetHeight, qRgb(7, 7, 7));
        QImage preview = filled(196, 136, qRgb(9, 9, 9));
        PlaceCardPhoto(sheet, preview, k, halves(40, 10));
        const QPoint c = kCardPlaces[k - 1].photo;
        EXPECT_EQ(c.x(), k <= 2 ? (k == 1 ? 96 : 696) : (k == 3 ? 95 : 695));
        EXPECT_EQ(sheet.pixel(c), qRgb(255, 0, 0));
        EXPECT_EQ(sheet.pixel(c.x() + 395, c.y() + 276), qRgb(0, 0, 255));
        EXPECT_EQ(sheet.pixel(c.x() - 1, c.y()), qRgb(7, 7, 7));
        EXPECT_EQ(sheet.pixel(c.x() + 396, c.y()), qRgb(7, 7, 7));
        EXPECT_EQ(sheet.pixel(c.x(), c.y() + 277), qRgb(7, 7, 7));
        EXPECT_EQ(preview.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(preview.pixel(194, 135), qRgb(0, 0, 255));
        EXPECT_EQ(preview.pixel(195, 0), qRgb(9, 9, 9));   // column 195 keeps what it had
        // A second choice covers the first whole.
        PlaceCardPhoto(sheet, preview, k, filled(3, 500, qRgb(0, 200, 0)));
        EXPECT_EQ(sheet.pixel(c), qRgb(0, 200, 0));
        EXPECT_EQ(sheet.pixel(c.x() + 395, c.y() + 276), qRgb(0, 200, 0));
    }
}

TEST(QuartetSheet, CaptionsAndSubjectFromTheRecordedPrints)
{
    QImage sheet = filled(kSheetWidth, kSheetHeight, qRgb(255, 255, 255));
    PictureText text(&sheet);
    std::vector<PictureText::Print> prints;
    text.setRecorder(&prints);
    DrawCardCaptions(text, {"  een ", "twee", "", "vier"});
    ASSERT_EQ(prints.size(), 16u);
    // Description j, then card k: j = 3 on card 3 is dark red, the others grey.
    const PictureText::Print& p33 = prints[(3 - 1) * 4 + (3 - 1)];
    EXPECT_EQ(p33.x, 150);
    EXPECT_EQ(p33.y, 1363 + 2 * 66);
    EXPECT_EQ(p33.color, kOwnDescriptionColour);
    EXPECT_EQ(p33.fontSize, 24);
    EXPECT_FALSE(p33.bold);
    EXPECT_EQ(prints[(3 - 1) * 4 + 1].color, kOtherDescriptionColour);
    EXPECT_EQ(prints[0].text, "een");   // trimmed
    EXPECT_EQ(prints[(2 - 1) * 4 + 1].x, 750);
    EXPECT_EQ(prints[(2 - 1) * 4 + 1].y, 466 + 66);
    EXPECT_EQ(prints[(4 - 1) * 4 + 3].y, 1363 + 3 * 66);

    prints.clear();
    DrawCardSheet(text, "  Dieren ");
    ASSERT_EQ(prints.size(), 4u);
    const int h = halfOfAdvance(subjectAdvance("Dieren"));
    EXPECT_EQ(prints[0].text, "Dieren");
    EXPECT_EQ(prints[0].x, 285 - h);
    EXPECT_EQ(prints[1].x, 888 - h);
    EXPECT_EQ(prints[2].y, 965);
    EXPECT_TRUE(prints[3].bold);
    EXPECT_EQ(prints[3].fontSize, 28);
    EXPECT_EQ(prints[3].color, 0);
    for (auto [advance, half] : {std::pair{7, 4}, {5, 2}, {6, 3}, {0, 0}})
        EXPECT_EQ(halfOfAdvance(advance), half) << advance;
    EXPECT_EQ(subjectAdvance(" Dieren "), subjectAdvance("Dieren"));
}

namespace {

struct QuartetWindow : TemplateWindowTest {};

} // namespace

TEST_F(QuartetWindow, CardButtonsPreviewAndExport)
{
    KwartetForm w(*m);
    ASSERT_TRUE(w.sheetLoaded());
    EXPECT_EQ(w.cardSlotIndex(), 1);
    EXPECT_FALSE(w.KaartKnop[1]->isEnabled());
    EXPECT_TRUE(w.Img[1]->isVisibleTo(&w));
    EXPECT_FALSE(w.Img[2]->isVisibleTo(&w));
    EXPECT_EQ(w.Label2->text(), "Kaart 1");
    EXPECT_EQ(w.Naam[1]->palette().color(QPalette::WindowText), QColor(120, 0, 0));
    EXPECT_TRUE(w.Label3->text().startsWith("Het kwartetspel bestaat uit een combinatie van steeds 4 kaarten. Vul"));
    EXPECT_TRUE(w.Label3->text().endsWith("exporteren naar een afbeelding. Save deze afbeelding als Bmp of als Jpg. U kunt de afbeelding dan afdrukken op b.v. 200 grams papier ter grootte van A4."));

    w.KaartKnop_Click(3);
    EXPECT_EQ(w.cardSlotIndex(), 3);
    EXPECT_EQ(w.Label2->text(), "Kaart 3");
    int disabled = 0;
    for (int i = 1; i <= 4; ++i)
        disabled += !w.KaartKnop[i]->isEnabled();
    EXPECT_EQ(disabled, 1);
    EXPECT_FALSE(w.KaartKnop[3]->isEnabled());
    EXPECT_TRUE(w.Img[3]->isVisibleTo(&w));
    EXPECT_FALSE(w.Img[1]->isVisibleTo(&w));
    EXPECT_EQ(w.Naam[3]->palette().color(QPalette::WindowText), QColor(120, 0, 0));
    EXPECT_EQ(w.Naam[1]->palette().color(QPalette::WindowText), QColor(120, 120, 120));

    w.NaamText[2]->setText("Olifant");
    EXPECT_EQ(w.Naam[2]->text(), "Olifant");
    w.Text1->setText("Dieren");
    EXPECT_EQ(w.OnderwerpLabel->text(), "Dieren");

    w.placePhoto(3, halves(20, 20));
    EXPECT_EQ(w.Orgineel.pixel(kCardPlaces[2].photo), qRgb(255, 0, 0));
    EXPECT_EQ(w.Img[3]->image().pixel(0, 0), qRgb(255, 0, 0));

    std::vector<PictureText::Print> prints;
    w.setPrintRecorder(&prints);
    w.ExportKnop_Click();
    EXPECT_EQ(prints.size(), 20u);
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(kSheetWidth, kSheetHeight));
    EXPECT_EQ(ui(m).Label3->text(), "Grootte afbeelding...: 1240 x 1754 Pixels (A4)");
    EXPECT_EQ(ui(m).UndoPic->image(), ui(m).SlideBackPic->image());   // no undo copy of the old picture
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(QuartetWindow, AMissingSheetTemplateIsRefusedAndChangesNothing)
{
    QFile::remove(folder.file("Plugins/template-2.img"));
    KwartetForm w(*m);
    EXPECT_FALSE(w.sheetLoaded());
    const QImage before = ui(m).SlideBackPic->image();
    w.ExportKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], "Het sjabloon Plugins/template-2.img ontbreekt of is onleesbaar.");
    EXPECT_EQ(ui(m).SlideBackPic->image(), before);
    EXPECT_EQ(ui(m).Label3->text(), "oud");
}

TEST_F(QuartetWindow, TheChooserFillsTheSelectedCard)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(halves(30, 20).save(pictures.filePath("a.bmp")));
    {
        QFile f(pictures.filePath("kapot.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("geen foto");
    }
    KwartetForm w(*m);
    w.KaartKnop_Click(2);
    OpenForm chooser(*m, w);
    EXPECT_EQ(chooser.List1->count(), 0);
    EXPECT_EQ(chooser.Label2->text(), "0 Afbeeldingen");
    chooser.OkKnop_Click();   // an empty list does nothing
    EXPECT_TRUE(dialogs.messages.isEmpty());

    chooser.Dir1->setPath(pictures.path());
    ASSERT_EQ(chooser.List1->count(), 2);
    EXPECT_EQ(chooser.Label2->text(), "2 Afbeeldingen");
    chooser.OkKnop_Click();   // no line selected
    EXPECT_EQ(dialogs.messages.value(0), "Afbeelding selecteren a.u.b.");
    chooser.List1->setCurrentRow(1);   // kapot.jpg
    chooser.List1_DblClick();
    EXPECT_EQ(dialogs.messages.value(1), "Afbeelding selecteren a.u.b.");
    EXPECT_TRUE(w.BackPic[2].isNull());

    chooser.List1->setCurrentRow(0);
    chooser.List1_Click();
    EXPECT_EQ(chooser.chosenPath(), pictures.filePath("a.bmp"));
    chooser.List1_DblClick();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(w.BackPic[2].size(), QSize(30, 20));
    EXPECT_EQ(w.Orgineel.pixel(kCardPlaces[1].photo), qRgb(255, 0, 0));
}

TEST_F(QuartetWindow, RegistrationEnablesTheMenuItem)
{
    registerTemplateWindows(*m);
    EXPECT_TRUE(m->menus().available(WindowId::KwartetForm));
}
