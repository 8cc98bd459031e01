#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"

namespace game {

class DamagebleUnit;
class LevelManager;
class Target;

// The on-screen markers of the level's units, the mortar and the shell in flight.
class NavigationManager : public engine::Component {
 public:
  static void Register();

  void inject(engine::Container& container) override;
  void Awake() override;

  // One marker per live unit of the current level.
  void LoadTargets();

  Target& bullettarget() const { return *_bulletTarget; }
  Target& mortarTarget() const { return *_mortarTarget; }
  const std::vector<engine::Ref<Target>>& targets() const { return _targets; }

 private:
  void ClearAllTargets();
  void AddTargets(const std::vector<engine::Ref<DamagebleUnit>>& units, const engine::TemplateRef& marker);

  engine::TemplateRef _enemyTargetPref;
  engine::TemplateRef _allyTargetPref;
  engine::Ref<Target> _bulletTarget;
  engine::Ref<Target> _mortarTarget;
  engine::TemplateRef _helperObjectsTarget;
  std::vector<engine::Ref<Target>> _targets;
  engine::Ref<LevelManager> _levelManager;
};

}  // namespace game
