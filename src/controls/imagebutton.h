#pragma once
// An image control that acts as a button: it shows its picture as it is, with no hover look and
// no face, and raises clicked() on a mouse click.  It takes no keyboard focus, so the window's
// focus stays where it was.  Screen readers see a push button with its accessible name.
#include <QAbstractButton>
#include <QImage>

namespace lumivex::controls {

class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

} // namespace lumivex::controls
