#pragma once
// The picture the hand-off helper puts on the clipboard and the test expects back.
#include <QImage>

namespace lumivex::neon::test {

inline QImage handOffPicture()
{
    QImage img(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(30 * x, 40 * y, 77));
    return img;
}

} // namespace lumivex::neon::test
