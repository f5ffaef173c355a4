#include "core/infolines.h"
#include "templates/glossoform.h"
#include "templates/pipform.h"
#include "templates/scenes.h"
#include "templates/templates.h"

#include "controls/vistabutton.h"
#include "core/mainmenus.h"
#include "core/windowids.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/folderlist.h"
#include "platform/picturebox.h"
#include "platform/pixels.h"
#include "templates/templatefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace lumivex::templates {
namespace {

using test::filled;
using test::ui;
using WindowTest = test::TemplateWindowTest;

TEST_F(WindowTest, RegistrationEnablesBothWindows)
{
    EXPECT_FALSE(m->menus().available(WindowId::PipForm));
    registerTemplateWindows(*m);
    EXPECT_TRUE(m->menus().available(WindowId::PipForm));
    EXPECT_TRUE(m->menus().available(WindowId::GlossoForm));
    // Each run opens a fresh modal window; closing it returns.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<PipForm*>(w))
                d->CancelKnop_Click();
    });
    EXPECT_TRUE(m->menus().run(WindowId::PipForm));
    EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
}

TEST_F(WindowTest, PipFormOpensOnTheStartScreen)
{
    PipForm w(*m);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Picture in Picture"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("Startscherm"));
    EXPECT_EQ(w.VScroll->minimum(), 0);
    EXPECT_EQ(w.VScroll->maximum(), 16);
    EXPECT_EQ(w.VScroll->value(), 0);
    EXPECT_FALSE(w.VScroll->hasTracking());
    EXPECT_EQ(w.Pic->image().size(), QSize(387, 287));
    EXPECT_EQ(w.Pic->geometry(), QRect(20, 20, 387, 287));
    // The start screen at its own size, from the top-left corner.
    const QImage start = toWorkingFormat(loadPicture(sceneFilePath(0)).image);
    ASSERT_EQ(start.size(), QSize(387, 287));
    EXPECT_EQ(w.Pic->image(), start);
}

TEST_F(WindowTest, ScrollingLoadsTheSceneAndBackToTheStart)
{
    PipForm w(*m);
    w.VScroll->setValue(7);
    EXPECT_EQ(w.Label5->text(), QStringLiteral("7. Stand op tentoonstelling"));
    EXPECT_EQ(w.fotoPic(), toWorkingFormat(loadPicture(folder.file(QStringLiteral("PicInPic/Pip-07.pip"))).image));
    w.VScroll->setValue(10);
    EXPECT_EQ(w.fotoPic(), toWorkingFormat(loadPicture(folder.file(QStringLiteral("PicInPic/Pip-10.pip"))).image));
    // The working picture in the preview rectangle.
    EXPECT_EQ(w.Pic->image().pixel(200, 100), qRgb(10, 200, 30));
    w.VScroll->setValue(0);
    EXPECT_EQ(w.Label5->text(), QStringLiteral("0. Startscherm"));
}

TEST_F(WindowTest, ExportOfSceneZeroOnlyCloses)
{
    PipForm w(*m);
    w.VScroll->setValue(4);
    w.VScroll->setValue(0);
    w.ExportKnop_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
    EXPECT_EQ(ui(m).UndoPic->image(), filled(8, 8, qRgb(1, 2, 3)));
    EXPECT_EQ(ui(m).Label3->text(), QStringLiteral("oud"));
}

TEST_F(WindowTest, ExportMakesTheSceneTheWorkingPicture)
{
    struct Case {
        int scene;
        QSize size;
    };
    for (const Case c : {Case{3, {900, 675}}, Case{15, {675, 900}}, Case{16, {695, 520}}}) {
        PipForm w(*m);
        w.VScroll->setValue(c.scene);
        const QImage scene = w.fotoPic();
        w.ExportKnop_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        const QImage& got = ui(m).SlideBackPic->image();
        ASSERT_EQ(got.size(), c.size);
        const QRect r = sceneTable()[static_cast<std::size_t>(c.scene)].full;
        EXPECT_EQ(ui(m).Image1->image(), got);   // ScrollPicture showed it
        EXPECT_EQ(got.pixel(r.center()), qRgb(10, 200, 30)) << c.scene;
        EXPECT_EQ(got.pixel(r.left() - 1, r.top()), scene.pixel(r.left() - 1, r.top()));
        EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(c.size.width(), c.size.height()));
        // No undo copy of its own: the undo copy becomes the scene, so undo never brings back
        // a picture from before an earlier load.
        EXPECT_EQ(ui(m).UndoPic->image(), got);
        ui(m).SlideBackPic->setImage(filled(64, 48, qRgb(10, 200, 30)));
    }
}

TEST_F(WindowTest, MissingSceneIsReportedAndChangesNothing)
{
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("PicInPic/Pip-05.pip"))));
    QFile bad(folder.file(QStringLiteral("PicInPic/Pip-06.pip")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("not a picture");
    bad.close();
    for (int scene : {5, 6}) {
        PipForm w(*m);
        w.VScroll->setValue(scene);
        EXPECT_EQ(w.Label5->text(), QString::fromUtf8(sceneTable()[static_cast<std::size_t>(scene)].name));
        dialogs.messages.clear();
        w.ExportKnop_Click();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], QStringLiteral("De scène Pip-0%1.pip kan niet worden gelezen.").arg(scene));
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
        EXPECT_EQ(ui(m).Label3->text(), QStringLiteral("oud"));
    }
}

TEST_F(WindowTest, NewspaperExportCarriesTheDate)
{
    PipForm w(*m);
    w.VScroll->setValue(9);
    const QImage scene = w.fotoPic();
    // The preview shows no date: the corner is the stretched scene.
    QImage stretched = filled(387, 287, qRgb(255, 255, 255));
    stretchDrawNearest(stretched, stretched.rect(), scene);
    for (int y = 0; y < 20; ++y)
        for (int x = 360; x < 387; ++x)
            ASSERT_EQ(w.Pic->image().pixel(x, y), stretched.pixel(x, y));
    w.ExportKnop_Click();
    const QImage& got = ui(m).SlideBackPic->image();
    int changed = 0;
    for (int y = 13; y < 35; ++y)
        for (int x = 830; x < 900; ++x)
            changed += got.pixel(x, y) != scene.pixel(x, y);
    EXPECT_GT(changed, 20);
}

// ---- GlossoForm ---------------------------------------------------------------------------

TEST_F(WindowTest, GlossoFormOpensOnTheTextPanel)
{
    GlossoForm w(*m);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Tijdschrift Design"));
    EXPECT_EQ(w.Text[1]->text(), QStringLiteral("Het verborgen drama van Anna de Wit"));
    EXPECT_EQ(w.Text[2]->text(), QStringLiteral("Waarom familie Jansen ging scheiden"));
    EXPECT_EQ(w.Text[3]->text(), QStringLiteral("Lotte (9) is niet bang voor de juf"));
    EXPECT_EQ(w.Text[4]->text(), QStringLiteral("Zo mooi is"));
    EXPECT_EQ(w.Text[5]->text(), QStringLiteral("Sanne"));
    EXPECT_EQ(w.Text[6]->text(), QStringLiteral("jongste zusje"));
    EXPECT_EQ(w.Text[7]->text(), QStringLiteral("Al 40 jaar leeft zij"));
    EXPECT_EQ(w.Text[8]->text(), QStringLiteral("verborgen in Parijs"));
    EXPECT_TRUE(w.LogoOption[0]->isChecked());
    EXPECT_FALSE(w.Check1->isChecked());
    EXPECT_EQ(w.PhotoSlot, 0);
    EXPECT_FALSE(w.Frame1->isHidden());
    EXPECT_TRUE(w.Frame2->isHidden());
    EXPECT_TRUE(w.CancelKnop->isEnabled());
    EXPECT_TRUE(w.ExportKnop->isEnabled());
    EXPECT_EQ(w.Dir1->path(), folder.path());
    EXPECT_EQ(w.Foto1.size(), QSize(258, 320));
    EXPECT_EQ(w.Foto2.size(), QSize(258, 320));
    // The preview opens as the cover photo under an empty red band.
    EXPECT_EQ(w.Pic->image().size(), QSize(390, 530));
    EXPECT_EQ(w.Pic->image().pixel(100, 10), qRgb(240, 0, 0));
    EXPECT_EQ(w.Pic->image().pixel(100, 200), qRgb(10, 200, 30));
    EXPECT_EQ(w.Pic->image().pixel(100, 515), qRgb(240, 0, 0));

    w.FotoKnop_Click(2);
    EXPECT_EQ(w.PhotoSlot, 2);
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_FALSE(w.Frame2->isHidden());
    EXPECT_FALSE(w.CancelKnop->isEnabled());
    EXPECT_FALSE(w.ExportKnop->isEnabled());
    w.OkKnop_Click();
    EXPECT_FALSE(w.Frame1->isHidden());
    EXPECT_TRUE(w.CancelKnop->isEnabled());
    EXPECT_TRUE(w.ExportKnop->isEnabled());
}

struct ChooserTest : WindowTest {
    QTemporaryDir photos;
    void SetUp() override
    {
        WindowTest::SetUp();
        if (IsSkipped())
            return;
        filled(6, 4, qRgb(250, 0, 0)).save(photos.filePath(QStringLiteral("a.png")), "PNG");
        filled(6, 4, qRgb(0, 0, 250)).save(photos.filePath(QStringLiteral("B.jpeg")), "JPEG", 100);
        filled(6, 4, qRgb(0, 250, 0)).save(photos.filePath(QStringLiteral("c.BMP")), "BMP");
        QFile broken(photos.filePath(QStringLiteral("d.jpg")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF broken");
        broken.close();
        QFile other(photos.filePath(QStringLiteral("e.txt")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();
    }
    static QStringList names(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    static void click(GlossoForm& w, int row)
    {
        w.List1->setCurrentRow(row);
        w.List1_Click();
    }
};

TEST_F(ChooserTest, NamesFollowMainsExtensionSwitch)
{
    GlossoForm w(*m);
    ui(m).Check1->setChecked(false);
    ASSERT_TRUE(w.Dir1->setPath(photos.path()));
    EXPECT_EQ(names(w.List1), (QStringList{"a", "B.", "c", "d"}));   // ".jpeg" keeps its dot
    ui(m).Check1->setChecked(true);
    w.Dir1_Change();
    EXPECT_EQ(names(w.List1), (QStringList{"a.png", "B.jpeg", "c.BMP", "d.jpg"}));
}

TEST_F(ChooserTest, ChosenPhotosFillTheSlots)
{
    GlossoForm w(*m);
    const QImage sample2 = w.Foto2;
    ASSERT_TRUE(w.Dir1->setPath(photos.path()));
    w.FotoKnop_Click(1);
    click(w, 0);   // a PNG loads through the one loader
    EXPECT_EQ(w.Foto1.pixel(2, 2), qRgb(250, 0, 0));
    EXPECT_EQ(w.Image1->image(), w.Foto1);
    EXPECT_EQ(w.Foto2, sample2);
    w.OkKnop_Click();
    w.FotoKnop_Click(2);
    click(w, 2);
    EXPECT_EQ(w.Foto2.pixel(2, 2), qRgb(0, 250, 0));
    EXPECT_EQ(w.Foto1.pixel(2, 2), qRgb(250, 0, 0));
    // A file that cannot be read leaves the slot and Image1 as they were.
    const QImage shown = w.Image1->image();
    click(w, 3);
    EXPECT_EQ(w.Foto2.pixel(2, 2), qRgb(0, 250, 0));
    EXPECT_EQ(w.Image1->image(), shown);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The same photo chosen again for the other slot fills that slot too.
    click(w, 2);
    w.OkKnop_Click();
    w.FotoKnop_Click(1);
    w.List1->setCurrentRow(2);
    w.List1_Click();
    EXPECT_EQ(w.Foto1.pixel(2, 2), qRgb(0, 250, 0));
    // Moving through the list with the keys loads as well.
    w.List1->setCurrentRow(1);
    EXPECT_EQ(qBlue(w.Foto1.pixel(2, 2)), 250);
}

TEST_F(WindowTest, GlossoExportKeepsAnUndoCopy)
{
    GlossoForm w(*m);
    w.ExportKnop_Click();   // without a preview first
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ui(m).UndoPic->image(), filled(64, 48, qRgb(10, 200, 30)));
    EXPECT_EQ(ui(m).SlideBackPic->image().size(), QSize(780, 1060));
    EXPECT_EQ(ui(m).SlideBackPic->image().pixel(5, 60), qRgb(255, 255, 255));
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(780, 1060));   // the size line follows the picture
    EXPECT_EQ(ui(m).Image1->image(), ui(m).SlideBackPic->image());
    m->EditUndo_Click();
    EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
    EXPECT_EQ(ui(m).Label3->text(), pictureSizeLine(64, 48));
}

TEST_F(WindowTest, GlossoCancelAfterPreviewLeavesMainAlone)
{
    GlossoForm w(*m);
    const QImage before = w.Pic->image();
    w.MaakKnop_Click();
    EXPECT_NE(w.Pic->image(), before);
    EXPECT_EQ(w.Pic->image().pixel(5, 29), qRgb(255, 255, 255));   // the rule under the band
    w.CancelKnop_Click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
    EXPECT_EQ(ui(m).UndoPic->image(), filled(8, 8, qRgb(1, 2, 3)));
}

TEST_F(WindowTest, GlossoButtonsDoNothingWhileTheChooserShows)
{
    GlossoForm w(*m);
    bool finished = false;
    QObject::connect(&w, &QDialog::finished, [&finished] { finished = true; });
    w.FotoKnop_Click(1);
    w.ExportKnop->click();
    w.CancelKnop->click();
    EXPECT_FALSE(finished);
    w.OkKnop_Click();
    w.CancelKnop->click();
    EXPECT_TRUE(finished);
    EXPECT_EQ(ui(m).SlideBackPic->image(), filled(64, 48, qRgb(10, 200, 30)));
    EXPECT_EQ(ui(m).UndoPic->image(), filled(8, 8, qRgb(1, 2, 3)));
}

} // namespace
} // namespace lumivex::templates
