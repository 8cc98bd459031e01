#include "engine/data/DataCheck.h"

#include <gtest/gtest.h>

#include <sstream>

#include "DataTestSupport.h"
#include "engine/data/DataLibrary.h"

namespace {

class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { datatest::registerTestComponents(); }
  void TearDown() override { engine::DataLibrary::instance().clear(); }

  int check() {
    std::ostringstream out;
    const int faults = engine::checkData(data.dir(), out);
    output = out.str();
    return faults;
  }

  datatest::TempData data;
  std::string output;
};

TEST_F(DataCheckTest, EveryFaultOfEveryFileIsPrintedOnce) {
  data.write("layers.json", R"({"Units": 99})");
  data.write("scenes/list.json", R"({"scenes": ["scenes/a.json", "scenes/gone.json"]})");
  data.write("scenes/a.json",
             datatest::sceneWith(R"({"name": "A", "components": [{"type": "TestKinds", "count": "x"}]},
                                                     {"template": "templates/t.json"}, {"template": "templates/t.json", "name": "t2"})"));
  data.write("templates/t.json", R"({"components": [{"type": "TestTarget", "hits": true}]})");
  data.write("resources/r.json", R"({"type": "TestShell", "radius": []})");
  data.write("mortar/level1.json", R"({"type": "TestShell", "title": 5})");
  data.write("levels/plain.json", R"({"levels": [1, 2, 3]})");
  data.write("scenes/b.json", "{\"objects\": [}");

  EXPECT_EQ(check(), 7) << output;
  for (const char* line : {
           "layers.json: Units: expected a layer number 0..31, got 99\n",
           "scenes/list.json: scenes[1]: cannot open \"scenes/gone.json\" in the data folder\n",
           "scenes/a.json: A: TestKinds.count: expected a whole number, got \"x\"\n",
           "templates/t.json: t: TestTarget.hits: expected a whole number, got true\n",
           "resources/r.json: TestShell.radius: expected a number, got []\n",
           "mortar/level1.json: TestShell.title: expected a string, got 5\n",
           "scenes/b.json: malformed JSON at line 1, column 14",
       })
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n--- got:\n" << output;
  EXPECT_NE(output.find("7 faults"), std::string::npos) << output;
}

TEST_F(DataCheckTest, CleanContentHasNoFaults) {
  data.write("scenes/list.json", R"({"scenes": ["scenes/a.json"]})");
  data.write("scenes/a.json", datatest::sceneWith(R"({"template": "templates/t.json", "name": "T"})"));
  data.write("templates/t.json", R"({"components": [{"type": "TestTarget", "hits": 1}]})");
  data.write("resources/r.json", R"({"type": "TestShell", "bullet": "templates/t.json"})");
  EXPECT_EQ(check(), 0) << output;
  EXPECT_NE(output.find("4 data files checked, 0 faults"), std::string::npos) << output;
}

TEST_F(DataCheckTest, AMissingFolderIsAFault) {
  std::ostringstream out;
  EXPECT_EQ(engine::checkData(data.dir() + "/nowhere", out), 1);
  EXPECT_NE(out.str().find("not a data folder"), std::string::npos);
}

}  // namespace
