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

struct Clip {
  bool on = false;
  Rect rect;
};

struct Visitor {
  std::function<void(Graphic&, const Clip&, const Rect&)> graphic;  // with its element's rectangle
  std::function<void(const LineRenderer&)> line;
  std::function<void(const Rect&)> pushClip;
  std::function<void()> popClip;
};

// Depth first in sibling order: the drawing order. Inactive objects and disabled components are skipped.
// `outer` is the rectangle o lies in (what its RectTransform's parentRect() gives; any for a root canvas),
// handed down so that no element's rectangle is worked out again from its canvas.
void walk(GameObject& o, Clip clip, const Rect& outer, const Visitor& v) {
  if (!o.activeSelf() || o.destroying()) return;
  const RectTransform* r = o.getComponent<RectTransform>();
  Rect own;
  if (r)
    own = r->rect(outer);
  else if (const Canvas* c = o.getComponent<Canvas>(); c && c->isRootCanvas())
    own = c->rect();
  bool masked = false;
  if (const RectMask* mask = o.getComponent<RectMask>(); mask && mask->enabled()) {
    if (r) {
      const Rect shown = r->screenRect();
      clip.rect = clip.on ? Rect::intersect(clip.rect, shown) : shown;
      clip.on = masked = true;
      if (v.pushClip) v.pushClip(shown);
    }
  }
  for (Graphic* g : o.componentsOf<Graphic>())
    if (g->enabled()) v.graphic(*g, clip, own);
  if (v.line)
    for (LineRenderer* l : o.componentsOf<LineRenderer>())
      if (l->enabled()) v.line(*l);
  for (Transform* child : o.transform().children()) walk(child->gameObject(), clip, own, v);
  if (masked && v.popClip) v.popClip();
}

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
  const float det = m[0].x * m[1].y - m[1].x * m[0].y;
  scale = std::sqrt(std::abs(det));
  if (scale < 1e-6f) return false;
  rect = {local.x * scale, local.y * scale, local.width * scale, local.height * scale};
  toScreen = m * glm::mat3(glm::vec3(1.0f / scale, 0, 0), glm::vec3(0, 1.0f / scale, 0), glm::vec3(0, 0, 1));
  return true;
}

// `local` is the element's rect().
void emit(Graphic& g, const Rect& local, UiDrawList& list) {
  const RectTransform* r = g.rectTransform();
  if (!r) return;
  const Color color = g.drawColor();
  if (color.a <= 0.0f) return;  // invisible press blockers cost no draw
  Rect rect;
  glm::mat3 toScreen;
  float scale = 1.0f;
  if (!pixelSpace(*r, local, rect, toScreen, scale) || rect.empty()) return;

  if (const auto* text = dynamic_cast<const Text*>(&g)) {
    if (text->text().empty()) return;
    list.text(rect, text->text(), text->fontSize() * scale, color, text->alignment(), text->wrap(), nullptr,
              toScreen);
    return;
  }
  const auto* image = dynamic_cast<const UiImage*>(&g);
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
      const float radius = std::min(image->cornerRadius() * scale, 0.5f * side);
      list.rect(rect, color, Sprite::roundedRect(static_cast<int>(std::lround(radius))), ImageType::Sliced,
                1.0f, toScreen);
      break;
    }
    case ImageShape::Circle:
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
  const float scale = std::sqrt(std::abs(world[0].x * world[1].y - world[1].x * world[0].y));
  if (scale < 1e-6f) return;
  std::vector<glm::vec2> points;
  points.reserve(line.positions().size());
  for (const glm::vec3& p : line.positions()) points.emplace_back(world * glm::vec4(p, 1.0f));
  list.line(std::move(points), line.width * scale, line.color);
}

}  // namespace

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
  return out;
}

namespace {

// Lays out a subtree whose root lies in `outer` (what its RectTransform's parentRect() gives), handing
// each level's rectangle down rather than working it out again from the canvas for every element.
void layoutIn(GameObject& o, const Rect& outer) {
  if (o.destroying()) return;
  Canvas* c = o.getComponent<Canvas>();
  const bool rootCanvas = c && c->isRootCanvas();
  if (rootCanvas) c->refresh();
  RectTransform* r = o.getComponent<RectTransform>();
  if (r) r->applyPosition(outer);
  if (o.activeSelf())
    if (LayoutGroup* g = o.getComponent<LayoutGroup>(); g && g->enabled()) g->arrange();
  const auto& children = o.transform().children();
  if (children.empty()) return;
  const Rect inner = rootCanvas ? c->rect() : r ? r->rect(outer) : Rect{};
  for (Transform* child : children) layoutIn(child->gameObject(), inner);
}

}  // namespace

void UiSystem::layoutTree(GameObject& root) {
  if (root.destroying()) return;
  const RectTransform* r = root.getComponent<RectTransform>();
  layoutIn(root, r ? r->parentRect() : Rect{});
}

void UiSystem::layout() {
  for (Canvas* c : rootCanvases()) layoutTree(c->gameObject());
}

void UiSystem::input() {
  layout();
  route(Input::instance().pointerEvents());
}

std::vector<UiSystem::Element> UiSystem::raycastTargets() const {
  std::vector<Element> out;
  Visitor v;
  v.graphic = [&](Graphic& g, const Clip& clip, const Rect&) {
    if (g.raycastTarget() && g.rectTransform()) out.push_back({&g, clip.on, clip.rect});
  };
  for (Canvas* c : rootCanvases()) walk(c->gameObject(), {}, Rect{}, v);
  return out;
}

Graphic* UiSystem::raycast(const glm::vec2& p) const {
  const std::vector<Element> targets = raycastTargets();
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (it->clipped && !it->clip.contains(p)) continue;
    if (it->graphic->rectTransform()->containsScreenPoint(p)) return it->graphic;
  }
  return nullptr;
}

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
  e.overPressed = pressed_ && pressTargetAt(at) == pressed_.get();
  return e;
}

void UiSystem::route(const std::vector<PointerEvent>& events) {
  // Handlers may hide, destroy or rebuild UI while we dispatch: work on handles and check each call.
  auto each = [this](const auto& call) {
    const std::vector<Ref<PointerHandler>> handlers = pressHandlers_;
    for (const Ref<PointerHandler>& h : handlers)
      if (h && h->isActiveAndEnabled()) call(*h);
  };
  for (const PointerEvent& e : events) {
    // Handlers that read Input see this event's place, not the frame's last.
    const Input::HandingOut inHand(Input::instance(), e);
    switch (e.phase) {
      case PointerEvent::Phase::Down: {
        if (pressed_) {
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerUp(data); });
        }
        pressHandlers_.clear();
        pressPosition_ = e.position;
        GameObject* target = pressTargetAt(e.position);
        pressed_ = Ref<GameObject>(target);
        if (target) {
          for (PointerHandler* h : handlersOn(*target)) pressHandlers_.emplace_back(h);
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerDown(data); });
        }
        break;
      }
      case PointerEvent::Phase::Move:
        if (pressed_) {
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerDrag(data); });
        }
        break;
      case PointerEvent::Phase::Up:
        if (pressed_) {
          const PointerEventData data = eventData(e.position);
          each([&](PointerHandler& h) { h.pointerUp(data); });
          if (data.overPressed && !e.cancelled) each([&](PointerHandler& h) { h.pointerClick(data); });
        }
        pressed_ = nullptr;
        pressHandlers_.clear();
        break;
    }
    lastPosition_ = e.position;
  }
}

void UiSystem::fill(UiDrawList& list) {
  layout();
  Visitor v;
  v.graphic = [&](Graphic& g, const Clip&, const Rect& own) { emit(g, own, list); };
  v.line = [&](const LineRenderer& l) { emitLine(l, list); };
  v.pushClip = [&](const Rect& r) { list.pushClip(r); };
  v.popClip = [&] { list.popClip(); };
  for (Canvas* c : rootCanvases()) walk(c->gameObject(), {}, Rect{}, v);
}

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
    view.visible = !own.empty() && screen.contains(view.centre);
  }
  if (!object.activeInHierarchy()) return refuse("\"" + name + "\" is hidden (inactive)");
  if (!button->enabled()) return refuse("\"" + name + "\": its Button is disabled");
  if (!button->interactable()) return refuse("\"" + name + "\" is not interactable");
  if (!view.visible) return refuse("\"" + name + "\" is off screen");
  if (GameObject* target = pressTargetAt(view.centre); target != &object) {
    if (Graphic* hit = raycast(view.centre))
      return refuse("\"" + name + "\" is covered by \"" + hit->gameObject().path() + "\"");
    return refuse("\"" + name + "\" has no raycast target at its centre (or it is clipped)");
  }
  view.interactable = true;
  return view;
}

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
