#pragma once
// The state of the crop-and-scale window without a window: the received picture (Orgineel),
// the current result (BackPic) and the size of the view that shows it.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace lumivex {

class CropScale {
public:
    // The grey that shows where the view or a crop reaches beyond the picture.
    static constexpr QRgb kViewGrey = 0xFF969696;   // RGB(150, 150, 150)
    static constexpr int kMaxFixedSide = 30000;

    CropScale(const QImage& received, QSize fullView);

    const QImage& original() const { return original_; }
    const QImage& result() const { return result_; }
    QSize viewSize() const { return viewSize_; }
    int ScaledWidth = 0;
    int ScaledHeight = 0;

    // The size of a scaling to v × 5 % (v 1 to 30): floor((side / 20.0) * v), at least 1.
    static QSize scaledSize(QSize original, int v);
    // Scales the received picture to v × 5 %.  Returns "" or, when the picture cannot be made,
    // a Dutch message (the result is then left as it was).
    QString scale(int v);
    // Crops the current result to the rectangle at source with size; parts beyond the result's
    // edge are grey.  The view then has the crop's size.  Returns "" or a Dutch message.
    QString crop(QPoint source, QSize size);
    // The received picture again, in a view of full size.
    void reset();

    // "Grootte van de afbeelding : W x H Pixels"
    static QString sizeText(QSize s);

    // A fixed width or height as typed: its leading number when that is a whole number from 1
    // to 30000, else nothing.
    static std::optional<int> fixedSide(const QString& text);
    static QString fixedSizeMessage();

private:
    QImage original_;
    QImage result_;
    QSize fullView_;
    QSize viewSize_;
};

QString notEnoughMemoryMessage(QSize s);

} // namespace lumivex
