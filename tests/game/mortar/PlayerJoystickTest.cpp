/*
 * Drives the control panel by clicks, slider positions and key presses in a loaded scene, and
 * checks the screen, camera and game mode that result. The fixture loads the scene and runs one
 * frame before each test. Where order matters, tests subscribe to the static events and note the
 * state inside the callback, because after a click only the end state is left to see.
 */
#include "game/mortar/PlayerJoystick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/platform/Key.h"
#include "engine/render/Outline.h"
#include "game/cameras/AimingCamera.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/ScanningCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/TapToPlayMode.h"
#include "game/mortar/Aiming.h"
#include "game/ui/PlayModeUI.h"
#include "game/ui/SagaMapUI.h"
#include "game/ui/ScanningUI.h"
#include "game/ui/ShootingUI.h"
#include "game/ui/ShopModeUi.h"
#include "game/ui/UIManager.h"
#include "game/units/DamagebleUnit.h"
#include "support/ControlsTestSupport.h"

namespace {

using game::PlayerJoystick;

class PlayerJoystickTest : public gametest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Load();
    Frames(1);
  }

  PlayerJoystick& panel() const { return Get<PlayerJoystick>("Controls"); }
  game::UIManager& ui() const { return Get<game::UIManager>("Managers"); }
  game::CameraManager& cameras() const { return Get<game::CameraManager>("Managers"); }
  game::GameManager& manager() const { return Get<game::GameManager>("Managers"); }

  // What the UI and the camera show at this moment, for the order of a handler's steps.
  std::string Where() const {
    // Screens other than these two, such as the shop, all read "other". The scene starts at
    // "play/aiming".
    std::string screen = ui().currentUI() == ui().scanningUI()   ? "scanning"
                         : ui().currentUI() == ui().playModeUI() ? "play"
                                                                 : "other";
    std::string camera = cameras().currentCamera() == cameras().scanningCamera() ? "scanning"
                         : cameras().currentCamera() == cameras().aimingCamera() ? "aiming"
                                                                                 : "other";
    return screen + "/" + camera;
  }
  // Where() runs inside each callback, so an entry holds the screen and camera at the moment the
  // event is raised, not after the click. The callbacks keep a reference to log, which must
  // therefore outlive every later raise of these events.
  void Record(std::vector<std::string>& log) {
    PlayerJoystick::onScanModeEnter.subscribe(
        [this, &log](bool on) { log.push_back(std::string(on ? "enter " : "leave ") + Where()); });
    game::ScanningTutorial::onTutorialDone.subscribe([this, &log] { log.push_back("tutorial " + Where()); });
  }
  // The effect of a key may be looked at only after this returns: the press is scripted first,
  // then two frames run to carry it through.
  void Press(engine::Key key) {
    Script().pressKey(key);
    Frames(2);
  }
};

TEST_F(PlayerJoystickTest, ThePercentagesAreTheSlidersHorizontalFirst) {
  // Both strips are moved along local x, the vertical slider's too: 60 reads as 100 percent and
  // -60 as 0. Putting them at opposite ends makes a swapped pair fail.
  Object("Controls/Horizontal/Strip").transform().setLocalPosition({60.0f, 0.0f, 0.0f});
  Object("Controls/Vertical/Strip").transform().setLocalPosition({-60.0f, 0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(panel().GetPercentes(), (std::pair<float, float>{100.0f, 0.0f}));
}

TEST_F(PlayerJoystickTest, ScanningRaisesTheScanEventAfterSwitchingAndPlayBeforeSwitchingBack) {
  std::vector<std::string> log;
  Record(log);
  Click("Screens/Play/Scan");
  // Both entries read "scanning/scanning", so screen and camera have switched before either event,
  // and the scan event comes ahead of the tutorial's.
  EXPECT_EQ(log, (std::vector<std::string>{"enter scanning/scanning", "tutorial scanning/scanning"}));
  EXPECT_TRUE(Object("Screens/Scanning").activeSelf());

  log.clear();
  Click("Screens/Scanning/Play");
  // The entry still shows the scanning view while the next check finds "play/aiming": listeners
  // hear of leaving before anything switches back. No tutorial entry appears on this way.
  EXPECT_EQ(log, (std::vector<std::string>{"leave scanning/scanning"}));
  EXPECT_EQ(Where(), "play/aiming");
}

TEST_F(PlayerJoystickTest, UnitsHighlightWhileTheScanningViewIsOn) {
  // Held by reference so that both checks read the live colour: red while scanning, white
  // afterwards.
  const engine::Outline& outline = Get<engine::Outline>("Levels/One/Tank");
  Click("Screens/Play/Scan");
  EXPECT_EQ(outline.color, (engine::Color{1, 0, 0, 1}));
  Click("Screens/Scanning/Play");
  EXPECT_EQ(outline.color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(PlayerJoystickTest, FireStartsTheGunnerAndThenEndsTheShootingStep) {
  std::vector<std::string> log;
  // The gunner's state and the screen are read while the event is being raised. An event raised
  // ahead of the animation or the screen switch would leave a different entry.
  game::ShootTutorial::onTutorialDone.subscribe([&] {
    log.push_back(std::string("tutorial, gunner ") + Get<engine::Animator>("Mortar/Gunner").currentState() +
                  (ui().currentUI() == ui().shootingUI() ? ", shooting screen" : ""));
  });
  Click("Screens/Play/Shoot");
  EXPECT_EQ(log, std::vector<std::string>{"tutorial, gunner Shoot, shooting screen"});
}

TEST_F(PlayerJoystickTest, TheOtherButtonsSwitchGameModeAndScreens) {
  Click("Screens/Play/ShopOpen");
  EXPECT_EQ(ui().currentUI(), ui().shopModeUi());
  Click("Screens/Shop/Close");
  EXPECT_EQ(ui().currentUI(), ui().playModeUI());

  // One hit on each of the three enemies wins the level. The win screen's button is clicked only
  // after 4.1 s of game time.
  for (const char* enemy : {"Tank", "Squad", "Truck"})
    Get<game::DamagebleUnit>(std::string("Levels/One/") + enemy).TakeDamage();
  Advance(4.1f);
  Click("Screens/Win/NextLevel");
  EXPECT_EQ(ui().currentUI(), ui().sagaMapUI());
}

TEST_F(PlayerJoystickTest, PlayAgainAfterALossGoesToTapToPlay) {
  // A single hit on the medic is enough to lose, and here the wait before the click is 2.1 s.
  Get<game::DamagebleUnit>("Levels/One/Medic").TakeDamage();
  Advance(2.1f);
  Click("Screens/Loss/PlayAgain");
  EXPECT_EQ(manager().currentGameMode(), manager().tapToPlayMode());
}

TEST_F(PlayerJoystickTest, HandlersWithoutListenersRaiseNothing) {
  // No tutorial and no unit listens: the buttons still switch.
  game::ShootTutorial::onTutorialDone.clear();
  game::ScanningTutorial::onTutorialDone.clear();
  PlayerJoystick::onScanModeEnter.clear();
  // With listeners, this click raises both the scan event and the scanning step's end. Without
  // them the switch must still run to its end.
  Click("Screens/Play/Scan");
  EXPECT_EQ(Where(), "scanning/scanning");
  Click("Screens/Scanning/Play");
  EXPECT_EQ(Where(), "play/aiming");
}

TEST_F(PlayerJoystickTest, KeysPressTheButtonsThatAreShown) {
  int shots = 0;
  // Firing ends the shooting step, so counting that event counts the shots that went through.
  game::ShootTutorial::onTutorialDone.subscribe([&] { ++shots; });
  Press(engine::Key::Escape);  // nothing to go back from
  EXPECT_EQ(Where(), "play/aiming");
  Press(engine::Key::Tab);
  EXPECT_EQ(Where(), "scanning/scanning");
  Press(engine::Key::Space);  // the fire button is on the play screen only
  EXPECT_EQ(shots, 0);
  // On the scanning screen Escape does what its Play button does, which brings the fire button
  // back for the next key.
  Press(engine::Key::Escape);
  EXPECT_EQ(Where(), "play/aiming");
  Press(engine::Key::Space);
  EXPECT_EQ(shots, 1);

  // The button is still on screen but not interactable, so Space must leave the count at 1.
  Button("Screens/Play/Shoot").setInteractable(false);
  Press(engine::Key::Space);
  EXPECT_EQ(shots, 1);

  Click("Screens/Play/ShopOpen");
  Press(engine::Key::Escape);  // closes the shop
  EXPECT_EQ(ui().currentUI(), ui().playModeUI());
}

}  // namespace
