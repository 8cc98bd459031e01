/*
 * Lays out a scene's UI, routes pointer events to handlers, fills a draw list and clicks buttons
 * by path. A flattened copy of each root canvas's object tree (nodes_, parts_, trees_) is kept
 * until the scene's structure version changes; layout, raycasts and drawing all run over it.
 * input() and fill() call layout() first, while raycasts rely on the positions it last applied.
 * inner_ holds one rectangle per node, written parents first so that children can read it. A press
 * lives in pressed_ and pressHandlers_ from one event to the next.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Disabled handlers do not count, so an object whose handlers are all disabled lets a press pass
// on to its parents.
std::vector<PointerHandler*> handlersOn(const GameObject& o) {
  std::vector<PointerHandler*> out;
  for (PointerHandler* h : o.getComponents<PointerHandler>())
    if (h->enabled()) out.push_back(h);
  return out;
}

// Element pixels (own units times the element's scale) and the rest of the matrix, as the draw list
// wants them; zero scale draws nothing.
bool pixelSpace(const RectTransform& r, const Rect& local, Rect& rect, glm::mat3& toScreen, float& scale) {
  const glm::mat3 m = r.screenMatrix();
  // The determinant is the factor by which the matrix scales areas, so its root is one length
  // scale even under rotation or uneven scaling: 4 by 1 gives 2.
  const float det = m[0].x * m[1].y - m[1].x * m[0].y;
  scale = std::sqrt(std::abs(det));
  if (scale < 1e-6f) return false;
  rect = {local.x * scale, local.y * scale, local.width * scale, local.height * scale};
  // Dividing the axes by scale cancels the enlargement of rect, so corners land where m would put
  // them. With a plain scale of 2, a 100 x 50 element becomes 200 x 100 and toScreen keeps unit
  // axes.
  toScreen = m * glm::mat3(glm::vec3(1.0f / scale, 0, 0), glm::vec3(0, 1.0f / scale, 0), glm::vec3(0, 0, 1));
  return true;
}

// `r` is g's RectTransform and `local` its rect(); `text` and `image` are g as what it is, or null.
void emit(Graphic& g, const RectTransform* r, const Text* text, const UiImage* image, const Rect& local,
          UiDrawList& list) {
  if (!r) return;
  const Color color = g.drawColor();
  if (color.a <= 0.0f) return;  // invisible press blockers cost no draw
  Rect rect;
  glm::mat3 toScreen;
  float scale = 1.0f;
  if (!pixelSpace(*r, local, rect, toScreen, scale) || rect.empty()) return;

  if (text) {
    if (text->text().empty()) return;
    list.text(rect, text->text(), text->fontSize() * scale, color, text->alignment(), text->wrap(), nullptr,
              toScreen);
    return;
  }
  // Any other kind of Graphic draws nothing, though it can still be a raycast target.
  if (!image) return;
  if (auto sprite = image->resolvedSprite()) {
    list.rect(rect, color, std::move(sprite), image->imageType(), scale, toScreen);
    return;
  }
  const float side = std::min(rect.width, rect.height);
  switch (image->shape()) {
    case ImageShape::Rectangle:
      list.rect(rect, color, nullptr, ImageType::Simple, 1.0f, toScreen);
      break;
    case ImageShape::RoundedRectangle: {
      // At most half the shorter side, so that opposite corners do not overlap: a 200 x 20 pixel
      // element asking for 16 gets 10. The radius already includes scale, hence the 1.0f passed
      // below.
      const float radius = std::min(image->cornerRadius() * scale, 0.5f * side);
      list.rect(rect, color, Sprite::roundedRect(static_cast<int>(std::lround(radius))), ImageType::Sliced,
                1.0f, toScreen);
      break;
    }
    case ImageShape::Circle:
      // Generated for the shorter side and stretched over the whole rectangle, which makes an
      // ellipse when the sides differ.
      list.rect(rect, color, Sprite::circle(static_cast<int>(std::lround(side))), ImageType::Simple, 1.0f,
                toScreen);
      break;
  }
}

// A line under a canvas: its points are in its object's local space (where the map's points are laid
// out), its width in canvas units.
void emitLine(const LineRenderer& line, UiDrawList& list) {
  if (line.positionCount() < 2 || line.width <= 0.0f || line.color.a <= 0.0f) return;
  const glm::mat4 world = line.transform().localToWorldMatrix();
  // Same area-based scale as in pixelSpace(), taken from the x and y axes. The points go through
  // the full matrix, so the width has to be scaled separately.
  const float scale = std::sqrt(std::abs(world[0].x * world[1].y - world[1].x * world[0].y));
  if (scale < 1e-6f) return;
  std::vector<glm::vec2> points;
  points.reserve(line.positions().size());
  for (const glm::vec3& p : line.positions()) points.emplace_back(world * glm::vec4(p, 1.0f));
  list.line(std::move(points), line.width * scale, line.color);
}

}  // namespace

// The result is the member canvases_ itself, so another call rewrites the list a caller is still
// walking.
const std::vector<Canvas*>& UiSystem::rootCanvases() const {
  // Kept between calls: asked several times a frame, and nothing that walks them asks again.
  std::vector<Canvas*>& out = canvases_;
  out.clear();
  for (Canvas* c : scene_.found<Canvas>())
    if (c->enabled() && c->isRootCanvas()) out.push_back(c);
  // Stable by insertion: a few canvases, and std::stable_sort would take a buffer from the heap.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->sortOrder() < out[j - 1]->sortOrder(); --j)
      std::swap(out[j], out[j - 1]);
  // The swap needs a strictly smaller order, so ties keep the order they were found in: 2, 1, 2
  // becomes 1, 2, 2 with the first 2 still ahead of the second.
  return out;
}

namespace {

// One element's part of a layout pass, given the rectangle it lies in (what its RectTransform's
// parentRect() gives); answers the rectangle its children lie in, so that no element's rectangle is
// worked out again from its canvas.
Rect layoutElement(GameObject& o, Canvas* rootCanvas, RectTransform* r, LayoutGroup* g, const Rect& outer) {
  // The order matters: the canvas settles its own rectangle, then the element is placed, and only
  // then does the group arrange children inside it.
  if (rootCanvas) rootCanvas->refresh();
  if (r) r->applyPosition(outer);
  if (g && o.activeSelf() && g->enabled()) g->arrange();
  // An object with neither a root canvas nor a RectTransform hands its children an empty
  // rectangle.
  return rootCanvas ? rootCanvas->rect() : r ? r->rect(outer) : Rect{};
}

void layoutIn(GameObject& o, const Rect& outer) {
  if (o.destroying()) return;
  Canvas* c = o.getComponent<Canvas>();
  const Rect inner = layoutElement(o, c && c->isRootCanvas() ? c : nullptr, o.getComponent<RectTransform>(),
                                   o.getComponent<LayoutGroup>(), outer);
  for (Transform* child : o.transform().children()) layoutIn(child->gameObject(), inner);
}

}  // namespace

// Lays out one subtree at once by walking the live objects, so it does not depend on the kept
// nodes. The starting rectangle is worked out from the parent here and handed down from there.
void UiSystem::layoutTree(GameObject& root) {
  if (root.destroying()) return;
  const RectTransform* r = root.getComponent<RectTransform>();
  layoutIn(root, r ? r->parentRect() : Rect{});
}

// Appends o and its descendants depth first, so a subtree is the index range from its node up to
// `end`. A root with children A (holding B) and C gets indices 0 to 3 with ends 4, 3, 3, 4.
// Inactive objects are recorded too; walk() skips them.
void UiSystem::collect(GameObject& o, std::uint32_t parent) const {
  if (o.destroying()) return;
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  Canvas* c = o.getComponent<Canvas>();
  Node node{&o,
            o.getComponent<RectTransform>(),
            c && c->isRootCanvas() ? c : nullptr,
            o.getComponent<LayoutGroup>(),
            o.getComponent<RectMask>(),
            parent,
            0,
            static_cast<std::uint32_t>(parts_.size()),
            0};
  // The kind is found once here, which spares walks a dynamic_cast per graphic. An object's parts
  // are added before its children's, so they stay contiguous.
  for (Graphic* g : o.componentsOf<Graphic>())
    parts_.push_back({dynamic_cast<Text*>(g)      ? Part::Kind::Text
                      : dynamic_cast<UiImage*>(g) ? Part::Kind::Image
                                                  : Part::Kind::OtherGraphic,
                      g});
  for (LineRenderer* l : o.componentsOf<LineRenderer>()) parts_.push_back({Part::Kind::Line, l});
  node.partCount = static_cast<std::uint32_t>(parts_.size()) - node.firstPart;
  nodes_.push_back(node);
  for (Transform* child : o.transform().children()) collect(child->gameObject(), index);
  // Written through the index because the recursion may have reallocated nodes_.
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

// Rebuilds the trees of all root canvases together when the structure version has moved. The
// reference points into trees_ and lasts until the next rebuild.
const UiSystem::Tree& UiSystem::treeOf(const Canvas& canvas) const {
  const unsigned long long version = scene_.structureVersion();
#ifdef VORLAITH_VERIFY_CACHES
  // Checking build: the kept tree is set aside and rebuilt on each call, and a difference under an
  // unchanged version is reported as a mismatch.
  const bool kept = nodesVersion_ == version;
  const std::vector<Node> keptNodes = nodes_;
  const std::vector<Part> keptParts = parts_;
  nodesVersion_ = 0;
#endif
  if (nodesVersion_ != version) {
    nodes_.clear();
    parts_.clear();
    trees_.clear();
    // Disabled root canvases are included, as enabled() is tested on each rootCanvases() call
    // instead.
    for (Canvas* c : scene_.found<Canvas>())
      if (c->isRootCanvas()) {
        const auto begin = static_cast<std::uint32_t>(nodes_.size());
        collect(c->gameObject(), kNoParent);
        trees_.push_back({c, begin, static_cast<std::uint32_t>(nodes_.size())});
      }
    inner_.resize(nodes_.size());
    nodesVersion_ = version;
  }
#ifdef VORLAITH_VERIFY_CACHES
  const auto sameNode = [](const Node& a, const Node& b) {
    return a.object == b.object && a.rect == b.rect && a.rootCanvas == b.rootCanvas && a.group == b.group &&
           a.mask == b.mask && a.parent == b.parent && a.end == b.end && a.firstPart == b.firstPart &&
           a.partCount == b.partCount;
  };
  const auto samePart = [](const Part& a, const Part& b) {
    return a.kind == b.kind && a.component == b.component;
  };
  if (kept && (!std::equal(keptNodes.begin(), keptNodes.end(), nodes_.begin(), nodes_.end(), sameNode) ||
               !std::equal(keptParts.begin(), keptParts.end(), parts_.begin(), parts_.end(), samePart)))
    cacheMismatch("UI tree", typeid(canvas));
#endif
  for (const Tree& t : trees_)
    if (t.canvas == &canvas) return t;
  // An empty range, so loops over it do nothing for a canvas that has no tree.
  static const Tree kNone{nullptr, 0, 0};
  return kNone;
}

void UiSystem::layout() {
  for (Canvas* c : rootCanvases()) {
    const Tree& tree = treeOf(*c);
    for (std::uint32_t i = tree.begin; i < tree.end; ++i) {
      const Node& n = nodes_[i];
      // A parent's index is lower than its children's, so its rectangle has been written by now.
      const Rect outer = n.parent != kNoParent ? inner_[n.parent] : n.rect ? n.rect->parentRect() : Rect{};
      inner_[i] = layoutElement(*n.object, n.rootCanvas, n.rect, n.group, outer);
    }
  }
}

void UiSystem::input() {
  // Hit tests below read positions, so these must be current before the first event is routed.
  layout();
  route(Input::instance().pointerEvents());
}

// Visits the active part of a tree in drawing order, parents before children, and tracks the clip
// in force. v.graphic must be set; the other callbacks may be empty.
void UiSystem::walk(const Tree& tree, const Visit& v) const {
  Clip clip;
  clips_.clear();
  auto popTo = [&](std::uint32_t at) {
    // Each entry holds the end of a mask's subtree and the clip from before it. A mask at node 2
    // with end 5 covers nodes 2 to 4 and is popped on reaching 5.
    while (!clips_.empty() && clips_.back().first <= at) {
      clip = clips_.back().second;
      clips_.pop_back();
      if (v.popClip) v.popClip();
    }
  };
  for (std::uint32_t i = tree.begin; i < tree.end;) {
    popTo(i);
    const Node& n = nodes_[i];
    if (!n.object->activeSelf() || n.object->destroying()) {
      // Jumps over the whole subtree, which is why activeSelf() is enough for the nodes below.
      i = n.end;
      continue;
    }
    const Rect outer = n.parent != kNoParent ? inner_[n.parent] : Rect{};
    const Rect own = n.rect ? n.rect->rect(outer) : n.rootCanvas ? n.rootCanvas->rect() : Rect{};
    // Refreshed here as well, since a raycast between two events does not run layout() and a
    // handler may have resized something.
    inner_[i] = own;
    if (n.mask && n.mask->enabled() && n.rect) {
      // A bounding box in screen pixels, so a rotated mask clips to the upright box around it.
      const Rect shown = n.rect->screenRect();
      clips_.emplace_back(n.end, clip);
      // Nested masks narrow the clip given to v.graphic, whereas v.pushClip receives each mask's
      // own rectangle. The mask object's own graphics come after this and are clipped too.
      clip.rect = clip.on ? Rect::intersect(clip.rect, shown) : shown;
      clip.on = true;
      if (v.pushClip) v.pushClip(shown);
    }
    for (std::uint32_t p = n.firstPart; p < n.firstPart + n.partCount; ++p) {
      const Part& part = parts_[p];
      if (!part.component->enabled()) continue;
      if (part.kind != Part::Kind::Line)
        v.graphic(static_cast<Graphic&>(*part.component), n.rect, part.kind, clip, own);
      else if (v.line)
        v.line(static_cast<const LineRenderer&>(*part.component));
    }
    ++i;
  }
  // Closes masks whose subtree reaches the end of the tree, so each push gets its pop.
  popTo(tree.end);
}

// Targets come in drawing order across canvases. Colour plays no part, so a fully transparent
// graphic still catches presses.
std::vector<UiSystem::Element> UiSystem::raycastTargets() const {
  std::vector<Element> out;
  Visit v;
  v.graphic = [&](Graphic& g, const RectTransform* r, Part::Kind, const Clip& clip, const Rect&) {
    if (g.raycastTarget() && r) out.push_back({&g, clip.on, clip.rect});
  };
  for (Canvas* c : rootCanvases()) walk(treeOf(*c), v);
  return out;
}

Graphic* UiSystem::raycast(const glm::vec2& p) const {
  const std::vector<Element> targets = raycastTargets();
  // Backwards, so the graphic drawn last, on top, wins.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->clipped && !it->clip.contains(p)) continue;
    if (it->graphic->rectTransform()->containsScreenPoint(p)) return it->graphic;
  }
  return nullptr;
}

// The topmost graphic alone decides: the press climbs from it to the nearest object with an
// enabled handler. When there is none the result is null, and whatever lies behind stays blocked.
GameObject* UiSystem::pressTargetAt(const glm::vec2& p) const {
  Graphic* hit = raycast(p);
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->parent())
    if (!handlersOn(t->gameObject()).empty()) return &t->gameObject();
  return nullptr;
}

PointerEventData UiSystem::eventData(const glm::vec2& at) {
  PointerEventData e;
  e.position = at;
  e.pressPosition = pressPosition_;
  e.delta = at - lastPosition_;
  // The test of pressed_ keeps a null target from matching an empty or destroyed press. The
  // raycast is made afresh, so the answer follows UI that moved since the press.
  e.overPressed = pressed_ && pressTargetAt(at) == pressed_.get();
  return e;
}

void UiSystem::route(const std::vector<PointerEvent>& events) {
  // Handlers may hide, destroy or rebuild UI while we dispatch: work on handles and check each call.
  auto each = [this](const auto& call) {
    // A copy, since a handler may cause pressHandlers_ to change during the loop.
    const std::vector<Ref<PointerHandler>> handlers = pressHandlers_;
    for (const Ref<PointerHandler>& h : handlers)
      if (h && h->isActiveAndEnabled()) call(*h);
  };
  for (const PointerEvent& e : events) {
    // Handlers that read Input see this event's place, not the frame's last.
    const Input::HandingOut inHand(Input::instance(), e);
    switch (e.phase) {
      case PointerEvent::Phase::Down: {
        // A second press without a release ends the first with pointerUp and no click. It happens
        // before pressPosition_ changes, so those handlers still see their own press point.
        if (pressed_) {
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerUp(data); });
        }
        pressHandlers_.clear();
        pressPosition_ = e.position;
        GameObject* target = pressTargetAt(e.position);
        // Set before eventData(), which compares against it for overPressed.
        pressed_ = Ref<GameObject>(target);
        if (target) {
          for (PointerHandler* h : handlersOn(*target)) pressHandlers_.emplace_back(h);
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerDown(data); });
        }
        break;
      }
      case PointerEvent::Phase::Move:
        // Moves go to the object that was pressed, wherever the pointer is now; without a press
        // they are dropped.
        if (pressed_) {
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerDrag(data); });
        }
        break;
      case PointerEvent::Phase::Up:
        if (pressed_) {
          // Taken before pointerUp runs, so a handler that moves the UI does not change whether
          // this counts as a click. Releasing elsewhere or a cancelled event gives pointerUp
          // alone.
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerUp(data); });
          if (data.overPressed && !e.cancelled) each([&](PointerHandler& h) { h.pointerClick(data); });
        }
        pressed_ = nullptr;
        pressHandlers_.clear();
        break;
    }
    // Updated after dispatch so that delta spans two events: from (10, 10) to (14, 10) it is (4,
    // 0).
    lastPosition_ = e.position;
  }
}

void UiSystem::fill(UiDrawList& list) {
  layout();
  Visit v;
  v.graphic = [&](Graphic& g, const RectTransform* r, Part::Kind kind, const Clip&, const Rect& own) {
    emit(g, r, kind == Part::Kind::Text ? static_cast<const Text*>(&g) : nullptr,
         kind == Part::Kind::Image ? static_cast<const UiImage*>(&g) : nullptr, own, list);
  };
  v.line = [&](const LineRenderer& l) { emitLine(l, list); };
  v.pushClip = [&](const Rect& r) { list.pushClip(r); };
  v.popClip = [&] { list.popClip(); };
  // Canvases with a higher sort order are walked later and so are drawn over the others.
  for (Canvas* c : rootCanvases()) walk(treeOf(*c), v);
}

// Tells whether a press at the button's centre would reach it, and otherwise gives the first
// reason why not. The centre and visibility are filled in before the refusals, so a disabled
// button still reports them; an inactive one does not.
UiSystem::ButtonView UiSystem::inspect(GameObject& object) {
  ButtonView view;
  const std::string name = object.path();
  auto refuse = [&view](std::string why) {
    view.why = std::move(why);
    return view;
  };
  Button* button = object.getComponent<Button>();
  if (!button) return refuse("\"" + name + "\" has no Button");
  const RectTransform* r = object.getComponent<RectTransform>();
  if (!r) return refuse("\"" + name + "\" has no RectTransform");
  if (object.activeInHierarchy()) {
    layout();
    const Rect own = r->rect();
    view.centre = glm::vec2(r->screenMatrix() * glm::vec3(own.center(), 1.0f));
    const Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The centre alone decides: a button partly off screen counts as visible while its middle is
    // inside.
    view.visible = !own.empty() && screen.contains(view.centre);
  }
  if (!object.activeInHierarchy()) return refuse("\"" + name + "\" is hidden (inactive)");
  if (!button->enabled()) return refuse("\"" + name + "\": its Button is disabled");
  if (!button->interactable()) return refuse("\"" + name + "\" is not interactable");
  if (!view.visible) return refuse("\"" + name + "\" is off screen");
  // A label on the button passes, because its press climbs to the button. The second raycast
  // separates a covering graphic from no hit at all.
  if (GameObject* target = pressTargetAt(view.centre); target != &object) {
    if (Graphic* hit = raycast(view.centre))
      return refuse("\"" + name + "\" is covered by \"" + hit->gameObject().path() + "\"");
    return refuse("\"" + name + "\" has no raycast target at its centre (or it is clipped)");
  }
  view.interactable = true;
  return view;
}

// Feeds the pointer events to Input and calls no handler itself, so success means the click was
// fed; the handlers run when input() routes it.
UiSystem::ClickResult UiSystem::click(std::string_view path) {
  GameObject* object = scene_.find(path);
  if (!object) return ClickResult{false, "no object at \"" + std::string(path) + "\""};
  const ButtonView view = inspect(*object);
  if (!view.interactable) return ClickResult{false, view.why};
  Input& input = Input::instance();
  input.feedPointerMove(view.centre.x, view.centre.y);
  input.feedPointerDown(view.centre.x, view.centre.y);
  input.feedPointerUp(view.centre.x, view.centre.y);
  return {true, {}};
}

}  // namespace engine
