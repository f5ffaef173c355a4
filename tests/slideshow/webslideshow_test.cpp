// The web slideshow writer in a program folder of its own, on small pictures of every kind.
#include "slideshow/webslideshow.h"

#include "support/picturefixtures.h"
#include "picture/pictureio.h"
#include "platform/files.h"
#include "slideshow/weboutput.h"
#include "slideshow/webpages.h"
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

struct WebWriterFixture : ::testing::Test {
    TempProgramFolder program;
    QTemporaryDir pictures;
    RecordingProgress progress;

    void SetUp() override
    {
        for (int t = 1; t <= 7; ++t)
            QDir(program.file("Website")).mkdir(QStringLiteral("Slideshow%1").arg(t));
    }

    // Pictures "p00.bmp", "p01.gif", "p02.png", "p03.jpg", ... in turn, each 40 x 30 in its own colour.
    QStringList makePictures(int count, QSize size = QSize(40, 30))
    {
        static const char* const kinds[4] = {"bmp", "gif", "png", "jpg"};
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("p%1.%2").arg(i, 2, 10, QChar(u'0')).arg(QLatin1String(kinds[i % 4]));
            const QColor colour((i * 40) % 256, 255 - (i * 25) % 256, (i * 90) % 256);
            if (i % 4 == 1) {
                const std::vector<int> pixels(static_cast<std::size_t>(size.width() * size.height()), 0);
                QFile gif(pictures.filePath(name));
                EXPECT_TRUE(gif.open(QIODevice::WriteOnly));
                gif.write(makeGif(size.width(), size.height(), {colour.rgb()}, pixels));
                names << name;
                continue;
            }
            QImage img(size, QImage::Format_RGB32);
            img.fill(colour);
            EXPECT_TRUE(img.save(pictures.filePath(name)));
            names << name;
        }
        return names;
    }

    WebSlideshowJob job(int t, const QStringList& names) const
    {
        WebSlideshowJob j;
        j.templateNumber = t;
        j.pictureFolder = pictures.path();
        j.pictures = names;
        j.maxPictures = webSlideshowMaxPictures(t);
        return j;
    }

    QString slideshow(int t, const QString& rel = {}) const
    {
        return program.file(QStringLiteral("Website/Slideshow%1").arg(t)) + (rel.isEmpty() ? QString() : u'/' + rel);
    }

    static QStringList entries(const QString& folder)
    {
        QStringList e = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        sortNames(e);
        return e;
    }
    static void sortNames(QStringList& e)
    {
        std::sort(e.begin(), e.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
    }
    static QStringList numbered(const QString& prefix, int count)
    {
        QStringList e;
        for (int k = 0; k < count; ++k)
            e << QStringLiteral("%1%2.jpg").arg(prefix).arg(k);
        return e;
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QSize sizeOf(const QString& path) { return loadPicture(path).image.size(); }
};

} // namespace

TEST_F(WebWriterFixture, TwentyFivePicturesInTemplateFourGiveTheFirstTwentyAndEndAtHundredPercent)
{
    const QStringList names = makePictures(25);
    WebSlideshowJob j = job(4, names);
    j.widthText = QStringLiteral("600");
    j.heightText = QStringLiteral("400");
    const WebSlideshowResult r = writeWebSlideshow(j, progress);
    EXPECT_EQ(r.error, QString());
    EXPECT_TRUE(r.leftOut.isEmpty());
    EXPECT_EQ(r.written, 20);
    EXPECT_EQ(entries(slideshow(4, "Images")), numbered("foto-", 20));
    for (const QString& f : numbered("foto-", 20))
        EXPECT_EQ(sizeOf(slideshow(4, "Images/" + f)), QSize(600, 400)) << f.toStdString();
    // Progress: each of the first twenty of 25 entries, then once more at the end.
    ASSERT_EQ(progress.calls.size(), 21u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(progress.calls[k].value, k);
        EXPECT_EQ(progress.calls[k].max, 24);
    }
    EXPECT_EQ(progress.calls.back().value, 24);
    EXPECT_EQ(progress.calls.back().max, 24);
    // The list names the twenty, its script hands the same text over, the page is written.
    const QByteArray list = read(slideshow(4, "Gallery.xml"));
    EXPECT_EQ(list.count("<photo>"), 20);
    EXPECT_TRUE(list.contains("<filename>Images/foto-19.jpg</filename>"));
    EXPECT_EQ(read(slideshow(4, "Gallery.xml.js")), webslideshow::listCompanion("Gallery.xml", list));
    EXPECT_EQ(read(slideshow(4, "Fotoalbum.htm")), webslideshow::page4());
    EXPECT_EQ(r.page, slideshow(4, "Fotoalbum.htm"));
    // The picture colours arrive in order (picture 7's colour in foto-7).
    const QImage seventh = loadPicture(slideshow(4, "Images/foto-7.jpg")).image;
    const QColor c = seventh.pixelColor(300, 200);
    EXPECT_NEAR(c.red(), (7 * 40) % 256, 6);
    EXPECT_NEAR(c.green(), 255 - (7 * 25) % 256, 6);
}

TEST_F(WebWriterFixture, ABrokenPictureIsLeftOutNamedAndTheNumberingHasNoGap)
{
    QStringList names = makePictures(4);
    QFile broken(pictures.filePath("kapot.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xE0 not a picture at all");
    broken.close();
    names.insert(1, QStringLiteral("kapot.jpg"));
    const WebSlideshowResult r = writeWebSlideshow(job(5, names), progress);
    EXPECT_EQ(r.written, 4);
    ASSERT_EQ(r.leftOut.size(), 1);
    EXPECT_TRUE(r.leftOut[0].startsWith("kapot.jpg: "));
    QStringList expected = numbered("Foto-", 4) + numbered("Thumbnail-", 4);
    sortNames(expected);
    EXPECT_EQ(entries(slideshow(5, "Images")), expected);
    // Foto-1 is the picture after the broken one.
    const QColor c = loadPicture(slideshow(5, "Images/Foto-1.jpg")).image.pixelColor(10, 10);
    EXPECT_NEAR(c.red(), 40, 6);
    EXPECT_EQ(read(slideshow(5, "Gallery.xml")), webslideshow::gallery5(4));
    const QString message = webSlideshowLeftOutMessage(r);
    EXPECT_TRUE(message.contains("kapot.jpg")) << message.toStdString();
    EXPECT_EQ(progress.calls.size(), 5u);   // every entry counts, the broken one too
}

TEST_F(WebWriterFixture, ASecondSmallerRunRemovesTheOldPicturesAndALinkGoesAsALink)
{
    const QStringList names = makePictures(6);
    ASSERT_EQ(writeWebSlideshow(job(3, names), progress).error,
              QStringLiteral("De kop van de pagina kan niet worden gelezen: Het bestand %1 bestaat niet.")
                  .arg(slideshow(3, "top.html")));
    EXPECT_FALSE(QFileInfo::exists(slideshow(3, "Images")));   // nothing was changed
    EXPECT_FALSE(QFileInfo::exists(slideshow(3, "Fotoalbum.htm")));

    // A header with every kind of line end, a Windows-1252 line and no end on its last line.
    QFile top(slideshow(3, "top.html"));
    ASSERT_TRUE(top.open(QIODevice::WriteOnly));
    top.write("<html>\r\n<body>\r<script>\nsetTimeout(function() {\r\n    show( // caf\xE9\r\n        [");
    top.close();
    ASSERT_EQ(writeWebSlideshow(job(3, names), progress).written, 6);
    EXPECT_EQ(entries(slideshow(3, "Images")), numbered("foto-", 6));

    // Something outside the tree, linked from inside the picture folder.
    QTemporaryDir outside;
    QFile keep(outside.filePath("keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    ASSERT_TRUE(QFile::link(outside.path(), slideshow(3, "Images/link")));

    const WebSlideshowResult r = writeWebSlideshow(job(3, names.mid(0, 2)), progress);
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(entries(slideshow(3, "Images")), numbered("foto-", 2));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
    const QStringList header = {"<html>", "<body>", "<script>", "setTimeout(function() {",
                                QStringLiteral("    show( // caf\u00E9"), "        ["};
    EXPECT_EQ(read(slideshow(3, "Fotoalbum.htm")), webslideshow::page3(header, 2));
    EXPECT_FALSE(QFileInfo::exists(slideshow(3, "Gallery.xml")));

    // The picture folder itself a link: the link goes, the folder it named stays whole.
    ASSERT_TRUE(QDir(slideshow(3, "Images")).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), slideshow(3, "Images")));
    EXPECT_EQ(writeWebSlideshow(job(3, names.mid(0, 1)), progress).written, 1);
    EXPECT_FALSE(QFileInfo(slideshow(3, "Images")).isSymLink());
    EXPECT_EQ(entries(slideshow(3, "Images")), numbered("foto-", 1));
    EXPECT_EQ(entries(outside.path()), QStringList{"keep.txt"});
}

TEST_F(WebWriterFixture, TemplateOneStretchesAPortraitPictureIntoLowerCaseImages)
{
    makePictures(0);
    QImage portrait(30, 90, QImage::Format_RGB32);
    portrait.fill(Qt::red);
    for (int y = 45; y < 90; ++y)
        for (int x = 0; x < 30; ++x)
            portrait.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(portrait.save(pictures.filePath("staand.png")));
    WebSlideshowJob j = job(1, {QStringLiteral("staand.png")});
    j.widthText = QStringLiteral("640");
    j.heightText = QStringLiteral(" 480 ");
    const WebSlideshowResult r = writeWebSlideshow(j, progress);
    EXPECT_EQ(r.error, QString());
    QStringList files = {"images", "Images.xml", "Images.xml.js", "Fotoalbum.htm"};
    sortNames(files);
    EXPECT_EQ(entries(slideshow(1)), files);
    EXPECT_EQ(entries(slideshow(1, "images")), QStringList{"Foto-0.jpg"});
    const QImage out = loadPicture(slideshow(1, "images/Foto-0.jpg")).image;
    EXPECT_EQ(out.size(), QSize(640, 480));
    EXPECT_GT(out.pixelColor(320, 100).red(), 200);    // top half red, stretched, not cropped
    EXPECT_GT(out.pixelColor(320, 380).blue(), 200);
    EXPECT_EQ(read(slideshow(1, "Fotoalbum.htm")), webslideshow::page1("640", "480"));
    EXPECT_EQ(read(slideshow(1, "Images.xml")), webslideshow::imageList1(1));
    ASSERT_EQ(progress.calls.size(), 1u);   // one picture: current 0 of maximum 0
    EXPECT_EQ(progress.calls[0].max, 0);
}

TEST_F(WebWriterFixture, TemplatesFiveToSevenGetThumbnailsTwoAndFourNone)
{
    const QStringList names = makePictures(3, QSize(300, 200));
    for (int t : {5, 6, 7}) {
        SCOPED_TRACE(t);
        WebSlideshowJob j = job(t, names);
        j.widthText = QStringLiteral("120");
        j.heightText = QStringLiteral("90");
        EXPECT_EQ(writeWebSlideshow(j, progress).written, 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(sizeOf(slideshow(t, QStringLiteral("Images/Thumbnail-%1.jpg").arg(k))), QSize(100, 100));
            EXPECT_EQ(sizeOf(slideshow(t, QStringLiteral("Images/Foto-%1.jpg").arg(k))), QSize(120, 90));
        }
        EXPECT_TRUE(QFileInfo::exists(slideshow(t, "Gallery.xml.js")));
    }
    WebSlideshowJob two = job(2, names);
    two.widthText = QStringLiteral("600");
    two.heightText = QStringLiteral("450");
    EXPECT_EQ(writeWebSlideshow(two, progress).written, 3);
    EXPECT_EQ(entries(slideshow(2, "images")), numbered("foto-", 3));
    EXPECT_EQ(read(slideshow(2, "gallery.xml")), webslideshow::gallery2(3));
    EXPECT_EQ(read(slideshow(2, "Fotoalbum.htm")), webslideshow::page2("600"));
}

TEST_F(WebWriterFixture, AStopAfterTwoPicturesListsTwo)
{
    const QStringList names = makePictures(5);
    int calls = 0;
    const WebSlideshowResult r = writeWebSlideshow(job(6, names), progress, [&] { return ++calls < 2; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(read(slideshow(6, "Gallery.xml")), webslideshow::gallery6(2));
    EXPECT_EQ(progress.calls.size(), 2u);   // no closing 100 % for a stopped run
}

TEST_F(WebWriterFixture, BadSizesAndAMissingFolderChangeNothing)
{
    const QStringList names = makePictures(1);
    for (const char* bad : {"", "9", "4001", "12a", "-50", "1e3", "80.5"}) {
        WebSlideshowJob j = job(1, names);
        j.widthText = QString::fromLatin1(bad);
        EXPECT_EQ(writeWebSlideshow(j, progress).error, webSlideshowSizeMessage()) << bad;
    }
    int v = 0;
    EXPECT_TRUE(parseWebSlideshowSize(QStringLiteral("10"), &v));
    EXPECT_TRUE(parseWebSlideshowSize(QStringLiteral("4000"), &v));
    EXPECT_EQ(v, 4000);
    EXPECT_TRUE(entries(slideshow(1)).isEmpty());

    ASSERT_TRUE(QDir(slideshow(7)).removeRecursively());
    const WebSlideshowResult r = writeWebSlideshow(job(7, names), progress);
    EXPECT_TRUE(r.error.startsWith("De map ")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("Slideshow7"));
    EXPECT_TRUE(r.page.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(slideshow(7)));
}

TEST_F(WebWriterFixture, AListThatCannotBeWrittenIsReportedAndNoPageIsOpened)
{
    const QStringList names = makePictures(1);
    // A folder stands where the list goes.
    ASSERT_TRUE(QDir(slideshow(5)).mkdir("Gallery.xml"));
    const WebSlideshowResult r = writeWebSlideshow(job(5, names), progress);
    EXPECT_TRUE(r.error.contains("Gallery.xml")) << r.error.toStdString();
    EXPECT_TRUE(r.page.isEmpty());
}

TEST_F(WebWriterFixture, AFailedRebuildLeavesTheOldAlbumWholeAndNoStagingFolder)
{
    const QStringList names = makePictures(3);
    ASSERT_EQ(writeWebSlideshow(job(5, names), progress).error, QString());
    auto files = [&] {
        QMap<QString, QByteArray> all;
        for (const QString& dir : {slideshow(5), slideshow(5, "Images")})
            for (const QString& e : entries(dir))
                all.insert(dir + u'/' + e, QFileInfo(dir + u'/' + e).isDir() ? QByteArray("<map>") : read(dir + u'/' + e));
        return all;
    };
    const QMap<QString, QByteArray> old = files();
    setAtomicWriteLimitForTests(0);   // every write fails as on a full disk
    const WebSlideshowResult r = writeWebSlideshow(job(5, names.mid(0, 1)), progress);
    setAtomicWriteLimitForTests(-1);
    EXPECT_TRUE(r.error.startsWith("De afbeelding p00.bmp kan niet worden opgeslagen: ")) << r.error.toStdString();
    EXPECT_TRUE(r.error.endsWith("Het album is niet veranderd.")) << r.error.toStdString();
    EXPECT_TRUE(r.page.isEmpty());
    EXPECT_EQ(r.written, 0);
    EXPECT_TRUE(files() == old);   // also: no staging folder beside the pictures
}

TEST_F(WebWriterFixture, AnInstalledCopyWritesBelowTheDataFolder)
{
    const QStringList names = makePictures(2);
    QFile player(slideshow(4, "swfobject4.js"));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    player.write("// player\n");
    player.close();
    QTemporaryDir data;
    ASSERT_TRUE(QDir(slideshow(4)).mkpath("css/extra"));
    ASSERT_TRUE(QFile::copy(slideshow(4, "swfobject4.js"), slideshow(4, "css/extra/a.css")));
    ASSERT_TRUE(QFile::link(pictures.path(), slideshow(4, "elsewhere")));
    setWebsiteCopyForTests(data.path(), true);
    const WebSlideshowResult r = writeWebSlideshow(job(4, names), progress);
    setWebsiteCopyForTests({}, false);
    const QString copy = data.path() + "/Website/Slideshow4";
    EXPECT_EQ(r.error, QString());
    EXPECT_EQ(r.page, copy + "/Fotoalbum.htm");
    EXPECT_EQ(read(copy + "/swfobject4.js"), "// player\n");
    EXPECT_EQ(read(copy + "/css/extra/a.css"), "// player\n");
    EXPECT_FALSE(QFileInfo(copy + "/elsewhere").exists());   // links are not copied
    EXPECT_EQ(entries(copy + "/Images"), numbered("foto-", 2));
    EXPECT_FALSE(QFileInfo::exists(slideshow(4, "Fotoalbum.htm")));
}

TEST(WebTextLines, EveryLineEndAndALongHeaderAreReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += "regel " + QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    text += "\r\n\x80 laatste";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    QStringList lines;
    QString error;
    ASSERT_TRUE(readTextLines(path, &lines, &error));
    ASSERT_EQ(lines.size(), 1002);
    EXPECT_EQ(lines[999], "regel 999");
    EXPECT_EQ(lines[1000], "");
    EXPECT_EQ(lines[1001], QStringLiteral("\u20AC laatste"));
    EXPECT_FALSE(readTextLines(dir.path(), &lines, &error));
    EXPECT_FALSE(readTextLines(path, &lines, &error, 100));
    EXPECT_TRUE(error.contains("te groot"));
}

// Four workers make the album one worker makes, byte for byte: the same files, list, page,
// progress calls and messages, with an unreadable picture in the middle and a stop after the
// third picture.
TEST_F(WebWriterFixture, FourWorkersWriteWhatOneWorkerWrites)
{
    QStringList names = makePictures(8, QSize(120, 90));
    QFile broken(pictures.filePath("kapot.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xE0 not a picture at all");
    broken.close();
    names.insert(4, QStringLiteral("kapot.jpg"));

    struct Run {
        WebSlideshowResult result;
        std::vector<std::pair<double, int>> calls;   // progress: value and maximum
        QMap<QString, QByteArray> files;
    };
    const auto run = [&](int workers, int stopAfter) {
        Run r;
        RecordingProgress recorded;
        WebSlideshowJob j = job(5, names);
        j.workers = workers;
        int pictures = 0;
        r.result = writeWebSlideshow(j, recorded, [&] { return stopAfter == 0 || ++pictures < stopAfter; });
        for (const RecordingProgress::Call& c : recorded.calls)
            r.calls.emplace_back(c.value, c.max);
        for (const QString& name : entries(slideshow(5, "Images")))
            r.files.insert(name, read(slideshow(5, "Images/" + name)));
        r.files.insert("Gallery.xml", read(slideshow(5, "Gallery.xml")));
        r.files.insert("Fotoalbum.htm", read(slideshow(5, "Fotoalbum.htm")));
        return r;
    };
    for (int stopAfter : {0, 3}) {
        SCOPED_TRACE(stopAfter);
        const Run one = run(1, stopAfter);
        const Run four = run(4, stopAfter);
        EXPECT_EQ(one.result.written, stopAfter ? 3 : 8);
        EXPECT_EQ(four.result.written, one.result.written);
        EXPECT_EQ(four.result.leftOut, one.result.leftOut);
        EXPECT_EQ(four.result.error, one.result.error);
        EXPECT_EQ(four.result.cancelled, one.result.cancelled);
        EXPECT_EQ(four.calls, one.calls);
        EXPECT_EQ(four.files.keys(), one.files.keys());
        EXPECT_TRUE(four.files == one.files);
    }
}
