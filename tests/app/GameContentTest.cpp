/*
 * Plays the shipped content as a running game and compares the result with the values a player
 * should meet. One test starts the built binary and reads its data check; the others share a
 * fixture that loads the game scene into a runtime, steps it in frames of 1/60 second and reaches
 * objects by their path. Preferences, services, input and the game's statics belong to the
 * process, so the fixture resets them before and after each test. Tests that need a certain level
 * or amount of money store it first and then relaunch.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ShotOutcome.h"
#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameMode.h"
#include "game/flow/LossMode.h"
#include "game/flow/WinMode.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPointOnUI.h"
#include "game/mortar/Aiming.h"
#include "game/mortar/PlayerJoystick.h"
#include "game/ui/LossUI.h"
#include "game/ui/OnGameStartUI.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/SagaMapUI.h"
#include "game/ui/ScanningUI.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/ShopItem.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopModeUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/WinUI.h"
#include "game/units/DamagebleUnit.h"
#include "game/units/IDamageble.h"
#include "sdk/SdkComponents.h"
#include "support/SceneLookup.h"

// The content the game ships with (data/), as a player gets it.
namespace {

// Held as a std::string so that paths and arguments can be joined to it with a plus sign.
const std::string kData = VORLAITH_DATA_DIR;

// Runs the binary through the shell and returns its output, with stderr merged in so that a failed
// expectation can print the faults too. When the pipe cannot be opened, code keeps the caller's
// value, which is why the caller starts it at -1.
std::string runVorlaith(const std::string& args, int& code) {
  std::string out;
  FILE* pipe = ::popen((std::string(VORLAITH_BINARY) + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  // A line longer than 511 characters arrives in several reads; appending each piece puts it
  // together again.
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  const int status = ::pclose(pipe);
  // A process ended by a signal has no exit code, so -1 stands in for it and cannot be taken for
  // success.
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(GameContentCheckTest, EveryFileOfTheShippedContentLoadsWithoutAFault) {
  int code = -1;
  const std::string out = runVorlaith("--check-data --data " + kData, code);
  EXPECT_EQ(code, 0) << out;
  // The leading space matters: without it "10 faults" would match as well.
  EXPECT_NE(out.find(" 0 faults"), std::string::npos) << out;
}

// Each test gets a new fixture object and so a new runtime, but the singletons behind it live on
// between tests. SetUp and TearDown therefore clear them on both sides, and a test may change
// preferences or input without undoing it.
class GameContentTest : public ::testing::Test {
 protected:
  // Component types are registered and the data directory, sprite sizes and materials set up
  // before the scene is loaded in the last step, so that loading finds them all in place.
  void SetUp() override {
    engine::registerEngineComponents();
    game::RegisterGameComponents();
    sdk::RegisterSdkComponents();
    engine::Time::reset();
    engine::Input::instance().reset();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::DataLibrary::instance().clear();
    previousDataDir_ = engine::Resources::dataDir();
    engine::Resources::setDataDir(kData);
    // The resolvers the app installs, so sprite sizes and materials are the real ones.
    engine::SpriteSource::setResolver(engine::SpriteSource::filesUnder(kData + "/sprites"));
    // The deleter does nothing because Resources hands out a raw pointer that is not the
    // shared_ptr's to free. A material that is not found comes back as null.
    engine::RenderAssets::setMaterialLoader([](const std::string& name) -> std::shared_ptr<engine::Material> {
      engine::Material* m = engine::Resources::load<engine::Material>(name);
      return m ? std::shared_ptr<engine::Material>(m, [](engine::Material*) {}) : nullptr;
    });
    // Done before the load, so that nothing the new scene puts into the statics is wiped again.
    ResetStatics();
    runtime_->onInput = [] { engine::Input::instance().beginFrame(); };
    runtime_->setScene(engine::SceneLoader(kData).load("scenes/game.json"));
  }

  // The runtime goes first, so the scene is destroyed while the libraries, caches and services its
  // components may use still exist. The data directory found in SetUp is put back for whatever
  // test runs next.
  void TearDown() override {
    runtime_.reset();
    ResetStatics();
    engine::Resources::setDataDir(previousDataDir_);
    engine::DataLibrary::instance().clear();
    engine::RenderAssets::clear();
    engine::SpriteSource::clear();
    engine::Prefs::reset();
    engine::Services::reset();
    engine::Input::instance().reset();
    engine::Time::reset();
  }

  static void ResetStatics() { game::ResetGameStatics(); }

  // References obtained from here, Object or Get belong to the current runtime. Relaunch destroys
  // it, so they must be fetched again afterwards.
  engine::Scene& scene() const { return *runtime_->scene(); }
  engine::GameObject& Object(const std::string& path) const { return ObjectAt(scene(), path); }
  template <class T>
  T& Get(const std::string& path) const {
    return ComponentAt<T>(scene(), path);
  }
  std::string Text(const std::string& path) const { return Get<engine::Text>(path).text(); }
  // Steps whole frames, so 0.5 seconds gives 30 of them. The small tolerance absorbs the rounding
  // of the repeated float additions, which could otherwise leave the sum just below the target and
  // add a 31st frame.
  void Advance(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) runtime_->frame(1.0f / 60.0f);
  }

  // Presses a button the way a finger does and lets the press and release go through.
  void Click(const std::string& path) {
    const auto result = scene().system<engine::UiSystem>().click(path);
    // A fatal assertion in a helper leaves only the helper; the calling test carries on after the
    // failure is recorded.
    ASSERT_TRUE(result.ok) << path << ": " << result.error;
    // The press and the release are routed in the next frame.
    runtime_->frame(1.0f / 60.0f);
    while (!engine::Input::instance().script().empty()) runtime_->frame(1.0f / 60.0f);
  }

  // Closes the game and starts it again on the same store.
  void Relaunch() {
    // The old runtime is gone before the statics are reset and the new one is built, so two games
    // never share them. Preferences are left alone on purpose: they are the store that survives
    // the restart.
    runtime_.reset();
    ResetStatics();
    engine::Input::instance().reset();
    runtime_ = std::make_unique<engine::Runtime>();
    runtime_->onInput = [] { engine::Input::instance().beginFrame(); };
    runtime_->setScene(engine::SceneLoader(kData).load("scenes/game.json"));
  }
  // Starts the game on the stored level `number`.
  void PlayLevel(int number) {
    // Both keys get the same number, so the level that is played and the number that is displayed
    // agree. They are written before the relaunch, which then starts from them.
    engine::Prefs::setInt("Level", number);
    engine::Prefs::setInt("LevelForUI", number);
    Relaunch();
    Advance(0.5f);
  }
  // Dereferences the result, so a level has to be loaded before this is called.
  game::Level& CurrentLevel() const { return *Get<game::LevelManager>("Managers").currentLevel(); }
  // What a shell's contact does to a unit its explosion reaches: the level's lookup, then the damage.
  void Hit(const std::string& path) const {
    game::IDamageble* unit = CurrentLevel().GetEnemyBySceneObject(Object(path));
    // Stops a wrong path or a unit the level no longer offers from ending in a null dereference on
    // the next line.
    ASSERT_NE(unit, nullptr) << path << " is not a live unit of the level";
    unit->TakeDamage();
  }
  // Asks the unit itself and not the level's lookup, so it also answers for units that are already
  // destroyed.
  bool Alive(const std::string& path) const { return Get<game::DamagebleUnit>(path).isLive(); }

  std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
  std::string previousDataDir_;
};

TEST_F(GameContentTest, AFreshStoreGoesStraightIntoLevelOneWithItsHud) {
  Advance(0.5f);
  game::GameManager& manager = Get<game::GameManager>("Managers");
  // The cast to the base class gives both sides of the comparison the same pointer type.
  EXPECT_EQ(manager.currentGameMode(), static_cast<game::GameManager::Mode*>(manager.inGameMode()));
  EXPECT_TRUE(game::GameManager::gameOn);
  EXPECT_EQ(Get<game::LevelManager>("Managers").currentLevel(), &Get<game::Level>("Levels/Level01"));
  EXPECT_TRUE(Object("Levels/Level01").activeSelf());
  EXPECT_FALSE(Object("Levels/Level02").activeSelf());
  EXPECT_TRUE(Object("Terrains/Meadow").activeSelf());
  EXPECT_EQ(Text("UI/TopBar/Level"), "Level 1");
  EXPECT_EQ(Text("UI/TopBar/Money/Amount"), "0$");
  EXPECT_EQ(Text("UI/TopBar/Targets/Count"), "1  TARGETS");
  // One tank, four shells for it.
  EXPECT_EQ(Text("UI/Shells/Left"), "4");
  // The row holds one child per shell, so the icons must agree with the number beside them.
  EXPECT_EQ(Object("UI/Shells/Counter/Row").transform().children().size(), 4u);
  EXPECT_TRUE(Object("UI/Play").activeInHierarchy());
  EXPECT_TRUE(Object("UI/Play/FireButton").activeInHierarchy());
}

// What each screen must put in front of the player: every path is shown once its screen is current.
struct ScreenCase {
  // Key for screenOf in the test below, which treats a name it does not know as the shop.
  const char* screen;
  std::vector<std::string> shown;
  // Checked for visibility like the paths above, and also for a Button component and a minimum
  // size.
  std::vector<std::string> buttons;
};

TEST_F(GameContentTest, EachScreenShowsWhatItNeeds) {
  game::UIManager& ui = Get<game::UIManager>("Managers");
  const std::vector<ScreenCase> cases = {
      {"start", {"UI/TopBar/Level", "UI/Start/Title"}, {"UI/Start/PlayButton"}},
      {"play",
       {"UI/TopBar/Level", "UI/TopBar/Money/Amount", "UI/TopBar/Targets/Count", "UI/Shells/Left",
        "UI/Shells/Counter/Row", "UI/Play/HorizontalSlider/Window/Track/Strip",
        "UI/Play/HorizontalSlider/Readout/Value", "UI/Play/VerticalSlider/Window/Track/Strip",
        "UI/Play/VerticalSlider/Readout/Value"},
       {"UI/Play/FireButton", "UI/Play/ScanButton", "UI/Play/ShopButton", "UI/Play/UpgradeOpen"}},
      {"shooting", {"UI/TopBar/Level", "UI/Shells/Left"}, {}},
      {"scanning",
       {"UI/Scanning/ShellsPanel/Left", "UI/Scanning/AltitudePanel/Alt"},
       {"UI/Scanning/BackButton"}},
      {"win", {"UI/Win/Panel/Reward", "UI/Win/Panel/MoneyPanel/Amount"}, {"UI/Win/Panel/NextLevelButton"}},
      {"loss", {"UI/Loss/Panel/Title"}, {"UI/Loss/Panel/PlayAgainButton"}},
      {"map", {"UI/Map/Board/Player", "UI/Map/Board/Path", "UI/Map/Board/Point12"}, {}},
      {"shop",
       {"UI/Shop/Panel/Items", "UI/Shop/Panel/Current/ShellImage", "UI/TopBar/Money/Amount"},
       {"UI/Shop/Panel/CloseButton"}},
  };
  // The explicit return type is needed because the branches return pointers to different screen
  // classes.
  auto screenOf = [&](const std::string& name) -> game::UIManager::Screen* {
    if (name == "start") return ui.onGameStartUI();
    if (name == "play") return ui.playModeUI();
    if (name == "shooting") return ui.shootingUI();
    if (name == "scanning") return ui.scanningUI();
    if (name == "win") return ui.winUI();
    if (name == "loss") return ui.lossUI();
    if (name == "map") return ui.sagaMapUI();
    return ui.shopModeUi();
  };
  // The map shows after a win, when the displayed level has moved on.
  engine::Prefs::setInt("LevelForUI", 2);
  // The scene is already loaded when the preference changes, so the level is loaded explicitly to
  // go with the new number.
  Get<game::LevelManager>("Managers").LoadLevel();
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.screen);
    // No frame is run in this test, so the switch has to show its objects at once. All cases use
    // the same scene, and each screen therefore also replaces the one before it.
    ui.SwitchUI(screenOf(c.screen));
    for (const std::string& path : c.shown) EXPECT_TRUE(Object(path).activeInHierarchy()) << path;
    for (const std::string& path : c.buttons) {
      EXPECT_TRUE(Object(path).activeInHierarchy()) << path;
      engine::Button* button = Object(path).getComponent<engine::Button>();
      ASSERT_NE(button, nullptr) << path;
      // Touch targets of at least 96 units on the reference canvas.
      const glm::vec2 size = Get<engine::RectTransform>(path).size();
      EXPECT_GE(size.x, 96.0f) << path;
      EXPECT_GE(size.y, 96.0f) << path;
    }
  }
}

TEST_F(GameContentTest, ALevelOneShotAtTheTankThroughTheFireButtonWinsTheLevel) {
  Advance(0.5f);
  // Straight ahead, with the power that carries the shell onto the tank.
  game::PlayerJoystick& panel = Get<game::PlayerJoystick>("UI");
  // The middle of the range is straight ahead; 0 percent, used in the losing test, points far to
  // the left.
  panel.horizontalAiming().SetPercent(50.0f);
  panel.verticalAiming().SetPercent(70.0f);
  // Twelve frames pass with the new slider values before the shot is fired.
  Advance(0.2f);
  Click("UI/Play/FireButton");
  // Long enough for the shell to land and the manager to change mode. The win panel's button is
  // looked at only after another four seconds.
  Advance(6.0f);
  game::GameManager& manager = Get<game::GameManager>("Managers");
  EXPECT_FALSE(Get<game::DamagebleUnit>("Levels/Level01/Tank").isLive());
  EXPECT_EQ(manager.currentGameMode(), static_cast<game::GameManager::Mode*>(manager.winMode()));
  Advance(4.0f);
  EXPECT_TRUE(Object("UI/Win/Panel/NextLevelButton").activeInHierarchy());
  // Three shells left over, 100 each.
  EXPECT_EQ(Text("UI/Win/Panel/Reward"), "300 $");
}

TEST_F(GameContentTest, FourShellsWideOfTheTankLoseLevelOneByItsBudget) {
  Advance(0.5f);
  game::PlayerJoystick& panel = Get<game::PlayerJoystick>("UI");
  game::GameManager& manager = Get<game::GameManager>("Managers");
  // Four rounds use up the budget of one enemy times four shells. The mode check at the top of
  // each round proves that the loss comes after the fourth miss and not earlier.
  for (int shot = 1; shot <= 4; ++shot) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(manager.currentGameMode(), static_cast<game::GameManager::Mode*>(manager.inGameMode()));
    // Far left of the tank.
    panel.horizontalAiming().SetPercent(0.0f);
    // The same power as the winning shot, so only the direction makes these miss.
    panel.verticalAiming().SetPercent(70.0f);
    Advance(0.2f);
    Click("UI/Play/FireButton");
    Advance(6.0f);
  }
  EXPECT_TRUE(Get<game::DamagebleUnit>("Levels/Level01/Tank").isLive());
  EXPECT_EQ(manager.currentGameMode(), static_cast<game::GameManager::Mode*>(manager.lossMode()));
  Advance(2.5f);
  EXPECT_TRUE(Object("UI/Loss/Panel/PlayAgainButton").activeInHierarchy());
}

TEST_F(GameContentTest, TwelveLevelsNumberedInOrderWithAMapPointEach) {
  // Passing true brings in inactive objects too; it is needed because just the current level is
  // active.
  const std::vector<game::Level*> levels = scene().findAll<game::Level>(true);
  ASSERT_GE(levels.size(), 12u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The order in which the scene returns the levels must be their numbering: index 0 is level 1,
    // index 11 is level 12.
    EXPECT_EQ(levels[i]->level(), static_cast<int>(i) + 1);
    EXPECT_GT(levels[i]->Enemies().size(), 0u) << "level " << i + 1;
  }
  // Compares the counts alone, so a level added without a map point fails here.
  EXPECT_EQ(scene().findAll<game::LevelPointOnUI>(true).size(), levels.size());
}

TEST_F(GameContentTest, AFlickOfAStripMovesItByTheFingersTravelAndGlidesOnHoweverItsEventsFallInFrames) {
  // The window's pointer or a finger: a press, moves of 15 pixels, and the release at the last move's place.
  // A fast pointer or a slow frame brings several of them in one frame, up to the whole flick.
  enum Split { EachInItsOwnFrame, PressThenTheRest, AllInOneFrame };
  const struct {
    const char* how;
    Split split;
  } splits[] = {{"one frame each", EachInItsOwnFrame},
                {"the press, then moves and release in one frame", PressThenTheRest},
                {"press, moves and release in one frame", AllInOneFrame}};
  const struct {
    const char* strip;
    glm::vec2 from, step;
    bool horizontal;
  } sliders[] = {{"HorizontalSlider", {430, 120}, {15, 0}, true},
                 {"VerticalSlider", {965, 700}, {0, 15}, false}};
  for (const auto& slider : sliders) {
    for (const auto& split : splits) {
      SCOPED_TRACE(std::string(slider.strip) + ", " + split.how);
      Advance(0.5f);
      game::PlayerJoystick& panel = Get<game::PlayerJoystick>("UI");
      game::Aiming& aiming = slider.horizontal ? panel.horizontalAiming() : panel.verticalAiming();
      // Each round starts from the same value, since all six combinations of slider and split run
      // in one scene.
      aiming.SetPercent(20.0f);
      Advance(0.1f);
      const engine::Transform& strip =
          Object("UI/Play/" + std::string(slider.strip) + "/Window/Track/Strip").transform();
      // Both strips travel along their local x, even the vertical one, whose finger moves along y.
      const float start = strip.localPosition().x;
      engine::ScriptedInput& script = engine::Input::instance().script();
      script.pointerDown(slider.from.x, slider.from.y);
      // Events queued without a frame break between them are delivered together, which is how the
      // three splits differ.
      if (split.split != AllInOneFrame) script.nextFrame();
      glm::vec2 at = slider.from;
      for (int i = 0; i < 4; ++i) {
        at += slider.step;
        script.pointerMove(at.x, at.y);
        if (split.split == EachInItsOwnFrame) script.nextFrame();
      }
      // Released where the last move ended, so the release adds no travel of its own.
      script.pointerUp(at.x, at.y);
      while (!script.empty()) runtime_->frame(1.0f / 60.0f);
      // The drag itself, then the glide's first step in the frame of the release: the last frame's step.
      const float step = split.split == EachInItsOwnFrame ? 15.0f : 60.0f;
      const float released = strip.localPosition().x;
      EXPECT_NEAR(released - start, 60.0f + step, 0.5f);
      EXPECT_GT(aiming.inertia(), 0.0f);
      Advance(10.0f / 60.0f);
      // Ten frames later the strip must be more than one further step along, past 90 or 180 from
      // its start.
      EXPECT_GT(strip.localPosition().x, released + step);
    }
  }
}

TEST_F(GameContentTest, ARetryOfLevelEightReachesTheRadarAndTruckThroughTheCratesDestroyedBefore) {
  PlayLevel(8);
  const std::string l = "Levels/Level08/";
  Hit(l + "AmmoCrates");  // takes the radar and the truck along
  ASSERT_FALSE(Alive(l + "Radar"));
  Hit(l + "MedicTent");  // and the attempt is lost
  Advance(2.5f);
  Click("UI/Loss/Panel/PlayAgainButton");
  // Playing again leads back to the start screen, so a second button begins the attempt.
  Click("UI/Start/PlayButton");
  // These three conditions set the case up: the crates are gone while the units behind them are
  // back.
  ASSERT_FALSE(Alive(l + "AmmoCrates"));  // helpers stay destroyed
  ASSERT_TRUE(Alive(l + "Radar"));
  ASSERT_TRUE(Alive(l + "Truck"));

  // The prediction a shot on the fuel depot gets, and what the hit then does.
  game::PhysicsHit shot;
  // The hit is put together by hand with the depot's collider alone, so whatever else is predicted
  // comes from the helper chain and not from the blast's reach.
  shot.collider.emplace_back(Object(l + "FuelDepot").getComponent<engine::Collider>());
  std::vector<std::string> predicted;
  // The prediction is taken before the hit, because the hit destroys the very units it reads.
  for (const game::DamagebleUnit* unit : app::ShotOutcome::of(shot, CurrentLevel()).destroyed)
    predicted.push_back(unit->gameObject().name());
  // The struck unit comes first, then those it takes along. The destroyed crates pass the damage
  // on but are not listed again.
  EXPECT_EQ(predicted, (std::vector<std::string>{"FuelDepot", "Radar", "Truck"}));
  Hit(l + "FuelDepot");
  EXPECT_FALSE(Alive(l + "Radar"));
  EXPECT_FALSE(Alive(l + "Truck"));
  EXPECT_TRUE(Alive(l + "Tank"));
}

TEST_F(GameContentTest, TheShopsFirstOpeningEnablesExactlyTheEntriesTheMoneyBuys) {
  // Heavy 150, incendiary 200, cluster 250.
  const struct {
    float money;
    // Price labels in sorted order, to match the sorted list they are compared with.
    std::vector<std::string> buyable;
  } cases[] = {{100, {}}, {200, {"150 $", "200 $"}}, {250, {"150 $", "200 $", "250 $"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    engine::Prefs::setFloat("Money", c.money);
    // A new start for each amount makes every opening of the shop the first one.
    Relaunch();
    Advance(0.5f);
    Click("UI/Play/ShopButton");
    const auto& items = Get<game::ShopManager>("UI/Shop").shopItems();
    ASSERT_EQ(items.size(), 3u);
    std::vector<std::string> buyable;
    for (const auto& item : items)
      if (item->button().interactable())
        buyable.push_back(
            item->transform().find("Buy/Price")->gameObject().getComponent<engine::Text>()->text());
    // Sorting makes the check independent of the order of the entries. As text the prices sort
    // like numbers because they all have three digits.
    std::sort(buyable.begin(), buyable.end());
    // An amount equal to the price is enough: 200 buys the 200 entry, while 100 buys nothing.
    EXPECT_EQ(buyable, c.buyable);
  }
}

TEST_F(GameContentTest, SquadFiguresFollowTheirSquadOnAResumeAndOnARetry) {
  PlayLevel(6);
  const std::string west = "Levels/Level06/SquadWest/Figures/Soldier1";
  const std::string east = "Levels/Level06/SquadEast/Figures/Soldier1";
  // A standing figure is driven by its animator: the torso is kinematic and the left leg is back
  // at its rest position within a thousandth of a unit. Without the leg check, a figure with its
  // limbs still out of place would pass.
  auto standing = [&](const std::string& figure) {
    const engine::Transform& leg = Object(figure + "/LegL").transform();
    return Get<engine::Animator>(figure).enabled() && Get<engine::Rigidbody>(figure + "/Torso").isKinematic &&
           glm::distance(leg.localPosition(), glm::vec3(-0.13f, 0.42f, 0.0f)) < 1e-3f;
  };
  // A fallen figure is left to physics. The torso's height is taken relative to the figure's own
  // root, so the height of the ground does not matter.
  auto down = [&](const std::string& figure) {
    const float torso = Object(figure + "/Torso").transform().position().y;
    return !Get<engine::Animator>(figure).enabled() &&
           !Get<engine::Rigidbody>(figure + "/Torso").isKinematic &&
           torso - Object(figure).transform().position().y < 0.6f;
  };
  // Killed, fallen, and the attempt lost: the retry stands the squad up again.
  Hit("Levels/Level06/SquadWest");
  Advance(3.0f);
  ASSERT_TRUE(down(west));
  // Hitting this unit loses the attempt, which opens the way to the retry.
  Hit("Levels/Level06/Outpost");
  Advance(2.5f);
  Click("UI/Loss/Panel/PlayAgainButton");
  Click("UI/Start/PlayButton");
  Advance(1.0f);
  EXPECT_TRUE(Alive("Levels/Level06/SquadWest"));
  EXPECT_TRUE(standing(west));
  EXPECT_TRUE(standing(east));

  // Killed, and the game closed mid-level: on the resume the squad lies as it fell, not animated.
  Hit("Levels/Level06/SquadWest");
  // The game closes half a second after the hit, so the resume has to take the squad's death from
  // the store. The three seconds after it give the figures time to come to rest.
  Advance(0.5f);
  Relaunch();
  Advance(3.0f);
  EXPECT_FALSE(Alive("Levels/Level06/SquadWest"));
  EXPECT_TRUE(down(west));
  // This squad was never hit, so its neighbour's stored death must not affect it.
  EXPECT_TRUE(standing(east));
}

}  // namespace
