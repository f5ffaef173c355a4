#include "tools/mosaic.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "picture/picturedraw.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "platform/vb.h"
#include "support/testutil.h"
#include "core/infolines.h"
#include "toolfixture.h"
#include "tools/mosaicpass.h"
#include "tools/shapes.h"
#include "tools/toolpicture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>
#include <cmath>

namespace lumivex::test {
namespace {

TEST(MosaicPass, BlendColourWorkedValues)
{
    EXPECT_EQ(BlendColour(0, 2, 3, 4), 2);                      // 1.5
    EXPECT_EQ(BlendColour(1, 3, 3, 4), 2);                      // 2.5
    EXPECT_EQ(BlendColour(255, 0, 3, 4), 64);                   // 63.75
    EXPECT_EQ(BlendColour(vbRgb(0, 1, 255), vbRgb(2, 3, 0), 3, 4), vbRgb(2, 2, 64));
    EXPECT_EQ(BlendColour(vbRgb(9, 9, 9), vbRgb(9, 9, 9), 3, 4), vbRgb(9, 9, 9));
}

// The run as described for some tile columns: the whole thumbnail tinted pixel by pixel,
// then reduced into the tile.
void expectLiteralTiles(const QImage& thumb, int t, const QImage& mosaic, std::initializer_list<int> columns)
{
    QImage back(96, 96, QImage::Format_RGB32);
    for (int i : columns)
        for (int j = 0; j < 96; ++j) {
            const int c = pointVb(thumb, i, j);   // Tumble's pixel (X / T, Y / T)
            for (int y = 0; y < 96; ++y)
                for (int x = 0; x < 96; ++x) {
                    const int p = pointVb(thumb, x, y);
                    psetVb(back, x, y, p == c ? p : BlendColour(p, c, 3, 4));
                }
            QImage tile(t, t, QImage::Format_RGB32);
            stretchDrawNearest(tile, tile.rect(), back);
            ASSERT_EQ(mosaic.copy(i * t, j * t, t, t), tile) << "t " << t << " tile " << i << "," << j;
        }
}

TEST(MosaicPass, FastEqualsLiteralForEveryTileSize)
{
    const QImage thumb = seededImage(96, 96, 17);
    for (int option = 0; option < 3; ++option) {
        const int t = mosaicTile(option);
        QImage mosaic(96 * t, 96 * t, QImage::Format_RGB32);
        std::vector<QPoint> order;
        QImage lastPreview;
        ASSERT_TRUE(buildMosaic(thumb, t, mosaic, [&](int i, int j, const QImage& preview) {
            order.emplace_back(i, j);
            if (i == 5 && j == 6)
                lastPreview = preview.copy();
            return true;
        }));
        ASSERT_EQ(order.size(), 9216u);
        EXPECT_EQ(order[1], QPoint(0, 1));   // down a column first
        EXPECT_EQ(order[96], QPoint(1, 0));
        expectLiteralTiles(thumb, t, mosaic, {0, 1, 50, 95});
        // The preview is the tile tinted at 16 x 16.
        QImage tinted(96, 96, QImage::Format_RGB32);
        const int c = pointVb(thumb, 5, 6);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                psetVb(tinted, x, y, BlendColour(pointVb(thumb, x, y), c, 3, 4));
        QImage p16(16, 16, QImage::Format_RGB32);
        stretchDrawNearest(p16, p16.rect(), tinted);
        EXPECT_EQ(lastPreview, p16);
    }
    QImage mosaic(96 * 16, 96 * 16, QImage::Format_RGB32);
    int tiles = 0;
    EXPECT_FALSE(buildMosaic(thumb, 16, mosaic, [&](int, int, const QImage&) { return ++tiles < 3; }));
    EXPECT_EQ(tiles, 3);
}

TEST(MosaicPass, TurningAQuarterAndTheUncoveredCorners)
{
    const QImage src = seededImage(96, 96, 3);
    QImage turned;
    RotateThumbnail(turned, src, 0.0);
    EXPECT_EQ(turned, src);
    RotateThumbnail(turned, src, M_PI / 2);
    for (int y = 0; y < 96; y += 7)
        for (int x = 0; x < 96; x += 5)
            ASSERT_EQ(pointVb(turned, x, y), pointVb(src, y, 95 - x)) << x << "," << y;
    RotateThumbnail(turned, src, 0.3);
    EXPECT_EQ(pointVb(turned, 0, 0), 0xFFFFFF);   // the corners the turned square leaves
    EXPECT_EQ(pointVb(turned, 48, 48), pointVb(src, 48, 48));
    QPoint p(0, 0);
    EXPECT_EQ(RotatePoint(48, 48, p, M_PI / 2), QPoint(96, 0));
    EXPECT_EQ(p, QPoint(96, 0));
}

struct MosaicTest : ToolTest {
    QImage src = seededImage(600, 500, 8);
    void SetUp() override
    {
        ToolTest::SetUp();
        setPicture(src);
        ui(m).UndoPic->setImage(QImage(2, 2, QImage::Format_RGB32));
    }
};

TEST_F(MosaicTest, OpensWithItsStartStates)
{
    Mosaic f(*m);
    EXPECT_EQ(f.windowTitle(), " Mosaicmaker");
    EXPECT_EQ(f.NewPic->size(), QSize(514, 440));
    EXPECT_EQ(f.Label10->text(), "Grootte aanpassen");
    EXPECT_EQ(f.GradenLabel->text(), "0\u00b0");
    EXPECT_EQ(f.TijdLabel->text(), "00:00");
    EXPECT_EQ(f.Label9->text(), "100%");
    EXPECT_EQ(f.KleurOption->text(), "Kleur layer (zwart)");
    EXPECT_TRUE(f.SizeOption[0]->isChecked());
    EXPECT_EQ(f.ProcentScroll->value(), 20);
    EXPECT_EQ(f.orgineel(), src);
    EXPECT_EQ(f.picture1(), mosaicSample());
    EXPECT_TRUE(f.HelpPic->accessibleDescription().contains("Klik op de button Start"));
    f.HelpKnop_Click();
    EXPECT_TRUE(f.HelpPic->isVisibleTo(&f));
    EXPECT_FALSE(f.NewPic->isVisibleTo(&f));
    f.HelpKnop_Click();
    EXPECT_TRUE(f.NewPic->isVisibleTo(&f));
}

TEST_F(MosaicTest, ClockAngleAndBandColourTexts)
{
    Mosaic f(*m);
    for (int i = 0; i < 59; ++i)
        f.Timer1_Timer();
    EXPECT_EQ(f.TijdLabel->text(), "00:59");
    f.Timer1_Timer();
    EXPECT_EQ(f.TijdLabel->text(), "01:00");
    for (int i = 0; i < 7; ++i)
        f.Timer1_Timer();
    EXPECT_EQ(f.TijdLabel->text(), "01:07");
    f.Slider->setValue(629);
    EXPECT_EQ(f.GradenLabel->text(), "360\u00b0");
    f.Slider->setValue(100);
    EXPECT_EQ(f.GradenLabel->text(), "57\u00b0");
    QImage turned;
    RotateThumbnail(turned, mosaicSample(), 1.0);
    EXPECT_EQ(f.Tumble->image(), turned);
    EXPECT_EQ(f.picture1(), mosaicSample());   // turns start from the unturned copy
    f.KleurOption->click();
    EXPECT_EQ(f.KleurOption->text(), "Kleur layer (Wit)");
    f.NewPic_MouseDown(1, 0, 5, 5);
    EXPECT_EQ(f.Layer->borderColour(), QColor(Qt::white));
    f.NewPic_MouseUp(2, 0, 5, 5);
    f.KleurOption->click();
    EXPECT_EQ(f.KleurOption->text(), "Kleur layer (Zwart)");
}

TEST_F(MosaicTest, ViewSizesKeepTheFractionalWidth)
{
    setPicture(seededImage(150, 100, 2));
    Mosaic f(*m);
    f.ProcentScroll->setValue(1);
    EXPECT_EQ(f.Label9->text(), "5%");
    EXPECT_FLOAT_EQ(f.viewWidth(), 7.5f);
    EXPECT_EQ(f.orgineel().size(), QSize(8, 5));   // 7.5 to even is 8
    EXPECT_EQ(f.Label10->text(), "7 x 5 Pixels");
    f.ProcentScroll->setValue(28);
    EXPECT_EQ(f.orgineel().size(), QSize(210, 140));
    EXPECT_EQ(f.Label9->text(), "140%");
    // The bar runs 28 at its left end to 1 at its right end.
    EXPECT_TRUE(f.ProcentScroll->invertedAppearance());

    // A view of a tiny picture is never empty.
    setPicture(seededImage(10, 10, 2));
    Mosaic g(*m);
    g.ProcentScroll->setValue(1);
    EXPECT_EQ(g.orgineel().size(), QSize(1, 1));
    g.ExportKnop_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(1, 1));
}

TEST_F(MosaicTest, ASelectionBecomesTheThumbnail)
{
    Mosaic f(*m);
    f.HScroll->setValue(30);
    f.VScroll->setValue(4);
    f.NewPic_MouseDown(1, 0, 10, 20);
    f.NewPic_MouseMove(1, 0, 57, 67);
    EXPECT_EQ(f.Label10->text(), "Co\u00f6rdinaten : 48, 48");
    EXPECT_EQ(f.Layer->geometry(), QRect(10, 20, 48, 48));
    f.NewPic_MouseUp(1, 0, 57, 67);
    QImage expected(96, 96, QImage::Format_RGB32);
    stretchDrawNearest(expected, expected.rect(), src.copy(40, 24, 48, 48));
    EXPECT_EQ(f.Tumble->image(), expected);
    EXPECT_EQ(f.picture1(), expected);
    // A turned thumbnail becomes the unturned copy on a release of another button.
    f.Slider->setValue(50);
    const QImage turned = f.Tumble->image();
    f.NewPic_MouseDown(2, 0, 5, 5);
    f.NewPic_MouseUp(2, 0, 5, 5);
    EXPECT_EQ(f.picture1(), turned);
    // A click without a drag leaves the thumbnail.
    f.NewPic_MouseDown(1, 0, 100, 100);
    f.NewPic_MouseUp(1, 0, 100, 100);
    EXPECT_EQ(f.Tumble->image(), turned);
}

TEST_F(MosaicTest, StartWithoutASelectionBuildsTheSampleAndExportWritesIt)
{
    Mosaic f(*m);
    f.StartKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.front(), "Afbeelding gereed");
    QImage expected(1536, 1536, QImage::Format_RGB32);
    buildMosaic(mosaicSample(), 16, expected, [](int, int, const QImage&) { return true; });
    EXPECT_EQ(f.orgineel(), expected);
    EXPECT_TRUE(f.StartKnop->isEnabled());
    EXPECT_TRUE(f.Slider->isEnabled());
    EXPECT_TRUE(f.Tumble->isVisibleTo(&f));
    EXPECT_EQ(f.HScroll->value(), 0);
    f.ExportKnop_Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), expected);
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(1536, 1536));
    EXPECT_EQ(ui(m).Label4->text(), "Datum afbeelding.....: ");
    EXPECT_EQ(ui(m).Label5->text(), "Bestand...................: ");
    // An export that keeps no undo copy of its own makes the undo copy the new picture.
    EXPECT_EQ(ui(m).UndoPic->image(), expected);
}

TEST_F(MosaicTest, ARunDisablesTheControlsIgnoresTheMouseAndEscapeStopsIt)
{
    Mosaic f(*m);
    f.show();
    f.SizeOption[2]->setChecked(true);
    bool checked = false;
    QTimer::singleShot(0, &f, [&] {
        checked = true;
        EXPECT_FALSE(f.StartKnop->isEnabled());
        EXPECT_FALSE(f.CancelKnop->isEnabled());
        EXPECT_FALSE(f.ProcentScroll->isEnabled());
        EXPECT_FALSE(f.Slider->isEnabled());
        EXPECT_TRUE(f.BackPic->isVisibleTo(&f));
        f.NewPic_MouseDown(1, 0, 10, 10);
        EXPECT_FALSE(f.Layer->isVisibleTo(f.NewPic));
        f.StartKnop_Click();   // refused: no second run
        f.ExportKnop_Click();
        f.reject();            // Escape
    });
    f.StartKnop_Click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

TEST_F(MosaicTest, OpensFromItsMenuItem)
{
    whenOpen<Mosaic>([](Mosaic& f) { f.CancelKnop_Click(); });
    m->menus().action("Scherm2", 3)->trigger();
    EXPECT_EQ(ui(m).SlideBackPic->image(), src);
}

} // namespace
} // namespace lumivex::test
