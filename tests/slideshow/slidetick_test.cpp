// The slideshow's tick: the slide geometry, the effect drawn from the clock, the counter, the
// pictures in turn with the unreadable ones passed over, and the rule that ticks never nest.
#include "slideshow/slidetick.h"

#include "platform/busy.h"
#include "slideshow/fixedclock.h"
#include "platform/picturebox.h"
#include "platform/random.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace lumivex {
namespace {

using test::FixedClock;

struct GeometryCase {
    QSize screenPixels;
    QSize picture;
    int height;        // twips
    double width;      // twips, about
    double left;       // twips, about
    QRect pixels;
};

TEST(SlideGeometry, ScreensAndPictures)
{
    const float fourThirds = static_cast<float>(4.0 / 3.0);
    const GeometryCase cases[] = {
        // 28800 x 16200 twips: 13800 high at top 1200; 4:3 about 18400 wide at about 5200.
        {{1920, 1080}, {4000, 3000}, 13800, fourThirds * 13800.0, 14400 - fourThirds * 6900.0, {347, 80, 1227, 920}},
        // A 3:1 panorama would be 41400 wide: limited to 27600 at 600, the height kept.
        {{1920, 1080}, {3000, 1000}, 13800, 27600, 600, {40, 80, 1840, 920}},
        {{1280, 1024}, {4000, 3000}, 12960, fourThirds * 12960.0, 9600 - fourThirds * 6480.0, {64, 80, 1152, 864}},
        {{1280, 1024}, {3000, 1000}, 12960, 18000, 600, {40, 80, 1200, 864}},
        // Portrait.
        {{1280, 1024}, {3000, 4000}, 12960, static_cast<float>(0.75) * 12960.0, 9600 - 0.75 * 6480.0, {316, 80, 648, 864}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenPixels.width() << "x" << c.screenPixels.height() << " "
                                        << c.picture.width() << "x" << c.picture.height());
        const SlideGeometry g = slideGeometry(c.screenPixels * 15, c.picture);
        EXPECT_EQ(g.top, 1200);
        EXPECT_EQ(g.height, c.height);
        EXPECT_DOUBLE_EQ(g.width, c.width);
        EXPECT_DOUBLE_EQ(g.left, c.left);
        EXPECT_EQ(g.pixels(), c.pixels);
    }
    // The single-precision ratio: 4:3 gives a hair more than 18400.
    EXPECT_GT(slideGeometry({28800, 16200}, {4000, 3000}).width, 18400.0);
    EXPECT_LT(slideGeometry({28800, 16200}, {4000, 3000}).width, 18400.01);
}

TEST(SlideEffect, FixedClockFixedSequenceAndEveryNumberComes)
{
    FixedClock clock;
    auto sequence = [&] {
        std::vector<int> s;
        for (int t = 0; t < 20; ++t) {
            clock.at = QDateTime(QDate(2026, 5, 1), QTime(10, 0).addMSecs(5000 * t + 3 * t));
            s.push_back(drawTransitionEffect());
        }
        return s;
    };
    const std::vector<int> first = sequence();
    random::reset();   // the generator's state before does not matter: the clock seeds it
    EXPECT_EQ(sequence(), first);

    std::set<int> seen;
    for (int t = 0; t < 4000; ++t) {
        clock.at = QDateTime(QDate(2026, 5, 1), QTime(0, 0).addMSecs(5000 * t + (t * 7) % 13));
        const int e = drawTransitionEffect();
        ASSERT_GE(e, 1);
        ASSERT_LE(e, 44);
        seen.insert(e);
    }
    EXPECT_EQ(seen.size(), 44u);
}

TEST(SlideCounter, Text)
{
    EXPECT_EQ(slideCounterText(2, 27), "3 / 27");
    EXPECT_EQ(slideCounterText(0, 1), "1 / 1");
}

TEST(WaitingPicture, SizeAndColours)
{
    const QImage w = waitingPicture();
    EXPECT_EQ(w.size(), QSize(90, 35));
    EXPECT_EQ(w.pixel(0, 0), qRgb(20, 20, 40));
    bool white = false;
    for (int y = 0; y < w.height(); ++y)
        for (int x = 0; x < w.width(); ++x)
            white |= w.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
}

// A show of its own: a slide box, a counter, pictures in a temporary folder, a 640 x 480 screen.
struct TickTest : ::testing::Test {
    QTemporaryDir dir;
    FixedClock clock;
    QWidget window;
    PictureBox* box = new PictureBox(&window);
    QLabel* label = new QLabel(&window);
    SlideControls c;
    std::vector<int> effectsRun;   // the first step of every effect

    void SetUp() override
    {
        box->setBackground(slideshowBackground());
        box->setImage(waitingPicture());
        c.Picture1 = box;
        c.Label1 = label;
        c.screenTwips = QSize(640 * 15, 480 * 15);
        c.hooks.pump = [] {};
        c.hooks.afterStep = [this](int step) {
            if (step == 1)
                effectsRun.push_back(step);
        };
    }

    QString picture(const QString& name, QColor colour, QSize size = {80, 60}, const char* format = nullptr)
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    QString garbage(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
        return path;
    }
    // The colour in the middle of the composed slide.
    QRgb slideColour() const { return c.ShowPic.pixel(c.ShowPic.width() / 2, c.ShowPic.height() / 2); }
};

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 && std::abs(qBlue(a) - qBlue(b)) < 8;
}

TEST_F(TickTest, ThreePicturesInTurnWithTheirCounter)
{
    const QStringList paths{picture("a.png", Qt::red), picture("b.bmp", Qt::green), picture("c.jpg", Qt::blue)};
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    int index = 0;
    const char* texts[] = {"1 / 3", "2 / 3", "3 / 3", "1 / 3", "2 / 3"};
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        clock.at = clock.at.addMSecs(5000);
        ASSERT_EQ(slideTick(c, paths, index, 3), TickResult::Shown);
        EXPECT_EQ(label->text(), texts[t]);
        EXPECT_TRUE(near(slideColour(), colours[t % 3]));
        EXPECT_EQ(index, (t + 1) % 3);
        // 80 x 60 on 640 x 480: 320 high at 80, 4:3 wide, centred.
        EXPECT_EQ(box->geometry(), QRect(107, 80, 427, 320));
        EXPECT_EQ(c.ShowPic.size(), QSize(427, 320));
    }
    EXPECT_EQ(effectsRun.size(), 5u);
}

TEST_F(TickTest, UnreadablePicturesArePassedOver)
{
    const QStringList paths{picture("a.png", Qt::red), garbage("b.jpg"), picture("c.bmp", Qt::blue)};
    int index = 0;
    ASSERT_EQ(slideTick(c, paths, index), TickResult::Shown);
    EXPECT_EQ(label->text(), "1 / 3");
    EXPECT_EQ(index, 1);
    // b.jpg cannot be read: c.bmp comes in the same tick, under its own number.
    ASSERT_EQ(slideTick(c, paths, index), TickResult::Shown);
    EXPECT_EQ(label->text(), "3 / 3");
    EXPECT_TRUE(near(slideColour(), qRgb(0, 0, 255)));
    EXPECT_EQ(index, 0);

    // On the first tick: the waiting picture is not blown up; the first readable one shows.
    const QStringList second{garbage("x.gif"), dir.filePath("missing.jpg"), picture("d.png", Qt::green)};
    index = 0;
    ASSERT_EQ(slideTick(c, second, index), TickResult::Shown);
    EXPECT_EQ(label->text(), "3 / 3");
    EXPECT_TRUE(near(slideColour(), qRgb(0, 255, 0)));
    EXPECT_EQ(index, 0);
}

TEST_F(TickTest, NothingReadableChangesNothing)
{
    label->setText(QString());
    const QImage waiting = box->image();
    const QRect place = box->geometry();
    const QStringList paths{garbage("a.jpg"), dir.filePath("missing.bmp")};
    int index = 1;
    EXPECT_EQ(slideTick(c, paths, index), TickResult::Unreadable);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(box->image(), waiting);
    EXPECT_EQ(box->geometry(), place);
    EXPECT_EQ(label->text(), QString());
    EXPECT_TRUE(effectsRun.empty());
}

TEST_F(TickTest, TheAspectRatioComesFromThePicturesOwnSize)
{
    // A JPEG read at half its size: 1281 x 641 would round to a slide of 640 pixels, the
    // picture's own 2563 x 1283 gives 639.
    const QStringList paths{picture("wide.jpg", Qt::gray, {2563, 1283})};
    int index = 0;
    ASSERT_EQ(slideTick(c, paths, index), TickResult::Shown);
    EXPECT_EQ(c.backPicSize, QSize(2563, 1283));
    EXPECT_LT(c.BackPic.width(), 2563);   // read reduced
    EXPECT_EQ(box->geometry(), slideGeometry(c.screenTwips, {2563, 1283}).pixels());
    EXPECT_EQ(box->width(), 639);
    EXPECT_EQ(slideGeometry(c.screenTwips, {1281, 641}).pixels().width(), 640);
}

TEST_F(TickTest, APictureIsReadAtTheLargestSlideNotTheScreen)
{
    // A 320 x 240 screen takes slides 80 pixels high and at most 320 wide.  A 1280 x 640 JPEG
    // at a quarter (320 x 160) covers that; the screen itself would need half (640 x 320).
    c.screenTwips = QSize(320 * 15, 240 * 15);
    const QStringList paths{picture("breed.jpg", Qt::darkCyan, {1280, 640})};
    int index = 0;
    ASSERT_EQ(slideTick(c, paths, index), TickResult::Shown);
    EXPECT_EQ(c.backPicSize, QSize(1280, 640));
    EXPECT_EQ(c.BackPic.size(), QSize(320, 160));
    EXPECT_EQ(box->geometry(), QRect(80, 80, 160, 80));
    EXPECT_TRUE(near(slideColour(), QColor(Qt::darkCyan).rgb()));
}

TEST_F(TickTest, ATickDuringAnEffectIsDropped)
{
    const QStringList paths{picture("a.png", Qt::red), picture("b.png", Qt::green)};
    int index = 0;
    std::vector<TickResult> nested;
    c.hooks.afterStep = [&](int step) {
        if (step == 1) {
            effectsRun.push_back(step);
            int other = 0;
            nested.push_back(slideTick(c, paths, other));
        }
    };
    ASSERT_EQ(slideTick(c, paths, index), TickResult::Shown);
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], TickResult::Busy);
    EXPECT_EQ(effectsRun.size(), 1u);
    EXPECT_EQ(index, 1);

    // Another command of the program that pumps messages holds the busy guard too.
    BusyGuard other;
    EXPECT_EQ(slideTick(c, paths, index), TickResult::Busy);
    EXPECT_EQ(index, 1);
}

TEST_F(TickTest, AShowEndedInTheEffectDoesNothingMore)
{
    const QStringList paths{picture("a.png", Qt::red), picture("b.png", Qt::green)};
    int index = 0;
    bool running = true;
    c.hooks.running = [&] { return running; };
    c.hooks.afterStep = [&](int) { running = false; };
    EXPECT_EQ(slideTick(c, paths, index), TickResult::Stopped);
    EXPECT_EQ(index, 0);
}

} // namespace
} // namespace lumivex
