// The collage and picture-frame panels and the screen capture, driven through the main window.
#include "core/infolines.h"
#include "support/mainprobe.h"
#include "core/algemeen.h"
#include "mainfixture.h"
#include "platform/picturebox.h"
#include "platform/folderlist.h"
#include "platform/screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace lumivex::test {
namespace {

QRgb px(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

using PanelsTest = MainWindowTest;

TEST_F(PanelsTest, PanelControlsAtStartUp)
{
    EXPECT_TRUE(ui(m).BorderCheck->isChecked());
    EXPECT_EQ(ui(m).Label31->text(), QStringLiteral("88 vakjes"));
    EXPECT_EQ(ui(m).Label17->text(), QStringLiteral("Selecteer een lijst"));
    EXPECT_FALSE(ui(m).PPcheck->isChecked());
    EXPECT_EQ(ui(m).PPCombo->currentText(), QStringLiteral("100"));
    EXPECT_TRUE(ui(m).PPCombo->isEditable());   // the user may type a width of his own
}

// A frame file whose ring 0 (row 1, x = 7) is the given colour and whose other rings are clear.
void writeFrame(const QString& path, QRgb ring0)
{
    QImage img(80, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(7, 1, ring0);
    ASSERT_TRUE(img.save(path, "BMP"));
}

TEST_F(PanelsTest, ChosenFrameStaysWhenThePanelIsShownAgain)
{
    writeFrame(folder.file(QStringLiteral("Lijsten/Rood.fra")), qRgb(200, 0, 0));
    m->Scherm_Click(3);
    ASSERT_EQ(ui(m).List3->count(), 1);
    ui(m).List3->setCurrentRow(0);
    EXPECT_EQ(ui(m).Label17->text(), QStringLiteral("Rood"));

    // Away and back: the list is filled afresh, the preview still shows the frame.
    m->Scherm_Click(1);
    m->Scherm_Click(3);
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(qRgb(100, 100, 100));
    ui(m).SlideBackPic->setImage(pic);
    ui(m).PPcheck->setChecked(true);
    ui(m).PPCombo->setCurrentText(QStringLiteral("5"));   // typed, not one of the list
    m->OkKnop_Click();

    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
    const QImage& out = ui(m).SlideBackPic->image();
    EXPECT_EQ(px(out, 0, 0), qRgb(200, 0, 0));     // ring 0 from the frame
    EXPECT_EQ(px(out, 1, 15), qRgb(0, 0, 0));      // the black rim under a clear ring
    EXPECT_EQ(px(out, 4, 15), qRgb(255, 255, 255)); // the 5-pixel margin
    EXPECT_EQ(px(out, 5, 5), qRgb(100, 100, 100));  // the picture inside it
    EXPECT_EQ(m->PassePartoutWidth, 5);
    EXPECT_EQ(ui(m).UndoPic->image(), pic);
}

TEST_F(PanelsTest, UnreadableFrameLeavesThePictureAsItWas)
{
    {
        QFile f(folder.file(QStringLiteral("Lijsten/Kapot.fra")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }
    m->Scherm_Click(3);
    ui(m).List3->setCurrentRow(0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    QImage pic(40, 30, QImage::Format_RGB32);
    pic.fill(qRgb(100, 100, 100));
    ui(m).SlideBackPic->setImage(pic);
    m->Scherm_Click(1);
    m->Scherm_Click(3);
    m->OkKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].contains(QStringLiteral("Kapot")));
    EXPECT_EQ(ui(m).SlideBackPic->image(), pic);
}

TEST_F(PanelsTest, CollageShowsTheEmptyGridDuringItsWait)
{
    QTemporaryDir pictures;
    QImage one(8, 6, QImage::Format_RGB32);
    one.fill(qRgb(10, 200, 10));
    ASSERT_TRUE(one.save(pictures.filePath(QStringLiteral("a.bmp")), "BMP"));

    m->GrootteKnop_Click(0);                      // the grid of the next build
    ui(m).TumbPic->image().fill(qRgb(255, 0, 0));   // what the preview showed before
    ui(m).Label31->setText(QStringLiteral("oud"));
    QRgb duringWait = 0;
    QString labelDuringWait;
    QTimer::singleShot(0, m.get(), [&] {
        duringWait = px(ui(m).TumbPic->image(), 1 + 94 + 10, 2 + 10);   // cell 2, which gets no picture
        labelDuringWait = ui(m).Label31->text();
    });
    ASSERT_TRUE(ui(m).Dir2->setPath(pictures.path()));
    EXPECT_EQ(duringWait, qRgb(80, 80, 80));
    EXPECT_EQ(labelDuringWait, QStringLiteral("48 vakjes"));
    EXPECT_EQ(ui(m).Label1->text(), QStringLiteral("Afbeeldingen : 1"));
    // Cell 1 of "8 x 6" on the sheet, with its outline from (3, 6) to (270, 204).
    const QImage& sheet = ui(m).SlideBackPic->image();
    ASSERT_EQ(sheet.size(), QSize(2250, 1260));
    EXPECT_EQ(px(sheet, 100, 100), qRgb(10, 200, 10));
    EXPECT_EQ(px(sheet, 3, 6), qRgb(0, 0, 0));
    EXPECT_EQ(px(sheet, 270, 204), qRgb(0, 0, 0));
    EXPECT_EQ(px(ui(m).TumbPic->image(), 1 + 94 + 10, 2 + 10), qRgb(80, 80, 80));
}

// Records what the info line says when the window shows again.
struct ShowWatcher : QObject {
    QLabel* label = nullptr;
    QStringList seen;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            seen << label->text();
        return false;
    }
};

TEST_F(PanelsTest, CaptureWithoutTheWindowShowsItAgainWithTheNewPicture)
{
    QImage screen(120, 90, QImage::Format_RGB32);
    screen.fill(qRgb(40, 80, 120));
    FixedScreen fixed(screen, QPoint(60, 50));
    m->show();
    ShowWatcher watcher;
    watcher.label = ui(m).Label3;
    m->installEventFilter(&watcher);
    m->SchermAfdruk_Click(2);
    m->removeEventFilter(&watcher);

    EXPECT_TRUE(m->isVisible());
    ASSERT_EQ(watcher.seen.size(), 1);
    EXPECT_EQ(watcher.seen[0], pictureSizeLine(120, 90));
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(120, 90));
    EXPECT_EQ(px(ui(m).SlideBackPic->image(), 51, 41), qRgb(0, 0, 0));   // the arrow's tip
    EXPECT_EQ(ui(m).Label4->text(), QStringLiteral("Datum afbeelding.....: "));
    EXPECT_EQ(ui(m).Label5->text(), QStringLiteral("Bestand...................: "));
}

} // namespace
} // namespace lumivex::test
