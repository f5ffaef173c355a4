#include "core/algemeen.h"

#include "platform/paths.h"
#include "platform/vb.h"

namespace lumivex {

int Algemeen::backgroundColor() const { return vbRgb(BackgroundRed, BackgroundGreen, BackgroundBlue); }

QColor settingsBackground() { return QColor(vbColorToRgb(algemeen().backgroundColor())); }

void Algemeen::setDefaults() { *this = Algemeen{}; OutputFolder = defaultOutputFolder(); }

Algemeen& algemeen()
{
    static Algemeen a;
    return a;
}

} // namespace lumivex
