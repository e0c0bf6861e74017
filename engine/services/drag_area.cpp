/*
 * Turns one finger's touch into begin, drag and end events for a screen rectangle. OnFrame either
 * looks for a new touch to claim or follows the claimed one, and finger_ decides which: -1 means
 * idle. The interactable flag matters only while idle, so clearing it during a drag does not stop
 * that drag.
 */
#include "engine/services/drag_area.h"

#include "engine/services/input.h"
#include "engine/services/ui.h"
#include "engine/scene/world.h"

namespace eng {

ROADHAUL_REGISTER(DragArea)

void DragArea::Describe(TypeBuilder<DragArea>& t) {
  t.Field("screenRect", &DragArea::screenRect)
      .Field("interactable", &DragArea::interactable)
      .Field("dragThreshold", &DragArea::dragThreshold)
      .Field("onBeginDrag", &DragArea::onBeginDrag)
      .Field("onDrag", &DragArea::onDrag)
      .Field("onEndDrag", &DragArea::onEndDrag);
}

void DragArea::Fire(List<Binding>& bindings, const UiEventData& data) {
  const OpArg arg = OpArg::Event(data);
  // By index: an operation may change the list it came from.
  for (size_t k = 0; k < bindings.size(); ++k) FireWithValue(bindings.items()[k], arg);
}

void DragArea::OnFrame() {
  const TouchInput& input = world().service<TouchInput>();
  if (finger_ < 0) {
    if (!interactable) return;
    for (int k = 0; k < input.touchCount(); ++k) {
      const Touch& t = input.GetTouch(k);
      if (t.phase == TouchPhase::Began && screenRect.Contains(t.position)) {
        finger_ = t.fingerId;
        pressedAt_ = t.position;
        dragging_ = false;
        break;
      }
    }
    return;
  }
  const Touch* t = input.FindTouch(finger_);
  // The finger has left the touch list, so there is no event data to report: the state resets and
  // onEndDrag stays silent.
  if (!t) {
    finger_ = -1;
    dragging_ = false;
    return;
  }
  UiEventData e{true, t->fingerId, t->position, t->deltaPosition};
  if (t->phase == TouchPhase::Moved) {
    // Straight distance from the press point, not path length: pressed at (100, 100), a finger at
    // (106, 108) is 10 away and starts the drag.
    if (!dragging_ && glm::length(t->position - pressedAt_) >= dragThreshold) {
      dragging_ = true;
      Fire(onBeginDrag, e);
    }
    if (dragging_) Fire(onDrag, e);
  } else if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    // Cleared before firing, so an operation that reads finger() or dragging() already finds the
    // area idle.
    const bool was = dragging_;
    finger_ = -1;
    dragging_ = false;
    if (was) Fire(onEndDrag, e);
  }
}

void DragArea::OnDisable() {
  finger_ = -1;
  dragging_ = false;
}

}  // namespace eng
