#pragma once
// A hand-over from any thread to the main thread: Post() from anywhere, Drain() on the main thread
// once a frame. Work posted while a drain runs waits for the next drain, so a callback that posts
// again cannot keep a frame from ending. Post takes a short mutex, and so does a Drain with work
// waiting (the queue is the only place where threads meet); the callbacks themselves run outside
// it, in the order posted.

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
    waiting_.store(true, std::memory_order_release);
  }

  // Runs everything posted before this call; returns how many ran.
  size_t Drain() {
    // Most frames nothing was posted: no lock to take. A post racing with this look waits for the
    // next drain, as one made while a drain runs does.
    if (!waiting_.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(pending_);
      waiting_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) fn();
    return batch.size();
  }

  size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
  }

  void Clear() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(pending_);
    waiting_.store(false, std::memory_order_relaxed);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::atomic<bool> waiting_{false};  // pending_ may hold work
};

}  // namespace eng
