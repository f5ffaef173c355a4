#include "picture/batchmemory.h"
#include "support/picturefixtures.h"
#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace lumivex;

namespace {

// The address space this process uses now, in bytes.
std::int64_t addressSpaceInUse()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

// Each case: the file, what makes its bytes (in the test, once the application runs), the
// reduced size asked for, the header expected and what reading it takes.
struct HeaderCase {
    const char* name;
    QByteArray (*bytes)();
    QSize atLeast;
    QByteArray format;
    QSize size;
    std::int64_t readBytes;
};

class PictureHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaders, TheHeaderTellsTheFormatTheSizeAndWhatReadingTakes)
{
    const HeaderCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(c.name));
    ASSERT_TRUE(test::writeBytes(file, c.bytes()));
    const PictureHeader header = readPictureHeader(file);
    EXPECT_EQ(header.format, c.format);
    EXPECT_EQ(header.size, c.size);
    EXPECT_EQ(pictureReadBytes(file, c.atLeast), c.readBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureHeaders,
    ::testing::Values(
        // A colour JPEG is decoded in the working format, with a quarter more for a grey one.
        HeaderCase{"whole.jpg",
                   [] { return test::encode(test::seededImage(64, 48, 1), "JPEG"); },
                   {},
                   "jpeg",
                   {64, 48},
                   64 * 48 * 5},
        // Read reduced: the smallest eighth that covers 100 x 80 is 2/8 (160 x 120, and a pixel).
        HeaderCase{"reduced.jpg",
                   [] { return test::encode(test::seededImage(640, 480, 2), "JPEG"); },
                   {100, 80},
                   "jpeg",
                   {640, 480},
                   161 * 121 * 5},
        HeaderCase{"covers.jpg",
                   [] { return test::encode(test::seededImage(64, 48, 3), "JPEG"); },
                   {100, 80},
                   "jpeg",
                   {64, 48},
                   64 * 48 * 5},
        // The other formats are converted after decoding: twice the pixels.
        HeaderCase{"a.png",
                   [] { return test::encode(test::seededImage(30, 20, 4), "PNG"); },
                   {10, 10},
                   "png",
                   {30, 20},
                   30 * 20 * 8},
        HeaderCase{"a.bmp",
                   [] { return test::encode(test::seededImage(30, 10, 5), "BMP"); },
                   {},
                   "bmp",
                   {30, 10},
                   30 * 10 * 8},
        HeaderCase{"a.gif",
                   [] {
                       return test::makeGif(12, 10, {qRgb(0, 0, 0), qRgb(255, 0, 0)}, std::vector<int>(120, 1));
                   },
                   {},
                   "gif",
                   {12, 10},
                   12 * 10 * 8},
        // A header that claims more than the file holds still tells its size: nothing is decoded.
        HeaderCase{"claims.bmp",
                   [] { return test::bmpHeaderOnly(5000, 4000); },
                   {},
                   "bmp",
                   {5000, 4000},
                   std::int64_t{5000} * 4000 * 8},
        HeaderCase{"text.jpg", [] { return QByteArray("not a picture at all"); }, {}, "", {}, 0},
        HeaderCase{"empty.png", [] { return QByteArray(); }, {}, "", {}, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == '.')
                ch = '_';
        return n;
    });

TEST(PictureHeaders, AMissingFileTellsNothing)
{
    EXPECT_EQ(readPictureHeader(QStringLiteral("/no/such/file.jpg")).size, QSize());
    EXPECT_EQ(pictureReadBytes(QStringLiteral("/no/such/file.jpg")), 0);
}

TEST(FreeMemory, TheAddressSpaceLimitLessWhatIsInUseBoundsIt)
{
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &old), 0);
    const std::int64_t inUse = addressSpaceInUse();
    ASSERT_GT(inUse, 0);
    const std::int64_t room = std::int64_t{256} << 20;
    rlimit lowered = old;
    lowered.rlim_cur = static_cast<rlim_t>(inUse + room);
    if (old.rlim_max != RLIM_INFINITY && lowered.rlim_cur > old.rlim_max)
        GTEST_SKIP() << "the address space is limited below what this test needs";
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &lowered), 0);
    const std::int64_t free = freeMemory();
    ::setrlimit(RLIMIT_AS, &old);
    EXPECT_LE(free, room);
    EXPECT_GT(free, room / 2); // what this process took meanwhile is small
    // Without that limit the machine's own free memory counts, and it is more than nothing.
    EXPECT_GT(freeMemory(), 0);
}
