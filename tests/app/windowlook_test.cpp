// How the windows meet the eye: every window and every program opens wholly on the screen's
// available area, raised and active, under a real window manager (WindowsOnScreen.* and
// ProgramsOnScreen.* run under Xvfb with openbox at two screen sizes); a disabled control is
// drawn disabled.
#include "app/appwindows.h"
#include "controls/dialogbase.h"
#include "controls/form.h"
#include "platform/clipboard.h"
#include "plugins/neon/neonform.h"
#include "plugins/resize/resizewindow.h"
#include "plugins/slideshow/playerwindow.h"
#include "support/testutil.h"
#include "support/windowlook.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace lumivex::test {
namespace {

std::string report(const QStringList& faults) { return faults.join(u'\n').toStdString(); }

// Why the window manager's tests cannot run here; empty on an X display under a window manager.
QString noWindowManager()
{
    if (const QString why = qEnvironmentVariable("LUMIVEX_NO_WINDOW_MANAGER"); !why.isEmpty())
        return why;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsEmpty("LUMIVEX_WINDOW_MANAGER"))
        return QStringLiteral("needs an X display under a window manager (runs under Xvfb with openbox, "
                              "tests/support/withopenbox.sh)");
    return {};
}

#define SKIP_WITHOUT_WINDOW_MANAGER()                                   \
    if (const QString why = noWindowManager(); !why.isEmpty())          \
        GTEST_SKIP() << why.toStdString();

// What is wrong with where a shown window lies once the window manager has framed, mapped and
// activated it: its frame not wholly on its screen's available area, not centred there when the
// window gives no place of its own (centred: a window that covers its screen is not), or the
// window not active.  Empty when all is well.
QString placementFault(QWidget* w, bool centred)
{
    const bool frameless = w->isFullScreen() || (w->windowFlags() & Qt::FramelessWindowHint);
    // Framed: the frame's margins known and none below 0 (as they are while it is being framed).
    const auto settledNow = [&] {
        const QWindow* h = w->windowHandle();
        const QMargins m = h ? h->frameMargins() : QMargins();
        return h && h->isExposed() && w->isActiveWindow() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0
            && m.bottom() >= 0 && (frameless || !m.isNull());
    };
    bool settled = QTest::qWaitFor(settledNow, 5000);
    QTest::qWait(150);   // a last move of the window reaches the window manager
    settled = settled && QTest::qWaitFor(settledNow, 1000);
    QStringList faults;
    if (!settled)
        faults << QStringLiteral("niet omlijst, getoond en actief (omlijst: %1, actief: %2)")
                      .arg(!w->windowHandle()->frameMargins().isNull())
                      .arg(w->isActiveWindow());
    // The frame: the window's place with the window manager's margins around it (Qt's own frame
    // geometry can still read 1 x 1 for a while after the window was mapped).
    const QRect frame = w->geometry().marginsAdded(w->windowHandle()->frameMargins());
    const QRect area = w->screen()->availableGeometry();
    const auto text = [](const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    if (!area.contains(frame))
        faults << QStringLiteral("frame %1 buiten het scherm %2").arg(text(frame), text(area));
    // Centred, give or take the frame (a window that centres itself leaves its frame out).
    const QPoint off = frame.center() - area.center();
    const QMargins m = w->windowHandle()->frameMargins();
    if (centred && frame != w->screen()->geometry()
        && (std::abs(off.x()) > m.left() + m.right() + 1 || std::abs(off.y()) > m.top() + m.bottom() + 1))
        faults << QStringLiteral("frame %1 niet midden op het scherm %2").arg(text(frame), text(area));
    return faults.join(QStringLiteral("; "));
}

struct WindowsOnScreen : ProgramWindows {};

TEST_F(WindowsOnScreen, TheMainWindowAndEveryRegisteredWindowOpenWhollyOnTheScreen)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    QStringList faults;
    const auto check = [&](const QString& name, QWidget* w) {
        // The magnifier opens beside the main window.
        if (const QString fault = placementFault(w, name != QLatin1String("Loep")); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
    };
    check(QStringLiteral("Main"), m.get());
    int opened = 0;
    for (WindowId id : commandWindowIds()) {
        if (m->menus().available(id) && openWindow(id, [&](QWidget* w) { check(windowName(id), w); }))
            ++opened;
    }
    EXPECT_GE(opened, 13);
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

// The magnifier's place beside the main window, dragged half off the screen to the right, would
// cut it: it opens moved inside.
TEST_F(WindowsOnScreen, AWindowWhosePlaceWouldCutItIsMovedInside)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    ASSERT_TRUE(placementFault(m.get(), true).isEmpty());
    const QRect area = m->screen()->availableGeometry();
    m->move(area.right() - m->width() / 2, area.top());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->frameGeometry().right() > area.right(); }, 3000));
    QString fault;
    ASSERT_TRUE(openWindow(WindowId::Loep, [&](QWidget* w) { fault = placementFault(w, false); }));
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

// The three programs of Plugins as they start beside Lumivex: another program's window (here
// one without a frame, so that the programs learn nothing of the frame from it) holds the
// middle of the screen.
TEST(ProgramsOnScreen, ResizeNeonAndSlideshowOpenWhollyOnTheScreen)
{
    SKIP_WITHOUT_WINDOW_MANAGER();
    TempProgramFolder folder;
    FakeDialogs dialogs;
    QWidget lumivex(nullptr, Qt::FramelessWindowHint);
    lumivex.resize(700, 500);
    lumivex.move(lumivex.screen()->availableGeometry().center() - lumivex.rect().center());
    lumivex.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lumivex));
    QStringList faults;
    const auto check = [&](const QString& name, QWidget* w) {
        w->show();
        if (const QString fault = placementFault(w, true); !fault.isEmpty())
            faults << name + QStringLiteral(": ") + fault;
        w->hide();
    };
    {
        resize::Main window;
        check(QStringLiteral("Resize"), &window);
    }
    {
        MemoryClipboard board;
        board.setImage(seededImage(40, 30, 4));
        neon::NeonForm form;
        form.endProgram = [] {};
        check(QStringLiteral("Neon"), &form);
    }
    {
        QImage slide(160, 120, QImage::Format_RGB32);
        slide.fill(Qt::red);
        ASSERT_TRUE(slide.save(folder.file(QStringLiteral("a.png"))));
        QFile list(folder.file(QStringLiteral("Slideshow.lst")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(folder.file(QStringLiteral("a.png")).toUtf8() + "\r\n");
        list.close();
        player::Main window;
        ASSERT_TRUE(window.loaded());
        check(QStringLiteral("Slideshow"), &window);
    }
    EXPECT_TRUE(faults.isEmpty()) << report(faults);
}

// The look of a disabled control: the colour helpers leave the disabled text to the style; a
// colour set for every group is found.
TEST(DisabledLook, AColourForEveryGroupHidesTheDisabledLookAndIsFound)
{
    QWidget window;
    window.setObjectName(QStringLiteral("Form"));
    auto* everyGroup = new QLabel(QStringLiteral("Tekst"), &window);
    everyGroup->setObjectName(QStringLiteral("Label1"));
    QPalette p = everyGroup->palette();
    p.setColor(QPalette::WindowText, QColor(64, 64, 64));
    everyGroup->setPalette(p);
    auto* helped = new QLabel(QStringLiteral("Tekst"), &window);
    helped->setObjectName(QStringLiteral("Label2"));
    setControlText(helped, QColor(64, 64, 64));
    auto* button = new QPushButton(QStringLiteral("Knop"), &window);
    button->setObjectName(QStringLiteral("Knop"));
    setControlText(button, QColor(230, 230, 250), {QPalette::ButtonText});
    auto* option = new QRadioButton(QStringLiteral("Optie"), &window);
    option->setObjectName(QStringLiteral("Option1"));
    setControlColours(option, QColor(20, 20, 40), QColor(230, 230, 250));
    auto* hidden = new QLabel(QStringLiteral("Tekst"), &window);
    hidden->setPalette(p);
    hidden->hide();
    for (QWidget* w : {static_cast<QWidget*>(everyGroup), static_cast<QWidget*>(helped),
                       static_cast<QWidget*>(button), static_cast<QWidget*>(option), static_cast<QWidget*>(hidden)})
        w->setEnabled(false);
    window.show();

    EXPECT_EQ(disabledLookFaults(&window),
              QStringList{QStringLiteral("Form/Label1: uitgeschakeld maar in de kleur van ingeschakeld (#404040)")});
    EXPECT_EQ(helped->palette().color(QPalette::Active, QPalette::WindowText), QColor(64, 64, 64));
    EXPECT_EQ(option->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(230, 230, 250));
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(230, 230, 250));
}

// How near the caption of an option button comes to the colour: the smallest difference of a
// channel over the pixels of its caption as drawn.
int nearestTo(const QImage& drawn, const QRadioButton* option, const QColor& c)
{
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    const QRect caption = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, option) & drawn.rect();
    int nearest = 255;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor p = drawn.pixelColor(x, y);
            nearest = std::min(nearest, std::max({std::abs(p.red() - c.red()), std::abs(p.green() - c.green()),
                                                  std::abs(p.blue() - c.blue())}));
        }
    return nearest;
}

// The print window's "A3" (from 16 pictures a page) and "Pdf bestand" (from 6) are drawn
// disabled: their captions lose the window's text colour for the style's grey.
TEST_F(ProgramWindows, ThePrintWindowDrawsItsDisabledOptionsDisabled)
{
    bool checked = false;
    const bool opened = openWindow(WindowId::Afdrukken, [&](QWidget* w) {
        auto* layouts = w->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        ASSERT_NE(layouts, nullptr);
        layouts->setValue(16);
        for (const char* name : {"Formaat_1", "Option1_2"}) {
            SCOPED_TRACE(name);
            auto* option = w->findChild<QRadioButton*>(QLatin1String(name));
            ASSERT_NE(option, nullptr);
            EXPECT_FALSE(option->isEnabled());
            const QColor text = option->palette().color(QPalette::Active, QPalette::WindowText);
            const QImage disabled = option->grab().toImage();
            option->setEnabled(true);
            const QImage enabled = option->grab().toImage();
            option->setEnabled(false);
            EXPECT_LE(nearestTo(enabled, option, text), 16);
            EXPECT_GE(nearestTo(disabled, option, text), 64);
        }
        EXPECT_TRUE(disabledLookFaults(w).isEmpty()) << report(disabledLookFaults(w));
        checked = true;
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(checked);
}

} // namespace
} // namespace lumivex::test
