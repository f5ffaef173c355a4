#pragma once
// The screen: a picture of the primary screen and the pointer position on it.  Everything
// asks through screenSource(); tests install a FixedScreen.
#include <QImage>
#include <QPoint>

namespace lumivex {

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // The whole primary screen in its pixels, Format_RGB32; null when there is no screen.
    virtual QImage grabPrimaryScreen() = 0;
    // The pointer position in the pixels of that picture (its top-left is (0, 0)).
    virtual QPoint pointerPosition() = 0;
};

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
