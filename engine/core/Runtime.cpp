#include "engine/core/Runtime.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"

namespace engine {

Runtime::Runtime() {
  current_ = this;
}

Runtime::~Runtime() {
  arriving_.clear();
  pending_.reset();
  scene_.reset();
  if (current_ == this) current_ = nullptr;
}

void Runtime::setScene(std::unique_ptr<Scene> scene) {
  pending_ = std::move(scene);
  applyPendingScene(false);
}

void Runtime::replaceScene(std::unique_ptr<Scene> scene) {
  pending_ = std::move(scene);
}

void Runtime::keepAcrossScenes(GameObject& root) {
  Transform& top = root.transform().root();
  for (auto& k : kept_)
    if (k.get() == &top.gameObject()) return;
  kept_.emplace_back(&top.gameObject());
}

void Runtime::applyPendingScene(bool inParts) {
  if (!pending_) return;
  std::unique_ptr<Scene> next = std::move(pending_);
  // What was on its way into a scene replaced while still beginning goes on into the next one.
  std::vector<std::vector<std::unique_ptr<GameObject>>> moving = std::move(arriving_);
  arriving_.clear();
  const bool wasBeginning = beginning_;
  beginning_ = warmDue_ = false;
  if (scene_ && !wasBeginning) {
    // Objects shown during this frame (a service object kept for the next scene) start before the next
    // scene's creation callbacks, which may already call on them.
    scene_->runStarts();
    for (auto& k : kept_)
      if (k && &k->scene() == scene_.get()) moving.push_back(scene_->detachTree(*k));
  }
  {
    FrameProfile::Section end("scene end");
    scene_.reset();
  }
  scene_ = std::move(next);
  arriving_ = std::move(moving);
  beginning_ = true;
  if (!inParts || !beginBudget_) {
    goOnBeginning(std::chrono::steady_clock::time_point::max());
    return;
  }
  warmDue_ = static_cast<bool>(onSceneWarm);
}

void Runtime::goOnBeginning(std::chrono::steady_clock::time_point until) {
  {
    FrameProfile::Section begin("scene begin");
    if (!scene_->beginSome(until)) return;
  }
  beginning_ = false;
  for (auto& tree : arriving_) scene_->adoptTree(std::move(tree));
  arriving_.clear();
  std::erase_if(kept_, [](const Ref<GameObject>& k) { return !k; });
  Time::resyncFixedSteps();
  if (onSceneChanged) onSceneChanged(*scene_);
}

void Runtime::frame(float realDelta) {
  if (warmDue_ && !beginning_) {
    warmDue_ = false;
    FrameProfile::Section warm("scene warm");
    if (onSceneWarm) onSceneWarm(*scene_);
    return;
  }
  if (beginning_) {
    goOnBeginning(beginBudget_ ? std::chrono::steady_clock::now() + *beginBudget_
                               : std::chrono::steady_clock::time_point::max());
    // A replacement asked for meanwhile (a command between frames) still takes its place.
    applyPendingScene(true);
    return;
  }
  Time::beginFrame(realDelta);
  FrameProfile::Section phase("input");
  if (onInput) onInput();
  if (scene_) {
    Scene& s = *scene_;
    for (std::size_t i = 0; i < s.systems().size(); ++i) s.systems()[i]->input();
    phase.next("start");
    s.runStarts();
    phase.next("fixed");
    while (Time::fixedStepDue()) {
      Time::beginFixedStep();
      s.fixedUpdate();
      Time::endFixedStep();
      s.runStarts();
    }
    phase.next("start");
    s.runStarts();
    phase.next("update");
    s.update();
    phase.next("routines");
    s.runScheduled();
    for (std::size_t i = 0; i < s.systems().size(); ++i) s.systems()[i]->afterScheduled();
    phase.next("animate");
    for (std::size_t i = 0; i < s.systems().size(); ++i) s.systems()[i]->animate();
    phase.next("late");
    s.lateUpdate();
    phase.next("cameras");
    for (std::size_t i = 0; i < s.systems().size(); ++i) s.systems()[i]->afterLateUpdate();
    for (std::size_t i = 0; i < s.systems().size(); ++i) s.systems()[i]->afterCameras();
    phase.next("render");
    // A frame that ends by replacing its scene is not drawn: what it would show (an intro already hidden,
    // a level being left) would stay on screen while the next scene goes live, so the last picture does.
    if (onRender && !pending_) onRender(s);
    phase.next("destroy");
    s.flushDestroyed();
  }
  Time::endFrame();
  phase.next("scene change");
  applyPendingScene(true);
}

}  // namespace engine
