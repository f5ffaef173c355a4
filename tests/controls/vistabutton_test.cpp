// The hover button as a widget: its hover state machine driven by a fake pointer and timer,
// the Space key, focus, the tab stop, its events and its persisted settings.
#include "controls/controlplatform.h"
#include "controls/propertybag.h"
#include "controls/surface.h"
#include "controls/vistabutton.h"
#include "controls/vistaface.h"
#include "platform/pixels.h"
#include "platform/vb.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace lumivex;
using namespace lumivex::controls;

namespace {

// The pointer lies over `under`; timers tick when the test says so.
class FakePlatform : public ControlPlatform {
public:
    struct Timer {
        QObject* owner;
        QString name;
        int interval;
        std::function<void()> tick;
        bool alive = true;
    };

    FakePlatform() { setControlPlatform(this); }
    ~FakePlatform() override { setControlPlatform(nullptr); }

    QPoint pointerPosition() const override { return {}; }
    QWidget* widgetAt(const QPoint&) const override { return under; }
    std::unique_ptr<ChildTimer> addTimer(QObject* owner, const QString& name, int intervalMs,
                                         std::function<void()> tick) override
    {
        auto t = std::make_shared<Timer>(Timer{owner, name, intervalMs, std::move(tick)});
        timers.push_back(t);
        struct Handle : ChildTimer {
            std::shared_ptr<Timer> t;
            ~Handle() override { t->alive = false; }
        };
        auto h = std::make_unique<Handle>();
        h->t = t;
        return h;
    }

    int running() const
    {
        int n = 0;
        for (const auto& t : timers)
            n += t->alive ? 1 : 0;
        return n;
    }
    void tick()
    {
        for (auto t : std::vector<std::shared_ptr<Timer>>(timers))
            if (t->alive) {
                auto f = t->tick;   // the tick may remove its own timer
                f();
            }
    }

    QWidget* under = nullptr;
    std::vector<std::shared_ptr<Timer>> timers;
};

class VistaButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        button = new VistaButton(window.get(), QStringLiteral("OkKnop"));
        button->setGeometry(10, 10, 75, 22);
        window->resize(200, 100);
        window->show();
        connectLog();
    }

    void connectLog()
    {
        auto* b = button;
        QObject::connect(b, &VistaButton::Click, [this] { log.push_back("Click"); });
        QObject::connect(b, &VistaButton::MouseIn, [this] { log.push_back("MouseIn"); });
        QObject::connect(b, &VistaButton::MouseOut, [this] { log.push_back("MouseOut"); });
        auto mouse = [this](const char* name) {
            return [this, name](int button, int shift, float x, float y) {
                log.push_back(QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y).toStdString());
            };
        };
        QObject::connect(b, &VistaButton::MouseDown, mouse("MouseDown"));
        QObject::connect(b, &VistaButton::MouseUp, mouse("MouseUp"));
        QObject::connect(b, &VistaButton::MouseMove, [this](int, int, float, float) { log.push_back("MouseMove"); });
        QObject::connect(b, &VistaButton::KeyDown,
                         [this](int code, int shift) { log.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift)); });
        QObject::connect(b, &VistaButton::KeyUp,
                         [this](int code, int shift) { log.push_back("KeyUp " + std::to_string(code) + " " + std::to_string(shift)); });
        QObject::connect(b, &VistaButton::KeyPress,
                         [this](int ascii) { log.push_back("KeyPress " + std::to_string(ascii)); });
    }

    void mouse(QEvent::Type type, QPointF pos, Qt::MouseButton which = Qt::NoButton,
               Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent e(type, pos, button->mapToGlobal(pos), which, held, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &e);
    }
    void moveTo(QPointF pos, Qt::MouseButtons held = Qt::NoButton)
    {
        platform.under = button->rect().contains(pos.toPoint()) ? button : window.get();
        mouse(QEvent::MouseMove, pos, Qt::NoButton, held);
    }
    void press(QPointF pos) { mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
    void release(QPointF pos) { mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
    void key(QEvent::Type type, int k, const QString& text, bool repeat = false)
    {
        QKeyEvent e(type, k, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(button, &e);
    }
    void focus(QEvent::Type type)
    {
        QFocusEvent e(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(button, &e);
    }
    void pointerAway() { platform.under = window.get(); }

    FakePlatform platform;
    std::unique_ptr<QWidget> window;
    VistaButton* button = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(VistaButtonTest, NewButtonStartsWithItsHostNameAndTheDefaults)
{
    EXPECT_EQ(button->objectName(), "OkKnop");
    EXPECT_EQ(button->caption(), "OkKnop");
    EXPECT_EQ(button->text(), "OkKnop");
    EXPECT_EQ(button->foreColor(), 0);
    EXPECT_EQ(button->font().family(), "Arial");
    EXPECT_EQ(button->pictures(), 2);
    EXPECT_TRUE(button->useMaskColor());
    EXPECT_EQ(button->maskColor(), 0x00FF00);
    EXPECT_TRUE(button->enabledProperty());
    EXPECT_FALSE(button->noBackground());
    EXPECT_EQ(button->backColor(), kButtonFaceColor);
    EXPECT_EQ(button->pictureOffset(), 0);
    EXPECT_EQ(button->visualState(), kStateNormal);
    EXPECT_TRUE(button->tabStop());
    EXPECT_FALSE(button->hoverTimerRunning());
    // The outline leaves out the corner pixels.
    EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(button->mask().contains(QPoint(74, 21)));
    EXPECT_TRUE(button->mask().contains(QPoint(1, 0)));
}

TEST_F(VistaButtonTest, AccessibleAsAPushButtonWithItsCaption)
{
    button->setCaption(QStringLiteral("Opslaan"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), "Opslaan");
    ASSERT_NE(iface->actionInterface(), nullptr);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QElapsedTimer t;
    t.start();
    while (log.empty() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(log, Log{"Click"});

    button->setEnabled(false);
    EXPECT_TRUE(iface->state().disabled);
}

TEST_F(VistaButtonTest, HoverStartsTheTimerAndEndsWhenTheTimerFindsThePointerGone)
{
    moveTo({5, 5});
    EXPECT_EQ(button->visualState(), kStateHover);
    ASSERT_EQ(platform.timers.size(), 1u);
    EXPECT_EQ(platform.timers[0]->name, "Hover");
    EXPECT_EQ(platform.timers[0]->interval, 10);
    EXPECT_EQ(platform.timers[0]->owner, button);
    // The face follows the look: the hover face's upper band.
    EXPECT_EQ(pointVb(button->backBuffer(), 30, 2), vbRgb(234, 246, 253));

    moveTo({20, 8});   // MouseIn on every move inside, one timer only
    EXPECT_EQ(platform.timers.size(), 1u);
    platform.tick();   // still over the button
    EXPECT_EQ(button->visualState(), kStateHover);
    EXPECT_EQ(platform.running(), 1);

    pointerAway();
    platform.tick();
    EXPECT_EQ(button->visualState(), kStateNormal);
    EXPECT_EQ(platform.running(), 0);
    EXPECT_FALSE(button->hoverTimerRunning());
    EXPECT_EQ(log, (Log{"MouseMove", "MouseIn", "MouseMove", "MouseIn", "MouseOut"}));
    EXPECT_EQ(pointVb(button->backBuffer(), 30, 2), vbRgb(242, 242, 242));

    // The next hover makes a new timer.
    moveTo({5, 5});
    EXPECT_EQ(platform.running(), 1);
    EXPECT_EQ(platform.timers.size(), 2u);
}

TEST_F(VistaButtonTest, HoverEndWithFocusGivesTheFocusedLook)
{
    pointerAway();
    focus(QEvent::FocusIn);
    EXPECT_EQ(button->visualState(), kStateFocused);
    moveTo({5, 5});
    EXPECT_EQ(button->visualState(), kStateHover);
    pointerAway();
    platform.tick();
    EXPECT_EQ(button->visualState(), kStateFocused);
    focus(QEvent::FocusOut);
    EXPECT_EQ(button->visualState(), kStateNormal);
    EXPECT_FALSE(button->hasFocusFlag());
}

TEST_F(VistaButtonTest, FocusArrivingUnderThePointerKeepsTheLook)
{
    moveTo({5, 5});
    focus(QEvent::FocusIn);
    EXPECT_EQ(button->visualState(), kStateHover);
    EXPECT_TRUE(button->hasFocusFlag());
    focus(QEvent::FocusOut);   // pointer still over it
    EXPECT_EQ(button->visualState(), kStateHover);
}

TEST_F(VistaButtonTest, PressAndReleaseOverTheButtonClicks)
{
    moveTo({5, 5});
    log.clear();
    press({5, 5});
    EXPECT_EQ(button->visualState(), kStatePressed);
    EXPECT_TRUE(button->isPressedDown());
    release({6, 7});
    EXPECT_EQ(button->visualState(), kStateHover);
    EXPECT_FALSE(button->isPressedDown());
    EXPECT_EQ(log, (Log{"MouseDown 1 0 5 5", "MouseUp 1 0 6 7", "Click"}));
}

TEST_F(VistaButtonTest, DragOffAndReleaseGivesNoClick)
{
    for (bool withFocus : {false, true}) {
        log.clear();
        if (withFocus)
            focus(QEvent::FocusIn);
        moveTo({5, 5});
        press({5, 5});
        moveTo({30, 10}, Qt::LeftButton);
        EXPECT_EQ(button->visualState(), kStatePressed);
        moveTo({-4, 10}, Qt::LeftButton);   // outside, the button holds the mouse
        EXPECT_EQ(button->visualState(), kStateHover);
        platform.tick();                    // the timer goes, the look stays while pressed
        EXPECT_EQ(button->visualState(), kStateHover);
        EXPECT_FALSE(button->hoverTimerRunning());
        release({-4, 10});
        EXPECT_EQ(button->visualState(), withFocus ? kStateFocused : kStateNormal);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Click"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "MouseOut"), 1);
    }
}

TEST_F(VistaButtonTest, SpaceWithThePointerElsewherePressesAndClicks)
{
    pointerAway();
    focus(QEvent::FocusIn);
    key(QEvent::KeyPress, Qt::Key_Space, " ");
    EXPECT_EQ(button->visualState(), kStatePressed);
    key(QEvent::KeyPress, Qt::Key_Space, " ", true);       // key repeat: one more press
    key(QEvent::KeyRelease, Qt::Key_Space, " ", true);     // repeats bring no release
    EXPECT_EQ(button->visualState(), kStatePressed);
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_EQ(button->visualState(), kStateFocused);
    EXPECT_EQ(log, (Log{"MouseDown 0 0 0 0", "KeyDown 32 0", "KeyPress 32", "MouseDown 0 0 0 0", "KeyDown 32 0",
                        "KeyPress 32", "MouseUp 0 0 -1 0", "Click", "KeyUp 32 0"}));
}

TEST_F(VistaButtonTest, SpaceWithThePointerOverTheButtonEndsHovered)
{
    moveTo({5, 5});
    log.clear();
    key(QEvent::KeyPress, Qt::Key_Space, " ");
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    EXPECT_EQ(button->visualState(), kStateHover);
    EXPECT_EQ(log, (Log{"MouseDown 0 0 0 0", "KeyDown 32 0", "KeyPress 32", "MouseUp 0 0 0 0", "Click", "KeyUp 32 0"}));
}

TEST_F(VistaButtonTest, OtherKeysAreForwardedWithTheirCodes)
{
    key(QEvent::KeyPress, Qt::Key_A, "a");
    key(QEvent::KeyRelease, Qt::Key_A, "a");
    key(QEvent::KeyPress, Qt::Key_Return, "\r");
    EXPECT_EQ(log, (Log{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0", "KeyDown 13 0", "KeyPress 13"}));
    EXPECT_EQ(button->visualState(), kStateNormal);
}

TEST_F(VistaButtonTest, DisabledButtonRaisesNothingButMouseOut)
{
    moveTo({5, 5});
    log.clear();
    button->setEnabled(false);
    EXPECT_EQ(button->visualState(), kStateDisabled);
    EXPECT_FALSE(button->enabledProperty());
    moveTo({6, 6});
    press({6, 6});
    release({6, 6});
    key(QEvent::KeyPress, Qt::Key_Space, " ");
    key(QEvent::KeyRelease, Qt::Key_Space, " ");
    button->click();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->visualState(), kStateDisabled);

    pointerAway();
    platform.tick();   // hovered when disabled: MouseOut still comes, the look stays
    EXPECT_EQ(log, Log{"MouseOut"});
    EXPECT_EQ(button->visualState(), kStateDisabled);
    EXPECT_EQ(pointVb(button->backBuffer(), 30, 2), vbRgb(244, 244, 244));
}

TEST_F(VistaButtonTest, EnablingUnderThePointerShowsNormalUntilTheNextMove)
{
    button->setEnabled(false);
    platform.under = button;
    button->setEnabled(true);
    EXPECT_EQ(button->visualState(), kStateNormal);
    moveTo({5, 5});
    EXPECT_EQ(button->visualState(), kStateHover);
}

TEST_F(VistaButtonTest, DisabledButtonLeavesTheTabOrderAndReturns)
{
    button->setEnabled(false);
    EXPECT_FALSE(button->tabStop());
    button->setEnabled(true);
    EXPECT_TRUE(button->tabStop());

    VistaButton other(window.get(), QStringLiteral("Knop2"));
    other.setTabStop(false);
    other.setEnabled(false);
    other.setEnabled(true);
    EXPECT_FALSE(other.tabStop());
}

TEST_F(VistaButtonTest, ParentDisabledKeepsTheButtonsOwnEnabledFlag)
{
    window->setEnabled(false);
    EXPECT_TRUE(button->enabledProperty());
    EXPECT_EQ(button->visualState(), kStateNormal);
    window->setEnabled(true);
    EXPECT_TRUE(button->enabledProperty());
}

TEST_F(VistaButtonTest, PicturesSetterKeepsOneOrTwoFrames)
{
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {2, 2}, {3, 2}, {7, 2}};
    for (auto [in, stored] : cases) {
        button->setPictures(in);
        EXPECT_EQ(button->pictures(), stored) << in;
    }
}

TEST_F(VistaButtonTest, CaptionSetThroughTheButtonTextReachesTheFace)
{
    const QImage before = button->backBuffer();
    button->setText(QStringLiteral("Sluiten"));
    QImage shown(button->size(), QImage::Format_RGB32);
    button->render(&shown, {}, {}, QWidget::DrawChildren);
    EXPECT_NE(button->backBuffer(), before);
}

TEST_F(VistaButtonTest, ResizeRebuildsTheOutline)
{
    button->resize(40, 30);
    EXPECT_EQ(button->backBuffer().size(), QSize(40, 30));
    EXPECT_EQ(button->mask(), roundedButtonOutline(40, 30));
}

TEST_F(VistaButtonTest, PersistedKeysInTheirFixedOrderAndBack)
{
    PropertyBag bag;
    button->writeProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"Caption", "ForeColor", "Font", "Picture", "Pictures", "UseMaskColor",
                                       "MaskColor", "Enabled", "NoBackground", "BackColor", "PictureOffset"}));
    EXPECT_EQ(VistaButton::propertyKeys(), bag.keys());

    QImage pic(6, 3, QImage::Format_RGB32);
    pic.fill(qRgb(1, 2, 3));
    button->setCaption(QStringLiteral("Annuleren"));
    button->setForeColor(vbRgb(200, 0, 0));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(12);
    button->setFont(f);
    button->setPicture(pic);
    button->setPictures(1);
    button->setUseMaskColor(false);
    button->setMaskColor(vbRgb(255, 0, 255));
    button->setNoBackground(true);
    button->setBackColor(vbRgb(10, 20, 30));
    button->setPictureOffset(-3);
    button->setEnabled(false);

    PropertyBag written;
    button->writeProperties(written);
    const auto copy = PropertyBag::fromBytes(written.toBytes());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->keys(), bag.keys());

    VistaButton restored(*copy);
    EXPECT_EQ(restored.caption(), "Annuleren");
    EXPECT_EQ(restored.foreColor(), vbRgb(200, 0, 0));
    EXPECT_EQ(restored.font().family(), "Times New Roman");
    EXPECT_EQ(restored.font().pointSize(), 12);
    EXPECT_EQ(restored.picture(), pic);
    EXPECT_EQ(restored.pictures(), 1);
    EXPECT_FALSE(restored.useMaskColor());
    EXPECT_EQ(restored.maskColor(), vbRgb(255, 0, 255));
    EXPECT_TRUE(restored.noBackground());
    EXPECT_EQ(restored.backColor(), vbRgb(10, 20, 30));
    EXPECT_EQ(restored.pictureOffset(), -3);
    EXPECT_FALSE(restored.enabledProperty());
    EXPECT_EQ(restored.visualState(), kStateDisabled);
}

TEST_F(VistaButtonTest, AbsentKeysReadAsTheValuesOfAFreshSurface)
{
    VistaButton empty{PropertyBag()};
    EXPECT_EQ(empty.caption(), "");
    EXPECT_EQ(empty.pictures(), 0);
    EXPECT_FALSE(empty.useMaskColor());
    EXPECT_EQ(empty.maskColor(), 0);
    EXPECT_FALSE(empty.enabledProperty());
    EXPECT_EQ(empty.visualState(), kStateDisabled);
    EXPECT_EQ(empty.backColor(), kButtonFaceColor);
    EXPECT_TRUE(empty.picture().isNull());

    // A persisted frame count is taken as it is: 3 stays 3.
    PropertyBag three;
    button->writeProperties(three);
    three.write(QStringLiteral("Pictures"), QVariant::fromValue<qint16>(3));
    VistaButton persisted(three);
    EXPECT_EQ(persisted.pictures(), 3);
    EXPECT_TRUE(persisted.enabledProperty());
    EXPECT_EQ(persisted.visualState(), kStateNormal);
}

TEST(PropertyBag, KeepsWrittenOrderAndRefusesDamagedData)
{
    PropertyBag bag;
    bag.write("B", 1);
    bag.write("A", QString("x"));
    bag.write("B", 2);   // a known key keeps its place
    EXPECT_EQ(bag.keys(), (QStringList{"B", "A"}));
    EXPECT_EQ(bag.read("B").toInt(), 2);
    EXPECT_EQ(bag.read("C", 7).toInt(), 7);

    const QByteArray bytes = bag.toBytes();
    ASSERT_TRUE(PropertyBag::fromBytes(bytes).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(bytes.left(bytes.size() - 3)).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(QByteArray("rubbish")).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(bytes + "x").has_value());
    QByteArray otherVersion = bytes;
    otherVersion[5] = 9;
    EXPECT_FALSE(PropertyBag::fromBytes(otherVersion).has_value());
    EXPECT_FALSE(PropertyBag::fromBytes(QByteArray()).has_value());
}

TEST(VistaButtonWindowSystem, RealHoverTimerIsANamedTenMillisecondChild)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new VistaButton(&window, QStringLiteral("Knop"));
    button->setGeometry(20, 20, 75, 22);
    window.show();
    int outs = 0;
    QObject::connect(button, &VistaButton::MouseOut, [&] { ++outs; });
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    auto* timer = button->findChild<QTimer*>(QStringLiteral("Hover"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_TRUE(timer->isActive());
    // The real pointer is not over the button, so a tick ends the hover.
    QElapsedTimer t;
    t.start();
    while (outs == 0 && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(button->hoverTimerRunning());
    // The shown window has given its only control the focus: the hover ends in the focused look.
    EXPECT_EQ(button->hasFocusFlag(), button->hasFocus());
    EXPECT_EQ(button->visualState(), button->hasFocus() ? kStateFocused : kStateNormal);
}

// The focus a newly shown window gives its first control is a focus like any other: the button
// shows the focused look and a Space release with the pointer elsewhere ends focused.  Going to
// another window and back changes nothing.
TEST_F(VistaButtonTest, TheFirstFocusOfAShownWindowCountsSwitchingWindowsDoesNot)
{
    auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    pointerAway();
    window->activateWindow();
    ASSERT_TRUE(waitFor([&] { return button->hasFocus(); }));
    EXPECT_TRUE(button->hasFocusFlag());
    EXPECT_EQ(button->visualState(), kStateFocused);

    key(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    key(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(button->visualState(), kStateFocused);

    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return other.isActiveWindow(); }));
    EXPECT_TRUE(button->hasFocusFlag());
    EXPECT_EQ(button->visualState(), kStateFocused);
    window->activateWindow();
    ASSERT_TRUE(waitFor([&] { return window->isActiveWindow(); }));
    EXPECT_TRUE(button->hasFocusFlag());
    EXPECT_EQ(button->visualState(), kStateFocused);
}
