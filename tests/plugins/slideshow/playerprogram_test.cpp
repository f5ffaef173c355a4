// The real Slideshow program on an X display: copied alone into a folder with its list, it
// passes over a missing picture and shows the first one it can read; Escape pressed as that
// slide comes in ends it with exit code 0.
#include "support/testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#ifdef LUMIVEX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace lumivex {
namespace {

QString builtPlayer() { return QStringLiteral(LUMIVEX_BUILD_DIR "/Lumivex/Plugins/Slideshow"); }

#ifdef LUMIVEX_HAVE_XCB
// Presses and releases Escape on every top-level window with the title, as the keyboard would;
// returns how many windows got it.
int pressEscapeOn(const QByteArray& title)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 0;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;

    // The key code of the Escape key sym in the server's key map.
    xcb_keycode_t escape = 0;
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    if (auto* map = xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr)) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        for (int k = 0; k < count && !escape; ++k)
            for (int s = 0; s < map->keysyms_per_keycode; ++s)
                if (syms[k * map->keysyms_per_keycode + s] == 0xFF1B)
                    escape = static_cast<xcb_keycode_t>(first + k);
        std::free(map);
    }

    int sent = 0;
    if (auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr)) {
        const xcb_window_t* windows = xcb_query_tree_children(tree);
        for (int i = 0; escape && i < xcb_query_tree_children_length(tree); ++i) {
            auto* name = xcb_get_property_reply(
                c, xcb_get_property(c, 0, windows[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 64), nullptr);
            if (!name)
                continue;
            const QByteArray text(static_cast<const char*>(xcb_get_property_value(name)),
                                  xcb_get_property_value_length(name));
            std::free(name);
            if (text != title)
                continue;
            for (const std::uint8_t type : {std::uint8_t(XCB_KEY_PRESS), std::uint8_t(XCB_KEY_RELEASE)}) {
                xcb_key_press_event_t ev{};
                ev.response_type = type;
                ev.detail = escape;
                ev.root = screen->root;
                ev.event = windows[i];
                ev.same_screen = 1;
                xcb_send_event(c, 0, windows[i],
                               type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                               reinterpret_cast<const char*>(&ev));
            }
            ++sent;
        }
        std::free(tree);
    }
    xcb_flush(c);
    xcb_disconnect(c);
    return sent;
}
#endif

// What the slideshow export copies beside its list is the built program itself: it carries no
// debug information (kept beside it as Slideshow.debug where the build has it), so it is small.
TEST(SlideshowProgramFile, CarriesNoDebugInformation)
{
    ASSERT_TRUE(QFile::exists(builtPlayer()));
    EXPECT_LT(QFileInfo(builtPlayer()).size(), 8 * 1024 * 1024);
    QByteArray sections;
    if (test::runTool(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), builtPlayer()},
                      &sections) == -1)
        GTEST_SKIP() << "readelf is not installed";
    EXPECT_TRUE(sections.contains(".text"));
    EXPECT_FALSE(sections.contains(".debug_info"));
}

// The program alone in a folder of its own, with a list of a missing picture and two that
// can be read, started there.
struct SlideshowProgram : testing::Test {
    QTemporaryDir dir;
    QProcess run;

    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display (runs under Xvfb)";
        ASSERT_TRUE(QFile::exists(builtPlayer()));
        const QString player = dir.filePath("Slideshow");
        ASSERT_TRUE(QFile::copy(builtPlayer(), player));
        ASSERT_TRUE(QFile::setPermissions(player, QFile::permissions(builtPlayer())));

        QStringList lines{dir.filePath("weg.jpg")};   // missing: passed over without a message
        const std::pair<const char*, QColor> pictures[] = {{"rood.png", QColor(255, 0, 0)},
                                                           {"groen.jpg", QColor(0, 255, 0)}};
        for (const auto& [name, colour] : pictures) {
            QImage img(400, 300, QImage::Format_RGB32);
            img.fill(colour);
            ASSERT_TRUE(img.save(dir.filePath(QString::fromLatin1(name))));
            lines << dir.filePath(QString::fromLatin1(name));
        }
        QFile list(dir.filePath("Slideshow.lst"));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        list.close();

        run.setWorkingDirectory(QDir::tempPath());   // the list is found beside the program, not here
        run.start(player, {});
        ASSERT_TRUE(run.waitForStarted(10000));
    }
    void TearDown() override
    {
        if (run.state() != QProcess::NotRunning) {
            run.kill();
            run.waitForFinished(10000);
        }
    }

    // Waits until the first slide comes in: the first tick falls after 5 seconds, and its
    // picture is red where the effect has reached the middle of the screen.
    bool firstSlideComesIn()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && run.state() == QProcess::Running) {
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
            QThread::msleep(50);
        }
        return false;
    }
};

TEST_F(SlideshowProgram, RunsPastItsFirstTickAndEndsOnSigterm)
{
    EXPECT_TRUE(firstSlideComesIn());
    EXPECT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(run.processId()), SIGTERM);
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);   // ended by the signal, not by itself
    const QByteArray err = run.readAllStandardError();
    EXPECT_FALSE(err.contains("QPainter")) << err.toStdString();
}

TEST_F(SlideshowProgram, EscapeAsTheSlideComesInEndsItWithExitCodeZero)
{
#ifndef LUMIVEX_HAVE_XCB
    GTEST_SKIP() << "needs the xcb library to press a key";
#else
    ASSERT_TRUE(firstSlideComesIn());
    EXPECT_GE(pressEscapeOn("Slideshow"), 1);
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    const QByteArray err = run.readAllStandardError();
    EXPECT_FALSE(err.contains("QPainter")) << err.toStdString();
#endif
}

} // namespace
} // namespace lumivex
