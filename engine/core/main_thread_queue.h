#pragma once
// A hand-over from any thread to the main thread: Post() from anywhere, Drain() on the main thread
// once a frame. Work posted while a drain runs waits for the next drain, so a callback that posts
// again cannot keep a frame from ending. Post and Drain take a short mutex (the queue is the only
// place where threads meet); the callbacks themselves run outside it, in the order posted.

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
  }

  // Runs everything posted before this call; returns how many ran.
  size_t Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(pending_);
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
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace eng
