// PDFCreator: standard and TrueType fonts, and the width of a text in them.
#include "pdf/pdfcreator.h"

#include "platform/win1252.h"

namespace lumivex {

namespace {

const char* styleSuffix(std::int32_t options)
{
    switch (options) {
    case 2: return ",Bold";
    case 3: return ",Italic";
    case 4: return ",BoldItalic";
    default: return "";
    }
}

std::string withoutBlanks(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ')
            out.push_back(c);
    return out;
}

// Upper case in Windows-1252: the ASCII letters, the accented small letters, š, œ, ž and ÿ.
std::string upper(std::string s)
{
    for (char& ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return s;
}

} // namespace

void PDFCreator::LoadFontStandard(const std::string& Name, const std::string& BaseFont, std::int32_t Options)
{
    requireTopLevel("LoadFontStandard");
    const std::string name = win1252::fromUtf8(Name);
    const std::string base = withoutBlanks(win1252::fromUtf8(BaseFont));
    const std::int16_t n = BeginObject(0);
    WriteLine("<< /Type /Font /Subtype /Type1 /Name /" + name + " /BaseFont /" + base + styleSuffix(Options) +
              " /Encoding /WinAnsiEncoding >>");
    CloseObject();
    FontResourceText += "/" + name + " " + std::to_string(n) + " 0 R \r";
}

void PDFCreator::LoadFont(const std::string& Name, const std::string& BaseFont, std::int32_t Options)
{
    if (Options < 1 || Options > 4)
        throw PdfError(PdfError::Kind::Argument,
                       "LoadFont: style " + std::to_string(Options) + " is not 1 to 4");
    requireTopLevel("LoadFont");
    if (TrueTypeFontCount >= 32767)
        throw PdfError(PdfError::Kind::Overflow, "more than 32767 TrueType fonts in one document");
    const std::string name = win1252::fromUtf8(Name);
    ++TrueTypeFontCount;
    LoadedFonts.push_back(MetricsForBaseFont(win1252::fromUtf8(BaseFont), Options));
    const FontMetrics& M = LoadedFonts.back();

    const std::int16_t n = BeginObject(0);
    WriteLine("<< /Type /Font \r/Subtype /TrueType\r/Name /" + name + "\r/BaseFont /" + M.BaseFontName +
              "\r/FirstChar " + std::to_string(M.FirstChar) + "\r/LastChar " + std::to_string(M.LastChar) +
              "\r/FontDescriptor " + std::to_string(n + 1) + " 0 R\r/Encoding /WinAnsiEncoding\r/Widths [");
    std::string line;
    int count = 0;
    for (int c = M.FirstChar; c <= M.LastChar; ++c) {
        line += std::to_string(M.Widths[c]) + " ";
        if (++count % 16 == 0 || c == M.LastChar) {
            WriteLine(line);
            line.clear();
        }
    }
    WriteLine("] >>");
    CloseObject();

    FontResourceText += "/" + name + " " + std::to_string(n) + " 0 R \r";
    std::string index = std::to_string(TrueTypeFontCount);
    if (index.size() < 4)
        index.insert(0, 4 - index.size(), '0');
    FontRegister += "<" + name + ">" + index + ";";

    BeginObject(0);
    WriteLine("<<\r/Type /FontDescriptor\r/FontName /" + M.BaseFontName + "\r" + M.DescriptorText + "\r>>");
    CloseObject();
}

float PDFCreator::Length(const std::string& Phrase, const std::string& FontName, float Fontsize) const
{
    const std::string key = upper("<" + win1252::fromUtf8(FontName) + ">");
    const std::size_t at = upper(FontRegister).find(key);
    if (at == std::string::npos)
        return 0;
    std::size_t i = at + key.size();
    std::size_t index = 0;
    while (i < FontRegister.size() && FontRegister[i] >= '0' && FontRegister[i] <= '9')
        index = index * 10 + static_cast<std::size_t>(FontRegister[i++] - '0');
    if (index < 1 || index > LoadedFonts.size())
        return 0;
    const FontMetrics& M = LoadedFonts[index - 1];

    const std::string text = win1252::fromUtf8(Phrase);
    float sum = 0;
    int blanks = 0;
    for (char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        sum += static_cast<float>(c >= M.FirstChar && c <= M.LastChar ? M.Widths[c] : M.MissingWidth);
        if (c == 32)
            ++blanks;
    }
    const double n = static_cast<double>(text.size());
    const double points = (static_cast<double>(sum) * Fontsize / 1000 + blanks * static_cast<double>(WordSpacing) +
                           n * static_cast<double>(CharSpacing)) *
                          static_cast<double>(HorizontalScaling) / 100;
    return FromPoints(static_cast<float>(points));
}

} // namespace lumivex
