#include "tools/shapes.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace lumivex {

ShapeOutline::ShapeOutline(QWidget* parent, const QString& objectName, Shape shape)
    : QWidget(parent), shape_(shape)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(shape == Shape::Circle ? QStringLiteral("Cirkel") : QStringLiteral("Rechthoek"));
}

void ShapeOutline::setBorderColour(const QColor& c)
{
    colour_ = c;
    update();
}

void ShapeOutline::setBorderWidth(int pixels)
{
    width_ = std::max(1, pixels);
    update();
}

void ShapeOutline::setDotted(bool on)
{
    dotted_ = on;
    update();
}

void ShapeOutline::place(int left, int top, int width, int height)
{
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void ShapeOutline::paintEvent(QPaintEvent*)
{
    if (width() < 1 || height() < 1)
        return;
    QPainter p(this);
    QPen pen(colour_, width_, dotted_ ? Qt::DotLine : Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(width_ == 1);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline lies inside the shape's own square: a one-pixel pen runs along its edge pixels.
    const qreal inset = width_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (shape_ == Shape::Circle)
        p.drawEllipse(r);
    else if (width_ == 1)
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    else
        p.drawRect(r);
}

LineShape::LineShape(QWidget* parent, const QString& objectName, QPoint from, QPoint to, const QColor& colour)
    : QWidget(parent), from_(from), to_(to), colour_(colour)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(QStringLiteral("Lijn"));
    const QRect box = QRect(from, to).normalized();
    setGeometry(box);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour_, 1));
    p.drawLine(from_ - pos(), to_ - pos());
}

} // namespace lumivex
