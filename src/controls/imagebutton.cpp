#include "controls/imagebutton.h"

#include <QPainter>

namespace lumivex::controls {

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
}

void ImageButton::setPicture(const QImage& picture)
{
    picture_ = picture;
    updateGeometry();
    update();
}

QSize ImageButton::sizeHint() const { return picture_.isNull() ? QSize(20, 20) : picture_.size(); }

void ImageButton::paintEvent(QPaintEvent*)
{
    // The picture at the top-left corner, 1:1, as an image control shows it.
    if (picture_.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

} // namespace lumivex::controls
