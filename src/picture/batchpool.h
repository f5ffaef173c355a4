#pragma once
// Many pictures at once: a per-file step run on worker threads, its results handed back to the
// caller's thread one by one in list order.
//
// The step must be pure: it reads its own file and builds its own result, and touches no widget
// and nothing program-wide.  Everything else (writing, progress, messages, stopping) stays with
// the caller, which takes the results in order.  At most as many items as there are workers are
// out at once (running, or done and not yet taken), and of those only as many start as the free
// memory holds by their estimates (need), always at least one: memory stays within what the
// machine and the process's limits allow.  With one worker there is no thread at all: each step
// runs when its result is taken, which is exactly the run of one picture after the other.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace lumivex {

// The workers of a batch: as many as the process may use cores (its CPU affinity counts), or
// the number set below.
int batchWorkers();
// Sets the workers of the batches that do not choose their own (tests and benchmarks compare
// counts); 0 goes back to the cores.
void setBatchWorkers(int workers);

// Tests: a function run before each worker thread is started; what it throws stands for a
// thread that cannot be started.  Empty: none.
void setBatchThreadStartHook(std::function<void(int worker)> hook);

// The scheduling of a batch without its results: step(index, worker) is run for every index,
// on `workers` threads (worker 0 .. workers-1; a worker's steps never overlap).  need(index),
// when given, estimates the bytes the step of `index` takes while it runs and until its result
// is taken (from the picture's header); it is called on the caller's thread, in the
// constructor and in waitFor, before the item goes out.  An item goes out only when its
// estimate fits in the free memory (batchFreeMemory) beside the estimates of the steps that
// are running, or when nothing else is out.  A free worker of the lowest number takes the next
// item, and a thread is started only when the others are busy, so a worker's memory from one
// picture serves the next.  When a thread cannot be started, the batch runs on those that were
// (with none, as with one worker).
class BatchQueue {
public:
    BatchQueue(int count, int workers, std::function<void(int index, int worker)> step,
               std::function<std::int64_t(int index)> need = {});
    ~BatchQueue();   // stops, and waits for the steps that are running
    BatchQueue(const BatchQueue&) = delete;
    BatchQueue& operator=(const BatchQueue&) = delete;

    // Waits until the step of `index` has run, calling `pump` (when given) every few
    // milliseconds meanwhile, and lets the next item go out.  Indices are waited for in order,
    // each once.  A step's exception comes out here.  After stop() an item whose step has not
    // started is run here, on the caller's thread, once the running steps have finished.
    void waitFor(int index, const std::function<void()>& pump);
    // Hands out no new item; the running ones finish.
    void stop();
    // The workers the batch runs on (fewer than asked once a thread could not be started).
    int workers() const;

private:
    struct Shared;
    void work(int worker);
    void estimate(std::unique_lock<std::mutex>& lock);
    int workers_;
    std::function<void(int, int)> step_;
    std::function<std::int64_t(int)> need_;
    Shared* shared_ = nullptr;   // with more than one worker
};

// A batch whose step returns a result per index.
template <class Result>
class BatchPool {
public:
    using Step = std::function<Result(int index, int worker)>;
    using Need = std::function<std::int64_t(int index)>;
    // `workers` 0 or less takes batchWorkers(); `need` as BatchQueue's.
    BatchPool(int count, Step step, int workers = 0, Need need = {})
        : results_(static_cast<std::size_t>(std::max(count, 0))),
          queue_(
              count, workers > 0 ? workers : batchWorkers(),
              [this, step = std::move(step)](int index, int worker) {
                  results_[static_cast<std::size_t>(index)].emplace(step(index, worker));
              },
              std::move(need))
    {
    }

    // The result of `index`, the next in list order, waiting for it with `pump` running.
    Result take(int index, const std::function<void()>& pump = {})
    {
        queue_.waitFor(index, pump);
        std::optional<Result>& slot = results_[static_cast<std::size_t>(index)];
        Result r = std::move(*slot);
        slot.reset();
        return r;
    }
    void stop() { queue_.stop(); }
    int workers() const { return queue_.workers(); }

private:
    std::vector<std::optional<Result>> results_;
    BatchQueue queue_;   // last: its threads stop before the results go
};

} // namespace lumivex
