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
    // The test plays Lumivex: a program with a window (whose events keep its idea of the X
    // server's time current), which put its working picture on the clipboard and started Neon.
    QWidget window;
    window.show();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QImage working(4, 4, QImage::Format_RGB32);
    working.fill(Qt::blue);
    clipboard().clear();
    clipboard().setImage(working);
    ASSERT_TRUE(clipboard().ownsClipboard());

    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QStringLiteral(NEON_HANDOFF_HELPER), {});
    ASSERT_TRUE(helper.waitForStarted(10000));
    ASSERT_TRUE(helper.waitForReadyRead(10000));
    EXPECT_EQ(helper.readLine().trimmed(), "ready");

    // The helper's window is closed; its picture is on the clipboard all the same, and the
    // clipboard is no longer ours.
    const QImage expected = neon::test::handOffPicture();
    QImage got;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        got = clipboard().image();
        if (!got.isNull() && got.size() == expected.size())
            break;
        QThread::msleep(50);
    }
    ASSERT_FALSE(got.isNull());
    EXPECT_EQ(toWorkingFormat(got), expected);
    EXPECT_FALSE(clipboard().ownsClipboard());
    EXPECT_EQ(helper.state(), QProcess::Running);

    // Pasting takes the picture over as our own (as "Klembord (Neon effect)" does), which lets
    // the helper end.  The paste follows a user's click in Lumivex, whose event brings the X
    // server's time up to date; a change of the window's title does the same here.
    window.setWindowTitle(QStringLiteral("Lumivex"));
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    clipboard().setImage(got);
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
