#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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
class LayoutGroup;
class LineRenderer;
class RectMask;
class RectTransform;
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
  // The root canvases' trees flattened depth first in sibling order, inactive parts included, destroyed
  // ones left out; kept while the scene's structure stays, so a frame's passes look nothing up.
  struct Node {
    GameObject* object;
    RectTransform* rect;
    Canvas* rootCanvas;  // its own canvas when no canvas stands above it
    LayoutGroup* group;
    RectMask* mask;
    std::uint32_t parent;  // kNoParent for a tree's root
    std::uint32_t end;     // one past the last node of its subtree
    std::uint32_t firstPart, partCount;
  };
  // What an element draws, in the order the walk hands it on.
  struct Part {
    enum class Kind : std::uint8_t { Text, Image, OtherGraphic, Line };
    Kind kind;
    Component* component;
  };
  struct Tree {
    const Canvas* canvas;
    std::uint32_t begin, end;
  };
  static constexpr std::uint32_t kNoParent = 0xffffffffu;
  struct Clip {
    bool on = false;
    Rect rect;
  };
  struct Visit {
    // With its element's RectTransform (or null) and rectangle.
    std::function<void(Graphic&, const RectTransform*, Part::Kind, const Clip&, const Rect&)> graphic;
    std::function<void(const LineRenderer&)> line;
    std::function<void(const Rect&)> pushClip;
    std::function<void()> popClip;
  };

  const std::vector<Canvas*>& rootCanvases() const;
  const Tree& treeOf(const Canvas& canvas) const;
  void collect(GameObject& object, std::uint32_t parent) const;
  // The shown elements of a tree, as drawn: inactive objects and disabled components are skipped.
  void walk(const Tree& tree, const Visit& visit) const;
  std::vector<Element> raycastTargets() const;
  PointerEventData eventData(const glm::vec2& at);

  Scene& scene_;
  mutable std::vector<Canvas*> canvases_;
  mutable unsigned long long nodesVersion_ = 0;
  mutable std::vector<Node> nodes_;
  mutable std::vector<Part> parts_;
  mutable std::vector<Tree> trees_;
  // Per node, for the pass under way: the rectangle its children lie in.
  mutable std::vector<Rect> inner_;
  mutable std::vector<std::pair<std::uint32_t, Clip>> clips_;
  Ref<GameObject> pressed_;
  std::vector<Ref<PointerHandler>> pressHandlers_;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};
};

}  // namespace engine
