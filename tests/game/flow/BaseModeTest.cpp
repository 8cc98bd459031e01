/*
 * Checks the order of the calls made when a mode or state is replaced. Modes reach their owner
 * through _main, write into its log and may ask it to switch again, while states write straight to
 * a vector they are given. Each test switches a few times and compares the whole log, so an extra,
 * missing or misplaced call fails it. The last test covers stored key formats and flags.
 */
#include "game/flow/BaseMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/BaseStateMachine.h"
#include "game/flow/PrefsKeys.h"

namespace {

struct Manager {
  std::vector<std::string> log;
  game::BaseMode<Manager*>* current = nullptr;
  void Switch(game::BaseMode<Manager*>* next) { game::SwitchMode(current, next); }
};

struct Mode : game::BaseMode<Manager*> {
  std::string name;
  game::BaseMode<Manager*>* onEnterSwitchTo = nullptr;
  Mode(Manager* m, std::string n) : BaseMode(m), name(std::move(n)) {}
  void On() override {
    _main->log.push_back(name + ".On");
    if (onEnterSwitchTo) {
      // Copied and cleared before switching, so a later On of this mode does not switch again.
      auto* target = onEnterSwitchTo;
      onEnterSwitchTo = nullptr;
      _main->Switch(target);
      _main->log.push_back(name + ".On done");
    }
  }
  void Off() override { _main->log.push_back(name + ".Off"); }
};

TEST(BaseModeTest, SwitchRule) {
  using Log = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<int> switches;  // index into {a, b}, -1 for none
    Log expected;
  };
  const Case cases[] = {
      {"first switch calls no Off", {0}, {"a.On"}},
      {"same mode again runs Off then On", {0, 0}, {"a.On", "a.Off", "a.On"}},
      {"empty argument leaves none, next switch calls no Off", {0, -1, 1}, {"a.On", "a.Off", "b.On"}},
      {"plain change", {0, 1}, {"a.On", "a.Off", "b.On"}},
  };
  for (const Case& c : cases) {
    Manager m;
    Mode a(&m, "a"), b(&m, "b");
    game::BaseMode<Manager*>* modes[] = {&a, &b};
    // For {0, -1, 1} the log gets a.On, then a.Off with nothing entered, then b.On alone.
    for (int i : c.switches) m.Switch(i < 0 ? nullptr : modes[i]);
    EXPECT_EQ(m.log, c.expected) << c.what;
  }
}

TEST(BaseModeTest, SwitchFromInsideOnLeavesTheNestedTargetCurrent) {
  Manager m;
  Mode a(&m, "a"), b(&m, "b");
  a.onEnterSwitchTo = &b;
  m.Switch(&a);
  EXPECT_EQ(m.log, (std::vector<std::string>{"a.On", "a.Off", "b.On", "a.On done"}));
  // The outer switch must store its target before calling On; storing it afterwards would put a
  // back over b.
  EXPECT_EQ(m.current, &b);
}

struct State : game::BaseState<std::vector<std::string>*> {
  std::string name;
  State(std::vector<std::string>* log, std::string n) : BaseState(log), name(std::move(n)) {}
  void Enter() override { _mainClass->push_back(name + ".Enter"); }
  void Update() override {}
  void FixedUpdate() override {}
  void LateUpdate() override {}
  void Exit() override { _mainClass->push_back(name + ".Exit"); }
};

TEST(BaseModeTest, StateMachineFollowsTheSameRule) {
  std::vector<std::string> log;
  State a(&log, "a"), b(&log, "b");
  game::BaseStateMachine<std::vector<std::string>*> machine;
  EXPECT_EQ(machine.currentState(), nullptr);
  machine.SwichState(&a);
  machine.SwichState(&b);
  // A null state still runs b.Exit, then leaves the machine empty.
  machine.SwichState(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Enter", "a.Exit", "b.Enter", "b.Exit"}));
  EXPECT_EQ(machine.currentState(), nullptr);
}

TEST(PrefsKeysTest, RunTimeKeyFormats) {
  EXPECT_EQ(game::PrefsKeys::DeathKey(17, "Tank", 3), "Death17Tank3");
  EXPECT_TRUE(game::PrefsKeys::IsTutorialDone(1));
  EXPECT_FALSE(game::PrefsKeys::IsTutorialDone(2));  // only exactly 1 is done
  EXPECT_TRUE(game::PrefsKeys::IsSet(2));            // flags count any non-zero value
}

}  // namespace
