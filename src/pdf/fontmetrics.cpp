#include "pdf/fontmetrics.h"

#include "pdf/fontwidths.h"

#include <stdexcept>
#include <string_view>

namespace lumivex {

namespace {

struct Descriptor {
    int flags;
    int bbox[4];
    int missing;
    int stem;
    int italicAngle;
    int capHeight, xHeight, ascent, descent, leading, maxWidth, avgWidth;
};

const char* const kSuffix[] = {"", ",Bold", ",Italic", ",BoldItalic"};

void checkStyle(std::int32_t options)
{
    if (options < 1 || options > 4)
        throw std::invalid_argument("font style must be 1 to 4");
}

std::string descriptorText(const Descriptor& d)
{
    auto n = [](int v) { return std::to_string(v); };
    return "/Flags " + n(d.flags) + " /FontBBox [" + n(d.bbox[0]) + " " + n(d.bbox[1]) + " " + n(d.bbox[2]) +
           " " + n(d.bbox[3]) + "] /MissingWidth " + n(d.missing) + " /StemV " + n(d.stem) + " /StemH " +
           n(d.stem) + " /ItalicAngle " + n(d.italicAngle) + " /CapHeight " + n(d.capHeight) + " /XHeight " +
           n(d.xHeight) + " /Ascent " + n(d.ascent) + " /Descent " + n(d.descent) + " /Leading " +
           n(d.leading) + " /MaxWidth " + n(d.maxWidth) + " /AvgWidth " + n(d.avgWidth);
}

template <std::size_t N>
FontMetrics build(std::string_view family, std::int32_t options, int firstChar, const Descriptor& d,
                  const std::array<short, N>* widths, int constantWidth = 0)
{
    FontMetrics m;
    m.BaseFontName = std::string(family) + kSuffix[options - 1];
    m.FirstChar = static_cast<std::uint8_t>(firstChar);
    m.LastChar = 255;
    m.MissingWidth = d.missing;
    for (int c = firstChar; c <= 255; ++c)
        m.Widths[c] = widths ? (*widths)[c - firstChar] : constantWidth;
    m.DescriptorText = descriptorText(d);
    return m;
}

} // namespace

FontMetrics CourierNewMetrics(std::int32_t Options)
{
    checkStyle(Options);
    static const Descriptor d[4] = {
        {34, {-250, -300, 720, 1000}, 600, 109, 0, 833, 417, 833, -300, 133, 600, 600},
        {16418, {-250, -300, 720, 1000}, 600, 191, 0, 833, 417, 833, -300, 133, 600, 600},
        {98, {-250, -300, 720, 1000}, 600, 109, -11, 833, 417, 833, -300, 133, 600, 600},
        {16482, {-250, -300, 720, 1000}, 600, 191, -11, 833, 417, 833, -300, 133, 600, 600},
    };
    return build<224>("CourierNew", Options, 32, d[Options - 1], nullptr, 600);
}

FontMetrics TimesNewRomanMetrics(std::int32_t Options)
{
    checkStyle(Options);
    static const Descriptor d[4] = {
        {34, {-250, -216, 1200, 1000}, 333, 73, 0, 891, 446, 891, -216, 149, 1000, 401},
        {16418, {-250, -216, 1201, 1000}, 333, 136, 0, 891, 446, 891, -216, 149, 1001, 401},
        {98, {-250, -216, 1200, 1000}, 333, 73, -11, 891, 446, 891, -216, 149, 1000, 402},
        {16482, {-250, -216, 1200, 1000}, 333, 131, -11, 891, 446, 891, -216, 149, 1000, 412},
    };
    static const std::array<short, 224>* const lists[4] = {
        &fontwidths::kTimesNewRomanRegular, &fontwidths::kTimesNewRomanBold,
        &fontwidths::kTimesNewRomanItalic, &fontwidths::kTimesNewRomanBoldItalic};
    return build("TimesNewRoman", Options, 32, d[Options - 1], lists[Options - 1]);
}

FontMetrics SymbolMetrics(std::int32_t Options)
{
    checkStyle(Options);
    static const Descriptor d[4] = {
        {6, {-250, -220, 1246, 1005}, 332, 109, 0, 1005, 503, 1005, -220, 225, 1038, 601},
        {16390, {-250, -220, 1246, 1005}, 332, 191, 0, 1005, 503, 1005, -220, 225, 1038, 600},
        {70, {-250, -220, 1246, 1005}, 332, 109, -11, 1005, 503, 1005, -220, 225, 1038, 600},
        {16454, {-250, -220, 1246, 1005}, 332, 191, -11, 1005, 503, 1005, -220, 225, 1038, 600},
    };
    return build("Symbol", Options, 30, d[Options - 1], &fontwidths::kSymbol);
}

FontMetrics ArialMetrics(std::int32_t Options)
{
    checkStyle(Options);
    static const Descriptor d[4] = {
        {32, {-250, -221, 1190, 1000}, 272, 80, 0, 905, 453, 905, -212, 150, 992, 441},
        {16416, {-250, -212, 1120, 1000}, 311, 153, 0, 905, 453, 905, -212, 150, 933, 479},
        {96, {-250, -212, 1134, 1000}, 259, 80, -11, 905, 453, 905, -212, 150, 945, 441},
        {16480, {-250, -212, 1120, 1000}, 311, 153, -11, 905, 453, 905, -212, 150, 933, 479},
    };
    const bool bold = Options == 2 || Options == 4;
    return build("Arial", Options, 32, d[Options - 1], bold ? &fontwidths::kArialBold : &fontwidths::kArialRegular);
}

FontMetrics MetricsForBaseFont(const std::string& BaseFont, std::int32_t Options)
{
    std::string key;
    for (char c : BaseFont) {
        if (c == ' ')
            continue;
        key.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (key == "TIMESNEWROMAN")
        return TimesNewRomanMetrics(Options);
    if (key == "COURIERNEW")
        return CourierNewMetrics(Options);
    if (key == "SYMBOL")
        return SymbolMetrics(Options);
    return ArialMetrics(Options);
}

} // namespace lumivex
