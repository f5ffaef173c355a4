#include "templates/cover.h"

#include "platform/random.h"
#include "templates/templatefixture.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace lumivex::templates {
namespace {

using test::filled;

const QRgb kRed = qRgb(240, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBar = qRgb(90, 90, 90);

struct CoverTest : ::testing::Test {
    test::FixedClock fixedClock{QDateTime(QDate(2026, 3, 14), QTime(10, 20, 30))};
    QImage back = filled(40, 30, qRgb(0, 160, 0));
    QImage foto1 = filled(10, 10, qRgb(0, 0, 200));
    QImage foto2 = filled(10, 10, qRgb(200, 0, 200));
    CoverInput in;
    QImage page;
    std::vector<PictureText::Print> prints;
    PictureText text{&page};

    void SetUp() override
    {
        in.back = &back;
        in.foto1 = &foto1;
        in.foto2 = &foto2;
        in.today = QDate(2026, 3, 14);
        text.setRecorder(&prints);
    }
    void setTexts()
    {
        const char* t[9] = {"", "Titel", "Bodem", "Derde", "Zo mooi is", "Sanne", "jongste zusje",
                            "Al 40 jaar leeft zij", "verborgen in Parijs"};
        for (int i = 1; i <= 8; ++i)
            in.text[static_cast<std::size_t>(i)] = QString::fromUtf8(t[i]);
    }
    // The prints of one text, in order.
    std::vector<PictureText::Print> printsOf(const QString& s) const
    {
        std::vector<PictureText::Print> out;
        for (const auto& p : prints)
            if (p.text == s)
                out.push_back(p);
        return out;
    }
};

TEST_F(CoverTest, FullPageSizeBandsRulesAndPhoto)
{
    // A photo with a distinct colour in each row: stretched 1:1 in height into rows 60 .. 999.
    QImage rows(3, 940, QImage::Format_RGB32);
    for (int y = 0; y < 940; ++y)
        for (int x = 0; x < 3; ++x)
            rows.setPixel(x, y, qRgb(0, y % 200, y / 200 + 1));
    in.back = &rows;
    DrawCoverFull(text, in);   // empty texts: only the boxes, the masthead, the date and the barcode
    ASSERT_EQ(page.size(), QSize(780, 1060));
    for (int y = 0; y < 1060; ++y) {
        QRgb want = kRed;
        if ((y >= 59 && y <= 61) || (y >= 1000 && y <= 1002))
            want = kWhite;
        else if (y >= 62 && y <= 999)
            want = qRgb(0, (y - 60) % 200, (y - 60) / 200 + 1);
        ASSERT_EQ(page.pixel(5, y), want) << "row " << y;
    }
    // The rules run across the whole width.
    for (int x = 0; x < 780; ++x) {
        ASSERT_EQ(page.pixel(x, 60), kWhite) << x;
        ASSERT_EQ(page.pixel(x, 1001), kWhite) << x;
    }
    // The photo's middle, clear of every other element.
    EXPECT_EQ(page.pixel(450, 300), qRgb(0, 40, 2));

    // A picture of any other shape makes the same page size.
    const QImage wide = filled(3000, 20, qRgb(5, 5, 5));
    in.back = &wide;
    DrawCoverFull(text, in);
    EXPECT_EQ(page.size(), QSize(780, 1060));
    EXPECT_EQ(page.pixel(450, 300), qRgb(5, 5, 5));
}

TEST_F(CoverTest, InsetPhotosInTheirWhiteFrames)
{
    DrawCoverFull(text, in);
    EXPECT_EQ(page.pixel(610, 200), kWhite);        // the frame (9150, 3000) .. (11130, 5430)
    EXPECT_EQ(page.pixel(612, 202), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(740, 361), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(742, 362), kWhite);
    EXPECT_EQ(page.pixel(42, 602), qRgb(200, 0, 200));
    EXPECT_EQ(page.pixel(40, 600), kWhite);

    // An empty slot leaves a blank area in its frame.
    const QImage none;
    in.foto1 = &none;
    DrawCoverFull(text, in);
    EXPECT_EQ(page.pixel(650, 280), kWhite);
}

// The rows that hold bar grey, and whether every bar pixel lies inside the panel.
struct Bars {
    int rows = 0;
    bool insidePanel = true;
    int firstRow = -1;
};
Bars bars(const QImage& img, const QRect& panel)
{
    Bars b;
    for (int y = 0; y < img.height(); ++y) {
        bool any = false;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kBar) {
                any = true;
                if (!panel.contains(x, y))
                    b.insidePanel = false;
            }
        if (any) {
            ++b.rows;
            if (b.firstRow < 0)
                b.firstRow = y;
        }
    }
    return b;
}

TEST_F(CoverTest, BarcodeStaysInsideItsPanel)
{
    const QRect fullPanel(QPoint(680, 820), QPoint(752, 957));
    const QRect previewPanel(QPoint(340, 410), QPoint(376, 480));
    for (int ms : {0, 1, 12345, 86399999}) {
        fixedClock.time = QDateTime(QDate(2026, 3, 14), QTime::fromMSecsSinceStartOfDay(ms));
        DrawCoverFull(text, in);
        const Bars full = bars(page, fullPanel);
        EXPECT_TRUE(full.insidePanel) << ms;
        EXPECT_GE(full.rows, 20) << ms;
        EXPECT_LE(full.rows, 61) << ms;
        EXPECT_EQ(full.firstRow, 830) << ms;
        EXPECT_EQ(page.pixel(690, 830), kBar);
        EXPECT_EQ(page.pixel(689, 830), kWhite);   // the bars start at 10350 twips

        page = filled(390, 530, kRed);
        DrawCoverPreview(text, in);
        const Bars preview = bars(page, previewPanel);
        EXPECT_TRUE(preview.insidePanel) << ms;
        EXPECT_GE(preview.rows, 20) << ms;
        EXPECT_EQ(preview.firstRow, 415) << ms;
    }
}

TEST_F(CoverTest, SameClockSamePageOtherTimeOnlyTheBarcodeDiffers)
{
    setTexts();
    DrawCoverFull(text, in);   // the first drawing also fills the font caches
    DrawCoverFull(text, in);
    const QImage first = page;
    random::next();   // the generator moved on in between
    DrawCoverFull(text, in);
    EXPECT_EQ(page, first);   // reseeded from the same moment

    fixedClock.time = fixedClock.time.addSecs(7);
    DrawCoverFull(text, in);
    const QRect panel(QPoint(680, 820), QPoint(752, 957));
    int differing = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != first.pixel(x, y)) {
                ASSERT_TRUE(panel.contains(x, y)) << x << "," << y;
                ++differing;
            }
    EXPECT_GT(differing, 0);
}

TEST_F(CoverTest, OutlinedTextsPrintNineTimes)
{
    setTexts();
    DrawCoverFull(text, in);
    const int dx[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    const int dy[8] = {-2, -1, 0, 1, 2, 1, 0, -1};
    struct Outlined {
        const char* text;
        int x, y;
        int color;
        double size;
        bool italic;
    };
    const Outlined cases[] = {
        {"Al 40 jaar leeft zij", 270, 368, 0xFFFFFF, 44, true},
        {"verborgen in Parijs", 214, 440, 0xFFFFFF, 44, true},
        {"Zo mooi is", 190, 620, 0x00FFFF, 52, false},
        {"Sanne", 190, 690, 0x00FFFF, 52, false},
        {"jongste zusje", 40, 760, 0x00FFFF, 52, false},
        {"Derde", 16, 940, 0xFFFF00, 28, false},
    };
    for (const Outlined& c : cases) {
        const auto p = printsOf(QString::fromUtf8(c.text));
        ASSERT_EQ(p.size(), 9u) << c.text;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(p[i].x, c.x + (i < 8 ? dx[i] : 0)) << c.text << " print " << i;
            EXPECT_EQ(p[i].y, c.y + (i < 8 ? dy[i] : 0)) << c.text << " print " << i;
            EXPECT_EQ(p[i].color, i < 8 ? 0 : c.color) << c.text << " print " << i;
            EXPECT_EQ(p[i].fontName, QStringLiteral("Arial"));
            EXPECT_EQ(p[i].fontSize, c.size);
            EXPECT_EQ(p[i].italic, c.italic);
            EXPECT_TRUE(p[i].bold);
        }
    }
}

TEST_F(CoverTest, GlossoMastheadPositionsAtBothScales)
{
    const QString letters = QStringLiteral("GLOSSO");
    // The ninth print of each letter, in the masthead colour, at the letter's position.
    auto finals = [this] {
        std::vector<PictureText::Print> out;
        for (const auto& p : prints)
            if (p.fontName == QStringLiteral("Georgia") && p.color == 0 + 256 * 140 + 65536 * 180)
                out.push_back(p);
        return out;
    };
    DrawCoverFull(text, in);
    auto full = finals();
    ASSERT_EQ(full.size(), 6u);
    const int fullX[6] = {28, 120, 170, 220, 270, 320};   // 420, then 1800 + 750 (i - 1) twips
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(full[i].text, letters.mid(i, 1));
        EXPECT_EQ(full[i].x, fullX[i]);
        EXPECT_EQ(full[i].y, i == 0 ? 57 : 70);
        EXPECT_EQ(full[i].fontSize, i == 0 ? 120 : 80);
        EXPECT_TRUE(full[i].italic);
        EXPECT_TRUE(full[i].bold);
    }
    // The outline of a masthead letter is white.
    int white = 0;
    for (const auto& p : prints)
        if (p.fontName == QStringLiteral("Georgia") && p.color == 0xFFFFFF)
            ++white;
    EXPECT_EQ(white, 6 * 8);

    prints.clear();
    page = filled(390, 530, kRed);
    DrawCoverPreview(text, in);
    auto preview = finals();
    ASSERT_EQ(preview.size(), 6u);
    const int previewX[6] = {14, 60, 85, 110, 135, 160};   // 210, then 900 + 375 (i - 1) twips
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(preview[i].x, previewX[i]);
        EXPECT_EQ(preview[i].y, i == 0 ? 27 : 40);
        EXPECT_EQ(preview[i].fontSize, i == 0 ? 60 : 40);
    }
}

TEST_F(CoverTest, WeekendAndStoryMastheads)
{
    for (int logo : {1, 2}) {
        prints.clear();
        in.logo = logo;
        DrawCoverFull(text, in);
        QString word;
        for (const auto& p : prints)
            if (p.fontName == QStringLiteral("Georgia") && p.color != 0xFFFFFF)
                word += p.text;
        EXPECT_EQ(word, logo == 1 ? QStringLiteral("Weekend") : QStringLiteral("Story"));
    }
}

TEST_F(CoverTest, BoldFromTheTitleOnAndItalicCarriedToTheDate)
{
    setTexts();
    const QString date = QLocale::system().toString(in.today, QLocale::ShortFormat);
    for (bool preview : {false, true}) {
        for (bool check1 : {false, true}) {
            prints.clear();
            text.bold = false;
            in.italicTitle = check1;
            in.italicBottom = !check1;
            if (preview) {
                page = filled(390, 530, kRed);
                DrawCoverPreview(text, in);
            } else {
                DrawCoverFull(text, in);
            }
            ASSERT_FALSE(prints.empty());
            EXPECT_EQ(prints.front().text, QStringLiteral("Titel"));
            EXPECT_EQ(prints.front().italic, check1);
            for (const auto& p : prints)
                EXPECT_TRUE(p.bold) << p.text.toStdString();
            const auto d = printsOf(date);
            ASSERT_EQ(d.size(), 1u);
            EXPECT_TRUE(d[0].italic);   // left on by the masthead
            EXPECT_EQ(d[0].color, 140 + 256 * 140 + 65536 * 140);
            EXPECT_EQ(d[0].fontSize, preview ? 10 : 16);
            EXPECT_EQ(d[0].x, preview ? 320 : 660);
            EXPECT_EQ(d[0].y, preview ? 35 : 68);
            const auto bottom = printsOf(QStringLiteral("Bodem"));
            ASSERT_EQ(bottom.size(), 1u);
            EXPECT_EQ(bottom[0].italic, !check1);
            EXPECT_EQ(bottom[0].x, preview ? 8 : 15);
        }
    }
}

TEST_F(CoverTest, PreviewLinesAndPhotoAreas)
{
    page = filled(390, 530, kRed);
    paintCoverPreviewPhoto(page, back);
    EXPECT_EQ(page.pixel(5, 29), kRed);
    EXPECT_EQ(page.pixel(5, 30), qRgb(0, 160, 0));
    EXPECT_EQ(page.pixel(5, 499), qRgb(0, 160, 0));
    EXPECT_EQ(page.pixel(5, 500), kRed);
    DrawCoverPreview(text, in);
    for (int x = 0; x < 390; ++x) {
        ASSERT_EQ(page.pixel(x, 29), kWhite) << x;    // (0, 435) .. (5835, 435)
        ASSERT_EQ(page.pixel(x, 500), kWhite) << x;   // (0, 7500) .. (5835, 7500)
    }
    EXPECT_EQ(page.pixel(5, 28), kRed);
    EXPECT_EQ(page.pixel(5, 31), qRgb(0, 160, 0));
    EXPECT_EQ(page.pixel(306, 101), qRgb(0, 0, 200));   // Foto1 at (4590, 1515)
    EXPECT_EQ(page.pixel(370, 180), qRgb(0, 0, 200));
    EXPECT_EQ(page.pixel(21, 301), qRgb(200, 0, 200));  // Foto2 at (315, 4515)
}

} // namespace
} // namespace lumivex::templates
