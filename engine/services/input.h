#pragma once
// Touch input, as a phone reports it, driven by the play scripts and tests.
//
// TouchInput is the world's touch screen. Scripts press, move and lift fingers at any moment
// (Press, MoveTo, Release, Cancel); the touches that components read change only at frame
// boundaries, at the start of each frame, like a device's:
//   - a pressed finger appears as Began for one frame (deltaPosition 0);
//   - then each frame it is Moved (deltaPosition = its movement since the previous frame) or
//     Stationary (it did not move);
//   - a lifted (or cancelled) finger is Ended (Canceled) for one frame, then gone.
// Each finger shows at most one Began or one Ended a frame: a press and a release between the
// same two frames still give a Began frame and then an Ended frame, and a move that follows a
// press in the same gap shows as Moved in the frame after the Began. Touches are listed in the
// order their fingers went down. Positions are pixels from the screen's bottom-left corner.
// Whether a touch started on a button or slider is recorded as it begins (see UiInput).
//
// The screen size (default 1920 x 1080) is the setting the cameras' aspect and the screen image
// of Graphics follow.

#include <deque>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class TouchInput : public Service {
 public:
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Checked: an index outside 0..touchCount()-1 raises a Fault.
  const Touch& GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;
  // True while the touch of that finger lasts, when it began on a button or slider.
  bool BeganOnUi(int fingerId) const;

  // Simulation controls; they take effect at the start of the next frame.
  void Press(int fingerId, Vec2 position);
  void MoveTo(int fingerId, Vec2 position);
  void Release(int fingerId);
  void Cancel(int fingerId);
  bool pending() const { return !queue_.empty(); }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Sizes outside 1..16384 are refused (logged).
  void SetScreenSize(int width, int height);

  void BeginFrame(World& world) override;

 private:
  enum class Act { Press, Move, Release, Cancel };
  struct Action {
    Act act;
    int finger;
    Vec2 position;
  };
  struct Held {
    Touch touch;
    Vec2 before{0.0f};  // position at the end of the previous frame
    bool onUi = false;
    bool began = false;   // appeared this frame
    bool ending = false;  // lifted or cancelled this frame
    TouchPhase ended = TouchPhase::Ended;
  };
  Held* Find(int finger);

  std::vector<Held> touches_;
  std::deque<Action> queue_;
  // Scratch of BeginFrame, kept so that a frame allocates nothing.
  std::vector<int> settled_;
  std::deque<Action> later_;
  int screenWidth_ = 1920;
  int screenHeight_ = 1080;
};

}  // namespace eng
