#include "platform/picturebox.h"

#include "platform/pixels.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace lumivex {
namespace {

// Screen readers see a picture box as a graphic, or as a progress bar with its percentage.
class PictureBoxAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, box->showsProgress() ? QAccessible::ProgressBar : QAccessible::Graphic)
    {
    }
    QAccessible::Role role() const override
    {
        return box()->showsProgress() ? QAccessible::ProgressBar : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value && box()->showsProgress())
            return QString::number(box()->progressValue()) + u'%';
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && box()->showsProgress())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QVariant currentValue() const override { return box()->progressValue(); }
    void setCurrentValue(const QVariant&) override {}   // shown, not set by the user
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    PictureBox* box() const { return static_cast<PictureBox*>(widget()); }
};

QAccessibleInterface* pictureBoxAccessible(const QString& key, QObject* object)
{
    if (key == QLatin1String("lumivex::PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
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

void PictureBox::setProgressValue(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == progress_)
        return;
    progress_ = percent;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent e(this, percent);
        QAccessible::updateAccessibility(&e);
    }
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
