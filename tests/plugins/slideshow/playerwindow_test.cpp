// The player's window: its load steps, the list's messages, the counter over the ticks, the
// pause buttons, and Escape or a closed window in the middle of a transition.
#include "plugins/slideshow/playerwindow.h"

#include "controls/imagebutton.h"
#include "platform/picturebox.h"
#include "slideshow/fixedclock.h"
#include "support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace lumivex::player {
namespace {

struct PlayerWindowTest : testing::Test {
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    test::FixedClock clock;

    QString picture(const char* name, QColor colour)
    {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = folder.file(QString::fromLatin1(name));
        EXPECT_TRUE(img.save(path));
        return path;
    }
    void writeList(const QByteArray& bytes)
    {
        QFile f(folder.file("Slideshow.lst"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void writeList(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toUtf8() + "\r\n";
        writeList(bytes);
    }
    // A window whose ticks run their effects without handling other events.
    static void quiet(Main& w) { w.controls().hooks.pump = [] {}; }
};

TEST_F(PlayerWindowTest, LoadShowsTheWaitingPictureAndStartsTheTimer)
{
    writeList(QStringList{picture("a.png", Qt::red), picture("b.png", Qt::green)});
    Main w;
    ASSERT_TRUE(w.loaded());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(w.objectName(), "Main");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int sw = screen.width() * 15, sh = screen.height() * 15;
    EXPECT_EQ(w.geometry().size(), screen.size());
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(20, 20, 40));

    // The list, hidden; the waiting picture near the middle.
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(1)->text(), folder.file("b.png"));
    EXPECT_TRUE(w.List1->isHidden());
    EXPECT_EQ(w.WaitImage->image(), waitingPicture());
    EXPECT_EQ(w.WaitImage->image().size(), QSize(90, 35));
    EXPECT_EQ(w.BackPic->image(), waitingPicture());
    EXPECT_EQ(w.Picture1->image(), waitingPicture());
    EXPECT_EQ(w.Picture1->geometry(), QRect((sw / 2 - 600) / 15, (sh / 2 - 250) / 15, 106, 154));
    for (PictureBox* box : {w.Picture1, w.ShowPic, w.BackPic})
        EXPECT_EQ(box->background(), QColor(20, 20, 40));
    for (QWidget* hidden : {static_cast<QWidget*>(w.BackPic), static_cast<QWidget*>(w.ShowPic),
                            static_cast<QWidget*>(w.WaitImage)})
        EXPECT_TRUE(hidden->isHidden());

    // The labels in (90, 90, 110); the pause buttons at the bottom left.
    EXPECT_EQ(w.Label1->pos(), QPoint(10, 10));
    EXPECT_EQ(w.Label1->text(), QString());
    EXPECT_EQ(w.Label2->pos(), QPoint(64, (sh - 420) / 15));
    EXPECT_EQ(w.Label2->text(), "Pauze 5");
    for (QLabel* label : {w.Label1, w.Label2})
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(90, 90, 110));
    const char* names[] = {"PauzeKnop_0", "PauzeKnop_1"};
    const char* spoken[] = {"Korter", "Langer"};
    for (int i = 0; i < 2; ++i) {
        controls::ImageButton* knop = w.PauzeKnop[i];
        ASSERT_NE(knop, nullptr);
        EXPECT_EQ(knop->objectName(), names[i]);
        EXPECT_EQ(knop->accessibleName(), spoken[i]);
        EXPECT_NE(qobject_cast<QAbstractButton*>(knop), nullptr);
        EXPECT_EQ(knop->geometry(), QRect(i == 0 ? 10 : 36, (sh - 450) / 15, 20, 20));
        EXPECT_EQ(knop->picture(), pauseButtonPicture(i));
        EXPECT_EQ(knop->picture().size(), QSize(20, 20));
        EXPECT_EQ(knop->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_NE(pauseButtonPicture(0), pauseButtonPicture(1));

    EXPECT_EQ(w.PauseSeconds, 5);
    EXPECT_EQ(w.SlideIndex, 0);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 5000);
}

TEST_F(PlayerWindowTest, AMissingOrEmptyListSaysSoAndTheWindowDoesNotLoad)
{
    struct Case {
        const char* list;   // nullptr: no list at all
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "Kan 'Slideshow.lst' niet vinden!"},
        {"", "Geen afbeeldingen in 'Slideshow.lst'!"},
        {"  \r\n\r\n", "Geen afbeeldingen in 'Slideshow.lst'!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(folder.file("Slideshow.lst"));
        if (c.list)
            writeList(QByteArray(c.list));
        dialogs.messages.clear();
        dialogs.titles.clear();
        dialogs.messageButtons.clear();
        Main w;
        EXPECT_FALSE(w.loaded());
        EXPECT_FALSE(w.running());
        EXPECT_FALSE(w.Timer1->isActive());
        ASSERT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialogs.titles, QStringList{QString()});   // the program's title, "Slideshow"
        ASSERT_EQ(dialogs.messageButtons.size(), 1u);
        EXPECT_EQ(dialogs.messageButtons[0], MsgButtons::Ok);
    }
}

TEST_F(PlayerWindowTest, TicksCountThroughTheListAndWrap)
{
    writeList(QStringList{picture("a.png", Qt::red), picture("b.bmp", Qt::green)});
    Main w;
    quiet(w);
    const char* texts[] = {"1 / 2", "2 / 2", "1 / 2"};
    const int next[] = {1, 0, 1};
    const QColor shown[] = {Qt::red, Qt::green, Qt::red};
    for (int t = 0; t < 3; ++t) {
        clock.at = clock.at.addMSecs(5000);
        w.Timer1_Timer();
        EXPECT_EQ(w.Label1->text(), texts[t]);
        EXPECT_EQ(w.SlideIndex, next[t]);
        EXPECT_EQ(w.Picture1->image().pixelColor(w.Picture1->width() / 2, w.Picture1->height() / 2), shown[t]);
    }
    // The hidden boxes follow: the picture as loaded, the slide at Picture1's place.
    EXPECT_EQ(w.BackPic->image().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(w.ShowPic->geometry(), w.Picture1->geometry());
    EXPECT_EQ(w.ShowPic->image(), w.controls().ShowPic);
    EXPECT_EQ(w.Picture1->y(), 80);
}

TEST_F(PlayerWindowTest, OneUsableLineShowsOneOfOneAtEveryTick)
{
    const QString a = picture("a.png", Qt::blue);
    writeList(QByteArray("   \r\n") + a.toUtf8() + "\r\n\r\n");
    Main w;
    quiet(w);
    for (int t = 0; t < 4; ++t) {
        clock.at = clock.at.addMSecs(5003);
        w.Timer1_Timer();
        EXPECT_EQ(w.Label1->text(), "1 / 1");
        EXPECT_EQ(w.SlideIndex, 0);
    }
}

TEST_F(PlayerWindowTest, UnreadablePicturesArePassedOverAndNoneReadableChangesNothing)
{
    const QString missing = folder.file("weg.jpg");
    writeList(QStringList{missing, picture("b.png", Qt::green), missing});
    {
        Main w;
        quiet(w);
        w.Timer1_Timer();
        EXPECT_EQ(w.Label1->text(), "2 / 3");
        EXPECT_EQ(w.SlideIndex, 2);
        w.Timer1_Timer();   // 3 cannot be read, 1 neither: 2 again
        EXPECT_EQ(w.Label1->text(), "2 / 3");
        EXPECT_EQ(w.SlideIndex, 2);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    writeList(QStringList{missing, folder.file("ook-weg.png")});
    Main w;
    quiet(w);
    const QRect waiting = w.Picture1->geometry();
    for (int t = 0; t < 3; ++t)
        w.Timer1_Timer();
    EXPECT_EQ(w.Picture1->image(), waitingPicture());
    EXPECT_EQ(w.Picture1->geometry(), waiting);
    EXPECT_EQ(w.Label1->text(), QString());
    EXPECT_EQ(w.SlideIndex, 0);
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PlayerWindowTest, PauseButtonsKeepOneToTwentySeconds)
{
    writeList(QStringList{picture("a.png", Qt::red)});
    Main w;
    w.show();
    for (int i = 0; i < 5; ++i)
        w.PauzeKnop_Click(0);
    EXPECT_EQ(w.PauseSeconds, 1);
    EXPECT_EQ(w.Label2->text(), "Pauze 1");
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_TRUE(w.Timer1->isActive());
    for (int i = 0; i < 25; ++i)
        w.PauzeKnop_Click(1);
    EXPECT_EQ(w.PauseSeconds, 20);
    EXPECT_EQ(w.Label2->text(), "Pauze 20");
    EXPECT_EQ(w.Timer1->interval(), 20000);
    EXPECT_TRUE(w.Timer1->isActive());

    // A mouse click on the pictures does the same, and the keys stay with Picture1.
    QTest::mouseClick(w.PauzeKnop[0], Qt::LeftButton);
    EXPECT_EQ(w.Label2->text(), "Pauze 19");
    EXPECT_EQ(w.Timer1->interval(), 19000);
    QTest::mouseClick(w.PauzeKnop[1], Qt::LeftButton);
    EXPECT_EQ(w.Label2->text(), "Pauze 20");
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w.PauzeKnop[1]));
    if (QApplication::focusWidget()) {
        EXPECT_EQ(QApplication::focusWidget(), w.Picture1);
    }
}

TEST_F(PlayerWindowTest, EscapeDuringATransitionClosesTheWindowAndNothingPaintsAfterwards)
{
    writeList(QStringList{picture("a.png", Qt::red), picture("b.png", Qt::green)});
    Main w;
    w.show();
    const int k = 3;
    int painted = 0;
    QImage atEscape;
    w.controls().hooks.afterStep = [&](int step) {
        painted = step;
        if (step == k) {
            atEscape = w.Picture1->image();
            QTest::keyClick(w.Picture1, Qt::Key_Escape);
        }
    };
    w.Timer1_Timer();
    EXPECT_EQ(painted, k);
    EXPECT_FALSE(w.running());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Picture1->image(), atEscape);   // no further step
    EXPECT_EQ(w.SlideIndex, 0);                 // the tick did nothing more

    // A tick that was still due, or a pause click, paints nothing on the closed window.
    w.Timer1_Timer();
    w.PauzeKnop_Click(1);
    EXPECT_EQ(painted, k);
    EXPECT_EQ(w.Picture1->image(), atEscape);
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(PlayerWindowTest, ClosingTheWindowOrOtherKeys)
{
    writeList(QStringList{picture("a.png", Qt::red)});
    {
        Main w;
        w.show();
        int painted = 0;
        w.controls().hooks.afterStep = [&](int step) {
            painted = step;
            if (step == 2)
                w.close();   // the window manager's close, not a key
        };
        w.Timer1_Timer();
        EXPECT_EQ(painted, 2);
        EXPECT_FALSE(w.running());
        EXPECT_FALSE(w.Timer1->isActive());
    }
    Main w;
    w.show();
    QTest::keyClick(w.Picture1, Qt::Key_Space);
    QTest::keyClick(w.Picture1, Qt::Key_A);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer1->isActive());
    QTest::keyClick(&w, Qt::Key_Escape);   // Escape also when the focus has strayed
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.running());
}

TEST_F(PlayerWindowTest, APauseClickDuringATransitionLetsTheSlideFinish)
{
    writeList(QStringList{picture("a.png", Qt::red), picture("b.png", Qt::green)});
    Main w;
    w.show();
    int painted = 0;
    w.controls().hooks.afterStep = [&](int step) {
        painted = step;
        if (step == 1)
            QTest::mouseClick(w.PauzeKnop[1], Qt::LeftButton);
    };
    w.Timer1_Timer();
    EXPECT_GE(painted, 1);
    EXPECT_EQ(w.Label2->text(), "Pauze 6");
    EXPECT_EQ(w.Timer1->interval(), 6000);
    EXPECT_EQ(w.Label1->text(), "1 / 2");
    EXPECT_EQ(w.SlideIndex, 1);   // the slide came in whole
    EXPECT_TRUE(w.running());
}

TEST_F(PlayerWindowTest, OvergangsEffectPaintsTheComposedSlide)
{
    writeList(QStringList{picture("a.png", Qt::red)});
    Main w;
    quiet(w);
    w.Timer1_Timer();
    w.Picture1->clearImage();
    w.OvergangsEffect(0);   // at once
    EXPECT_EQ(w.Picture1->image(), w.controls().ShowPic);
}

} // namespace
} // namespace lumivex::player
