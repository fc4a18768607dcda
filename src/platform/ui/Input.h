#pragma once
// Platform input: the one door through which pointers and keys reach the app.
//
// Whoever owns the platform events (the SDL display, the headless script runner, a test) injects
// them with PointerDown / PointerMove / PointerUp / KeyDown / KeyUp. They are queued and handled in
// the frame loop's input phase, in the order they were injected, before any per-frame hook of that
// frame runs; Install() makes a world's input phase do that (a display backend that polls its own
// events calls ProcessQueued() itself after queuing them).
//
//   Input::Install(world);
//   Input::PointerDown({540, 960});
//   Input::PointerUp({540, 960});
//   world.Step(1.0 / 60);  // press, release and click are delivered in this frame
//
// Pointer routing (handlers in PointerEvent.h): each injected pointer event is hit-tested with
// UiRaycaster under the main camera.
//  - Down: the press object (first upwards with a press or release handler) gets OnPointerDown;
//    the click object and the drag object are noted.
//  - Move: nothing unless the pointer is down. Once it is kDragThreshold canvas units (scaled to
//    the screen like the canvas) from where it went down, the drag object gets OnBeginDrag and the
//    click is cancelled; when the press object is another object, it gets its OnPointerUp now
//    (its press has been taken over by the drag). While dragging, every move gives OnDrag.
//    Moves of one pointer queued back to back count as one, the last: a frame samples a pointer
//    once, so a drag sees one step per frame whatever rate the device reports at.
//  - Up: at a new position it is first a move there. Then the press object gets OnPointerUp, the
//    click object OnPointerClick if it is also the first click handler upwards from the element
//    under the pointer now and no drag began, and the drag object OnEndDrag if a drag began.
// Only active components receive events; objects destroyed meanwhile are skipped.
//
// Keys: GetKeyDown(k) is true during the frame in whose input phase k went down (from the input
// phase of that frame to the input phase of the next), GetKeyUp likewise, GetKey while it is held.
// Key repeat is not a new press. The Back key is Escape on the desktop and the system Back on
// Android; the backend maps it.
//
// Traps:
//  - Main thread only; there is no lock. Events injected from inside a handler are handled in the
//    next frame.
//  - A second PointerDown of a pointer that is already down first releases it where it is.
//  - There is no hover: moves of a pointer that is not down are ignored.
//  - The state is process-wide and reset with the process statics; the queue is only drained by a
//    world whose input phase runs it.

#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace rt {

class SceneObject;
class World;

enum class Key { Back };

namespace Input {

// The drag threshold in canvas units of the 1080 x 1920 canvas: the wobble a tap may have and stay
// a tap.
inline constexpr float kDragThreshold = 10;
// The same in screen pixels at the current screen scale.
float DragThresholdPixels();

// Sets `world`'s input phase to ProcessQueued (replacing any handler set before).
void Install(World& world);
// Handles everything queued, in order. What the input phase runs.
void ProcessQueued();

// Injection; positions in screen pixels, origin lower-left, y up (Screen.h).
void PointerDown(glm::vec2 screen, int pointerId = 0);
void PointerMove(glm::vec2 screen, int pointerId = 0);
void PointerUp(glm::vec2 screen, int pointerId = 0);
void KeyDown(Key key);
void KeyUp(Key key);

// Where a script taps an element: the screen point at the centre of the object's UiRect under the
// main camera; none without a rectangle or a camera. Whether that point reaches the element is
// up to the hit test (something may lie on top).
std::optional<glm::vec2> ScreenPointOf(const SceneObject& object);

// Something in front of the app that is not part of it (a full-screen advertisement: on a device an
// activity of its own) takes the key presses for which `taker` returns true: they never reach
// GetKeyDown or GetKey, nor their release GetKeyUp. One taker at a time; nullptr removes it. The
// taker runs in the input phase: work it starts belongs in a later phase.
void SetKeyTaker(std::function<bool(Key)> taker);
// The same for presses: `up` tells whether such a thing is in front of the app now. A press injected
// while it is up belongs to it; if it is gone by the time the press is handled (it ended by itself
// as the finger came down), the press and the rest of its gesture reach nothing. One shield at a
// time; nullptr removes it.
void SetPointerShield(std::function<bool()> up);

bool GetKeyDown(Key key);  // went down in this frame
bool GetKeyUp(Key key);    // went up in this frame
bool GetKey(Key key);      // held
bool IsPointerDown(int pointerId = 0);

}  // namespace Input
}  // namespace rt
