// The JPEG decoder: the picture reader's picture (pixels, format, size, resolution, text and
// colour space) for every kind of sound JPEG, whole and reduced, and a refusal for every damaged
// one, whatever its markers and colours.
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
#include <numeric>
#include <thread>
#include <vector>

#include <jpeglib.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

// How a test JPEG is made: sampling of the first component (0: libjpeg's own for the colour
// space), a progressive file, restart markers every that many rows of blocks, the colour space
// (grey, YCbCr, RGB, CMYK or YCCK), the density unit, comments, and an ICC profile written in
// markers of at most `iccChunk` bytes of it.
struct JpegKind {
    const char* name;
    int width;
    int height;
    int hSampling = 0;
    int vSampling = 0;
    bool progressive = false;
    int restartRows = 0;
    J_COLOR_SPACE space = JCS_YCbCr;
    int densityUnit = 1;
    std::vector<QByteArray> comments = {};
    QByteArray icc = {};
    int iccChunk = 65519;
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

// The markers of an ICC profile, `chunk` bytes of it in each, numbered as they come.
std::vector<QByteArray> iccMarkers(const QByteArray& icc, int chunk)
{
    std::vector<QByteArray> out;
    const int count = static_cast<int>((icc.size() + chunk - 1) / chunk);
    for (int i = 0; i < count; ++i)
        out.push_back(QByteArray("ICC_PROFILE", 12) + char(i + 1) + char(count) + icc.mid(i * chunk, chunk));
    return out;
}

// The JPEG of the kind, made by libjpeg directly.  A CMYK or YCCK one takes the picture's red,
// green and blue bytes as its (inverted) C, M and Y, and a K that varies over the picture; one
// of JCS_UNKNOWN has two components, the picture's blue and green.
QByteArray makeJpeg(const QImage& img, const JpegKind& kind)
{
    const bool cmyk = kind.space == JCS_CMYK || kind.space == JCS_YCCK;
    const bool two = kind.space == JCS_UNKNOWN;
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &bytes, &size);
    c.image_width = static_cast<JDIMENSION>(img.width());
    c.image_height = static_cast<JDIMENSION>(img.height());
    c.input_components = two ? 2 : 4;
    c.in_color_space = cmyk ? JCS_CMYK : two ? JCS_UNKNOWN : JCS_EXT_BGRX;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_set_colorspace(&c, kind.space);
    if (kind.hSampling > 0) {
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
    for (const QByteArray& comment : kind.comments)
        jpeg_write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.constData()),
                          static_cast<unsigned>(comment.size()));
    if (!kind.icc.isEmpty())
        for (const QByteArray& m : iccMarkers(kind.icc, kind.iccChunk))
            jpeg_write_marker(&c, JPEG_APP0 + 2, reinterpret_cast<const JOCTET*>(m.constData()),
                              static_cast<unsigned>(m.size()));
    std::vector<JSAMPLE> line(static_cast<std::size_t>(img.width()) * 4);
    for (int y = 0; y < img.height(); ++y) {
        const uchar* in = img.constScanLine(y);
        JSAMPROW row = const_cast<JSAMPROW>(in);
        if (cmyk) {
            for (int x = 0; x < img.width(); ++x) {
                line[4 * x] = in[4 * x + 2];
                line[4 * x + 1] = in[4 * x + 1];
                line[4 * x + 2] = in[4 * x];
                line[4 * x + 3] = static_cast<JSAMPLE>(255 - ((x * 5 + y * 3) & 0x7F));
            }
            row = line.data();
        } else if (two) {
            for (int x = 0; x < img.width(); ++x) {
                line[2 * x] = in[4 * x];
                line[2 * x + 1] = in[4 * x + 1];
            }
            row = line.data();
        }
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    const QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    std::free(bytes);
    return out;
}

// Where the first marker of the code starts, walking the blocks before the first scan (the
// bytes of a comment or profile may hold anything); -1 when there is none.
int markerAt(const QByteArray& jpeg, quint8 code)
{
    int at = 2;
    while (at + 4 <= jpeg.size() && static_cast<quint8>(jpeg[at]) == 0xFF) {
        if (static_cast<quint8>(jpeg[at + 1]) == code)
            return at;
        if (static_cast<quint8>(jpeg[at + 1]) == 0xDA)
            return -1;
        at += 2 + ((static_cast<quint8>(jpeg[at + 2]) << 8) | static_cast<quint8>(jpeg[at + 3]));
    }
    return -1;
}

QByteArray profileOf(QColorSpace::NamedColorSpace space) { return QColorSpace(space).iccProfile(); }

class JpegDecodeTest : public ::testing::Test {
protected:
    void SetUp() override { initPictureReading(); }
    QString put(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("foto.jpg"));
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
    // The picture reader's own picture of the file, read whole or at the size.
    static QImage readersPicture(const QString& path, QSize scaled = {})
    {
        QImageReader reader(path, "jpeg");
        reader.setAutoTransform(false);
        if (scaled.isValid())
            reader.setScaledSize(scaled);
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
    for (const QString& key : reader.textKeys())
        EXPECT_EQ(ours.text(key), reader.text(key)) << what << ": text " << key.toStdString();
    int differing = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differing += ours.pixel(x, y) != reader.pixel(x, y);
    EXPECT_EQ(differing, 0) << what << ": pixels differ from the picture reader's";
}

// A JPEG of the kind in memory, decoded by our decoder alone.
JpegDecode decodeBytes(const QByteArray& bytes, QSize atLeast = {}, PictureBuffer* buffer = nullptr)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return decodeJpeg(device, maxPicturePixels(), buffer, atLeast);
}

// The sizes a reduced read is asked for: the whole eighths, quarters and halves of the picture.
std::vector<QSize> reducedSizes(QSize full)
{
    std::vector<QSize> out;
    for (int m : {1, 2, 4}) {
        const QSize s(full.width() * m / 8, full.height() * m / 8);
        if (!s.isEmpty())
            out.push_back(s);
    }
    return out;
}

} // namespace

TEST_F(JpegDecodeTest, EveryKindOfJpegGivesThePictureReadersPicture)
{
    const QByteArray srgb = profileOf(QColorSpace::SRgb);
    const QByteArray p3 = profileOf(QColorSpace::DisplayP3);
    ASSERT_GT(p3.size(), 3 * 140);
    const int thirdOfP3 = static_cast<int>((p3.size() + 2) / 3);
    const std::vector<JpegKind> kinds{
        {"4:2:0", 64, 48, 2, 2},
        {"4:4:4", 64, 48, 1, 1},
        {"4:2:2", 64, 48, 2, 1},
        {"4:4:0", 64, 48, 1, 2},
        {"progressive 4:2:0", 61, 45, 2, 2, true},
        {"progressive 4:4:4", 40, 33, 1, 1, true},
        {"1 x 1", 1, 1, 2, 2},
        {"17 x 9", 17, 9, 2, 2},
        {"17 x 9 at 4:2:2", 17, 9, 2, 1},
        {"restart markers every row of blocks", 77, 50, 2, 2, false, 1},
        {"restart markers, progressive", 77, 50, 2, 2, true, 2},
        {"RGB components", 33, 21, 1, 1, false, 0, JCS_RGB},
        {"dots per centimetre", 30, 20, 2, 2, false, 0, JCS_YCbCr, 2},
        {"no resolution", 30, 20, 2, 2, false, 0, JCS_YCbCr, 0},
        {"wider than a chunk of the file", 2100, 40, 2, 2},
        {"grey", 64, 48, 0, 0, false, 0, JCS_GRAYSCALE},
        {"grey, progressive, odd size", 61, 45, 0, 0, true, 0, JCS_GRAYSCALE},
        {"grey with restart markers", 77, 50, 0, 0, false, 1, JCS_GRAYSCALE},
        {"CMYK", 64, 48, 0, 0, false, 0, JCS_CMYK},
        {"CMYK, progressive, odd size", 61, 45, 0, 0, true, 0, JCS_CMYK},
        {"YCCK", 64, 48, 0, 0, false, 0, JCS_YCCK},
        {"YCCK at 4:2:2, restart markers", 77, 50, 2, 1, false, 1, JCS_YCCK},
        {"a comment with a key", 64, 48, 2, 2, false, 0, JCS_YCbCr, 1, {"Title: Zomer"}},
        {"comments: a description, a key, UTF-8, a blank before the colon, not UTF-8",
         61,
         45,
         2,
         2,
         false,
         0,
         JCS_YCbCr,
         1,
         {"Gemaakt met een camera", "Author: Jan", "Plaats: Café de Zon", "Een zomer: warm", "Oud \xE9\xE8 bestand"}},
        {"two descriptions", 30, 20, 2, 2, false, 0, JCS_YCbCr, 1, {"eerste", "tweede"}},
        {"an sRGB profile", 64, 48, 2, 2, false, 0, JCS_YCbCr, 1, {}, srgb},
        {"a profile in three markers, progressive", 61, 45, 2, 2, true, 0, JCS_YCbCr, 1, {}, p3, thirdOfP3},
        {"grey with a comment", 40, 30, 0, 0, false, 0, JCS_GRAYSCALE, 1, {"Title: Grijs"}},
        {"CMYK with a comment and a profile", 40, 30, 0, 0, false, 0, JCS_CMYK, 1, {"Title: Druk"}, srgb},
    };
    for (const JpegKind& kind : kinds) {
        const QByteArray bytes = makeJpeg(photoLike(kind.width, kind.height), kind);
        const QString path = put(bytes);
        const QImage reader = readersPicture(path);
        const PictureLoad whole = loadPicture(path);
        ASSERT_TRUE(whole.ok()) << kind.name << ": " << whole.error.toStdString();
        EXPECT_EQ(whole.fullSize, reader.size()) << kind.name;
        expectSamePicture(whole.image, reader, kind.name);

        PictureBuffer buffer;
        const PictureLoad intoBuffer = loadPicture(path, buffer);
        ASSERT_TRUE(intoBuffer.ok()) << kind.name;
        expectSamePicture(intoBuffer.image, reader, std::string(kind.name) + " into a buffer");

        // Read reduced: what the picture reader makes at the size the read asks it for.
        for (const QSize& atLeast : reducedSizes(reader.size())) {
            const std::string what = std::string(kind.name) + " reduced to " + std::to_string(atLeast.width()) + " x " +
                                     std::to_string(atLeast.height());
            const PictureLoad reduced = loadPictureReduced(path, atLeast);
            ASSERT_TRUE(reduced.ok()) << what << ": " << reduced.error.toStdString();
            EXPECT_EQ(reduced.fullSize, reader.size()) << what;
            EXPECT_EQ(reduced.image.size(), atLeast) << what;
            expectSamePicture(reduced.image, readersPicture(path, atLeast), what);
            PictureBuffer memory;
            expectSamePicture(decodeBytes(bytes, atLeast, &memory).image, readersPicture(path, atLeast),
                              what + " into a buffer");
        }
    }
}

TEST_F(JpegDecodeTest, HarmlessWarningsLeaveThePictureAsTheReaderReadsIt)
{
    const QByteArray jpeg = makeJpeg(photoLike(40, 30), {"4:2:0", 40, 30, 2, 2});
    const int dqt = markerAt(jpeg, 0xDB);
    ASSERT_GT(dqt, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"bytes between two blocks", jpeg.left(dqt) + "abc" + jpeg.mid(dqt)},
    };
    for (const Case& c : cases) {
        const QString path = put(c.bytes);
        const PictureLoad r = loadPicture(path);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        expectSamePicture(r.image, readersPicture(path), c.name);
    }
}

// A profile in several markers is put together by their numbers, whatever their order and
// however short the last one; a profile that lacks a marker is left out, the picture kept.
TEST_F(JpegDecodeTest, AColourProfileIsPutTogetherFromItsMarkers)
{
    const QByteArray p3 = profileOf(QColorSpace::DisplayP3);
    const QImage pixels = photoLike(24, 16);
    const QByteArray plain = makeJpeg(pixels, {"plain", 24, 16, 2, 2});
    const int dqt = markerAt(plain, 0xDB);
    ASSERT_GT(dqt, 0);
    auto with = [&](const std::vector<QByteArray>& markers) {
        QByteArray blocks;
        for (const QByteArray& m : markers) {
            blocks += QByteArray("\xFF\xE2", 2);
            blocks += char((m.size() + 2) >> 8);
            blocks += char((m.size() + 2) & 0xFF);
            blocks += m;
        }
        return plain.left(dqt) + blocks + plain.mid(dqt);
    };
    const std::vector<QByteArray> shortLast = iccMarkers(p3, static_cast<int>(p3.size()) - 40);
    ASSERT_EQ(shortLast.size(), 2u);
    std::vector<QByteArray> thirds = iccMarkers(p3, static_cast<int>((p3.size() + 2) / 3));
    ASSERT_EQ(thirds.size(), 3u);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool whole;
    };
    const std::vector<Case> cases{
        {"a short last marker", with(shortLast), true},
        {"markers out of order", with({thirds[2], thirds[0], thirds[1]}), true},
        {"a marker missing", with({thirds[0], thirds[2]}), false},
        {"a marker twice", with({thirds[0], thirds[1], thirds[1], thirds[2]}), false},
    };
    const QImage reference = loadPicture(put(plain)).image;
    ASSERT_FALSE(reference.isNull());
    for (const Case& c : cases) {
        const PictureLoad r = loadPicture(put(c.bytes));
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        QImage pixels = r.image;
        pixels.setColorSpace(QColorSpace());
        EXPECT_EQ(pixels, reference) << c.name;
        if (c.whole)
            EXPECT_EQ(r.image.colorSpace(), QColorSpace(QColorSpace::DisplayP3)) << c.name;
        else
            EXPECT_FALSE(r.image.colorSpace().isValid()) << c.name;
    }
}

TEST_F(JpegDecodeTest, AHeaderOverTheLimitIsRefusedBeforeAnyPixelIsAllocated)
{
    for (const J_COLOR_SPACE space : {JCS_YCbCr, JCS_GRAYSCALE, JCS_CMYK}) {
        const QByteArray jpeg = makeJpeg(photoLike(40, 30), {"limit", 40, 30, 0, 0, false, 0, space});
        QBuffer device;
        device.setData(jpeg);
        device.open(QIODevice::ReadOnly);
        PictureBuffer buffer;
        const JpegDecode decoded = decodeJpeg(device, 40 * 30 - 1, &buffer);
        EXPECT_EQ(decoded.result, JpegDecode::TooLarge) << space;
        EXPECT_EQ(decoded.size, QSize(40, 30)) << space;
        EXPECT_TRUE(decoded.image.isNull()) << space;
    }
}

TEST_F(JpegDecodeTest, DamagedJpegsAreRefusedWithTheDecodersReasonWhateverTheirMarkersAndColours)
{
    const QImage pixels = photoLike(64, 48);
    const QByteArray p3 = profileOf(QColorSpace::DisplayP3);
    const std::vector<JpegKind> bases{
        {"colour", 64, 48},
        {"with a comment", 64, 48, 0, 0, false, 0, JCS_YCbCr, 1, {"Title: Zomer"}},
        {"with a profile in three markers",
         64,
         48,
         0,
         0,
         false,
         0,
         JCS_YCbCr,
         1,
         {},
         p3,
         static_cast<int>((p3.size() + 2) / 3)},
        {"grey", 64, 48, 0, 0, false, 0, JCS_GRAYSCALE},
        {"CMYK", 64, 48, 0, 0, false, 0, JCS_CMYK},
        {"YCCK with a comment", 64, 48, 0, 0, false, 0, JCS_YCCK, 1, {"Gemaakt voor de drukker"}},
    };
    for (const JpegKind& base : bases) {
        JpegKind kind = base;
        const QByteArray jpeg = makeJpeg(pixels, kind);
        kind.progressive = true;
        const QByteArray progressive = makeJpeg(pixels, kind);
        kind.progressive = false;
        kind.restartRows = 1;
        const QByteArray restarts = makeJpeg(pixels, kind);

        const int sos = markerAt(jpeg, 0xDA);
        const int dqt = markerAt(jpeg, 0xDB);
        const int sof = markerAt(jpeg, 0xC0);
        const int eoi = static_cast<int>(jpeg.size()) - 2;
        const int scan = sos + 2 + ((static_cast<quint8>(jpeg[sos + 2]) << 8) | static_cast<quint8>(jpeg[sos + 3]));
        ASSERT_GT(sos, 0) << base.name;
        ASSERT_GT(dqt, 0) << base.name;
        ASSERT_GT(sof, 0) << base.name;
        ASSERT_LT(scan + 100, eoi) << base.name;
        const int mid = (scan + eoi) / 2;
        QByteArray noHeight = jpeg;
        noHeight[sof + 5] = 0;
        noHeight[sof + 6] = 0;
        const int firstRst =
            static_cast<int>(restarts.indexOf(QByteArrayView("\xFF\xD0", 2), markerAt(restarts, 0xDA)));
        const int secondRst = static_cast<int>(restarts.indexOf(QByteArrayView("\xFF\xD1", 2), firstRst));
        ASSERT_GT(firstRst, 0) << base.name;
        ASSERT_GT(secondRst, firstRst) << base.name;
        QByteArray wrongRestart = restarts;
        wrongRestart[firstRst + 1] = '\xD5';
        QByteArray wrongSecondRestart = restarts;
        wrongSecondRestart[secondRst + 1] = '\xD5';
        const int restartsDqt = markerAt(restarts, 0xDB);
        const int dqtLength = (static_cast<quint8>(jpeg[dqt + 2]) << 8) | static_cast<quint8>(jpeg[dqt + 3]);
        const QByteArray markerInScan = jpeg.left(mid) + "\xFF\xC4" + jpeg.mid(mid);

        struct Case {
            std::string name;
            QByteArray bytes;
        };
        const std::vector<Case> cases{
            {"cut in the scan", jpeg.left(mid)},
            {"cut in the scan, then an end marker", jpeg.left(mid) + "\xFF\xD9"},
            {"a marker in the middle of the scan", markerInScan},
            // A harmless warning first (bytes the decoder passes over) must not hide the damage
            // after it: these pass every check before the decoder.
            {"bytes between two blocks, then a restart marker out of turn",
             wrongRestart.left(restartsDqt) + "abc" + wrongRestart.mid(restartsDqt)},
            {"bytes before a restart marker, then one out of turn",
             wrongSecondRestart.left(firstRst) + "abc" + wrongSecondRestart.mid(firstRst)},
            {"the first quantisation table left out", jpeg.left(dqt) + jpeg.mid(dqt + 2 + dqtLength)},
            {"a frame of no rows", noHeight},
            {"a restart marker out of turn", wrongRestart},
            {"a progressive file cut after its first scans", progressive.left(progressive.size() * 2 / 3)},
            {"a progressive file cut between two scans",
             progressive.left(progressive.indexOf(QByteArrayView("\xFF\xDA", 2), markerAt(progressive, 0xDA) + 2))},
            {"cut in the header", jpeg.left(sos + 6)},
        };
        for (const Case& c : cases) {
            const std::string name = std::string(base.name) + ", " + c.name;
            // The decoder refuses each by itself, whatever the checks before it find, whole and
            // reduced.
            for (const QSize& atLeast : {QSize(), QSize(8, 6), QSize(16, 12), QSize(32, 24)}) {
                PictureBuffer memory;
                const JpegDecode decoded = decodeBytes(c.bytes, atLeast, &memory);
                EXPECT_EQ(decoded.result, JpegDecode::Damaged) << name << " at " << atLeast.width();
                EXPECT_TRUE(decoded.image.isNull()) << name;
            }

            const QString path = put(c.bytes);
            for (int read = 0; read < 5; ++read) {
                PictureBuffer buffer;
                const QSize atLeast = read < 2 ? QSize() : QSize(64 >> (5 - read), 48 >> (5 - read));
                const PictureLoad r = read == 0   ? loadPicture(path)
                                      : read == 1 ? loadPicture(path, buffer)
                                                  : loadPictureReduced(path, atLeast);
                EXPECT_FALSE(r.ok()) << name << " (read " << read << ") loads as a " << r.image.width() << " x "
                                     << r.image.height() << " picture";
                EXPECT_TRUE(r.image.isNull()) << name;
                EXPECT_TRUE(r.error.contains(QStringLiteral("beschadigd"))) << name << ": " << r.error.toStdString();
                EXPECT_TRUE(r.error.endsWith(path)) << name;
            }
        }
        // A cut scan says so in Dutch.
        EXPECT_EQ(decodeBytes(jpeg.left(mid)).damage, QStringLiteral("de beeldgegevens houden te vroeg op"))
            << base.name;
    }
}

TEST_F(JpegDecodeTest, JpegsOfColoursThePictureReaderCannotShowAreRefused)
{
    // Two components: neither grey nor colour.
    const QByteArray two = makeJpeg(photoLike(16, 16), {"two components", 16, 16, 0, 0, false, 0, JCS_UNKNOWN});
    EXPECT_TRUE(readersPicture(put(two)).isNull());
    const PictureLoad r = loadPicture(put(two));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains(QStringLiteral("kleurindeling"))) << r.error.toStdString();
}

// The decoder keeps nothing between calls: pictures of every kind decoded on several threads
// at once come out as one after the other.
TEST_F(JpegDecodeTest, ThreadsDecodingAtOnceGetThePicturesOfOne)
{
    const QByteArray srgb = profileOf(QColorSpace::SRgb);
    const std::vector<QByteArray> files{
        makeJpeg(photoLike(61, 45), {"colour", 61, 45, 2, 2, true}),
        makeJpeg(photoLike(61, 45), {"grey", 61, 45, 0, 0, false, 0, JCS_GRAYSCALE, 1, {"Title: Grijs"}}),
        makeJpeg(photoLike(61, 45), {"CMYK", 61, 45, 0, 0, false, 0, JCS_CMYK, 1, {"Title: Druk"}, srgb}),
        makeJpeg(photoLike(61, 45), {"cut", 61, 45}).left(900),
    };
    std::vector<QImage> alone;
    for (const QByteArray& f : files)
        alone.push_back(decodeBytes(f, QSize(15, 11)).image);
    ASSERT_TRUE(alone.back().isNull());
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const std::size_t k = static_cast<std::size_t>(t + i) % files.size();
                PictureBuffer buffer;
                const JpegDecode d = decodeBytes(files[k], QSize(15, 11), &buffer);
                wrong[static_cast<std::size_t>(t)] += d.image != alone[k] ||
                                                      d.image.colorSpace() != alone[k].colorSpace() ||
                                                      d.image.textKeys() != alone[k].textKeys();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(std::accumulate(wrong.begin(), wrong.end(), 0), 0);
}
