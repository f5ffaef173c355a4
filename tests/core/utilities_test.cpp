#include "core/utilities.h"
#include "picture/pictureio.h"
#include "support/picturefixtures.h"
#include "support/testutil.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace lumivex;

TEST(Utilities, SpecialCharactersMessage)
{
    test::FakeDialogs d;
    ShowSpecialCharacters();
    ASSERT_EQ(d.messages.size(), 1);
    const QStringList lines = d.messages[0].split("\r\n");
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "Bijzondere combinaties");
    EXPECT_EQ(lines[1], QString(25, u'-'));
    EXPECT_EQ(lines[2], QString::fromUtf8("á  = Ctrl-Alt - a / 160"));
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[17], QString::fromUtf8("¾ = Ctrl-Alt - 8"));
    EXPECT_FALSE(d.messages[0].endsWith("\r\n"));
}

TEST(Utilities, TopmostAndFolderChooser)
{
    QWidget w;
    EXPECT_EQ(SetTopmost(&w, true), 1);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(SetTopmost(&w, false), 0);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);

    test::FakeDialogs d;
    EXPECT_EQ(BrowseForFolder("Selecteer een Map met afbeeldingen."), "");   // cancelled
    d.folders.push_back("/home/jan/Foto's");
    EXPECT_EQ(BrowseForFolder("Kies"), "/home/jan/Foto's");
    EXPECT_EQ(d.prompts[0], "Selecteer een Map met afbeeldingen.");
}

TEST(Utilities, SaveJpegShowsTheMessageWithOurNumber)
{
    QTemporaryDir dir;
    const auto file = [&](const QString& name) { return dir.path() + u'/' + name; };
    test::FakeDialogs dlg;
    EXPECT_FALSE(SaveJpeg(test::patternImage(8, 8), file("nergens/x.jpg"), 90));
    ASSERT_EQ(dlg.messages.size(), 1);
    EXPECT_TRUE(dlg.messages[0].startsWith("Fout bij opslaan JPG-bestand. GDI+ Error:1\n"))
        << dlg.messages[0].toStdString();
    EXPECT_TRUE(SaveJpeg(test::patternImage(8, 8), file("x.jpg"), 90));
    EXPECT_EQ(dlg.messages.size(), 1);
    EXPECT_EQ(jpegSaveErrorText(3), "Fout bij opslaan JPG-bestand. GDI+ Error:3");
}
