#include "filetools/picturesearch.h"
#include "filetools/zoekform.h"

#include "core/mainwindow.h"
#include "core/workingpicture.h"
#include "platform/picturebox.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "filefixture.h"

#include <unistd.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

QStringList search(const QString& root, const QString& pattern, const QString& keyword)
{
    QStringList out;
    searchPictures(root, pattern, keyword, [&](const SearchHit& h) {
        out << h.path.mid(root.size());
        EXPECT_EQ(h.path.section(u'/', -1), h.name);
        return true;
    });
    return out;
}

} // namespace

TEST(PictureSearch, DepthFirstSortedAndLoopsEnd)
{
    QTemporaryDir d;
    const QString r = d.path();
    put(r + "/b.jpg");
    put(r + "/A.JPG");
    put(r + "/c.gif");
    put(r + "/.dot.jpg");
    put(r + "/.verborgen/d.jpg");
    put(r + "/Zomer/z1.jpg");
    put(r + "/Zomer/diep/z2.Jpg");
    put(r + "/herfst/h.jpg");
    put(r + "/herfst/trefwoord zee.jpg");
    ASSERT_EQ(::symlink(".", QFile::encodeName(r + "/loop").constData()), 0);
    ASSERT_EQ(::symlink("Zomer", QFile::encodeName(r + "/Zomerlink").constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(r + "/fifo.jpg").constData(), 0600), 0);

    EXPECT_EQ(search(r, "*.Jpg", ""),
              (QStringList{"/A.JPG", "/b.jpg", "/herfst/h.jpg", "/herfst/trefwoord zee.jpg", "/Zomer/z1.jpg",
                           "/Zomer/diep/z2.Jpg"}));
    EXPECT_EQ(search(r, "*.Jpg", "TREFWOORD"), QStringList{"/herfst/trefwoord zee.jpg"});
    EXPECT_EQ(search(r, "*.Jpg", "woord "), QStringList{"/herfst/trefwoord zee.jpg"});   // not trimmed
    EXPECT_EQ(search(r, "*.Jpg", "woord  "), QStringList{});
    EXPECT_EQ(search(r, "*.Jpg", "jpg").size(), 6);
    EXPECT_EQ(search(r, "*.*", "").size(), 7);
    EXPECT_EQ(search(r, "*.png", ""), QStringList{});
    EXPECT_TRUE(matchesPattern("Foto.JPG", "f*.j?g"));
    EXPECT_FALSE(matchesPattern("Foto.JPG.txt", "*.jpg"));
}

TEST(PictureSearch, PathsFromTheRootHaveNoDoubledSlash)
{
    int seen = 0;
    searchPictures("/", "*.nothing-here", "", [](const SearchHit&) { return true; });
    // One hit is enough to check the join: stop at the first.
    searchPictures("/", "*.*", "", [&](const SearchHit& h) {
        ++seen;
        EXPECT_FALSE(h.path.startsWith("//")) << h.path.toStdString();
        return false;
    });
    EXPECT_LE(seen, 1);
}

namespace {

struct ZoekWindow : ::testing::Test {
    test::TempProgramFolder folder;
    test::FakeDialogs dialogs;
    Main main;
    QTemporaryDir pictures;
};

} // namespace

TEST_F(ZoekWindow, SearchListsHitsAndDoubleClickLoadsOne)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(img.save(pictures.filePath("goed.png")));
    put(pictures.filePath("kapot.png"), "geen plaatje");
    ZoekForm w(main);
    EXPECT_EQ(w.List1->count(), 8);
    EXPECT_EQ(w.Text1->text(), "Trefwoord");
    w.Text1_Click();
    EXPECT_EQ(w.Text1->text(), "");

    dialogs.folders.push_back(pictures.path());
    w.PathKnop_Click();
    EXPECT_EQ(w.ZoekPath->text(), ' ' + pictures.path());
    EXPECT_EQ(w.searchRoot(), pictures.path());
    dialogs.folders.push_back(QString());   // cancelled: the root stays
    w.PathKnop_Click();
    EXPECT_EQ(w.searchRoot(), pictures.path());

    w.Combo1->setCurrentText("*.Png");
    w.ZoekKnop_Click();
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.windowTitle(), "2 Afbeeldingen gevonden");
    EXPECT_EQ(w.List2->item(0)->text(), pictures.filePath("goed.png"));

    w.List1->setCurrentRow(2 - 1);   // kapot.png: refused, nothing changes
    const QImage before = ui(main).SlideBackPic->image();
    w.List1_DblClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(ui(main).SlideBackPic->image(), before);

    w.List1->setCurrentRow(0);
    w.List1_Click();
    EXPECT_EQ(w.List1->toolTip(), " 1 / " + pictures.filePath("goed.png") + " ");
    w.List1_DblClick();
    EXPECT_EQ(ui(main).SlideBackPic->image().size(), QSize(30, 20));
    EXPECT_EQ(main.picture().name(), "goed.png");
    EXPECT_TRUE(ui(main).Label5->text().contains("goed.png"));

    w.Text1->setText("niets");
    w.ZoekKnop_Click();
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_EQ(w.windowTitle(), "0 Afbeeldingen gevonden");
    w.List1_DblClick();   // nothing to open
}
