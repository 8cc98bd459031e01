/*
 * Checks how a sprite name becomes a picture, either through a resolver that reads PNG files under
 * a folder or through a sprite defined in code. SpriteSource is used through static calls, so its
 * state outlives a test; SetUp and TearDown clear it around each one.
 */
#include "engine/ui/SpriteSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "support/TempDir.h"

namespace {

class SpriteSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SpriteSource::clear();
    std::filesystem::create_directories(dir.path() / "sprites" / "Icons");
    engine::Image(30, 12).writePng((dir.path() / "sprites" / "Icons" / "Shell.png").string());
    // A valid picture outside the sprites folder, so a null result for "../secret" cannot be put
    // down to a missing file.
    engine::Image(4, 4).writePng((dir.path() / "secret.png").string());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // lookup reads it.
    std::ofstream(dir.path() / "sprites" / "Broken.png") << "not a picture";
    engine::SpriteSource::setResolver(engine::SpriteSource::filesUnder((dir.path() / "sprites").string()));
  }
  void TearDown() override { engine::SpriteSource::clear(); }
  TempDir dir;
};

TEST_F(SpriteSourceTest, NamesResolveToPngFilesUnderTheFolderOnly) {
  const auto shell = engine::SpriteSource::find("Icons/Shell");
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->rect().size(), glm::vec2(30, 12));
  EXPECT_NE(engine::SpriteSource::find("Icons/Shell.png"), nullptr) << "a name may carry the extension";
  // Compares pointers: the second lookup returns the same sprite, not an equal copy.
  EXPECT_EQ(engine::SpriteSource::find("Icons/Shell"), shell) << "cached";

  const char* refused[] = {"../secret", "Icons/../../secret", "Missing", "", "Broken"};
  for (const char* name : refused) EXPECT_EQ(engine::SpriteSource::find(name), nullptr) << name;
  EXPECT_EQ(engine::SpriteSource::find((dir.path() / "secret").string()), nullptr) << "absolute path";
}

TEST_F(SpriteSourceTest, DefinedSpritesWinAndAnUnknownNameIsRetriedAfterANewResolver) {
  EXPECT_EQ(engine::SpriteSource::find("Late"), nullptr);
  engine::Image(8, 8).writePng((dir.path() / "sprites" / "Late.png").string());
  // Has to come after the file is written, as the failed lookup above is only expected to be tried
  // again with a new resolver.
  engine::SpriteSource::setResolver(engine::SpriteSource::filesUnder((dir.path() / "sprites").string()));
  EXPECT_NE(engine::SpriteSource::find("Late"), nullptr);

  engine::SpriteSource::define("Icons/Shell", engine::Sprite::circle(10));
  // 10×10 is the defined circle; the file of this name would give 30×12.
  EXPECT_EQ(engine::SpriteSource::find("Icons/Shell")->rect().size(), glm::vec2(10, 10));
}

}  // namespace
