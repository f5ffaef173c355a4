#include "core/screentint.h"

#include "platform/progress.h"
#include "platform/vb.h"

namespace lumivex {

int screenTintColour(int index)
{
    switch (index) {
    case 1: return vbRgb(255, 0, 0);
    case 2: return vbRgb(0, 255, 0);
    case 3: return vbRgb(0, 0, 255);
    case 4: return vbRgb(255, 255, 0);
    case 5: return vbRgb(255, 0, 255);
    case 6: return vbRgb(0, 255, 255);
    case 7: return vbRgb(255, 255, 255);
    case 8: return vbRgb(120, 120, 120);
    case 9: return vbRgb(0, 0, 0);
    default: return -1;
    }
}

void screenTint(QImage& picture, int colour, ProgressSink& progress)
{
    const int h = picture.height();
    const int w = picture.width();
    const QRgb c = vbColorToRgb(colour);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = (y % 2 == 0) ? 1 : 0; x < w; x += 2)
            row[x] = c;
        progress.show(y, h);
    }
}

} // namespace lumivex
