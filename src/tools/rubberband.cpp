#include "tools/rubberband.h"

#include "core/algemeen.h"
#include "platform/vb.h"

#include <cmath>

namespace lumivex {

RubberBand::RubberBand(Algemeen& settings) : settings_(settings) {}

void RubberBand::press(int button, double x, double y)
{
    settings_.RubberBandStartX = static_cast<double>(static_cast<float>(x));   // single precision
    settings_.RubberBandStartY = roundHalfEven(y);
    if (button != 1)
        return;
    visible_ = true;
    outline_ = QRect(static_cast<int>(std::floor(settings_.RubberBandStartX)), settings_.RubberBandStartY, 0, 0);
}

bool RubberBand::move(int button, double x, double y)
{
    if (button != 1)
        return false;
    const double sx = settings_.RubberBandStartX;
    const int sy = settings_.RubberBandStartY;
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
