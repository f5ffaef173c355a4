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

void registerToolWindows(MainServices& m)
{
    registerToolWindow<SizeForm>(m, WindowId::SizeForm);
    registerToolWindow<PuzzelForm>(m, WindowId::PuzzelForm);
    registerToolWindow<Loep>(m, WindowId::Loep);
    registerToolWindow<LineArt>(m, WindowId::LineArt);
    registerToolWindow<Histogram>(m, WindowId::Histogram);
    registerToolWindow<FrameForm>(m, WindowId::FrameForm);
    registerToolWindow<CopyForm>(m, WindowId::CopyForm);
    registerToolWindow<Mosaic>(m, WindowId::Mosaic);
    registerToolWindow<Balloons>(m, WindowId::Balloons);
    registerToolWindow<Rodeogen>(m, WindowId::Rodeogen);
    registerToolWindow<Lenseffect>(m, WindowId::Lenseffect);
    registerToolWindow<TekstForm>(m, WindowId::TekstForm);
}

} // namespace lumivex
