#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registry.h"

namespace game {

// One step of the tutorial chain: shows its hint objects and finger, and hands the baton to the next step
// through onDoneEvent when it is done.
class BaseTutorial : public engine::Component {
 public:
  static void Register();

  // Raised by Done; the manager links it to the next step's TryActive.
  engine::Event<> onDoneEvent;

  // The creation step: hides the finger. Steps subscribe to their class's event here.
  void Awake() override;
  virtual void TryActive();
  virtual void Done();

 protected:
  std::vector<engine::Ref<engine::GameObject>> _actives;
  std::vector<engine::Ref<engine::GameObject>> _deactives;
  engine::Ref<engine::GameObject> _finger;
  std::string _saveKey;

  // Registers a step class by name; the fields and operations of the base apply to it.
  template <class T>
  static void RegisterStep(const char* name);
  // Subscribes this step's Done to its class's event, for as long as the step exists.
  void SubscribeDone(engine::Event<>& onTutorialDone);
  // Whether the step's key holds exactly 1.
  bool IsStoredDone() const;
  void StoreDone() const;
  void StoreNotDone() const;
  // Activates _actives, deactivates _deactives (in list order), then shows the finger.
  void ShowHint();
  // The common TryActive: a done step calls Done and hands on; otherwise it shows. True when it showed.
  bool ShowUnlessDone();
};

template <class T>
void BaseTutorial::RegisterStep(const char* name) {
  engine::registerComponent<T>(name).template base<BaseTutorial>();
}

}  // namespace game
