/*
 * Reads a loaded scene's level data and collects faults and warnings as text, changing nothing in
 * the scene. The check first finds the level manager and the first upgrade's layer mask, then
 * fills one entry for each level present in the manager's list, testing its units, triggers and
 * helper chains against them. Level numbers are judged last, since that needs the complete list.
 * Faults of the scene are kept apart from those of a level, and helper loops are only warnings.
 */
#include "app/LevelLint.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/Fields.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/HelperDamagebleUnit.h"

namespace app {
namespace {

using app::Fields;

// Lists the mask's layers in rising order: layers 6 and 9 give "[6, 9]", and an empty mask gives
// "[]".
std::string layers(engine::LayerMask mask) {
  std::string out;
  for (int layer = 0; layer < 32; ++layer)
    if (mask.contains(layer)) out += (out.empty() ? "" : ", ") + std::to_string(layer);
  return "[" + out + "]";
}

// Either the mask is set and the fault is empty, or the mask is absent and the fault says why.
struct UpgradeMask {
  std::optional<engine::LayerMask> mask;
  std::string fault;
};

// The damageable layers of the first upgrade level: what a new player's shells can destroy.
UpgradeMask firstUpgradeMask(engine::Scene& scene) {
  const auto upgrades = Fields::all(scene, "MortarUpgrade");
  if (upgrades.empty())
    return {std::nullopt, "no MortarUpgrade in the scene: the damageable layers are unknown"};
  const std::string where = upgrades.front()->gameObject().path() + "#MortarUpgrade: _vorlaithDatas";
  // The first level 1 entry with a readable mask wins. Entries with no readable level, or a level
  // 1 entry without a mask, are passed over, and the fault is returned only when none is left.
  for (const Fields::Asset& asset : Fields::assets(*upgrades.front(), "_vorlaithDatas")) {
    if (Fields::integer(Fields::of(asset, "_level")) != 1) continue;
    if (auto mask = Fields::mask(Fields::of(asset, "_damagebleLayerMask"))) return {mask, ""};
  }
  return {std::nullopt, where + ": no data for upgrade level 1"};
}

// Each helper chain that leads back to where it started, once, as "A -> B -> A".
std::vector<std::string> helperCycles(const std::vector<game::DamagebleUnit*>& helpers) {
  std::vector<std::string> cycles;
  // Loops are keyed by their set of members, so the same units met from another starting point or
  // in another order are not reported again.
  std::set<std::set<const game::DamagebleUnit*>> seen;
  std::vector<game::DamagebleUnit*> stack;
  std::set<const game::DamagebleUnit*> done;
  std::function<void(game::DamagebleUnit&)> visit = [&](game::DamagebleUnit& unit) {
    // Meeting a unit that is still on the stack closes a loop, which runs from that unit to the
    // top. With A -> B -> C -> B the stack is A, B, C, so the text is "B -> C -> B" and A, which
    // only leads into the loop, is left out.
    const auto onStack = std::find(stack.begin(), stack.end(), &unit);
    if (onStack != stack.end()) {
      std::set<const game::DamagebleUnit*> members(onStack, stack.end());
      if (seen.insert(members).second) {
        std::string text;
        for (auto it = onStack; it != stack.end(); ++it) text += (*it)->gameObject().path() + " -> ";
        cycles.push_back(text + unit.gameObject().path());
      }
      return;
    }
    // A finished unit has had everything behind it walked already, so a helper shared by several
    // chains is expanded once.
    if (done.contains(&unit)) return;
    stack.push_back(&unit);
    for (auto* next : Fields::list<game::HelperDamagebleUnit>(unit, "_nearbyObjects"))
      if (next) visit(*next);
    stack.pop_back();
    // Marked only after its neighbours are walked; until then the unit is on the stack, where
    // meeting it again means a loop.
    done.insert(&unit);
  };
  for (auto* helper : helpers)
    if (helper) visit(*helper);
  return cycles;
}

// Without a mask the layer test is skipped for every unit, as the scene already carries one fault
// for the missing mask; empty entries are still reported.
void checkUnits(LevelLint::Level& out, game::Level& level, const std::optional<engine::LayerMask>& mask) {
  const struct {
    const char* field;
    const game::Level::Units& units;
  } lists[] = {{"enemies", level.Enemies()},
               {"friendly", level.Friendly()},
               {"_helperDamagebleUnits", level.HelperDamagebleUnits()}};
  for (const auto& list : lists) {
    for (std::size_t i = 0; i < list.units.size(); ++i) {
      const game::DamagebleUnit* unit = list.units[i].get();
      const std::string where = std::string(list.field) + "[" + std::to_string(i) + "]";
      if (!unit) {
        out.faults.push_back(where + ": empty entry");
        continue;
      }
      const engine::GameObject& object = unit->gameObject();
      if (mask && !mask->contains(object.layer()))
        out.faults.push_back(where + ": " + object.path() + " is on layer " + std::to_string(object.layer()) +
                             ", not a damageable layer of upgrade level 1 " + layers(*mask) +
                             ": no explosion can reach it");
    }
  }
}

// Visits the object itself before its children, so the level's own object is checked along with
// everything under it.
void eachBelow(engine::Transform& t, const std::function<void(engine::GameObject&)>& visit) {
  visit(t.gameObject());
  for (engine::Transform* child : t.children()) eachBelow(*child, visit);
}

void checkExplosionAreas(LevelLint::Level& out, game::Level& level) {
  eachBelow(level.transform(), [&](engine::GameObject& object) {
    if (object.layer() == LevelLint::kExplosionAreaLayer) return;
    for (const auto& c : object.components()) {
      const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
      if (!collider || !collider->isTrigger) continue;
      out.faults.push_back(object.path() + ": a trigger on layer " + std::to_string(object.layer()) +
                           "; explosion areas are on layer " +
                           std::to_string(LevelLint::kExplosionAreaLayer) +
                           " (the shell ignores other triggers)");
      // One fault per object is enough, however many triggers it has. This leaves only the
      // visitor, so the object's children are still checked.
      return;
    }
  });
}

// The records the level manager ever picks: it starts at 1 and counts up until no record has the number.
void checkNumbers(std::vector<LevelLint::Level>& levels, std::vector<std::string>& faults,
                  const std::string& managerPath) {
  // Maps each number to the first record that has it. It points into the vector, so no entry may
  // be added or removed while the map is in use.
  std::map<int, const LevelLint::Level*> first;
  for (LevelLint::Level& level : levels) {
    auto [it, inserted] = first.emplace(level.number, &level);
    if (!inserted) {
      level.played = false;
      level.faults.push_back("_level: " + std::to_string(level.number) + " is also the number of " +
                             it->second->path + ", which is always chosen; this record is never played");
    }
  }
  // With no record numbered 1 there is no run to measure, so the gap test below is left out.
  if (!first.contains(1)) {
    faults.push_back(managerPath + ": _levels: no level is numbered 1, the number every new game and every " +
                     "round after the last level starts from");
    return;
  }
  // Finds the end of the unbroken run from 1. For the numbers 1, 2, 2, 4 it stops at 2: the second
  // 2 was marked as a duplicate above, and 4 is marked below because 3 is missing.
  int last = 1;
  while (first.contains(last + 1)) ++last;
  for (LevelLint::Level& level : levels) {
    // Duplicates are already marked as not played and have their fault, so they do not get a
    // second one here.
    if (!level.played || (level.number >= 1 && level.number <= last)) continue;
    level.played = false;
    level.faults.push_back("_level: " + std::to_string(level.number) +
                           " is never played: the numbers run from 1 to " + std::to_string(last) +
                           " without a gap, and after " + std::to_string(last) +
                           " the game starts over at 1");
  }
}

}  // namespace

// Warnings do not count against the result.
bool LevelLint::Report::ok() const {
  if (!faults.empty()) return false;
  return std::none_of(levels.begin(), levels.end(), [](const Level& l) { return !l.faults.empty(); });
}

LevelLint::Report LevelLint::check(engine::Scene& scene) {
  Report report;
  game::LevelManager* manager = scene.findFirst<game::LevelManager>(true);
  if (!manager) {
    report.faults.push_back("no LevelManager in the scene");
    return report;
  }
  const std::string managerPath = manager->gameObject().path() + "#LevelManager";
  const UpgradeMask mask = firstUpgradeMask(scene);
  if (!mask.fault.empty()) report.faults.push_back(mask.fault);

  const auto levels = Fields::list<game::Level>(*manager, "_levels");
  const auto terrains = Fields::of(*manager, "_terrains");
  // If the manager has no readable terrain list the count is 0, so every level's terrain index is
  // reported as outside it.
  const std::size_t terrainCount = terrains ? terrains.type->size(terrains.at) : 0;

  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i]) {
      // An empty entry adds no level to the report, so positions in the report can differ from
      // positions in the manager's list.
      report.faults.push_back(managerPath + ": _levels[" + std::to_string(i) + "]: empty entry");
      continue;
    }
    game::Level& level = *levels[i];
    // This reference holds only until the next entry is added, so it must not be kept beyond this
    // pass of the loop.
    Level& out = report.levels.emplace_back();
    out.level = &level;
    out.path = level.gameObject().path();
    out.number = level.level();
    out.enemies = static_cast<int>(level.Enemies().size());
    // Three shells per enemy and four enemies give a budget of 12; a missing or unreadable field
    // gives 0.
    out.budget = Fields::integer(Fields::of(level, "_countBulletsPerEnemy")).value_or(0) * out.enemies;
    if (out.enemies == 0) out.faults.push_back("enemies: no enemy, so the level can never be won");
    if (level.terrainIndex() < 0 || static_cast<std::size_t>(level.terrainIndex()) >= terrainCount)
      out.faults.push_back("_terrainIndex: " + std::to_string(level.terrainIndex()) + " is outside the " +
                           std::to_string(terrainCount) + " terrains of " + managerPath + ": _terrains");
    if (!level.mortarPoint()) out.faults.push_back("_mortarPoint: no firing point");
    checkUnits(out, level, mask.mask);
    checkExplosionAreas(out, level);
    std::vector<game::DamagebleUnit*> helpers;
    for (const auto& unit : level.HelperDamagebleUnits()) helpers.push_back(unit.get());
    for (const std::string& cycle : helperCycles(helpers))
      out.warnings.push_back("helper chain comes back on itself: " + cycle);
  }
  // Runs after the loop because it compares all levels with each other and keeps pointers to the
  // entries, which adding another could move.
  checkNumbers(report.levels, report.faults, managerPath);
  return report;
}

}  // namespace app
