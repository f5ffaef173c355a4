#include "printing/printlayouts.h"


#include "core/algemeen.h"
#include "picture/batchmemory.h"
#include "picture/batchpool.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "platform/busy.h"
#include "platform/printer.h"
#include "platform/pump.h"
#include "platform/vb.h"
#include "printing/calendars.h"

#include <QPainter>

#include <cmath>
#include <limits>
#include <new>

namespace lumivex {

// ---- the layout table ------------------------------------------------------------------------

namespace {

const char* const kNames[] = {
    "1 foto bovenin",
    "1 foto in het midden",
    "2 foto's in het midden",
    "1 foto staand in het midden",
    "1 foto staand op grootformaat",
    "1 foto liggend op kleinformaat",
    "4 foto's liggend op kleinformaat",
    "1 foto liggend op grootformaat",
    "2 grote foto's en 12 kleine pasfoto's",
    "30 kleine pasfoto's",
    "4 foto's naast en onder elkaar",
    "6 foto's recht onder elkaar",
    "4 foto's schuin onder elkaar",
    "1 foto vierkant top",
    "1 foto vierkant gecentreerd",
    nullptr,   // 16: carries the count
    "Jaarkalender met foto",
    "Jaarkalender met 4 foto's",
    "Maand- en jaarkalender met foto",
    "Maandkalender met foto",
};

CalendarPrinter& calendarPrinter()
{
    static CalendarPrinter p;
    return p;
}

} // namespace

QString layoutName(int layout, int listCount)
{
    if (layout == kContactSheetLayout)
        return QStringLiteral("Alle ") + QString::number(listCount) + QStringLiteral(" afbeeldingen uit de lijst");
    if (layout < kFirstLayout || layout > kLastLayout)
        return QString();
    return QString::fromUtf8(kNames[layout - 1]);
}

int layoutOrientation(int layout)
{
    return layout >= 6 && layout <= 8 ? kOrientationLandscape : kOrientationPortrait;
}

bool layoutAllowsA3(int layout) { return layout < 16; }
bool layoutAllowsPdf(int layout) { return layout < 6; }
bool layoutShowsYear(int layout) { return layout >= 17 && layout <= 19; }
bool layoutShowsMonth(int layout) { return layout == 19 || layout == 20; }

void setCalendarPrinter(CalendarPrinter printer)
{
    calendarPrinter() = std::move(printer);
}

// ---- the preview ---------------------------------------------------------------------------------

namespace {

struct Turned {
    int w, h;
    std::vector<QPoint> origins;
};

Turned turnedOf(int layout)
{
    switch (layout) {
    case 6: return {110, 80, {{35, 160}}};
    case 7: return {98, 68, {{5, 205}, {5, 102}, {78, 205}, {78, 102}}};
    case 8: return {200, 140, {{6, 204}}};
    default: return {0, 0, {}};
    }
}

// The boxes of the upright layouts, by the running positions where the layout has them.
std::vector<QRect> uprightBoxes(int layout)
{
    std::vector<QRect> b;
    switch (layout) {
    case 1: b = {{25, 25, 96, 70}}; break;
    case 2: b = {{25, 65, 96, 70}}; break;
    case 3: b = {{25, 25, 96, 70}, {25, 115, 96, 70}}; break;
    case 4: b = {{38, 55, 74, 96}}; break;
    case 5: b = {{5, 5, 140, 200}}; break;
    case 9:
    case 10: {
        if (layout == 9)
            b = {{62, 5, 82, 98}, {62, 107, 82, 98}};
        const int count = layout == 9 ? 12 : 30;
        const int limit = layout == 9 ? 50 : 140;
        int x = 5, y = 5;
        for (int i = 0; i < count; ++i) {
            b.emplace_back(x, y, 24, 30);
            x += 29;
            if (x > limit) {
                x = 5;
                y += 34;
            }
        }
        break;
    }
    case 11: b = {{25, 68, 49, 34}, {76, 68, 49, 34}, {25, 104, 49, 34}, {76, 104, 49, 34}}; break;
    case 12: {
        int x = 18, y = 31;
        for (int i = 0; i < 6; ++i) {
            b.emplace_back(x, y, 55, 46);
            x += 60;
            if (x > 100) {
                y += 52;
                x = 18;
            }
        }
        break;
    }
    case 13: {
        int x = 8, y = 8;
        for (int i = 0; i < 4; ++i) {
            b.emplace_back(x, y, 60, 44);
            x += 25;
            y += 50;
        }
        break;
    }
    case 14: b = {{9, 9, 133, 133}}; break;
    case 15: b = {{9, 37, 133, 133}}; break;
    case 17: b = {{10, 12, 126, 86}}; break;
    case 18: {
        int y = 5;
        for (int i = 1; i <= 4; ++i) {
            b.emplace_back(76, y, 66, 46);
            if (i == 2)
                y += 4;
            y += 50;
        }
        break;
    }
    case 19: b = {{10, 12, 130, 91}}; break;
    case 20: b = {{10, 17, 129, 91}}; break;
    default: break;
    }
    return b;
}

// A small grid of a month: a frame and rows of dots for the days.
void monthGrid(QImage& img, int x, int y, int w, int h)
{
    const int grey = vbRgb(150, 150, 150);
    boxOutlineVb(img, x, y, x + w - 1, y + h - 1, vbRgb(190, 190, 190));
    boxOutlineVb(img, x + 1, y + 1, x + w - 2, y + 2, vbRgb(90, 90, 140));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col) {
            const int px = x + 2 + col * (w - 4) / 7;
            const int py = y + 5 + row * (h - 7) / 5;
            if (px < x + w - 1 && py < y + h - 1)
                boxOutlineVb(img, px, py, px, py, grey);
        }
}

// A line of text drawn as a dark bar.
void textBar(QImage& img, int x, int y, int w, int h = 2)
{
    const int dark = vbRgb(60, 60, 60);
    for (int i = 0; i < h; ++i)
        boxOutlineVb(img, x, y + i, x + w - 1, y + i, dark);
}

void frameAreas(QImage& img, std::initializer_list<QRect> areas)
{
    for (const QRect& r : areas) {
        boxOutlineVb(img, r.left(), r.top(), r.right(), r.bottom(), 0);
        // A soft grey inside, the place of the photo.
        QPainter p(&img);
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(225, 225, 225));
    }
}

QImage makeBuiltIn(int layout)
{
    QImage img(kPreviewWidth, layout == 16 ? 211 : kPreviewHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    switch (layout) {
    case 16: {
        // Rows of six small sample pictures with their captions.
        static const QColor samples[] = {{120, 160, 210}, {200, 150, 90}, {90, 160, 100},
                                         {210, 120, 130}, {160, 130, 200}, {220, 200, 110}};
        QPainter p(&img);
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 6; ++col) {
                const int x = 5 + col * 24, y = 5 + row * 22;
                p.fillRect(QRect(x, y, 20, 15), samples[(row + col) % 6]);
                p.fillRect(QRect(x + 3, y + 17, 14, 1), QColor(90, 90, 90));
            }
        break;
    }
    case 17:
        textBar(img, 60, 4, 30, 4);
        frameAreas(img, {QRect(QPoint(10, 12), QPoint(135, 97))});
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                monthGrid(img, 10 + col * 33, 105 + row * 34, 30, 30);
        break;
    case 18:
        for (int i = 0; i < 12; ++i)
            monthGrid(img, 6 + (i % 2) * 34, 6 + (i / 2) * 33, 31, 30);
        textBar(img, 94, 102, 30, 4);
        frameAreas(img, {QRect(QPoint(76, 5), QPoint(141, 51)), QRect(QPoint(76, 55), QPoint(141, 100)),
                         QRect(QPoint(76, 108), QPoint(141, 154)), QRect(QPoint(76, 159), QPoint(141, 204))});
        break;
    case 19: {
        textBar(img, 60, 4, 30, 4);
        frameAreas(img, {QRect(QPoint(10, 12), QPoint(139, 102))});
        textBar(img, 55, 108, 40, 3);
        for (int col = 0; col < 7; ++col)
            textBar(img, 12 + col * 18, 116, 10, 2);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col)
                textBar(img, 14 + col * 18, 124 + row * 13, 6, 3);
        break;
    }
    case 20:
        textBar(img, 50, 5, 50, 5);
        frameAreas(img, {QRect(QPoint(10, 21), QPoint(138, 107))});
        for (int i = 0; i < 31; ++i) {
            const int x = i < 15 ? 10 : 78;
            const int y = 116 + (i < 15 ? i : i - 15) * 6;
            textBar(img, x, y, 4, 2);
            boxOutlineVb(img, x + 7, y + 3, x + 62, y + 3, vbRgb(120, 120, 120));
        }
        break;
    default: return QImage();
    }
    return img;
}

} // namespace

QImage builtInPreview(int layout)
{
    if (layout < 16 || layout > 20)
        return QImage();
    static QImage cache[5];
    QImage& c = cache[layout - 16];
    if (c.isNull())
        c = makeBuiltIn(layout);
    return c;
}

std::vector<QRect> previewBoxes(int layout)
{
    const Turned t = turnedOf(layout);
    if (t.w == 0)
        return uprightBoxes(layout);
    std::vector<QRect> b;
    for (const QPoint& o : t.origins)
        b.emplace_back(QPoint(o.x(), o.y() - t.w + 1), QPoint(o.x() + t.h - 1, o.y()));
    return b;
}

void drawLayoutPreview(int layout, const QImage& picture, QImage& preview, QImage& work)
{
    preview = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    preview.fill(Qt::white);
    const QImage builtIn = builtInPreview(layout);
    if (!builtIn.isNull()) {
        QPainter p(&preview);
        p.drawImage(0, 0, builtIn);
    }
    const QImage src = picture.format() == QImage::Format_RGB32 ? picture
                                                                : picture.convertToFormat(QImage::Format_RGB32);
    if (src.isNull())
        return;
    const Turned t = turnedOf(layout);
    if (t.w == 0) {
        for (const QRect& r : uprightBoxes(layout))
            stretchDrawNearest(preview, r, src);
        return;
    }
    work = QImage(t.w, t.h, QImage::Format_RGB32);
    work.fill(Qt::white);
    stretchDrawNearest(work, QRect(0, 0, t.w, t.h), src);
    // Work pixel (x, y) goes to preview pixel (X0 + y, Y0 - x): a quarter turn anticlockwise.
    const int pw = preview.width(), ph = preview.height();
    for (const QPoint& o : t.origins) {
        for (int y = 0; y < t.h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(work.constScanLine(y));
            const int px = o.x() + y;
            if (px < 0 || px >= pw)
                continue;
            for (int x = 0; x < t.w; ++x) {
                const int py = o.y() - x;
                if (py >= 0 && py < ph)
                    reinterpret_cast<QRgb*>(preview.scanLine(py))[px] = row[x];
            }
        }
    }
}

void drawOpeningPreview(const QImage& picture, QImage& preview)
{
    preview = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    preview.fill(Qt::white);
    const QImage src = picture.format() == QImage::Format_RGB32 ? picture
                                                                : picture.convertToFormat(QImage::Format_RGB32);
    if (!src.isNull())
        stretchDrawNearest(preview, QRect(25, 25, 100, 70), src);
}

// ---- printing --------------------------------------------------------------------------------------

namespace {

struct PrintBox {
    int dx, dy;
};
struct FixedLayout {
    int w, h;
    std::vector<PrintBox> boxes;
};

FixedLayout fixedLayout(int layout)
{
    switch (layout) {
    case 1: return {7500, 5625, {{1725, 1500}}};
    case 2: return {7500, 5625, {{1725, 5070}}};
    case 3: return {7500, 5625, {{1725, 1500}, {1725, 8640}}};
    case 4: return {5400, 7500, {{2760, 4140}}};
    case 5: return {10905, 15825, {{0, 0}}};
    case 6: return {7500, 5400, {{4140, 2760}}};
    case 7: return {7800, 5400, {{0, 0}, {8250, 0}, {0, 5760}, {8250, 5760}}};
    case 8: return {15825, 10905, {{0, 0}}};
    case 11: return {4160, 2980, {{1290, 4860}, {5530, 4860}, {1290, 7910}, {5530, 7910}}};
    case 12: return {4650, 3600, {{600, 2100}, {600, 6150}, {600, 10200}, {5700, 2100}, {5700, 6150}, {5700, 10200}}};
    case 13: return {4800, 3600, {{300, 300}, {2100, 4110}, {3900, 7920}, {5700, 11730}}};
    case 14: return {10905, 10905, {{150, 0}}};
    case 15: return {10905, 10905, {{150, 2700}}};
    default: return {0, 0, {}};
    }
}

void paintBox(PrintTarget& printer, const QImage& picture, double left, double top, double width, double height)
{
    printer.paintPicture(picture, static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                         static_cast<float>(height));
}

// The pass photos, placed by x > R with x and y in unscaled twips.
void passPhotoGrid(PrintTarget& printer, const QImage& picture, double L, double T, float f, int count, int R)
{
    double x = L, y = T;
    for (int i = 0; i < count; ++i) {
        paintBox(printer, picture, x * f, y * f, 2005 * f, 2585 * f);
        x += 2220;
        if (x > R) {
            x = L;
            y += 2655;
        }
    }
}

// A picture for one contact-sheet cell: decoded at reduced size, at most the cell's size at
// 300 dpi, on white where it is transparent.  Null when the file cannot be read.
QImage contactPicture(const QString& path, bool reduced)
{
    const QSize cell = contactCellPixels();
    PictureLoad load = reduced ? loadPictureReduced(path, cell) : loadPicture(path);
    if (!load.ok() || load.image.isNull())
        return QImage();
    QImage img = load.image;
    if (img.hasAlphaChannel()) {
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, img);
        p.end();
        img = flat;
    } else if (img.format() != QImage::Format_RGB32) {
        img = img.convertToFormat(QImage::Format_RGB32);
    }
    if (reduced && img.width() > cell.width() && img.height() > cell.height()) {
        QImage small(cell, QImage::Format_RGB32);
        stretchDrawNearest(small, small.rect(), img);
        img = small;
    }
    return img;
}

} // namespace

QSize contactCellPixels()
{
    // 1650 x 1200 twips at 300 dots an inch, rounded up.
    return {(1650 * 300 + 1439) / 1440, (1200 * 300 + 1439) / 1440};
}

LayoutRunResult printLayout(PrintTarget& printer, const LayoutRequest& request, const QImage& picture,
                            const LayoutFiles& files, const RunPump& pump)
{
    LayoutRunResult result;
    WaitCursor wait;
    const int n = request.layout;
    printer.killDoc();
    printer.setOrientation(layoutOrientation(n));
    float f = 0;
    if (request.a4)
        f = 1.0f;
    if (request.a3)
        f = 1.45f;
    Algemeen& g = algemeen();
    g.PrintMarginLeft = val(request.marginLeftText) * 10;
    g.PrintMarginTop = roundHalfEven(val(request.marginTopText) * 10);
    printer.setScaleMode(kScaleTwips);
    const double L = g.PrintMarginLeft;
    const double T = g.PrintMarginTop;

    if (n >= 1 && n <= 15 && n != 9 && n != 10) {
        const FixedLayout fl = fixedLayout(n);
        for (const PrintBox& b : fl.boxes)
            paintBox(printer, picture, (L + b.dx) * f, (T + b.dy) * f, fl.w * f, fl.h * f);
    } else if (n == 9) {
        passPhotoGrid(printer, picture, L, T, f, 12, 4000);
        paintBox(printer, picture, (L + 4425) * f, (T + 0) * f, 6510 * f, 7890 * f);
        paintBox(printer, picture, (L + 4425) * f, (T + 7980) * f, 6510 * f, 7890 * f);
    } else if (n == 10) {
        passPhotoGrid(printer, picture, L, T, f, 30, 10000);
    } else if (n == kContactSheetLayout) {
        double x = L, y = T;
        // The cells are decoded on the workers and printed here in list order.
        BatchPool<QImage> cells(
            static_cast<int>(files.names.size()),
            [&](int i, int) {
                try {
                    return contactPicture(files.folder + u'/' + files.names[i], files.reducedDecoding);
                } catch (const std::bad_alloc&) {
                    return QImage(); // out of memory: an empty cell, as for a picture that cannot be read
                }
            },
            0,
            [&](int i) {
                return pictureReadBytes(files.folder + u'/' + files.names[i],
                                        files.reducedDecoding ? contactCellPixels() : QSize());
            });
        for (int i = 0; i < files.names.size(); ++i) {
            const QString& name = files.names[i];
            const QImage cell = cells.take(i, pumpMessages);
            if (cell.isNull())
                result.unreadable << name;
            else {
                printer.paintPicture(cell, static_cast<float>(x), static_cast<float>(y), 1650, 1200);
                result.lastThumbnail = cell;
            }
            if (name.size() >= 4) {
                printer.setCurrentX(x);
                printer.setCurrentY(y + 1260);
                printer.setFontName(QStringLiteral("Arial"));
                printer.setFontSize(5);
                printer.setForeColor(0);
                printer.print(name.left(name.size() - 4));
            }
            x += 1890;
            if (x > 10000) {
                x = L;
                y += 1590;
            }
            if (pump && !pump()) {
                result.cancelled = true;
                cells.stop();
                break;
            }
            if (printer.failed()) {
                cells.stop();
                break;
            }
            if (y > 15000) {
                x = L;
                y = T;
                printer.newPage();
            }
        }
    } else if (n >= 17 && n <= 20) {
        CalendarCall call;
        call.layout = n;
        call.month = request.monthText;
        QString refused;
        if (n <= 19) {
            const std::optional<int> year = calendarYear(request.yearText);
            if (year)
                call.year = *year;
            else
                refused = calendarYearMessage();
        }
        if (refused.isEmpty() && n >= 19 && calendarMonthNumber(request.monthText) == 0)
            refused = calendarMonthMessage();
        if (!refused.isEmpty()) {
            printer.killDoc();
            result.ok = false;
            result.error = refused;
            return result;
        }
        if (calendarPrinter())
            calendarPrinter()(printer, call, picture);
        else
            printCalendarPage(printer, call, picture);
    }

    if (result.cancelled) {
        printer.killDoc();
        return result;
    }
    result.pages = printer.pageCount();
    if (!printer.endDoc()) {
        result.ok = false;
        result.pages = 0;
        result.error = printer.error();
    }
    return result;
}

} // namespace lumivex
