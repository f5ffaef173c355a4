#include "controls/scrolledview.h"

#include "platform/picturebox.h"

#include <QScrollBar>

#include <algorithm>
#include <cstring>

namespace lumivex {
namespace {

// The scroll range for a picture length in a view length: 0 when it fits.  Pictures far beyond
// the bars' 16-bit range still scroll: Qt's bars take 32-bit values.
int scrollMaximum(int pictureLength, int viewLength) { return std::max(0, pictureLength - viewLength); }

} // namespace

ScrolledView::ScrolledView(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll, Show show,
                           QObject* parent)
    : QObject(parent), hidden_(hidden), view_(view), h_(hScroll), v_(vScroll), show_(show)
{
    for (QScrollBar* s : {h_, v_}) {
        s->setMinimum(0);
        if (show_ == Show::Block)
            s->setMaximum(0);
        s->setSingleStep(1);
        s->setPageStep(1);
        connect(s, &QScrollBar::valueChanged, this, &ScrolledView::paintViewport);
    }
}

QPoint ScrolledView::scrollPosition() const { return QPoint(h_->value(), v_->value()); }

QPoint ScrolledView::toPicture(QPoint viewPoint) const { return viewPoint + scrollPosition(); }

void ScrolledView::setRange(QScrollBar* bar, int maximum)
{
    bar->setEnabled(maximum > 0);
    if (maximum > 0 || show_ == Show::Block)
        bar->setMaximum(maximum);
}

void ScrolledView::scrollPicture()
{
    // A block is copied once, after both bars are back at 0.
    const QSignalBlocker bh(show_ == Show::Block ? h_ : nullptr);
    const QSignalBlocker bv(show_ == Show::Block ? v_ : nullptr);
    h_->setValue(0);
    v_->setValue(0);
    if (show_ == Show::Whole)
        view_->setImage(hidden_->image());   // shares the pixels, copies nothing
    const QSize pic = hidden_->image().size();
    setRange(h_, scrollMaximum(pic.width(), view_->width()));
    setRange(v_, scrollMaximum(pic.height(), view_->height()));
    paintViewport();
}

void ScrolledView::paintViewport()
{
    if (show_ == Show::Whole)
        view_->setOffset(scrollPosition());
    else
        copyBlock();
}

void ScrolledView::copyBlock()
{
    const QImage& src = hidden_->image();
    const QSize size = view_->size();
    QImage& dst = view_->image();
    if (dst.size() != size || dst.format() != QImage::Format_RGB32)
        dst = QImage(size, QImage::Format_RGB32);
    if (dst.isNull())
        return;
    dst.fill(view_->background());
    const QPoint at = scrollPosition();
    const QRect block = QRect(at, size).intersected(src.rect());
    if (!block.isEmpty()) {
        const int x0 = block.x() - at.x();
        const int y0 = block.y() - at.y();
        for (int y = 0; y < block.height(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(dst.scanLine(y0 + y)) + x0,
                        reinterpret_cast<const QRgb*>(src.constScanLine(block.y() + y)) + block.x(),
                        static_cast<std::size_t>(block.width()) * 4);
    }
    view_->setOffset(QPoint(0, 0));
    view_->update();
}

} // namespace lumivex
