// The JPEG decoder that writes 32-bit rows: the picture reader's pixels for every kind of colour
// JPEG, the reader itself for the others, and a refusal for every damaged file.
#include "picture/jpegdecode.h"
#include "picture/pictureio.h"
#include "support/picturefixtures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// How a test JPEG is made: sampling of the luminance (the colour planes at 1 x 1), a
// progressive file, restart markers every that many rows of blocks, the colour space.
struct JpegKind {
    const char* name;
    int width;
    int height;
    int hSampling = 2;
    int vSampling = 2;
    bool progressive = false;
    int restartRows = 0;
    J_COLOR_SPACE space = JCS_YCbCr;
    int densityUnit = 1;
};

// A photo-like picture: smooth gradients with sharp edges and noise, so that colour
// upsampling and rounding show in every pixel.
QImage photoLike(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    std::srand(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int edge = ((x / 5 + y / 3) & 1) * 90;
            row[x] = qRgb((x * 7 + edge + std::rand() % 30) & 0xFF, (y * 11 + (x ^ y)) & 0xFF,
                          (255 - x * 3 + edge + std::rand() % 20) & 0xFF);
        }
    }
    return img;
}

// A grey JPEG (one component) or the colour one of the kind, made by libjpeg directly.
QByteArray makeJpeg(const QImage& img, const JpegKind& kind, bool grey = false)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &bytes, &size);
    c.image_width = static_cast<JDIMENSION>(img.width());
    c.image_height = static_cast<JDIMENSION>(img.height());
    c.input_components = 4;
    c.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    if (grey) {
        jpeg_set_colorspace(&c, JCS_GRAYSCALE);
    } else {
        jpeg_set_colorspace(&c, kind.space);
        c.comp_info[0].h_samp_factor = kind.hSampling;
        c.comp_info[0].v_samp_factor = kind.vSampling;
    }
    if (kind.progressive)
        jpeg_simple_progression(&c);
    c.restart_in_rows = kind.restartRows;
    c.density_unit = static_cast<UINT8>(kind.densityUnit);
    c.X_density = 300;
    c.Y_density = 150;
    jpeg_start_compress(&c, TRUE);
    for (int y = 0; y < img.height(); ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(y));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    std::free(bytes);
    return out;
}

class JpegDecodeTest : public ::testing::Test {
protected:
    void SetUp() override { initPictureReading(); }
    QString put(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("foto.jpg"));
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
    // The picture reader's own picture of the file, read whole.
    static QImage readersPicture(const QString& path)
    {
        QImageReader reader(path, "jpeg");
        reader.setAutoTransform(false);
        return reader.read();
    }
    QTemporaryDir dir;
};

void expectSamePicture(const QImage& ours, const QImage& reader, const std::string& what)
{
    ASSERT_FALSE(reader.isNull()) << what;
    ASSERT_EQ(ours.format(), reader.format()) << what;
    ASSERT_EQ(ours.size(), reader.size()) << what;
    EXPECT_EQ(ours.dotsPerMeterX(), reader.dotsPerMeterX()) << what;
    EXPECT_EQ(ours.dotsPerMeterY(), reader.dotsPerMeterY()) << what;
    EXPECT_EQ(ours.colorSpace(), reader.colorSpace()) << what;
    EXPECT_EQ(ours.textKeys(), reader.textKeys()) << what;
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += ours.pixel(x, y) != reader.pixel(x, y);
    EXPECT_EQ(differing, 0) << what << ": pixels differ from the picture reader's";
}

} // namespace

TEST_F(JpegDecodeTest, EveryKindOfColourJpegGivesThePictureReadersPixels)
{
    const std::vector<JpegKind> kinds{
        {"4:2:0", 64, 48},
        {"4:4:4", 64, 48, 1, 1},
        {"4:2:2", 64, 48, 2, 1},
        {"4:4:0", 64, 48, 1, 2},
        {"progressive 4:2:0", 61, 45, 2, 2, true},
        {"progressive 4:4:4", 40, 33, 1, 1, true},
        {"1 x 1", 1, 1},
        {"17 x 9", 17, 9},
        {"17 x 9 at 4:2:2", 17, 9, 2, 1},
        {"restart markers every row of blocks", 77, 50, 2, 2, false, 1},
        {"restart markers, progressive", 77, 50, 2, 2, true, 2},
        {"RGB components", 33, 21, 1, 1, false, 0, JCS_RGB},
        {"dots per centimetre", 30, 20, 2, 2, false, 0, JCS_YCbCr, 2},
        {"no resolution", 30, 20, 2, 2, false, 0, JCS_YCbCr, 0},
        {"wider than a chunk of the file", 2100, 40},
    };
    for (const JpegKind& kind : kinds) {
        const QString path = put(makeJpeg(photoLike(kind.width, kind.height), kind));
        const QImage reader = readersPicture(path);
        const PictureLoad whole = loadPicture(path);
        ASSERT_TRUE(whole.ok()) << kind.name << ": " << whole.error.toStdString();
        EXPECT_EQ(whole.fullSize, reader.size()) << kind.name;
        expectSamePicture(whole.image, reader, kind.name);

        PictureBuffer buffer;
        const PictureLoad intoBuffer = loadPicture(path, buffer);
        ASSERT_TRUE(intoBuffer.ok()) << kind.name;
        expectSamePicture(intoBuffer.image, reader, std::string(kind.name) + " into a buffer");
    }
}

TEST_F(JpegDecodeTest, OnlyPlainColourJpegsAreDecodedHereTheOthersByThePictureReader)
{
    const QImage pixels = photoLike(23, 17);
    const QByteArray colour = makeJpeg(pixels, {"4:2:0", 23, 17});
    const int sof = colour.indexOf(QByteArrayView("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    const QByteArray comment = QByteArray("\xFF\xFE\x00\x0E", 4) + "Title: Zomer";
    const QByteArray profile = QByteArray("\xFF\xE2\x00\x10", 4) + QByteArray("ICC_PROFILE\0\x01\x01", 14);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool plain;
    };
    const std::vector<Case> cases{
        {"colour", colour, true},
        {"grey", makeJpeg(pixels, {"grey", 23, 17}, true), false},
        {"with a comment", colour.left(sof) + comment + colour.mid(sof), false},
        {"with a colour profile", colour.left(sof) + profile + colour.mid(sof), false},
    };
    for (const Case& c : cases) {
        QBuffer device;
        device.setData(c.bytes);
        device.open(QIODevice::ReadOnly);
        const JpegDecode decoded = decodePlainJpeg(device, maxPicturePixels());
        EXPECT_EQ(decoded.result, c.plain ? JpegDecode::Decoded : JpegDecode::NotPlain) << c.name;
        if (!c.plain) {
            EXPECT_TRUE(decoded.image.isNull()) << c.name;
        }

        // Either way the loader gives what the picture reader gives, text and format included.
        const QString path = put(c.bytes);
        const PictureLoad whole = loadPicture(path);
        ASSERT_TRUE(whole.ok()) << c.name << ": " << whole.error.toStdString();
        expectSamePicture(whole.image, readersPicture(path), c.name);
    }
}

TEST_F(JpegDecodeTest, AHeaderOverTheLimitIsRefusedBeforeAnyPixelIsAllocated)
{
    const QByteArray jpeg = makeJpeg(photoLike(40, 30), {"4:2:0", 40, 30});
    QBuffer device;
    device.setData(jpeg);
    device.open(QIODevice::ReadOnly);
    PictureBuffer buffer;
    const JpegDecode decoded = decodePlainJpeg(device, 40 * 30 - 1, &buffer);
    EXPECT_EQ(decoded.result, JpegDecode::TooLarge);
    EXPECT_EQ(decoded.size, QSize(40, 30));
    EXPECT_TRUE(decoded.image.isNull());
}

TEST_F(JpegDecodeTest, DamagedJpegsAreRefusedWithTheDecodersReason)
{
    const QImage pixels = photoLike(64, 48);
    const QByteArray jpeg = makeJpeg(pixels, {"4:2:0", 64, 48});
    const QByteArray progressive = makeJpeg(pixels, {"progressive", 64, 48, 2, 2, true});
    const QByteArray restarts = makeJpeg(pixels, {"restarts", 64, 48, 2, 2, false, 1});
    const int sos = jpeg.indexOf(QByteArrayView("\xFF\xDA", 2));
    const int dqt = jpeg.indexOf(QByteArrayView("\xFF\xDB", 2));
    const int sof = jpeg.indexOf(QByteArrayView("\xFF\xC0", 2));
    const int eoi = static_cast<int>(jpeg.size()) - 2;
    const int scan = sos + 2 + ((static_cast<quint8>(jpeg[sos + 2]) << 8) | static_cast<quint8>(jpeg[sos + 3]));
    ASSERT_GT(sos, 0);
    ASSERT_GT(dqt, 0);
    ASSERT_LT(scan + 100, eoi);
    const int mid = (scan + eoi) / 2;
    QByteArray noHeight = jpeg;
    noHeight[sof + 5] = 0;
    noHeight[sof + 6] = 0;
    QByteArray wrongRestart = restarts;
    const int rst = restarts.indexOf(QByteArrayView("\xFF\xD0", 2));
    ASSERT_GT(rst, 0);
    wrongRestart[rst + 1] = '\xD5';
    const int dqtLength = (static_cast<quint8>(jpeg[dqt + 2]) << 8) | static_cast<quint8>(jpeg[dqt + 3]);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"cut in the scan", jpeg.left(mid)},
        {"cut in the scan, then an end marker", jpeg.left(mid) + "\xFF\xD9"},
        {"a marker in the middle of the scan", jpeg.left(mid) + "\xFF\xC4" + jpeg.mid(mid)},
        {"the first quantisation table left out", jpeg.left(dqt) + jpeg.mid(dqt + 2 + dqtLength)},
        {"a frame of no rows", noHeight},
        {"a restart marker out of turn", wrongRestart},
        {"a progressive file cut after its first scans", progressive.left(progressive.size() * 2 / 3)},
        {"cut in the header", jpeg.left(sos + 6)},
    };
    for (const Case& c : cases) {
        // The decoder refuses each by itself, whatever the checks before it find.
        QBuffer device;
        device.setData(c.bytes);
        device.open(QIODevice::ReadOnly);
        PictureBuffer memory;
        const JpegDecode decoded = decodePlainJpeg(device, maxPicturePixels(), &memory);
        EXPECT_EQ(decoded.result, JpegDecode::Damaged) << c.name;
        EXPECT_TRUE(decoded.image.isNull()) << c.name;

        const QString path = put(c.bytes);
        for (const bool intoBuffer : {false, true}) {
            PictureBuffer buffer;
            const PictureLoad r = intoBuffer ? loadPicture(path, buffer) : loadPicture(path);
            EXPECT_FALSE(r.ok()) << c.name << " loads as a " << r.image.width() << " x " << r.image.height()
                                 << " picture";
            EXPECT_TRUE(r.image.isNull()) << c.name;
            EXPECT_TRUE(r.error.contains(QStringLiteral("beschadigd"))) << c.name << ": " << r.error.toStdString();
            EXPECT_TRUE(r.error.endsWith(path)) << c.name;
        }
    }
    // A cut scan says so in Dutch.
    QBuffer device;
    device.setData(jpeg.left(mid));
    device.open(QIODevice::ReadOnly);
    EXPECT_EQ(decodePlainJpeg(device, maxPicturePixels()).damage, QStringLiteral("de beeldgegevens houden te vroeg op"));
}
