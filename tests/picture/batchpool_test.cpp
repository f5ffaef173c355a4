#include "picture/batchmemory.h"
#include "picture/batchpool.h"
#include "picture/pictureio.h"
#include "support/picturefixtures.h"
#include "support/testutil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <system_error>
#include <mutex>
#include <numeric>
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

namespace {

constexpr std::int64_t kMB = std::int64_t{1} << 20;

// The free memory the batches measure while it lives: `bytes` above their reserve.
struct FreeMemory {
    explicit FreeMemory(std::int64_t bytes)
    {
        setFreeMemoryProbe([bytes] { return bytes < 0 ? 0 : kBatchMemoryReserve + bytes; });
    }
    ~FreeMemory() { setFreeMemoryProbe({}); }
    FreeMemory(const FreeMemory&) = delete;
    FreeMemory& operator=(const FreeMemory&) = delete;
};

// What a batch's steps did: the most that ran at once, and for each index the others running
// when it started and its worker.
struct Overlap {
    std::mutex lock;
    int running = 0;
    int most = 0;
    std::vector<int> besides;
    std::vector<int> worker;
    explicit Overlap(int count) : besides(static_cast<std::size_t>(count), -1), worker(besides) {}
    void run(int index, int w)
    {
        {
            const std::lock_guard g(lock);
            besides[static_cast<std::size_t>(index)] = running;
            worker[static_cast<std::size_t>(index)] = w;
            most = std::max(most, ++running);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const std::lock_guard g(lock);
        --running;
    }
};

} // namespace

// Each case: the free memory above the reserve (-1: none at all), each item's estimate, the most
// steps that may run at once, and an item that may only run alone (-1: none).
struct MemoryCase {
    const char* name;
    std::int64_t free;
    std::vector<std::int64_t> needs;
    int mostAtOnce;
    int alone;
};

class BatchPoolMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(BatchPoolMemory, OnlyWhatFitsRunsAtOnceAlwaysAtLeastOneAndEveryResultComesInOrder)
{
    const MemoryCase c = GetParam();
    const int count = static_cast<int>(c.needs.size());
    const FreeMemory memory(c.free);
    Overlap overlap(count);
    std::vector<int> estimated;
    const std::thread::id caller = std::this_thread::get_id();
    BatchPool<int> pool(
        count,
        [&](int index, int worker) {
            overlap.run(index, worker);
            return index * 10;
        },
        8,
        [&](int index) {
            EXPECT_EQ(std::this_thread::get_id(), caller); // before the item goes out
            estimated.push_back(index);
            return c.needs[static_cast<std::size_t>(index)];
        });
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(pool.take(i, [] {}), i * 10);
    EXPECT_LE(overlap.most, c.mostAtOnce);
    std::vector<int> inOrder(static_cast<std::size_t>(count));
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(estimated, inOrder); // each once
    if (c.alone >= 0)
        EXPECT_EQ(overlap.besides[static_cast<std::size_t>(c.alone)], 0);
    // One at a time: the first worker makes them all, so no other keeps memory.
    if (c.mostAtOnce == 1)
        for (int w : overlap.worker)
            EXPECT_EQ(w, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchPoolMemory,
    ::testing::Values(MemoryCase{"threeFit", 300 * kMB, std::vector<std::int64_t>(10, 100 * kMB), 3, -1},
                      MemoryCase{"noneFitsBesideAnother", 150 * kMB, std::vector<std::int64_t>(6, 100 * kMB), 1, -1},
                      MemoryCase{"noMemoryAtAll", -1, std::vector<std::int64_t>(5, kMB), 1, -1},
                      MemoryCase{"aLargeOneRunsAlone",
                                 300 * kMB,
                                 {10 * kMB, 10 * kMB, 10 * kMB, 10 * kMB, 10000 * kMB, 10 * kMB, 10 * kMB, 10 * kMB},
                                 8,
                                 4}),
    [](const ::testing::TestParamInfo<MemoryCase>& i) { return std::string(i.param.name); });

TEST(BatchPool, AnAllocationThatFailsInOneStepIsThatStepsFailureAndTheOthersComplete)
{
    std::atomic<int> made{0};
    BatchPool<int> pool(
        8,
        [&](int index, int) {
            if (index == 3) {
                // More than any address space holds: Qt's allocation itself fails, as it does when
                // a picture's bytes outgrow the memory.
                volatile int shift = 62;
                const QByteArray block(qsizetype{1} << shift, 'x');
                return static_cast<int>(block.size());
            }
            ++made;
            return index;
        },
        4);
    for (int i = 0; i < 8; ++i) {
        if (i == 3)
            EXPECT_THROW(pool.take(i), std::bad_alloc);
        else
            EXPECT_EQ(pool.take(i), i);
    }
    EXPECT_EQ(made.load(), 7);
}

// Each case: the workers asked for, the thread whose start fails, the workers the batch runs on.
struct StartCase {
    int workers;
    int failingStart;
    int runsOn;
};

class BatchPoolStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BatchPoolStart, AThreadThatCannotBeStartedLeavesTheBatchOnFewerWorkers)
{
    const StartCase c = GetParam();
    setBatchThreadStartHook([&](int worker) {
        if (worker == c.failingStart)
            throw std::system_error(EAGAIN, std::generic_category(), "no thread");
    });
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> workers;
    std::vector<bool> onCaller;
    std::mutex lock;
    {
        BatchPool<int> pool(
            12,
            [&](int index, int worker) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::lock_guard g(lock);
                workers.push_back(worker);
                onCaller.push_back(std::this_thread::get_id() == caller);
                return index + 100;
            },
            c.workers);
        setBatchThreadStartHook({});
        EXPECT_EQ(pool.workers(), c.runsOn);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(pool.take(i), i + 100);
    }
    ASSERT_EQ(workers.size(), 12u);
    for (std::size_t i = 0; i < workers.size(); ++i) {
        EXPECT_LT(workers[i], c.runsOn);
        EXPECT_EQ(onCaller[i], c.failingStart == 0); // no thread at all: one after the other here
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchPoolStart,
                         ::testing::Values(StartCase{8, 3, 3}, StartCase{4, 0, 1}, StartCase{2, 1, 1},
                                           StartCase{4, 3, 3}));

TEST(BatchPool, EveryResultCanBeTakenAfterAStop)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::vector<int> madeHere;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    BatchPool<int> pool(
        12,
        [&](int index, int) {
            if (std::this_thread::get_id() == caller) {
                if (running.load() != 0)
                    overlapped = true; // a step made here shares no time with a worker's
                const std::lock_guard g(lock);
                madeHere.push_back(index);
            } else {
                ++running;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                --running;
            }
            return index * 3;
        },
        4);
    EXPECT_EQ(pool.take(0), 0);
    pool.stop();
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(pool.take(i, i % 2 ? std::function<void()>([] {}) : std::function<void()>()), i * 3);
    // Those that had not gone out before the stop were made here, one after the other.
    ASSERT_FALSE(madeHere.empty());
    EXPECT_EQ(madeHere.back(), 11);
    EXPECT_TRUE(std::is_sorted(madeHere.begin(), madeHere.end()));
    EXPECT_FALSE(overlapped.load());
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
