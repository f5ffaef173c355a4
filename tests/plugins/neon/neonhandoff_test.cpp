#include "handoffpicture.h"
#include "platform/clipboard.h"
#include "platform/pixels.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lumivex;

// On a real X display the clipboard's contents live in their owner: a program that hands a
// picture over must outlive its window until another program has taken the clipboard.
TEST(NeonHandOffOnX11, ThePictureOutlivesTheWindowAndTheHelperEndsWhenTheClipboardIsTaken)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display; runs as NeonHandOff.UnderXvfb";
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(NEON_HANDOFF_HELPER), {});
    ASSERT_TRUE(helper.waitForStarted(10000));
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    EXPECT_EQ(helper.readLine().trimmed(), "ready");

    // The helper's window is closed; its picture is on the clipboard all the same.
    const QImage expected = neon::test::handOffPicture();
    QImage got;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        got = clipboard().image();
        if (!got.isNull())
            break;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(toWorkingFormat(got), expected);
    EXPECT_EQ(helper.state(), QProcess::Running);

    // Taking the clipboard lets the helper end.
    // The test plays Lumivex: a program with a window, whose events keep its idea of the X
    // server's time current (without one, taking the selection did not reach the helper).
    QWidget window;
    window.show();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QImage ours(3, 3, QImage::Format_RGB32);
    ours.fill(Qt::red);
    clipboard().setImage(ours);
    EXPECT_TRUE(clipboard().ownsClipboard());
    clock.restart();
    while (helper.state() != QProcess::NotRunning && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        helper.waitForFinished(50);
    }
    ASSERT_EQ(helper.state(), QProcess::NotRunning) << "the helper still waits";
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
}
