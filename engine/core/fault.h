#pragma once
// The fault model: checked lists and checked references.
//
// Game code never tests its scene references or list indices. A checked access that fails
// raises a Fault; the engine catches it at the edge of the step that was running (a life step,
// a timed sequence, a contact handler, a button operation, a delayed call), ends that step at
// that point, and writes one error line naming the component and its object. Every other
// component and every later frame keep running. A Fault is an ordinary C++ exception, so the
// path that does not fault costs nothing.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void RaiseFault(const std::string& what);
[[noreturn]] void RaiseIndexFault(std::ptrdiff_t index, std::size_t size);

// A list whose every index is checked: an index outside it raises a Fault.
// Indices are signed so that a negative index from game arithmetic is caught too.
template <class T>
class List {
 public:
  using value_type = T;
  List() = default;
  List(std::initializer_list<T> items) : items_(items) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  T& operator[](std::ptrdiff_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) RaiseIndexFault(i, items_.size());
    return items_[static_cast<std::size_t>(i)];
  }
  const T& operator[](std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) RaiseIndexFault(i, items_.size());
    return items_[static_cast<std::size_t>(i)];
  }

  int Count() const { return static_cast<int>(items_.size()); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void resize(std::size_t n) { items_.resize(n); }
  void clear() { items_.clear(); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& items() { return items_; }
  const std::vector<T>& items() const { return items_; }

 private:
  std::vector<T> items_;
};

}  // namespace eng
