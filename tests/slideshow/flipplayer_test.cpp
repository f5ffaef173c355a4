// The album in a real browser: our own page-turner under headless Chromium.
#include "slideshow/flipform.h"

#include "core/mainwindow.h"
#include "platform/folderlist.h"
#include "support/chromium.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

const QRgb kColours[] = {qRgb(220, 30, 30), qRgb(30, 160, 30), qRgb(30, 30, 220), qRgb(230, 200, 20)};

struct FlipPlayer : ::testing::Test {
    TempProgramFolder program;
    QTemporaryDir pics;
    FakeDialogs dialogs;
    FakeShell shell;
    QString album;

    void SetUp() override
    {
        if (chromiumProgram().isEmpty())
            GTEST_SKIP() << chromiumMissing();
        album = program.file("Website/Flippage");
        // The album folder as the build lays it out in the program folder.
        const QString installed = QString::fromUtf8(qgetenv("LUMIVEX_BUILD_DIR")) + "/Lumivex/Website/Flippage";
        QDir().mkpath(album + "/xml");
        QDir().mkpath(album + "/js");
        for (const char* script : {"AC_RunActiveContent.js", "PopUpWin.js"})
            ASSERT_TRUE(QFile::copy(installed + "/js/" + script, album + "/js/" + script)) << script;
        for (int i = 0; i < 4; ++i) {
            QImage img(80, 60, QImage::Format_RGB32);
            img.fill(kColours[i]);
            ASSERT_TRUE(img.save(pics.filePath(QStringLiteral("%1.png").arg(i))));
        }
        Main main;
        ASSERT_TRUE(ui(main).Dir1->setPath(pics.path()));
        FlipForm w(main);
        w.UploadKnop_Click();
        w.ExportKnop_Click();
        ASSERT_EQ(shell.opened, QStringList{album + "/Flippage.htm"});
        ASSERT_TRUE(dialogs.messages.isEmpty());
    }

    static QString attribute(const QByteArray& dom, const char* name)
    {
        const QRegularExpression re(QStringLiteral("id=\"lumivex-flipbook\"[^>]*\\b%1=\"([^\"]*)\"")
                                        .arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(dom));
        return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
    }

    static QStringList pagesInOrder(const QByteArray& dom)
    {
        QStringList out;
        const QRegularExpression re(QStringLiteral("<img[^>]*data-page=\"(\\d+)\"[^>]*src=\"([^\"]*)\""));
        auto it = re.globalMatch(QString::fromUtf8(dom));
        while (it.hasNext()) {
            const auto m = it.next();
            out << m.captured(1) + u' ' + m.captured(2);
        }
        return out;
    }

    static QStringList sixPages()
    {
        QStringList out;
        for (int p = 1; p <= 6; ++p)
            out << QStringLiteral("%1 pages/Page-%2.jpg").arg(p).arg(p, 3, 10, QLatin1Char('0'));
        return out;
    }
};

bool near(QRgb a, QRgb b, int tolerance = 30)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

TEST_F(FlipPlayer, FromDiskThePagesComeThroughTheCompanionScript)
{
    const QByteArray dom = chromiumDumpDom(fileUrl(album + "/Flippage.htm"));
    ASSERT_FALSE(dom.isEmpty());
    EXPECT_EQ(attribute(dom, "data-state"), "ready") << dom.toStdString();
    EXPECT_EQ(attribute(dom, "data-source"), "script");
    EXPECT_EQ(attribute(dom, "data-pages"), "6");
    EXPECT_EQ(attribute(dom, "data-spread"), "0");
    EXPECT_EQ(attribute(dom, "data-left"), "");
    EXPECT_EQ(attribute(dom, "data-right"), "1");
    EXPECT_EQ(pagesInOrder(dom), sixPages());
}

TEST_F(FlipPlayer, WithFileAccessThePagesComeFromTheList)
{
    ASSERT_TRUE(QFile::remove(album + "/xml/Pages.xml.js"));
    ChromiumOptions options;
    options.extraArguments << "--allow-file-access-from-files";
    const QByteArray dom = chromiumDumpDom(fileUrl(album + "/Flippage.htm"), options);
    EXPECT_EQ(attribute(dom, "data-state"), "ready") << dom.toStdString();
    EXPECT_EQ(attribute(dom, "data-source"), "list");
    EXPECT_EQ(pagesInOrder(dom), sixPages());

    // Without the companion and without file access the page says the list is missing.
    const QByteArray refused = chromiumDumpDom(fileUrl(album + "/Flippage.htm"));
    EXPECT_EQ(attribute(refused, "data-state"), "error");
}

TEST_F(FlipPlayer, ThroughAWebServerThePagesComeFromTheList)
{
    ASSERT_TRUE(QFile::remove(album + "/xml/Pages.xml.js"));
    LoopbackServer server(album);
    ASSERT_TRUE(server.listening());
    const QByteArray dom = chromiumDumpDom(server.url("Flippage.htm"));
    EXPECT_EQ(attribute(dom, "data-state"), "ready") << dom.toStdString();
    EXPECT_EQ(attribute(dom, "data-source"), "list");
    EXPECT_EQ(attribute(dom, "data-right"), "1");
    EXPECT_EQ(pagesInOrder(dom), sixPages());
    // The pages resolve below the page folder as the list names them.
    const QStringList& asked = server.served();
    EXPECT_TRUE(asked.contains(QStringLiteral("pages/Page-001.jpg"))) << asked.join(' ').toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("xml/Pages.xml"))) << asked.join(' ').toStdString();
}

TEST_F(FlipPlayer, TheCoverLiesRightOfTheSpine)
{
    ChromiumOptions options;
    options.window = QSize(1000, 700);
    const QImage shot = chromiumScreenshot(fileUrl(album + "/Flippage.htm"), options);
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), QSize(1000, 700));
    // The book is centred: the spine at x 500, the pages from y 125 to 574.
    for (QPoint p : {QPoint(510, 140), QPoint(700, 350), QPoint(840, 560)})
        EXPECT_TRUE(near(shot.pixel(p), kColours[0])) << p.x() << "," << p.y() << " " << std::hex << shot.pixel(p);
    for (QPoint p : {QPoint(490, 140), QPoint(300, 350), QPoint(160, 560)})
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFF, 0xCCCCCCu) << p.x() << "," << p.y();
}

TEST_F(FlipPlayer, TwoArrowKeysOpenTheSecondSpread)
{
    QFile page(album + "/keys.htm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><head>\r\n"
               "<script src=\"js/AC_RunActiveContent.js\"></script>\r\n"
               "<script src=\"js/PopUpWin.js\"></script>\r\n"
               "</head><body>\r\n"
               "<script>\r\n"
               "document.addEventListener('lumivexready', function () {\r\n"
               "  for (var i = 0; i < 2; i++)\r\n"
               "    document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));\r\n"
               "});\r\n"
               "AC_FL_RunContent('width','100%','height','100%','bgcolor','#cccccc');\r\n"
               "</script></body></html>\r\n");
    page.close();
    const QByteArray dom = chromiumDumpDom(fileUrl(album + "/keys.htm"));
    EXPECT_EQ(attribute(dom, "data-state"), "ready") << dom.toStdString();
    EXPECT_EQ(attribute(dom, "data-spread"), "2");
    EXPECT_EQ(attribute(dom, "data-left"), "4");
    EXPECT_EQ(attribute(dom, "data-right"), "5");
}
