#pragma once
// Built-in metrics of the four TrueType families that the PDF writer declares without a font file.
#include <array>
#include <cstdint>
#include <string>

namespace lumivex {

struct FontMetrics {
    std::string BaseFontName;           // "TimesNewRoman,Bold" ...
    std::uint8_t FirstChar = 32;
    std::uint8_t LastChar = 255;
    std::string DescriptorText;         // the descriptor entries after /FontName
    std::array<std::int32_t, 256> Widths{};   // by character code; 0 below FirstChar (index 0 unused)
    std::int32_t MissingWidth = 0;
};

// Styles: 1 regular, 2 bold, 3 italic, 4 bold italic. A style outside 1 to 4 throws
// std::invalid_argument: there is no record for it.
FontMetrics CourierNewMetrics(std::int32_t Options);
FontMetrics TimesNewRomanMetrics(std::int32_t Options);
FontMetrics SymbolMetrics(std::int32_t Options);
FontMetrics ArialMetrics(std::int32_t Options);

// The family of a base font: blanks removed, upper case; "TIMESNEWROMAN", "COURIERNEW" and
// "SYMBOL" select their family, any other key Arial.
FontMetrics MetricsForBaseFont(const std::string& BaseFont, std::int32_t Options);

} // namespace lumivex
