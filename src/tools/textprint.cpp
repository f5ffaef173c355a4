#include "tools/textprint.h"

#include "picture/picturetext.h"
#include "platform/vb.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace lumivex {
namespace {

PictureText textState(QImage* target, const TextStyle& style)
{
    PictureText t(target);
    t.fontName = style.fontName;
    t.fontSize = std::max(style.size, 1.0);
    t.italic = style.italic;
    t.underline = style.underline;
    t.bold = style.bold;
    t.foreColor = style.colour;
    return t;
}

void printAt(PictureText& t, double x, double y, const QString& text)
{
    t.setPosition(x, y);
    t.print(text);
}

// Prints at 96 pixels per inch without changing the resolution the picture carries.
class KeepResolution {
public:
    explicit KeepResolution(QImage& img) : img_(img), x_(img.dotsPerMeterX()), y_(img.dotsPerMeterY()) {}
    ~KeepResolution()
    {
        if (img_.dotsPerMeterX() != x_)
            img_.setDotsPerMeterX(x_);
        if (img_.dotsPerMeterY() != y_)
            img_.setDotsPerMeterY(y_);
    }
    KeepResolution(const KeepResolution&) = delete;
    KeepResolution& operator=(const KeepResolution&) = delete;

private:
    QImage& img_;
    int x_;
    int y_;
};

} // namespace

double fontSizeFromText(const QString& text)
{
    const double v = val(text);
    return v >= 1 ? v : 1.0;
}

void printText(QImage& target, const TextStyle& style, double x, int y, const QString& text)
{
    const KeepResolution keep(target);
    PictureText t = textState(&target, style);
    printAt(t, x, y, text);
}

void printOutlined(QImage& target, const TextStyle& style, double x, int y, const QString& text)
{
    const KeepResolution keep(target);
    PictureText t = textState(&target, style);
    t.foreColor = 0;
    static constexpr int kOffsets[8][2] = {{0, -2}, {1, -1}, {2, 0}, {1, 1}, {0, 2}, {-1, 1}, {-2, 0}, {-1, -1}};
    for (const auto& o : kOffsets)
        printAt(t, x + o[0], y + o[1], text);
    t.foreColor = style.colour;
    printAt(t, x, y, text);
}

QSize floatingTextSize(const TextStyle& style, const QString& text)
{
    const QFontMetricsF m = textState(nullptr, style).metrics();
    double right = m.horizontalAdvance(text);
    if (!text.isEmpty())
        right = std::max(right, m.boundingRect(text).right());
    return QSize(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(m.height())));
}

} // namespace lumivex
