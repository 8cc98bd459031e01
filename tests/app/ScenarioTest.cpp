// Whole plays of the bot fixture through the automation interface, as a test outside the game would drive
// it: sliders, clicks on the real buttons, frames, and the state and prefs replies.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AimSearch.h"
#include "app/Bot.h"
#include "app/ShotPredictor.h"
#include "engine/ui/Button.h"
#include "game/units/DamagebleUnit.h"
#include "support/SessionTest.h"

namespace {

using nlohmann::json;

class ScenarioTest : public apptest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartBot();
    Frames(30);  // the vertical aiming step unlocks the barrel's tilt 0.2 s in
  }

  json Frames(int n) { return Send({{"cmd", "frames"}, {"n", n}}); }
  json Prefs() { return Send({{"cmd", "prefs"}})["prefs"]; }

  // Slider positions whose predicted outcome `wanted` accepts, found the way the bot searches.
  std::optional<std::pair<float, float>> AimWhere(
      const std::function<bool(const app::ShotOutcome&)>& wanted) {
    const app::ShotPredictor predictor(scene());
    EXPECT_EQ(predictor.error(), "");
    app::AimSearch search(1);
    const auto aim = search.find([&](float h, float v) {
      const bool ok = wanted(predictor.outcome(h, v));
      return app::AimSearch::Score{ok, ok ? 1 : 0, 0};
    });
    if (!aim) return std::nullopt;
    return std::make_pair(aim->h, aim->v);
  }
  // Puts the sliders there and clicks the fire button.
  void FireAt(const std::pair<float, float>& aim) {
    ASSERT_TRUE(Send({{"cmd", "sliders"}, {"h", aim.first}, {"v", aim.second}})["ok"].get<bool>());
    Frames(2);
    const json click = Send({{"cmd", "click"}, {"path", "Screens/Play/Shoot"}});
    ASSERT_TRUE(click["ok"].get<bool>()) << click.dump();
  }
  // Frames until the state satisfies `done`, at most `seconds` of engine time; the last state.
  json Until(const std::function<bool(const json&)>& done, float seconds) {
    json s = State();
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && !done(s); ++frame) {
      Frames(1);
      s = State();
    }
    EXPECT_TRUE(done(s)) << s.dump();
    return s;
  }
  static bool Aiming(const json& s) {
    return s["mode"] == "InGameMode" && s["screen"] == "PlayModeUI" && s["camera"] == "AimingCamera";
  }
  static std::set<std::string> Dead(const json& s) {
    std::set<std::string> out;
    for (const json& u : s["units"])
      if (!u["alive"].get<bool>()) out.insert(u["path"].get<std::string>());
    return out;
  }
  static std::vector<std::string> Analytics(const json& s) {
    std::vector<std::string> out;
    for (const json& e : s["analytics"]) out.push_back(e.value("status", "") + " " + e.value("name", ""));
    return out;
  }
  static auto Reaches(const std::string& unit) {
    return [unit](const app::ShotOutcome& o) {
      if (o.friendly || o.destroyed.size() != 1) return false;
      return o.destroyed.front()->gameObject().name() == unit;
    };
  }
};

TEST_F(ScenarioTest, TheRoadOfOneShot) {
  const auto aim = AimWhere(Reaches("Tank"));
  ASSERT_TRUE(aim);
  const json before = State();
  ASSERT_TRUE(Aiming(before)) << before.dump();
  EXPECT_EQ(before["labels"]["HUD/Targets"], "3  TARGETS");
  FireAt(*aim);

  // Screen and camera changes, frame by frame, until the game is back at aiming.
  std::vector<std::string> road;
  std::string last;
  bool dead = false;
  int contactFrame = -1, frame = 0;
  json s = State();
  for (; frame < 60 * 12 && !(frame > 0 && Aiming(s)); ++frame) {
    const std::string step = s["screen"].get<std::string>() + " " + s["camera"].get<std::string>();
    if (step != last) road.push_back(last = step);
    if (!dead && Dead(s).contains("Levels/Range/Tank")) {
      dead = true;
      contactFrame = frame;
      road.push_back("tank destroyed");
      EXPECT_EQ(s["labels"]["HUD/Targets"], "2  TARGETS");
      EXPECT_EQ(s["markers"], before["markers"].get<int>() - 1);
      EXPECT_EQ(s["shellsUsed"], 1);
      EXPECT_EQ(Prefs()["usedBullet"], 1);
    }
    Frames(1);
    s = State();
  }
  EXPECT_EQ(road, (std::vector<std::string>{"ShootingUI AimingCamera", "ShootingUI BulletFollowCamera",
                                            "ShootingUI ExplosionCamera", "tank destroyed"}));
  ASSERT_TRUE(Aiming(s)) << s.dump();
  // Back to aiming four seconds after the contact.
  EXPECT_NEAR((frame - contactFrame) / 60.0f, 4.0f, 0.1f);
  EXPECT_EQ(s["haptics"]["heavy"], 1);    // the shot
  EXPECT_EQ(s["haptics"]["success"], 1);  // the explosion
  EXPECT_EQ(s["mode"], "InGameMode");
  EXPECT_EQ(Dead(s), std::set<std::string>{"Levels/Range/Tank"});
}

TEST_F(ScenarioTest, AWinPaysForTheUnusedShellsAndAdvancesTheLevelNumbers) {
  app::Bot bot(session->runtime(), session->driver(), 1);
  const app::Bot::LevelResult won = bot.playLevel();
  ASSERT_TRUE(won.won) << won.reason;
  const json s = State();
  EXPECT_EQ(s["mode"], "WinMode");
  EXPECT_EQ(s["screen"], "WinUI");
  const int unused = 3 - won.shots;
  EXPECT_EQ(s["money"], 100.0 * unused);
  EXPECT_EQ(s["labels"]["HUD/Reward"], std::to_string(100 * unused) + " $");
  const json prefs = Prefs();
  EXPECT_EQ(prefs["Level"], 2);
  EXPECT_EQ(prefs["LevelForUI"], 2);
  EXPECT_EQ(prefs["usedBullet"], 0);
  EXPECT_EQ(prefs["Money"], 100.0 * unused);
  EXPECT_EQ(Analytics(s), (std::vector<std::string>{"start level0001", "complete level0001"}));

  // Through the level map to the next level's start screen, and into play.
  std::string error;
  ASSERT_TRUE(bot.nextLevel(error)) << error;
  json next = State();
  EXPECT_EQ(next["mode"], "TapToPlayMode");
  EXPECT_EQ(next["screen"], "OnGameStartUI");
  EXPECT_EQ(next["level"], 2);
  EXPECT_EQ(next["displayedLevel"], 2);
  EXPECT_EQ(next["shellBudget"], 4);
  EXPECT_TRUE(Send({{"cmd", "click"}, {"path", "Screens/Start/Play"}})["ok"].get<bool>());
  next = State();
  EXPECT_TRUE(Aiming(next)) << next.dump();
  EXPECT_EQ(Analytics(next).back(), "start level0002");
}

TEST_F(ScenarioTest, ALevelIsLostWhenTheLastShellMisses) {
  const auto miss = AimWhere([](const app::ShotOutcome& o) { return !o.hit; });
  ASSERT_TRUE(miss);
  for (int shot = 1; shot <= 3; ++shot) {
    FireAt(*miss);
    const json s = Until(
        [shot](const json& s) { return s["shellsUsed"] == shot && (Aiming(s) || s["mode"] == "LossMode"); },
        10.0f);
    EXPECT_EQ(s["mode"], shot < 3 ? "InGameMode" : "LossMode") << shot;
  }
  const json lost = Until([](const json& s) { return s["screen"] == "LossUI"; }, 3.0f);
  EXPECT_EQ(lost["lossGame"], true);
  EXPECT_EQ(lost["shellsUsed"], 0);
  EXPECT_EQ(Prefs().value("Level", 1), 1);  // not advanced
  EXPECT_EQ(Analytics(lost), (std::vector<std::string>{"start level0001", "fail level0001"}));

  // Play again: the same level from its start screen, every unit back.
  ASSERT_TRUE(Send({{"cmd", "click"}, {"path", "Screens/Loss/PlayAgain"}})["ok"].get<bool>());
  const json again = State();
  EXPECT_EQ(again["screen"], "OnGameStartUI");
  EXPECT_EQ(again["level"], 1);
  EXPECT_TRUE(Dead(again).empty());
}

TEST_F(ScenarioTest, HittingAFriendlyUnitLosesAtOnce) {
  const auto medic = AimWhere([](const app::ShotOutcome& o) { return o.friendly && o.enemies == 0; });
  ASSERT_TRUE(medic);
  FireAt(*medic);
  const json s = Until([](const json& s) { return s["mode"] == "LossMode"; }, 10.0f);
  EXPECT_EQ(s["shellsUsed"], 1);  // with shells left
  EXPECT_EQ(s["gameOn"], false);
  EXPECT_TRUE(Dead(s).contains("Levels/Range/Medic"));
  EXPECT_EQ(Until([](const json& s) { return s["screen"] == "LossUI"; }, 3.0f)["lossGame"], true);
}

TEST_F(ScenarioTest, QuittingMidLevelResumesWithTheShellsUsedAndTheDestroyedUnits) {
  FireAt(*AimWhere(Reaches("Truck")));
  Until(Aiming, 12.0f);
  ASSERT_EQ(Dead(State()), std::set<std::string>{"Levels/Range/Truck"});

  // Quit and start again on the same store.
  session.reset();
  app::GameSession::resetGameStatics();
  StartBot();
  Frames(30);
  const json s = State();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["shellsUsed"], 1);
  EXPECT_EQ(s["shellBudget"], 3);
  EXPECT_EQ(Dead(s), std::set<std::string>{"Levels/Range/Truck"});
  EXPECT_EQ(s["labels"]["HUD/Targets"], "2  TARGETS");
  // The shells left, not the whole budget.
  EXPECT_EQ(s["labels"]["HUD/Shells"], "2");

  // The level goes on from there: what is left is won with the shells that remain.
  app::Bot bot(session->runtime(), session->driver(), 1);
  const app::Bot::LevelResult won = bot.playLevel();
  ASSERT_TRUE(won.won) << won.reason;
  EXPECT_LE(won.shots, 2);
  EXPECT_EQ(State()["money"], 100.0 * (2 - won.shots));
}

TEST_F(ScenarioTest, QuittingBeforeTheWinScreenKeepsTheWin) {
  // Two enemies down already; the last one falls to a real shot, and the game is closed at once, before
  // the win screen that stores the win.
  for (const char* path : {"Levels/Range/Truck", "Levels/Range/Jeep"})
    Get<game::DamagebleUnit>(path).TakeDamage();
  FireAt(*AimWhere(Reaches("Tank")));
  Until([](const json& s) { return s["mode"] == "WinMode"; }, 12.0f);
  ASSERT_EQ(Prefs().value("Level", 1), 1);
  session.reset();
  app::GameSession::resetGameStatics();
  StartBot();
  json s = State();
  EXPECT_EQ(s["mode"], "WinMode");
  EXPECT_EQ(s["labels"]["HUD/Targets"], "0  TARGETS");
  s = Until([](const json& s) { return s["screen"] == "WinUI"; }, 4.5f);
  // Paid for the two shells left, as the kill would have been, and the level numbers advanced.
  EXPECT_EQ(s["labels"]["HUD/Reward"], "200 $");
  EXPECT_EQ(s["money"], 200.0);
  const json prefs = Prefs();
  EXPECT_EQ(prefs["Level"], 2);
  EXPECT_EQ(prefs["LevelForUI"], 2);
  EXPECT_EQ(prefs["usedBullet"], 0);
  // The completion is reported once in each run: the first run's from the kill, this one's now.
  EXPECT_EQ(Analytics(s), (std::vector<std::string>{"start level0001", "complete level0001",
                                                    "start level0001", "complete level0001"}));
  Frames(300);
  EXPECT_EQ(Analytics(State()).size(), 4u);
  EXPECT_EQ(Prefs()["Level"], 2);
}

// What a player sees, read without pressing anything.
json ButtonAt(const json& s, const std::string& path) {
  for (const json& b : s["buttons"])
    if (b["path"] == path) return b;
  return nullptr;
}

TEST_F(ScenarioTest, ButtonsShowWhetherTheyAreOnScreenAndPressableWithTheirCaptions) {
  json s = State();
  struct Case {
    const char* path;
    bool visible, interactable;
  };
  for (const Case& c : {Case{"Screens/Play/Shoot", true, true}, Case{"Screens/Start/Play", false, false},
                        Case{"Screens/Win/NextLevel", false, false}}) {
    const json b = ButtonAt(s, c.path);
    ASSERT_TRUE(b.is_object()) << c.path << " not listed";
    EXPECT_EQ(b["visible"], c.visible) << c.path;
    EXPECT_EQ(b["interactable"], c.interactable) << c.path;
  }
  // Listing a button presses nothing, and the list keeps its order.
  EXPECT_EQ(s["shellsUsed"], 0);
  const json again = State();
  EXPECT_EQ(again["buttons"], s["buttons"]);
  // A button made not interactable is still shown.
  Get<engine::Button>("Screens/Play/Shoot").setInteractable(false);
  const json locked = ButtonAt(State(), "Screens/Play/Shoot");
  EXPECT_EQ(locked["visible"], true);
  EXPECT_EQ(locked["interactable"], false);
}

TEST_F(ScenarioTest, TheAimingMarkerTurnsGreenOnAHitAndRedOnAMissWhereThePredictionSays) {
  struct Case {
    const char* what;
    std::function<bool(const app::ShotOutcome&)> wanted;
    const char* color;
  };
  const Case cases[] = {{"hit", Reaches("Tank"), "green"},
                        {"miss", [](const app::ShotOutcome& o) { return !o.hit; }, "red"}};
  for (const Case& c : cases) {
    const auto aim = AimWhere(c.wanted);
    ASSERT_TRUE(aim) << c.what;
    Send({{"cmd", "sliders"}, {"h", aim->first}, {"v", aim->second}});
    Frames(2);
    const json s = State();
    const json predicted = Send({{"cmd", "predict"}, {"h", aim->first}, {"v", aim->second}})["point"];
    EXPECT_EQ(s["marker"]["active"], true) << c.what;
    EXPECT_EQ(s["marker"]["color"], c.color) << c.what;
    // On a hit the marker keeps its height; either way it stands over the predicted point.
    EXPECT_NEAR(s["marker"]["position"][0].get<double>(), predicted[0].get<double>(), 1e-3) << c.what;
    EXPECT_NEAR(s["marker"]["position"][2].get<double>(), predicted[2].get<double>(), 1e-3) << c.what;
  }
}

TEST_F(ScenarioTest, AShotShowsTheGunnerFiringTheCameraBlendingAndTheShake) {
  EXPECT_EQ(State()["gunner"]["state"], "Idle");
  EXPECT_EQ(State()["liveCamera"], "Rig/Aim");
  FireAt(*AimWhere(Reaches("Tank")));
  EXPECT_EQ(State()["gunner"]["state"], "Shoot");
  // Into the shell follow camera with a blend that moves on, then the explosion shakes the view.
  json blend = nullptr;
  double progress = -1.0, shake = 0.0;
  bool advanced = false;
  for (int frame = 0; frame < 60 * 8 && shake <= 0.0; ++frame) {
    Frames(1);
    const json s = State();
    if (s["blend"].is_object() && s["blend"]["to"] == "Rig/Follow") {
      if (blend.is_null()) blend = s["blend"];
      if (progress >= 0.0 && s["blend"]["progress"].get<double>() > progress) advanced = true;
      progress = s["blend"]["progress"].get<double>();
    }
    shake = s["shake"].get<double>();
  }
  ASSERT_TRUE(blend.is_object());
  EXPECT_EQ(blend["from"], "Rig/Aim");
  EXPECT_TRUE(advanced);
  EXPECT_GT(shake, 0.0);
  EXPECT_LE(shake, 0.5);
  EXPECT_EQ(State()["gunner"]["state"], "Idle");  // back at the shell's contact
}

TEST_F(ScenarioTest, SpaceFiresAsTheFireButtonDoesAndUnknownKeysAreRefused) {
  const auto aim = AimWhere(Reaches("Tank"));
  Send({{"cmd", "sliders"}, {"h", aim->first}, {"v", aim->second}});
  Frames(2);
  // Held down: one shot, however long it is held.
  EXPECT_TRUE(Send({{"cmd", "key"}, {"key", "space"}, {"phase", "down"}})["ok"].get<bool>());
  EXPECT_EQ(State()["gunner"]["state"], "Shoot");
  EXPECT_EQ(State()["screen"], "ShootingUI");
  Frames(30);
  EXPECT_TRUE(Send({{"cmd", "key"}, {"key", "space"}, {"phase", "up"}})["ok"].get<bool>());
  const json s = Until([](const json& s) { return s["shellsUsed"] == 1; }, 5.0f);
  EXPECT_TRUE(Dead(Until(Aiming, 12.0f)).contains("Levels/Range/Tank"));

  const std::vector<std::pair<json, std::string>> refused = {
      {{{"cmd", "key"}, {"key", "f13"}, {"phase", "tap"}}, "unknown key \"f13\""},
      {{{"cmd", "key"}, {"key", "space"}, {"phase", "hold"}}, "\"phase\" must be down, up or tap"},
      {{{"cmd", "key"}, {"phase", "tap"}}, "\"key\" must be a key name"},
  };
  for (const auto& [command, error] : refused) {
    const json reply = Send(command);
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(reply["error"].get<std::string>().substr(0, error.size()), error) << reply.dump();
  }
  EXPECT_EQ(State()["shellsUsed"], 1);
}

TEST_F(ScenarioTest, TheLevelMapShowsItsPointsAndItsMarkerMovingToTheNextLevel) {
  app::Bot bot(session->runtime(), session->driver(), 1);
  ASSERT_TRUE(bot.playLevel().won);
  EXPECT_EQ(State()["map"]["shown"], false);
  Until([](const json& s) { return s["screen"] == "WinUI"; }, 6.0f);
  ASSERT_TRUE(Send({{"cmd", "click"}, {"path", "Screens/Win/NextLevel"}})["ok"].get<bool>());
  json s = State();
  ASSERT_EQ(s["map"]["shown"], true) << s["map"].dump();
  EXPECT_EQ(s["map"]["points"][0]["picture"], "completed");
  EXPECT_EQ(s["map"]["marker"]["moving"], true);
  const json from = s["map"]["marker"]["screen"];
  s = Until([](const json& s) { return s["map"]["marker"]["moving"] == false; }, 3.0f);
  EXPECT_NE(s["map"]["marker"]["screen"], from);
  EXPECT_EQ(s["map"]["points"][1]["picture"], "unLocked");
  EXPECT_EQ(s["map"]["points"][1]["path"], "Screens/Map/Point2");
}

}  // namespace
