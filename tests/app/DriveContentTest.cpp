// The automation interface on the content the game ships with: what its screens show, read the way an
// outside test suite reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/Resources.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/units/DamagebleUnit.h"
#include "support/SessionTest.h"

namespace {

using nlohmann::json;

class DriveContentTest : public apptest::SessionTest {
 protected:
  void TearDown() override {
    SessionTest::TearDown();
    engine::Resources::setDataDir(previous_);
  }
  void StartGame() {
    Start(VORLAITH_DATA_DIR, "scenes/game.json");
    Send({{"cmd", "advance"}, {"seconds", 1}});
  }
  json Click(const std::string& path) { return Send({{"cmd", "click"}, {"path", path}}); }

  std::string previous_ = engine::Resources::dataDir();
};

TEST_F(DriveContentTest, TheShopsEntriesHaveAPathEachAndTheSecondOneBuys) {
  engine::Prefs::setFloat("Money", 1000.0f);
  StartGame();
  ASSERT_TRUE(Click("UI/Play/ShopButton")["ok"].get<bool>());
  const json s = State();
  // Three entries of one name: each has its own path, in the buttons and in the labels.
  std::set<std::string> captions;
  for (const char* path : {"UI/Shop/Panel/Items/ShopItem/Buy", "UI/Shop/Panel/Items/ShopItem[2]/Buy",
                           "UI/Shop/Panel/Items/ShopItem[3]/Buy"}) {
    bool listed = false;
    for (const json& b : s["buttons"])
      if (b["path"] == path) {
        listed = true;
        EXPECT_EQ(b["visible"], true) << path;
        EXPECT_EQ(b["interactable"], true) << path;
        captions.insert(b["caption"].get<std::string>());
      }
    EXPECT_TRUE(listed) << path;
  }
  EXPECT_EQ(captions.size(), 3u) << "each entry shows its own price";
  int priceLabels = 0;
  for (auto it = s["labels"].begin(); it != s["labels"].end(); ++it)
    if (it.key().find("Items/ShopItem") != std::string::npos &&
        captions.contains(it.value().get<std::string>()))
      ++priceLabels;
  EXPECT_EQ(priceLabels, 3) << s["labels"].dump();

  // The second entry's price comes off the money, not the first one's.
  std::string second;
  for (const json& b : s["buttons"])
    if (b["path"] == "UI/Shop/Panel/Items/ShopItem[2]/Buy") second = b["caption"];
  const float price = std::stof(second);
  ASSERT_TRUE(Click("UI/Shop/Panel/Items/ShopItem[2]/Buy")["ok"].get<bool>());
  EXPECT_FLOAT_EQ(State()["money"].get<float>(), 1000.0f - price);
  EXPECT_EQ(Click("UI/Shop/Panel/Items/ShopItem[4]/Buy")["error"],
            "no object at \"UI/Shop/Panel/Items/ShopItem[4]/Buy\"");
}

TEST_F(DriveContentTest, UnitsOfTheLevelInPlayAreOnScreenWhereTheCameraShowsThem) {
  StartGame();
  const json s = State();
  ASSERT_EQ(s["liveCamera"], "Rig/Aim");
  int shown = 0, hidden = 0;
  for (const json& u : s["units"]) {
    ASSERT_EQ(u["world"].size(), 3u) << u.dump();
    if (u["path"].get<std::string>().rfind("Levels/Level01/", 0) != 0) {
      EXPECT_TRUE(u["screen"].is_null()) << "a unit of a level not in play: " << u.dump();
      ++hidden;
      continue;
    }
    ASSERT_EQ(u["screen"].size(), 2u) << u.dump();
    EXPECT_GE(u["screen"][0].get<double>(), 0.0) << u.dump();
    EXPECT_LE(u["screen"][0].get<double>(), 1080.0) << u.dump();
    EXPECT_GE(u["screen"][1].get<double>(), 0.0) << u.dump();
    EXPECT_LE(u["screen"][1].get<double>(), 1920.0) << u.dump();
    ++shown;
  }
  EXPECT_GT(shown, 0);
  EXPECT_GT(hidden, 0);

  // A unit behind the camera has no screen position.
  const engine::Camera* camera = engine::Camera::main(scene());
  ASSERT_NE(camera, nullptr);
  auto& tank = Get<game::DamagebleUnit>("Levels/Level01/Tank");
  tank.transform().setPosition(camera->transform().position() - camera->transform().forward() * 5.0f);
  const json behind = State();  // kept: a range over a temporary's member would outlive it
  for (const json& u : behind["units"]) {
    if (u["path"] == "Levels/Level01/Tank") {
      EXPECT_TRUE(u["screen"].is_null()) << u.dump();
    }
  }
  // The hint of the step in progress is listed by its path while it shows.
  bool hint = false;
  for (const json& h : s["hints"]) hint = hint || h.get<std::string>().rfind("UI/Tutorial/Hint", 0) == 0;
  EXPECT_TRUE(hint) << s["hints"].dump();
}

}  // namespace
