#include "tools/loep.h"

#include "platform/screen.h"
#include "tools/magnifier.h"
#include "tools/shapes.h"
#include "toolfixture.h"

#include <QAbstractButton>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumivex::test {
namespace {

class UnreadableScreen final : public ScreenSource {
public:
    UnreadableScreen() { setScreenSource(this); }
    ~UnreadableScreen() override { setScreenSource(nullptr); }
    QImage grabPrimaryScreen() override { return {}; }
    QPoint pointerPosition() override { return {10, 10}; }
};

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

TEST(Magnifier, SourceAndReadOutAtEachZoom)
{
    const QImage screenPicture = placePicture(1024, 768);
    FixedScreen screen(screenPicture, {400, 300});
    struct Case {
        int z;
        QRect source;
        QPoint shown;   // the screen pixel under the crosshair's centre
    } const cases[] = {
        {1, {322, 222, 157, 157}, {403, 303}},   // 1:1, three pixels right of and below the pointer
        {2, {361, 261, 78, 78}, {401, 301}},     // 78.5 rounds to the even 78
        {19, {396, 296, 8, 8}, {400, 300}},      // the pointer's own pixel
    };
    for (const Case& c : cases) {
        const MagnifierFrame f = magnifierTick(screen, c.z);
        EXPECT_EQ(f.source, c.source) << c.z;
        ASSERT_EQ(f.picture.size(), QSize(157, 157));
        EXPECT_TRUE(f.screenRead);
        EXPECT_EQ(f.text, magnifierText(screenPicture.pixel(c.shown))) << c.z;
        EXPECT_EQ(px(f.picture, 0, 0), px(screenPicture, c.source.x(), c.source.y())) << c.z;
    }
    EXPECT_EQ(magnifierText(qRgb(403 % 256, 303 % 256, 1 + 16)), "RGB : 147, 47, 17 / #932F11");
    EXPECT_EQ(magnifierText(qRgb(255, 255, 255)), "RGB : 255, 255, 255 / #FFFFFF");
    EXPECT_EQ(magnifierText(qRgb(1, 2, 3)), "RGB : 1, 2, 3 / #010203");
}

TEST(Magnifier, OffTheScreenShowsTheBackground)
{
    const QImage screenPicture = placePicture(300, 200);
    FixedScreen screen(screenPicture, {0, 0});
    const MagnifierFrame f = magnifierTick(screen, 1);
    EXPECT_EQ(f.source, QRect(-78, -78, 157, 157));
    EXPECT_EQ(px(f.picture, 0, 0), kMagnifierBackground.rgb());
    EXPECT_EQ(px(f.picture, 77, 100), kMagnifierBackground.rgb());
    EXPECT_EQ(px(f.picture, 78, 78), px(screenPicture, 0, 0));
    EXPECT_EQ(f.text, magnifierText(screenPicture.pixel(3, 3)));
    // The bottom-right corner at z = 19.
    screen.setPointer({299, 199});
    const MagnifierFrame g = magnifierTick(screen, 19);
    EXPECT_EQ(g.text, magnifierText(screenPicture.pixel(299, 199)));
    EXPECT_EQ(px(g.picture, 156, 156), kMagnifierBackground.rgb());
}

TEST(Magnifier, AScreenThatCannotBeReadIsSaid)
{
    UnreadableScreen screen;
    const MagnifierFrame f = magnifierTick(screen, 2);
    EXPECT_FALSE(f.screenRead);
    EXPECT_EQ(f.text, "Scherm niet leesbaar");
    EXPECT_EQ(px(f.picture, 81, 81), kMagnifierBackground.rgb());
}

TEST(ScreenArea, TheBaseClassCutsTheAreaFromTheWholeScreen)
{
    const QImage screenPicture = placePicture(50, 40);
    FixedScreen screen(screenPicture, {});
    const QImage a = screen.grabArea(QRect(45, -2, 10, 5));
    ASSERT_EQ(a.size(), QSize(10, 5));
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0);
    EXPECT_EQ(a.pixel(0, 2), screenPicture.pixel(45, 0) | 0xFF000000u);
    EXPECT_EQ(qAlpha(a.pixel(5, 2)), 0);
    EXPECT_TRUE(screen.grabArea(QRect()).isNull());
}

struct LoepTest : ToolTest {};

TEST_F(LoepTest, OpensBesideTheMainWindowAndReadsTheScreenEachTick)
{
    QImage screenPicture(640, 480, QImage::Format_RGB32);
    screenPicture.fill(qRgb(1, 2, 3));
    FixedScreen screen(screenPicture, {100, 100});
    m->move(20, 30);
    Loep f(*m);
    EXPECT_EQ(f.pos(), m->pos() + QPoint(660, 360));
    EXPECT_EQ(f.LoepTimer->interval(), 25);
    EXPECT_TRUE(f.LoepTimer->isActive());
    EXPECT_EQ(f.VScroll1->value(), 2);
    EXPECT_EQ(f.readOut(), "Color");
    EXPECT_EQ(f.LoepPic->size(), QSize(157, 157));
    EXPECT_EQ(f.Line1->from(), QPoint(70, 81));
    EXPECT_EQ(f.Line2->to(), QPoint(81, 92));
    EXPECT_TRUE(f.Line1->testAttribute(Qt::WA_TransparentForMouseEvents));
    const int before = screen.grabs;
    f.VScroll1->setValue(19);
    f.LoepTimer_Timer();
    EXPECT_GT(screen.grabs, before);
    EXPECT_EQ(f.readOut(), "RGB : 1, 2, 3 / #010203");
    EXPECT_EQ(f.Picture2->accessibleName(), f.readOut());
    EXPECT_EQ(px(f.LoepPic->image(), 81, 81), qRgb(1, 2, 3));
}

TEST_F(LoepTest, OpensFromTheMagnifierButtonAndClosesWithItsCloseCommand)
{
    QImage screenPicture(640, 480, QImage::Format_RGB32);
    screenPicture.fill(qRgb(255, 255, 255));
    FixedScreen screen(screenPicture, {100, 100});
    const QImage working = ui(m).SlideBackPic->image();
    ASSERT_TRUE(ui(m).HoekKnop->isEnabled());
    QString seen;
    whenOpen<Loep>([&](Loep& f) {
        QTimer::singleShot(100, &f, [&seen, &f] {
            seen = f.readOut();
            f.close();
        });
    });
    ui(m).HoekKnop->click();
    EXPECT_EQ(seen, "RGB : 255, 255, 255 / #FFFFFF");
    EXPECT_EQ(ui(m).SlideBackPic->image(), working);
}

// On a real X display (run under Xvfb by CTest as Loep.UnderXvfb): a coloured window under
// the pointer is read back through the real screen.
TEST(Loep, RealScreenUnderADisplay)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (QT_QPA_PLATFORM=xcb under Xvfb)";
    QWidget patch;
    patch.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    patch.setAutoFillBackground(true);
    QPalette pal = patch.palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    patch.setPalette(pal);
    patch.setGeometry(100, 100, 300, 300);
    patch.show();
    QCursor::setPos(250, 250);
    QElapsedTimer t;
    t.start();
    MagnifierFrame f;
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        f = magnifierTick(screenSource(), 19);
        if (f.text == QLatin1String("RGB : 10, 200, 30 / #0AC81E"))
            break;
    }
    EXPECT_TRUE(f.screenRead);
    EXPECT_EQ(f.text, "RGB : 10, 200, 30 / #0AC81E");
    // The whole source lies on the window: every pixel of the magnifier shows it.
    EXPECT_EQ(px(f.picture, 0, 0), qRgb(10, 200, 30));
    EXPECT_EQ(px(f.picture, 156, 156), qRgb(10, 200, 30));
    // In the corner the part off the screen shows the background.
    QCursor::setPos(0, 0);
    for (int i = 0; i < 20 && screenSource().pointerPosition() != QPoint(0, 0); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const MagnifierFrame corner = magnifierTick(screenSource(), 1);
    EXPECT_TRUE(corner.screenRead);
    EXPECT_EQ(px(corner.picture, 0, 0), kMagnifierBackground.rgb());
}

} // namespace
} // namespace lumivex::test
