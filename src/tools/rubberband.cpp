#include "tools/rubberband.h"

#include "platform/vb.h"

#include <cmath>

namespace lumivex {

void RubberBand::press(int button, double x, double y)
{
    startX_ = static_cast<double>(static_cast<float>(x));   // single precision
    startY_ = roundHalfEven(y);
    if (button != 1)
        return;
    visible_ = true;
    outline_ = QRect(static_cast<int>(std::floor(startX_)), startY_, 0, 0);
}

bool RubberBand::move(int button, double x, double y)
{
    if (button != 1)
        return false;
    const double sx = startX_;
    const int sy = startY_;
    if (x < sx)
        x = sx;
    int yi = roundHalfEven(y);
    if (yi < sy)
        yi = sy;
    raisedX_ = x;
    raisedY_ = yi;
    const int left = static_cast<int>(std::floor(sx));
    outline_ = QRect(left, sy, roundHalfEven(x - sx) + 1, yi - sy + 1);
    return true;
}

} // namespace lumivex
