// The settings file reader: any bytes are read or refused, and whatever it reads whole is
// written back to the same values.
#include "core/algemeen.h"
#include "core/settingsfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lumivex;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Algemeen a;
    if (!settingsfile::parse(bytes, a))
        return 0;
    Algemeen b;
    if (!settingsfile::parse(settingsfile::serialize(a), b))
        std::abort();
    if (a.BackgroundRed != b.BackgroundRed || a.BackgroundGreen != b.BackgroundGreen ||
        a.BackgroundBlue != b.BackgroundBlue || a.SlidePauseSeconds != b.SlidePauseSeconds ||
        a.ShowExtensions != b.ShowExtensions ||
        (settingsfile::fitsOnOneLine(a.OutputFolder) && a.OutputFolder != b.OutputFolder) ||
        (settingsfile::fitsOnOneLine(a.CalendarCaption) && a.CalendarCaption != b.CalendarCaption))
        std::abort();
    return 0;
}
