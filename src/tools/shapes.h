#pragma once
// Shape and line controls: child widgets over a picture box that draw only their outline, let
// every mouse event through to the picture below and never draw into a picture.
#include <QColor>
#include <QWidget>

namespace lumivex {

// A rectangle (or circle) outline.  Its place is in the pixels of its parent; a width or
// height of 0 shows nothing.
class ShapeOutline : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Rectangle, Circle };
    explicit ShapeOutline(QWidget* parent, const QString& objectName, Shape shape = Shape::Rectangle);

    void setBorderColour(const QColor& c);
    QColor borderColour() const { return colour_; }
    void setBorderWidth(int pixels);
    int borderWidth() const { return width_; }
    void setDotted(bool on);
    bool dotted() const { return dotted_; }

    // Left, top, width and height in the parent's pixels (widths and heights below 0 count as 0).
    void place(int left, int top, int width, int height);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Shape shape_;
    QColor colour_ = Qt::black;
    int width_ = 1;
    bool dotted_ = false;
};

// A straight line from (x1, y1) to (x2, y2) in the parent's pixels, both ends included.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(QWidget* parent, const QString& objectName, QPoint from, QPoint to, const QColor& colour);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_;
    QPoint to_;
    QColor colour_;
};

} // namespace lumivex
