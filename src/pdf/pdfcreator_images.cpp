// PDFCreator: BMP pictures read from files or buffers and embedded as image XObjects, raw or
// ASCII85-encoded, and drawn on pages. Pixel rows are read in blocks and streamed to the file.
#include "pdf/pdfcreator.h"

#include "platform/win1252.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

namespace lumivex {

namespace {

// ASCII85 of a byte sequence given in any number of pieces; groups of four carry over.
class Ascii85Encoder {
public:
    // Appends the text of the bytes to out.
    void put(const std::uint8_t* p, std::size_t n, std::string& out)
    {
        std::size_t i = 0;
        const std::size_t start = out.size();
        out.resize(start + (n / 4 + 2) * 5);
        char* o = out.data() + start;
        while (i < n && count_ != 0) {
            tuple_ = (tuple_ << 8) | p[i++];
            if (++count_ == 4)
                o = group(o);
        }
        for (; i + 4 <= n; i += 4) {
            tuple_ = (std::uint32_t(p[i]) << 24) | (std::uint32_t(p[i + 1]) << 16) | (std::uint32_t(p[i + 2]) << 8) |
                     std::uint32_t(p[i + 3]);
            count_ = 4;
            o = group(o);
        }
        while (i < n) {
            tuple_ = (tuple_ << 8) | p[i++];
            ++count_;
        }
        out.resize(static_cast<std::size_t>(o - out.data()));
    }

    // The short last group and the end marker.
    void finish(std::string& out)
    {
        if (count_ > 0) {
            const int r = count_;
            std::uint32_t v = tuple_ << (8 * (4 - r));
            char d[5];
            for (int k = 4; k >= 0; --k) {
                d[k] = static_cast<char>(v % 85 + 33);
                v /= 85;
            }
            out.append(d, static_cast<std::size_t>(r + 1));
            count_ = 0;
            tuple_ = 0;
        }
        out += "~>";
    }

private:
    char* group(char* o)
    {
        std::uint32_t v = tuple_;
        count_ = 0;
        tuple_ = 0;
        if (v == 0) {
            *o++ = 'z';
            return o;
        }
        for (int k = 4; k >= 0; --k) {
            o[k] = static_cast<char>(v % 85 + 33);
            v /= 85;
        }
        return o + 5;
    }

    std::uint32_t tuple_ = 0;
    int count_ = 0;
};

std::uint8_t greyLevel(int r, int g, int b)
{
    const double v = std::nearbyint(0.59 * g + 0.33 * r + 0.11 * b);
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint64_t rowBytes(std::int32_t w, int bpp) { return (static_cast<std::uint64_t>(w) * bpp + 7) / 8; }

bool validBpp(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24; }

// B, G, R to R, G, B for w pixels.  Five pixels a step as one 16-byte shuffle (the 16th
// byte is put right by the next step or by the last pixels one by one); on processors with
// AVX2 a second copy uses its byte shuffle.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(LUMIVEX_NO_TARGET_CLONES)
__attribute__((target_clones("avx2", "default")))
#endif
void swapRedBlue(const std::uint8_t* __restrict in, std::uint8_t* __restrict out, std::size_t w)
{
    std::size_t i = 0;
#if defined(__GNUC__)
    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
#if !defined(__clang__)
    const Bytes16 order = {2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15};
#endif
    for (; i + 6 <= w; i += 5) {
        Bytes16 v;
        std::memcpy(&v, in + 3 * i, sizeof v);
#if defined(__clang__)      // clang has the same shuffle under another name
        v = __builtin_shufflevector(v, v, 2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
#else
        v = __builtin_shuffle(v, order);
#endif
        std::memcpy(out + 3 * i, &v, sizeof v);
    }
#endif
    for (; i < w; ++i) {
        out[3 * i] = in[3 * i + 2];
        out[3 * i + 1] = in[3 * i + 1];
        out[3 * i + 2] = in[3 * i];
    }
}

// An uncompressed BMP file that the writer can read, checked before anything is taken from it.
struct BmpFile {
    std::FILE* f = nullptr;
    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bpp = 0;
    std::uint64_t rowSize = 0;                // bytes per row in the file, padding included
    std::vector<std::uint8_t> palette;        // 2^bpp entries of blue, green, red, reserved

    ~BmpFile()
    {
        if (f)
            std::fclose(f);
    }

    void read(void* buf, std::size_t n)
    {
        if (std::fread(buf, 1, n, f) != n)
            throw PdfError(PdfError::Kind::File, "cannot read " + name);
    }

    // False when the file does not exist or is not a BMP file the writer takes; throws when an
    // existing file cannot be opened or read.
    bool open(const std::string& fileName)
    {
        name = fileName;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(fileName, ec))
            return false;
        const std::uint64_t fileSize = std::filesystem::file_size(fileName, ec);
        if (ec)
            throw PdfError(PdfError::Kind::File, "cannot read " + fileName);
        f = std::fopen(fileName.c_str(), "rb");
        if (!f)
            throw PdfError(PdfError::Kind::File, "cannot open " + fileName);
        std::setvbuf(f, nullptr, _IONBF, 0);   // blocks of rows are read straight into their buffer
        if (fileSize < 54)
            return false;
        std::uint8_t h[54];
        read(h, sizeof h);
        if (h[0] != 'B' || h[1] != 'M')
            return false;
        const std::uint64_t dataOffset = le32(h + 10);
        const std::uint32_t headerSize = le32(h + 14);
        width = static_cast<std::int32_t>(le32(h + 18));
        height = static_cast<std::int32_t>(le32(h + 22));
        bpp = le16(h + 28);
        const std::uint32_t compression = le32(h + 30);
        if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
            return false;
        if (!validBpp(bpp) || compression != 0)
            return false;
        if (width < 1 || height < 1 || width > PDFCreator::kMaxBmpSide || height > PDFCreator::kMaxBmpSide)
            return false;
        const std::uint64_t paletteStart = 14 + static_cast<std::uint64_t>(headerSize);
        const std::uint64_t paletteSize = bpp <= 8 ? 4ULL << bpp : 0;
        // A file may store fewer colours than its depth allows (the header's colour count):
        // those are read and the rest of the palette is black.  The colours the header claims
        // must lie before the pixel data, which is never read as colours.
        const std::uint32_t coloursUsed = le32(h + 46);
        const std::uint64_t stored =
            coloursUsed != 0 ? std::min<std::uint64_t>(paletteSize, 4ULL * coloursUsed) : paletteSize;
        if (dataOffset < paletteStart + stored || dataOffset > fileSize)
            return false;
        rowSize = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
        if (dataOffset + rowSize * static_cast<std::uint64_t>(height) > fileSize)
            return false;
        if (paletteSize) {
            palette.assign(paletteSize, 0);
            seek(paletteStart);
            read(palette.data(), static_cast<std::size_t>(stored));
        }
        seek(dataOffset);
        return true;
    }

    void seek(std::uint64_t offset)
    {
        if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0)
            throw PdfError(PdfError::Kind::File, "cannot read " + name);
    }

    // The palette as ImgColor: red, green, blue per entry, or one grey level per entry.
    std::vector<std::uint8_t> imgColor(bool grey) const
    {
        std::vector<std::uint8_t> out;
        const std::size_t entries = palette.size() / 4;
        out.reserve(entries * (grey ? 1 : 3));
        for (std::size_t k = 0; k < entries; ++k) {
            const std::uint8_t b = palette[4 * k], g = palette[4 * k + 1], r = palette[4 * k + 2];
            if (grey) {
                out.push_back(greyLevel(r, g, b));
            } else {
                out.push_back(r);
                out.push_back(g);
                out.push_back(b);
            }
        }
        return out;
    }

    // The length of a row of ImgBuf.
    std::size_t convertedRowBytes(bool grey) const
    {
        if (bpp != 24)
            return static_cast<std::size_t>(rowBytes(width, bpp));
        return static_cast<std::size_t>(width) * (grey ? 1 : 3);
    }
    // Turns a file row into its ImgBuf row: in itself (1, 4 and 8 bits) or in out (24 bits);
    // gives the row.
    const std::uint8_t* convertRow(const std::uint8_t* row, std::uint8_t* out, bool grey) const
    {
        if (bpp != 24)
            return row;
        const std::size_t w = static_cast<std::size_t>(width);
        if (grey) {
            for (std::size_t i = 0; i < w; ++i)
                out[i] = greyLevel(row[3 * i + 2], row[3 * i + 1], row[3 * i]);
        } else {
            swapRedBlue(row, out, w);
        }
        return out;
    }
    // Reads the pixel rows, bottom row first, in blocks of about 1 MB, and hands each row of
    // ImgBuf to put(row, length).
    template <class Put>
    void forEachRow(bool grey, Put put)
    {
        const std::size_t rs = static_cast<std::size_t>(rowSize);
        const std::size_t rowsPerBlock =
            std::min<std::size_t>(std::max<std::size_t>(1, kBlockBytes / rs), static_cast<std::size_t>(height));
        std::vector<std::uint8_t> block(rs * rowsPerBlock);
        const std::size_t n = convertedRowBytes(grey);
        std::vector<std::uint8_t> out(bpp == 24 ? n : 0);
        for (std::size_t y = 0; y < static_cast<std::size_t>(height);) {
            const std::size_t rows = std::min(rowsPerBlock, static_cast<std::size_t>(height) - y);
            read(block.data(), rs * rows);
            for (std::size_t r = 0; r < rows; ++r)
                put(convertRow(block.data() + r * rs, out.data(), grey), n);
            y += rows;
        }
    }
    static constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
};

} // namespace

// Writes stream data raw or as ASCII85 and counts its length.
class PDFCreator::ImageSink {
public:
    ImageSink(PDFCreator& writer, bool ascii85) : writer_(writer), ascii85_(ascii85) {}

    void put(const std::uint8_t* p, std::size_t n)
    {
        if (!ascii85_) {
            writer_.WriteRaw(p, n);
            length_ += n;
            return;
        }
        constexpr std::size_t kChunk = 1 << 16;
        for (std::size_t done = 0; done < n; done += kChunk) {
            const std::size_t part = std::min(kChunk, n - done);
            text_.clear();
            encoder_.put(p + done, part, text_);
            writer_.WriteRaw(text_.data(), text_.size());
            length_ += text_.size();
        }
    }

    std::uint64_t finish()
    {
        if (ascii85_) {
            text_.clear();
            encoder_.finish(text_);
            writer_.WriteRaw(text_.data(), text_.size());
            length_ += text_.size();
        }
        return length_;
    }

private:
    PDFCreator& writer_;
    bool ascii85_;
    Ascii85Encoder encoder_;
    std::string text_;
    std::uint64_t length_ = 0;
};

std::string PDFCreator::Ascii85Encode(const std::vector<std::uint8_t>& data)
{
    std::string out;
    Ascii85Encoder e;
    e.put(data.data(), data.size(), out);
    e.finish(out);
    return out;
}

bool PDFCreator::LeggeBMP(const std::string& FileName, std::vector<std::uint8_t>& ImgBuf,
                          std::vector<std::uint8_t>& ImgColor, std::int32_t& ImgWidth, std::int32_t& ImgHeight,
                          std::uint8_t& ImgBPP, std::int32_t ColorSpace)
{
    BmpFile bmp;
    if (!bmp.open(FileName))
        return false;
    const bool grey = ColorSpace != 0;
    std::vector<std::uint8_t> color = bmp.imgColor(grey);
    const std::size_t outRow = bmp.bpp == 24 ? static_cast<std::size_t>(bmp.width) * (grey ? 1 : 3)
                                             : static_cast<std::size_t>(rowBytes(bmp.width, bmp.bpp));
    std::vector<std::uint8_t> buf(outRow * static_cast<std::size_t>(bmp.height));
    std::uint8_t* to = buf.data();
    bmp.forEachRow(grey, [&](const std::uint8_t* row, std::size_t n) {
        std::copy(row, row + n, to);
        to += outRow;
    });
    ImgBuf = std::move(buf);
    ImgColor = std::move(color);
    ImgWidth = bmp.width;
    ImgHeight = bmp.height;
    ImgBPP = static_cast<std::uint8_t>(bmp.bpp);
    return true;
}

void PDFCreator::writeImageHead(const std::string& name, std::int16_t n, std::int32_t w, std::int32_t h, int bpp,
                                bool grey)
{
    const std::string space = grey ? "DeviceGray" : "DeviceRGB";
    WriteLine("<<\r/Type /XObject\r/Subtype /Image\r/Name /" + name + "\r/Width " + std::to_string(w) +
              "\r/Height " + std::to_string(h) + (EncodeASCII85_ ? "\r/Filter /ASCII85Decode" : ""));
    if (bpp == 24)
        WriteLine("/BitsPerComponent 8\r/ColorSpace /" + space + "\r/Length " + std::to_string(n + 1) + " 0 R");
    else
        WriteLine("/BitsPerComponent " + std::to_string(bpp) + "\r/ColorSpace [/Indexed /" + space + " " +
                  std::to_string((1 << bpp) - 1) + " " + std::to_string(n + 2) + " 0 R]\r/Length " +
                  std::to_string(n + 1) + " 0 R");
    WriteRaw(">>\rstream\r\n", 11);
}

void PDFCreator::writeImageTail(const std::string& name, std::int16_t n, std::uint64_t dataLength, int bpp,
                                const std::vector<std::uint8_t>& palette)
{
    WriteLine("\rendstream");
    CloseObject();
    ImageResourceText += "/" + name + " " + std::to_string(n) + " 0 R \r";
    BeginObject(0);
    WriteLine(std::to_string(dataLength));
    CloseObject();
    if (bpp > 8)
        return;
    BeginObject(0);
    std::string data = EncodeASCII85_ ? Ascii85Encode(palette)
                                      : std::string(palette.begin(), palette.end());
    WriteRaw("<<", 2);
    if (EncodeASCII85_)
        WriteRaw("/Filter /ASCII85Decode\r", 23);
    const std::string head = "/Length " + std::to_string(data.size()) + " >>\rstream\r\n";
    WriteRaw(head.data(), head.size());
    WriteRaw(data.data(), data.size());
    WriteLine("\rendstream");
    CloseObject();
}

bool PDFCreator::LoadImgFromBuffer(const std::string& Name, const std::vector<std::uint8_t>& ImgBuf,
                                   const std::vector<std::uint8_t>& ImgColor, std::int32_t ImgWidth,
                                   std::int32_t ImgHeight, std::uint8_t ImgBPP, std::int32_t ColorSpace)
{
    requireTopLevel("LoadImgFromBuffer");
    const int bpp = ImgBPP;
    const bool grey = ColorSpace != 0;
    if (!validBpp(bpp) || ImgWidth < 1 || ImgHeight < 1 || ImgWidth > kMaxBmpSide || ImgHeight > kMaxBmpSide)
        return false;
    const std::uint64_t w = static_cast<std::uint64_t>(ImgWidth);
    const std::uint64_t h = static_cast<std::uint64_t>(ImgHeight);
    const std::uint64_t expected = bpp == 24 ? w * h * (grey ? 1 : 3) : rowBytes(ImgWidth, bpp) * h;
    if (ImgBuf.size() != expected)
        return false;
    if (bpp <= 8 && ImgColor.size() != (std::size_t(1) << bpp) * (grey ? 1 : 3))
        return false;

    const std::string name = win1252::fromUtf8(Name);
    const std::int16_t n = BeginObject(0);
    writeImageHead(name, n, ImgWidth, ImgHeight, bpp, grey);
    ImageSink sink(*this, EncodeASCII85_);
    sink.put(ImgBuf.data(), ImgBuf.size());
    writeImageTail(name, n, sink.finish(), bpp, ImgColor);
    return true;
}

bool PDFCreator::LoadImgFromBMPFile(const std::string& Name, const std::string& FileName, std::int32_t ColorSpace)
{
    requireTopLevel("LoadImgFromBMPFile");
    BmpFile bmp;
    if (!bmp.open(FileName))
        return false;
    const bool grey = ColorSpace != 0;
    const std::vector<std::uint8_t> color = bmp.imgColor(grey);

    const std::string name = win1252::fromUtf8(Name);
    const std::int16_t n = BeginObject(0);
    writeImageHead(name, n, bmp.width, bmp.height, bmp.bpp, grey);
    ImageSink sink(*this, EncodeASCII85_);
    bmp.forEachRow(grey, [&](const std::uint8_t* row, std::size_t n) { sink.put(row, n); });
    writeImageTail(name, n, sink.finish(), bmp.bpp, color);
    return true;
}

void PDFCreator::DrawImg(const std::string& Name, float DestX, float DestY, float ImgWidth, float ImgHeight)
{
    requireFile("DrawImg");
    const std::string w = PdfNumber(ToPoints(ImgWidth));
    const std::string h = PdfNumber(ToPoints(ImgHeight));
    // The box extends downward from DestY: the height is written negated, as one number.
    const std::string minusH = h.front() == '-' ? h.substr(1) : "-" + h;
    WriteLine("q\r" + w + "  0 0 " + minusH + " " + PdfNumber(ToPoints(DestX)) + " " + PdfNumber(ToPoints(DestY)) +
              " cm\r/" + win1252::fromUtf8(Name) + " Do\rQ");
}

} // namespace lumivex
