#include "picture/batchpool.h"

#include <atomic>

#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lumivex {

namespace {
std::atomic<int> chosenWorkers{0};
}

int batchWorkers()
{
    const int chosen = chosenWorkers.load();
    return chosen > 0 ? chosen : std::max(1, QThread::idealThreadCount());
}

void setBatchWorkers(int workers) { chosenWorkers.store(std::max(workers, 0)); }

struct BatchQueue::Shared {
    std::mutex mutex;
    std::condition_variable work;   // an item may go out, or the batch stops
    std::condition_variable done;   // a step has finished
    int count = 0;
    int next = 0;                   // the next index to hand out
    int limit = 0;                  // indices below this may go out
    bool stopping = false;
    std::vector<char> finished;
    std::vector<std::exception_ptr> failures;
    std::vector<std::jthread> threads;
};

BatchQueue::BatchQueue(int count, int workers, std::function<void(int, int)> step)
    : workers_(std::max(1, workers)), step_(std::move(step))
{
    count = std::max(count, 0);
    if (workers_ == 1 || count == 0)
        return;
    shared_ = new Shared;
    Shared& s = *shared_;
    s.count = count;
    s.limit = std::min(count, workers_);
    s.finished.assign(static_cast<std::size_t>(count), 0);
    s.failures.resize(static_cast<std::size_t>(count));
    const int threads = std::min(count, workers_);
    s.threads.reserve(static_cast<std::size_t>(threads));
    for (int w = 0; w < threads; ++w) {
        s.threads.emplace_back([this, w] {
            Shared& s = *shared_;
            std::unique_lock lock(s.mutex);
            for (;;) {
                s.work.wait(lock, [&] { return s.stopping || s.next < s.limit; });
                if (s.stopping)
                    return;
                const int index = s.next++;
                lock.unlock();
                std::exception_ptr failure;
                try {
                    step_(index, w);
                } catch (...) {
                    failure = std::current_exception();
                }
                lock.lock();
                s.failures[static_cast<std::size_t>(index)] = failure;
                s.finished[static_cast<std::size_t>(index)] = 1;
                s.done.notify_all();
            }
        });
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
    const int limit = std::min(s.count, index + workers_);
    if (limit > s.limit && !s.stopping) {
        s.limit = limit;
        s.work.notify_all();
    }
    const auto ready = [&] { return s.finished[static_cast<std::size_t>(index)] != 0; };
    if (!pump) {
        s.done.wait(lock, ready);
    } else {
        while (!s.done.wait_for(lock, std::chrono::milliseconds(10), ready)) {
            lock.unlock();
            pump();
            lock.lock();
        }
    }
    if (const std::exception_ptr failure = s.failures[static_cast<std::size_t>(index)])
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
