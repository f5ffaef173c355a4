#include "tools/toolview.h"

#include "core/viewport.h"
#include "platform/picturebox.h"

#include <QScrollBar>
#include <cstring>

namespace lumivex {

ToolView::ToolView(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll, QObject* parent)
    : QObject(parent), hidden_(hidden), view_(view), h_(hScroll), v_(vScroll)
{
    for (QScrollBar* s : {h_, v_}) {
        s->setMinimum(0);
        s->setMaximum(0);
        s->setSingleStep(1);
        s->setPageStep(1);
        // valueChanged also fires while the thumb is dragged: the view follows it.
        connect(s, &QScrollBar::valueChanged, this, &ToolView::paintViewport);
    }
}

QPoint ToolView::scrollPosition() const { return QPoint(h_->value(), v_->value()); }

QPoint ToolView::toPicture(QPoint viewPoint) const { return viewPoint + scrollPosition(); }

void ToolView::scrollPicture()
{
    const QSignalBlocker bh(h_);
    const QSignalBlocker bv(v_);
    h_->setValue(0);
    v_->setValue(0);
    const QSize pic = hidden_->image().size();
    const int hMax = Viewport::scrollMaximum(pic.width(), view_->width());
    const int vMax = Viewport::scrollMaximum(pic.height(), view_->height());
    h_->setMaximum(hMax);
    h_->setEnabled(hMax > 0);
    v_->setMaximum(vMax);
    v_->setEnabled(vMax > 0);
    paintViewport();
}

void ToolView::paintViewport()
{
    const QImage& src = hidden_->image();
    const QSize size = view_->size();
    QImage& dst = view_->image();
    if (dst.size() != size || dst.format() != QImage::Format_RGB32)
        dst = QImage(size, QImage::Format_RGB32);
    if (dst.isNull())
        return;
    dst.fill(view_->background());
    const QRect block = QRect(scrollPosition(), size).intersected(src.rect());
    if (!block.isEmpty()) {
        const int x0 = block.x() - h_->value();
        const int y0 = block.y() - v_->value();
        for (int y = 0; y < block.height(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(dst.scanLine(y0 + y)) + x0,
                        reinterpret_cast<const QRgb*>(src.constScanLine(block.y() + y)) + block.x(),
                        static_cast<std::size_t>(block.width()) * 4);
    }
    view_->setOffset(QPoint(0, 0));
    view_->update();
}

} // namespace lumivex
