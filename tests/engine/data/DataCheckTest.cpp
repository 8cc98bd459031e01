/*
 * Writes small data folders, runs engine::checkData on them and looks at both results: the number
 * of faults it returns and the text it prints. Component types are registered before a check, and
 * the DataLibrary instance, which outlives a test, is cleared afterwards. The fixture does both
 * around its tests; the two limit tests use plain TEST and do it by hand. Those ask for a minimum
 * number of faults, the others for an exact one.
 */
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
  // scenes/a.json uses this template twice, yet its fault counts once towards the 7.
  data.write("templates/t.json", R"({"components": [{"type": "TestTarget", "hits": true}]})");
  data.write("resources/r.json", R"({"type": "TestShell", "radius": []})");
  data.write("mortar/level1.json", R"({"type": "TestShell", "title": 5})");
  // Adds nothing to the count: the seven faults come from the other seven files, one from each.
  data.write("levels/plain.json", R"({"levels": [1, 2, 3]})");
  // The closing brace is the 14th character, which is the column reported below.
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

// Hostile files are faults like any other: one clear message naming the file and the place, never a crash
// and never minutes of work.
TEST(DataCheckLimitsTest, HostileFilesAreFaultsNamingFileAndPlace) {
  datatest::registerTestComponents();
  // Writes all the openings, then all the closings: depth 2 with square brackets gives [[]].
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // A chain of objects `depth` deep, each the only child of the one above.
  const auto chain = [](int depth) {
    // chain(1) is one object holding the leaf, so chain(45) nests 46 objects, past the limit of
    // 40.
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
  };
  // Starts with one entry and adds 199,999, making 200,000. Indexes count from 0, so size[100000]
  // in the expected text is the first entry over the limit.
  std::string entries = "0";
  for (int i = 1; i < 200000; ++i) entries += ",0";
  struct Case {
    const char* what;
    std::string scene;
    std::string expected;
  };
  // The first two cases differ in where the number fails: 1e999 overflows in parsing, so the place
  // is given by index, while 1e39 fits a double but not a float, whose largest value is about
  // 3.4e38, and is reported by object and component name.
  const Case cases[] = {
      {"a number no double holds", datatest::sceneWith(R"({"name": "A", "components": [{"type": "TestKinds",
          "speed": 1e999}]})"),
       "scenes/a.json: objects[0].components[0].speed: number overflow parsing '1e999'"},
      {"a number no float holds", datatest::sceneWith(R"({"name": "A", "components": [{"type": "TestKinds",
          "speed": 1e39}]})"),
       "scenes/a.json: A: TestKinds.speed: expected a number within a float's range, got 1e+39"},
      {"a template name longer than a file name may be",
       datatest::sceneWith(R"({"name": "A", "template": "templates/)" + std::string(5000, 'x') +
                           R"(.json"})"),
       "scenes/a.json: A: template: \"templates/xxxxxxxx"},
      {"arrays nested 100,000 deep", datatest::sceneWith(R"({"name": "A", "components": [{"type": "TestKinds",
          "size": )" + nested(100000, "[", "]") + "}]}"),
       "scenes/a.json: objects[0].components[0].size[0][0]"},
      {"children nested 50,000 deep", datatest::sceneWith(chain(50000)),
       "scenes/a.json: objects[0].children[0]"},
      {"children nested 45 deep, within the file's nesting", datatest::sceneWith(chain(45)),
       "objects nested more than 40 deep"},
      {"200,000 entries in one list",
       datatest::sceneWith(R"({"name": "A", "components": [{"type": "TestKinds",
          "size": [)" + entries +
                           "]}]}"),
       "scenes/a.json: objects[0].components[0].size[100000]: more than 100000 entries in one list or "
       "object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    datatest::TempData data;
    data.write("scenes/a.json", c.scene);
    std::ostringstream out;
    EXPECT_GE(engine::checkData(data.dir(), out), 1);
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str().substr(0, 2000);
    // Each case writes the same path, scenes/a.json, in a folder of its own; clearing here keeps
    // data loaded for one case from serving the next.
    engine::DataLibrary::instance().clear();
  }
}

TEST(DataCheckLimitsTest, TemplatesNestedTooDeepAndFilesTooLargeAreFaults) {
  datatest::registerTestComponents();
  datatest::TempData data;
  // t0 to t19 each hold a child made from the next template, and t20 ends the chain. That is 21
  // templates; the expected message stops at t16, the 17th.
  for (int i = 0; i < 20; ++i)
    data.write("templates/t" + std::to_string(i) + ".json",
               R"({"children": [{"template": "templates/t)" + std::to_string(i + 1) + R"(.json"}]})");
  data.write("templates/t20.json", R"({"name": "end"})");
  // 32u << 20 is 33554432, the limit. The padding alone is one byte over it, and the 15 bytes of
  // the empty scene make up the reported 33554448.
  data.write("scenes/big.json", datatest::sceneWith("") + std::string((32u << 20) + 1, ' '));
  std::ostringstream out;
  EXPECT_GE(engine::checkData(data.dir(), out), 2);
  EXPECT_NE(
      out.str().find("templates nested more than 16 deep (templates/t0.json -> ... -> templates/t16.json)"),
      std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("scenes/big.json: the file has 33554448 bytes, more than the 33554432"),
            std::string::npos)
      << out.str();
  engine::DataLibrary::instance().clear();
}

TEST_F(DataCheckTest, CleanContentHasNoFaults) {
  data.write("scenes/list.json", R"({"scenes": ["scenes/a.json"]})");
  data.write("scenes/a.json", datatest::sceneWith(R"({"template": "templates/t.json", "name": "T"})"));
  data.write("templates/t.json", R"({"components": [{"type": "TestTarget", "hits": 1}]})");
  data.write("resources/r.json", R"({"type": "TestShell", "bullet": "templates/t.json"})");
  EXPECT_EQ(check(), 0) << output;
  // The four files are the scene list, the scene, the template and the resource.
  EXPECT_NE(output.find("4 data files checked, 0 faults"), std::string::npos) << output;
}

TEST_F(DataCheckTest, AMissingFolderIsAFault) {
  std::ostringstream out;
  EXPECT_EQ(engine::checkData(data.dir() + "/nowhere", out), 1);
  EXPECT_NE(out.str().find("not a data folder"), std::string::npos);
}

}  // namespace
