#include "core/algemeen.h"
#include "core/settingsfile.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lumivex;

namespace {

Algemeen defaults()
{
    Algemeen a;
    a.OutputFolder = QStringLiteral("/opt/Lumivex/Afbeeldingen");
    return a;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

TEST(SettingsFile, FirstRunWritesTheDefaults)
{
    test::TempProgramFolder folder;
    const QString path = folder.file("Lumivex.ini");
    Algemeen a = defaults();
    EXPECT_FALSE(settingsfile::load(path, a));
    EXPECT_EQ(readAll(path), QByteArray("\"Tolvaner Software 2012\"\r\n"
                                        "\"--------------------------\"\r\n"
                                        "220,220,190\r\n"
                                        "\"/opt/Lumivex/Afbeeldingen\"\r\n"
                                        "\"Tolvaner Software 2012\"\r\n"
                                        "5\r\n"
                                        "#TRUE#\r\n"));
}

TEST(SettingsFile, PauseOutOfRangeKeepsWhatWasReadAndRewrites)
{
    test::TempProgramFolder folder;
    const QString path = folder.file("Lumivex.ini");
    writeAll(path, "\"x\"\r\n\"y\"\r\n10,20,30\r\n\"/data/out\"\r\n\"Mijn kalender\"\r\n300\r\n#FALSE#\r\n");
    Algemeen a = defaults();
    EXPECT_FALSE(settingsfile::load(path, a));
    EXPECT_EQ(a.BackgroundRed, 10);
    EXPECT_EQ(a.BackgroundGreen, 20);
    EXPECT_EQ(a.BackgroundBlue, 30);
    EXPECT_EQ(a.OutputFolder, "/data/out");
    EXPECT_EQ(a.CalendarCaption, "Mijn kalender");
    EXPECT_EQ(a.SlidePauseSeconds, 5);
    EXPECT_TRUE(a.ShowExtensions);
    EXPECT_EQ(readAll(path), settingsfile::serialize(a));
}

TEST(SettingsFile, ReadsAWholeFile)
{
    Algemeen a = defaults();
    ASSERT_TRUE(settingsfile::parse("\"Tolvaner Software 2012\"\r\n\"-\"\r\n1,2,3\r\n\"/p\"\r\n"
                                    "\"Kalender, 2026, Nijmegen\"\r\n7\r\n#FALSE#\r\n", a));
    EXPECT_EQ(a.backgroundColor(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(a.CalendarCaption, "Kalender, 2026, Nijmegen");
    EXPECT_EQ(a.SlidePauseSeconds, 7);
    EXPECT_FALSE(a.ShowExtensions);
}

TEST(SettingsFile, QuotesInsideATextReadBackWhole)
{
    Algemeen a = defaults();
    a.CalendarCaption = QStringLiteral("Het \"grote\" jaar, 2026");
    a.OutputFolder = QStringLiteral("/home/jan/Foto's \u00e9\u00e9n");
    const QByteArray bytes = settingsfile::serialize(a);
    EXPECT_TRUE(bytes.contains("\"Het \"\"grote\"\" jaar, 2026\"\r\n"));
    Algemeen b = defaults();
    ASSERT_TRUE(settingsfile::parse(bytes, b));
    EXPECT_EQ(b.CalendarCaption, a.CalendarCaption);
    EXPECT_EQ(b.OutputFolder, a.OutputFolder);
}

TEST(SettingsFile, DamagedFilesGiveDefaultsWithoutCrashing)
{
    const QByteArray longLine(1 << 20, 'x');
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    const QByteArray cases[] = {
        "",                                                    // empty
        binary,                                                // binary
        "\"Tolvaner Software 2012\"\r\n\"---",                 // cut short in a text
        "\"a\"\r\n\"b\"\r\n220,220",                           // cut short in the colour
        "\"a\"\r\n\"b\"\r\n" + longLine + "\r\n",              // a line of a megabyte
        "\"a\"\r\n\"b\"\r\n999,-4,190\r\n\"f\"\r\n\"c\"\r\n5\r\n#TRUE#\r\n",   // out of range
        "\"a\"\r\n\"b\"\r\n1,2,3\r\n\"f\"\r\n\"c\"\r\n5\r\nmaybe\r\n",          // not a Boolean
    };
    for (const QByteArray& bytes : cases) {
        Algemeen a = defaults();
        EXPECT_FALSE(settingsfile::parse(bytes, a));
        EXPECT_EQ(a.SlidePauseSeconds, 5);
        EXPECT_TRUE(a.ShowExtensions);
    }
    test::TempProgramFolder folder;
    const QString path = folder.file("Lumivex.ini");
    writeAll(path, "\"a\"\r\n\"b\"\r\n" + longLine + "\r\n");
    Algemeen a = defaults();
    EXPECT_FALSE(settingsfile::load(path, a));
    EXPECT_EQ(readAll(path), settingsfile::serialize(a));
}

TEST(SettingsFile, AFileThatCannotBeReadIsKeptAndNeverBlocks)
{
    test::TempProgramFolder folder;
    const QString path = folder.file("Lumivex.ini");
    // A FIFO of that name would block a plain open for good; a folder cannot be read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Algemeen a = defaults();
    EXPECT_EQ(settingsfile::loadFile(path, a), settingsfile::LoadOutcome::Kept);
    EXPECT_EQ(a.OutputFolder, defaults().OutputFolder);
    EXPECT_FALSE(QFileInfo(path).isFile());   // still the FIFO
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_EQ(settingsfile::loadFile(path, a), settingsfile::LoadOutcome::Kept);
    EXPECT_TRUE(QFileInfo(path).isDir());
    QDir().rmdir(path);

    // A file without read permission (root reads every file: then this case cannot be made).
    const QByteArray mine = settingsfile::serialize(defaults()) + "kept as it is";
    writeAll(path, mine);
    QFile::setPermissions(path, QFile::WriteOwner);
    if (::geteuid() != 0) {
        EXPECT_EQ(settingsfile::loadFile(path, a), settingsfile::LoadOutcome::Kept);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readAll(path), mine);
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(settingsfile::keptMessage(path).contains(path));
}

TEST(SettingsFile, TextsWithALineEndCannotBeKept)
{
    EXPECT_TRUE(settingsfile::fitsOnOneLine("/home/foto's, \"2024\""));
    EXPECT_FALSE(settingsfile::fitsOnOneLine("/home/a\rb"));
    EXPECT_FALSE(settingsfile::fitsOnOneLine("regel\n"));
}
