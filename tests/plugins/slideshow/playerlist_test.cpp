// The player's list: Slideshow.lst as bytes in, the slides' paths out, and the two messages
// that end the player before its first slide.
#include "plugins/slideshow/playerlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumivex::player {
namespace {

struct PlayerListTest : testing::Test {
    QTemporaryDir dir;
    PlayerList readBytes(const QByteArray& bytes)
    {
        QFile f(dir.filePath("Slideshow.lst"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        return readPlayerList(dir.path());
    }
};

TEST_F(PlayerListTest, ListFilesGiveTheirSlides)
{
    struct Case {
        QByteArray bytes;
        QStringList entries;
    };
    const Case cases[] = {
        // Blank and space-only lines are passed over; leading spaces stay; LF alone ends a line
        // and the last line needs no line end.
        {"   \r\n\r\n/p/a.png\r\n  /p/b.jpg\n/p/c.bmp", {"/p/a.png", "  /p/b.jpg", "/p/c.bmp"}},
        // As the slideshow export writes it.
        {"/p/a.png\r\n/p/b.jpg\r\n", {"/p/a.png", "/p/b.jpg"}},
        // CR alone, as an old Mac editor leaves it.
        {"/p/a.png\r/p/b.jpg\r\r", {"/p/a.png", "/p/b.jpg"}},
        // Trailing spaces stay too; a tab is not a space.
        {"/p/a.png  \r\n\t\r\n", {"/p/a.png  ", "\t"}},
        // A line in Windows-1252 beside one in UTF-8.
        {"/foto/Ren\xE9" "e.jpg\r\n/foto/Ren\xC3\xA9" "e.jpg\r\n", {QStringLiteral("/foto/Renée.jpg"), QStringLiteral("/foto/Renée.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toPercentEncoding().toStdString());
        const PlayerList list = readBytes(c.bytes);
        EXPECT_TRUE(list.ok()) << list.message.toStdString();
        EXPECT_EQ(list.entries, c.entries);
    }
}

TEST_F(PlayerListTest, AMissingOrEmptyListEndsThePlayerWithItsMessage)
{
    PlayerList missing = readPlayerList(dir.path());
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message, QStringLiteral("Kan 'Slideshow.lst' niet vinden!"));

    ASSERT_TRUE(QDir(dir.path()).mkdir("Slideshow.lst"));   // a folder in its place
    EXPECT_EQ(readPlayerList(dir.path()).message, QStringLiteral("Kan 'Slideshow.lst' niet vinden!"));
    ASSERT_TRUE(QDir(dir.path()).rmdir("Slideshow.lst"));

    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n   \r\n\n\r")}) {
        const PlayerList empty = readBytes(bytes);
        EXPECT_FALSE(empty.ok());
        EXPECT_EQ(empty.message, QStringLiteral("Geen afbeeldingen in 'Slideshow.lst'!"));
        EXPECT_TRUE(empty.entries.isEmpty());
    }
}

} // namespace
} // namespace lumivex::player
