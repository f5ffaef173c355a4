// The installed web album players in headless Chromium: albums made by the real writer, opened
// from disk and through a loopback web server.
#include "slideshow/webslideshow.h"

#include "slideshow/webpages.h"

#include "support/chromium.h"
#include "support/testutil.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

const QColor kColours[3] = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 60, 230)};

// The installed tree of the build, copied into a program folder of the test's own.
struct WebPlayerFixture : ::testing::Test {
    TempProgramFolder program;
    QTemporaryDir pictures;

    void SetUp() override
    {
        if (chromiumProgram().isEmpty())
            GTEST_SKIP() << "chromium is not installed";
        const QString installed = qEnvironmentVariable("LUMIVEX_BUILD_DIR") + QStringLiteral("/Lumivex/Website");
        ASSERT_TRUE(QFileInfo::exists(installed + QStringLiteral("/Slideshow1/slideshow.js"))) << "no installed players";
        QDirIterator it(installed, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = program.file(QStringLiteral("Website/") + QDir(installed).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
        }
    }

    // Pictures in the colours of kColours in turn, as PNG files.
    QStringList makePictures(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(kColours[i % 3]);
            const QString name = QStringLiteral("p%1.png").arg(i, 3, 10, QChar(u'0'));
            EXPECT_TRUE(img.save(pictures.filePath(name)));
            names << name;
        }
        return names;
    }

    // Exports `count` pictures with template t at 400 x 300 and returns the page.
    QString exportAlbum(int t, int count = 3)
    {
        WebSlideshowJob job;
        job.templateNumber = t;
        job.pictureFolder = pictures.path();
        job.pictures = makePictures(count);
        job.maxPictures = webSlideshowMaxPictures(t);
        job.widthText = QStringLiteral("400");
        job.heightText = QStringLiteral("300");
        RecordingProgress progress;
        const WebSlideshowResult r = writeWebSlideshow(job, progress);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.written, std::min(count, job.maxPictures));
        return r.page;
    }

    QString relative(const QString& path) const { return QDir(program.path()).relativeFilePath(path); }

    struct State {
        QString pictures, loaded, failed, current;
        QByteArray dom;
    };
    static State state(const QString& url, int virtualMs)
    {
        State s;
        QString why;
        EXPECT_TRUE(chromiumDumpDom(url, virtualMs, &s.dom, &why)) << why.toStdString();
        s.pictures = elementAttribute(s.dom, QStringLiteral("data-pictures"), QStringLiteral("data-pictures"));
        s.loaded = elementAttribute(s.dom, QStringLiteral("data-pictures"), QStringLiteral("data-loaded"));
        s.failed = elementAttribute(s.dom, QStringLiteral("data-pictures"), QStringLiteral("data-failed"));
        s.current = elementAttribute(s.dom, QStringLiteral("data-pictures"), QStringLiteral("data-current"));
        return s;
    }

    static bool near(QColor a, QColor b) { return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24; }
};

struct EveryTemplate : WebPlayerFixture, ::testing::WithParamInterface<int> {};

TEST_P(EveryTemplate, PlaysFromDiskAndFromAWebServer)
{
    const int t = GetParam();
    const QString page = exportAlbum(t);
    ASSERT_FALSE(page.isEmpty());
    LoopbackServer server(program.path());
    ASSERT_TRUE(server.listening());
    // Template 1 shows a picture for 5 seconds, so after 11 it is at the third.
    const int budget = t == 1 ? 11000 : t == 7 ? 6000 : 2500;
    const QString urls[2] = {QUrl::fromLocalFile(page).toString(), server.url(relative(page))};
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        const State s = state(url, budget);
        EXPECT_EQ(s.pictures, "3") << s.dom.right(4000).toStdString();
        EXPECT_EQ(s.loaded, "3");
        EXPECT_EQ(s.failed, "0");
        if (t == 1)
            EXPECT_EQ(s.current, "2");
        else if (t == 7)
            EXPECT_EQ(s.current, "1") << "auto play moves on after 5 seconds";
        else
            EXPECT_EQ(s.current, "0");
        EXPECT_FALSE(s.dom.contains("kan niet worden gelezen"));
        if (t == 7)     // swffit.fit, called before the player existed, still holds
            EXPECT_TRUE(s.dom.contains("min-width: 800px; min-height: 480px;")) << s.dom.right(3000).toStdString();
    }
    // The page's scripts, and the list's style sheet, came from the installed files.
    static const char* const installed[8][2] = {{}, {"slideshow.js"}, {"swfobject.js"}, {}, {"swfobject4.js"},
                                                 {"Swfobject5.js", "Slideshow5.css"}, {"swfobject6.js", "Slideshow6.css"},
                                                 {"swfobject7.js", "swffit.js"}};
    for (const char* name : installed[t])
        if (name)
            EXPECT_TRUE(server.served().contains(QStringLiteral("Website/Slideshow%1/").arg(t) + QLatin1String(name)))
                << name << " " << server.served().join(u' ').toStdString();
    if (t == 7)
        EXPECT_TRUE(server.served().contains(QStringLiteral("Website/Slideshow7/Slideshow7.css")));
    EXPECT_GT(server.requests(), 3);
}

INSTANTIATE_TEST_SUITE_P(WebPlayers, EveryTemplate, ::testing::Range(1, 8));

TEST_F(WebPlayerFixture, TheFirstPictureShowsInTheStageOfTemplatesOneAndFour)
{
    for (int t : {1, 4}) {
        SCOPED_TRACE(t);
        const QString page = exportAlbum(t);
        QImage shot;
        QString why;
        ASSERT_TRUE(chromiumScreenshot(QUrl::fromLocalFile(page).toString(), 2000, QSize(1024, 768), &shot, &why))
            << why.toStdString();
        // Template 1's stage is centred in the window; template 4's 600 x 430 slider sits
        // centred near the top.
        const QPoint probe = t == 1 ? QPoint(512, 384) : QPoint(512, 200);
        const QColor seen = shot.pixelColor(probe);
        EXPECT_TRUE(near(seen, kColours[0])) << seen.name().toStdString();
        EXPECT_FALSE(near(shot.pixelColor(probe.x() + 10, probe.y() + 10), kColours[1]));
    }
}

TEST_F(WebPlayerFixture, ABrokenListOrAMissingCompanionShowsTheDutchLine)
{
    const QString page = exportAlbum(5);
    const QString folder = QFileInfo(page).path();
    LoopbackServer server(program.path());
    const QByteArray line = "De fotolijst Gallery.xml kan niet worden gelezen.";

    // The list is there but its companion is not: from disk nothing can be read, while the
    // web server still hands over the list.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Gallery.xml.js")));
    EXPECT_TRUE(state(QUrl::fromLocalFile(page).toString(), 1500).dom.contains(line));
    const State served = state(server.url(relative(page)), 1500);
    EXPECT_EQ(served.loaded, "3");

    // A broken list, in both files.
    for (const char* name : {"/Gallery.xml", "/Gallery.xml.js"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(name).endsWith(".js") ? "lumivexList(\"Gallery.xml\", \"<photos><config\");\r\n"
                                                 : "<photos><config");
    }
    EXPECT_TRUE(state(QUrl::fromLocalFile(page).toString(), 1500).dom.contains(line));
    EXPECT_TRUE(state(server.url(relative(page)), 1500).dom.contains(line));
}

// A long album loads what it shows and what comes next: the framed grid its first two pages of
// 5 x 4, the slideshow its first two pictures.
TEST_F(WebPlayerFixture, ALongAlbumLoadsOnlyWhatItShowsAndWhatComesNext)
{
    const struct { int t, count; const char* loaded; } cases[] = {{2, 50, "40"}, {1, 12, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const QString page = exportAlbum(c.t, c.count);
        const State s = state(QUrl::fromLocalFile(page).toString(), 2500);
        EXPECT_EQ(s.pictures, QString::number(c.count));
        EXPECT_EQ(s.loaded, c.loaded);
        EXPECT_EQ(s.failed, "0");
    }
}

// The player's own checks: tests/slideshow/web/albumtest.html with its fixture lists (and their
// companions, made by the program's companion writer) drives clicks, keys and pointer moves and
// writes a PASS or FAIL line for each check.
TEST(WebPlayerChecks, ThePlayerPassesItsOwnTestPage)
{
    if (chromiumProgram().isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    QTemporaryDir dir;
    const QString source = qEnvironmentVariable("LUMIVEX_SOURCE_DIR") + QStringLiteral("/tests/slideshow/web");
    const QString installed = qEnvironmentVariable("LUMIVEX_BUILD_DIR") + QStringLiteral("/Lumivex/Website/Slideshow7/");
    // The installed script twice, as template 7 loads it.
    ASSERT_TRUE(QFile::copy(installed + QStringLiteral("swfobject7.js"), dir.filePath(QStringLiteral("album.js"))));
    ASSERT_TRUE(QFile::copy(installed + QStringLiteral("swffit.js"), dir.filePath(QStringLiteral("swffit.js"))));
    for (const QString& name : QDir(source).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(source + u'/' + name, dir.filePath(name)));
        if (!name.endsWith(QStringLiteral(".xml")))
            continue;
        QFile list(source + u'/' + name), companion(dir.filePath(name + QStringLiteral(".js")));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly) && companion.open(QIODevice::WriteOnly));
        companion.write(webslideshow::listCompanion(name, list.readAll()));
    }
    QDir(dir.path()).mkdir(QStringLiteral("img"));
    for (int i = 0; i < 10; ++i) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(kColours[i % 3]);
        ASSERT_TRUE(img.save(dir.filePath(QStringLiteral("img/c%1.png").arg(i))));
        ASSERT_TRUE(img.scaled(20, 20).save(dir.filePath(QStringLiteral("img/t%1.png").arg(i))));
    }
    QByteArray dom;
    QString why;
    ASSERT_TRUE(chromiumDumpDom(QUrl::fromLocalFile(dir.filePath(QStringLiteral("albumtest.html"))).toString(), 15000, &dom, &why))
        << why.toStdString();
    const QString out = QString::fromUtf8(dom);
    const qsizetype from = out.indexOf(QStringLiteral("<pre id=\"out\">"));
    ASSERT_GE(from, 0);
    const QString report = out.mid(from, out.indexOf(QStringLiteral("</pre>"), from) - from);
    EXPECT_TRUE(report.contains(QStringLiteral("DONE"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("FAIL"))) << report.toStdString();
    // every check of the page ran
    EXPECT_EQ(report.count(QStringLiteral("PASS ")), 69) << report.toStdString();
}

} // namespace
