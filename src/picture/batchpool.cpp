#include "picture/batchpool.h"

#include "picture/batchmemory.h"

#include <atomic>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace lumivex {

namespace {
std::atomic<int> chosenWorkers{0};
std::mutex hookLock;
std::function<void(int)>& threadStartHook()
{
    static std::function<void(int)> hook;
    return hook;
}
} // namespace

int batchWorkers()
{
    const int chosen = chosenWorkers.load();
    return chosen > 0 ? chosen : std::max(1, QThread::idealThreadCount());
}

void setBatchWorkers(int workers) { chosenWorkers.store(std::max(workers, 0)); }

void setBatchThreadStartHook(std::function<void(int)> hook)
{
    const std::lock_guard lock(hookLock);
    threadStartHook() = std::move(hook);
}

struct BatchQueue::Shared {
    BatchQueue* queue = nullptr;
    std::mutex mutex;
    std::condition_variable work; // a worker was given an item, or the batch stops
    std::condition_variable done; // a step has finished
    int count = 0;
    int capacity = 0; // the threads the batch may have
    bool startFailed = false; // a thread could not be started: capacity is what there is
    bool estimates = false; // the steps' needs are estimated
    int estimated = 0; // the items whose need is known
    int next = 0; // the next index to hand out
    int limit = 0; // indices below this may go out
    int running = 0; // handed out and not finished
    int untaken = 0; // finished, their results not taken
    std::int64_t runningNeed = 0; // the estimates of the running ones
    bool stopping = false;
    std::vector<std::int64_t> needs;
    std::vector<char> finished;
    std::vector<std::exception_ptr> failures;
    std::vector<int> assigned; // per started thread: its item, or -1
    std::vector<std::jthread> threads;
    std::function<void(int)> startHook;

    // Starts the next thread; false (and no more are tried) when the system refuses it.
    bool startThread()
    {
        const int w = static_cast<int>(threads.size());
        try {
            if (startHook)
                startHook(w);
            threads.emplace_back([this, w] { queue->work(w); }); // room was reserved
        } catch (...) {
            capacity = w;
            startFailed = true;
            return false;
        }
        assigned.push_back(-1);
        return true;
    }

    // Hands out the next items while a worker is free (or one more may be started) and each
    // fits in the free memory beside the estimates of those that run, or nothing else is out.
    // The free worker of the lowest number takes the next item, and a thread is started only
    // when every other is busy: a worker's memory from one picture serves the next, and threads
    // that are not needed take no memory at all.  Under the lock.
    void handOut()
    {
        while (!stopping && next < limit && next < estimated) {
            auto free = std::find(assigned.begin(), assigned.end(), -1);
            if (free == assigned.end() && static_cast<int>(threads.size()) >= capacity)
                return;
            // A new thread takes its stack and, with its first allocation, an arena of its own.
            const std::int64_t need =
                needs[static_cast<std::size_t>(next)] + (free == assigned.end() ? kBatchThreadMemory : 0);
            const bool alone = running == 0 && untaken == 0;
            if (estimates && !alone && batchFreeMemory() - runningNeed - kBatchMemoryReserve < need)
                return;
            if (free == assigned.end()) {
                if (!startThread())
                    return;
                free = assigned.end() - 1;
            }
            *free = next++;
            ++running;
            runningNeed += needs[static_cast<std::size_t>(next - 1)];
            work.notify_all();
        }
    }
};

namespace {
// How often a caller that waits looks again whether an item fits: memory freed elsewhere
// tells nobody.
constexpr auto kPoll = std::chrono::milliseconds(10);
} // namespace

BatchQueue::BatchQueue(int count, int workers, std::function<void(int, int)> step,
                       std::function<std::int64_t(int)> need)
    : workers_(std::max(1, workers)), step_(std::move(step)), need_(std::move(need))
{
    count = std::max(count, 0);
    if (workers_ == 1 || count == 0)
        return;
    const int wanted = std::min(count, workers_);
    try {
        auto shared = std::make_unique<Shared>();
        shared->queue = this;
        shared->count = count;
        shared->capacity = wanted;
        shared->estimates = static_cast<bool>(need_);
        shared->needs.assign(static_cast<std::size_t>(count), 0);
        shared->finished.assign(static_cast<std::size_t>(count), 0);
        shared->failures.resize(static_cast<std::size_t>(count));
        shared->assigned.reserve(static_cast<std::size_t>(wanted));
        shared->threads.reserve(static_cast<std::size_t>(wanted));
        const std::lock_guard lock(hookLock);
        shared->startHook = threadStartHook();
        shared_ = shared.release();
    } catch (...) {
        workers_ = 1; // no memory for the bookkeeping: one picture after the other
        return;
    }
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    // The first thread now; the others when as many items are out at once.  Without a thread
    // at all the batch runs as with one worker.
    if (!s.startThread()) {
        lock.unlock();
        delete shared_;
        shared_ = nullptr;
        workers_ = 1;
        return;
    }
    try {
        s.limit = std::min(count, workers_);
        estimate(lock);
    } catch (...) {
        // Whatever failed here, no thread may outlive this constructor: the threads stop and
        // are joined, and the batch runs as with one worker (steps are pure: one made already
        // is simply made again).
        s.stopping = true;
        s.work.notify_all();
        lock.unlock();
        s.threads.clear();
        delete shared_;
        shared_ = nullptr;
        workers_ = 1;
    }
}

int BatchQueue::workers() const
{
    if (!shared_)
        return workers_;
    const std::lock_guard lock(shared_->mutex);
    return shared_->startFailed ? shared_->capacity : workers_;
}

void BatchQueue::estimate(std::unique_lock<std::mutex>& lock)
{
    Shared& s = *shared_;
    while (s.estimated < s.limit && !s.stopping) {
        const int index = s.estimated;
        std::int64_t need = 0;
        if (need_) {
            lock.unlock();
            try {
                need = std::max<std::int64_t>(0, need_(index));
            } catch (...) {
                need = 0; // no estimate: the step itself tells what fails
            }
            lock.lock();
        }
        s.needs[static_cast<std::size_t>(index)] = need;
        s.estimated = index + 1;
        s.handOut();
    }
}

void BatchQueue::work(int w)
{
    Shared& s = *shared_;
    const std::size_t me = static_cast<std::size_t>(w);
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.work.wait(lock, [&] { return s.stopping || s.assigned[me] >= 0; });
        if (s.assigned[me] < 0)
            return;
        const int index = s.assigned[me];
        lock.unlock();
        std::exception_ptr failure;
        try {
            step_(index, w);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        s.assigned[me] = -1;
        --s.running;
        ++s.untaken;
        s.runningNeed -= s.needs[static_cast<std::size_t>(index)];
        s.failures[static_cast<std::size_t>(index)] = failure;
        s.finished[static_cast<std::size_t>(index)] = 1;
        s.done.notify_all();
        s.handOut(); // its memory is free: the next may fit
    }
}

BatchQueue::~BatchQueue()
{
    if (!shared_)
        return;
    stop();
    shared_->threads.clear();   // joins
    delete shared_;
}

void BatchQueue::waitFor(int index, const std::function<void()>& pump)
{
    if (!shared_) {
        step_(index, 0);
        return;
    }
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    // Every item before this one has been taken: this one and the workers - 1 after it may be out.
    const int limit = std::min(s.count, index + (s.startFailed ? s.capacity : workers_));
    if (limit > s.limit && !s.stopping)
        s.limit = limit;
    estimate(lock);
    s.handOut(); // also: the result taken last may have been freed meanwhile
    const std::size_t at = static_cast<std::size_t>(index);
    // After a stop an item that was not handed out will not be.
    const auto ready = [&] { return s.finished[at] != 0 || (s.stopping && index >= s.next); };
    while (!s.done.wait_for(lock, kPoll, ready)) {
        if (pump) {
            lock.unlock();
            pump();
            lock.lock();
        }
        s.handOut();
    }
    if (!s.finished[at]) {
        // Stopped before it went out: made here once no step runs any more (none starts
        // again), so that it shares no worker's memory with a running step.
        s.done.wait(lock, [&] { return s.running == 0; });
        s.next = std::max(s.next, index + 1);
        lock.unlock();
        step_(index, 0);
        return;
    }
    --s.untaken;
    if (const std::exception_ptr failure = s.failures[at])
        std::rethrow_exception(failure);
}

void BatchQueue::stop()
{
    if (!shared_)
        return;
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->work.notify_all();
}

} // namespace lumivex
