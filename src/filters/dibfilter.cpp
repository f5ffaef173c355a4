// The bitmap filter engine: busy flag, shared tone table and the dispatch by filter code.
#include "filters/dibfilter.h"

#include "filters/dibkernels.h"
#include "platform/pixels.h"
#include "platform/pump.h"
#include "platform/vb.h"

namespace lumivex {

namespace {

bool busyFlag = false;
DibToneTable toneTable{};

// Sets the busy flag for the length of one run and clears it on every way out.
class BusyRun {
public:
    BusyRun() { busyFlag = true; }
    ~BusyRun() { busyFlag = false; }
    BusyRun(const BusyRun&) = delete;
    BusyRun& operator=(const BusyRun&) = delete;
};

void runFilter(dib::DibRun& run, int code, int param)
{
    using C = DibFilterCode;
    switch (static_cast<C>(code)) {
    case C::SharpenFilter: dib::SharpenFilter(run, param); break;
    case C::NegativeFilter: dib::NegativeFilter(run); break;
    case C::BlurFilter: dib::BlurFilter(run); break;
    case C::DiffuseFilter: dib::DiffuseFilter(run, param); break;
    case C::EdgeFilter: dib::EdgeFilter(run, param); break;
    case C::ContourFilter: dib::ContourFilter(run, param); break;
    case C::EngraveFilter: dib::EngraveFilter(run, param); break;
    case C::GreyscaleFilter: dib::GreyscaleFilter(run); break;
    case C::ReliefFilter: dib::ReliefFilter(run); break;
    case C::BrightnessFilter: dib::BrightnessFilter(run, param); break;
    case C::PixelizeFilter: dib::PixelizeFilter(run, param); break;
    case C::SwapChannelsFilter: dib::SwapChannelsFilter(run, param); break;
    case C::ContrastFilter: dib::ContrastFilter(run, param); break;
    case C::StuckiDitherFilter: dib::StuckiDitherFilter(run, param); break;
    case C::KuwaharaFilter: dib::KuwaharaFilter(run); break;
    case C::AddNoiseFilter: dib::AddNoiseFilter(run, param); break;
    default: break;  // no filter: the picture stays as it is
    }
}

} // namespace

bool ApplyDibFilter(QImage& picture, int code, int param, ProgressSink& progress, int progressMax)
{
    if (busyFlag)
        return false;
    BusyRun busy;
    if (picture.isNull())
        return false;
    try {
        if (picture.format() != QImage::Format_RGB32) {
            QImage converted = toWorkingFormat(picture);
            if (converted.isNull())
                return false;
            picture = std::move(converted);
        }
        dib::DibRun run(picture, progress, progressMax);
        if (!run.valid())
            return false;  // the pixels could not be detached (out of memory)
        runFilter(run, code, param);
    } catch (const dib::OutOfMemory&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool ApplyDibFilter(QImage& picture, DibFilterCode code, int param, ProgressSink& progress,
                    int progressMax)
{
    return ApplyDibFilter(picture, static_cast<int>(code), param, progress, progressMax);
}

bool DibFilterBusy() { return busyFlag; }

const DibToneTable& ToneTable() { return toneTable; }

void SplitRgb(int colour, int& r, int& g, int& b)
{
    const VbChannels c = splitVbColor(colour);
    r = c.red;
    g = c.green;
    b = c.blue;
}

namespace dib {

DibToneTable& DibRun::tone() { return toneTable; }

bool DibRun::pump()
{
    pumpMessages();
    return refresh();
}

} // namespace dib

} // namespace lumivex
