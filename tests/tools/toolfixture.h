#pragma once
// A main window with the tool windows registered, a working picture of the test's own and the
// dialogs answered by fakes.
#include "core/mainfixture.h"
#include "core/mainwindow.h"
#include "support/mainprobe.h"
#include "platform/picturebox.h"
#include "tools/toolwindow.h"

#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace lumivex::test {

// A picture whose every pixel tells its place: red = x mod 256, green = y mod 256, blue = x / 256 + 16 (y / 256).
inline QImage placePicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = qRgb(x % 256, y % 256, (x / 256) + 16 * (y / 256));
    }
    return img;
}

struct ToolTest : MainWindowTest {
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerToolWindows(*m);
    }
    void setPicture(const QImage& img)
    {
        ui(m).SlideBackPic->setImage(img);
        m->ScrollPicture();
    }
};

// Runs f once on the first visible window of class W, as soon as the event loop shows one
// (checked every 10 ms; given up after 10 s so that a test never hangs).
template <class W, class F>
void whenOpen(F f)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* win = qobject_cast<W*>(w); win && win->isVisible()) {
                timer->stop();
                timer->deleteLater();
                f(*win);
                return;
            }
        if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace lumivex::test
