#pragma once
// Handles that know when their target is gone.
//
// Scene objects, components and assets are Tracked: each owns an Anchor that its handles share.
// When the target is destroyed (a scene unload, a destroy at the end of a frame) the anchor is
// cleared, so every Ref to it compares equal to nullptr from then on, exactly as a static that
// still points at a component of an unloaded scene must count as absent. Using an absent Ref
// (->, *) raises a Fault naming the expected type. Copies are cheap: a non-atomic count, since
// handles live on the main thread only.

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/fault.h"

namespace eng {

class Tracked;

struct Anchor {
  Tracked* target;
  uint32_t count;
};

class Tracked {
 public:
  Tracked() : anchor_(new Anchor{this, 1}) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Release(); }

  Anchor* anchor() const { return anchor_; }
  bool alive() const { return anchor_ && anchor_->target != nullptr; }

 protected:
  // Handles report absent from now on, although the memory may live until the frame ends.
  void Invalidate() {
    if (anchor_) anchor_->target = nullptr;
  }

 private:
  void Release() {
    if (!anchor_) return;
    anchor_->target = nullptr;
    if (--anchor_->count == 0) delete anchor_;
    anchor_ = nullptr;
  }
  Anchor* anchor_;
};

std::string TypeNameForFault(const char* mangled);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Attach(target ? static_cast<const Tracked*>(target)->anchor() : nullptr); }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) { Attach(other.anchor_); }
  Ref(Ref&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
  Ref& operator=(const Ref& other) {
    if (this != &other) {
      Anchor* a = other.anchor_;
      if (a) ++a->count;
      Detach();
      anchor_ = a;
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Detach();
      anchor_ = other.anchor_;
      other.anchor_ = nullptr;
    }
    return *this;
  }
  ~Ref() { Detach(); }

  // nullptr when never set or when the target is gone.
  T* get() const {
    return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr;
  }
  // Checked access: an absent target raises a Fault.
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& r, std::nullptr_t) { return r.get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  void reset() { Detach(); }

  // For code that only declares T (a static of another subsystem, reached by named operations):
  // the target as the engine's base type, and a handle made from one. Adopt does not check the
  // type, so such code never uses the handle as a T.
  Tracked* tracked() const { return anchor_ ? anchor_->target : nullptr; }
  static Ref Adopt(Tracked* target) {
    Ref r;
    r.Attach(target ? target->anchor() : nullptr);
    return r;
  }

 private:
  T& Checked() const {
    T* t = get();
    if (!t) RaiseFault("missing reference to " + TypeNameForFault(typeid(T).name()));
    return *t;
  }
  void Attach(Anchor* a) {
    anchor_ = a;
    if (a) ++a->count;
  }
  void Detach() {
    if (anchor_ && --anchor_->count == 0) delete anchor_;
    anchor_ = nullptr;
  }
  Anchor* anchor_ = nullptr;
};

}  // namespace eng
