#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/Input.h"
#include "engine/render/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;

// The scene's UI: lays the canvases out, routes the primary pointer to UI elements at the start of each
// frame (the frame loop's input stage, right after the platform's events are latched into Input), and
// fills the renderer's draw list.
//
// Order: root canvases by sort order (then scene order), each depth first in sibling order (images, texts
// and line renderers, whose points are in their object's local space); later draws
// on top. A press goes to the topmost raycast target under the pointer (active, enabled, inside every
// mask above it); its object, or the nearest one above it with an enabled PointerHandler, takes the press.
// A raycast target without any handler above it still takes the press, so nothing under it gets it.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  void input() override;

  // Canvases placed for the screen, positions and layout groups applied.
  void layout();
  // One subtree (inactive parts included; inactive layout groups do not arrange).
  static void layoutTree(GameObject& root);

  // Dispatches pointer events (Input's events of this frame, normally).
  void route(const std::vector<PointerEvent>& events);

  // The topmost raycast target at p (screen pixels), or null.
  Graphic* raycast(const glm::vec2& p) const;
  // The object that a press at p would go to, or null.
  GameObject* pressTargetAt(const glm::vec2& p) const;
  // The object holding the current press, or null.
  GameObject* pressedObject() const { return pressed_.get(); }

  // Lays out, then appends this frame's items.
  void fill(UiDrawList& list);

  // Clicks a button the way a finger would: checks that it can be clicked (exists, shown, enabled,
  // interactable, on screen, not covered at its centre), then feeds a press and a release at its centre to
  // Input. They are routed at the start of the next frame. On refusal nothing is fed.
  struct ClickResult {
    bool ok = false;
    std::string error;
  };
  ClickResult click(std::string_view path);

  // What a player sees of a button without pressing it: shown (active and on screen, its rectangle's centre
  // inside the screen), and whether a click would be taken (the same tests as click; the refusal in `why`).
  struct ButtonView {
    bool visible = false;
    bool interactable = false;
    glm::vec2 centre{0.0f};
    std::string why;
  };
  ButtonView inspect(GameObject& object);

 private:
  struct Element {
    Graphic* graphic;
    bool clipped;
    Rect clip;
  };

  const std::vector<Canvas*>& rootCanvases() const;
  std::vector<Element> raycastTargets() const;
  PointerEventData eventData(const glm::vec2& at);

  Scene& scene_;
  mutable std::vector<Canvas*> canvases_;
  Ref<GameObject> pressed_;
  std::vector<Ref<PointerHandler>> pressHandlers_;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};
};

}  // namespace engine
