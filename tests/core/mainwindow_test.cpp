#include "core/algemeen.h"
#include "support/mainprobe.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "core/settingsfile.h"
#include "core/startscreen.h"
#include "platform/picturebox.h"
#include "support/testutil.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace lumivex;
using lumivex::test::ui;

namespace {

void writeSettings(const test::TempProgramFolder& f, const QByteArray& bytes)
{
    QFile file(f.file("Lumivex.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(MainWindow, FirstStartLooksAsLaidOut)
{
    test::TempProgramFolder folder;
    Main m;
    EXPECT_EQ(m.size(), QSize(998, 652));
    EXPECT_EQ(m.objectName(), "Main");
    EXPECT_TRUE(ui(m).Check1->isChecked());
    EXPECT_EQ(ui(m).Label32->text(), "0 Afbeeldingen");
    EXPECT_EQ(ui(m).BarLabel->text(), "0%");
    EXPECT_EQ(ui(m).RGBlabel->text(), "R,G,B");
    EXPECT_EQ(ui(m).KlokLabel->text(), "00:00:00");
    EXPECT_EQ(ui(m).MenuPic->geometry(), QRect(7, 5, 979, 34));
    EXPECT_EQ(ui(m).SlidePic->geometry(), QRect(51, 21, 710, 380));
    EXPECT_TRUE(QFile::exists(folder.file("Lumivex.ini")));
    EXPECT_EQ(algemeen().OutputFolder, folder.file("Afbeeldingen"));

    m.show();
    const QImage shot = m.grab().toImage();
    const QPoint origin = ui(m).client->mapTo(&m, QPoint(0, 0));
    // The background at the window's right edge, the toolbar strip beside its buttons.
    EXPECT_EQ(QColor(shot.pixel(origin + QPoint(993, 100))), QColor(220, 220, 190));
    EXPECT_EQ(QColor(shot.pixel(origin + QPoint(7 + 800, 5 + 30))), QColor(130, 130, 0));
}

TEST(MainWindow, StoredSettingsReachTheWindow)
{
    test::TempProgramFolder folder;
    writeSettings(folder, "\"Tolvaner Software 2012\"\r\n\"--------------------------\"\r\n"
                          "200,100,50\r\n\"/tmp\"\r\n\"Kalender\"\r\n9\r\n#FALSE#\r\n");
    Main m;
    EXPECT_FALSE(ui(m).Check1->isChecked());
    EXPECT_FALSE(algemeen().ShowExtensions);
    EXPECT_EQ(algemeen().SlidePauseSeconds, 9);
    for (QWidget* w : {static_cast<QWidget*>(ui(m).Frame1), static_cast<QWidget*>(ui(m).PicFrame),
                       static_cast<QWidget*>(ui(m).Check1)})
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(200, 100, 50)) << w->objectName().toStdString();
    EXPECT_EQ(ui(m).TumbLabel->palette().color(QPalette::Window), QColor(180, 180, 180));
}

TEST(MainWindow, ClosingWritesTheSettings)
{
    test::TempProgramFolder folder;
    {
        Main m;
        algemeen().CalendarCaption = QStringLiteral("Nieuw");
        m.close();
    }
    QFile f(folder.file("Lumivex.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"Nieuw\"\r\n"));
}

TEST(MainWindow, PanelsSwitch)
{
    test::TempProgramFolder folder;
    QFile(folder.file("Lijsten/Goud.fra")).open(QIODevice::WriteOnly);
    QFile(folder.file("Lijsten/Abel.fra")).open(QIODevice::WriteOnly);
    Main m;
    m.show();
    EXPECT_TRUE(ui(m).Frame0->isVisible());
    EXPECT_TRUE(ui(m).StartTimer->isActive());
    m.Scherm_Click(2);
    EXPECT_FALSE(ui(m).Frame0->isVisible());
    EXPECT_FALSE(ui(m).StartTimer->isActive());
    EXPECT_TRUE(ui(m).Frame2->isVisible());
    EXPECT_TRUE(ui(m).TumbFrame->isVisible());
    EXPECT_FALSE(ui(m).PicFrame->isVisible());
    EXPECT_FALSE(ui(m).Frame4->isVisible());
    m.Scherm_Click(3);
    EXPECT_TRUE(ui(m).LijstFrame->isVisible());
    EXPECT_TRUE(ui(m).PicFrame->isVisible());
    EXPECT_TRUE(ui(m).Frame4->isVisible());
    ASSERT_EQ(ui(m).List3->count(), 2);
    EXPECT_EQ(ui(m).List3->item(0)->text(), "Abel");
    EXPECT_EQ(ui(m).List3->item(1)->text(), "Goud");
    m.Scherm_Click(1);
    EXPECT_TRUE(ui(m).Frame1->isVisible());
    EXPECT_FALSE(ui(m).LijstFrame->isVisible());
    EXPECT_FALSE(ui(m).TumbFrame->isVisible());
    EXPECT_FALSE(ui(m).Frame0->isVisible());
}

TEST(MainWindow, ScrollRangesFollowThePicture)
{
    test::TempProgramFolder folder;
    Main m;
    ui(m).SlideBackPic->setImage(test::seededImage(1000, 200, 1));
    m.ScrollPicture();
    EXPECT_TRUE(ui(m).HScroll->isEnabled());
    EXPECT_EQ(ui(m).HScroll->maximum(), 1000 - 710);
    EXPECT_FALSE(ui(m).VScroll->isEnabled());
    ui(m).HScroll->setValue(290);
    EXPECT_EQ(ui(m).SlidePic->offset(), QPoint(290, 0));
    // An arrow and a click beside the thumb both move one picture pixel.
    for (QScrollBar* bar : {ui(m).HScroll, ui(m).VScroll}) {
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->singleStep(), 1);
        EXPECT_EQ(bar->pageStep(), 1);
    }
    ui(m).HScroll->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(ui(m).SlidePic->offset(), QPoint(289, 0));
    // The picture in the viewport is the working picture itself, not a copy.
    EXPECT_EQ(ui(m).SlidePic->image().constBits(), ui(m).SlideBackPic->image().constBits());
    ui(m).SlideBackPic->setImage(test::seededImage(20, 30, 2));
    m.ScrollPicture();
    EXPECT_FALSE(ui(m).HScroll->isEnabled());
    EXPECT_EQ(ui(m).HScroll->value(), 0);
    EXPECT_EQ(ui(m).SlidePic->offset(), QPoint(0, 0));
}

TEST(MainWindow, ColourReadOutTakesThePictureUnderThePointer)
{
    test::TempProgramFolder folder;
    Main m;
    QImage img(1100, 10, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    img.setPixel(305, 4, qRgb(255, 128, 0));
    ui(m).SlideBackPic->setImage(img);
    m.ScrollPicture();
    ui(m).HScroll->setValue(300);
    m.SlidePic_MouseMove(5, 4);
    EXPECT_EQ(ui(m).RGBlabel->text(), "RGB: 255,128,0 / #FF8000");
}

TEST(StartScreen, StripPansToAndFro)
{
    struct Case { int widthTwips; std::vector<int> offsets; };
    const Case cases[] = {
        {3000, {0, 15, 30}},
        {2565, {0, 15, 0, 15, 0}},
        {1500, {0, 15, 0, 15}},
    };
    for (const Case& c : cases) {
        int offset = 0;
        bool forward = true;
        for (int expected : c.offsets) {
            EXPECT_EQ(offset, expected) << c.widthTwips;
            advanceStripPan(offset, forward, c.widthTwips);
        }
    }
    // 3000 twips: up to 450 (the first multiple of 15 beyond 435), then back down to 0.
    int offset = 0;
    bool forward = true;
    std::vector<int> seen;
    for (int i = 0; i < 65; ++i) {
        seen.push_back(offset);
        advanceStripPan(offset, forward, 3000);
    }
    EXPECT_EQ(seen[29], 435);
    EXPECT_EQ(seen[30], 450);
    EXPECT_EQ(seen[31], 435);
    EXPECT_EQ(seen[60], 0);
    EXPECT_EQ(seen[61], 15);
}

TEST(StartScreen, ClockShowsDateAndTime)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 3));
    // The tests run in the Dutch locale (tests/support/testmain.cpp): day-month-year.
    EXPECT_EQ(clockText(t), QStringLiteral("07-03-2026 / 9:05:03"));
}

TEST(Progress, PercentageArithmetic)
{
    struct { double value; int max; int previous; int percent; } cases[] = {
        {0, 100, 7, 0},   {50, 100, 0, 50},  {1, 3, 0, 33},    {2, 3, 0, 66},
        {0.125, 1, 0, 12}, {0.375, 1, 0, 38}, {3, 0, 40, 40},  {150, 100, 0, 150},
        {-5, 100, 0, -5}, {99, 100, 0, 99},
    };
    for (auto c : cases)
        EXPECT_EQ(progressPercent(c.value, c.max, c.previous), c.percent) << c.value << "/" << c.max;
}

TEST(Progress, BarRowsAndGrowth)
{
    QImage bar(198, 16, QImage::Format_RGB32);
    bar.fill(qRgb(150, 190, 150));
    drawProgressBar(bar, 0);
    // Later boxes paint over the row they share with earlier ones.
    const int greens[16] = {130, 140, 150, 160, 170, 180, 190, 200, 200, 180, 170, 160, 150, 140, 130, 130};
    for (int y = 0; y < 16; ++y) {
        const int green = greens[y];
        EXPECT_EQ(bar.pixel(0, y), qRgb(0, green, 0)) << y;
        EXPECT_EQ(bar.pixel(1, y), qRgb(150, 190, 150)) << y;
    }
    drawProgressBar(bar, 50);
    drawProgressBar(bar, 25);   // never erases what lies beyond
    EXPECT_EQ(bar.pixel(100, 3), qRgb(0, 160, 0));
    EXPECT_EQ(bar.pixel(101, 3), qRgb(150, 190, 150));
    // Far above 100 % the bar runs to its right edge, even when twice the percentage would
    // not fit a whole number.
    drawProgressBar(bar, 1'500'000'000);
    EXPECT_EQ(bar.pixel(197, 3), qRgb(0, 160, 0));
    EXPECT_EQ(bar.pixel(150, 15), qRgb(0, 130, 0));
}

TEST(Progress, DisplayKeepsValuesAndFinishesAtHundred)
{
    test::TempProgramFolder folder;
    Main m;
    m.progress().clear();
    m.ShowProgress(40, 100);
    m.ShowProgress(3, 0);
    EXPECT_EQ(m.progress().percent(), 40);
    m.progress().finish();
    EXPECT_EQ(ui(m).BarLabel->text(), "100%");
    EXPECT_EQ(ui(m).Bar->image().pixel(80, 0), qRgb(0, 130, 0));
    m.progress().clear();
    EXPECT_EQ(ui(m).Bar->image().pixel(0, 0), qRgb(150, 190, 150));
}

TEST(MainWindow, EveryControlIsNamedForScreenReaders)
{
    test::TempProgramFolder folder;
    Main m;
    m.show();
    int buttons = 0;
    int pictures = 0;
    for (QWidget* w : ui(m).client->findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        const QAccessible::Role role = a->role();
        if (role == QAccessible::Button || role == QAccessible::CheckBox) {
            if (qobject_cast<QToolButton*>(w))
                continue;   // the toolbar slots are named by their tool tips
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
            ++buttons;
        }
        if (qobject_cast<PictureBox*>(w) && !w->isHidden()) {
            // A picture says what it shows, in Dutch; the bar is a progress bar.
            EXPECT_EQ(role, w == ui(m).Bar ? QAccessible::ProgressBar : QAccessible::Graphic)
                << w->objectName().toStdString();
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
            EXPECT_NE(a->text(QAccessible::Name), w->objectName());
            ++pictures;
        }
    }
    EXPECT_GE(buttons, 9);
    EXPECT_GE(pictures, 6);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui(m).SlidePic)->text(QAccessible::Name), "Afbeelding");
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(ui(m).Bar);
    EXPECT_EQ(bar->text(QAccessible::Name), "Voortgang");
    EXPECT_EQ(bar->text(QAccessible::Value), "0%");
    QAccessibleInterface* knop = QAccessible::queryAccessibleInterface(ui(m).ExportKnop);
    EXPECT_EQ(knop->role(), QAccessible::Button);
    EXPECT_EQ(knop->text(QAccessible::Name), "Export");
}

TEST(Progress, ARunDrawsItsLastValueWhenItEnds)
{
    test::TempProgramFolder folder;
    Main m;
    for (int last : {99, 37, 100}) {   // a run to its end, one left early, one to a hundred
        {
            const ProgressDisplay::Run run(m.progress());
            for (int y = 0; y <= last; ++y)
                m.ShowProgress(y, 100);   // faster than the repaints
        }
        EXPECT_EQ(ui(m).BarLabel->text(), QString::number(last) + u'%');
        EXPECT_EQ(ui(m).Bar->progressValue(), last);
    }
}

TEST(Progress, TheLastValueIsAlwaysShown)
{
    test::TempProgramFolder folder;
    Main m;
    m.progress().clear();
    for (int y = 0; y < 4000; ++y)
        m.ShowProgress(y, 4000);   // far more calls than repaints
    m.ShowProgress(37, 100);
    m.progress().flush();
    EXPECT_EQ(ui(m).BarLabel->text(), "37%");
    EXPECT_EQ(ui(m).Bar->image().pixel(197, 0), qRgb(0, 130, 0));   // 99 % drew up to column 198
    m.progress().clear();
    m.ShowProgress(0, 100);          // the same percentage as before the clear is drawn again
    m.progress().flush();
    EXPECT_EQ(ui(m).BarLabel->text(), "0%");
    EXPECT_EQ(ui(m).Bar->image().pixel(0, 0), qRgb(0, 130, 0));
}
