#include "engine/core/Runtime.h"

#include "engine/core/FrameProfile.h"
#include "engine/core/Time.h"

namespace engine {

Runtime::Runtime() {
  current_ = this;
}

Runtime::~Runtime() {
  pending_.reset();
  scene_.reset();
  if (current_ == this) current_ = nullptr;
}

void Runtime::setScene(std::unique_ptr<Scene> scene) {
  pending_ = std::move(scene);
  applyPendingScene();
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

void Runtime::applyPendingScene() {
  if (!pending_) return;
  std::unique_ptr<Scene> next = std::move(pending_);
  std::vector<std::vector<std::unique_ptr<GameObject>>> moving;
  if (scene_) {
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
  {
    FrameProfile::Section begin("scene begin");
    scene_->begin();
  }
  for (auto& tree : moving) scene_->adoptTree(std::move(tree));
  std::erase_if(kept_, [](const Ref<GameObject>& k) { return !k; });
  Time::resyncFixedSteps();
  if (onSceneChanged) onSceneChanged(*scene_);
}

void Runtime::frame(float realDelta) {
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
    if (onRender) onRender(s);
    phase.next("destroy");
    s.flushDestroyed();
  }
  Time::endFrame();
  phase.next("scene change");
  applyPendingScene();
}

}  // namespace engine
