// The print window: its controls at opening, the chooser's limits, the preview, printing.
#include "controls/vistabutton.h"
#include "core/algemeen.h"
#include "core/mainfixture.h"
#include "core/mainmenus.h"
#include "core/startup.h"
#include "core/windowids.h"
#include "core/workingpicture.h"
#include "picture/pictureio.h"
#include "platform/clock.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "printing/afdrukken.h"
#include "support/mainprobe.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) { setClock(this); }
    ~FixedClock() override { setClock(nullptr); }
    QDateTime now() const override { return t_; }

private:
    QDateTime t_;
};

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00C000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// 48 x 70 pixels: the top row red, the rest green (70 rows, so the 70-pixel boxes copy rows 1:1).
QImage topRowPicture()
{
    QImage img(48, 70, QImage::Format_RGB32);
    img.fill(kGreen);
    for (int x = 0; x < 48; ++x)
        img.setPixel(x, 0, kRed);
    return img;
}

class PrintWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        initPictureReading();
        Algemeen& g = algemeen();
        g.PrintMarginLeft = 300;
        g.PrintMarginTop = 300;
    }
    std::unique_ptr<Afdrukken> open(int listCount = 0)
    {
        return std::make_unique<Afdrukken>(picture, pictureName, files, listCount);
    }
    static QRgb px(const Afdrukken& w, int x, int y) { return w.A4->image().pixel(x, y); }

    FakeDialogs dialogs;
    PrintRecorder rec;
    QImage picture = topRowPicture();
    QString pictureName;
    LayoutFiles files;
};

TEST_F(PrintWindow, OpensWithEveryControlInPlace)
{
    FixedClock clock(QDateTime(QDate(2031, 5, 4), QTime(10, 0)));
    algemeen().PrintMarginLeft = 305;
    algemeen().PrintMarginTop = 600;
    pictureName = QStringLiteral("Vakantie");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Afdrukken"));
    EXPECT_EQ(w->objectName(), QStringLiteral("Afdrukken"));
    EXPECT_EQ(w->A4->geometry(), QRect(17, 19, 150, 210));
    EXPECT_EQ(w->VScroll1->geometry(), QRect(182, 16, 22, 217));
    EXPECT_EQ(w->Combo3->geometry().topLeft(), QPoint(220, 100));
    EXPECT_EQ(w->Frame1->geometry(), QRect(376, 10, 64, 66));
    EXPECT_EQ(w->Formaat[1]->geometry(), QRect(14, 39, 40, 20));
    EXPECT_EQ(w->Option1[2]->geometry(), QRect(10, 46, 85, 15));
    EXPECT_EQ(w->PrintKnop->geometry(), QRect(381, 252, 58, 22));
    EXPECT_EQ(w->CancelKnop->geometry(), QRect(320, 252, 58, 22));
    EXPECT_EQ(w->Text1->geometry(), QRect(12, 250, 161, 19));

    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("2031")) << "the year stands outside the list";
    EXPECT_EQ(w->Combo1->count(), 11);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("2010"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("Januari"));
    EXPECT_EQ(w->Combo2->count(), 12);
    EXPECT_EQ(w->Combo3->count(), 91);
    EXPECT_EQ(w->Combo3->itemText(90), QStringLiteral("900"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("30.5")) << "a point, so it reads back as shown";
    EXPECT_EQ(w->Combo4->currentText(), QStringLiteral("60"));
    for (QComboBox* c : {w->Combo1, w->Combo2, w->Combo3, w->Combo4})
        EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("Vakantie"));
    EXPECT_EQ(w->VScroll1->minimum(), 1);
    EXPECT_EQ(w->VScroll1->maximum(), 20);
    EXPECT_EQ(w->PrintKnop->caption(), QStringLiteral("Print"));
    EXPECT_EQ(w->Frame2->title(), QStringLiteral(" Afdrukken naar "));
}

TEST_F(PrintWindow, TheChooserLimitsPaperAndOutput)
{
    auto w = open();
    struct Step {
        const char* what;
        std::function<void(Afdrukken&)> act;
        const char* teller;
        const char* name;
        bool label4, text1, printer, pdfEnabled, a4, a3Enabled, year, month;
    };
    auto layout = [](int n) { return [n](Afdrukken& a) { a.VScroll1->setValue(n); }; };
    const Step steps[] = {
        {"opening", [](Afdrukken&) {}, "1", "1 foto bovenin", true, false, true, true, true, true, false, false},
        {"Pdf bestand", [](Afdrukken& a) { a.Option1[2]->click(); }, "1", "1 foto bovenin", false, true, false, true, true, true, false, false},
        {"Printer", [](Afdrukken& a) { a.Option1[1]->click(); }, "1", "1 foto bovenin", true, false, true, true, true, true, false, false},
        {"Pdf again", [](Afdrukken& a) { a.Option1[2]->click(); }, "1", "1 foto bovenin", false, true, false, true, true, true, false, false},
        {"to 5", layout(5), "5", "1 foto staand op grootformaat", false, true, false, true, true, true, false, false},
        {"to 6", layout(6), "6", "1 foto liggend op kleinformaat", true, false, true, false, true, true, false, false},
        {"back to 5", layout(5), "5", "1 foto staand op grootformaat", true, false, true, true, true, true, false, false},
        {"A3 at 15", [](Afdrukken& a) { a.VScroll1->setValue(15); a.Formaat[1]->click(); }, "15", "1 foto vierkant gecentreerd", true, false, true, false, false, true, false, false},
        {"to 16", layout(16), "16", "Alle 0 afbeeldingen uit de lijst", true, false, true, false, true, false, false, false},
        {"back to 15", layout(15), "15", "1 foto vierkant gecentreerd", true, false, true, false, true, true, false, false},
        {"to 17", layout(17), "17", "Jaarkalender met foto", true, false, true, false, true, false, true, false},
        {"to 18", layout(18), "18", "Jaarkalender met 4 foto's", true, false, true, false, true, false, true, false},
        {"to 19", layout(19), "19", "Maand- en jaarkalender met foto", true, false, true, false, true, false, true, true},
        {"to 20", layout(20), "20", "Maandkalender met foto", true, false, true, false, true, false, false, true},
        {"to 1", layout(1), "1", "1 foto bovenin", true, false, true, true, true, true, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*w);
        EXPECT_EQ(w->TellerLabel->text(), QString::fromUtf8(s.teller));
        EXPECT_EQ(w->Label4->text(), QString::fromUtf8(s.name));
        EXPECT_EQ(!w->Label4->isHidden(), s.label4);
        EXPECT_EQ(!w->Text1->isHidden(), s.text1);
        EXPECT_EQ(!w->Label9->isHidden(), s.text1);
        EXPECT_EQ(w->Option1[1]->isChecked(), s.printer);
        EXPECT_EQ(w->Option1[2]->isChecked(), !s.printer);
        EXPECT_EQ(w->Option1[2]->isEnabled(), s.pdfEnabled);
        EXPECT_EQ(w->Formaat[0]->isChecked(), s.a4);
        EXPECT_EQ(w->Formaat[1]->isEnabled(), s.a3Enabled);
        EXPECT_EQ(!w->Combo1->isHidden(), s.year);
        EXPECT_EQ(!w->Label5->isHidden(), s.year);
        EXPECT_EQ(!w->Combo2->isHidden(), s.month);
        EXPECT_EQ(!w->Label6->isHidden(), s.month);
    }
    auto counted = open(42);
    counted->VScroll1->setValue(16);
    EXPECT_EQ(counted->Label4->text(), QStringLiteral("Alle 42 afbeeldingen uit de lijst"));
}

TEST_F(PrintWindow, ADraggedThumbChangesTheLayoutOnceWhenReleased)
{
    auto w = open();
    int changes = 0;
    QObject::connect(w->VScroll1, &QScrollBar::valueChanged, [&] { ++changes; });
    w->VScroll1->setSliderDown(true);
    w->VScroll1->setSliderPosition(4);
    w->VScroll1->setSliderPosition(9);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(w->TellerLabel->text(), QStringLiteral("1"));
    w->VScroll1->setSliderDown(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(w->TellerLabel->text(), QStringLiteral("9"));
    w->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->TellerLabel->text(), QStringLiteral("10"));
}

TEST_F(PrintWindow, PreviewPixels)
{
    auto w = open();
    // At opening: 100 x 70 at (25, 25), the red top row on row 25.
    EXPECT_EQ(px(*w, 25, 25), kRed);
    EXPECT_EQ(px(*w, 124, 25), kRed);
    EXPECT_EQ(px(*w, 124, 26), kGreen);
    EXPECT_EQ(px(*w, 124, 94), kGreen);
    EXPECT_EQ(px(*w, 125, 25), kWhite);
    EXPECT_EQ(px(*w, 24, 25), kWhite);
    EXPECT_EQ(px(*w, 25, 95), kWhite);

    // Back to layout 1 from another: 96 x 70, four pixels narrower.
    w->VScroll1->setValue(3);
    EXPECT_EQ(px(*w, 25, 115), kRed);
    w->VScroll1->setValue(1);
    EXPECT_EQ(px(*w, 120, 25), kRed);
    EXPECT_EQ(px(*w, 121, 25), kWhite);
    EXPECT_EQ(px(*w, 25, 115), kWhite) << "the preview is cleared at every change";

    // Layout 7: four turned boxes 98 x 68; the top edge runs along each box's left side.
    w->VScroll1->setValue(7);
    for (QPoint o : {QPoint(5, 205), QPoint(5, 102), QPoint(78, 205), QPoint(78, 102)}) {
        SCOPED_TRACE(testing::Message() << o.x() << "," << o.y());
        EXPECT_EQ(px(*w, o.x(), o.y()), kRed);
        EXPECT_EQ(px(*w, o.x(), o.y() - 97), kRed);
        EXPECT_EQ(px(*w, o.x() + 1, o.y()), kGreen);
        EXPECT_EQ(px(*w, o.x() + 67, o.y() - 97), kGreen);
        EXPECT_EQ(px(*w, o.x() + 68, o.y() - 50), kWhite);
        EXPECT_EQ(px(*w, o.x() + 10, o.y() - 98), kWhite);
    }
    EXPECT_EQ(w->Picture1->image().size(), QSize(98, 68));

    // Layout 8: 200 x 140 turned from (6, 204): covers (6, 5) to (145, 204).
    w->VScroll1->setValue(8);
    EXPECT_EQ(px(*w, 6, 5), kRed);
    EXPECT_EQ(px(*w, 7, 204), kRed);   // 200 work rows from 70: the first two are red
    EXPECT_EQ(px(*w, 8, 204), kGreen);
    EXPECT_EQ(px(*w, 145, 5), kGreen);
    EXPECT_EQ(px(*w, 5, 100), kWhite);
    EXPECT_EQ(px(*w, 146, 100), kWhite);
    EXPECT_EQ(px(*w, 100, 4), kWhite);
    EXPECT_EQ(px(*w, 100, 205), kWhite);

    // Layout 9: the large boxes start red; the small 24 x 30 boxes sample below the red row.
    w->VScroll1->setValue(9);
    EXPECT_EQ(px(*w, 62, 5), kRed);
    EXPECT_EQ(px(*w, 143, 107), kRed);
    EXPECT_EQ(px(*w, 62, 6), kGreen);
    for (QPoint p : {QPoint(5, 5), QPoint(34, 5), QPoint(5, 39), QPoint(34, 175), QPoint(57, 204)})
        EXPECT_EQ(px(*w, p.x(), p.y()), kGreen) << p.x() << "," << p.y();
    EXPECT_EQ(px(*w, 29, 5), kWhite);
    EXPECT_EQ(px(*w, 63, 5 + 98), kWhite);
    EXPECT_EQ(px(*w, 5, 35), kWhite);

    // Layout 12: six boxes 55 x 46 at x 18, 78 and y 31, 83, 135.
    w->VScroll1->setValue(12);
    for (int y : {31, 83, 135})
        for (int x : {18, 78}) {
            EXPECT_EQ(px(*w, x, y), kRed) << x << "," << y;
            EXPECT_EQ(px(*w, x + 54, y + 1), kGreen);
            EXPECT_EQ(px(*w, x + 55, y), kWhite);
            EXPECT_EQ(px(*w, x, y + 46), kWhite);
        }

    // Layout 16: the built-in sheet only; 17: the picture over the built-in photo area.
    w->VScroll1->setValue(16);
    EXPECT_EQ(w->A4->image(), builtInPreview(16).copy(0, 0, 150, 210));
    w->VScroll1->setValue(17);
    EXPECT_EQ(px(*w, 10, 12), kRed);
    EXPECT_EQ(px(*w, 135, 97), kGreen);
    EXPECT_EQ(px(*w, 136, 97), kWhite) << "the box covers the framed area whole";
    // Layout 18: the third box starts a row below its frame, whose top edge stays black.
    w->VScroll1->setValue(18);
    EXPECT_EQ(px(*w, 76, 108), qRgb(0, 0, 0));
    EXPECT_EQ(px(*w, 76, 109), kRed);
    EXPECT_EQ(px(*w, 141, 5), kRed);
    EXPECT_EQ(px(*w, 141, 159 + 45), kGreen);
}

TEST_F(PrintWindow, PrintStaysOpenAndPrintsAgainCancelKeepsNothing)
{
    auto w = open();
    w->show();
    w->Combo3->setEditText(QStringLiteral("45"));
    w->Combo4->setEditText(QStringLiteral("60"));
    w->PrintKnop_Click();
    w->PrintKnop_Click();
    ASSERT_EQ(rec.documents.size(), 2u);
    EXPECT_EQ(rec.documents[1].pages.at(0).items.at(0).left, 1725.0f + 450);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(algemeen().PrintMarginLeft, 450);
    EXPECT_EQ(algemeen().PrintMarginTop, 600);
    auto again = open();
    EXPECT_EQ(again->Combo3->currentText(), QStringLiteral("45"));
    EXPECT_EQ(again->Combo4->currentText(), QStringLiteral("60"));

    again->Combo3->setEditText(QStringLiteral("90"));
    again->CancelKnop_Click();
    EXPECT_EQ(algemeen().PrintMarginLeft, 450);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // The PDF output does not print.
    auto pdf = open();
    pdf->Option1[2]->click();
    pdf->PrintKnop_Click();
    EXPECT_EQ(rec.documents.size(), 2u);
}

TEST_F(PrintWindow, NoPrinterIsADutchMessageAndNoJob)
{
    rec.names.clear();
    rec.defaultPrinter.clear();
    auto w = open();
    w->PrintKnop_Click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], noPrinterMessage());
    EXPECT_TRUE(rec.documents.empty());
}

TEST_F(PrintWindow, TheContactSheetLocksTheWindowAndCancelStopsIt)
{
    QTemporaryDir dir;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::blue);
    files.folder = dir.path();
    for (int i = 0; i < 4; ++i) {
        files.names << QStringLiteral("b%1.jpg").arg(i);
        ASSERT_TRUE(img.save(dir.filePath(files.names.back()), "JPEG"));
    }
    files.names << QStringLiteral("kapot.jpg");
    auto w = open(5);
    w->show();
    w->VScroll1->setValue(16);

    // A full sheet: one message about the unreadable file, the window unlocked afterwards.
    w->PrintKnop_Click();
    ASSERT_EQ(rec.documents.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("kapot.jpg")));
    EXPECT_TRUE(w->PrintKnop->isEnabled());
    EXPECT_TRUE(w->Combo3->isEnabled());
    EXPECT_FALSE(w->Formaat[1]->isEnabled()) << "the chooser's own limits come back as they were";
    EXPECT_FALSE(w->Tumbnail->image().isNull());

    // While it pumps, everything but Cancel is locked; Cancel stops it and nothing prints.
    bool locked = false, cancelFree = false;
    QTimer::singleShot(0, w.get(), [&] {
        locked = !w->PrintKnop->isEnabled() && !w->VScroll1->isEnabled() && !w->Combo3->isEnabled();
        cancelFree = w->CancelKnop->isEnabled();
        w->CancelKnop_Click();
    });
    w->PrintKnop_Click();
    EXPECT_TRUE(locked);
    EXPECT_TRUE(cancelFree);
    EXPECT_EQ(rec.documents.size(), 1u);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dialogs.messages.size(), 1);
}

struct PrintMenu : MainWindowTest {};

TEST_F(PrintMenu, TheMenuItemOpensTheWindowModally)
{
    EXPECT_FALSE(m->menus().available(WindowId::Afdrukken));
    registerPrintingWindows(*m);
    ASSERT_TRUE(m->menus().available(WindowId::Afdrukken));
    ASSERT_NE(m->menus().action(QStringLiteral("FilePrint")), nullptr);
    EXPECT_TRUE(m->menus().action(QStringLiteral("FilePrint"))->isEnabled());
    EXPECT_EQ(m->menus().action(QStringLiteral("FilePrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_TRUE(ui(m).Knop[3]->isEnabled());
    QString title;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            title = w->windowTitle();
            modal = w->isModal();
            w->close();
        }
    });
    m->menus().run(WindowId::Afdrukken);
    EXPECT_EQ(title, QStringLiteral(" Afdrukken"));
    EXPECT_TRUE(modal);
}

TEST_F(PrintMenu, ThePdfNameBecomesTheWorkingPicturesName)
{
    QTemporaryDir out;
    algemeen().OutputFolder = out.path();
    ui(m).SlideBackPic->setImage(topRowPicture());
    m->picture().setName(QStringLiteral("Oud"));
    registerPrintingWindows(*m);
    QString proposed;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<Afdrukken*>(QApplication::activeModalWidget())) {
            proposed = w->Text1->text();
            w->Option1[2]->click();
            w->Text1->setText(QStringLiteral("Vakantie"));
            w->PrintKnop_Click();
            w->close();
        }
    });
    m->menus().run(WindowId::Afdrukken);
    Afdrukken::setPdfExport({});
    EXPECT_EQ(proposed, QStringLiteral("Oud"));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("Vakantie.pdf"))));
    EXPECT_EQ(m->picture().name(), QStringLiteral("Vakantie"));
}

} // namespace
