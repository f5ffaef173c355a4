#include "tools/copyform.h"
#include "tools/frameform.h"
#include "tools/histogram.h"
#include "tools/lineart.h"
#include "tools/balloons.h"
#include "tools/lenseffect.h"
#include "tools/loep.h"
#include "tools/mosaic.h"
#include "tools/puzzelform.h"
#include "tools/rodeogen.h"
#include "tools/sizeform.h"
#include "tools/tekstform.h"
#include "tools/toolwindow.h"

namespace lumivex {

void registerToolWindows(Main& m)
{
    registerToolWindow<SizeForm>(m, QStringLiteral("SizeForm"));
    registerToolWindow<PuzzelForm>(m, QStringLiteral("PuzzelForm"));
    registerToolWindow<Loep>(m, QStringLiteral("Loep"));
    registerToolWindow<LineArt>(m, QStringLiteral("LineArt"));
    registerToolWindow<Histogram>(m, QStringLiteral("Histogram"));
    registerToolWindow<FrameForm>(m, QStringLiteral("FrameForm"));
    registerToolWindow<CopyForm>(m, QStringLiteral("CopyForm"));
    registerToolWindow<Mosaic>(m, QStringLiteral("Mosaic"));
    registerToolWindow<Balloons>(m, QStringLiteral("Balloons"));
    registerToolWindow<Rodeogen>(m, QStringLiteral("Rodeogen"));
    registerToolWindow<Lenseffect>(m, QStringLiteral("Lenseffect"));
    registerToolWindow<TekstForm>(m, QStringLiteral("TekstForm"));
}

} // namespace lumivex
