#pragma once
// The advance widths of the built-in font metrics, in thousandths of the font size, in
// Windows-1252 code order (the Symbol list in the Symbol font's own codes). The tables are made by
// tools/fontmetrics/afm2widths.py from the core-font AFM metrics.
#include <array>

namespace lumivex::fontwidths {

extern const std::array<short, 224> kTimesNewRomanRegular;     // codes 32 to 255
extern const std::array<short, 224> kTimesNewRomanBold;
extern const std::array<short, 224> kTimesNewRomanItalic;
extern const std::array<short, 224> kTimesNewRomanBoldItalic;
extern const std::array<short, 224> kArialRegular;             // regular and italic
extern const std::array<short, 224> kArialBold;                // bold and bold italic
extern const std::array<short, 226> kSymbol;                   // codes 30 to 255, every style

} // namespace lumivex::fontwidths
