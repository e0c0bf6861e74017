#pragma once
// A drag area: a screen rectangle of the interface that reports finger drags to its bindings,
// as a view that swings when the player drags over it.
//
// A touch that begins inside `screenRect` while the area is active, enabled and interactable is
// followed until it ends. Once it has moved `dragThreshold` pixels or more from where it began,
// the area fires `onBeginDrag` and then `onDrag` in the same frame; after that `onDrag` in every
// frame the finger moves, and `onEndDrag` when it lifts or is cancelled. Each binding whose
// operation takes a UI event receives a pointer event (UiEventData: the finger, its position and
// its movement since the previous frame); other bindings are simply called. One finger at a time.
// Touches that begin on the area count as over the interface (UiHitTest).
// Cost: a look at the touch list each frame while active; nothing is copied.

#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/core/rect.h"
#include "engine/core/registry.h"

namespace eng {

class DragArea : public Component {
  ROADHAUL_COMPONENT(DragArea)
 public:
  static void Describe(TypeBuilder<DragArea>& t);

  Rect screenRect;
  bool interactable = true;
  float dragThreshold = 10.0f;  // pixels
  List<Binding> onBeginDrag;
  List<Binding> onDrag;
  List<Binding> onEndDrag;

  // The finger being followed, or -1.
  int finger() const { return finger_; }
  bool dragging() const { return dragging_; }

  void OnFrame() override;
  void OnDisable() override;

 private:
  void Fire(List<Binding>& bindings, const UiEventData& data);

  int finger_ = -1;
  bool dragging_ = false;
  Vec2 pressedAt_{0.0f};
};

}  // namespace eng
