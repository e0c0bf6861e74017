#pragma once
// User-interface widgets and the pointer-over-interface test.
//
// Text: a label. Its `text` is what the player reads; SetText traces "ui.text" when the text
// changes, and a direct write to `text` is traced at the end of the frame it happened in.
// TextInput: a text field the player types into; SetText (the player typing, or code) fires the
// optional `onChanged` binding when the text changes.
// Slider: `value` between `minValue` and `maxValue` (either order). SetValue clamps, and when
// the value changes traces "ui.slider" and fires every binding of `onValueChanged` in order.
// A binding whose operation takes a float receives the new value as its argument, unless the
// scene bound it with a fixed argument of another kind; a binding whose operation takes no
// argument is simply called. (TextInput does the same with the text and string operations.)
// SetValueWithoutNotify moves the value silently. NaN is refused.
// Button: Press() is a player's tap: when the button is active, enabled and interactable it
// fires the bindings of `onClick` in order. Each runs inside the fault guard: a fault in one is
// logged against its target and the next ones still run, as a scene's other listeners do.
// `interactable` only gates the player (Press, Slider::DragTo); code can always set values.
// Image: colour, fill amount 0..1 and sprite; its scale is its object's local scale.
//
// Bindings are fired from a copy of the list, so an operation may change the list it came from.
//
// UiInput answers whether a finger is over the interface: when a script marked it so, or when
// its current touch began inside the `screenRect` of an active, enabled button, slider or drag
// area (pixels from the screen's bottom-left corner; an empty rect is not on screen).

#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fault.h"
#include "engine/core/rect.h"
#include "engine/core/registry.h"
#include "engine/services/texture.h"
#include "engine/scene/world.h"

namespace eng {

class Text : public Component {
  ROADHAUL_COMPONENT(Text)
 public:
  static void Describe(TypeBuilder<Text>& t);

  std::string text;
  Color color{1, 1, 1, 1};

  void SetText(std::string value);

  void OnEnable() override;
  void OnLateFrame() override;

 private:
  void Shown();
  std::string shown_;  // the text last traced
};

class TextInput : public Component {
  ROADHAUL_COMPONENT(TextInput)
 public:
  static void Describe(TypeBuilder<TextInput>& t);

  std::string text;
  bool interactable = true;
  Binding onChanged;  // optional: unset when it has neither a target nor an operation

  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value) { text = std::move(value); }
};

class Slider : public Component {
  ROADHAUL_COMPONENT(Slider)
 public:
  static void Describe(TypeBuilder<Slider>& t);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool interactable = true;
  List<Binding> onValueChanged;
  Rect screenRect;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The player drags the handle to v: false (and nothing changes) when the slider is not active,
  // enabled and interactable.
  bool DragTo(float v);
  float Clamp(float v) const;
};

class Button : public Component {
  ROADHAUL_COMPONENT(Button)
 public:
  static void Describe(TypeBuilder<Button>& t);

  bool interactable = true;
  List<Binding> onClick;
  Rect screenRect;

  // True when the tap reached the button (its bindings ran, whether or not one faulted).
  bool Press();
  void Tap() { Press(); }  // the "Press" operation
};

class Image : public Component {
  ROADHAUL_COMPONENT(Image)
 public:
  static void Describe(TypeBuilder<Image>& t);

  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;
  Ref<Texture> sprite;

  void SetFillAmount(float v);  // clamped to 0..1; NaN is refused
};

class UiInput : public Service {
 public:
  bool IsPointerOverUi(int fingerId) const;
  // A script's mark; it stays until cleared.
  void SetPointerOverUi(int fingerId, bool over);
  void ClearMarks() { marked_.clear(); }

 private:
  std::set<int> marked_;
};

// True when `screenPosition` lies inside an active, enabled button, slider or drag area of the world.
bool UiHitTest(World& world, Vec2 screenPosition);

// Fires `binding`, handing it `value` when its operation takes that kind of argument and the
// scene gave it no fixed argument of another kind.
bool FireWithValue(const Binding& binding, const OpArg& value);

}  // namespace eng
