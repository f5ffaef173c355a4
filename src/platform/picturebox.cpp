#include "platform/picturebox.h"

#include "platform/pixels.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace lumivex {
namespace {

// Screen readers see a picture box as a graphic named after the box.
QAccessibleInterface* pictureBoxAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("lumivex::PictureBox") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    static const bool registered = [] {
        QAccessible::installFactory(pictureBoxAccessible);
        return true;
    }();
    (void)registered;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setImage(const QImage& image)
{
    image_ = toWorkingFormat(image);
    if (autoSize_ && !image_.isNull())
        resize(image_.size());
    update();
}

void PictureBox::clearImage()
{
    image_ = QImage();
    update();
}

void PictureBox::setOffset(QPoint offset)
{
    if (offset == offset_)
        return;
    offset_ = offset;
    update();
}

void PictureBox::setBackground(const QColor& c)
{
    background_ = c;
    update();
}

void PictureBox::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (image_.isNull())
        return;
    if (stretch_)
        p.drawImage(rect(), image_);
    else
        // Only the part that the box shows is copied, one block per paint.
        p.drawImage(QPoint(0, 0), image_, QRect(offset_, size()));
}

} // namespace lumivex
