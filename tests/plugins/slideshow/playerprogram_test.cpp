// The real Slideshow program on an X display: copied alone into a folder with its list, it
// passes over a missing picture and shows the first one it can read.
#include "support/testutil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace lumivex {
namespace {

QString builtPlayer() { return QStringLiteral(LUMIVEX_BUILD_DIR "/Lumivex/Plugins/Slideshow"); }

TEST(SlideshowProgram, RunsPastItsFirstTickAndEndsOnSigterm)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (runs under Xvfb)";
    ASSERT_TRUE(QFile::exists(builtPlayer()));
    QTemporaryDir dir;
    const QString player = dir.filePath("Slideshow");
    ASSERT_TRUE(QFile::copy(builtPlayer(), player));
    ASSERT_TRUE(QFile::setPermissions(player, QFile::permissions(builtPlayer())));

    QStringList lines{dir.filePath("weg.jpg")};   // missing: passed over without a message
    const std::pair<const char*, QColor> pictures[] = {{"rood.png", QColor(255, 0, 0)}, {"groen.jpg", QColor(0, 255, 0)}};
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

    QProcess run;
    run.setWorkingDirectory(QDir::tempPath());   // the list is found beside the program, not here
    run.start(player, {});
    ASSERT_TRUE(run.waitForStarted(10000));

    // The first tick comes after 5 seconds; its slide fills the middle of the screen in red.
    auto middleIsRed = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QImage shot = screen->grabWindow(0).toImage();
        const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    bool red = false;
    QElapsedTimer waited;
    waited.start();
    while (!red && waited.elapsed() < 60000 && run.state() == QProcess::Running) {
        QThread::msleep(200);
        red = middleIsRed();
    }
    EXPECT_TRUE(red) << "no slide after " << waited.elapsed() << " ms";
    EXPECT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(run.processId()), SIGTERM);
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);   // ended by the signal, not by itself
    const QByteArray err = run.readAllStandardError();
    EXPECT_FALSE(err.contains("QPainter")) << err.toStdString();
}

} // namespace
} // namespace lumivex
