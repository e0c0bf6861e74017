/*
 * Keeps the touches that components read and changes them once a frame from a queue of finger
 * actions. Press, MoveTo, Release and Cancel only append to queue_; BeginFrame drops finished
 * touches, applies what it may of the queue, then works out movements and phases. GetTouch and
 * FindTouch hand out addresses inside touches_, so these must not be kept past the next
 * BeginFrame.
 */
#include "engine/services/input.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/services/ui.h"

namespace eng {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

const Touch& TouchInput::GetTouch(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= touches_.size()) RaiseIndexFault(index, touches_.size());
  return touches_[static_cast<size_t>(index)].touch;
}

const Touch* TouchInput::FindTouch(int fingerId) const {
  for (const Held& h : touches_)
    if (h.touch.fingerId == fingerId) return &h.touch;
  return nullptr;
}

bool TouchInput::BeganOnUi(int fingerId) const {
  for (const Held& h : touches_)
    if (h.touch.fingerId == fingerId) return h.onUi;
  return false;
}

TouchInput::Held* TouchInput::Find(int finger) {
  for (Held& h : touches_)
    if (h.touch.fingerId == finger) return &h;
  return nullptr;
}

void TouchInput::Press(int fingerId, Vec2 position) { queue_.push_back({Act::Press, fingerId, position}); }
void TouchInput::MoveTo(int fingerId, Vec2 position) { queue_.push_back({Act::Move, fingerId, position}); }
void TouchInput::Release(int fingerId) { queue_.push_back({Act::Release, fingerId, {}}); }
void TouchInput::Cancel(int fingerId) { queue_.push_back({Act::Cancel, fingerId, {}}); }

void TouchInput::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) {
    Log::Error("Screen size " + std::to_string(width) + " x " + std::to_string(height) + " refused: each side must be 1 to 16384");
    return;
  }
  screenWidth_ = width;
  screenHeight_ = height;
}

void TouchInput::BeginFrame(World& world) {
  // Last frame's ended touches are gone.
  std::erase_if(touches_, [](const Held& h) {
    return h.touch.phase == TouchPhase::Ended || h.touch.phase == TouchPhase::Canceled;
  });
  // Taken before any action is applied, since deltaPosition is measured from it.
  for (Held& h : touches_) h.before = h.touch.position;

  // Apply the queued actions in order; a finger that begins or ends this frame keeps the rest of
  // its actions for later frames, so each phase is seen.
  std::vector<int>& settled = settled_;  // fingers with a Began or Ended this frame, or with deferred actions
  std::deque<Action>& later = later_;
  settled.clear();
  later.clear();
  // Press, Move and Release of one finger queued together take two frames: the first applies the
  // Press and defers the rest, the second applies both and shows Ended with the movement in
  // deltaPosition.
  for (const Action& a : queue_) {
    if (std::find(settled.begin(), settled.end(), a.finger) != settled.end()) {
      later.push_back(a);
      continue;
    }
    Held* h = Find(a.finger);
    switch (a.act) {
      case Act::Press:
        if (h) {
          // Several moves in one frame collapse into the last position. A move or release of a
          // finger that is not down is dropped.
          h->touch.position = a.position;  // already down: a move
        } else {
          Held n;
          n.touch = Touch{a.finger, a.position, Vec2(0.0f), TouchPhase::Began};
          n.before = a.position;
          n.began = true;
          n.onUi = UiHitTest(world, a.position);
          touches_.push_back(n);
          settled.push_back(a.finger);
        }
        break;
      case Act::Move:
        if (h) h->touch.position = a.position;
        break;
      case Act::Release:
      case Act::Cancel:
        if (h) {
          h->ended = a.act == Act::Release ? TouchPhase::Ended : TouchPhase::Canceled;
          h->ending = true;
          settled.push_back(a.finger);
        }
        break;
    }
  }
  // Deferred actions become the head of the queue, ahead of whatever is queued before the next
  // frame, so each finger's order holds.
  queue_.swap(later);

  for (Held& h : touches_) {
    Touch& t = h.touch;
    // A new touch keeps its Began phase and zero movement. It cannot also be ending, because its
    // press settled the finger for this frame.
    if (h.began) {
      h.began = false;
      continue;
    }
    t.deltaPosition = t.position - h.before;
    if (h.ending)
      t.phase = h.ended;
    else
      t.phase = t.deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
}

}  // namespace eng
