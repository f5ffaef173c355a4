// Screen capture with our own pointer arrow, and the wallpaper command.
#include "core/screencapture.h"
#include "platform/screen.h"
#include "platform/wallpaper.h"
#include "support/testutil.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <QCursor>
#include <QWidget>
#include <QCoreApplication>
#include <QApplication>
#include <QMenu>
#include <QPaintEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace lumivex {
namespace {

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }
const QRgb kScreen = qRgb(40, 80, 120);

QImage screenPicture(int w = 320, int h = 200)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kScreen);
    return img;
}

// The pixels the arrow changed.
QRect changed(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (px(img, x, y) != kScreen)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(ScreenCapture, ArrowTipNinePixelsUpAndLeftOfThePointer)
{
    FixedScreen screen(screenPicture(), QPoint(100, 80));
    QImage shot = GrabScreen();
    ASSERT_EQ(shot.size(), QSize(320, 200));
    DrawMouseCursor(shot);

    EXPECT_EQ(px(shot, 91, 71), qRgb(0, 0, 0));          // the tip
    EXPECT_EQ(px(shot, 91, 81), qRgb(0, 0, 0));          // its left edge
    EXPECT_EQ(px(shot, 93, 79), qRgb(255, 255, 255));    // inside
    const QRect r = changed(shot);
    EXPECT_EQ(r.topLeft(), QPoint(91, 71));
    EXPECT_LE(r.width(), kCursorSize);
    EXPECT_LE(r.height(), kCursorSize);
}

TEST(ScreenCapture, ArrowAtTheScreenEdgeIsClipped)
{
    FixedScreen screen(screenPicture(), QPoint(3, 2));
    QImage shot = GrabScreen();
    DrawMouseCursor(shot);
    const QRect r = changed(shot);
    EXPECT_EQ(r.topLeft(), QPoint(0, 0));
    EXPECT_LT(r.right(), 12);

    screen.setPointer(QPoint(2000, 2000));   // on another screen: nothing shows
    QImage other = GrabScreen();
    DrawMouseCursor(other);
    EXPECT_TRUE(changed(other).isNull());
}

TEST(ScreenCapture, WithoutMainWindowHidesAroundTheGrab)
{
    FixedScreen screen(screenPicture(), QPoint(50, 50));
    std::vector<std::string> events;
    auto hide = [&] { events.push_back("hide@" + std::to_string(screen.grabs)); };
    auto show = [&] { events.push_back("show@" + std::to_string(screen.grabs)); };

    const QImage with = captureScreenPicture(1, hide, show);
    EXPECT_FALSE(with.isNull());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(px(with, 41, 41), qRgb(0, 0, 0));

    const QImage without = captureScreenPicture(2, hide, show);
    EXPECT_EQ(events, (std::vector<std::string>{"hide@1", "show@2"}));
    EXPECT_EQ(without, with);

    EXPECT_TRUE(captureScreenPicture(3, hide, show).isNull());
    EXPECT_EQ(screen.grabs, 2);
    EXPECT_EQ(captureSizeText({1920, 1080}), QStringLiteral("Grootte afbeelding...: 1920 x 1080 Pixels"));
}

// A screen that notes, at the grab, whether a menu was still open and whether the window
// below it had been painted again.
class WatchingScreen final : public ScreenSource {
public:
    WatchingScreen() { setScreenSource(this); }
    ~WatchingScreen() override { setScreenSource(nullptr); }
    QImage grabPrimaryScreen() override
    {
        menuOpen = QApplication::activePopupWidget() != nullptr;
        paintsAtGrab = paints;
        eventsRunAtGrab = eventsRun;
        return screenPicture();
    }
    QPoint pointerPosition() override { return {5, 5}; }
    bool menuOpen = true;
    int paints = 0;
    int paintsAtGrab = -1;
    bool eventsRun = false;
    bool eventsRunAtGrab = false;
};

class PaintCounter final : public QWidget {
public:
    explicit PaintCounter(WatchingScreen& screen) : screen_(screen) {}

protected:
    void paintEvent(QPaintEvent*) override { ++screen_.paints; }

private:
    WatchingScreen& screen_;
};

TEST(ScreenCapture, TheMenuIsGoneAndTheScreenRepaintedBeforeTheGrab)
{
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        WatchingScreen screen;
        PaintCounter below(screen);
        below.setGeometry(0, 0, 200, 150);
        below.show();
        QCoreApplication::processEvents();
        QMenu menu(QStringLiteral("Help"));
        menu.addAction(QStringLiteral("Met Lumivex"));
        menu.popup(QPoint(20, 20));
        ASSERT_EQ(QApplication::activePopupWidget(), &menu);
        // What the menu covered waits for its repaint, as the command runs from the menu.
        screen.paints = 0;
        below.update();
        QTimer::singleShot(0, [&] { screen.eventsRun = true; });

        const QImage shot = captureScreenPicture(index, [&] { below.hide(); below.show(); });
        EXPECT_FALSE(shot.isNull());
        EXPECT_FALSE(screen.menuOpen);
        EXPECT_TRUE(screen.eventsRunAtGrab);
        EXPECT_GE(screen.paintsAtGrab, 1);
        EXPECT_FALSE(menu.isVisible());
    }
}

TEST(ScreenCapture, RealScreenUnderADisplay)
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no display";
    // A known window on the screen, and the pointer over it.
    QWidget known;
    known.setWindowFlag(Qt::FramelessWindowHint);
    known.setGeometry(100, 120, 200, 150);
    QPalette pal = known.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    known.setPalette(pal);
    known.setAutoFillBackground(true);
    known.show();
    QCursor::setPos(200, 200);
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    const QImage shot = captureScreenPicture(1);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.format(), QImage::Format_RGB32);
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(shot.size(), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_EQ(QColor(shot.pixel(120, 140)), QColor(10, 200, 30));   // the window, away from the arrow
    // Our arrow: its tip 9 pixels up and left of the pointer, black on the green window.
    EXPECT_EQ(shot.pixel(191, 191), qRgb(0, 0, 0));
}

class Wallpaper : public ::testing::Test {
protected:
    QImage picture()
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(qRgb(12, 34, 56));
        img.setPixel(5, 7, qRgb(200, 100, 0));
        return img;
    }
    test::FakeDialogs dialogs;
    RecordingWallpaperSetter desktop;
    QTemporaryDir dir;
};

TEST_F(Wallpaper, NoChangesNothing)
{
    dialogs.answers.push_back(MsgAnswer::No);
    EXPECT_FALSE(MaakWallpaper(picture(), nullptr, dir.path()));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Afbeelding opslaan als bureaublad foto? "));
    EXPECT_EQ(dialogs.titles[0], QStringLiteral(" Windows Wallpaper"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Wallpaper.bmp"))));
    EXPECT_TRUE(desktop.files.isEmpty());
}

TEST_F(Wallpaper, YesSavesTheBmpAndSetsIt)
{
    dialogs.answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(MaakWallpaper(picture(), nullptr, dir.path()));
    const QString file = dir.filePath(QStringLiteral("Wallpaper.bmp"));
    EXPECT_EQ(desktop.files, QStringList{file});
    EXPECT_EQ(dialogs.messages.size(), 1);   // only the question
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), QSize(64, 48));
    EXPECT_EQ(px(back, 5, 7), qRgb(200, 100, 0));
    EXPECT_EQ(px(back, 0, 0), qRgb(12, 34, 56));

    // A second time overwrites the file.
    dialogs.answers.push_back(MsgAnswer::Yes);
    QImage other = picture();
    other.fill(Qt::red);
    EXPECT_TRUE(MaakWallpaper(other, nullptr, dir.path()));
    EXPECT_EQ(px(QImage(file), 5, 7), qRgb(255, 0, 0));
}

TEST_F(Wallpaper, UnknownDesktopSaysWhereTheFileIs)
{
    desktop.answer = false;
    dialogs.answers.push_back(MsgAnswer::Yes);
    EXPECT_FALSE(MaakWallpaper(picture(), nullptr, dir.path()));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(dir.filePath(QStringLiteral("Wallpaper.bmp"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Wallpaper.bmp"))));
}

TEST_F(Wallpaper, FileThatCannotBeWrittenIsReported)
{
    // A folder below a plain file cannot be made, not even by root.
    const QString blocker = dir.filePath(QStringLiteral("plain"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    dialogs.answers.push_back(MsgAnswer::Yes);
    EXPECT_FALSE(MaakWallpaper(picture(), nullptr, blocker + QStringLiteral("/sub")));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("niet worden opgeslagen")));
    EXPECT_TRUE(desktop.files.isEmpty());
}

TEST_F(Wallpaper, DefaultFolderIsTheDataFolder)
{
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    dialogs.answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(MaakWallpaper(picture()));
    if (old.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", old);
    EXPECT_EQ(desktop.files, QStringList{dir.path() + QStringLiteral("/Lumivex/Wallpaper.bmp")});
}

TEST(WallpaperDesktops, KindAndCommands)
{
    EXPECT_EQ(desktopKindFrom(QStringLiteral("ubuntu:GNOME")), DesktopKind::Gnome);
    EXPECT_EQ(desktopKindFrom(QStringLiteral("GNOME")), DesktopKind::Gnome);
    EXPECT_EQ(desktopKindFrom(QStringLiteral("XFCE")), DesktopKind::Xfce);
    EXPECT_EQ(desktopKindFrom(QStringLiteral("KDE")), DesktopKind::Unknown);
    EXPECT_EQ(desktopKindFrom(QString()), DesktopKind::Unknown);

    const auto gnome = gnomeWallpaperCommands(QStringLiteral("/home/a b/Wallpaper.bmp"));
    ASSERT_EQ(gnome.size(), 2u);
    EXPECT_EQ(gnome[0].program, QStringLiteral("gsettings"));
    EXPECT_EQ(gnome[0].arguments, (QStringList{"set", "org.gnome.desktop.background", "picture-uri",
                                               "file:///home/a%20b/Wallpaper.bmp"}));
    EXPECT_EQ(gnome[1].arguments[2], QStringLiteral("picture-uri-dark"));

    const auto xfce = xfceWallpaperCommands(QStringLiteral("/w.bmp"),
                                            {"/backdrop/screen0/monitor0/workspace0/last-image",
                                             "/backdrop/screen0/monitor0/workspace0/image-style",
                                             "/backdrop/screen0/monitorHDMI-1/workspace1/last-image"});
    ASSERT_EQ(xfce.size(), 2u);
    EXPECT_EQ(xfce[1].arguments, (QStringList{"-c", "xfce4-desktop", "-p",
                                              "/backdrop/screen0/monitorHDMI-1/workspace1/last-image", "-s", "/w.bmp"}));
    const auto fresh = xfceWallpaperCommands(QStringLiteral("/w.bmp"), {});
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_TRUE(fresh[0].arguments.contains(QStringLiteral("-n")));
}

} // namespace
} // namespace lumivex
