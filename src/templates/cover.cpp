#include "templates/cover.h"

#include "picture/picturedraw.h"
#include "platform/clock.h"
#include "platform/pixels.h"
#include "platform/random.h"
#include "platform/vb.h"

#include <QLocale>

namespace lumivex::templates {
namespace {

const int kWhite = vbRgb(255, 255, 255);

// The eight outline offsets in twips, in the order they are printed.
constexpr int kOutline[8][2] = {{0, -30}, {15, -15}, {30, 0}, {15, 15}, {0, 30}, {-15, 15}, {-30, 0}, {-15, -15}};

void printOutlined(PictureText& t, double x, int y, const QString& text, int outline, int color)
{
    t.foreColor = outline;
    for (const auto& o : kOutline) {
        t.setPositionTwips(x + o[0], y + o[1]);
        t.print(text);
    }
    t.foreColor = color;
    t.setPositionTwips(x, y);
    t.print(text);
}

void setFont(PictureText& t, const char* name, double size, bool italic, int color)
{
    t.fontName = QString::fromLatin1(name);
    t.fontSize = size;
    t.italic = italic;
    t.foreColor = color;
}

void printAtTwips(PictureText& t, int x, int y, const QString& text)
{
    t.setPositionTwips(x, y);
    t.print(text);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void stretchInto(PictureText& t, const QImage* src, const QRect& pixels)
{
    if (t.target() && src && !src->isNull())
        stretchDrawNearest(*t.target(), pixels, *src);
}

// The three mastheads: letters with their positions (twips) and sizes, full size and preview.
struct MastLetter {
    const char* letter;
    int x, y, size;
};
struct Masthead {
    int red, green, blue;
    std::array<MastLetter, 7> full;
    std::array<MastLetter, 7> preview;
    int count;
};

const Masthead kMastheads[3] = {
    // "Logo Glosso": the first letter large, the others at 750 (preview 375) twips apart.
    {0, 140, 180,
     {{{"G", 420, 855, 120}, {"L", 1800, 1050, 80}, {"O", 2550, 1050, 80}, {"S", 3300, 1050, 80},
       {"S", 4050, 1050, 80}, {"O", 4800, 1050, 80}, {}}},
     {{{"G", 210, 405, 60}, {"L", 900, 600, 40}, {"O", 1275, 600, 40}, {"S", 1650, 600, 40},
       {"S", 2025, 600, 40}, {"O", 2400, 600, 40}, {}}},
     6},
    // "Logo Weekend"
    {10, 85, 155,
     {{{"W", 300, 825, 100}, {"e", 2400, 930, 80}, {"e", 3300, 930, 80}, {"k", 4200, 930, 80},
       {"e", 5100, 930, 80}, {"n", 6000, 930, 80}, {"d", 7050, 930, 80}}},
     {{{"W", 150, 375, 50}, {"e", 1200, 480, 40}, {"e", 1650, 480, 40}, {"k", 2100, 480, 40},
       {"e", 2550, 480, 40}, {"n", 3000, 480, 40}, {"d", 3525, 480, 40}}},
     7},
    // "Logo Story"
    {200, 0, 0,
     {{{"S", 300, 825, 100}, {"t", 1500, 825, 100}, {"o", 2250, 825, 100}, {"r", 3450, 825, 100},
       {"y", 4350, 825, 100}, {}, {}}},
     {{{"S", 150, 375, 50}, {"t", 750, 375, 50}, {"o", 1125, 375, 50}, {"r", 1725, 375, 50},
       {"y", 2175, 375, 50}, {}, {}}},
     5},
};

void drawMasthead(PictureText& t, int logo, bool preview)
{
    // The options are exclusive: exactly one masthead is drawn.
    const Masthead& m = kMastheads[logo >= 0 && logo < 3 ? logo : 0];
    const auto& letters = preview ? m.preview : m.full;
    for (int i = 0; i < m.count; ++i) {
        const MastLetter& l = letters[static_cast<std::size_t>(i)];
        PrintOutlinedTextGeorgia(t, l.x, l.y, QString::fromLatin1(l.letter), m.red, m.green, m.blue, l.size);
    }
}

// The pseudo barcode's bars, the panel drawn first.
struct Barcode {
    int panel[4];     // the white panel's corners, twips
    int firstY;
    int steps;        // w is 1 .. steps
    int left;         // bars run from left to right + 15 w
    int right;
    int limit;        // stop when y has passed it
    int maxBars;
};
constexpr Barcode kFullBarcode{{10200, 12300, 11280, 14350}, 12450, 4, 10350, 11100, 14280, 61};
constexpr Barcode kPreviewBarcode{{5100, 6150, 5640, 7200}, 6225, 3, 5175, 5550, 7140, 901};

void drawBarcode(PictureText& t, const Barcode& b)
{
    t.fillBoxTwips(b.panel[0], b.panel[1], b.panel[2], b.panel[3], kWhite);
    if (!t.target())
        return;
    // A new pattern for every drawing.
    random::reseed(static_cast<std::uint32_t>(clock().now().time().msecsSinceStartOfDay()));
    int y = b.firstY;
    for (int bar = 0; bar < b.maxBars; ++bar) {
        const int w = static_cast<int>(random::next() * static_cast<float>(b.steps) + 1.0f);
        // A line leaves out its end point.
        const int x1 = twipsToPixels(b.left);
        const int x2 = twipsToPixels(b.right + 15 * w) - 1;
        fillBoxVb(*t.target(), x1, twipsToPixels(y), x2, twipsToPixels(y), vbRgb(90, 90, 90));
        y += 15 * w;
        if (y > b.limit)
            break;
    }
}

QString dateText(const QDate& d) { return QLocale::system().toString(d, QLocale::ShortFormat); }

} // namespace

void PrintOutlinedText(PictureText& target, double x, int y, const QString& text, int red, int green,
                       int blue, const QString& fontName, int fontSize, bool italic)
{
    target.fontName = fontName;
    target.italic = italic;
    target.fontSize = fontSize;
    printOutlined(target, x, y, text, vbRgb(0, 0, 0), vbRgb(red, green, blue));
}

void PrintOutlinedTextGeorgia(PictureText& target, double x, int y, const QString& text, int red,
                              int green, int blue, int fontSize)
{
    target.fontName = QStringLiteral("Georgia");
    target.italic = true;
    target.fontSize = fontSize;
    printOutlined(target, x, y, text, kWhite, vbRgb(red, green, blue));
}

void paintCoverPreviewPhoto(QImage& preview, const QImage& back)
{
    if (!back.isNull())
        stretchDrawNearest(preview, twipsRect(0, 450, 5850, 7050), back);
}

void DrawCoverFull(PictureText& t, const CoverInput& in)
{
    const QString arial = QStringLiteral("Arial");
    if (!t.target())
        return;
    QImage& page = *t.target();
    page = QImage(kCoverWidth, kCoverHeight, QImage::Format_RGB32);
    page.fill(qRgb(240, 0, 0));
    stretchInto(t, in.back, twipsRect(0, 900, 11700, 14100));

    t.bold = true;   // from here on every text of the page is bold
    setFont(t, "Arial", 28, in.italicTitle, kWhite);
    printAtTwips(t, 225, 90, in.text[1]);
    t.fillBoxTwips(0, 885, 11680, 915, kWhite);

    drawMasthead(t, in.logo, false);

    setFont(t, "Arial", 16, t.italic, vbRgb(140, 140, 140));   // italic stays from the masthead
    printAtTwips(t, 9900, 1020, dateText(in.today));

    t.fillBoxTwips(9150, 3000, 11130, 5430, kWhite);
    stretchInto(t, in.foto1, twipsRect(9180, 3030, 1935, 2400));

    PrintOutlinedText(t, 4050, 5520, in.text[7], 255, 255, 255, arial, 44, true);
    PrintOutlinedText(t, 3210, 6600, in.text[8], 255, 255, 255, arial, 44, true);

    t.fillBoxTwips(600, 9000, 2580, 11430, kWhite);
    stretchInto(t, in.foto2, twipsRect(630, 9030, 1950, 2400));

    PrintOutlinedText(t, 2850, 9300, in.text[4], 255, 255, 0, arial, 52, false);
    PrintOutlinedText(t, 2850, 10350, in.text[5], 255, 255, 0, arial, 52, false);
    PrintOutlinedText(t, 600, 11400, in.text[6], 255, 255, 0, arial, 52, false);

    drawBarcode(t, kFullBarcode);

    PrintOutlinedText(t, 240, 14100, in.text[3], 0, 255, 255, arial, 28, false);
    t.fillBoxTwips(0, 15000, 11680, 15030, kWhite);

    setFont(t, "Arial", 28, in.italicBottom, kWhite);
    printAtTwips(t, 225, 15120, in.text[2]);
}

void DrawCoverPreview(PictureText& t, const CoverInput& in)
{
    const QString arial = QStringLiteral("Arial");
    if (!t.target() || t.target()->isNull())
        return;

    t.bold = true;
    setFont(t, "Arial", 14, in.italicTitle, kWhite);
    printAtTwips(t, 120, 45, in.text[1]);
    t.boxOutlineTwips(0, 435, 5835, 435, kWhite);

    drawMasthead(t, in.logo, true);

    setFont(t, "Arial", 10, t.italic, vbRgb(140, 140, 140));
    printAtTwips(t, 4800, 525, dateText(in.today));

    t.fillBoxTwips(4575, 1500, 5565, 2715, kWhite);
    stretchInto(t, in.foto1, twipsRect(4590, 1515, 975, 1200));

    PrintOutlinedText(t, 2025, 2760, in.text[7], 255, 255, 255, arial, 22, true);
    PrintOutlinedText(t, 1605, 3300, in.text[8], 255, 255, 255, arial, 22, true);

    drawBarcode(t, kPreviewBarcode);

    t.fillBoxTwips(300, 4500, 1290, 5715, kWhite);
    stretchInto(t, in.foto2, twipsRect(315, 4515, 975, 1200));

    PrintOutlinedText(t, 1425, 4650, in.text[4], 255, 255, 0, arial, 26, false);
    PrintOutlinedText(t, 1425, 5175, in.text[5], 255, 255, 0, arial, 26, false);
    PrintOutlinedText(t, 300, 5700, in.text[6], 255, 255, 0, arial, 26, false);

    PrintOutlinedText(t, 150, 7100, in.text[3], 0, 255, 255, arial, 14, false);
    t.boxOutlineTwips(0, 7500, 5835, 7500, kWhite);

    setFont(t, "Arial", 14, in.italicBottom, kWhite);
    printAtTwips(t, 120, 7560, in.text[2]);
}

} // namespace lumivex::templates
