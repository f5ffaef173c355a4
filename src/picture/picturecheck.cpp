#include "picture/picturecheck.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace lumivex {
namespace {

// Reads a device front to back through one small buffer; skipping forward seeks.
class Stream {
public:
    explicit Stream(QIODevice& d) : d_(d), size_(d.size())
    {
        d_.seek(0);
    }

    // The next byte, or -1 at the end.
    int get()
    {
        if (at_ == len_ && !fill())
            return -1;
        return static_cast<quint8>(buf_[at_++]);
    }

    // Passes over the bytes before the next 0xFF, or to the end; returns how many.
    qint64 skipToFF()
    {
        qint64 n = 0;
        for (;;) {
            if (at_ == len_ && !fill())
                return n;
            const char* from = buf_.data() + at_;
            if (const void* hit = std::memchr(from, 0xFF, static_cast<std::size_t>(len_ - at_))) {
                const int k = static_cast<int>(static_cast<const char*>(hit) - from);
                at_ += k;
                return n + k;
            }
            n += len_ - at_;
            at_ = len_;
        }
    }

    // Reads n bytes (n <= 64); false when the file ends first.
    bool read(quint8* out, int n)
    {
        for (int i = 0; i < n; ++i) {
            const int c = get();
            if (c < 0)
                return false;
            out[i] = static_cast<quint8>(c);
        }
        return true;
    }

    // Skips n bytes (back for a negative n); false when the file ends before they are all
    // there or the place lies before its start.
    bool skip(qint64 n)
    {
        const qint64 target = pos() + n;
        if (target < 0 || target > size_)
            return false;
        if (target >= base_ && target <= base_ + len_) {
            at_ = static_cast<int>(target - base_);
            return true;
        }
        base_ = target;
        at_ = len_ = 0;
        return d_.seek(target);
    }

    qint64 pos() const { return base_ + at_; }
    qint64 size() const { return size_; }

private:
    bool fill()
    {
        base_ += len_;
        at_ = 0;
        const qint64 n = d_.read(buf_.data(), static_cast<qint64>(buf_.size()));
        len_ = n > 0 ? static_cast<int>(n) : 0;
        return len_ > 0;
    }

    QIODevice& d_;
    qint64 size_;
    std::array<char, 64 * 1024> buf_{};
    qint64 base_ = 0;   // file position of buf_[0]
    int at_ = 0;
    int len_ = 0;
};

quint32 le16(const quint8* b) { return b[0] | (b[1] << 8); }
quint32 le32(const quint8* b) { return le16(b) | (le16(b + 2) << 16); }
quint32 be16(const quint8* b) { return (b[0] << 8) | b[1]; }
quint32 be32(const quint8* b) { return (be16(b) << 16) | be16(b + 2); }

const QString kCut = QStringLiteral("het bestand houdt te vroeg op");

// After a 0xFF: the first byte that is no fill byte (-1 at the end of the file).
int afterFill(Stream& s)
{
    int c = s.get();
    while (c == 0xFF)
        c = s.get();
    return c;
}

// ---- BMP -------------------------------------------------------------------------------------

// Walks the runs of a run-length coded BMP: every run must be there, up to the end-of-picture
// code or the last row, and no jump may leave the picture (the reader would draw what follows
// at its edge).
QString bmpRunsDamage(Stream& s, qint64 width, qint64 height, bool fourBits)
{
    qint64 x = 0, y = 0;   // x stops at the right edge, as the reader's runs do
    bool rowHasData = false;
    for (;;) {
        if (y >= height)
            return {};
        const int count = s.get();
        const int code = s.get();
        if (count < 0 || code < 0)
            return kCut;
        if (count > 0) {
            rowHasData = true;   // a run of one colour
            x = std::min(x + count, width);
            continue;
        }
        if (code == 0) {
            ++y;                 // end of the row
            x = 0;
            rowHasData = false;
        } else if (code == 1) {
            // End of the picture: within the last row, or the rows below would be invented.
            if (y + 1 == height && rowHasData)
                return {};
            return QStringLiteral("de gecodeerde rijen van de BMP houden te vroeg op");
        } else if (code == 2) {
            const int dx = s.get();
            const int dy = s.get();
            if (dx < 0 || dy < 0)
                return kCut;
            x += dx;
            y += dy;
            if (x > width || y >= height)
                return QStringLiteral("een sprong in de gecodeerde rijen van de BMP gaat buiten het beeld");
            rowHasData = true;
        } else {
            qint64 bytes = fourBits ? (code + 1) / 2 : code;
            bytes += bytes & 1;   // absolute runs are padded to whole words
            if (!s.skip(bytes))
                return kCut;
            x = std::min<qint64>(x + code, width);
            rowHasData = true;
        }
    }
}

PictureCheck checkBmp(Stream& s)
{
    PictureCheck r;
    std::array<quint8, 70> h{};
    int got = 0;
    for (; got < static_cast<int>(h.size()); ++got) {
        const int c = s.get();
        if (c < 0)
            break;
        h[got] = static_cast<quint8>(c);
    }
    if (got < 30) {
        r.damage = kCut;
        return r;
    }
    const quint32 dib = le32(&h[14]);
    qint64 w = 0, ht = 0, bpp = 0, compression = 0;
    if (dib == 12) {
        w = le16(&h[18]);
        ht = le16(&h[20]);
        bpp = le16(&h[24]);
    } else {
        if (got < 34) {
            r.damage = kCut;
            return r;
        }
        w = std::llabs(static_cast<qint32>(le32(&h[18])));
        ht = std::llabs(static_cast<qint32>(le32(&h[22])));
        bpp = le16(&h[28]);
        compression = le32(&h[30]);
    }
    const qint64 offset = le32(&h[10]);
    if (offset >= s.size() && ht > 0 && w > 0) {
        r.damage = QStringLiteral("de beeldgegevens liggen voorbij het einde van het bestand");
        return r;
    }
    if (dib != 12 && (compression == 3 || compression == 6) && (bpp == 16 || bpp == 32)) {
        // The bit fields: after a 40-byte header, or inside a larger one; both at offset 54.
        const bool withAlpha = compression == 6 || dib >= 56;
        if (got < (withAlpha ? 70 : 66)) {
            r.damage = kCut;
            return r;
        }
        const quint32 red = le32(&h[54]), green = le32(&h[58]), blue = le32(&h[62]);
        const quint32 alpha = withAlpha ? le32(&h[66]) : 0;
        if (red == 0 || green == 0 || blue == 0) {
            r.damage = QStringLiteral("een kleurmasker van de BMP is leeg");
            return r;
        }
        if ((red & green) || (red & blue) || (green & blue) || (alpha & (red | green | blue))) {
            r.damage = QStringLiteral("de kleurmaskers van de BMP overlappen elkaar");
            return r;
        }
    }
    if ((compression == 1 && bpp == 8) || (compression == 2 && bpp == 4)) {
        if (!s.skip(offset - s.pos())) {
            r.damage = kCut;
            return r;
        }
        r.damage = bmpRunsDamage(s, w, ht, compression == 2);
        return r;
    }
    if (compression != 0 && compression != 3 && compression != 6)
        return r;   // a coding the reader refuses itself
    if (ht == 0)
        return r;
    const qint64 stride = ((w * bpp + 31) / 32) * 4;
    if (stride == 0)
        return r;   // no rows to check: the reader refuses such a header itself
    // Every row whole, the padding of the last one too: the reader takes a row that lacks even
    // its padding for a failed read and leaves it undefined.
    if (s.size() < offset || (s.size() - offset) / stride < ht)
        r.damage = kCut;
    return r;
}

// ---- JPEG ------------------------------------------------------------------------------------

PictureCheck checkJpeg(Stream& s)
{
    PictureCheck r;
    if (s.get() != 0xFF || s.get() != 0xD8) {
        r.damage = QStringLiteral("het begin van de JPEG ontbreekt");
        return r;
    }
    int sof = -1;
    qint64 width = 0, height = 0;
    std::array<int, 4> hs{}, vs{};
    int components = 0;
    int scans = 0;
    qint64 entropyBytes = 0;
    int pending = -1;   // a marker met at the end of scan data
    for (;;) {
        int code = pending;
        pending = -1;
        if (code < 0) {
            // To the next marker: bytes before it are skipped (the decoder only warns), fill
            // bytes are part of it.
            int c = s.get();
            while (c >= 0 && c != 0xFF)
                c = s.get();
            if (c >= 0)
                c = afterFill(s);
            if (c < 0) {
                r.damage = kCut;
                return r;
            }
            code = c;
        }
        if (code == 0x00 || code == 0x01 || (code >= 0xD0 && code <= 0xD7))
            continue;
        if (code == 0xD8) {
            r.damage = QStringLiteral("de JPEG begint twee keer");
            return r;
        }
        if (code == 0xD9) {
            if (scans == 0) {
                r.damage = QStringLiteral("de JPEG houdt op voor de beeldgegevens");
                return r;
            }
            break;
        }
        quint8 len[2];
        if (!s.read(len, 2)) {
            r.damage = kCut;
            return r;
        }
        const qint64 length = be16(len);
        if (length < 2) {
            r.damage = QStringLiteral("een blok van de JPEG heeft een onmogelijke lengte");
            return r;
        }
        const bool isSof = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (isSof) {
            quint8 f[6];
            if (length < 8 || !s.read(f, 6)) {
                r.damage = kCut;
                return r;
            }
            sof = code;
            height = be16(f + 1);
            width = be16(f + 3);
            components = f[5];
            qint64 rest = length - 8;
            for (int i = 0; i < components && rest >= 3; ++i, rest -= 3) {
                quint8 c[3];
                if (!s.read(c, 3)) {
                    r.damage = kCut;
                    return r;
                }
                if (i < 4) {
                    hs[i] = c[1] >> 4;
                    vs[i] = c[1] & 15;
                }
            }
            if (!s.skip(rest)) {
                r.damage = kCut;
                return r;
            }
            continue;
        }
        if (!s.skip(length - 2)) {
            r.damage = kCut;
            return r;
        }
        if (code != 0xDA)
            continue;
        if (++scans > kMaxJpegScans) {
            r.damage = QStringLiteral("de JPEG heeft meer dan %1 scans").arg(kMaxJpegScans);
            return r;
        }
        // The scan's coded data, up to the marker that ends it.
        for (;;) {
            entropyBytes += s.skipToFF();
            int c = s.get();
            if (c < 0) {
                r.damage = kCut;
                return r;
            }
            if (c != 0xFF) {
                ++entropyBytes;
                continue;
            }
            c = afterFill(s);
            if (c < 0) {
                r.damage = kCut;
                return r;
            }
            if (c == 0x00) {
                ++entropyBytes;
                continue;
            }
            if (c >= 0xD0 && c <= 0xD7)
                continue;
            pending = c;
            break;
        }
    }
    if (sof < 0) {
        r.damage = QStringLiteral("de JPEG heeft geen beeldkop");
        return r;
    }
    if (width == 0 || height == 0) {
        r.damage = QStringLiteral("de JPEG noemt geen afmetingen");
        return r;
    }
    // Huffman coding spends at least one bit on every 8 x 8 block of every component: a file
    // with fewer coded bytes cannot hold the rows its frame promises.
    if ((sof == 0xC0 || sof == 0xC1 || sof == 0xC2) && components >= 1 && components <= 4) {
        const int hmax = std::max({hs[0], hs[1], hs[2], hs[3], 1});
        const int vmax = std::max({vs[0], vs[1], vs[2], vs[3], 1});
        qint64 blocks = 0;
        for (int i = 0; i < components; ++i) {
            const qint64 cw = (width * std::max(hs[i], 1) + hmax - 1) / hmax;
            const qint64 ch = (height * std::max(vs[i], 1) + vmax - 1) / vmax;
            blocks += ((cw + 7) / 8) * ((ch + 7) / 8);
        }
        if (entropyBytes * 8 < blocks) {
            r.damage = QStringLiteral("de JPEG bevat minder beeldgegevens dan haar afmetingen vragen");
            return r;
        }
    }
    return r;
}

// ---- GIF -------------------------------------------------------------------------------------

// Counts the pixels the LZW data of one frame yields, without keeping them: true when there
// are at least `needed`.
bool gifFrameFilled(Stream& s, int codeSize, qint64 needed, QString& damage)
{
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::array<quint16, 4096> length{};
    for (int i = 0; i < clear; ++i)
        length[i] = 1;
    int width = codeSize + 1;
    int next = clear + 2;
    int prev = -1;
    qint64 pixels = 0;
    quint32 bits = 0;
    int bitCount = 0;
    bool ended = false;   // the end code was met; the sub-blocks still run to their terminator
    for (;;) {
        const int block = s.get();
        if (block < 0) {
            damage = kCut;
            return false;
        }
        if (block == 0)
            break;
        for (int i = 0; i < block; ++i) {
            const int byte = s.get();
            if (byte < 0) {
                damage = kCut;
                return false;
            }
            if (ended)
                continue;
            bits |= static_cast<quint32>(byte) << bitCount;
            bitCount += 8;
            while (!ended && bitCount >= width) {
                const int code = static_cast<int>(bits & ((1u << width) - 1));
                bits >>= width;
                bitCount -= width;
                if (code == clear) {
                    width = codeSize + 1;
                    next = clear + 2;
                    prev = -1;
                    continue;
                }
                if (code == end) {
                    ended = true;
                    break;
                }
                if (prev < 0) {
                    if (code >= clear) {
                        ended = true;   // a code the decoder cannot read: it stops here
                        break;
                    }
                    pixels += 1;
                    prev = code;
                    continue;
                }
                if (code > next || (code == next && next >= 4096)) {
                    ended = true;
                    break;
                }
                const int added = length[prev] + 1;
                pixels += code < next ? length[code] : added;
                if (next < 4096) {
                    length[next] = static_cast<quint16>(std::min(added, 4096));
                    ++next;
                    if (next == (1 << width) && width < 12)
                        ++width;
                }
                prev = code;
            }
            if (pixels >= needed)
                return true;
        }
    }
    if (pixels >= needed)
        return true;
    damage = pixels == 0 ? QStringLiteral("het GIF-beeld bevat geen beeldgegevens")
                         : QStringLiteral("het GIF-beeld bevat minder rijen dan het noemt");
    return false;
}

bool skipSubBlocks(Stream& s)
{
    for (;;) {
        const int len = s.get();
        if (len < 0)
            return false;
        if (len == 0)
            return true;
        if (!s.skip(len))
            return false;
    }
}

PictureCheck checkGif(Stream& s, std::int64_t maxPixels)
{
    PictureCheck r;
    quint8 h[13];
    if (!s.read(h, 13)) {
        r.damage = kCut;
        return r;
    }
    if ((h[10] & 0x80) && !s.skip(3LL << ((h[10] & 7) + 1))) {
        r.damage = kCut;
        return r;
    }
    for (;;) {
        const int kind = s.get();
        if (kind == 0x21) {
            if (s.get() < 0 || !skipSubBlocks(s)) {
                r.damage = kCut;
                return r;
            }
        } else if (kind == 0x2C) {
            quint8 d[9];
            if (!s.read(d, 9)) {
                r.damage = kCut;
                return r;
            }
            const qint64 w = le16(d + 4);
            const qint64 ht = le16(d + 6);
            if (w * ht > maxPixels) {
                r.tooLarge = true;
                r.width = static_cast<int>(w);
                r.height = static_cast<int>(ht);
                return r;
            }
            if ((d[8] & 0x80) && !s.skip(3LL << ((d[8] & 7) + 1))) {
                r.damage = kCut;
                return r;
            }
            const int codeSize = s.get();
            if (codeSize < 0) {
                r.damage = kCut;
                return r;
            }
            if (codeSize < 1 || codeSize > 8) {
                r.damage = QStringLiteral("het GIF-beeld heeft een ongeldige LZW-codegrootte (%1)").arg(codeSize);
                return r;
            }
            if (w == 0 || ht == 0) {
                // An empty frame, as some programs write: the loader passes over it.
                if (!skipSubBlocks(s)) {
                    r.damage = kCut;
                    return r;
                }
                if (++r.emptyFrames > kMaxGifEmptyFrames) {
                    r.damage = QStringLiteral("de GIF begint met meer dan %1 lege beelden").arg(kMaxGifEmptyFrames);
                    return r;
                }
                continue;
            }
            gifFrameFilled(s, codeSize, w * ht, r.damage);
            return r;
        } else if (kind < 0) {
            r.damage = kCut;
            return r;
        } else {
            r.damage = QStringLiteral("de GIF bevat geen beeld");
            return r;
        }
    }
}

// ---- PNG -------------------------------------------------------------------------------------

PictureCheck checkPng(Stream& s)
{
    PictureCheck r;
    if (!s.skip(8)) {
        r.damage = kCut;
        return r;
    }
    bool header = false;
    bool data = false;
    for (;;) {
        quint8 c[8];
        if (!s.read(c, 8)) {
            r.damage = kCut;
            return r;
        }
        const quint32 length = be32(c);
        if (length > 0x7FFFFFFFu) {
            r.damage = QStringLiteral("een blok van de PNG heeft een onmogelijke lengte");
            return r;
        }
        const QByteArray type(reinterpret_cast<const char*>(c + 4), 4);
        if (!header && type != "IHDR") {
            r.damage = QStringLiteral("de PNG begint niet met haar kop");
            return r;
        }
        header = true;
        if (type == "IDAT")
            data = true;
        if (!s.skip(static_cast<qint64>(length) + 4)) {
            r.damage = kCut;
            return r;
        }
        if (type == "IEND") {
            if (!data)
                r.damage = QStringLiteral("de PNG bevat geen beeldgegevens");
            return r;
        }
    }
}

} // namespace

PictureCheck checkPictureData(QIODevice& device, const QByteArray& format, std::int64_t maxPixels)
{
    PictureCheck r;
    {
        Stream s(device);
        if (format == "bmp")
            r = checkBmp(s);
        else if (format == "jpeg")
            r = checkJpeg(s);
        else if (format == "gif")
            r = checkGif(s, maxPixels);
        else if (format == "png")
            r = checkPng(s);
    }
    device.seek(0);
    return r;
}

} // namespace lumivex
