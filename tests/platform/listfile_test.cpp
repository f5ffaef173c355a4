// The list-file reader: the three line ends, UTF-8 with the Windows-1252 fallback line by line,
// and damaged input refused whole.
#include "platform/listfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace lumivex {
namespace {

QStringList split(const QByteArray& bytes)
{
    QStringList lines;
    EXPECT_TRUE(splitListLines(bytes, lines));
    return lines;
}

TEST(ListFileLines, LineEndsOfEveryKind)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},        // LF, then CR: two line ends
        {"a\r\r\nb", {"a", "", "b"}},      // CR, then CR LF
        {"\r\n", {""}},
        {"  a  \r\n", {"  a  "}},          // spaces are kept
        {"\xEF\xBB\xBF/p/a.png\r\n", {"/p/a.png"}},   // the byte order mark of a list saved by an editor
        {QByteArray("a\0b\r\n", 5), {QString::fromLatin1("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toPercentEncoding().toStdString());
        EXPECT_EQ(split(c.bytes), c.lines);
    }
}

TEST(ListFileLines, EachLineIsUtf8OrElseWindows1252)
{
    // One list, three lines: UTF-8, Windows-1252 (é, €, ’, ‰ and the open code 0x81), UTF-8 again.
    const QStringList lines = split("/foto/caf\xC3\xA9.jpg\r\n/foto/caf\xE9 \x80\x92\x89\x81.jpg\r\n/foto/\xE2\x82\xAC.png");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("/foto/café.jpg"));
    EXPECT_EQ(lines[1], QStringLiteral("/foto/café €’‰\u0081.jpg"));
    EXPECT_EQ(lines[2], QStringLiteral("/foto/€.png"));

    // Sequences that are not UTF-8: overlong, a surrogate, cut off at the line's end, a stray
    // continuation byte, above U+10FFFF.
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case bad[] = {
        {"\xC0\xAF", QStringLiteral("\u00C0\u00AF")},
        {"\xED\xA0\x80", QStringLiteral("\u00ED\u00A0\u20AC")},
        {"x\xC3", QStringLiteral("x\u00C3")},
        {"\xA9x", QStringLiteral("\u00A9x")},
        {"\xF4\x90\x80\x80", QStringLiteral("\u00F4\u0090\u20AC\u20AC")},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(decodeListLine(c.bytes.constData(), c.bytes.size()), c.text);
    }
    // A line cut inside a sequence does not spoil the next.
    EXPECT_EQ(split("a\xC3\r\n\xA9"), (QStringList{QStringLiteral("a\u00C3"), QStringLiteral("\u00A9")}));
    EXPECT_EQ(split("a\xC3\xA9\r\n"), (QStringList{QStringLiteral("a\u00E9")}));
}

TEST(ListFileLines, MoreLinesThanTheLimitAreRefused)
{
    QStringList lines;
    EXPECT_TRUE(splitListLines("a\nb\nc", lines, 3));
    EXPECT_EQ(lines.size(), 3);
    lines.clear();
    EXPECT_FALSE(splitListLines("a\nb\nc\n\n", lines, 3));
    lines.clear();
    EXPECT_FALSE(splitListLines("a\nb\nc\nd", lines, 3));
}

struct ListFileTest : testing::Test {
    QTemporaryDir dir;
    QString write(const char* name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

TEST_F(ListFileTest, ReadsAFileWhole)
{
    const ListFileRead r = readListFile(write("lijst.lst", "/p/a.png\r\n/p/b.jpg\r\n"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.lines, (QStringList{"/p/a.png", "/p/b.jpg"}));
    EXPECT_TRUE(r.failure.isEmpty());

    const ListFileRead empty = readListFile(write("leeg.lst", ""));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.lines.isEmpty());
}

TEST_F(ListFileTest, DamagedOrMissingInputIsRefused)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.lst")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("map.lst"));
    const QString big = write("groot.lst", QByteArray(2000, 'a'));
    const QString many = write("veel.lst", QByteArray(200, '\n'));

    struct Case {
        QString path;
        ListFileLimits limits;
        ListFileStatus status;
    };
    const Case cases[] = {
        {dir.filePath("nergens.lst"), {}, ListFileStatus::Missing},
        {dir.filePath("fifo.lst"), {}, ListFileStatus::NotAFile},   // never opened, so nothing blocks
        {dir.filePath("map.lst"), {}, ListFileStatus::NotAFile},
        {big, {1999, 100}, ListFileStatus::TooLarge},
        {big, {2000, 100}, ListFileStatus::Read},
        {many, {1000, 199}, ListFileStatus::TooLarge},
        {many, {1000, 200}, ListFileStatus::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ListFileRead r = readListFile(c.path, c.limits);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.failure.isEmpty(), c.status == ListFileStatus::Read);
        if (c.status != ListFileStatus::Read)
            EXPECT_TRUE(r.lines.isEmpty());
    }
    EXPECT_TRUE(readListFile("/dev/zero").status == ListFileStatus::NotAFile);
}

TEST_F(ListFileTest, AFileThatMayNotBeReadIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = write("geheim.lst", "/p/a.png\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const ListFileRead r = readListFile(path);
    EXPECT_EQ(r.status, ListFileStatus::Unreadable);
    EXPECT_FALSE(r.failure.isEmpty());
}

} // namespace
} // namespace lumivex
