#pragma once
// The screen: a picture of the primary screen and the pointer position on it.  Everything
// asks through screenSource(); tests install a FixedScreen.
#include <QImage>
#include <QPoint>
#include <QRect>

namespace lumivex {

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // The whole primary screen in its pixels, Format_RGB32; null when there is no screen.
    virtual QImage grabPrimaryScreen() = 0;
    // The pointer position in the pixels of that picture (its top-left is (0, 0)).
    virtual QPoint pointerPosition() = 0;
    // The part of the screen inside area (in the pixels of that picture), as a picture of the
    // area's size in Format_ARGB32 whose pixels off the screen are transparent (alpha 0) and
    // the others opaque; null when the screen cannot be read.  This one cuts it from
    // grabPrimaryScreen(); the real screen reads only the part on the screen.
    virtual QImage grabArea(const QRect& area);
};

// The area's picture as grabArea gives it, made from a picture of part of the screen whose
// top-left pixel is at onScreen's corner (onScreen: the part of area on the screen).
QImage screenAreaPicture(const QRect& area, const QImage& part, const QRect& onScreen);

ScreenSource& screenSource();
void setScreenSource(ScreenSource* s);   // nullptr restores the real screen

// A screen that shows a fixed picture and a fixed pointer position (for tests).
class FixedScreen final : public ScreenSource {
public:
    FixedScreen(QImage picture, QPoint pointer) : picture_(std::move(picture)), pointer_(pointer)
    {
        setScreenSource(this);
    }
    ~FixedScreen() override { setScreenSource(nullptr); }
    QImage grabPrimaryScreen() override
    {
        ++grabs;
        return picture_;
    }
    QPoint pointerPosition() override { return pointer_; }
    void setPointer(QPoint p) { pointer_ = p; }
    int grabs = 0;

private:
    QImage picture_;
    QPoint pointer_;
};

} // namespace lumivex
