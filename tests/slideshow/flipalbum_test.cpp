#include "slideshow/flipalbum.h"
#include "slideshow/listscript.h"
#include "slideshow/websitefolder.h"

#include "platform/paths.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> crlfLines(const QByteArray& bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(lines.last().isEmpty());
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

bool haveXmllint() { return runTool("xmllint", {"--version"}) == 0; }

} // namespace

TEST(FlipAlbum, PageListOfFourAndOfFiftyOnePictures)
{
    const QList<QByteArray> four = crlfLines(flipPageList(6));
    ASSERT_EQ(four.size(), 8);
    EXPECT_EQ(four[0], "<content width=\"350\" height=\"450\" bgcolor=\"cccccc\" loadercolor=\"ffffff\" "
                       "panelcolor=\"5d5d61\" buttoncolor=\"5d5d61\" textcolor=\"ffffff\">");
    EXPECT_EQ(four[1], "  <page src=\"pages/Page-001.jpg\"/>");
    EXPECT_EQ(four[6], "  <page src=\"pages/Page-006.jpg\"/>");
    EXPECT_EQ(four[7], "</content>");

    const QList<QByteArray> many = crlfLines(flipPageList(100));
    ASSERT_EQ(many.size(), 102);
    EXPECT_EQ(many[9], "  <page src=\"pages/Page-009.jpg\"/>");
    EXPECT_EQ(many[10], "  <page src=\"pages/Page-010.jpg\"/>");
    EXPECT_EQ(many[100], "  <page src=\"pages/Page-100.jpg\"/>");

    // One picture: its cover and back.
    EXPECT_EQ(crlfLines(flipPageList(2)).size(), 4);
}

TEST(FlipAlbum, WrittenFilesAreByteForByteAndWellFormed)
{
    TempProgramFolder program;
    const QString album = program.file("Website/Flippage");
    ASSERT_TRUE(QDir().mkpath(album + "/xml"));
    QString error;
    ASSERT_TRUE(writeFlipAlbum(album, 100, &error)) << error.toStdString();
    EXPECT_EQ(readAll(album + "/xml/Pages.xml"), flipPageList(100));
    EXPECT_EQ(readAll(album + "/Flippage.htm"), readAll(QStringLiteral(LUMIVEX_SOURCE_DIR) + "/tests/slideshow/data/Flippage.htm"));
    EXPECT_EQ(crlfLines(flipAlbumPage()).size(), 38);
    EXPECT_EQ(readAll(album + "/xml/Pages.xml.js"), listScript("Pages.xml", flipPageList(100)));
    EXPECT_TRUE(readAll(album + "/xml/Pages.xml.js")
                    .startsWith("lumivexList(\"Pages.xml\", \"<content width=\\\"350\\\" height=\\\"450\\\""));

    if (!haveXmllint())
        GTEST_SKIP() << "xmllint is not installed (package libxml2-utils)";
    QByteArray out, err;
    EXPECT_EQ(runTool("xmllint", {"--noout", album + "/xml/Pages.xml"}, &out, &err), 0) << err.toStdString();
    ASSERT_TRUE(writeFlipAlbum(album, 6, &error));
    EXPECT_EQ(runTool("xmllint", {"--noout", album + "/xml/Pages.xml"}, &out, &err), 0) << err.toStdString();
}

TEST(FlipAlbum, MissingFoldersAreReported)
{
    TempProgramFolder program;
    const QString album = program.file("Website/Flippage");
    QString error;
    EXPECT_FALSE(writeFlipAlbum(album, 6, &error));
    EXPECT_TRUE(error.startsWith("De map ")) << error.toStdString();
    ASSERT_TRUE(QDir().mkpath(album));
    EXPECT_FALSE(writeFlipAlbum(album, 6, &error));
    EXPECT_TRUE(error.contains("xml")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(album + "/Flippage.htm"));
}

TEST(ListScript, EscapesEverythingOutsidePrintableAscii)
{
    EXPECT_EQ(javaScriptStringBody("a\\b\"c\r\nd\te"), "a\\\\b\\\"c\\r\\nd\\u0009e");
    EXPECT_EQ(javaScriptStringBody("caf\xc3\xa9 </script>"), "caf\\u00E9 </script>");
    EXPECT_EQ(javaScriptStringBody("\xf0\x9f\x98\x80"), "\\uD83D\\uDE00");
    EXPECT_EQ(javaScriptStringBody(QByteArray("x\0y", 3)), "x\\u0000y");
    EXPECT_EQ(listScript("a.xml", "<a/>\r\n"), "lumivexList(\"a.xml\", \"<a/>\\r\\n\");\r\n");
}

TEST(WebsiteFolder, ProgramFolderOrACopyBelowTheDataFolder)
{
    TempProgramFolder program;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString installed = program.file("Website/Flippage");
    ASSERT_TRUE(QDir().mkpath(installed + "/js"));
    ASSERT_TRUE(QDir().mkpath(installed + "/xml"));
    QFile js(installed + "/js/player.js");
    ASSERT_TRUE(js.open(QIODevice::WriteOnly));
    js.write("var x = 1;\n");
    js.close();
    ASSERT_TRUE(QFile::link("/etc/passwd", installed + "/js/link.js"));

    WebsiteTree own = prepareWebsiteTree("Flippage", true);
    EXPECT_TRUE(own.ok());
    EXPECT_EQ(own.folder, installed);

    WebsiteTree copy = prepareWebsiteTree("Flippage", false);
    ASSERT_TRUE(copy.ok()) << copy.error.toStdString();
    EXPECT_EQ(copy.folder, dataFolder() + "/Website/Flippage");
    EXPECT_TRUE(copy.folder.startsWith(home.path()));
    EXPECT_EQ(readAll(copy.folder + "/js/player.js"), "var x = 1;\n");
    EXPECT_TRUE(QFileInfo(copy.folder + "/xml").isDir());
    EXPECT_FALSE(QFileInfo(copy.folder + "/js/link.js").exists());   // links are not followed

    // The installed files are copied again before each run.
    ASSERT_TRUE(js.open(QIODevice::WriteOnly | QIODevice::Truncate));
    js.write("var x = 2;\n");
    js.close();
    EXPECT_TRUE(prepareWebsiteTree("Flippage", false).ok());
    EXPECT_EQ(readAll(copy.folder + "/js/player.js"), "var x = 2;\n");

    EXPECT_FALSE(prepareWebsiteTree("Nergens", false).ok());
    qunsetenv("XDG_DATA_HOME");
}
