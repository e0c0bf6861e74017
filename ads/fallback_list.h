#pragma once
// A fallback list: the loaders to run again when a format's load fails on its tier.
//
// A list is an immutable vector of callbacks behind one atomic handle. Subscribe and Unsubscribe
// build the changed vector and swap it in with a compare-and-swap, retrying when another thread
// changed the list meanwhile, so two concurrent changes never lose each other. Invoke calls every
// callback once, in subscription order, from the list as it stood when the invocation began.
// Only the owning class invokes or clears a list; anyone may subscribe and unsubscribe.

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// One operation on one object; two callbacks are equal when both match.
template <class Target>
class FallbackCallback {
 public:
  FallbackCallback(Target* target, void (Target::*operation)()) : target_(target), operation_(operation) {}
  void operator()() const { (target_->*operation_)(); }
  Target* target() const { return target_; }
  friend bool operator==(const FallbackCallback& a, const FallbackCallback& b) {
    return a.target_ == b.target_ && a.operation_ == b.operation_;
  }

 private:
  Target* target_;
  void (Target::*operation_)();
};

template <class Callback, class Owner>
class FallbackList {
 public:
  void Subscribe(const Callback& callback) {
    Replace([&](const Items& old, Items& next) {
      next = old;
      next.push_back(callback);
      return true;
    });
  }

  // Removes the first equal callback; nothing happens when there is none.
  void Unsubscribe(const Callback& callback) {
    Replace([&](const Items& old, Items& next) {
      auto it = std::find(old.begin(), old.end(), callback);
      if (it == old.end()) return false;
      next = old;
      next.erase(next.begin() + (it - old.begin()));
      return true;
    });
  }

  size_t Count() const {
    auto items = items_.load();
    return items ? items->size() : 0;
  }
  size_t Count(const Callback& callback) const {
    auto items = items_.load();
    return items ? static_cast<size_t>(std::count(items->begin(), items->end(), callback)) : 0;
  }
  bool Empty() const { return Count() == 0; }

 private:
  friend Owner;
  using Items = std::vector<Callback>;

  void Invoke() const {
    auto items = items_.load();
    if (!items) return;
    for (const Callback& c : *items) c();
  }
  void Clear() { items_.store(nullptr); }
  // Drops every callback on `target` (the owner going away).
  void RemoveTarget(const void* target) {
    Replace([&](const Items& old, Items& next) {
      next = old;
      return std::erase_if(next, [&](const Callback& c) { return c.target() == target; }) > 0;
    });
  }

  // make(old, next) fills next and returns true to swap it in, or returns false to leave the list.
  template <class Make>
  void Replace(Make make) {
    static const Items kEmpty;
    std::shared_ptr<const Items> old = items_.load();
    for (;;) {
      auto next = std::make_shared<Items>();
      if (!make(old ? *old : kEmpty, *next)) return;
      if (items_.compare_exchange_weak(old, std::shared_ptr<const Items>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const Items>> items_;
};
