#include "picture/batchpool.h"
#include "picture/pictureio.h"
#include "support/picturefixtures.h"
#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace lumivex;

namespace {

QByteArray pixels(const QImage& img)
{
    QByteArray out;
    for (int y = 0; y < img.height(); ++y)
        out.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * img.depth() / 8);
    return out;
}

} // namespace

// Each case: workers, items, the index after whose result the caller stops (-1: never).
struct PoolCase {
    int workers;
    int count;
    int stopAfter;
};

class BatchPoolOrder : public ::testing::TestWithParam<PoolCase> {};

TEST_P(BatchPoolOrder, ResultsComeInListOrderOnTheCallersThreadWithAtMostTheWorkersOut)
{
    const PoolCase c = GetParam();
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> out{0};      // handed out and not yet taken
    std::atomic<int> mostOut{0};
    std::mutex lock;
    std::vector<int> started;
    std::atomic<bool> stepOnCaller{false};
    std::vector<int> taken;
    int pumps = 0;
    {
        BatchPool<int> pool(
            c.count,
            [&](int index, int worker) {
                const int now = ++out;
                int seen = mostOut.load();
                while (now > seen && !mostOut.compare_exchange_weak(seen, now)) {
                }
                if (std::this_thread::get_id() == caller)
                    stepOnCaller = true;
                EXPECT_GE(worker, 0);
                EXPECT_LT(worker, c.workers);
                // Later items finish first: the order must come from the pool.
                std::this_thread::sleep_for(std::chrono::milliseconds((c.count - index) % 3 * 4));
                const std::lock_guard g(lock);
                started.push_back(index);
                return index * 10;
            },
            c.workers);
        EXPECT_EQ(pool.workers(), c.workers);
        for (int i = 0; i < c.count; ++i) {
            taken.push_back(pool.take(i, [&] {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                ++pumps;
            }));
            --out;
            if (i == c.stopAfter) {
                pool.stop();
                break;
            }
        }
    }
    const int last = c.stopAfter >= 0 ? c.stopAfter : c.count - 1;
    std::vector<int> expected;
    for (int i = 0; i <= last; ++i)
        expected.push_back(i * 10);
    EXPECT_EQ(taken, expected);
    EXPECT_LE(mostOut.load(), c.workers);
    // After a stop no item beyond those that were allowed out has run.
    for (int index : started)
        EXPECT_LT(index, last + c.workers);
    EXPECT_EQ(stepOnCaller.load(), c.workers == 1);
    if (c.workers == 1)
        EXPECT_EQ(pumps, 0);   // one worker: each step runs when it is taken, as one after the other
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchPoolOrder,
                         ::testing::Values(PoolCase{1, 6, -1}, PoolCase{4, 10, -1}, PoolCase{4, 10, 2},
                                           PoolCase{8, 3, -1}, PoolCase{3, 0, -1}));

TEST(BatchPool, OneWorkerRunsEachStepWhenItsResultIsTaken)
{
    std::vector<QString> log;
    BatchPool<int> pool(3, [&](int index, int) { log.push_back(QStringLiteral("step %1").arg(index)); return index; }, 1);
    for (int i = 0; i < 3; ++i) {
        pool.take(i);
        log.push_back(QStringLiteral("took %1").arg(i));
    }
    EXPECT_EQ(log, (std::vector<QString>{"step 0", "took 0", "step 1", "took 1", "step 2", "took 2"}));
}

TEST(BatchPool, AStepsExceptionComesOutWhereItsResultIsTaken)
{
    BatchPool<int> pool(3, [](int index, int) { return index == 1 ? throw std::runtime_error("no") : index; }, 2);
    EXPECT_EQ(pool.take(0), 0);
    EXPECT_THROW(pool.take(1), std::runtime_error);
    EXPECT_EQ(pool.take(2), 2);
}

TEST(PictureBuffer, AJpegReadIntoTheBufferHasEveryPixelOfAWholeReadAndUsesItsMemory)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.jpg");
    const QString b = dir.filePath("b.jpg");
    ASSERT_TRUE(test::seededImage(64, 48, 1).save(a, "jpeg"));
    ASSERT_TRUE(test::seededImage(64, 48, 2).save(b, "jpeg"));
    PictureBuffer buffer;
    const PictureLoad first = loadPicture(a, buffer);
    ASSERT_TRUE(first.ok());
    const uchar* memory = first.image.constBits();
    const QByteArray firstPixels = pixels(first.image);
    EXPECT_EQ(firstPixels, pixels(loadPicture(a).image));
    const PictureLoad second = loadPicture(b, buffer);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.image.constBits(), memory);
    EXPECT_EQ(pixels(second.image), pixels(loadPicture(b).image));
    EXPECT_EQ(second.image.format(), loadPicture(b).image.format());
    // A damaged file fails as it does without the buffer.
    const QString cut = dir.filePath("cut.jpg");
    QFile in(b);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(test::writeBytes(cut, in.readAll().left(300)));
    EXPECT_EQ(loadPicture(cut, buffer).error, loadPicture(cut).error);
}

TEST(PictureBytes, EncodedInMemoryAndWrittenTheBytesAreThoseOfTheFileWriters)
{
    QTemporaryDir dir;
    QImage img = test::seededImage(37, 21, 3);
    img.setDotsPerMeterX(3937);
    for (const bool jpeg : {true, false}) {
        const QString direct = dir.filePath(jpeg ? "direct.jpg" : "direct.bmp");
        const QString viaBytes = dir.filePath(jpeg ? "bytes.jpg" : "bytes.bmp");
        ASSERT_EQ(jpeg ? writeJpeg(img, direct, 90) : writeBmp(img, direct), kSaveOk);
        int error = -1;
        const QByteArray bytes = jpeg ? encodeJpeg(img, 90, &error) : encodeBmp(img, &error);
        EXPECT_EQ(error, kSaveOk);
        ASSERT_EQ(writePictureBytes(bytes, viaBytes), kSaveOk);
        QFile d(direct), v(viaBytes);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly) && v.open(QIODevice::ReadOnly));
        EXPECT_EQ(d.readAll(), v.readAll()) << jpeg;
    }
    int error = kSaveOk;
    EXPECT_TRUE(encodeJpeg(QImage(), 90, &error).isEmpty());
    EXPECT_EQ(error, kSaveCannotEncode);
    EXPECT_EQ(writePictureBytes("x", dir.filePath("no/such/folder/a.jpg")), kSaveCannotCreate);
}
