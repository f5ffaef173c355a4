#include "slideshow/flippages.h"

#include "core/algemeen.h"
#include "picture/batchpool.h"
#include "picture/picturedraw.h"
#include "platform/pixels.h"
#include "slideshow/weboutput.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

constexpr int kPale = 250 + 250 * 256 + 200 * 65536;

QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// An 801-wide picture, red up to x 400 and blue from 401.
QImage redBlue()
{
    QImage img = filled(801, 60, qRgb(255, 0, 0));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 401; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(0, 0, 255));
    return img;
}

bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Every pixel of the column range near the colour.
bool allNear(const QImage& img, int x0, int x1, QRgb c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (!near(img.pixel(x, y), c))
                return false;
    return true;
}

struct FlipBuild : ::testing::Test {
    QTemporaryDir dir;
    QString pages;
    QString staged;   // where a build leaves its pages until the export
    RecordingProgress progress;
    std::vector<FlipPictureStep> steps;

    void SetUp() override
    {
        pages = dir.filePath("Flippage/pages");
        staged = flipStagedPages(pages);
        QDir().mkpath(dir.filePath("Flippage"));
        QDir().mkpath(dir.filePath("pics"));
    }

    QString picture(int i, const QImage& img, const char* format = "PNG")
    {
        const QString f = dir.filePath(QStringLiteral("pics/p%1.%2").arg(i, 3, 10, QLatin1Char('0'))
                                           .arg(QString::fromLatin1(format).toLower()));
        EXPECT_TRUE(img.save(f, format));
        return f;
    }

    QStringList pictures(int n)
    {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << picture(i, filled(40 + i, 30, qRgb(10 * (i % 25), 100, 200)), i % 2 ? "JPG" : "PNG");
        return files;
    }

    FlipBuildReport build(const QStringList& files)
    {
        steps.clear();
        progress.calls.clear();
        return buildFlipPages(files, pages, progress, [this](const FlipPictureStep& s) {
            steps.push_back(s);
            return true;
        });
    }

    QStringList pageFiles() const { return QDir(staged).entryList(QDir::Files, QDir::Name); }
};

QStringList expectedPages(int count)
{
    QStringList names;
    for (int p = 1; p <= count; ++p)
        names << flipPageFileName(p);
    return names;
}

} // namespace

TEST(FlipPages, PageNamesCountsAndTheSampleMap)
{
    EXPECT_EQ(flipPageFileName(1), "Page-001.jpg");
    EXPECT_EQ(flipPageFileName(42), "Page-042.jpg");
    EXPECT_EQ(flipPageFileName(123), "Page-123.jpg");
    EXPECT_EQ(flipPageFileName(1234), "Page-1234.jpg");
    EXPECT_EQ(flipPageCount(0), 0);
    EXPECT_EQ(flipPageCount(1), 2);
    EXPECT_EQ(flipPageCount(2), 2);
    EXPECT_EQ(flipPageCount(51), 100);

    // The whole-picture rule agrees with the integer centre rule.
    for (int sw : {1, 6, 7, 801, 1600})
        for (int dw : {1, 3, 9, 175, 350}) {
            const std::vector<int> map = nearestSampleMap(0, sw, dw, sw);
            for (int i = 0; i < dw; ++i)
                ASSERT_EQ(map[i], static_cast<int>(((2LL * i + 1) * sw) / (2LL * dw))) << sw << " " << dw << " " << i;
        }
    // The right half of an 801-wide picture starts at 400.5: its first page column samples 401.
    EXPECT_EQ(nearestSampleMap(400.5, 400.5, 350, 801).front(), 401);
    EXPECT_EQ(nearestSampleMap(0, 400.5, 350, 801).back(), 399);
}

TEST(FlipPages, HalvesAreCutAtHalfTheWidthAsARealNumber)
{
    const QImage img = redBlue();
    const QImage left = flipPagePicture(img, FlipPart::LeftHalf, kFlipPageSize);
    const QImage right = flipPagePicture(img, FlipPart::RightHalf, kFlipPageSize);
    ASSERT_EQ(left.size(), QSize(350, 450));
    for (int y : {0, 449})
        for (int x = 0; x < 350; ++x) {
            ASSERT_EQ(left.pixel(x, y), qRgb(255, 0, 0)) << x;
            ASSERT_EQ(right.pixel(x, y), qRgb(0, 0, 255)) << x;
        }
    // The whole picture is squeezed without keeping its aspect ratio.
    const QImage whole = flipPagePicture(img, FlipPart::Whole, kFlipThumbSize);
    EXPECT_EQ(whole.size(), QSize(175, 225));
    EXPECT_EQ(whole.pixel(87, 100), qRgb(255, 0, 0));   // samples x 400
    EXPECT_EQ(whole.pixel(88, 100), qRgb(0, 0, 255));   // samples x 405
}

TEST(FlipPages, BinderHolesOnBothThumbnails)
{
    QImage left = filled(175, 225, qRgb(1, 2, 3));
    QImage right = filled(175, 225, qRgb(1, 2, 3));
    DrawBinderHoles(left, right);
    const int untouched = 1 + 2 * 256 + 3 * 65536;
    EXPECT_EQ(pointVb(left, 167, 10), kPale);
    EXPECT_EQ(pointVb(left, 164, 10), 0);
    EXPECT_EQ(pointVb(left, 170, 10), 0);
    EXPECT_EQ(pointVb(left, 171, 10), untouched);
    EXPECT_EQ(pointVb(left, 163, 10), untouched);
    EXPECT_EQ(pointVb(left, 167, 7), 0);       // top of the disc
    EXPECT_EQ(pointVb(left, 167, 8), kPale);
    EXPECT_EQ(pointVb(left, 165, 8), 0);       // (dx, dy) = (-2, -2): a neighbour lies outside
    EXPECT_EQ(pointVb(left, 166, 9), kPale);
    EXPECT_EQ(pointVb(right, 6, 10), kPale);
    EXPECT_EQ(pointVb(right, 3, 10), 0);
    EXPECT_EQ(pointVb(right, 9, 10), 0);
    EXPECT_EQ(pointVb(right, 10, 10), untouched);
    // 18 holes: the last at y 214, none at 226.
    int holes = 0;
    for (int y = 0; y < 225; ++y)
        if (pointVb(left, 167, y) == kPale && pointVb(left, 167, y - 1) == 0) {
            ++holes;
            EXPECT_EQ((y - 8) % 12, 0) << y;
        }
    EXPECT_EQ(holes, 18);
    EXPECT_EQ(pointVb(left, 167, 214), kPale);
    EXPECT_EQ(pointVb(left, 167, 217), 0);
    EXPECT_EQ(pointVb(left, 167, 218), untouched);
    EXPECT_EQ(pointVb(right, 6, 214), kPale);
    // Nothing else changed: only the columns of the holes.
    for (int y = 0; y < 225; ++y)
        for (int x = 0; x < 175; ++x) {
            if (x < 164 || x > 170) {
                ASSERT_EQ(pointVb(left, x, y), untouched);
            }
            if (x < 3 || x > 9) {
                ASSERT_EQ(pointVb(right, x, y), untouched);
            }
        }
}

TEST_F(FlipBuild, PagesOfTwoThreeFourAndFiftyOnePictures)
{
    for (int n : {2, 3, 4, 51}) {
        SCOPED_TRACE(n);
        const QStringList files = pictures(n);
        const FlipBuildReport r = build(files);
        EXPECT_TRUE(r.complete());
        EXPECT_EQ(r.pages, 2 * n - 2);
        EXPECT_EQ(r.pagesWritten, 2 * n - 2);
        EXPECT_EQ(algemeen().ItemCounter, 2 * n - 2);
        EXPECT_EQ(pageFiles(), expectedPages(2 * n - 2));
        for (const QString& f : pageFiles()) {
            const QImage page(staged + u'/' + f);
            ASSERT_EQ(page.size(), QSize(350, 450)) << f.toStdString();
        }
        // One step and one progress call per picture.
        ASSERT_EQ(static_cast<int>(steps.size()), n);
        ASSERT_EQ(static_cast<int>(progress.calls.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(progress.calls[i].value, i);
            EXPECT_EQ(progress.calls[i].max, n - 1);
        }
        // The cover: only the right thumbnail.
        EXPECT_FALSE(steps.front().showLeft);
        EXPECT_TRUE(steps.front().showRight);
        EXPECT_TRUE(steps.front().leftThumb.isNull());
        EXPECT_EQ(steps.front().rightThumb.size(), QSize(175, 225));
        EXPECT_EQ(steps.front().leftLabel, "");
        EXPECT_EQ(steps.front().rightLabel, "Pagina 1");
        // Spreads: both halves.
        for (int i = 1; i < n - 1; ++i) {
            EXPECT_TRUE(steps[i].showLeft && steps[i].showRight);
            EXPECT_EQ(steps[i].leftLabel, QStringLiteral("Pagina %1").arg(2 * i));
            EXPECT_EQ(steps[i].rightLabel, QStringLiteral("Pagina %1").arg(2 * i + 1));
        }
        // The back: only the left thumbnail.
        EXPECT_TRUE(steps.back().showLeft);
        EXPECT_FALSE(steps.back().showRight);
        EXPECT_EQ(steps.back().leftLabel, QStringLiteral("Pagina %1").arg(2 * n - 2));
        EXPECT_EQ(steps.back().rightLabel, "");
    }
    // A second build with fewer pictures leaves no page of the first.
    build(pictures(3));
    EXPECT_EQ(pageFiles(), expectedPages(4));
    EXPECT_FALSE(QFileInfo::exists(pages));   // the album's own pages wait for the export
}

TEST_F(FlipBuild, TheMiddlePictureIsCutAtItsCentre)
{
    const QStringList files{picture(0, filled(50, 50, qRgb(0, 255, 0))), picture(1, redBlue()),
                            picture(2, filled(50, 50, qRgb(255, 255, 0)))};
    ASSERT_TRUE(build(files).complete());
    const QImage cover(staged + "/Page-001.jpg");
    const QImage p2(staged + "/Page-002.jpg");
    const QImage p3(staged + "/Page-003.jpg");
    const QImage back(staged + "/Page-004.jpg");
    EXPECT_TRUE(allNear(cover, 0, 349, qRgb(0, 255, 0)));
    EXPECT_TRUE(allNear(p2, 0, 349, qRgb(255, 0, 0)));
    EXPECT_TRUE(allNear(p3, 0, 349, qRgb(0, 0, 255)));
    EXPECT_TRUE(allNear(back, 0, 349, qRgb(255, 255, 0)));
    // The thumbnails show the halves too, and the pages show no holes.
    EXPECT_EQ(steps[1].leftThumb.pixel(174, 10), qRgb(255, 0, 0));
    EXPECT_EQ(steps[1].rightThumb.pixel(0, 10), qRgb(0, 0, 255));
    EXPECT_TRUE(near(p2.pixel(334, 10), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(p3.pixel(12, 20), qRgb(0, 0, 255)));
}

TEST_F(FlipBuild, OnePictureMakesCoverAndBack)
{
    const FlipBuildReport r = build({picture(0, filled(20, 20, qRgb(0, 0, 255)))});
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.pages, 2);
    EXPECT_EQ(pageFiles(), expectedPages(2));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FALSE(steps[0].showLeft);
    EXPECT_FALSE(steps[0].showRight);
    EXPECT_EQ(steps[0].leftLabel, "Pagina 2");
    EXPECT_EQ(steps[0].rightLabel, "");
    ASSERT_EQ(progress.calls.size(), 1u);
    EXPECT_EQ(progress.calls[0].max, 0);
}

TEST_F(FlipBuild, AnUnreadablePictureGetsWhitePages)
{
    QStringList files = pictures(3);
    QFile bad(files[1]);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("no picture at all");
    bad.close();
    const FlipBuildReport r = build(files);
    EXPECT_EQ(r.unreadable, QStringList{"p001.jpg"});
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(allNear(QImage(staged + "/Page-002.jpg"), 0, 349, qRgb(255, 255, 255)));
    EXPECT_TRUE(allNear(QImage(staged + "/Page-003.jpg"), 0, 349, qRgb(255, 255, 255)));
    EXPECT_TRUE(allNear(QImage(staged + "/Page-004.jpg"), 0, 349, qRgb(20, 100, 200)));
}

TEST_F(FlipBuild, AMissingAlbumFolderOrAStopBuildsNoMore)
{
    const QStringList files = pictures(4);
    FlipBuildReport r = buildFlipPages(files, dir.filePath("nowhere/pages"), progress, {});
    EXPECT_FALSE(r.folderError.isEmpty());
    EXPECT_FALSE(r.complete());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));

    // Stopped after the second picture: the three pages built go again, the pages folder is
    // never touched.
    int seen = 0;
    r = buildFlipPages(files, pages, progress, [&](const FlipPictureStep&) {
        EXPECT_EQ(pageFiles().size(), seen == 0 ? 1 : 3);
        return ++seen < 2;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.pagesWritten, 3);
    EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(pages)));
    EXPECT_FALSE(QFileInfo::exists(pages));
}

TEST_F(FlipBuild, APageThatCannotBeSavedIsReported)
{
    const QStringList files = pictures(3);
    // A folder where page 2 goes: that page cannot be written.
    ASSERT_TRUE(build(files).complete());
    FlipBuildReport r = buildFlipPages(files, pages, progress, [&](const FlipPictureStep& s) {
        if (s.index == 0)
            QDir().mkdir(staged + "/Page-002.jpg");
        return true;
    });
    EXPECT_FALSE(r.complete());
    ASSERT_EQ(r.unsaved.size(), 1);
    EXPECT_TRUE(r.unsaved[0].startsWith("Page-002.jpg: "));
    EXPECT_EQ(r.pagesWritten, 3);
    EXPECT_FALSE(QFileInfo::exists(stagingFolderFor(pages)));
}

// Four workers build the pages one worker builds, byte for byte, with the same steps, labels,
// counter and progress: with an unreadable picture in the middle and with a stop after the third.
TEST_F(FlipBuild, FourWorkersBuildWhatOneWorkerBuilds)
{
    QStringList files = pictures(8);
    QFile bad(files[4]);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("no picture at all");
    bad.close();
    struct Run {
        FlipBuildReport report;
        QStringList labels;
        std::vector<int> counters;
        std::vector<std::pair<double, int>> calls;
        QMap<QString, QByteArray> files;
    };
    const auto run = [&](int workers, int stopAfter) {
        setBatchWorkers(workers);
        Run r;
        progress.calls.clear();
        int shown = 0;
        r.report = buildFlipPages(files, pages, progress, [&](const FlipPictureStep& s) {
            r.labels << s.leftLabel + u'|' + s.rightLabel;
            r.counters.push_back(algemeen().ItemCounter);
            EXPECT_FALSE(s.showLeft && s.leftThumb.isNull());
            return stopAfter == 0 || ++shown < stopAfter;
        });
        setBatchWorkers(0);
        for (const RecordingProgress::Call& c : progress.calls)
            r.calls.emplace_back(c.value, c.max);
        for (const QString& name : QDir(staged).entryList(QDir::Files, QDir::Name)) {
            QFile f(staged + u'/' + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            r.files.insert(name, f.readAll());
        }
        return r;
    };
    for (int stopAfter : {0, 3}) {
        SCOPED_TRACE(stopAfter);
        const Run one = run(1, stopAfter);
        const Run four = run(4, stopAfter);
        EXPECT_EQ(four.report.pages, one.report.pages);
        EXPECT_EQ(four.report.pagesWritten, one.report.pagesWritten);
        EXPECT_EQ(four.report.unreadable, one.report.unreadable);
        EXPECT_EQ(four.report.stopped, one.report.stopped);
        EXPECT_EQ(four.labels, one.labels);
        EXPECT_EQ(four.counters, one.counters);
        EXPECT_EQ(four.calls, one.calls);
        EXPECT_EQ(four.files.keys(), one.files.keys());
        EXPECT_TRUE(four.files == one.files);
    }
}
