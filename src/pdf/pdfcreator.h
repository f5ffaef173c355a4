#pragma once
// PDFCreator: a streaming writer of PDF 1.3 documents with text, line graphics, shapes, BMP images,
// standard and TrueType fonts with built-in metrics, and reusable form objects.
//
// Every operation appends finished text to the open file at once; only the resources, the page
// list and the cross-reference lines stay in memory until ClosePDFFile. Text arguments are UTF-8 and
// are written as Windows-1252 ("?" for a character outside it). Numbers are written with "." under
// every locale. Failures throw PdfError. The document is written to a temporary file beside its
// name and takes the name at ClosePDFFile; a document that is never closed leaves an existing file
// of that name untouched. Instead of a file of its own the writer can hand its bytes to a sink that
// the caller gives (the program's atomic save); the bytes are the same either way.
//
// Calling order: set the properties, InitPDFFile, load fonts and images and write form objects,
// then per page StartPage ... EndPage, and last ClosePDFFile. Operations that begin an object are
// refused while a page or form object is open.
#include "pdf/fontmetrics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumivex {

class PdfError : public std::runtime_error {
public:
    enum class Kind {
        File, // the file cannot be created, read or written
        Overflow, // more than 32767 objects, pages, form objects or fonts; a colour out of range
        Order, // an operation called where the document does not allow it
        Argument, // a value the writer cannot write (font style, arc step)
    };
    PdfError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// A local date and time with its distance from UTC, as the document information records it.
struct PdfDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0; // local time minus UTC
};

struct FormObjectEntry {
    std::string Name; // resource name, Windows-1252
    std::int32_t Options; // page-selection bits: 2 even, 4 odd, 8 with 4 not page 1, 7 every page
};

class PDFCreator {
public:
    using Clock = std::function<PdfDateTime()>;
    using DigitSource = std::function<int()>; // a digit 0 to 9
    // Takes the next bytes of the document; false when they could not be written.
    using ByteSink = std::function<bool(const char* data, std::size_t size)>;

    PDFCreator();
    ~PDFCreator(); // an unfinished document is discarded
    PDFCreator(const PDFCreator&) = delete;
    PDFCreator& operator=(const PDFCreator&) = delete;

    // Properties. Margin, PaperWidth and PaperHeight take the current unit (ScaleMode) and store
    // points; set ScaleMode first.
    void EncodeASCII85(bool vData) { EncodeASCII85_ = vData; }
    bool EncodeASCII85() const { return EncodeASCII85_; }
    void Margin(float vData) { Margin_ = ToPoints(vData); }
    float Margin() const { return Margin_; }
    void PaperWidth(float vData) { PaperWidth_ = ToPoints(vData); }
    float PaperWidth() const { return PaperWidth_; }
    void PaperHeight(float vData) { PaperHeight_ = ToPoints(vData); }
    float PaperHeight() const { return PaperHeight_; }
    std::int16_t Pages() const { return Pages_; }
    void ScaleMode(std::int32_t New_ScaleMode) { ScaleMode_ = New_ScaleMode; }
    std::int32_t ScaleMode() const { return ScaleMode_; }
    void PaperSize(std::int32_t New_PaperSize);
    std::int32_t PaperSize() const { return PaperSize_; }
    void Orientation(std::int32_t NewOrientation) { Orientation_ = NewOrientation; }
    std::int32_t Orientation() const { return Orientation_; }
    void Title(std::string New_Title) { Title_ = std::move(New_Title); }
    const std::string& Title() const { return Title_; }

    // Opens the document. An empty name makes one in the program folder ("~" + hex + ".pdf") and
    // hands it back through the argument. A second call is refused.
    void InitPDFFile(std::string& strFileName);
    std::string InitPDFFile(std::string_view strFileName = {});
    // Opens the document on a sink: the bytes reach it in whole 1 MiB blocks and the rest at
    // ClosePDFFile, which then renames nothing. A sink that fails makes the write that needed it
    // throw PdfError::Kind::File, and so does every later write that would reach it (ClosePDFFile
    // at the latest); a document that is never closed has left part of its bytes in the sink.
    void InitPDFFile(ByteSink sink);
    void ClosePDFFile();

    // Pages, text and graphics state.
    std::int16_t StartPage();
    void EndPage();
    void SetWordSpacing(float W);
    void SetCharSpacing(float W);
    void SetTextHorizontalScaling(float W);
    void SetTextRenderingMode(float W);
    void DrawText(float X, float Y, const std::string& strTemp, const std::string& FontName, float Fontsize,
                  std::int32_t Align = 1, float Rotate = 0);
    void SetColorStroke(std::int32_t rgb);
    void SetColorFill(std::int32_t rgb);
    void SetDash(float dash_on, float dash_off = 0);
    void SetLineWidth(float W);
    void SetLineCap(std::int16_t W);
    void SetLineJoin(std::int16_t W);
    void SetMiterLimit(float W);
    void MoveTo(float X, float Y);
    void LineTo(float X, float Y, std::int32_t Options = 1);

    // Paths and shapes. Options: 4 fill, 2 close, 1 stroke.
    void Rectangle(float X, float Y, float xdim, float ydim, std::int32_t Options = 1, float Ray = 0);
    void Curve(float X1, float Y1, float X2, float Y2, float X3, float Y3, std::int32_t Options = 1);
    void DrawCircle(float X, float Y, float Ray, std::int32_t Options = 1);
    // Refused (PdfError::Kind::Argument, nothing written) when quality is 0 or when the angle would
    // stop growing before it passes EndAngle.
    void Arc(float X, float Y, float Ray, float StartAngle = 0, float EndAngle = 360, float Ratio = 1, bool Pie = false,
             float Rotate = 0, std::int16_t quality = 1, std::int32_t Options = 1);

    // Images. The loaders return false, writing nothing, for a file or buffers they cannot embed.
    bool LoadImgFromBMPFile(const std::string& Name, const std::string& FileName, std::int32_t ColorSpace = 0);
    bool LoadImgFromBuffer(const std::string& Name, const std::vector<std::uint8_t>& ImgBuf,
                           const std::vector<std::uint8_t>& ImgColor, std::int32_t ImgWidth, std::int32_t ImgHeight,
                           std::uint8_t ImgBPP, std::int32_t ColorSpace = 0);
    void DrawImg(const std::string& Name, float DestX, float DestY, float ImgWidth, float ImgHeight);
    // Reads an uncompressed BMP of 1, 4, 8 or 24 bits per pixel (bottom row first) into the
    // buffers; false, with the arguments unchanged, for any other file.
    static bool LeggeBMP(const std::string& FileName, std::vector<std::uint8_t>& ImgBuf,
                         std::vector<std::uint8_t>& ImgColor, std::int32_t& ImgWidth, std::int32_t& ImgHeight,
                         std::uint8_t& ImgBPP, std::int32_t ColorSpace = 0);

    // Fonts. LoadFont refuses a style outside 1 to 4 (PdfError::Kind::Argument, nothing written).
    void LoadFontStandard(const std::string& Name, const std::string& BaseFont, std::int32_t Options = 1);
    void LoadFont(const std::string& Name, const std::string& BaseFont, std::int32_t Options = 1);
    // Width of the text in a TrueType font declared here, in the current unit; 0 for other fonts.
    float Length(const std::string& Phrase, const std::string& FontName, float Fontsize) const;

    // Form objects.
    void StartObject(const std::string& Name, std::int32_t Options = 0);
    void EndObject();
    void DrawObject(const std::string& Name);

    // The clock of /CreationDate and of made file names, the digit of made file names and the
    // folder of made file names; tests fix them.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setRandomDigit(DigitSource digit) { digit_ = std::move(digit); }
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    // Number text of the file: rounded to the decimals (ties to even), plain notation, "." always.
    // A float is taken as its value to seven significant digits first, a double to fifteen.
    static std::string PdfNumber(float value, int decimals = 3);
    static std::string PdfNumber(double value, int decimals = 3);
    static std::string PdfNumber(int value, int decimals = 3)
    {
        return PdfNumber(static_cast<double>(value), decimals);
    }
    // "\" doubled, then "(" and ")" escaped; nothing else (bytes in, bytes out).
    static std::string EscapePdfString(std::string_view text);

    static constexpr std::int32_t kMaxBmpSide = 32767; // widest and highest picture the loaders take

private:
    friend struct PDFCreatorTestAccess;
    class ImageSink;

    enum class DocState { NoFile, Open, PageOpen, FormOpen, Closed };

    // Output helpers.
    void WriteLine(std::string_view text);
    void WriteRaw(const void* data, std::size_t size);
    void FlushSink();
    void BeginDocument(const PdfDateTime& now);
    void CloseObject();
    std::int16_t BeginObject(std::int32_t number = 0);
    float ToPoints(float value) const;
    float FromPoints(float value) const;
    void PaintPath(std::int32_t Options);
    void DrawPageObjects();
    static std::string Ascii85Encode(const std::vector<std::uint8_t>& data);
    void SetColor(std::int32_t rgb, const char* greyOp, const char* colourOp);
    void EndStream();

    void requireFile(const char* operation) const;
    void requireTopLevel(const char* operation) const;
    std::string formatCreationDate(const PdfDateTime& t) const;
    void writeImageHead(const std::string& name, std::int16_t n, std::int32_t w, std::int32_t h, int bpp, bool grey);
    void writeImageTail(const std::string& name, std::int16_t n, std::uint64_t dataLength, int bpp,
                        const std::vector<std::uint8_t>& palette);

    // Fields.
    std::FILE* PdfFileNumber = nullptr;
    std::string Title_;
    std::int32_t PaperSize_ = 0;
    float PaperWidth_ = 595.2f;
    float PaperHeight_ = 842.0f;
    std::int32_t ScaleMode_ = 1;
    std::int32_t Orientation_ = 1;
    std::int16_t Pages_ = 0;
    float Margin_ = 0;
    std::string PdfFileName;
    bool EncodeASCII85_ = false;
    std::string KidsText;
    std::string FontResourceText;
    std::string FontRegister;
    std::string ImageResourceText;
    std::string FormResourceText;
    std::int16_t ResourcesObject = 0;
    std::int16_t FormObjectCount = 0;
    std::int32_t HighestObject = 0;
    std::int64_t StreamStart = 0;
    std::int16_t TrueTypeFontCount = 0;
    float CharSpacing = 0;
    float WordSpacing = 0;
    float HorizontalScaling = 0;
    std::vector<std::string> XrefEntries; // [0] unused
    std::vector<FormObjectEntry> FormObjects;
    std::vector<FontMetrics> LoadedFonts;

    std::uint64_t position_ = 0; // bytes written so far
    DocState state_ = DocState::NoFile;
    Clock clock_;
    DigitSource digit_;
    std::string programFolder_;
    std::string temporaryName_; // the file written until ClosePDFFile renames it
    ByteSink sink_; // instead of the file, when InitPDFFile was given one
    std::string sinkBuffer_; // bytes not yet handed to the sink
    bool sinkFailed_ = false;
};

} // namespace lumivex
