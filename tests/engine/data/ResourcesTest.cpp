/*
 * Loads data assets through Resources and checks that they are shared objects, read once. A short
 * name such as Shells/Big becomes resources/Shells/Big.json under the data folder, and later loads
 * and scene files receive the same pointer. The data folder and the library of loaded assets
 * outlive a single test, so the fixture points the folder at temporary files and undoes both
 * afterwards.
 */
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"

namespace {

using datatest::BigShell;
using datatest::Kinds;
using datatest::Shell;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    datatest::registerTestComponents();
    data.write("resources/Shells/Big.json",
               R"({"type": "TestBigShell", "radius": 12, "extra": 3, "next": "resources/Shells/Small.json",
                   "title": "Big one", "image": "shells/big", "mask": [8]})");
    data.write("resources/Shells/Small.json",
               R"({"type": "TestShell", "radius": 2, "next": "resources/Shells/Small.json"})");
    // Must be read before the folder is changed, or TearDown would put the temporary one back.
    previousDir = engine::Resources::dataDir();
    engine::Resources::setDataDir(data.dir());
  }
  void TearDown() override {
    engine::Resources::setDataDir(previousDir);
    // Drops loaded assets and remembered faults, which would otherwise answer the next test's
    // loads.
    engine::DataLibrary::instance().clear();
  }

  datatest::TempData data;
  std::string previousDir;
};

TEST_F(ResourcesTest, AnAssetIsReadOnceAndSharedAndChangesAreNeverWrittenBack) {
  const std::string before = data.read("resources/Shells/Big.json");
  BigShell* big = engine::Resources::load<BigShell>("Shells/Big");
  ASSERT_NE(big, nullptr);
  EXPECT_FLOAT_EQ(big->radius, 12.0f);
  EXPECT_EQ(big->extra, 3);
  EXPECT_EQ(big->title, "Big one");
  EXPECT_EQ(big->image.name, "shells/big");
  EXPECT_EQ(big->mask, engine::LayerMask::only(8));
  ASSERT_NE(big->next, nullptr);
  EXPECT_EQ(big->next->next, big->next);  // an asset may name itself

  // Changes the shared object in memory: the loads below see 30 instead of the 12 in the file,
  // whose text stays as it was.
  big->radius = 30.0f;
  EXPECT_EQ(engine::Resources::load<BigShell>("Shells/Big"), big);
  EXPECT_FLOAT_EQ(engine::Resources::load<Shell>("Shells/Big")->radius, 30.0f);  // seen as its base class

  data.write("scenes/s.json", datatest::sceneWith(R"({"name": "M", "components": [{"type": "TestKinds",
                                                     "shell": "resources/Shells/Big.json"}]})"));
  auto scene = engine::SceneLoader(data.dir()).load("scenes/s.json");
  // The field is a pointer to the base class, so the cast makes both sides the same type. Equality
  // shows that a scene loader on the same folder shares the asset.
  EXPECT_EQ(scene->find("M")->getComponent<Kinds>()->shell, static_cast<Shell*>(big));
  EXPECT_EQ(data.read("resources/Shells/Big.json"), before);
}

TEST_F(ResourcesTest, MissingFaultyOrMistypedAssetsGiveNull) {
  // Each load below fails for its own reason: a radius of the wrong kind, no such file, a base
  // class object asked for as the derived class, and a path that leaves the folder.
  data.write("resources/Bad.json", R"({"type": "TestShell", "radius": "wide"})");
  EXPECT_EQ(engine::Resources::load<Shell>("Nothing/Here"), nullptr);
  EXPECT_EQ(engine::Resources::load<Shell>("Bad"), nullptr);
  EXPECT_EQ(engine::Resources::load<BigShell>("Shells/Small"), nullptr);
  EXPECT_EQ(engine::Resources::load<Shell>("../outside"), nullptr);
  EXPECT_EQ(engine::Resources::filePath("PellucorSDK/Settings"), "resources/PellucorSDK/Settings.json");
}

TEST_F(ResourcesTest, AFaultyAssetAskedForAgainIsLoggedOnce) {
  // Startup asks for the same settings from several places; a broken or missing file is one fault.
  data.write("resources/Broken.json", R"({"type": "TestShell", "radius": [1)");
  const auto count = [](const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Searching resumes one character past the last hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(engine::Resources::load<Shell>("Broken"), nullptr);
    EXPECT_EQ(engine::Resources::load<Shell>("Missing"), nullptr);
  }
  // Ends the capture, which has to happen before another one may start. A failed check below
  // prints the text.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(log, "Broken.json"), 1u) << log;
  EXPECT_EQ(count(log, "\"Missing\""), 1u) << log;

  // A fresh library (another data folder) reports its faults again.
  engine::DataLibrary::instance().clear();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(engine::Resources::load<Shell>("Broken"), nullptr);
  EXPECT_EQ(count(::testing::internal::GetCapturedStderr(), "Broken.json"), 1u);
}

}  // namespace
