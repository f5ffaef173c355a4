#include "core/viewport.h"

#include "platform/picturebox.h"

#include <QScrollBar>
#include <algorithm>

namespace lumivex {

Viewport::Viewport(PictureBox* hidden, PictureBox* view, QScrollBar* hScroll, QScrollBar* vScroll,
                   QObject* parent)
    : QObject(parent), hidden_(hidden), view_(view), h_(hScroll), v_(vScroll)
{
    for (QScrollBar* s : {h_, v_}) {
        s->setMinimum(0);
        // Both steps are one picture pixel: an arrow and a click beside the thumb alike.
        s->setSingleStep(1);
        s->setPageStep(1);
        // valueChanged fires while the thumb is dragged too, so the view follows it.
        connect(s, &QScrollBar::valueChanged, this, &Viewport::paintViewport);
    }
}

int Viewport::scrollMaximum(int pictureLength, int viewLength)
{
    // Pictures far beyond the bars' 16-bit range still scroll: Qt's bars take 32-bit values.
    return std::max(0, pictureLength - viewLength);
}

void Viewport::scrollPicture()
{
    h_->setValue(0);
    v_->setValue(0);
    view_->setImage(hidden_->image());   // shares the pixels, copies nothing
    view_->setOffset(QPoint(0, 0));
    const QSize pic = hidden_->image().size();
    const int hMax = scrollMaximum(pic.width(), view_->width());
    const int vMax = scrollMaximum(pic.height(), view_->height());
    h_->setEnabled(hMax > 0);
    if (hMax > 0)
        h_->setMaximum(hMax);
    v_->setEnabled(vMax > 0);
    if (vMax > 0)
        v_->setMaximum(vMax);
}

void Viewport::paintViewport()
{
    view_->setOffset(QPoint(h_->value(), v_->value()));
}

} // namespace lumivex
