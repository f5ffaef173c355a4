#include "support/picturefixtures.h"
#include "picture/picturedraw.h"
#include "picture/pictureio.h"
#include "support/testutil.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace lumivex;
using namespace lumivex::test;

namespace {

class PictureIo : public ::testing::Test {
protected:
    void SetUp() override { initPictureReading(); }
    QString file(const QString& name) const { return dir.path() + u'/' + name; }
    QTemporaryDir dir;
};

// The first table value of the file's first quantisation table (FF DB).
int firstQuantValue(const QByteArray& jpeg)
{
    const int at = jpeg.indexOf(QByteArrayView("\xFF\xDB", 2));
    return at < 0 ? -1 : static_cast<quint8>(jpeg[at + 5]);
}

} // namespace

TEST(PictureFormat, RecognisedByContent)
{
    const QImage img = patternImage(8, 6);
    EXPECT_EQ(pictureFormatOf(encode(img, "BMP")), "bmp");
    EXPECT_EQ(pictureFormatOf(encode(img, "JPEG")), "jpeg");
    EXPECT_EQ(pictureFormatOf(encode(img, "PNG")), "png");
    EXPECT_EQ(pictureFormatOf(makeGif(2, 1, {qRgb(1, 2, 3)}, {0, 0})), "gif");
    EXPECT_EQ(pictureFormatOf(QByteArray()), "");
    EXPECT_EQ(pictureFormatOf("Dit is tekst, geen afbeelding"), "");
    EXPECT_EQ(pictureFormatOf("BM"), "");   // too short to be a BMP
}

TEST_F(PictureIo, FixtureFolderLoadsOrFailsCleanly)
{
    const QImage img = patternImage(30, 20);
    const std::vector<QRgb> palette{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(250, 250, 250)};
    std::vector<int> gifPixels;
    for (int i = 0; i < 5 * 3; ++i)
        gifPixels.push_back(i % 4);
    const QByteArray jpeg = encode(img, "JPEG");

    ASSERT_TRUE(writeBytes(file("Groot.BMP"), encode(img, "BMP")));
    ASSERT_TRUE(writeBytes(file("png-als.jpg"), encode(img, "PNG")));
    ASSERT_TRUE(writeBytes(file("Foto.JpG"), jpeg));
    ASSERT_TRUE(writeBytes(file("welkom.img"), encode(img, "PNG")));
    ASSERT_TRUE(writeBytes(file("Klein.Gif"), makeGif(5, 3, palette, gifPixels)));
    ASSERT_TRUE(writeBytes(file("leeg.jpg"), QByteArray()));
    ASSERT_TRUE(writeBytes(file("kapot.jpg"), jpeg.left(jpeg.size() * 6 / 10)));
    ASSERT_TRUE(writeBytes(file("kapot.bmp"), encode(img, "BMP").left(1000)));
    ASSERT_TRUE(writeBytes(file("kapot.png"), encode(img, "PNG").left(300)));
    ASSERT_TRUE(writeBytes(file("kapot.gif"), makeGif(5, 3, palette, gifPixels).left(30)));
    ASSERT_TRUE(writeBytes(file("reus.bmp"), bmpHeaderOnly(100000, 100000)));
    ASSERT_TRUE(writeBytes(file("tekst.png"), "geen afbeelding\n"));

    // Lossless formats come back pixel for pixel, whatever their names say.
    for (const char* name : {"Groot.BMP", "png-als.jpg", "welkom.img"}) {
        const PictureLoad r = loadPicture(file(QString::fromLatin1(name)));
        ASSERT_TRUE(r.ok()) << name << ": " << r.error.toStdString();
        EXPECT_EQ(r.image.convertToFormat(QImage::Format_RGB32), img) << name;
    }
    {
        const PictureLoad r = loadPicture(file("Foto.JpG"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.image.size(), QSize(30, 20));
    }
    {
        const PictureLoad r = loadPicture(file("Klein.Gif"));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        const QImage g = r.image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(g.size(), QSize(5, 3));
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(g.pixel(i % 5, i / 5), palette[i % 4] | 0xFF000000u) << i;
    }

    struct Bad {
        const char* name;
        const char* words;   // what the message says
    };
    for (const Bad& b : {Bad{"leeg.jpg", "geen afbeelding"}, Bad{"tekst.png", "geen afbeelding"},
                         Bad{"kapot.jpg", "beschadigd of onvolledig"}, Bad{"kapot.bmp", "beschadigd of onvolledig"},
                         Bad{"kapot.png", "beschadigd of onvolledig"}, Bad{"kapot.gif", "beschadigd of onvolledig"},
                         Bad{"reus.bmp", "te groot"}, Bad{"ontbreekt.jpg", "bestaat niet"}}) {
        const PictureLoad r = loadPicture(file(QString::fromLatin1(b.name)));
        EXPECT_FALSE(r.ok()) << b.name;
        EXPECT_TRUE(r.image.isNull()) << b.name;
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(b.words))) << b.name << ": " << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(b.name))) << b.name;
        QString why;
        EXPECT_TRUE(LoadPictureScaled(file(QString::fromLatin1(b.name)), 0xFFFFFF, &why).isNull());
        EXPECT_EQ(why, r.error);
        // The reduced read makes the same checks (kapot.jpg is large enough to be reduced).
        const PictureLoad small = loadPictureReduced(file(QString::fromLatin1(b.name)), QSize(4, 4));
        EXPECT_TRUE(small.image.isNull()) << b.name;
        EXPECT_EQ(small.error, r.error) << b.name;
    }
}

TEST_F(PictureIo, JpegCompletenessLooksPastTheHeaderAndTrailers)
{
    const QByteArray jpeg = encode(patternImage(40, 30), "JPEG");
    // Data after the end of the picture (as some cameras append) does not matter.
    ASSERT_TRUE(writeBytes(file("staart.jpg"), jpeg + QByteArray(100000, 'x')));
    EXPECT_TRUE(loadPicture(file("staart.jpg")).ok());

    // An end marker inside the header (a thumbnail in an APP1 block) does not make a cut-off
    // file whole.
    QByteArray app1("\xFF\xE1", 2);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray("\xFF\xD8\xFF\xD9", 4) + QByteArray(20, 'a');
    app1.append(char((payload.size() + 2) >> 8));
    app1.append(char((payload.size() + 2) & 0xFF));
    app1.append(payload);
    const QByteArray withThumb = jpeg.left(2) + app1 + jpeg.mid(2);
    ASSERT_TRUE(writeBytes(file("duim.jpg"), withThumb));
    EXPECT_TRUE(loadPicture(file("duim.jpg")).ok());
    ASSERT_TRUE(writeBytes(file("duim-kapot.jpg"), withThumb.left(withThumb.size() - 40)));
    EXPECT_TRUE(loadPicture(file("duim-kapot.jpg")).error.contains("onvolledig"));
}

TEST_F(PictureIo, SizeLimitFollowsTheReaderLimit)
{
    EXPECT_EQ(QImageReader::allocationLimit(), 1024);
    EXPECT_GE(maxPicturePixels(), 200'000'000);
    const QByteArray jpeg = encode(patternImage(16, 16), "JPEG");
    ASSERT_TRUE(writeBytes(file("groot.jpg"), withJpegSize(jpeg, 30000, 30000)));
    const PictureLoad r = loadPicture(file("groot.jpg"));
    EXPECT_TRUE(r.error.contains("te groot")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("30000 x 30000")) << r.error.toStdString();
    // Also when only a small version of it is asked for.
    EXPECT_EQ(loadPictureReduced(file("groot.jpg"), QSize(100, 100)).error, r.error);
}

TEST_F(PictureIo, ReducedReadTakesTheSmallestEighthsThatCoverTheSize)
{
    ASSERT_TRUE(writeBytes(file("foto.jpg"), encode(patternImage(1600, 1200), "JPEG")));
    ASSERT_TRUE(writeBytes(file("foto.png"), encode(patternImage(1600, 1200), "PNG")));
    struct Case {
        const char* name;
        QSize atLeast;
        QSize expected;
    };
    for (const Case& c : {Case{"foto.jpg", {192, 144}, {200, 150}}, Case{"foto.jpg", {200, 150}, {200, 150}},
                          Case{"foto.jpg", {201, 10}, {400, 300}}, Case{"foto.jpg", {10, 151}, {400, 300}},
                          Case{"foto.jpg", {800, 600}, {800, 600}}, Case{"foto.jpg", {801, 600}, {1600, 1200}},
                          Case{"foto.jpg", {}, {1600, 1200}}, Case{"foto.jpg", {0, 100}, {1600, 1200}},
                          Case{"foto.png", {192, 144}, {1600, 1200}}}) {
        const PictureLoad r = loadPictureReduced(file(QString::fromLatin1(c.name)), c.atLeast);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.image.size(), c.expected) << c.name << " " << c.atLeast.width() << "x" << c.atLeast.height();
    }
}

TEST_F(PictureIo, TwoHundredMegapixelPhotoLoads)
{
    // 16,000 x 12,500 pixels: 200 megapixels, 800 MB as a working picture.
    QImage big(16000, 12500, QImage::Format_RGB32);
    ASSERT_FALSE(big.isNull());
    big.fill(qRgb(40, 120, 200));
    for (int y = 0; y < 100; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(big.scanLine(y)), big.width(), qRgb(250, 250, 250));
    ASSERT_EQ(writeJpeg(big, file("groot.jpg"), 90), kSaveOk);
    big = QImage();
    const QImage loaded = LoadPictureScaled(file("groot.jpg"), 0xFFFFFF);
    ASSERT_EQ(loaded.size(), QSize(16000, 12500));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    const QColor mid(loaded.pixel(8000, 8000));
    EXPECT_NEAR(mid.blue(), 200, 3);
    EXPECT_NEAR(QColor(loaded.pixel(10, 10)).red(), 250, 3);
}

TEST_F(PictureIo, TransparentPartsTakeTheBackgroundColour)
{
    QImage a(4, 2, QImage::Format_ARGB32);
    a.fill(Qt::transparent);
    a.setPixel(0, 0, qRgba(10, 20, 30, 255));
    a.setPixel(1, 0, qRgba(255, 0, 0, 128));
    ASSERT_TRUE(writeBytes(file("alfa.png"), encode(a, "PNG")));

    const QImage white = LoadPictureScaled(file("alfa.png"), 0xFFFFFF);
    ASSERT_EQ(white.format(), QImage::Format_RGB32);
    EXPECT_EQ(white.size(), QSize(4, 2));
    EXPECT_EQ(white.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(white.pixel(3, 1), qRgb(255, 255, 255));
    const QColor half(white.pixel(1, 0));
    EXPECT_EQ(half.red(), 255);
    EXPECT_NEAR(half.green(), 127, 1);

    // The colour value is red + 256 * green + 65536 * blue.
    const QImage blue = LoadPictureScaled(file("alfa.png"), 0xFF0000);
    EXPECT_EQ(blue.pixel(3, 1), qRgb(0, 0, 255));
}

// A 32-bit BMP whose header names an alpha mask while every fourth byte is 0 (as many
// programs write them): the colours stand, whichever way the picture is read.
TEST_F(PictureIo, ThirtyTwoBitBmpShowsItsColoursWhateverItsFourthByte)
{
    auto le32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [](QByteArray& b, quint16 v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>(v >> 8);
    };
    const int w = 2, h = 2;
    QByteArray pixels;
    for (const quint32 p : {0x00FF8000u, 0x00102030u, 0x80FF8000u, 0xFF000000u})
        le32(pixels, p);
    QByteArray v5;
    le32(v5, 124);
    le32(v5, w);
    le32(v5, static_cast<quint32>(-h));   // top-down
    le16(v5, 1);
    le16(v5, 32);
    le32(v5, 3);                          // bit fields
    le32(v5, static_cast<quint32>(pixels.size()));
    le32(v5, 2835);
    le32(v5, 2835);
    le32(v5, 0);
    le32(v5, 0);
    for (const quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        le32(v5, mask);
    v5 += "BGRs";
    v5 += QByteArray(36 + 12, '\0');
    le32(v5, 4);
    v5 += QByteArray(12, '\0');
    ASSERT_EQ(v5.size(), 124);
    QByteArray bmp("BM");
    le32(bmp, static_cast<quint32>(14 + v5.size() + pixels.size()));
    le32(bmp, 0);
    le32(bmp, static_cast<quint32>(14 + v5.size()));
    bmp += v5 + pixels;
    ASSERT_TRUE(writeBytes(file("alfa.bmp"), bmp));

    const PictureLoad plain = loadPicture(file("alfa.bmp"));
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    EXPECT_FALSE(plain.image.hasAlphaChannel());
    const QImage onWhite = LoadPictureScaled(file("alfa.bmp"), 0xFFFFFF);
    ASSERT_EQ(onWhite.size(), QSize(2, 2));
    EXPECT_EQ(onWhite.pixel(0, 0), qRgb(255, 128, 0));
    EXPECT_EQ(onWhite.pixel(1, 0), qRgb(16, 32, 48));
    EXPECT_EQ(onWhite.pixel(0, 1), qRgb(255, 128, 0));
    EXPECT_EQ(onWhite.pixel(1, 1), qRgb(0, 0, 0));
}

TEST_F(PictureIo, JpegAtQualityNinetyAndBmpAtTwentyFourBits)
{
    const QImage img = patternImage(64, 48);
    ASSERT_EQ(writeJpeg(img, file("a.jpg"), 90), kSaveOk);
    const QByteArray jpeg = readBytes(file("a.jpg"));
    // The standard luminance table scaled for quality 90 starts with 16 * 20 / 100 = 3.
    EXPECT_EQ(firstQuantValue(jpeg), 3);
    EXPECT_EQ(loadPicture(file("a.jpg")).image.size(), img.size());

    ASSERT_EQ(writeBmp(img, file("a.bmp")), kSaveOk);
    const QByteArray bmp = readBytes(file("a.bmp"));
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(static_cast<quint8>(bmp[28]), 24);
    EXPECT_EQ(loadPicture(file("a.bmp")).image.convertToFormat(QImage::Format_RGB32), img);

    // Replacing an existing file needs no question here.
    ASSERT_EQ(writeJpeg(patternImage(10, 10), file("a.jpg"), 90), kSaveOk);
    EXPECT_EQ(loadPicture(file("a.jpg")).image.size(), QSize(10, 10));
}

TEST_F(PictureIo, FailedSavesLeaveTheOldFileWhole)
{
    const QByteArray old("the old picture, byte for byte");
    ASSERT_TRUE(writeBytes(file("oud.jpg"), old));

    // Missing folder.
    EXPECT_EQ(writeJpeg(patternImage(8, 8), file("nergens/x.jpg"), 90), kSaveCannotCreate);
    EXPECT_FALSE(QFile::exists(file("nergens/x.jpg")));
    // A picture that JPEG cannot hold (wider than 65,500 pixels) or no picture at all.
    QImage wide(70000, 2, QImage::Format_RGB32);
    wide.fill(Qt::red);
    EXPECT_EQ(writeJpeg(wide, file("oud.jpg"), 90), kSaveCannotEncode);
    EXPECT_EQ(writeBmp(QImage(), file("oud.jpg")), kSaveCannotEncode);
    EXPECT_EQ(readBytes(file("oud.jpg")), old);

    // A full disk: the file system refuses every byte past the limit.
    {
        int bmp = kSaveOk, jpg = kSaveOk;
        ASSERT_TRUE(withFileSizeLimit(4096, [&] {
            bmp = writeBmp(patternImage(200, 200), file("oud.jpg"));
            jpg = writeJpeg(seededImage(400, 400, 7), file("oud.jpg"), 90);
        }));
        EXPECT_EQ(bmp, kSaveWriteFailed);
        EXPECT_EQ(jpg, kSaveWriteFailed);
    }
    EXPECT_EQ(readBytes(file("oud.jpg")), old);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"oud.jpg"});
}

TEST_F(PictureIo, ScaledSavesEqualTheStretchedPictureSaved)
{
    const QImage source = seededImage(50, 37, 9);
    for (const QSize& size : {QSize(50, 37), QSize(131, 150), QSize(7, 200), QSize(1, 1), QSize(400, 65)}) {
        QImage stretched(size, QImage::Format_RGB32);
        stretchDrawNearest(stretched, stretched.rect(), source);
        ASSERT_EQ(writeBmpScaled(source, size, file("banden.bmp")), kSaveOk);
        EXPECT_EQ(loadPicture(file("banden.bmp")).image.convertToFormat(QImage::Format_RGB32), stretched)
            << size.width() << " x " << size.height();
        ASSERT_EQ(writeJpegScaled(source, size, file("banden.jpg"), 90), kSaveOk);
        ASSERT_EQ(writeJpeg(stretched, file("heel.jpg"), 90), kSaveOk);
        EXPECT_EQ(readBytes(file("banden.jpg")), readBytes(file("heel.jpg"))) << size.width() << " x " << size.height();
    }
    // A picture in another format is saved with the same colours.
    ASSERT_EQ(writeBmp(source.convertToFormat(QImage::Format_RGB888), file("rgb888.bmp")), kSaveOk);
    EXPECT_EQ(loadPicture(file("rgb888.bmp")).image.convertToFormat(QImage::Format_RGB32), source);
    EXPECT_EQ(writeBmpScaled(source, QSize(0, 5), file("leeg.bmp")), kSaveCannotEncode);
    EXPECT_EQ(writeJpegScaled(source, QSize(65501, 2), file("breed.jpg"), 90), kSaveCannotEncode);
}
