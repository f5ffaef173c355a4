// A corpus of damaged pictures made from intact ones: cut at many lengths, headers that claim
// more than the file holds, and crafted files.  Every file either loads with the pixels of its
// intact original or is refused with the loader's message; each load runs under a watchdog
// that ends the test program when one hangs.
#include "picture/picturecheck.h"
#include "support/picturefixtures.h"
#include "picture/pictureio.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <sys/stat.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// Ends the program when one load takes longer than a generous bound: a hang, never a slow run.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(m_);
              while (!stop_) {
                  if (armed_) {
                      if (!cv_.wait_for(lock, std::chrono::seconds(20), [&] { return stop_ || !armed_; })) {
                          std::fprintf(stderr, "watchdog: loading %s hangs\n", what_.c_str());
                          std::abort();
                      }
                  } else {
                      cv_.wait(lock, [&] { return stop_ || armed_; });
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    template <class F>
    auto run(const std::string& what, F&& f)
    {
        {
            std::lock_guard lock(m_);
            armed_ = true;
            what_ = what;
        }
        cv_.notify_all();
        auto result = f();
        {
            std::lock_guard lock(m_);
            armed_ = false;
        }
        cv_.notify_all();
        return result;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool stop_ = false;
    bool armed_ = false;
    std::string what_;
    std::thread thread_;
};

quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void put32be(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}
void put32le(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void put16le(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// A PNG chunk with its CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray c(4, '\0');
    put32be(c, 0, static_cast<quint32>(data.size()));
    const QByteArray body = type + data;
    c += body;
    QByteArray crc(4, '\0');
    put32be(crc, 0, crc32(body));
    return c + crc;
}

// The PNG with one chunk replaced (the first of that type).
QByteArray replacePngChunk(const QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    int at = 8;
    while (at + 8 <= png.size()) {
        const int len = (static_cast<quint8>(png[at]) << 24) | (static_cast<quint8>(png[at + 1]) << 16) |
                        (static_cast<quint8>(png[at + 2]) << 8) | static_cast<quint8>(png[at + 3]);
        if (png.mid(at + 4, 4) == type)
            return png.left(at) + pngChunk(type, data) + png.mid(at + 12 + len);
        at += 12 + len;
    }
    return png;
}

QByteArray pngChunkData(const QByteArray& png, const QByteArray& type)
{
    const int at = png.indexOf(type);
    if (at < 4)
        return {};
    const int len = (static_cast<quint8>(png[at - 4]) << 24) | (static_cast<quint8>(png[at - 3]) << 16) |
                    (static_cast<quint8>(png[at - 2]) << 8) | static_cast<quint8>(png[at - 1]);
    return png.mid(at + 4, len);
}

// A BMP file header and 40-byte info header: the data starts at `offset` and holds `dataSize` bytes.
QByteArray bmpHead(int offset, int dataSize, int width, int height, int bpp, int compression)
{
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32le(b, 2, static_cast<quint32>(offset + dataSize));
    put32le(b, 10, static_cast<quint32>(offset));
    put32le(b, 14, 40);
    put32le(b, 18, static_cast<quint32>(width));
    put32le(b, 22, static_cast<quint32>(height));
    put16le(b, 26, 1);
    put16le(b, 28, static_cast<quint32>(bpp));
    put32le(b, 30, static_cast<quint32>(compression));
    return b;
}

// A run-length coded BMP (RLE8 for 8 bits a pixel, RLE4 for 4) of the runs given, with four
// colours: Qt writes none.
QByteArray rleBmp(int width, int height, int bpp, const QByteArray& runs)
{
    QByteArray b = bmpHead(54 + 4 * 4, static_cast<int>(runs.size()), width, height, bpp, bpp == 8 ? 1 : 2);
    put32le(b, 34, static_cast<quint32>(runs.size()));
    put32le(b, 46, 4);
    const QRgb palette[4] = {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200), qRgb(250, 250, 250)};
    for (int i = 0; i < 4; ++i)
        put32le(b, 54 + 4 * i, palette[i] & 0xFFFFFF);
    return b + runs;
}

// An 8-bit palette picture run-length coded, rows of runs of one colour and absolute runs in turn.
QByteArray rle8Bmp(int width, int height)
{
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        // Rows alternate between runs of one colour and absolute runs.
        if (y % 2 == 0) {
            for (int x = 0; x < width; x += 5) {
                data.append(char(std::min(5, width - x)));
                data.append(char((x / 5 + y) % 4));
            }
        } else {
            data.append(char(0));
            data.append(char(width));
            for (int x = 0; x < width; ++x)
                data.append(char((x + y) % 4));
            if (width % 2)
                data.append(char(0));
        }
        data.append(char(0));
        data.append(char(0));
    }
    data.append(char(0));
    data.append(char(1));
    return rleBmp(width, height, 8, data);
}

// A 32-bit BMP with bit-field masks (BI_BITFIELDS after a 40-byte header).
QByteArray bitfieldBmp(int width, int height, quint32 red, quint32 green, quint32 blue)
{
    QByteArray b = bmpHead(54 + 12, 4 * width * height, width, height, 32, 3);
    put32le(b, 54, red);
    put32le(b, 58, green);
    put32le(b, 62, blue);
    const QImage p = patternImage(width, height);
    for (int y = height - 1; y >= 0; --y)
        b.append(reinterpret_cast<const char*>(p.constScanLine(y)), 4 * width);
    return b;
}

// The file with the picture size in its header replaced.
QByteArray withSize(QByteArray b, QSize s)
{
    if (b.startsWith("BM")) {
        put32le(b, 18, static_cast<quint32>(s.width()));
        put32le(b, 22, static_cast<quint32>(s.height()));
        return b;
    }
    if (b.startsWith("GIF")) {
        put16le(b, 6, static_cast<quint32>(s.width()));
        put16le(b, 8, static_cast<quint32>(s.height()));
        // And the first frame.
        const int at = b.indexOf('\x2C', 13 + ((static_cast<quint8>(b[10]) & 0x80) ? 3 << ((b[10] & 7) + 1) : 0));
        if (at > 0) {
            put16le(b, at + 5, static_cast<quint32>(s.width()));
            put16le(b, at + 7, static_cast<quint32>(s.height()));
        }
        return b;
    }
    if (b.startsWith("\x89PNG")) {
        QByteArray ihdr = pngChunkData(b, "IHDR");
        put32be(ihdr, 0, static_cast<quint32>(s.width()));
        put32be(ihdr, 4, static_cast<quint32>(s.height()));
        return replacePngChunk(b, "IHDR", ihdr);
    }
    return withJpegSize(b, s.width(), s.height());
}

QImage comparable(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32); }

// The cut lengths of a file of n bytes: all short ones, then spread over the file, and the last
// few bytes one by one.
std::vector<int> cutLengths(int n)
{
    std::vector<int> out;
    for (int i = 0; i < std::min(n, 80); i += 3)
        out.push_back(i);
    for (int i = 80; i < n; i += std::max(1, n / 50))
        out.push_back(i);
    for (int i = std::max(0, n - 12); i < n; ++i)
        out.push_back(i);
    return out;
}

class DamagedPictures : public ::testing::Test {
protected:
    void SetUp() override { initPictureReading(); }

    // Loads the bytes as a file: refused with a message, or loaded with the original's pixels.
    // A header that claims another size may still describe whole data (a wider row that fits
    // its padding, a JPEG row within its last block row): then the pixels they share match.
    void expectLoadsWholeOrRefused(const std::string& what, const QByteArray& bytes, const QImage& original)
    {
        const QString path = dir.filePath(QStringLiteral("kapot.img"));
        ASSERT_TRUE(writeBytes(path, bytes));
        const PictureLoad r = watchdog.run(what, [&] { return loadPicture(path); });
        if (r.ok()) {
            ++loaded;
            const QImage got = comparable(r.image);
            const QRect shared = got.rect() & original.rect();
            EXPECT_EQ(got.copy(shared), original.copy(shared)) << what << " loads with other pixels";
        } else {
            ++refused;
            EXPECT_TRUE(r.image.isNull()) << what;
            EXPECT_FALSE(r.error.isEmpty()) << what;
        }
    }

    void expectRefused(const std::string& what, const QByteArray& bytes, const char* messagePart)
    {
        const QString path = dir.filePath(QStringLiteral("kapot.img"));
        ASSERT_TRUE(writeBytes(path, bytes));
        const PictureLoad r = watchdog.run(what, [&] { return loadPicture(path); });
        EXPECT_FALSE(r.ok()) << what << " loads as a " << r.image.width() << " x " << r.image.height() << " picture";
        EXPECT_TRUE(r.image.isNull()) << what;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(messagePart))) << what << ": " << r.error.toStdString();
    }

    QTemporaryDir dir;
    Watchdog watchdog;
    int loaded = 0;
    int refused = 0;
};

} // namespace

TEST_F(DamagedPictures, CutShortOrWithAHeaderThatLiesEveryFileLoadsWholeOrIsRefused)
{
    const QImage pattern = patternImage(37, 23);
    QImage indexed = pattern.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    std::vector<int> gifPixels;
    for (int i = 0; i < 37 * 23; ++i)
        gifPixels.push_back((i * 7 + i / 37) % 4);
    QImage described = pattern;
    described.setText(QStringLiteral("Description"), QStringLiteral("Zomer"));
    struct Intact {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Intact> intact{
        {"bmp24", encode(pattern, "BMP")},
        {"bmp8", encode(indexed, "BMP")},
        {"bmp-rle8", rle8Bmp(37, 23)},
        {"bmp-bitfields", bitfieldBmp(37, 23, 0xFF0000, 0xFF00, 0xFF)},
        {"png", encode(pattern, "PNG")},
        {"png-palette", encode(indexed, "PNG")},
        {"jpeg", encode(pattern, "JPEG")},
        {"jpeg-progressive", encode(pattern, "JPEG", true)},
        {"jpeg-grey", encode(pattern.convertToFormat(QImage::Format_Grayscale8), "JPEG")},
        {"jpeg-comment", encode(described, "JPEG")},
        {"gif", makeGif(37, 23, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)}, gifPixels)},
    };
    for (const Intact& file : intact) {
        const QString path = dir.filePath(QStringLiteral("heel.img"));
        ASSERT_TRUE(writeBytes(path, file.bytes));
        const PictureLoad whole = loadPicture(path);
        ASSERT_TRUE(whole.ok()) << file.name << ": " << whole.error.toStdString();
        const QImage original = comparable(whole.image);

        for (int n : cutLengths(static_cast<int>(file.bytes.size())))
            expectLoadsWholeOrRefused(std::string(file.name) + " cut at " + std::to_string(n), file.bytes.left(n),
                                      original);
        // Headers that claim more than the file holds.
        for (const QSize& claim :
             {QSize(37, 24), QSize(38, 23), QSize(37, 46), QSize(370, 230), QSize(4000, 4000), QSize(65535, 65535)})
            expectLoadsWholeOrRefused(std::string(file.name) + " claiming " + std::to_string(claim.width()) + " x " +
                                          std::to_string(claim.height()),
                                      withSize(file.bytes, claim), original);
    }
    EXPECT_GT(refused, 500);
    EXPECT_GT(loaded, 9);
}

TEST_F(DamagedPictures, CraftedFilesAreRefusedWithTheRealReason)
{
    const QImage pattern = patternImage(37, 23);
    const QByteArray jpeg = encode(pattern, "JPEG");
    const QByteArray progressive = encode(pattern, "JPEG", true);
    const QByteArray rle = rle8Bmp(37, 23);
    const int eoi = static_cast<int>(jpeg.size()) - 2;

    // JPEG: more rows than the scans hold; a scan cut and followed by the end marker; a 2 KB
    // file that claims 16000 x 16000; more than 500 scans.
    expectRefused("jpeg with a taller frame", withJpegSize(jpeg, 37, 230), "beschadigd");
    expectRefused("jpeg with a cut scan and an end marker", jpeg.left(eoi - 200) + "\xFF\xD9", "beschadigd");
    expectRefused("jpeg of 16000 x 16000 in 2 KB", withJpegSize(jpeg.left(eoi).left(2000) + "\xFF\xD9", 16000, 16000),
                  "minder beeldgegevens");
    {
        const int sos = progressive.indexOf(QByteArrayView("\xFF\xDA", 2));
        const int secondSos = progressive.indexOf(QByteArrayView("\xFF\xDA", 2), sos + 2);
        ASSERT_GT(secondSos, sos);
        // The first scan (all its DC data) once, then an empty refinement scan 600 times.
        QByteArray many = progressive.left(secondSos);
        const QByteArray emptyScan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x00\x10", 10);
        for (int i = 0; i < 600; ++i)
            many += emptyScan;
        many += "\xFF\xD9";
        expectRefused("jpeg with 600 scans", many, "500 scans");
    }
    // Legal fill bytes before a marker are no damage, however many (one streaming pass).
    {
        const int dqt = jpeg.indexOf(QByteArrayView("\xFF\xDB", 2));
        const QByteArray filled = jpeg.left(dqt) + QByteArray(10 * 1024 * 1024, '\xFF') + jpeg.mid(dqt);
        ASSERT_TRUE(writeBytes(dir.filePath("vulling.jpg"), filled));
        ASSERT_TRUE(writeBytes(dir.filePath("heel.jpg"), jpeg));
        const PictureLoad r =
            watchdog.run("jpeg with 10 MB fill", [&] { return loadPicture(dir.filePath("vulling.jpg")); });
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image, loadPicture(dir.filePath("heel.jpg")).image);
    }

    // GIF: no data, one row of data, LZW code sizes 0 and 12, a frame of 65535 x 65535.
    std::vector<int> pixels(37 * 23, 1);
    const QByteArray gif = makeGif(37, 23, {qRgb(255, 0, 0), qRgb(0, 255, 0)}, pixels);
    const int imageAt = gif.indexOf('\x2C', 13 + 12);
    const int codeSizeAt = imageAt + 10;
    expectRefused("gif without data", gif.left(codeSizeAt + 1) + QByteArray("\x00\x3B", 2), "geen beeldgegevens");
    {
        const QByteArray oneRow = makeGif(37, 1, {qRgb(255, 0, 0), qRgb(0, 255, 0)}, std::vector<int>(37, 1));
        QByteArray claimsMore = oneRow;
        put16le(claimsMore, imageAt + 7, 23);
        expectRefused("gif with one row of data", claimsMore, "minder rijen");
    }
    for (int size : {0, 12}) {
        QByteArray bad = gif;
        bad[codeSizeAt] = char(size);
        expectRefused("gif with LZW code size " + std::to_string(size), bad, "LZW-codegrootte");
    }
    {
        QByteArray huge = gif;
        put16le(huge, imageAt + 5, 65535);
        put16le(huge, imageAt + 7, 65535);
        expectRefused("gif frame of 65535 x 65535", huge, "te groot");
    }

    // A GIF of 6 GB (sparse: the frame, then nothing) is checked without reading it whole.
    {
        const QString huge = dir.filePath("groot.gif");
        ASSERT_TRUE(writeBytes(huge, gif));
        ASSERT_TRUE(QFile::resize(huge, 6LL * 1024 * 1024 * 1024));
        const PictureLoad r = watchdog.run("gif of 6 GB", [&] { return loadPicture(huge); });
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), QSize(37, 23));
        QFile::remove(huge);
    }

    // BMP: runs cut short, runs whose offset lies beyond the file, masks zero or overlapping.
    expectRefused("rle bmp cut in its runs", rle.left(rle.size() - 40), "te vroeg");
    {
        QByteArray beyond = rle;
        put32le(beyond, 10, static_cast<quint32>(rle.size() + 1000));
        expectRefused("rle bmp with its data beyond the file", beyond, "voorbij het einde");
    }
    {
        // Runs that start inside the header: read or refused, never read from before the file.
        QByteArray early = rle;
        put32le(early, 10, 20);
        ASSERT_TRUE(writeBytes(dir.filePath("vroeg.bmp"), early));
        const PictureLoad r = watchdog.run("rle bmp with its data inside the header",
                                           [&] { return loadPicture(dir.filePath("vroeg.bmp")); });
        EXPECT_EQ(r.ok(), !r.image.isNull());
    }
    expectRefused("bmp with a zero mask", bitfieldBmp(4, 4, 0xFF0000, 0, 0xFF), "leeg");
    expectRefused("bmp with overlapping masks", bitfieldBmp(4, 4, 0xFF0000, 0xFFFF00, 0xFF), "overlappen");

    // PNG: indices beyond the palette (the palette cut to two of its four colours).
    {
        QImage four(6, 2, QImage::Format_Indexed8);
        four.setColorTable({qRgb(1, 2, 3), qRgb(40, 50, 60), qRgb(70, 80, 90), qRgb(200, 210, 220)});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x)
                four.setPixel(x, y, (x + y) % 4);
        const QByteArray png = encode(four, "PNG");
        const QByteArray plte = pngChunkData(png, "PLTE");
        ASSERT_GE(plte.size(), 12);
        expectRefused("png with indices beyond its palette", replacePngChunk(png, "PLTE", plte.left(6)),
                      "buiten haar palet");
    }
}

// The jumps of run-length coded BMPs (escape 0 2 dx dy): within the picture, up to its right
// edge, or past its right or bottom edge, where the reader would draw what follows at the edge.
TEST_F(DamagedPictures, RunLengthJumpsStayInsideThePicture)
{
    const struct {
        const char* name;
        int bpp;
        QByteArray runs; // 4 x 3 pixels: rows bottom up, each ended by 0 0; then 0 1
        const char* refused;
    } cases[] = {
        {"jump inside a row", 8,
         QByteArray("\4\1\0\0"
                    "\2\2\0\2\1\0\1\3\0\0"
                    "\4\0\0\1",
                    18),
         nullptr},
        {"jump to the right edge", 8,
         QByteArray("\4\1\0\0"
                    "\2\2\0\2\2\0\0\0"
                    "\4\0\0\1",
                    16),
         nullptr},
        {"jump to the last row", 8,
         QByteArray("\4\1\0\0"
                    "\0\2\0\1"
                    "\4\2\0\1",
                    12),
         nullptr},
        {"rle4 jump inside a row", 4,
         QByteArray("\4\x11\0\0"
                    "\1\2\0\2\2\0\1\3\0\0"
                    "\4\0\0\1",
                    18),
         nullptr},
        {"jump past the right edge", 8,
         QByteArray("\4\1\0\0"
                    "\2\2\0\2\3\0\1\3\0\0"
                    "\4\0\0\1",
                    18),
         "buiten het beeld"},
        {"jump from the edge onwards", 8,
         QByteArray("\4\1\0\2\1\1"
                    "\4\2\0\1",
                    10),
         "buiten het beeld"},
        {"jump past the bottom edge", 8, QByteArray("\4\1\0\2\0\3", 6), "buiten het beeld"},
        {"jump below the last row", 8,
         QByteArray("\4\1\0\0"
                    "\2\2\0\2\0\2\0\1",
                    12),
         "buiten het beeld"},
        {"rle4 jump past the right edge", 4,
         QByteArray("\4\x11\0\0"
                    "\1\2\0\2\4\0\0\0"
                    "\4\0\0\1",
                    16),
         "buiten het beeld"},
    };
    for (const auto& c : cases) {
        const QByteArray bmp = rleBmp(4, 3, c.bpp, c.runs);
        if (c.refused) {
            expectRefused(c.name, bmp, c.refused);
            continue;
        }
        ASSERT_TRUE(writeBytes(dir.filePath("sprong.bmp"), bmp));
        const PictureLoad r = watchdog.run(c.name, [&] { return loadPicture(dir.filePath("sprong.bmp")); });
        EXPECT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.image.size(), QSize(4, 3)) << c.name;
    }
}

// GIF frames of 0 x 0 (or 0 pixels wide or high), as some programs write them, are passed over:
// the picture is the first frame that has pixels.  A GIF of empty frames alone, too many of
// them, or one cut short is refused.
TEST_F(DamagedPictures, EmptyGifFramesArePassedOver)
{
    std::vector<int> pixels;
    for (int i = 0; i < 5 * 4; ++i)
        pixels.push_back((i * 3 + i / 5) % 4);
    const QByteArray gif = makeGif(5, 4, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)}, pixels);
    const int frameAt = 13 + 12; // after the header and its colour table of four
    ASSERT_EQ(gif[frameAt], '\x2C');
    ASSERT_TRUE(writeBytes(dir.filePath("heel.gif"), gif));
    const PictureLoad whole = loadPicture(dir.filePath("heel.gif"));
    ASSERT_TRUE(whole.ok()) << whole.error.toStdString();

    // Image descriptors of 0 x 0 at 0, 0 with LZW code size 2: a clear and an end code, or no
    // data at all; one 3 x 0 at 1, 1; one with a code size no decoder reads.
    const QByteArray empty("\x2C\0\0\0\0\0\0\0\0\0\x02\x01\x2C\0", 14);
    const QByteArray noData("\x2C\0\0\0\0\0\0\0\0\0\x02\0", 12);
    const QByteArray flat("\x2C\1\0\1\0\3\0\0\0\0\x02\x01\x2C\0", 14);
    const QByteArray badCode("\x2C\0\0\0\0\0\0\0\0\0\x0C\0", 12);
    const QByteArray control("\x21\xF9\4\0\x0A\0\0\0", 8); // a graphic control block
    const QByteArray head = gif.left(frameAt), frame = gif.mid(frameAt);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* refused;
    } cases[] = {
        {"an empty frame", head + empty + frame, nullptr},
        {"an empty frame without data", head + noData + frame, nullptr},
        {"a frame no row high", head + flat + frame, nullptr},
        {"empty frames with control blocks", head + control + empty + control + noData + frame, nullptr},
        {"empty frames alone", head + empty + noData + "\x3B", "geen beeld"},
        {"101 empty frames", head + empty.repeated(kMaxGifEmptyFrames + 1) + frame, "lege beelden"},
        {"an empty frame cut short", head + empty.left(12), "te vroeg"},
        {"an empty frame with LZW code size 12", head + badCode + frame, "LZW-codegrootte"},
    };
    for (const auto& c : cases) {
        if (c.refused) {
            expectRefused(c.name, c.bytes, c.refused);
            continue;
        }
        ASSERT_TRUE(writeBytes(dir.filePath("leeg.gif"), c.bytes));
        const PictureLoad r = watchdog.run(c.name, [&] { return loadPicture(dir.filePath("leeg.gif")); });
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(comparable(r.image), comparable(whole.image)) << c.name;
    }
    const QByteArray hundred = head + empty.repeated(kMaxGifEmptyFrames) + frame;
    ASSERT_TRUE(writeBytes(dir.filePath("leeg.gif"), hundred));
    EXPECT_EQ(comparable(loadPicture(dir.filePath("leeg.gif")).image), comparable(whole.image));
}

TEST_F(DamagedPictures, FoldersFifosAndDevicesAreNoPictures)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.jpg")).constData(), 0600), 0);
    QDir(dir.path()).mkdir("map.jpg");
    for (const QString& path : {dir.filePath("fifo.jpg"), dir.filePath("map.jpg"), QStringLiteral("/dev/zero")}) {
        const PictureLoad r = watchdog.run(path.toStdString(), [&] { return loadPicture(path); });
        EXPECT_TRUE(r.error.startsWith("Dit is geen afbeeldingsbestand.")) << r.error.toStdString();
    }
    EXPECT_TRUE(loadPicture(dir.filePath("weg.jpg")).error.startsWith("Het bestand bestaat niet"));
}
