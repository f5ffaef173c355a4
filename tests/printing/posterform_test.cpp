// The poster window: its texts and grid, the pieces it cuts, saves and prints.
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainfixture.h"
#include "core/mainmenus.h"
#include "picture/pictureio.h"
#include "core/startup.h"
#include "core/windowids.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "printing/aaprintpicture.h"
#include "printing/afdrukken.h"
#include "printing/posterform.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A picture of cols x rows pixels, each its own colour.
QRgb cellColour(int col, int row)
{
    return qRgb(20 + 35 * col, 200 - 50 * row, (col * 7 + row * 13) * 9 % 256);
}
QImage cellPicture(int cols, int rows)
{
    QImage img(cols, rows, QImage::Format_RGB32);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            img.setPixel(x, y, cellColour(x, y));
    return img;
}
bool allOneColour(const QImage& img, QRgb c)
{
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] | 0xFF000000) != (c | 0xFF000000))
                return false;
    }
    return true;
}

class PosterWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        algemeen().OutputFolder = out.path();
    }
    std::unique_ptr<PosterForm> open(const QImage& picture = cellPicture(6, 3))
    {
        return std::make_unique<PosterForm>(picture);
    }
    QStringList outFiles() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }

    FakeDialogs dialogs;
    PrintRecorder rec;
    QTemporaryDir out;
};

TEST_F(PosterWindow, OpensLandscapeOnA4WithNoPrinterChosen)
{
    rec.names = {QStringLiteral("Kantoor"), QStringLiteral("Zolder")};
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Afbeelding afdrukken als Poster"));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->cmbPaperSize->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(w->txtWidth->text(), QStringLiteral("210"));
    EXPECT_EQ(w->txtHeight->text(), QStringLiteral("297"));
    EXPECT_EQ(w->Label3->text(), QStringLiteral("6 x 3 Vakken (A4) = 1260 x 891 mm"));
    ASSERT_EQ(w->cmbPrinter->count(), 3);
    EXPECT_EQ(w->cmbPrinter->itemText(0), QStringLiteral("Printerkeuze"));
    EXPECT_EQ(w->cmbPrinter->itemText(1), QStringLiteral("Kantoor"));
    EXPECT_EQ(w->cmbPrinter->itemText(2), QStringLiteral("Zolder"));
    EXPECT_EQ(w->cmbPrinter->currentIndex(), 0);
    EXPECT_EQ(w->AAPrintPicture1->DefultPrinter(), QStringLiteral("Printerkeuze"));
    EXPECT_EQ(w->AAPrintPicture1->PaperSize(), 2);
    EXPECT_EQ(w->AAPrintPicture1->size(), QSize(24, 23));
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Afdrukken"));
    EXPECT_EQ(w->PrintKnop->caption(), QStringLiteral("Print"));
    EXPECT_EQ(w->TumbPic->image().size(), QSize(240, 180));
    EXPECT_EQ(w->TumbPic->geometry(), QRect(16, 18, 240, 180));
    EXPECT_EQ(w->Label3->pos(), QPoint(14, 206));

    w->Check1->setChecked(false);
    EXPECT_EQ(w->Check1->text(), QStringLiteral("Opslaan als afbeeldingen"));
    EXPECT_EQ(w->PrintKnop->caption(), QStringLiteral("Opslaan"));
    w->Check1->setChecked(true);
    EXPECT_EQ(w->PrintKnop->caption(), QStringLiteral("Print"));
}

TEST_F(PosterWindow, TheSizeLineFollowsShapeAndPaper)
{
    struct Case {
        bool portrait;
        int paper;
        const char* text;
        const char* w;
        const char* h;
    };
    auto w = open();
    for (const Case c : {Case{true, 0, "4 x 4 Vakken (A5) = 592 x 840 mm", "148", "210"},
                         Case{false, 2, "6 x 3 Vakken (A3) = 1782 x 1260 mm", "297", "420"},
                         Case{true, 1, "4 x 4 Vakken (A4) = 840 x 1188 mm", "210", "297"},
                         Case{false, 0, "6 x 3 Vakken (A5) = 888 x 630 mm", "148", "210"}}) {
        SCOPED_TRACE(c.text);
        w->Option1[c.portrait ? 1 : 0]->setChecked(true);
        const QImage thumb = w->TumbPic->image();
        w->cmbPaperSize->setCurrentIndex(c.paper);
        EXPECT_EQ(w->Label3->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(w->txtWidth->text(), QString::fromUtf8(c.w));
        EXPECT_EQ(w->txtHeight->text(), QString::fromUtf8(c.h));
        EXPECT_EQ(w->AAPrintPicture1->PaperSize(), c.paper + 1);
        EXPECT_EQ(w->Label3->y(), c.portrait ? 266 : 206);
        EXPECT_EQ(w->TumbPic->image().size(), c.portrait ? QSize(180, 240) : QSize(240, 180));
        // The paper does not redraw the thumbnail.
        EXPECT_EQ(w->TumbPic->image(), thumb);
    }
}

TEST_F(PosterWindow, DrawsTheCuttingGridOverTheThumbnail)
{
    QImage black(8, 8, QImage::Format_RGB32);
    black.fill(kBlack);
    auto w = open(black);
    auto grid = [&](bool portrait) {
        const QImage& t = w->TumbPic->image();
        std::vector<QPoint> white;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.pixel(x, y) == kWhite)
                    white.push_back({x, y});
        const int lines = portrait ? 3 * 240 + 3 * 180 - 9 : 5 * 180 + 2 * 240 - 10;
        EXPECT_EQ(static_cast<int>(white.size()), lines);
        for (const QPoint& p : white) {
            const bool onLine = portrait ? (p.x() % 45 == 0 && p.x() > 0) || (p.y() % 60 == 0 && p.y() > 0)
                                         : (p.x() % 40 == 0 && p.x() > 0) || (p.y() % 60 == 0 && p.y() > 0);
            EXPECT_TRUE(onLine) << p.x() << "," << p.y();
        }
    };
    grid(false);
    EXPECT_EQ(w->TumbPic->image().pixel(200, 179), kWhite);
    EXPECT_EQ(w->TumbPic->image().pixel(239, 120), kWhite);
    EXPECT_EQ(w->TumbPic->image().pixel(41, 59), kBlack);
    w->Option1[1]->setChecked(true);
    grid(true);
    EXPECT_EQ(w->TumbPic->image().pixel(135, 239), kWhite);
    EXPECT_EQ(w->TumbPic->image().pixel(179, 180), kWhite);
}

TEST(PosterPieces, CutTheStretchedPictureRowByRow)
{
    struct Case {
        bool landscape;
        int cols, rows;
        QSize piece;
    };
    for (const Case c : {Case{true, 6, 3, {400, 600}}, Case{false, 4, 4, {450, 600}}}) {
        QImage poster;
        std::array<QImage, kPosterPieceSlots> pieces;
        pieces[16] = QImage(3, 3, QImage::Format_RGB32);
        cutPosterPieces(cellPicture(c.cols, c.rows), c.landscape, poster, pieces);
        EXPECT_EQ(poster.size(), c.landscape ? QSize(2400, 1800) : QSize(1800, 2400));
        for (int i = 0; i < posterPieceCount(c.landscape); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pieces[size_t(i)].size(), c.piece);
            EXPECT_TRUE(allOneColour(pieces[size_t(i)], cellColour(i % c.cols, i / c.cols)));
        }
        EXPECT_EQ(pieces[16].size(), c.landscape ? c.piece : QSize(3, 3));
    }
    // A square picture is stretched, not cropped: its corners reach the poster's corners.
    QImage square(2, 2, QImage::Format_RGB32);
    square.setPixel(0, 0, qRgb(1, 2, 3));
    square.setPixel(1, 1, qRgb(4, 5, 6));
    QImage poster;
    std::array<QImage, kPosterPieceSlots> pieces;
    cutPosterPieces(square, true, poster, pieces);
    EXPECT_EQ(poster.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(poster.pixel(2399, 1799), qRgb(4, 5, 6));
    EXPECT_EQ(posterPieceFileName(0), QStringLiteral("Poster-00.bmp"));
    EXPECT_EQ(posterPieceFileName(17), QStringLiteral("Poster-17.bmp"));
}

TEST_F(PosterWindow, SavesEveryPieceInItsCellsColour)
{
    struct Case {
        bool portrait;
        int cols, rows;
        QSize piece;
    };
    for (const Case c : {Case{false, 6, 3, {400, 600}}, Case{true, 4, 4, {450, 600}}}) {
        SCOPED_TRACE(c.portrait);
        auto w = open(cellPicture(c.cols, c.rows));
        w->Option1[c.portrait ? 1 : 0]->setChecked(true);
        w->Check1->setChecked(false);
        w->PrintKnop_Click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        const int n = c.portrait ? 16 : 18;
        for (int i = 0; i < n; ++i) {
            const PictureLoad p = loadPicture(out.filePath(posterPieceFileName(i)));
            ASSERT_TRUE(p.ok()) << i << qPrintable(p.error);
            EXPECT_EQ(p.image.size(), c.piece);
            EXPECT_TRUE(allOneColour(p.image, cellColour(i % c.cols, i / c.cols))) << i;
        }
    }
    EXPECT_TRUE(rec.documents.empty());
}

TEST_F(PosterWindow, APortraitSaveLeavesTheLandscapePiecesSixteenAndSeventeen)
{
    for (const char* name : {"Poster-16.bmp", "Poster-17.bmp", "Poster-03.bmp"}) {
        QFile f(out.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("oud");
    }
    auto w = open(cellPicture(4, 4));
    w->Option1[1]->setChecked(true);
    w->Check1->setChecked(false);
    w->PrintKnop_Click();
    EXPECT_EQ(outFiles().size(), 18);
    for (const char* name : {"Poster-16.bmp", "Poster-17.bmp"}) {
        QFile f(out.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("oud"));
    }
    EXPECT_TRUE(loadPicture(out.filePath(QStringLiteral("Poster-03.bmp"))).ok());
}

TEST_F(PosterWindow, PrintWithoutAChosenPrinterAsksForOne)
{
    auto w = open();
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages, QStringList{QStringLiteral("Selecteer een printer uit de lijst!")});
    EXPECT_EQ(dialogs.titles, QStringList{QString()});
    EXPECT_EQ(dialogs.messageButtons.front(), MsgButtons::Ok);
    EXPECT_TRUE(w->Orgineel.isNull());
    EXPECT_TRUE(rec.documents.empty());
    EXPECT_NE(w->result(), QDialog::Accepted);
    w->CancelKnop_Click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
}

TEST_F(PosterWindow, PrintsEveryPieceAsAnUprightJobOfItsOwn)
{
    rec.names = {QStringLiteral("Lumivex Testprinter"), QStringLiteral("Zolder")};
    auto w = open();
    w->cmbPrinter->setCurrentIndex(2);
    w->cmbPaperSize->setCurrentIndex(0);
    w->PrintKnop_Click();
    EXPECT_TRUE(dialogs.messages.isEmpty()) << qPrintable(dialogs.messages.join(u'\n'));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    ASSERT_EQ(rec.documents.size(), 18u);
    for (size_t i = 0; i < rec.documents.size(); ++i) {
        const PrintDocument& d = rec.documents[i];
        EXPECT_EQ(d.printer, QStringLiteral("Zolder"));
        EXPECT_EQ(d.setup.paperSize, kPaperA5);
        EXPECT_EQ(d.setup.orientation, kOrientationPortrait);
        ASSERT_EQ(d.pages.size(), 1u);
        ASSERT_EQ(d.pages[0].items.size(), 1u);
        const QImage& canvas = d.pages[0].items[0].image;
        EXPECT_EQ(canvas.pixel(canvas.width() / 2, canvas.height() / 2), cellColour(int(i) % 6, int(i) / 6));
    }
    // The chosen printer stays the program's printer.
    EXPECT_EQ(Printers::current(), QStringLiteral("Zolder"));
}

TEST_F(PosterWindow, AFailingPieceStopsTheRunAndKeepsTheWindowOpen)
{
    auto w = open();
    w->cmbPrinter->setCurrentIndex(1);
    rec.failSubmit = true;
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Poster-deel 0 "))) << qPrintable(dialogs.messages[0]);
    EXPECT_NE(w->result(), QDialog::Accepted);

    // Saving into a folder that is gone names the piece as well.
    algemeen().OutputFolder = out.filePath(QStringLiteral("weg"));
    w->Check1->setChecked(false);
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Poster-deel 0 "))) << qPrintable(dialogs.messages[1]);
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(outFiles().isEmpty());
}

struct PosterMenu : MainWindowTest {};

TEST_F(PosterMenu, TheMenuItemOpensTheWindowModally)
{
    EXPECT_FALSE(m->menus().available(WindowId::PosterForm));
    registerPrintingWindows(*m);
    ASSERT_TRUE(m->menus().available(WindowId::PosterForm));
    EXPECT_TRUE(ui(m).Knop[14]->isEnabled());
    QString title;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            title = w->windowTitle();
            modal = w->isModal();
            w->close();
        }
    });
    m->menus().run(WindowId::PosterForm);
    EXPECT_EQ(title, QStringLiteral(" Afbeelding afdrukken als Poster"));
    EXPECT_TRUE(modal);
    Afdrukken::setPdfExport({});
}

} // namespace
