// The full-screen slideshow window: its load steps, Escape in the middle of an effect, ticks
// that do not nest, and its registration with the main window.
#include "slideshow/slideform.h"

#include "core/algemeen.h"
#include "core/mainfixture.h"
#include "core/mainmenus.h"
#include "core/windowids.h"
#include "slideshow/fixedclock.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "slideshow/slideshowwindows.h"
#include "support/mainprobe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

using test::FixedClock;

struct SlideFormTest : test::MainWindowTest {
    QTemporaryDir pics;
    int savedPause = 5;

    void SetUp() override
    {
        test::MainWindowTest::SetUp();
        savedPause = algemeen().SlidePauseSeconds;
        for (auto [name, colour] : {std::pair{"a.png", Qt::red}, {"b.bmp", Qt::green}, {"c.png", Qt::blue}}) {
            QImage img(160, 120, QImage::Format_RGB32);
            img.fill(colour);
            ASSERT_TRUE(img.save(pics.filePath(QString::fromLatin1(name))));
        }
        ASSERT_TRUE(test::ui(m).Dir1->setPath(pics.path()));
        ASSERT_EQ(test::ui(m).List1->count(), 3);
    }
    void TearDown() override { algemeen().SlidePauseSeconds = savedPause; }

    static void postEscape(QWidget* to)
    {
        QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
};

TEST_F(SlideFormTest, LoadShowsTheWaitingPictureAndStartsTheTimer)
{
    algemeen().ItemCounter = 7;
    SlideForm f(*m);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f.objectName(), "SlideForm");
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.geometry().size(), screen.size());
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(20, 20, 40));
    EXPECT_EQ(algemeen().ItemCounter, 0);

    // 1590 x 2310 twips at the screen's middle - (600, 250) twips.
    EXPECT_EQ(f.Picture1->geometry(),
              QRect((screen.width() * 15 / 2 - 600) / 15, (screen.height() * 15 / 2 - 250) / 15, 106, 154));
    EXPECT_EQ(f.Picture1->image(), waitingPicture());
    EXPECT_EQ(f.Picture1->background(), QColor(20, 20, 40));
    EXPECT_EQ(f.Label1->pos(), QPoint(10, 10));
    EXPECT_EQ(f.Label1->text(), QString());
    EXPECT_EQ(f.Label1->palette().color(QPalette::WindowText), QColor(90, 90, 110));
    EXPECT_DOUBLE_EQ(f.Label1->font().pointSizeF(), 9.75);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 5000);
}

TEST_F(SlideFormTest, PauseTenAndPauseZero)
{
    algemeen().SlidePauseSeconds = 10;
    {
        SlideForm f(*m);
        EXPECT_TRUE(f.Timer1->isActive());
        EXPECT_EQ(f.Timer1->interval(), 10000);
    }
    algemeen().SlidePauseSeconds = 0;
    SlideForm f(*m);
    EXPECT_FALSE(f.Timer1->isActive());   // the waiting picture stays until Escape
}

TEST_F(SlideFormTest, TicksShowThePicturesOfTheListInTurn)
{
    SlideForm f(*m);
    f.controls().hooks.pump = [] {};
    const char* texts[] = {"1 / 3", "2 / 3", "3 / 3", "1 / 3"};
    for (const char* text : texts) {
        f.Timer1_Timer();
        EXPECT_EQ(f.Label1->text(), text);
    }
    EXPECT_EQ(algemeen().ItemCounter, 1);
    EXPECT_EQ(f.Picture1->height(), (QGuiApplication::primaryScreen()->geometry().height() * 15 - 2400) / 15);
    EXPECT_EQ(f.Picture1->y(), 80);
}

TEST_F(SlideFormTest, EscapeAfterStepKEndsTheShowThere)
{
    FixedClock clock;
    const int effect = drawTransitionEffect();   // the tick draws the same from the same clock
    SlideForm f(*m);
    f.show();
    const int k = 3;
    int painted = 0;
    QImage atEscape;
    f.controls().hooks.afterStep = [&](int step) {
        painted = step;
        if (step == k) {
            atEscape = f.Picture1->image();
            postEscape(f.Picture1);
        }
    };
    f.Timer1_Timer();
    EXPECT_EQ(painted, k);
    EXPECT_FALSE(f.running());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.Picture1->image(), atEscape);   // no further step
    EXPECT_EQ(algemeen().ItemCounter, 0);        // the tick did nothing more

    // The picture shows exactly the first k steps of the effect.
    const TransitionPlan plan = transitionPlan(effect, f.Picture1->width(), f.Picture1->height());
    ASSERT_GT(plan.steps.size(), static_cast<std::size_t>(k));
    QImage expected(f.Picture1->size(), QImage::Format_RGB32);
    expected.fill(QColor(20, 20, 40));
    TransitionPainter painter(plan, false);
    for (int s = 0; s < k; ++s)
        painter.paintStep(expected, f.controls().ShowPic, s);
    EXPECT_EQ(f.Picture1->image(), expected);

    // A tick that was still due does nothing once the show has ended.
    f.Timer1_Timer();
    EXPECT_EQ(painted, k);
}

TEST_F(SlideFormTest, ClosingTheWindowInAnEffectEndsTheShowToo)
{
    SlideForm f(*m);
    f.show();
    int painted = 0;
    f.controls().hooks.afterStep = [&](int step) {
        painted = step;
        if (step == 2)
            f.close();   // the window manager's close, not a key
    };
    f.Timer1_Timer();
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(f.running());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SlideFormTest, OtherKeysDoNothing)
{
    SlideForm f(*m);
    f.show();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Picture1, &space);
    f.Picture1_KeyDown(32, 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Timer1->isActive());
    f.Picture1_KeyDown(27, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(SlideFormTest, ATimerTickDuringAnEffectStartsNoSecondEffect)
{
    SlideForm f(*m);
    f.show();
    int effects = 0;
    f.controls().hooks.afterStep = [&](int step) {
        if (step != 1)
            return;
        ++effects;
        if (effects == 1)
            f.Timer1_Timer();   // falls due in the middle of the first slide's effect
    };
    f.Timer1_Timer();
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(f.Label1->text(), "1 / 3");
    EXPECT_EQ(algemeen().ItemCounter, 1);
}

TEST_F(SlideFormTest, OvergangsEffectPaintsTheComposedSlide)
{
    SlideForm f(*m);
    f.controls().hooks.pump = [] {};
    f.Timer1_Timer();
    f.Picture1->clearImage();
    f.OvergangsEffect(0);   // at once
    EXPECT_EQ(f.Picture1->image(), f.controls().ShowPic);
}

TEST_F(SlideFormTest, RegisteredWithTheMainWindow)
{
    EXPECT_FALSE(m->menus().available(WindowId::SlideForm));
    registerSlideshowWindows(*m);
    ASSERT_TRUE(m->menus().available(WindowId::SlideForm));

    QString opened;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        opened = w->objectName();
        modal = w->isModal();
        postEscape(w->findChild<PictureBox*>("Picture1"));
    });
    m->Menu_Click("AfbeeldingSlideshow", 1);   // returns when the show has closed
    EXPECT_EQ(opened, "SlideForm");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// On a real display: the window covers the screen and Escape closes it.
TEST(SlideFormDisplay, CoversTheScreenAndEscapeClosesIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (runs under Xvfb)";
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    Main m;
    SlideForm f(m);
    bool covered = false, focused = false;
    QTimer::singleShot(300, [&] {
        const QRect screen = f.screen()->geometry();
        covered = f.isVisible() && f.frameGeometry() == screen;
        focused = QApplication::focusWidget() == f.Picture1;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.Picture1;
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QTimer::singleShot(10000, &f, [&] { f.reject(); });   // never hang the test
    f.exec();
    EXPECT_TRUE(covered);
    EXPECT_TRUE(focused);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
}

} // namespace
} // namespace lumivex
