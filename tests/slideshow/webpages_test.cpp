// The lists and pages of the web slideshow templates against files checked by hand, line by
// line, with their trailing blanks and their last line ends.
#include "slideshow/webpages.h"

#include "fixedclock.h"
#include "platform/random.h"
#include "support/testutil.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::webslideshow;

namespace {

QByteArray golden(const QString& name)
{
    QFile f(QStringLiteral(LUMIVEX_SOURCE_DIR "/tests/slideshow/webgolden/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// xmllint --noout on the text: "" when it passes (or the tool is missing), else its complaint.
QString xmlProblems(const QByteArray& text, bool* missing)
{
    *missing = QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
    if (*missing)
        return {};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xml"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return QStringLiteral("cannot write");
    f.close();
    QByteArray err;
    const int rc = test::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, nullptr, &err);
    return rc == 0 && err.isEmpty() ? QString() : QString::fromUtf8(err) + QStringLiteral(" rc=%1").arg(rc);
}

int lineCount(const QByteArray& text)
{
    return static_cast<int>(text.count("\r\n")) + (text.endsWith("\r\n") ? 0 : 1);
}

} // namespace

TEST(WebSlideshowLists, EveryListAtZeroOneAndThreePicturesIsExactAndWellFormed)
{
    const std::vector<bool> flows3 = {false, true, false};   // in, out, in
    bool missing = false;
    for (int n : {0, 1, 3}) {
        SCOPED_TRACE(n);
        const std::vector<bool> flows(flows3.begin(), flows3.begin() + n);
        const struct {
            const char* name;
            QByteArray text;
        } lists[] = {
            {"1-Images.xml", imageList1(n)}, {"2-gallery.xml", gallery2(n)}, {"4-Gallery.xml", gallery4(flows)},
            {"5-Gallery.xml", gallery5(n)},  {"6-Gallery.xml", gallery6(n)}, {"7-Gallery.xml", gallery7(n)},
        };
        for (const auto& l : lists) {
            SCOPED_TRACE(l.name);
            const QString name = QLatin1String(l.name);
            EXPECT_EQ(l.text, golden(QStringLiteral("%1-%2").arg(name).arg(n)));
            EXPECT_EQ(listCompanion(name.mid(2), l.text), golden(QStringLiteral("%1.js-%2").arg(name).arg(n)));
            EXPECT_TRUE(l.text.endsWith("\r\n"));
            EXPECT_EQ(xmlProblems(l.text, &missing), QString());
        }
        EXPECT_EQ(lineCount(imageList1(n)), n + 2);
        EXPECT_EQ(lineCount(gallery2(n)), n + 4);
        EXPECT_EQ(lineCount(gallery4(flows)), 7 * n + 14);
        EXPECT_EQ(lineCount(gallery5(n)), 7 * n + 26);
        EXPECT_EQ(lineCount(gallery6(n)), 7 * n + 27);
        EXPECT_EQ(lineCount(gallery7(n)), 7 * n + 32);
    }
    if (missing)
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed: the lists were not checked by it";
}

TEST(WebSlideshowLists, TrailingBlanksAndTheEmptyLineAfterPhotos)
{
    EXPECT_EQ(gallery4({true}).count("          <url>-</url> \r\n"), 1);
    EXPECT_TRUE(gallery4({true}).contains("flow=\"out\" direction=\"right\""));
    EXPECT_TRUE(gallery6(0).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<photos>\r\n<config\r\n"));
    for (const QByteArray& l : {gallery4({}), gallery5(0), gallery7(0)})
        EXPECT_TRUE(l.contains("<photos>\r\n\r\n<config\r\n"));
    const QByteArray two = gallery5(2);
    EXPECT_EQ(lineCount(two), 40);
    EXPECT_LT(two.indexOf("<thumbnail>Thumbnail-0.jpg</thumbnail>"), two.indexOf("<filename>Foto-0.jpg</filename>"));
    EXPECT_LT(two.indexOf("<tooltip>Foto 1</tooltip>"), two.indexOf("<thumbnail>Thumbnail-1.jpg</thumbnail>"));
    EXPECT_TRUE(two.contains("<tooltip>Foto 2</tooltip>"));
}

TEST(WebSlideshowPages, EveryPageIsExact)
{
    EXPECT_EQ(page1(QStringLiteral("640"), QStringLiteral("480")), golden(QStringLiteral("1-Fotoalbum.htm")));
    EXPECT_EQ(page2(QStringLiteral("600")), golden(QStringLiteral("2-Fotoalbum.htm")));
    EXPECT_EQ(page4(), golden(QStringLiteral("4-Fotoalbum.htm")));
    EXPECT_EQ(page5(), golden(QStringLiteral("5-Fotoalbum.htm")));
    EXPECT_EQ(page6(), golden(QStringLiteral("6-Fotoalbum.htm")));
    EXPECT_EQ(page7(), golden(QStringLiteral("7-Fotoalbum.htm")));

    // Page 1 has the one script line more: 34 lines, the last with its line end.
    const QByteArray p1 = page1(QStringLiteral("1024"), QStringLiteral("768"));
    EXPECT_EQ(lineCount(p1), 34);
    EXPECT_EQ(p1.split('\n').at(11), "<script type=\"text/javascript\" src=\"slideshow.js\"></script>\r");
    EXPECT_EQ(p1.count("width=\"1024\" height=\"768\""), 2);
    EXPECT_TRUE(p1.endsWith("</HTML>\r\n"));
    // Pages 2, 4 and 5 end without a line end; 6 and 7 with one.
    EXPECT_TRUE(page2(QStringLiteral("600")).endsWith("</body>\r\n</html>"));
    EXPECT_TRUE(page4().endsWith("</body>\r\n</html>"));
    EXPECT_TRUE(page5().endsWith("</body>\r\n</html>"));
    EXPECT_TRUE(page6().endsWith("</html>\r\n"));
    EXPECT_TRUE(page7().endsWith("</html>\r\n"));
    EXPECT_EQ(lineCount(page2(QStringLiteral("600"))), 84);
    EXPECT_EQ(lineCount(page4()), 55);
    EXPECT_EQ(lineCount(page5()), 30);
    EXPECT_EQ(lineCount(page6()), 29);
    EXPECT_EQ(lineCount(page7()), 41);
    // Page 2's three lines that end with a blank.
    EXPECT_EQ(page2(QStringLiteral("600")).count(" \r\n"), 3);
}

TEST(WebSlideshowPages, TemplateThreeAppendsThePicturesToTheHeader)
{
    const QStringList header = {QStringLiteral("<html>"),      QStringLiteral("<body>"),
                                QStringLiteral("<script>"),    QStringLiteral("setTimeout(function() {"),
                                QStringLiteral("    show("),   QStringLiteral("        [")};
    for (int n : {0, 1, 3})
        EXPECT_EQ(page3(header, n), golden(QStringLiteral("3-Fotoalbum.htm-%1").arg(n))) << n;

    // A header of 12 lines and 48 pictures: 68 lines; a header line keeps its non-ASCII text.
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << QStringLiteral("regel %1 café").arg(i);
    const QByteArray page = page3(twelve, 48);
    EXPECT_EQ(lineCount(page), 68);
    EXPECT_TRUE(page.startsWith("regel 0 caf\xC3\xA9\r\n"));
    EXPECT_TRUE(page.contains("\r\n          {src: 'foto-47.jpg'},\r\n\r\n        ]\r\n"));
}

TEST(WebSlideshowFlows, SevenPicturesCycleTheDirectionsAndAFixedClockFixesTheFlows)
{
    const char* const expected[7] = {"right", "left", "up", "down", "center", "right", "left"};
    for (int k = 0; k < 7; ++k)
        EXPECT_STREQ(direction4(k), expected[k]);

    test::FixedClock clock;
    const std::vector<bool> a = drawFlows4(7);
    const std::vector<bool> b = drawFlows4(7);
    EXPECT_EQ(a, b);   // the same clock gives the same seed
    ASSERT_EQ(a.size(), 7u);
    // One draw a picture from one seed: the flows are not all alike for a run of pictures.
    clock.at = clock.at.addMSecs(1);
    const std::vector<bool> many = drawFlows4(200);
    EXPECT_NE(std::count(many.begin(), many.end(), true), 0);
    EXPECT_NE(std::count(many.begin(), many.end(), false), 0);

    const QByteArray list = gallery4(a);
    static const QRegularExpression transition(QStringLiteral("<transition flow=\"(in|out)\" direction=\"(\\w+)\">"));
    auto it = transition.globalMatch(QString::fromUtf8(list));
    int k = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        EXPECT_EQ(m.captured(1), a[static_cast<std::size_t>(k)] ? "out" : "in");
        EXPECT_EQ(m.captured(2), expected[k]);
        ++k;
    }
    EXPECT_EQ(k, 7);
    random::reset();
}

TEST(WebSlideshowCompanion, TheListGoesInAsOneEscapedJavaScriptString)
{
    EXPECT_EQ(listCompanion(QStringLiteral("Images.xml"), imageList1(0)),
              "lumivexList(\"Images.xml\", \"<gallery timer=\\\"5\\\" order=\\\"sequential\\\" looping=\\\"yes\\\" "
              "fadetime=\\\"5\\\">\\r\\n</gallery>\\r\\n\");\r\n");
    EXPECT_EQ(listCompanion(QStringLiteral("a\"b"), QByteArray("x\\y\tz\xC3\xA9\r")),
              "lumivexList(\"a\\\"b\", \"x\\\\y\\u0009z\\u00E9\\r\");\r\n");
    // One line: nothing but the final CR LF breaks it.
    const QByteArray c = listCompanion(QStringLiteral("Gallery.xml"), gallery7(3));
    EXPECT_EQ(c.count('\n'), 1);
    EXPECT_EQ(c.count('\r'), 1);
    for (char ch : c.left(c.size() - 2))
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E);
}

TEST(WebSlideshowCompanion, AJavaScriptEngineReadsBackTheListByteForByte)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node (package nodejs) is not installed: the companion script was not run";
    QTemporaryDir dir;
    const QByteArray list = QByteArray("<a b=\"c\\d\">\t\xC3\xA9\xE2\x82\xAC\r\n") + gallery4({false, true});
    QFile script(dir.filePath(QStringLiteral("check.js")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("function lumivexList(name, text) { process.stdout.write(name + '\\n' + text); }\n");
    script.write(listCompanion(QStringLiteral("Gallery.xml"), list));
    script.close();
    QByteArray out;
    ASSERT_EQ(test::runTool(node, {script.fileName()}, &out), 0);
    EXPECT_EQ(out, "Gallery.xml\n" + list);
}
