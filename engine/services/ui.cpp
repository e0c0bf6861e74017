/*
 * Turns changes and taps on widgets into trace notices and binding calls. TextInput and Slider
 * compare first, then store the new value, notify the world if it is observed, and fire their
 * bindings last, so an operation that reads the widget already sees the new state. FireWithValue
 * is the step they share for passing that value on. Pointer tests stand apart: UiInput joins
 * script marks with what TouchInput says of the touch, while UiHitTest scans the widgets'
 * rectangles.
 */
#include "engine/services/ui.h"

#include <cmath>

#include "engine/services/drag_area.h"
#include "engine/services/input.h"
#include "engine/core/scene_object.h"

namespace eng {

ROADHAUL_REGISTER(Text)
ROADHAUL_REGISTER(TextInput)
ROADHAUL_REGISTER(Slider)
ROADHAUL_REGISTER(Button)
ROADHAUL_REGISTER(Image)

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text).Field("color", &Text::color).Op("SetText", &Text::SetText);
}

void TextInput::Describe(TypeBuilder<TextInput>& t) {
  t.Field("text", &TextInput::text)
      .Field("interactable", &TextInput::interactable)
      .Field("onChanged", &TextInput::onChanged)
      .Op("SetText", &TextInput::SetText);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("screenRect", &Slider::screenRect)
      .Op("SetValue", &Slider::SetValue);
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Field("screenRect", &Button::screenRect)
      .Op("Press", &Button::Tap);
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color)
      .Field("fillAmount", &Image::fillAmount)
      .Field("sprite", &Image::sprite)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

bool FireWithValue(const Binding& binding, const OpArg& value) {
  Component* c = binding.target.get();
  const OperationInfo* op = c ? c->type().FindOperation(binding.operation) : nullptr;
  // Both the operation and the scene's argument must suit the value. Otherwise, as with an absent
  // target or an unknown operation, the binding fires just as the scene wrote it.
  if (op && op->arg == value.kind && (binding.arg.kind == ArgKind::None || binding.arg.kind == value.kind)) {
    // The value goes into a copy, so the caller's binding keeps its own argument.
    Binding live = binding;
    live.arg = value;
    return live.Fire();
  }
  return binding.Fire();
}

// ---- Text

void Text::Shown() {
  if (text == shown_) return;
  // Updated even when nobody observes, so an observer that arrives later is not told of an old
  // change. It also stops the late-frame check from tracing a SetText a second time.
  shown_ = text;
  if (world().observed()) world().Notify("ui.text", object().Path(), text);
}

void Text::SetText(std::string value) {
  text = std::move(value);
  Shown();
}

// Takes the current text as already traced, so neither the initial text nor an edit made while
// disabled is reported on enabling.
void Text::OnEnable() { shown_ = text; }
void Text::OnLateFrame() { Shown(); }

// ---- TextInput

void TextInput::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  World& w = world();
  if (w.observed()) w.Notify("ui.text", object().Path(), text);
  if (!onChanged.target && onChanged.operation.empty()) return;
  const Binding b = onChanged;  // the operation may rebind the field
  FireWithValue(b, OpArg::String(text));
}

// ---- Slider

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order; a slider from 10 down to 0 still clamps to 0..10.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  return std::clamp(v, lo, hi);
}

void Slider::SetValueWithoutNotify(float v) {
  // Clamping would let NaN through, since its comparisons are all false.
  if (std::isnan(v)) return;
  value = Clamp(v);
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  const float next = Clamp(v);
  // Compares after clamping: a slider already at its maximum of 1 ignores a request for 5 and
  // fires nothing.
  if (next == value) return;
  // Stored before any binding fires, so an operation that sets the same value again returns early
  // instead of recursing.
  value = next;
  World& w = world();
  if (w.observed()) w.Notify("ui.slider", object().Path(), OpArg::Float(next).ToString());
  const List<Binding> bindings = onValueChanged;
  // Fixed before the loop, so each binding gets this value even if an earlier one moves the slider
  // again.
  const OpArg arg = OpArg::Float(next);
  for (const Binding& b : bindings) FireWithValue(b, arg);
}

// True means the drag was accepted, not that the value moved.
bool Slider::DragTo(float v) {
  if (!ActiveAndEnabled() || !interactable) return false;
  SetValue(v);
  return true;
}

// ---- Button

bool Button::Press() {
  // Tested once, before the loop: an operation that disables the button does not stop the
  // remaining bindings.
  if (!ActiveAndEnabled() || !interactable) return false;
  World& w = world();
  if (w.observed()) w.Notify("ui.click", object().Path());
  const List<Binding> bindings = onClick;
  for (const Binding& b : bindings) b.Fire();
  return true;
}

// ---- Image

void Image::SetFillAmount(float v) {
  if (std::isnan(v)) return;
  fillAmount = std::clamp(v, 0.0f, 1.0f);
}

// ---- UiInput

bool UiInput::IsPointerOverUi(int fingerId) const {
  // Marks are checked first and count even without a current world. Clearing one does not by
  // itself make the answer false, as the touch may have begun on a widget.
  if (marked_.contains(fingerId)) return true;
  World* w = World::CurrentOrNull();
  return w && w->service<TouchInput>().BeganOnUi(fingerId);
}

void UiInput::SetPointerOverUi(int fingerId, bool over) {
  if (over)
    marked_.insert(fingerId);
  else
    marked_.erase(fingerId);
}

// Ignores `interactable`, so a greyed-out button or slider still covers what lies beneath it.
bool UiHitTest(World& world, Vec2 p) {
  for (Button* b : world.FindComponents<Button>())
    if (b->ActiveAndEnabled() && b->screenRect.Contains(p)) return true;
  for (Slider* s : world.FindComponents<Slider>())
    if (s->ActiveAndEnabled() && s->screenRect.Contains(p)) return true;
  for (DragArea* d : world.FindComponents<DragArea>())
    if (d->ActiveAndEnabled() && d->screenRect.Contains(p)) return true;
  return false;
}

}  // namespace eng
