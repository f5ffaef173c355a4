#pragma once
// A picture box: a widget over a persistent 32-bit picture, painted from that picture.
#include <QImage>
#include <QWidget>

namespace lumivex {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The persistent picture.  Edits go straight into it; call update() to show them.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    void setImage(const QImage& image);   // converted to Format_RGB32
    void clearImage();                    // back to the background colour only

    // When set, the box takes the size of each picture put into it.
    void setAutoSize(bool on) { autoSize_ = on; }
    bool autoSize() const { return autoSize_; }

    // When set, the picture is stretched to the box (nearest neighbour) instead of shown 1:1.
    void setStretch(bool on) { stretch_ = on; update(); }

    // The picture point shown at the box's top-left corner (a viewport's scroll position).
    void setOffset(QPoint offset);
    QPoint offset() const { return offset_; }

    void setBackground(const QColor& c);
    QColor background() const { return background_; }

    // A box that draws a progress bar: screen readers know it as a progress bar whose value is
    // the percentage given here (0 to 100); any other box is a graphic.
    void setProgressValue(int percent);
    bool showsProgress() const { return progress_ >= 0; }
    int progressValue() const { return progress_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QColor background_ = Qt::white;
    bool autoSize_ = false;
    bool stretch_ = false;
    QPoint offset_;
    int progress_ = -1;   // -1: no progress bar
};

} // namespace lumivex
