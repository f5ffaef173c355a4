#include "picture/pictureio.h"
#include "platform/pixels.h"
#include "support/picturefixtures.h"
#include "plugins/resize/resizerun.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumivex;
using namespace lumivex::resize;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

void writePicture(const QString& path, QSize size, unsigned seed = 1)
{
    const QImage img = test::seededImage(size.width(), size.height(), seed);
    if (path.endsWith(".gif")) {
        std::vector<int> pixels(static_cast<std::size_t>(size.width() * size.height()));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<int>((i + seed) % 4);
        ASSERT_TRUE(test::writeBytes(path, test::makeGif(size.width(), size.height(),
                                                          {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                                           qRgb(0, 0, 255)},
                                                          pixels)));
        return;
    }
    const QByteArray format = path.endsWith(".bmp") ? "bmp" : path.endsWith(".gif") ? "gif" : "jpeg";
    ASSERT_TRUE(img.save(path, format.constData())) << path.toStdString();
}

QSize sizeOf(const QString& path)
{
    QImageReader r(path);
    return r.size();
}

ResizeSettings percent(const QString& p)
{
    ResizeSettings s;
    s.percentText = p;
    return s;
}

ResizeSettings toSize(const QString& w, const QString& h)
{
    ResizeSettings s;
    s.toSize = true;
    s.widthText = w;
    s.heightText = h;
    return s;
}

} // namespace

TEST(ResizeNames, ThreeDigitsADashAndTheNameLessItsExtension)
{
    EXPECT_EQ(resizedName(0, "photo.gif", true), "000-photo.jpg");
    EXPECT_EQ(resizedName(0, "photo.gif", false), "000-photo.bmp");
    EXPECT_EQ(resizedName(9, "a.JPG", true), "009-a.jpg");
    EXPECT_EQ(resizedName(10, "a.bmp", true), "010-a.jpg");
    EXPECT_EQ(resizedName(998, "x y.jpg", false), "998-x y.bmp");
    EXPECT_EQ(listName("photo.jpg"), "photo");
}

TEST(ResizeTargetSize, PercentagesAndFixedSizesAsTheWindowMeansThem)
{
    struct Case {
        QSize source;
        ResizeSettings settings;
        std::optional<QSize> expected;
    };
    const Case cases[] = {
        {{1600, 1200}, percent("50"), QSize(800, 600)},
        {{1024, 768}, percent("10"), QSize(102, 77)},     // 102.4, 76.8
        {{5, 3}, percent("50"), QSize(2, 2)},             // 2.5 -> 2, 1.5 -> 2: halves to even
        {{7, 7}, percent("50"), QSize(4, 4)},             // 3.5 -> 4
        {{1000, 1000}, percent("33"), QSize(330, 330)},
        {{1600, 1200}, percent("12abc"), QSize(192, 144)}, // the leading number
        {{1600, 1200}, toSize("1200", "900"), QSize(1200, 900)},
        {{300, 4000}, toSize("3000", "100"), QSize(3000, 100)},   // proportions not kept, enlarging
        {{1600, 1200}, percent("abc"), std::nullopt},
        {{1600, 1200}, percent("0"), std::nullopt},
        {{1600, 1200}, percent("-50"), std::nullopt},
        {{1, 1}, percent("10"), std::nullopt},             // 0.1 pixel
        {{20000, 100}, percent("200"), std::nullopt},      // 40000 pixels wide
        {{20000, 100}, percent("150"), QSize(30000, 150)},
        {{10, 10}, toSize("0", "900"), std::nullopt},
        {{10, 10}, toSize("30001", "900"), std::nullopt},
        {{10, 10}, toSize("", "900"), std::nullopt},
        {{10, 10}, toSize("30000", "1"), QSize(30000, 1)},
    };
    for (const Case& c : cases) {
        const auto got = targetSize(c.source, c.settings);
        EXPECT_EQ(got, c.expected) << c.source.width() << "x" << c.source.height() << " "
                                   << c.settings.percentText.toStdString() << " "
                                   << c.settings.widthText.toStdString();
    }
}

TEST(ResizeSettingsCheck, RefusesSettingsThatGiveNoSizeBeforeTheRun)
{
    EXPECT_TRUE(settingsProblem(percent("50")).isEmpty());
    EXPECT_TRUE(settingsProblem(toSize("1200", "900")).isEmpty());
    EXPECT_FALSE(settingsProblem(percent("")).isEmpty());
    EXPECT_FALSE(settingsProblem(percent("0")).isEmpty());
    EXPECT_FALSE(settingsProblem(toSize("abc", "900")).isEmpty());
    EXPECT_FALSE(settingsProblem(toSize("1200", "30001")).isEmpty());
    EXPECT_FALSE(settingsProblem(toSize("0.4", "900")).isEmpty());
}

TEST(ResizeList, ListsThePicturesByNameAndLeavesOutHiddenFilesAndSystemEntries)
{
    QTemporaryDir dir;
    for (const char* n : {"b.JPG", "a.bmp", "c.gif", ".hidden.jpg", "d.png", "notes.txt"})
        writeBytes(dir.filePath(n), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600), 0);
    QDir().mkdir(dir.filePath("folder.jpg"));
    EXPECT_EQ(resizablePictures(dir.path()), QStringList({"a.bmp", "b.JPG", "c.gif"}));
}

TEST(ResizeScale, NearestNeighbourFromEachPixelsCentre)
{
    QImage src(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        src.setPixel(x, 0, qRgb(x, 0, 0));
        src.setPixel(x, 1, qRgb(x, 100, 0));
    }
    const QImage half = scaleNearest(src, QSize(2, 1));
    EXPECT_EQ(half.pixel(0, 0), qRgb(1, 100, 0));   // (2*0+1)*4 \ 4 = 1; row (1*2) \ 2 = 1
    EXPECT_EQ(half.pixel(1, 0), qRgb(3, 100, 0));
    const QImage wide = scaleNearest(src, QSize(8, 4));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(qRed(wide.pixel(x, 0)), x / 2);
    EXPECT_EQ(qGreen(wide.pixel(0, 3)), 100);
}

TEST(ResizeScale, InPlaceGivesThePixelsOfTheSeparateScale)
{
    // Every pixel its own colour, so a pixel read after it was overwritten shows.
    const auto numbered = [](QSize s) {
        QImage img(s, QImage::Format_RGB32);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 16 + (y >> 8)));
        return img;
    };
    const struct {
        QSize from;
        QSize to;
    } cases[] = {
        {{1, 1}, {1, 1}},         {{7, 5}, {7, 5}},         {{300, 200}, {150, 100}},  {{301, 199}, {150, 99}},
        {{300, 200}, {297, 198}}, {{17, 9}, {16, 8}},       {{300, 200}, {300, 100}},  {{300, 200}, {150, 200}},
        {{300, 200}, {1, 1}},     {{33, 1}, {5, 1}},        {{1, 33}, {1, 4}},         {{640, 480}, {639, 479}},
    };
    for (const auto& c : cases) {
        const QImage source = numbered(c.from);
        const QImage separate = scaleNearest(source, c.to);
        PictureBuffer decoded;   // as Resize holds a decoded picture: in a buffer's memory
        QImage picture = decoded.image(c.from, QImage::Format_RGB32);
        for (int y = 0; y < c.from.height(); ++y)
            std::copy_n(source.constScanLine(y), c.from.width() * 4, picture.scanLine(y));
        const uchar* memory = picture.constBits();
        const QImage inPlace = scaleNearestInPlace(picture, c.to);
        const std::string what = std::to_string(c.from.width()) + " x " + std::to_string(c.from.height()) + " to " +
                                 std::to_string(c.to.width()) + " x " + std::to_string(c.to.height());
        EXPECT_EQ(inPlace.constBits(), memory) << what;
        EXPECT_EQ(inPlace, separate) << what;
    }
    QImage small(4, 4, QImage::Format_RGB32);
    EXPECT_TRUE(scaleNearestInPlace(small, QSize(5, 4)).isNull());
    EXPECT_TRUE(scaleNearestInPlace(small, QSize(4, 5)).isNull());
}

namespace {

struct RunFolder : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString& n) const { return dir.filePath(n); }
    // A run with these settings; deleteConfirmed also ticks the delete box.
    ResizeReport run(ResizeSettings s, bool deleteConfirmed = false)
    {
        s.deleteOriginals = s.deleteOriginals || deleteConfirmed;
        ResizeRun r;
        r.settings = [s] { return s; };
        r.deleteConfirmed = deleteConfirmed;
        return r.run(dir.path(), resizablePictures(dir.path()));
    }
};

} // namespace

TEST_F(RunFolder, ScalesEveryPictureBesideItsSourceAndKeepsTheOriginals)
{
    writePicture(path("a.jpg"), {160, 120});
    writePicture(path("b.bmp"), {30, 10});
    writePicture(path("photo.gif"), {20, 20});
    const QByteArray original = readFile(path("a.jpg"));
    const ResizeReport r = run(percent("50"));
    EXPECT_EQ(r.made, 3);
    EXPECT_TRUE(r.leftOut.isEmpty());
    EXPECT_TRUE(reportMessage(r).isEmpty());
    EXPECT_EQ(sizeOf(path("000-a.jpg")), QSize(80, 60));
    EXPECT_EQ(sizeOf(path("001-b.jpg")), QSize(15, 5));
    EXPECT_EQ(sizeOf(path("002-photo.jpg")), QSize(10, 10));
    EXPECT_EQ(QImageReader(path("000-a.jpg")).format(), "jpeg");
    EXPECT_EQ(readFile(path("a.jpg")), original);
    EXPECT_TRUE(QFileInfo::exists(path("b.bmp")));
    EXPECT_TRUE(QFileInfo::exists(path("photo.gif")));
    // No temporary file is left behind, and the new files may be read like any new file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    writeBytes(path("plain.txt"), "x");
    EXPECT_EQ(QFileInfo(path("000-a.jpg")).permissions(), QFileInfo(path("plain.txt")).permissions());
    QFile::remove(path("plain.txt"));

    // A second run takes the new files too and numbers them anew (as BMP now).
    ResizeSettings bmp = toSize("12", "9");
    bmp.jpeg = false;
    const ResizeReport again = run(bmp);
    EXPECT_EQ(again.made, 6);
    EXPECT_EQ(sizeOf(path("000-000-a.bmp")), QSize(12, 9));
    EXPECT_EQ(QImageReader(path("005-photo.bmp")).format(), "bmp");
}

TEST_F(RunFolder, AnEnlargedPictureHasTheBytesOfTheWholeScaledPictureEncoded)
{
    writePicture(path("a.jpg"), {37, 23}, 3);
    writePicture(path("b.bmp"), {20, 31}, 4);
    for (const bool jpeg : {true, false}) {
        ResizeSettings s = percent("250");
        s.jpeg = jpeg;
        const ResizeReport r = run(s);
        EXPECT_EQ(r.made, 2);
        for (const auto& [source, made] : {std::pair{"a.jpg", 0}, std::pair{"b.bmp", 1}}) {
            const QImage picture = toWorkingFormat(loadPicture(path(source)).image);
            const std::optional<QSize> size = targetSize(picture.size(), s);
            ASSERT_TRUE(size);
            int error = -1;
            const QImage scaled = scaleNearest(picture, *size);
            const QByteArray expected = jpeg ? encodeJpeg(scaled, kJpegQuality, &error) : encodeBmp(scaled, &error);
            ASSERT_EQ(error, kSaveOk);
            const QString name = resizedName(made, source, jpeg);
            EXPECT_TRUE(readFile(path(name)) == expected) << name.toStdString();
            QFile::remove(path(name));
        }
    }
}

TEST_F(RunFolder, ANameThatIsTakenLeavesItsPictureOutAndTheFileByteForByte)
{
    // In list order: 001-a.jpg (not a picture), a.jpg (would become 001-a.jpg), b.jpg.
    writeBytes(path("001-a.jpg"), "mine, not a picture");
    writePicture(path("a.jpg"), {40, 40});
    writePicture(path("b.jpg"), {40, 40});
    const ResizeReport r = run(percent("50"), true);
    EXPECT_EQ(readFile(path("001-a.jpg")), "mine, not a picture");
    EXPECT_EQ(r.made, 1);
    EXPECT_EQ(r.deleted, 1);
    ASSERT_EQ(r.leftOut.size(), 2);
    EXPECT_EQ(r.leftOut[0].file, "001-a.jpg");
    EXPECT_EQ(r.leftOut[1].file, "a.jpg");
    EXPECT_TRUE(r.leftOut[1].reason.contains("001-a.jpg"));
    EXPECT_TRUE(QFileInfo::exists(path("a.jpg")));    // its original stays, deletion or not
    EXPECT_FALSE(QFileInfo::exists(path("b.jpg")));   // made, read back, deleted
    EXPECT_EQ(sizeOf(path("002-b.jpg")), QSize(20, 20));
    const QString message = reportMessage(r);
    EXPECT_TRUE(message.contains("a.jpg: de naam 001-a.jpg bestaat al")) << message.toStdString();
    EXPECT_TRUE(message.contains("bewaard"));
}

TEST_F(RunFolder, ADanglingLinkTakesTheNameAndIsNotWrittenThrough)
{
    writePicture(path("a.jpg"), {40, 40});
    const QString elsewhere = dir.filePath("sub/target.jpg");
    ASSERT_TRUE(QFile::link(elsewhere, path("000-a.jpg")));
    const ResizeReport r = run(percent("50"));
    EXPECT_EQ(r.made, 0);
    ASSERT_EQ(r.leftOut.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

TEST_F(RunFolder, AnEmptyJpegIsNamedAndKeptAndTheOthersAreMade)
{
    writeBytes(path("empty.jpg"), "");
    writePicture(path("fine.jpg"), {16, 16});
    const ResizeReport r = run(percent("50"), true);
    EXPECT_EQ(r.made, 1);
    EXPECT_EQ(r.deleted, 1);
    ASSERT_EQ(r.leftOut.size(), 1);
    EXPECT_EQ(r.leftOut[0].file, "empty.jpg");
    EXPECT_TRUE(QFileInfo::exists(path("empty.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("001-empty.jpg")));
    EXPECT_FALSE(QFileInfo::exists(path("fine.jpg")));
    EXPECT_TRUE(reportMessage(r).contains("empty.jpg: kan niet worden geladen"));
}

TEST_F(RunFolder, AnUnwritableFolderKeepsEveryOriginalAndNamesThem)
{
    writePicture(path("a.jpg"), {16, 16});
    writePicture(path("b.bmp"), {16, 16});
    const QByteArray a = readFile(path("a.jpg"));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    // Root writes anywhere: the run then goes as an ordinary user.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::seteuid(65534), 0);
    }
    const QStringList listed = resizablePictures(dir.path());
    const ResizeReport r = run(percent("50"), true);
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    if (listed.isEmpty()) {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running as root, and an ordinary user cannot read the test folder here";
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(r.made, 0);
    EXPECT_EQ(r.deleted, 0);
    ASSERT_EQ(r.leftOut.size(), 2);
    EXPECT_TRUE(r.leftOut[0].reason.contains("Cannot save the image. GDI+ Error:1")) << r.leftOut[0].reason.toStdString();
    EXPECT_EQ(readFile(path("a.jpg")), a);
    EXPECT_TRUE(QFileInfo::exists(path("b.bmp")));
    const QString message = reportMessage(r);
    EXPECT_TRUE(message.contains("a.jpg: kan niet worden opgeslagen") && message.contains("b.bmp: kan niet"))
        << message.toStdString();
}

TEST_F(RunFolder, AFullDiskKeepsTheOriginalAndLeavesNoPartOfTheCopy)
{
    writePicture(path("a.bmp"), {64, 64});
    const QByteArray a = readFile(path("a.bmp"));
    ResizeSettings bmp = percent("50");
    bmp.jpeg = false;
    ResizeReport r;
    if (!test::withFileSizeLimit(1000, [&] { r = run(bmp, true); }))
        GTEST_SKIP() << "the file size limit cannot be lowered here";
    EXPECT_EQ(r.made, 0);
    ASSERT_EQ(r.leftOut.size(), 1);
    EXPECT_TRUE(r.leftOut[0].reason.contains("kan niet worden opgeslagen als 000-a.bmp")) << r.leftOut[0].reason.toStdString();
    EXPECT_EQ(readFile(path("a.bmp")), a);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.bmp"}));
}

TEST_F(RunFolder, DeletionNeedsTheConfirmationAtTheStartAndTheBoxStillTicked)
{
    writePicture(path("a.jpg"), {16, 16});
    writePicture(path("b.jpg"), {16, 16});
    writePicture(path("c.jpg"), {16, 16});
    // Ticked during the run, not confirmed at the start: nothing is deleted.
    ResizeSettings ticked = percent("50");
    ticked.deleteOriginals = true;
    ResizeReport r = run(ticked, false);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 6);

    // Confirmed, then cleared after the first picture: only the first original goes.
    for (const QString& n : QDir(dir.path()).entryList({"0*"}, QDir::Files))
        QFile::remove(path(n));
    int calls = 0;
    ResizeRun run;
    run.deleteConfirmed = true;
    run.settings = [&] {
        ResizeSettings s = percent("50");
        s.deleteOriginals = calls++ == 0;
        return s;
    };
    r = run.run(dir.path(), resizablePictures(dir.path()));
    EXPECT_EQ(r.made, 3);
    EXPECT_EQ(r.deleted, 1);
    EXPECT_FALSE(QFileInfo::exists(path("a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(path("b.jpg")));
    EXPECT_TRUE(QFileInfo::exists(path("c.jpg")));
}

TEST_F(RunFolder, SettingsChangedDuringTheRunTakeEffectForTheNextPictureAndStoppingIsReported)
{
    writePicture(path("a.jpg"), {40, 40});
    writePicture(path("b.jpg"), {40, 40});
    writePicture(path("c.jpg"), {40, 40});
    int calls = 0;
    std::vector<std::pair<int, int>> progress;
    ResizeRun run;
    run.settings = [&] { return calls++ == 0 ? percent("50") : percent("25"); };
    run.afterEach = [&](int i, int count) {
        progress.emplace_back(i, count);
        return i < 1;   // the window closes after the second picture
    };
    const ResizeReport r = run.run(dir.path(), resizablePictures(dir.path()));
    EXPECT_EQ(sizeOf(path("000-a.jpg")), QSize(20, 20));
    EXPECT_EQ(sizeOf(path("001-b.jpg")), QSize(10, 10));
    EXPECT_FALSE(QFileInfo::exists(path("002-c.jpg")));
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}}));
    EXPECT_TRUE(reportMessage(r).contains("afgebroken"));
}

TEST(ResizeWriteNew, AWriterThatFailsLeavesNothingBehind)
{
    QTemporaryDir dir;
    bool taken = false;
    QString detail;
    const int e = writeNewPicture(dir.filePath("000-a.jpg"), [](const QString&, QString*) { return kSaveWriteFailed; },
                                  &detail, &taken);
    EXPECT_EQ(e, kSaveWriteFailed);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

namespace {

// Every file of a folder, by name, with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> out;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        out[n] = readFile(QDir(folder).filePath(n));
    return out;
}

// What a run gave: its report, the progress and settings calls in order, and the folder after.
struct RunTrace {
    ResizeReport report;
    std::vector<QString> calls;
    std::map<QString, QByteArray> files;
    QString message;
};

// The case: the settings, a cancel after the n-th picture (0: none), a file size limit (0: none).
struct ManyCase {
    const char* name;
    bool jpeg;
    int stopAfter;
    std::uint64_t fileLimit;
    bool deleteOriginals;
};

RunTrace runMany(const ManyCase& c, int workers, bool* limited)
{
    QTemporaryDir dir;
    const auto path = [&](const QString& n) { return dir.filePath(n); };
    // Sizes differ so the pictures finish out of order; an unreadable one and a big one lie in
    // the middle.
    writePicture(path("a.jpg"), {120, 90}, 1);
    writePicture(path("b.bmp"), {8, 8}, 2);
    writeBytes(path("c.jpg"), "not a picture");
    writePicture(path("d.jpg"), {200, 160}, 4);
    writePicture(path("e.gif"), {12, 10}, 5);
    writePicture(path("f.jpg"), {10, 14}, 6);
    writePicture(path("g.bmp"), {90, 64}, 7);
    writePicture(path("h.jpg"), {6, 6}, 8);
    RunTrace t;
    ResizeRun run;
    run.workers = workers;
    run.deleteConfirmed = c.deleteOriginals;
    run.settings = [&] {
        t.calls.push_back(QStringLiteral("settings"));
        ResizeSettings s = percent("50");
        s.jpeg = c.jpeg;
        s.deleteOriginals = c.deleteOriginals;
        return s;
    };
    run.afterEach = [&](int i, int count) {
        t.calls.push_back(QStringLiteral("%1/%2 %3").arg(i).arg(count).arg(folderBytes(dir.path()).size()));
        return c.stopAfter == 0 || i + 1 < c.stopAfter;
    };
    const auto go = [&] { t.report = run.run(dir.path(), resizablePictures(dir.path())); };
    *limited = true;
    if (c.fileLimit == 0)
        go();
    else
        *limited = test::withFileSizeLimit(c.fileLimit, go);
    t.files = folderBytes(dir.path());
    t.message = reportMessage(t.report);
    return t;
}

} // namespace

class ResizeManyAtOnce : public ::testing::TestWithParam<ManyCase> {};

TEST_P(ResizeManyAtOnce, FourWorkersGiveTheOneWorkerRunByteForByte)
{
    const ManyCase c = GetParam();
    bool limitedOne = false;
    bool limitedFour = false;
    const RunTrace one = runMany(c, 1, &limitedOne);
    const RunTrace four = runMany(c, 4, &limitedFour);
    if (!limitedOne || !limitedFour)
        GTEST_SKIP() << "the file size limit cannot be lowered here";
    EXPECT_EQ(four.calls, one.calls);
    EXPECT_EQ(four.message, one.message);
    EXPECT_EQ(four.report.made, one.report.made);
    EXPECT_EQ(four.report.deleted, one.report.deleted);
    EXPECT_EQ(four.report.stopped, one.report.stopped);
    EXPECT_EQ(four.files.size(), one.files.size());
    for (const auto& [name, bytes] : one.files)
        EXPECT_TRUE(four.files.count(name) && four.files.at(name) == bytes) << name.toStdString();
    // The unreadable picture is named and kept.
    EXPECT_TRUE(one.message.contains("c.jpg: kan niet worden geladen")) << one.message.toStdString();
    EXPECT_TRUE(one.files.count("c.jpg"));
    if (c.stopAfter) {
        EXPECT_TRUE(one.report.stopped);
        EXPECT_EQ(std::count_if(one.calls.begin(), one.calls.end(),
                                [](const QString& s) { return s.contains('/'); }),
                  c.stopAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResizeManyAtOnce,
    ::testing::Values(ManyCase{"jpegCancelAfterThird", true, 3, 0, false}, ManyCase{"bmpWhole", false, 0, 0, false},
                      ManyCase{"jpegDeletingWhole", true, 0, 0, true},
                      // 2000 bytes: the small BMPs fit, those of a.jpg, d.jpg and g.bmp do not.
                      ManyCase{"fullDiskInTheMiddle", false, 0, 2000, true}),
    [](const ::testing::TestParamInfo<ManyCase>& i) { return std::string(i.param.name); });

TEST_F(RunFolder, WithManyWorkersASettingChangedDuringTheRunStillTakesEffectForTheNextPicture)
{
    for (const char* n : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        writePicture(path(n), {40, 40});
    int calls = 0;
    std::vector<std::thread::id> threads;
    ResizeRun run;
    run.workers = 4;
    run.settings = [&] {
        threads.push_back(std::this_thread::get_id());
        return calls++ < 2 ? percent("50") : percent("25");
    };
    run.afterEach = [&](int, int) {
        threads.push_back(std::this_thread::get_id());
        return true;
    };
    const ResizeReport r = run.run(dir.path(), resizablePictures(dir.path()));
    EXPECT_EQ(r.made, 4);
    EXPECT_EQ(sizeOf(path("001-b.jpg")), QSize(20, 20));
    EXPECT_EQ(sizeOf(path("002-c.jpg")), QSize(10, 10));
    EXPECT_EQ(sizeOf(path("003-d.jpg")), QSize(10, 10));
    for (const std::thread::id t : threads)
        EXPECT_EQ(t, std::this_thread::get_id());
}

namespace {

// The folder and the workers of a run inside a child whose address space is limited.
constexpr char kLimitedRunVariable[] = "LUMIVEX_TEST_LIMITED_RESIZE";
constexpr rlim_t kAddressSpace = rlim_t{900} << 20;

// This test program again with its address space limited to kAddressSpace, making the batch of
// the folder on that many workers (ResizeUnderAMemoryLimitInside); it notes each new picture in
// its output and removes it.
struct LimitedRun {
    int exitCode = -1; // -1: ended by a signal, or did not end
    QByteArray output;
};
LimitedRun runLimited(const QString& folder, int workers)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kLimitedRunVariable), folder + u'|' + QString::number(workers));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([] {
        const rlimit limit{kAddressSpace, kAddressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=ResizeUnderAMemoryLimitInside.*")});
    LimitedRun run;
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
    } else if (p.exitStatus() == QProcess::NormalExit) {
        run.exitCode = p.exitCode();
    }
    run.output = p.readAll();
    return run;
}

// The line of the child's output that starts with the key.
QByteArray lineOf(const QByteArray& output, const QByteArray& key)
{
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith(key))
            return line;
    return {};
}

} // namespace

// The batch: eight photos of 2000 x 1500 enlarged to 300 % as BMP (some 200 MB each
// while it is made), and among them one of 4500 x 3300 whose 535 MB of pixels and 400 MB of file
// cannot be had under the limit at all.
TEST(ResizeUnderAMemoryLimit, OneAndEightWorkersMakeTheSameFilesAndLeaveOutOnlyWhatCannotFit)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit in a limited address space";
#endif
#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit in a limited address space";
#endif
#endif
    QTemporaryDir one;
    QTemporaryDir eight;
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("foto%1.jpg").arg(i);
        ASSERT_TRUE(test::seededImage(2000, 1500, 40 + i).save(one.filePath(name), "jpeg", 90));
        ASSERT_TRUE(QFile::copy(one.filePath(name), eight.filePath(name)));
    }
    ASSERT_TRUE(test::seededImage(4500, 3300, 60).save(one.filePath("foto3-groot.jpg"), "jpeg", 90));
    ASSERT_TRUE(QFile::copy(one.filePath("foto3-groot.jpg"), eight.filePath("foto3-groot.jpg")));

    const LimitedRun first = runLimited(one.path(), 1);
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const LimitedRun many = runLimited(eight.path(), 8);
    ASSERT_EQ(many.exitCode, 0) << many.output.toStdString();
    EXPECT_FALSE(lineOf(first.output, "report:").isEmpty()) << first.output.toStdString();
    EXPECT_EQ(lineOf(many.output, "report:"), lineOf(first.output, "report:"));

    // Each new picture as the child found it, in list order: name, size, bytes and digest.
    const auto madeLines = [](const QByteArray& output) {
        QList<QByteArray> lines;
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith("made "))
                lines << line;
        return lines;
    };
    const QList<QByteArray> made = madeLines(first.output);
    EXPECT_EQ(madeLines(many.output), made);
    ASSERT_EQ(made.size(), 8) << first.output.toStdString();
    for (const QByteArray& line : made) {
        EXPECT_FALSE(line.contains("groot")) << line.toStdString();
        EXPECT_TRUE(line.contains(" 6000x4500 81000054 ")) << line.toStdString();
    }
    // The sources are all still there, and nothing else is left.
    for (const QTemporaryDir* dir : {&one, &eight})
        EXPECT_EQ(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 9);
}

TEST(ResizeUnderAMemoryLimitInside, MakesTheBatchAndGoesOnAfterAPictureThatDoesNotFit)
{
    const QStringList run = QString::fromLocal8Bit(qgetenv(kLimitedRunVariable)).split(u'|');
    if (run.size() != 2)
        GTEST_SKIP() << "runs only inside ResizeUnderAMemoryLimit.OneAndEightWorkersMakeTheSameFilesAndLeaveOutOnlyWhat"
                        "CannotFit";
    ResizeRun resize;
    resize.workers = run[1].toInt();
    resize.settings = [] {
        ResizeSettings s = percent("300");
        s.jpeg = false;
        return s;
    };
    // Each new picture is noted and removed as soon as it is written, so that the two runs of
    // the test never hold more than one of them on disk.
    const QStringList files = resizablePictures(run[0]);
    resize.afterEach = [&](int i, int) {
        const QString name = resizedName(i, files[i], false);
        QFile made(QDir(run[0]).filePath(name));
        if (made.open(QIODevice::ReadOnly)) {
            const QSize size = QImageReader(made.fileName()).size();
            QCryptographicHash digest(QCryptographicHash::Sha256);
            digest.addData(&made);
            std::printf("made %s %dx%d %lld %s\n", qPrintable(name), size.width(), size.height(),
                        static_cast<long long>(made.size()), digest.result().toHex().constData());
            made.close();
            made.remove();
        }
        return true;
    };
    const ResizeReport r = resize.run(run[0], files);
    std::printf("report: %d made; %s\n", r.made, qPrintable(reportMessage(r).replace("\r\n", " | ")));
    EXPECT_EQ(r.made, 8);
    ASSERT_EQ(r.leftOut.size(), 1);
    EXPECT_EQ(r.leftOut[0].file, "foto3-groot.jpg");
    EXPECT_EQ(r.leftOut[0].reason, "er is niet genoeg geheugen voor de nieuwe afbeelding");
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    std::printf("peak: %s\n", lineOf(status.readAll(), "VmPeak:").constData());
}
