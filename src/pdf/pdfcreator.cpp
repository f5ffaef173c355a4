// PDFCreator: the document, its objects and number format, pages, text and graphics state, and
// form objects.
#include "pdf/pdfcreator.h"

#include "platform/win1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include <unistd.h>

namespace lumivex {

namespace {

constexpr std::int32_t kMaxShort = 32767;
constexpr std::size_t kSinkBlock = std::size_t(1) << 20;
const char* const kAuthor = "Lumivex";
const char* const kProducer = "PDFCreator van Lumivex";

std::string num(long long v) { return std::to_string(v); }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

PdfDateTime systemNow()
{
    const std::time_t t = std::time(nullptr);
    const std::tm local = *std::localtime(&t);
    const std::tm utc = *std::gmtime(&t);
    PdfDateTime r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hour = local.tm_hour;
    r.minute = local.tm_min;
    r.second = local.tm_sec;
    const long long localMinutes =
        daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 1440 + local.tm_hour * 60 + local.tm_min;
    const long long utcMinutes =
        daysFromCivil(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday) * 1440 + utc.tm_hour * 60 + utc.tm_min;
    r.utcOffsetMinutes = static_cast<int>(localMinutes - utcMinutes);
    return r;
}

int systemDigit()
{
    static std::minstd_rand generator{std::random_device{}()};
    return static_cast<int>(std::uniform_int_distribution<int>(0, 9)(generator));
}

std::string executableFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path().string();
    return std::filesystem::current_path(ec).string();
}

std::string two(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Rounds a decimal value, given as significant digits and the power of ten of the first digit, to
// `decimals` places (ties to the even digit) and writes it in plain notation.
std::string plainRounded(bool negative, std::string digits, int exponent, int decimals)
{
    // digits[k] has the weight 10^(exponent - k); lastPower is the weight of the last digit.
    int lastPower = exponent - static_cast<int>(digits.size()) + 1;
    if (lastPower < -decimals) {
        const int keep = exponent + decimals + 1; // digits at or above 10^-decimals
        bool up = false;
        if (keep >= 0) {
            const char first = digits[keep];
            bool rest = false;
            for (std::size_t k = keep + 1; k < digits.size(); ++k)
                rest |= digits[k] != '0';
            const int last = keep > 0 ? digits[keep - 1] - '0' : 0;
            up = first > '5' || (first == '5' && (rest || last % 2 == 1));
            digits.resize(keep);
        } else {
            digits.clear(); // below a tenth of the last place: rounds to zero
        }
        if (digits.empty())
            digits = "0";
        if (up) {
            int k = static_cast<int>(digits.size()) - 1;
            while (k >= 0 && digits[k] == '9')
                digits[k--] = '0';
            if (k >= 0)
                ++digits[k];
            else
                digits.insert(digits.begin(), '1');
        }
        lastPower = -decimals;
    }
    // Value = digits × 10^lastPower.
    std::string intPart, fracPart;
    if (lastPower >= 0) {
        intPart = digits + std::string(lastPower, '0');
    } else {
        const std::size_t fracLen = static_cast<std::size_t>(-lastPower);
        if (digits.size() <= fracLen)
            digits.insert(0, fracLen - digits.size() + 1, '0');
        intPart = digits.substr(0, digits.size() - fracLen);
        fracPart = digits.substr(digits.size() - fracLen);
    }
    while (!fracPart.empty() && fracPart.back() == '0')
        fracPart.pop_back();
    std::size_t lead = 0;
    while (lead + 1 < intPart.size() && intPart[lead] == '0')
        ++lead;
    intPart.erase(0, lead);
    std::string out;
    if (negative && !(intPart == "0" && fracPart.empty()))
        out = "-";
    out += intPart;
    if (!fracPart.empty())
        out += "." + fracPart;
    return out;
}

template <typename T>
std::string formatNumber(T value, int significant, int decimals)
{
    if (!std::isfinite(value))
        return "0";
    if (value == 0)
        return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    int exponent = 0;
    std::string_view expText = text.substr(e + 1);
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    return plainRounded(negative, digits, exponent, decimals);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, properties, helpers

PDFCreator::PDFCreator() : clock_(systemNow), digit_(systemDigit), programFolder_(executableFolder())
{
    Title("(senza titolo)");
    ScaleMode(1);
    PaperSize(0);
    Orientation(1);
    Margin(0);
}

PDFCreator::~PDFCreator()
{
    // A document that was never closed is unfinished: its partial file goes, and a file that
    // stood under its name stays as it was.
    if (PdfFileNumber)
        std::fclose(PdfFileNumber);
    if (!temporaryName_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temporaryName_, ec);
    }
}

void PDFCreator::PaperSize(std::int32_t New_PaperSize)
{
    PaperSize_ = New_PaperSize;
    switch (New_PaperSize) {
    case 0:
        PaperWidth_ = 595.2f;
        PaperHeight_ = 842.0f;
        break;
    case 1:
        PaperWidth_ = 842.0f;
        PaperHeight_ = 1190.5f;
        break;
    case 2:
        PaperWidth_ = 612.0f;
        PaperHeight_ = 792.0f;
        break;
    case 3:
        PaperWidth_ = 612.0f;
        PaperHeight_ = 864.0f;
        break;
    default:
        break;
    }
}

std::string PDFCreator::PdfNumber(float value, int decimals) { return formatNumber(value, 7, decimals); }

std::string PDFCreator::PdfNumber(double value, int decimals) { return formatNumber(value, 15, decimals); }

std::string PDFCreator::EscapePdfString(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

float PDFCreator::ToPoints(float value) const
{
    switch (ScaleMode_) {
    case 1:
        return value;
    case 2:
        return static_cast<float>(static_cast<double>(value) * 72);
    case 3:
        return static_cast<float>(static_cast<double>(value) * 72 / 25.4);
    case 4:
        return static_cast<float>(static_cast<double>(value) * 72 / 2.54);
    default:
        return 0;
    }
}

float PDFCreator::FromPoints(float value) const
{
    switch (ScaleMode_) {
    case 1:
        return value;
    case 2:
        return static_cast<float>(static_cast<double>(value) / 72);
    case 3:
        return static_cast<float>(static_cast<double>(value) / 72 * 25.4);
    case 4:
        return static_cast<float>(static_cast<double>(value) / 72 * 2.54);
    default:
        return 0;
    }
}

void PDFCreator::requireFile(const char* operation) const
{
    if (state_ == DocState::NoFile || state_ == DocState::Closed)
        throw PdfError(PdfError::Kind::Order, std::string(operation) + ": no document is open");
}

void PDFCreator::requireTopLevel(const char* operation) const
{
    requireFile(operation);
    if (state_ == DocState::PageOpen)
        throw PdfError(PdfError::Kind::Order, std::string(operation) + ": a page is open");
    if (state_ == DocState::FormOpen)
        throw PdfError(PdfError::Kind::Order, std::string(operation) + ": a form object is open");
}

void PDFCreator::WriteRaw(const void* data, std::size_t size)
{
    if (size == 0)
        return;
    if (sink_) {
        // Whole blocks go to the sink, as the file's buffer hands them to the file system.
        const char* p = static_cast<const char*>(data);
        std::size_t left = size;
        while (left > 0) {
            const std::size_t part = std::min(left, kSinkBlock - sinkBuffer_.size());
            sinkBuffer_.append(p, part);
            p += part;
            left -= part;
            if (sinkBuffer_.size() == kSinkBlock)
                FlushSink();
        }
    } else if (std::fwrite(data, 1, size, PdfFileNumber) != size) {
        throw PdfError(PdfError::Kind::File, "cannot write " + PdfFileName);
    }
    position_ += size;
}

void PDFCreator::FlushSink()
{
    // After a failed write the document has a gap: nothing more reaches the sink.
    if (sinkFailed_ || (!sinkBuffer_.empty() && !sink_(sinkBuffer_.data(), sinkBuffer_.size()))) {
        sinkFailed_ = true;
        throw PdfError(PdfError::Kind::File, "cannot write the document");
    }
    sinkBuffer_.clear();
}

void PDFCreator::WriteLine(std::string_view text)
{
    WriteRaw(text.data(), text.size());
    WriteRaw("\r\n", 2);
}

void PDFCreator::CloseObject() { WriteLine("endobj"); }

std::int16_t PDFCreator::BeginObject(std::int32_t number)
{
    if (number == 0)
        number = HighestObject + 1;
    if (number > kMaxShort)
        throw PdfError(PdfError::Kind::Overflow, "more than 32767 objects in one document");
    if (position_ > 9999999999ULL)
        throw PdfError(PdfError::Kind::Overflow, "the document is too large for its cross-reference table");
    HighestObject = std::max(HighestObject, number);
    if (static_cast<std::int32_t>(XrefEntries.size()) < HighestObject + 1)
        XrefEntries.resize(HighestObject + 1);
    std::string offset = std::to_string(position_);
    XrefEntries[number] = std::string(10 - offset.size(), '0') + offset + " 00000 n";
    WriteLine(num(number) + " 0 obj");
    return static_cast<std::int16_t>(number);
}

std::string PDFCreator::formatCreationDate(const PdfDateTime& t) const
{
    std::string year = std::to_string(t.year);
    if (year.size() < 4)
        year.insert(0, 4 - year.size(), '0');
    std::string s = "D:" + year + two(t.month) + two(t.day) + two(t.hour) + two(t.minute) + two(t.second);
    const int offset = t.utcOffsetMinutes;
    const int magnitude = offset < 0 ? -offset : offset;
    s += offset == 0 ? "Z" : (offset > 0 ? "+" : "-");
    s += two(magnitude / 60) + "'" + two(magnitude % 60) + "'";
    return s;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

std::string PDFCreator::InitPDFFile(std::string_view strFileName)
{
    std::string name(strFileName);
    InitPDFFile(name);
    return name;
}

void PDFCreator::InitPDFFile(std::string& strFileName)
{
    if (state_ != DocState::NoFile)
        throw PdfError(PdfError::Kind::Order, "InitPDFFile: this writer has already opened a document");
    const PdfDateTime now = clock_();
    if (strFileName.empty()) {
        const int digit = ((digit_() % 10) + 10) % 10;
        const std::string decimal =
            std::to_string(now.day) + two(now.hour) + two(now.minute) + two(now.second) + std::to_string(digit);
        char hex[32];
        const auto res = std::to_chars(hex, hex + sizeof hex, std::stoull(decimal), 16);
        std::string h(hex, res.ptr);
        for (char& c : h)
            if (c >= 'a' && c <= 'f')
                c = static_cast<char>(c - 'a' + 'A');
        strFileName = programFolder_ + "/~" + h + ".pdf";
    }
    // The document is written beside its final name and renamed over it when it is complete, so
    // that a document that cannot be finished leaves an existing file of that name intact.
    std::FILE* f = nullptr;
    std::string temporary;
    for (int attempt = 0; attempt < 100 && !f; ++attempt) {
        temporary = strFileName + ".part" + std::to_string(systemDigit()) + std::to_string(systemDigit()) +
                    std::to_string(systemDigit()) + std::to_string(attempt);
        f = std::fopen(temporary.c_str(), "wbx");
        if (!f && errno != EEXIST)
            break;
    }
    if (!f)
        throw PdfError(PdfError::Kind::File, "cannot create " + strFileName);
    // Whole 1 MiB blocks reach the file system, whatever the sizes of the lines and rows.
    std::setvbuf(f, nullptr, _IOFBF, 1 << 20);
    PdfFileNumber = f;
    PdfFileName = strFileName;
    temporaryName_ = temporary;
    BeginDocument(now);
}

void PDFCreator::InitPDFFile(ByteSink sink)
{
    if (state_ != DocState::NoFile)
        throw PdfError(PdfError::Kind::Order, "InitPDFFile: this writer has already opened a document");
    if (!sink)
        throw PdfError(PdfError::Kind::Argument, "InitPDFFile: no sink");
    const PdfDateTime now = clock_();
    sink_ = std::move(sink);
    sinkBuffer_.reserve(kSinkBlock);
    BeginDocument(now);
}

void PDFCreator::BeginDocument(const PdfDateTime& now)
{
    position_ = 0;
    state_ = DocState::Open;

    WriteLine("%PDF-1.3");
    HighestObject = 0;
    BeginObject(0);
    WriteLine("<<\r/Title (" + EscapePdfString(win1252::fromUtf8(Title_)) + ")\r/Author (" + EscapePdfString(kAuthor) +
              ")\r/Creator  (" + EscapePdfString("Applicazione di prova") + ")\r/Producer (" +
              EscapePdfString(kProducer) + ")\r/CreationDate (" + formatCreationDate(now) + ")\r>>");
    CloseObject();
    BeginObject(0);
    WriteLine("<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r"
              "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>");
    CloseObject();
    HighestObject = 4;
}

void PDFCreator::ClosePDFFile()
{
    requireTopLevel("ClosePDFFile");
    ResourcesObject = BeginObject(4);
    std::string res = "<<\r";
    if (!FontResourceText.empty())
        res += "/Font <<\r" + FontResourceText + ">>\r";
    res += "/ProcSet [/PDF /Text";
    if (!ImageResourceText.empty())
        res += " /ImageB /ImageC /ImageI";
    res += " ]\r";
    if (!ImageResourceText.empty() || !FormResourceText.empty())
        res += "/XObject <<\r" + ImageResourceText + "\r" + FormResourceText + ">>\r";
    res += ">>";
    WriteLine(res);
    CloseObject();

    BeginObject(3);
    const float innerWidth = PaperWidth_ - Margin_;
    const float innerHeight = PaperHeight_ - Margin_;
    WriteLine("<<\r/Type /Pages\r/Count " + num(Pages_) + "\r/MediaBox [0 0 " + PdfNumber(PaperWidth_) + " " +
              PdfNumber(PaperHeight_) + "]\r/CropBox [" + PdfNumber(Margin_) + " " + PdfNumber(Margin_) + " " +
              PdfNumber(innerWidth) + " " + PdfNumber(innerHeight) + "]\r" + (Orientation_ == 2 ? "/Rotate 90" : "") +
              "\r/Kids [" + KidsText + " ]\r/Resources " + num(ResourcesObject) + " 0 R\r>>");
    CloseObject();

    const std::uint64_t xref = position_;
    WriteLine("xref");
    WriteLine("0 " + num(HighestObject + 1));
    WriteLine("0000000000 65535 f");
    for (std::int32_t i = 1; i <= HighestObject; ++i)
        WriteLine(XrefEntries[i]);
    WriteLine("trailer\r<<\r/Size " + num(HighestObject + 1) + "\r/Info 1 0 R\r/Root 2 0 R\r>>");
    WriteLine("startxref\r" + std::to_string(xref) + "\r%%EOF");

    if (sink_) {
        state_ = DocState::Closed;
        FlushSink();
        return;
    }
    std::FILE* f = PdfFileNumber;
    PdfFileNumber = nullptr;
    state_ = DocState::Closed;
    // Every byte on the disk before the name changes: a crash leaves the old file or the new one.
    const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    if (std::fclose(f) != 0 || !flushed)
        throw PdfError(PdfError::Kind::File, "cannot write " + PdfFileName);
    std::error_code ec;
    std::filesystem::rename(temporaryName_, PdfFileName, ec);
    if (ec)
        throw PdfError(PdfError::Kind::File, "cannot write " + PdfFileName + ": " + ec.message());
    temporaryName_.clear();
}

// ---------------------------------------------------------------------------------------------
// Pages

std::int16_t PDFCreator::StartPage()
{
    requireTopLevel("StartPage");
    if (Pages_ >= kMaxShort)
        throw PdfError(PdfError::Kind::Overflow, "more than 32767 pages in one document");
    ++Pages_;
    const std::int16_t p = BeginObject(0);
    WriteLine("<<\r/Type /Page\r/Parent 3 0 R\r/Contents " + num(p + 1) + " 0 R\r>>");
    CloseObject();
    KidsText += num(p) + " 0 R ";
    BeginObject(p + 1);
    WriteLine("<< /Length " + num(p + 2) + " 0 R >>\rstream");
    StreamStart = static_cast<std::int64_t>(position_);
    state_ = DocState::PageOpen;
    DrawPageObjects();
    CharSpacing = 0;
    WordSpacing = 0;
    HorizontalScaling = 100;
    return Pages_;
}

void PDFCreator::EndStream()
{
    StreamStart = static_cast<std::int64_t>(position_) - StreamStart;
    WriteLine("endstream");
    CloseObject();
    state_ = DocState::Open;
    BeginObject(0);
    WriteLine(std::to_string(StreamStart));
    CloseObject();
}

void PDFCreator::EndPage()
{
    if (state_ != DocState::PageOpen)
        throw PdfError(PdfError::Kind::Order, "EndPage: no page is open");
    EndStream();
}

// ---------------------------------------------------------------------------------------------
// Text and graphics state

void PDFCreator::SetWordSpacing(float W)
{
    requireFile("SetWordSpacing");
    WriteLine(PdfNumber(W) + " Tw");
    WordSpacing = W;
}

void PDFCreator::SetCharSpacing(float W)
{
    requireFile("SetCharSpacing");
    WriteLine(PdfNumber(W) + " Tc");
    CharSpacing = W;
}

void PDFCreator::SetTextHorizontalScaling(float W)
{
    requireFile("SetTextHorizontalScaling");
    WriteLine(PdfNumber(W) + " Tz");
    HorizontalScaling = W;
}

void PDFCreator::SetTextRenderingMode(float W)
{
    requireFile("SetTextRenderingMode");
    if (W >= 0 && W <= 2)
        WriteLine(PdfNumber(W) + " Tr");
}

void PDFCreator::SetLineWidth(float W)
{
    requireFile("SetLineWidth");
    WriteLine(PdfNumber(ToPoints(W)) + " w");
}

void PDFCreator::SetLineCap(std::int16_t W)
{
    requireFile("SetLineCap");
    if (W >= 0 && W <= 2)
        WriteLine(num(W) + " J");
}

void PDFCreator::SetLineJoin(std::int16_t W)
{
    requireFile("SetLineJoin");
    if (W >= 0 && W <= 2)
        WriteLine(num(W) + " j");
}

void PDFCreator::SetMiterLimit(float W)
{
    requireFile("SetMiterLimit");
    if (W >= 1)
        WriteLine(PdfNumber(W) + " M");
}

void PDFCreator::DrawText(float X, float Y, const std::string& strTemp, const std::string& FontName, float Fontsize,
                          std::int32_t Align, float Rotate)
{
    requireFile("DrawText");
    if (Align == 2)
        X -= Length(strTemp, FontName, Fontsize);
    else if (Align == 3)
        X -= Length(strTemp, FontName, Fontsize) / 2;
    WriteLine("BT");
    WriteLine("/" + win1252::fromUtf8(FontName) + " " + PdfNumber(Fontsize) + " Tf");
    const float x = ToPoints(X);
    const float y = ToPoints(Y);
    if (Rotate == 0) {
        WriteLine(PdfNumber(x) + " " + PdfNumber(y) + " Td");
    } else {
        const float a = static_cast<float>(3.141592 / 180);
        // The angle itself is not rounded to a float; its sine and cosine are.
        const double angle = static_cast<double>(a) * static_cast<double>(Rotate);
        const float s = static_cast<float>(std::sin(angle));
        const float c = static_cast<float>(std::cos(angle));
        WriteLine(PdfNumber(c) + " " + PdfNumber(s) + " " + PdfNumber(-s) + " " + PdfNumber(c) + " " + PdfNumber(x) +
                  " " + PdfNumber(y) + " Tm");
    }
    WriteLine("(" + EscapePdfString(win1252::fromUtf8(strTemp)) + ") Tj");
    WriteLine("ET");
}

void PDFCreator::SetColor(std::int32_t rgb, const char* greyOp, const char* colourOp)
{
    if (rgb >= -255 && rgb <= 0) {
        WriteLine(PdfNumber(-static_cast<double>(rgb) / 255) + greyOp);
        return;
    }
    const std::int32_t red = rgb % 256;
    const std::int32_t green = (rgb / 256) % 256;
    const std::int32_t blue = (rgb / 65536) % 256;
    if (red < 0 || green < 0 || blue < 0)
        throw PdfError(PdfError::Kind::Overflow, "colour value " + num(rgb) + " has a negative component");
    WriteLine(PdfNumber(red / 255.0) + " " + PdfNumber(green / 255.0) + " " + PdfNumber(blue / 255.0) + colourOp);
}

void PDFCreator::SetColorStroke(std::int32_t rgb)
{
    requireFile("SetColorStroke");
    SetColor(rgb, " G", " RG");
}

void PDFCreator::SetColorFill(std::int32_t rgb)
{
    requireFile("SetColorFill");
    SetColor(rgb, " g", " rg");
}

void PDFCreator::SetDash(float dash_on, float dash_off)
{
    requireFile("SetDash");
    if (dash_on == 0 && dash_off == 0)
        WriteLine("[ ] 0 d");
    else
        WriteLine("[" + PdfNumber(ToPoints(dash_on)) + " " + PdfNumber(ToPoints(dash_off)) + "] 0 d");
}

void PDFCreator::MoveTo(float X, float Y)
{
    requireFile("MoveTo");
    WriteLine(PdfNumber(ToPoints(X)) + " " + PdfNumber(ToPoints(Y)) + " m");
}

void PDFCreator::LineTo(float X, float Y, std::int32_t Options)
{
    requireFile("LineTo");
    WriteLine(PdfNumber(ToPoints(X)) + " " + PdfNumber(ToPoints(Y)) + " l");
    PaintPath(Options);
}

void PDFCreator::PaintPath(std::int32_t Options)
{
    if (Options & 4) {
        WriteLine("f");
        return;
    }
    if (Options & 2)
        WriteLine("h");
    if (Options & 1)
        WriteLine("S");
}

// ---------------------------------------------------------------------------------------------
// Form objects

void PDFCreator::StartObject(const std::string& Name, std::int32_t Options)
{
    requireTopLevel("StartObject");
    if (FormObjectCount >= kMaxShort)
        throw PdfError(PdfError::Kind::Overflow, "more than 32767 form objects in one document");
    const std::string name = win1252::fromUtf8(Name);
    const std::int16_t n = BeginObject(0);
    const float right = PaperWidth_ - Margin_;
    const float top = PaperHeight_ - Margin_;
    WriteLine("<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /" + name + "\r/BBox [" + PdfNumber(Margin_) +
              " " + PdfNumber(Margin_) + " " + PdfNumber(right) + " " + PdfNumber(top) +
              "]\r/Matrix [1 0 0 1 0 0]\r/Length " + num(n + 1) + " 0 R >>\rstream");
    StreamStart = static_cast<std::int64_t>(position_);
    state_ = DocState::FormOpen;
    FormResourceText += "/" + name + " " + num(n) + " 0 R \r";
    ++FormObjectCount;
    FormObjects.push_back({name, Options});
}

void PDFCreator::EndObject()
{
    if (state_ != DocState::FormOpen)
        throw PdfError(PdfError::Kind::Order, "EndObject: no form object is open");
    EndStream();
}

void PDFCreator::DrawObject(const std::string& Name)
{
    requireFile("DrawObject");
    WriteLine("/" + win1252::fromUtf8(Name) + " Do");
}

void PDFCreator::DrawPageObjects()
{
    const std::int32_t p = Pages_;
    for (const auto& entry : FormObjects) {
        const std::int32_t o = entry.Options;
        const bool even = p % 2 == 0 && (o & 2);
        const bool every = (o & 7) == 7;
        const bool odd = p % 2 == 1 && (o & 4) && !((o & 8) && p == 1);
        if (even || every || odd)
            WriteLine("/" + entry.Name + " Do");
    }
}

} // namespace lumivex
