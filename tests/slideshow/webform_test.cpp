// The web slideshow window: presets, size boxes, the run with its progress, Cancel and the browser.
#include "slideshow/webform.h"

#include "albumtest.h"
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainmenus.h"
#include "core/mainwindow.h"
#include "core/progressdisplay.h"
#include "core/windowids.h"
#include "platform/picturebox.h"
#include "slideshow/slideshowwindows.h"
#include "slideshow/webpages.h"
#include "slideshow/webpreviews.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

struct WebformFixture : ::testing::Test {
    TempProgramFolder program;
    FakeDialogs dialogs;
    FakeShell shell;
    QTemporaryDir pictures;
    Main main;

    void SetUp() override
    {
        for (int t = 1; t <= 7; ++t)
            QDir(program.file("Website")).mkdir(QStringLiteral("Slideshow%1").arg(t));
    }

    void browse(int count)
    {
        for (int i = 0; i < count; ++i) {
            QImage img(32, 24, QImage::Format_RGB32);
            img.fill(QColor(10 * i, 100, 200));
            ASSERT_TRUE(img.save(pictures.filePath(QStringLiteral("foto%1.jpg").arg(i, 2, 10, QChar(u'0')))));
        }
        ui(main).File1.setPath(pictures.path());
        ASSERT_EQ(ui(main).File1.listCount(), count);
    }

    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString slideshow(int t, const QString& rel) const
    {
        return program.file(QStringLiteral("Website/Slideshow%1/").arg(t) + rel);
    }
};

} // namespace

TEST_F(WebformFixture, OpensAtTemplateOneWithItsPresetsAndCaptions)
{
    browse(12);
    Webform w(main);
    EXPECT_EQ(w.windowTitle(), " Html Slideshows (12 Afbeeldingen)");
    EXPECT_EQ(w.size(), QSize(440, 220));
    EXPECT_EQ(w.Combo1->count(), 151);
    EXPECT_EQ(w.Combo1->itemText(0), "100");
    EXPECT_EQ(w.Combo1->itemText(1), "110");
    EXPECT_EQ(w.Combo2->itemText(150), "1600");
    EXPECT_EQ(w.Combo1->currentText(), "800");
    EXPECT_EQ(w.Combo2->currentText(), "500");
    EXPECT_EQ(w.MaxPictures, 300);
    EXPECT_EQ(w.Label6->text(), "Max. aantal afbeeldingen : 300");
    EXPECT_EQ(w.Label7->text(), "Deze Scripts staan in de map Website/Slideshow1");
    EXPECT_EQ(w.Label5->text(), "1");
    EXPECT_EQ(w.HScroll->minimum(), 1);
    EXPECT_EQ(w.HScroll->maximum(), 7);
    EXPECT_EQ(w.Pic->geometry(), QRect(18, 18, 148, 108));
    EXPECT_EQ(w.Pic->image(), webTemplatePreview(1));
    EXPECT_EQ(w.Image1->image().size(), QSize(71, 68));
    EXPECT_EQ(w.OkKnop->text(), "Ok");
    EXPECT_EQ(w.CancelKnop->text(), "Cancel");
    EXPECT_TRUE(w.Combo1->isEnabled());
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(w.Img[i].size(), QSize(148, 108));
    EXPECT_NE(webTemplatePreview(2), webTemplatePreview(3));
}

TEST_F(WebformFixture, EveryTemplateSetsItsPresetsAndTwoToFourFixTheSize)
{
    browse(1);
    Webform w(main);
    const struct {
        const char* width;
        const char* height;
        int max;
        bool boxes;
    } presets[8] = {{}, {"800", "500", 300, true}, {"600", "450", 300, false}, {"600", "400", 48, false},
                    {"600", "400", 20, false}, {"800", "600", 300, true}, {"800", "500", 30, true},
                    {"900", "600", 300, true}};
    w.Combo1->setEditText("1000");
    for (int t : {2, 1, 3, 4, 5, 6, 7, 1}) {
        SCOPED_TRACE(t);
        w.HScroll->setValue(t);
        EXPECT_EQ(w.Combo1->currentText(), presets[t].width);
        EXPECT_EQ(w.Combo2->currentText(), presets[t].height);
        EXPECT_EQ(w.MaxPictures, presets[t].max);
        EXPECT_EQ(w.Combo1->isEnabled(), presets[t].boxes);
        EXPECT_EQ(w.Combo2->isEnabled(), presets[t].boxes);
        EXPECT_EQ(w.Label6->text(), QStringLiteral("Max. aantal afbeeldingen : %1").arg(presets[t].max));
        EXPECT_EQ(w.Label7->text(), QStringLiteral("Deze Scripts staan in de map Website/Slideshow%1").arg(t));
        EXPECT_EQ(w.Label5->text(), QString::number(t));
        EXPECT_EQ(w.Pic->image(), w.Img[t]);
    }
}

TEST_F(WebformFixture, OkAtOnceWritesTemplateOneAndOpensThePage)
{
    browse(3);
    algemeen().ItemCounter = 77;
    QImage staged(5, 5, QImage::Format_RGB32);
    staged.fill(Qt::green);
    ui(main).BackTumb->setImage(staged);
    ui(main).Tumb->setImage(staged);
    Webform w(main);
    w.OkKnop_Click();
    // The run keeps its pictures and counters to itself.
    EXPECT_EQ(algemeen().ItemCounter, 77);
    EXPECT_EQ(ui(main).BackTumb->image(), staged);
    EXPECT_EQ(ui(main).Tumb->image(), staged);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('\n').toStdString();
    EXPECT_EQ(shell.opened, QStringList{slideshow(1, "Fotoalbum.htm")});
    EXPECT_EQ(read(slideshow(1, "Fotoalbum.htm")), webslideshow::page1("800", "500"));
    EXPECT_EQ(read(slideshow(1, "Images.xml")), webslideshow::imageList1(3));
    EXPECT_EQ(w.ExportedCount, 3);
    EXPECT_EQ(main.progress().percent(), 100);
    EXPECT_EQ(ui(main).BarLabel->text(), "100%");   // drawn, not only kept
    EXPECT_EQ(ui(main).Bar->progressValue(), 100);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.running());
}

TEST_F(WebformFixture, APageThatCannotBeOpenedIsNamed)
{
    browse(1);
    shell.openResult = false;   // no browser
    Webform w(main);
    w.OkKnop_Click();
    EXPECT_EQ(shell.opened, QStringList{slideshow(1, "Fotoalbum.htm")});
    EXPECT_EQ(dialogs.messages, QStringList{openFailureText(slideshow(1, "Fotoalbum.htm"))});
}

TEST_F(WebformFixture, ABadSizeIsRefusedAndNothingIsWritten)
{
    browse(2);
    Webform w(main);
    w.Combo2->setEditText("5000");
    w.OkKnop_Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Geef een breedte en hoogte van 10 tot 4000 pixels."});
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(slideshow(1, "images")));
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(WebformFixture, CancelDuringTheRunStopsAfterThePictureWritesTheListAndOpensNoBrowser)
{
    browse(6);
    Webform w(main);
    w.HScroll->setValue(5);
    bool disabledDuringRun = false;
    w.setPictureHook([&](int done) {
        disabledDuringRun = !w.OkKnop->isEnabled() && !w.HScroll->isEnabled() && !w.Combo1->isEnabled()
                            && !w.Combo2->isEnabled();
        if (done == 2)
            w.CancelKnop_Click();
    });
    w.OkKnop_Click();
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_EQ(w.ExportedCount, 2);
    EXPECT_EQ(read(slideshow(5, "Gallery.xml")), webslideshow::gallery5(2));
    EXPECT_EQ(read(slideshow(5, "Fotoalbum.htm")), webslideshow::page5());
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.OkKnop->isEnabled());
}

TEST_F(WebformFixture, AMissingTemplateFolderIsNamedAndNoPageIsOpened)
{
    browse(1);
    ASSERT_TRUE(QDir(program.file("Website/Slideshow1")).removeRecursively());
    Webform w(main);
    w.OkKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains("Slideshow1"));
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(WebformFixture, TheMenuRunsTheRegisteredWindowOnlyWithPictures)
{
    registerSlideshowWindows(main);
    EXPECT_TRUE(main.menus().available(WindowId::Webform));
    // An empty list: the message, and no window.
    main.WebSlideshow_Click();
    EXPECT_EQ(dialogs.messages, QStringList{"Geen afbeeldingen in de lijst!"});
}

TEST_F(WebformFixture, EveryControlHasANameForScreenReaders)
{
    browse(1);
    Webform w(main);
    for (QWidget* c : std::initializer_list<QWidget*>{w.Pic, w.HScroll, w.Combo1, w.Combo2, w.Image1, w.OkKnop,
                                                       w.CancelKnop, w.Label6, w.Label7}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
        ASSERT_NE(a, nullptr) << c->objectName().toStdString();
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << c->objectName().toStdString();
    }
}

// An export of template 7 ended in the middle of its swap (the pictures in, the list not) is
// finished when the window opens: that album stands whole and nothing is left beside it.
TEST_F(WebformFixture, OpeningFinishesAnExportEndedInItsSwap)
{
    browse(3);
    WebSlideshowJob job = webAlbumJob(7, pictures.path(), QDir(pictures.path()).entryList(QDir::Files), 64, 48);
    RecordingProgress progress;
    ASSERT_EQ(writeWebSlideshow(job, progress).error, QString());
    job.pictures = job.pictures.mid(0, 1);
    ASSERT_EQ(runInChild({2, 0, true}, [&] { return writeWebSlideshow(job, progress).error.isEmpty(); }),
              ChildEnd::Killed);
    EXPECT_TRUE(read(slideshow(7, "Gallery.xml")).contains("Foto-2.jpg")); // the list is not yet in

    Webform w(main);
    EXPECT_EQ(QDir(slideshow(7, "Images")).entryList(QDir::Files), (QStringList{"Foto-0.jpg", "Thumbnail-0.jpg"}));
    EXPECT_FALSE(read(slideshow(7, "Gallery.xml")).contains("Foto-1.jpg"));
    EXPECT_FALSE(read(slideshow(7, "Gallery.xml.js")).contains("Foto-1.jpg"));
    EXPECT_TRUE(read(slideshow(7, "Gallery.xml")).contains("Foto-0.jpg"));
    EXPECT_EQ(stagingLeft(slideshow(7, "")), QStringList());
}
