#pragma once
// A fallback list: the loaders to run again when a format's load fails on its tier.
//
// A list is an immutable snapshot (a vector of callbacks) behind one atomic pointer. Subscribe and
// Unsubscribe build the changed snapshot and swap it in with a compare-and-swap, retrying when
// another thread changed the list meanwhile, so two concurrent changes never lose each other.
// Invoke calls every callback once, in subscription order, from the list as it stood when the
// invocation began. Only the owning class invokes or clears a list; anyone may subscribe and
// unsubscribe, from any thread, without locks.
//
// Snapshots are freed as soon as the last reader lets go, by split reference counting: the
// atomic word holds the snapshot's address and a count of the readers that took it from there;
// a reader gives its count back to the word while the snapshot is still current, and to the
// snapshot's own count once a writer has replaced it (the writer moves the word's count over).
// Memory is bounded by the operations under way. Costs: a change copies the list (a few
// entries) and allocates once; a read allocates nothing.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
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
  FallbackList() : head_(Word(new Snapshot, 1)) {}
  FallbackList(const FallbackList&) = delete;
  FallbackList& operator=(const FallbackList&) = delete;
  ~FallbackList() { delete PtrOf(head_.load()); }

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
    Hold h(*this);
    return h->items.size();
  }
  size_t Count(const Callback& callback) const {
    Hold h(*this);
    return static_cast<size_t>(std::count(h->items.begin(), h->items.end(), callback));
  }
  bool Empty() const { return Count() == 0; }

 private:
  friend Owner;
  using Items = std::vector<Callback>;
  struct Snapshot {
    Items items;
    std::atomic<int64_t> count{0};  // references given back after the snapshot was replaced
  };

  static_assert(sizeof(void*) == 8, "the word packs a 48-bit address with a 16-bit count");
  static constexpr int kShift = 48;
  static constexpr uint64_t kAddress = (uint64_t{1} << kShift) - 1;
  static constexpr uint64_t kOne = uint64_t{1} << kShift;
  static Snapshot* PtrOf(uint64_t word) { return reinterpret_cast<Snapshot*>(word & kAddress); }
  static uint64_t Word(Snapshot* s, uint64_t count) {
    const auto address = reinterpret_cast<uintptr_t>(s);
    if (address & ~kAddress) std::abort();  // user-space addresses fit in 48 bits
    return address | (count << kShift);
  }

  // Takes the current snapshot: the word's count goes up by one.
  uint64_t Acquire() const {
    uint64_t w = head_.load();
    while (!head_.compare_exchange_weak(w, w + kOne)) {
    }
    return w + kOne;
  }
  // Lets go of a snapshot taken with Acquire.
  void Release(Snapshot* s) const {
    uint64_t w = head_.load();
    while (PtrOf(w) == s)
      if (head_.compare_exchange_weak(w, w - kOne)) return;
    if (s->count.fetch_sub(1) == 1) delete s;
  }
  class Hold {
   public:
    explicit Hold(const FallbackList& list) : list_(list), s_(PtrOf(list.Acquire())) {}
    ~Hold() { list_.Release(s_); }
    const Snapshot* operator->() const { return s_; }

   private:
    const FallbackList& list_;
    Snapshot* s_;
  };

  void Invoke() const {
    Hold h(*this);
    for (const Callback& c : h->items) c();
  }
  void Clear() {
    Replace([](const Items& old, Items& next) {
      next.clear();
      return !old.empty();
    });
  }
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
    uint64_t w = Acquire();
    for (;;) {
      Snapshot* old = PtrOf(w);
      auto* next = new Snapshot;
      if (!make(old->items, next->items)) {
        delete next;
        Release(old);
        return;
      }
      const uint64_t desired = Word(next, 1);
      while (!head_.compare_exchange_weak(w, desired)) {
        if (PtrOf(w) != old) break;  // replaced meanwhile: start again from the new list
      }
      if (PtrOf(w) != old) {
        delete next;
        Release(old);
        w = Acquire();
        continue;
      }
      // Swapped in. The word's count was the list's own reference, ours and the readers' still
      // holding `old`; those readers now give theirs back to the snapshot.
      const int64_t moved = static_cast<int64_t>(w >> kShift) - 2;
      if (old->count.fetch_add(moved) == -moved) delete old;
      return;
    }
  }

  mutable std::atomic<uint64_t> head_;
};
