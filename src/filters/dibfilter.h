#pragma once
// The bitmap filter engine: one numbered pixel filter over a 32-bit picture.
//
// The picture's own rows are the pixel buffers: in Format_RGB32 every pixel is the bytes
// B, G, R, X and a row is 4 * W bytes, so the filters work on the rows directly.  Channel 4
// (the X byte) is never written.  The filters keep the scan order of the menu filters they
// stand for (rows top to bottom, columns left to right), including the in-place ones that
// read pixels they have already changed in the same run, so every result is exact.
//
// After every row a filter reports progress(row number, progressMax); the sink also lets
// pending events run.  A request that arrives through those events while a run is in
// progress returns at once (DibFilterBusy).
#include "platform/progress.h"

#include <QImage>
#include <array>
#include <cstdint>

namespace lumivex {

// The filter codes that ApplyDibFilter knows; every other code selects nothing.
enum class DibFilterCode : int {
    SharpenFilter = 1,        // Param: strength (menu: 10)
    NegativeFilter = 2,       // no Param
    BlurFilter = 3,           // no Param
    DiffuseFilter = 4,        // Param: spread (menu: 6)
    EdgeFilter = 6,           // Param: strength (menu: 1)
    ContourFilter = 7,        // Param: colour value red + 256 * green + 65536 * blue
    EngraveFilter = 10,       // Param: colour value
    GreyscaleFilter = 12,     // no Param
    ReliefFilter = 13,        // no Param
    BrightnessFilter = 14,    // Param: percent (menu: 5 and -5)
    PixelizeFilter = 15,      // Param: block size (menu: 3)
    SwapChannelsFilter = 16,  // Param: permutation 1 to 5
    ContrastFilter = 17,      // Param: percent (menu: 10 and -10)
    StuckiDitherFilter = 23,  // Param: error scale (menu: 15)
    KuwaharaFilter = 24,      // no Param
    AddNoiseFilter = 29,      // Param: noise amplitude (menu: 50)
};

// Runs the filter that code selects over the picture, in place.  A picture in another
// format is first converted to Format_RGB32.  A code without a filter leaves the pixels as
// they are.  Returns false when nothing ran: a run is already in progress, the picture is
// null, or its working memory could not be had; true otherwise.  The busy flag is cleared
// and every buffer released on every way out.
bool ApplyDibFilter(QImage& picture, int code, int param, ProgressSink& progress, int progressMax);
bool ApplyDibFilter(QImage& picture, DibFilterCode code, int param, ProgressSink& progress,
                    int progressMax);

// True while a run is in progress.
bool DibFilterBusy();

// The shared lookup table (entries 0 to 765 = 3 * 255); each filter that uses it fills it
// before its pixel loop, so after a run it shows that run's table.
using DibToneTable = std::array<std::int32_t, 766>;
const DibToneTable& ToneTable();

// Splits a colour value red + 256 * green + 65536 * blue into its three parts
// (signed remainder and truncating division, as the colour values are composed).
void SplitRgb(int colour, int& r, int& g, int& b);

} // namespace lumivex
