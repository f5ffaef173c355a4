// The print-picture control: its properties, the paper, the canvas and what reaches the printer.
#include "controls/propertybag.h"
#include "platform/printer.h"
#include "platform/vb.h"
#include "printing/aaprintpicture.h"

#include <gtest/gtest.h>

#include <array>

using namespace lumivex;

namespace {

// Printers with chosen edges and resolution that keep what they receive.
class FakePrinters : public PrinterSystem {
public:
    FakePrinters()
    {
        setPrinterSystem(this);
        Printers::resetCurrent();
    }
    ~FakePrinters() override
    {
        Printers::resetCurrent();
        setPrinterSystem(nullptr);
    }

    QStringList names{QStringLiteral("Kantoor")};
    QString defaultPrinter = QStringLiteral("Kantoor");
    int dpi = 600;
    double left = 0, top = 0, right = 0, bottom = 0;   // device pixels
    struct Job {
        QString printer;
        PrintDocument doc;
    };
    std::vector<Job> jobs;

    QStringList deviceNames() const override { return names; }
    QString defaultName() const override { return defaultPrinter; }
    std::unique_ptr<PrintSink> sinkFor(const QString& name) override
    {
        if (!names.contains(name))
            return nullptr;
        return std::make_unique<Sink>(*this, name);
    }

private:
    class Sink : public PrintSink {
    public:
        Sink(FakePrinters& p, QString name) : p_(p), name_(std::move(name)) {}
        PageGeometry geometry(const PageSetup& setup) const override
        {
            QSizeF mm = paperMillimetres(setup);
            if (setup.orientation == kOrientationLandscape)
                mm.transpose();
            PageGeometry g;
            g.dpi = p_.dpi;
            g.paper = QSizeF(mm.width() / 25.4 * p_.dpi, mm.height() / 25.4 * p_.dpi);
            g.printable = QRectF(p_.left, p_.top, g.paper.width() - p_.left - p_.right,
                                 g.paper.height() - p_.top - p_.bottom);
            return g;
        }
        bool submit(const PrintDocument& doc, QString*) override
        {
            p_.jobs.push_back({name_, doc});
            return true;
        }

    private:
        FakePrinters& p_;
        QString name_;
    };
};

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

class PrintPicture : public ::testing::Test {
protected:
    void SetUp() override { control.setPrintTarget(&target); }
    FakePrinters printers;
    PrintTarget target;
    AAPrintPicture control;
};

TEST_F(PrintPicture, StartsWithTheDefaultsAndKeepsItsKeysInOrder)
{
    EXPECT_EQ(control.size(), QSize(24, 23));
    EXPECT_EQ(control.Picture(), AAPrintPicture::printerIcon());
    controls::PropertyBag bag;
    control.UserControl_WriteProperties(bag);
    EXPECT_EQ(bag.keys(), (QStringList{"Align", "Picture", "BackColor", "BorderColor", "ShowBorder", "Printer",
                                       "PaperSize", "PaperWidth", "PaperHeight", "Stretch", "Copies"}));
    EXPECT_EQ(bag.read("Align").toInt(), 4);
    EXPECT_EQ(bag.read("BackColor").toInt(), 0xFFFFFF);
    EXPECT_EQ(bag.read("BorderColor").toInt(), 0);
    EXPECT_TRUE(bag.read("ShowBorder").toBool());
    EXPECT_EQ(bag.read("Printer").toString(), QString());
    EXPECT_EQ(bag.read("PaperSize").toInt(), 2);
    EXPECT_EQ(bag.read("PaperWidth").toInt(), 210);
    EXPECT_EQ(bag.read("PaperHeight").toInt(), 297);
    EXPECT_FALSE(bag.read("Stretch").toBool());
    EXPECT_EQ(bag.read("Copies").toInt(), 1);

    // Stored values come back whatever the letter case of their keys; absent ones take defaults.
    controls::PropertyBag stored;
    stored.write("ALIGN", 7);
    stored.write("printer", QStringLiteral("Kantoor"));
    stored.write("copies", 3);
    stored.write("Picture", filled(5, 4, kRed));
    const auto again = controls::PropertyBag::fromBytes(stored.toBytes());
    ASSERT_TRUE(again.has_value());
    AAPrintPicture other;
    other.UserControl_ReadProperties(*again);
    EXPECT_EQ(other.Align(), 7);
    EXPECT_EQ(other.DefultPrinter(), QStringLiteral("Kantoor"));
    EXPECT_EQ(other.Copies(), 3);
    EXPECT_EQ(other.Picture().size(), QSize(5, 4));
    EXPECT_EQ(other.PaperSize(), 2);
    EXPECT_TRUE(other.ShowBorder());
}

TEST_F(PrintPicture, EveryWriteSaysWhichPropertyChanged)
{
    QStringList names;
    QObject::connect(&control, &AAPrintPicture::propertyChanged, [&](const QString& n) { names << n; });
    control.setAlign(99);   // stored unchecked
    control.setPicture(filled(2, 2, kRed));
    control.setBackColor(vbRgb(1, 2, 3));
    control.setBorderColor(vbRgb(4, 5, 6));
    control.setShowBorder(false);
    control.setDefultPrinter(QStringLiteral("x"));
    control.setPaperSize(-5);
    control.setPaperWidth(100);
    control.setPaperHeight(150);
    control.setStretch(true);
    control.setCopies(0);
    EXPECT_EQ(names, (QStringList{"Align", "Picture", "BackColor", "BorderColor", "ShowBorder", "DefultPrinter",
                                  "PaperSize", "PaperWidth", "PaperHeight", "Stretch", "Copies"}));
    EXPECT_EQ(control.Align(), 99);
    EXPECT_EQ(control.PaperSize(), -5);
}

TEST_F(PrintPicture, GivesThePaperByItsTable)
{
    struct Case {
        int paper;
        int w, h;
    };
    control.setPaperWidth(123);
    control.setPaperHeight(-4);
    for (const Case c : {Case{0, 123, -4}, Case{1, 148, 210}, Case{2, 210, 297}, Case{3, 297, 420}, Case{7, 11, 22}}) {
        control.setPaperSize(c.paper);
        std::int16_t w = 11, h = 22;
        control.GetPaperWH(w, h);
        EXPECT_EQ(w, c.w) << c.paper;
        EXPECT_EQ(h, c.h) << c.paper;
    }
}

TEST(PrintPictureAlign, FollowsTheTableWithItsRoundings)
{
    struct Case {
        int align;
        QSizeF canvas;
        QSize picture;
        QPoint at;
    };
    const QSizeF c(101, 51);
    const QSize p(40, 20);
    for (const Case k : {
             Case{0, c, p, {0, 0}}, Case{1, c, p, {30, 0}}, Case{2, c, p, {61, 0}}, Case{3, c, p, {0, 15}},
             Case{4, c, p, {30, 15}}, Case{5, c, p, {61, 15}}, Case{6, c, p, {0, 31}}, Case{7, c, p, {30, 31}},
             Case{8, c, p, {61, 31}}, Case{9, c, p, {0, 0}}, Case{-1, c, p, {0, 0}},
             // A picture larger than the canvas: Half rounds down, toward minus infinity.
             Case{4, {10, 10}, {15, 13}, {-3, -2}},
             // One pixel wider than the picture: the right edge is one pixel in.
             Case{2, {41, 20}, p, {1, 0}},
             // Full rounds half to even.
             Case{8, {100.5, 61.5}, p, {60, 42}},
         })
        EXPECT_EQ(alignedPosition(k.align, k.canvas, k.picture), k.at) << k.align;
}

TEST_F(PrintPicture, TheCanvasIsThePaperLessTheEdgesAtScreenResolution)
{
    // No edges: A4 at 96 pixels an inch.
    EXPECT_EQ(control.GetPreview().size(), QSize(794, 1123));

    // Unequal edges at 600 dpi, converted to screen pixels and taken off in full:
    // 793.70 - (60 + 120) * 96 / 600 = 764.9; 1122.52 - (30 + 90) * 0.16 = 1103.3.
    printers.left = 60;
    printers.top = 30;
    printers.right = 120;
    printers.bottom = 90;
    std::vector<std::array<int, 4>> margins;
    QObject::connect(&control, &AAPrintPicture::MarginReaded,
                     [&](int l, int t, int r, int b) { margins.push_back({l, t, r, b}); });
    EXPECT_EQ(control.GetPreview().size(), QSize(765, 1103));
    ASSERT_EQ(margins.size(), 1u);
    EXPECT_EQ(margins[0], (std::array<int, 4>{60, 30, 120, 90}));

    // A5 and A3 take their own sizes.
    control.setPaperSize(3);
    EXPECT_EQ(control.GetPreview().size(), QSize(1123 - 29, 1587 - 19));
}

TEST_F(PrintPicture, ComposesThePictureAndItsBorder)
{
    control.setPicture(filled(10, 6, kRed));
    control.setBackColor(vbRgb(0, 0, 255));
    control.setBorderColor(0);
    control.setPaperSize(0);
    control.setPaperWidth(10);    // 37.8 -> 38 pixels
    control.setPaperHeight(5);    // 18.9 -> 19 pixels
    control.setAlign(4);          // at (14, 6)
    struct Px {
        int x, y;
        QRgb c;
    };
    const auto expectPixels = [&](const char* what, std::initializer_list<Px> pixels) {
        const QImage page = control.GetPreview();
        ASSERT_EQ(page.size(), QSize(38, 19)) << what;
        for (const Px& p : pixels)
            EXPECT_EQ(page.pixel(p.x, p.y), p.c) << what << " at " << p.x << "," << p.y;
    };
    // The border runs from (14, 6) to (24, 12), both corners included.
    expectPixels("placed", {{0, 0, kBlue}, {15, 7, kRed}, {23, 11, kRed}, {14, 6, kBlack}, {24, 12, kBlack},
                            {24, 6, kBlack}, {25, 12, kBlue}, {13, 9, kBlue}});
    // Stretched: the picture covers the page, the border stays at the picture's own place.
    control.setStretch(true);
    expectPixels("stretched", {{0, 0, kRed}, {37, 18, kRed}, {14, 6, kBlack}, {19, 12, kBlack}, {19, 9, kRed}});
    // Without a border nothing is drawn over the picture.
    control.setShowBorder(false);
    expectPixels("no border", {{14, 6, kRed}, {24, 12, kRed}});
}

TEST_F(PrintPicture, PrintsOneJobPerCopyAtThePrintableCorner)
{
    printers.dpi = 300;
    printers.left = printers.top = printers.right = printers.bottom = 75;   // a quarter inch
    control.setPicture(filled(30, 20, kRed));
    control.setStretch(true);
    control.setShowBorder(false);
    target.setOrientation(kOrientationLandscape);   // as a print-window run may leave it

    control.setCopies(0);
    EXPECT_TRUE(control.PrintPicture());
    EXPECT_TRUE(printers.jobs.empty());

    control.setCopies(3);
    ASSERT_TRUE(control.PrintPicture());
    ASSERT_EQ(printers.jobs.size(), 3u);
    // 793.70 - 150 * 96 / 300 = 745.7 -> 746; 1122.52 - 48 = 1074.5 -> 1075 (1074.52).
    for (const FakePrinters::Job& j : printers.jobs) {
        EXPECT_EQ(j.printer, QStringLiteral("Kantoor"));
        EXPECT_EQ(j.doc.setup.orientation, kOrientationPortrait);
        EXPECT_EQ(j.doc.setup.paperSize, kPaperA4);
        ASSERT_EQ(j.doc.pages.size(), 1u);
        ASSERT_EQ(j.doc.pages[0].items.size(), 1u);
        const PrintItem& it = j.doc.pages[0].items[0];
        EXPECT_EQ(it.left, 0.f);
        EXPECT_EQ(it.top, 0.f);
        // Each canvas pixel is 15 twips, whatever the printer's resolution.
        EXPECT_FLOAT_EQ(it.width, 746 * 15.f);
        EXPECT_FLOAT_EQ(it.height, 1075 * 15.f);
        EXPECT_EQ(it.image.size(), QSize(746, 1075));
        EXPECT_EQ(it.image.pixel(0, 0), kRed);
        EXPECT_EQ(it.image.pixel(745, 1074), kRed);
    }
    // Fits the printable area: 8.27 - 0.5 inch across.
    const double printableTwips = (210 / 25.4 * 300 - 150) * 1440 / 300;
    EXPECT_NEAR(printers.jobs[0].doc.pages[0].items[0].width, printableTwips, 15);
}

TEST_F(PrintPicture, APaperWithoutRoomPrintsNothing)
{
    control.setPaperSize(7);
    EXPECT_FALSE(control.PrintPicture());
    EXPECT_FALSE(control.lastError().isEmpty());
    EXPECT_TRUE(control.GetPreview().isNull());

    // Edges larger than the custom paper.
    printers.left = printers.right = 300;   // 2 x 48 screen pixels, the paper 75.6
    control.setPaperSize(0);
    control.setPaperWidth(20);
    control.setPaperHeight(20);
    EXPECT_FALSE(control.PrintPicture());
    EXPECT_TRUE(printers.jobs.empty());
}

TEST_F(PrintPicture, OnlyTheExactNameChoosesThePrinterForTheWholeProgram)
{
    printers.names = {QStringLiteral("Kantoor"), QStringLiteral("kantoor"), QStringLiteral("Zolder")};
    control.setDefultPrinter(QStringLiteral("kantoor"));
    ASSERT_TRUE(control.PrintPicture());
    EXPECT_EQ(Printers::current(), QStringLiteral("kantoor"));
    control.setDefultPrinter(QStringLiteral("ZOLDER"));
    ASSERT_TRUE(control.PrintPicture());
    control.setDefultPrinter(QStringLiteral("Printerkeuze"));
    ASSERT_TRUE(control.PrintPicture());
    ASSERT_EQ(printers.jobs.size(), 3u);
    for (const FakePrinters::Job& j : printers.jobs)
        EXPECT_EQ(j.printer, QStringLiteral("kantoor"));

    // The program's printer object prints there afterwards as well.
    PrintTarget other;
    other.paintPicture(filled(2, 2, kWhite), 0, 0, 100, 100);
    ASSERT_TRUE(other.endDoc());
    EXPECT_EQ(printers.jobs.back().printer, QStringLiteral("kantoor"));
}

} // namespace
