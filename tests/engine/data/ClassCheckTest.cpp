/*
 * Registers a component class and one derived from it, each with its own check, then checks a
 * scene that breaks the rules of both and compares the reported texts, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/SceneLoader.h"

namespace {

struct Range : engine::Component {
  float low = 0.0f, high = 1.0f;
};
struct NamedRange : Range {
  std::string name;
};

void registerRanges() {
  engine::registerComponent<Range>("CheckRange")
      .field("low", &Range::low)
      .field("high", &Range::high)
      .check([](const Range& r) {
        std::vector<engine::ClassInfo::Fault> faults;
        if (r.low > r.high) faults.emplace_back("high", "must not be below low");
        return faults;
      });
  engine::registerComponent<NamedRange>("CheckNamedRange")
      .field("name", &NamedRange::name)
      .check([](const NamedRange& r) {
        std::vector<engine::ClassInfo::Fault> faults;
        if (r.name.empty()) faults.emplace_back("name", "must be given");
        return faults;
      })
      .base<Range>();
}

TEST(ClassCheckTest, RulesOfAClassAndOfItsBasesAreReportedWithTheOtherFaults) {
  registerRanges();
  datatest::TempData data;
  // The first component passes, as 2 is not above 3. The second gives two faults: it has no name,
  // and its 5 is above 4.
  data.write("scenes/s.json", datatest::sceneWith(R"({"name": "A", "components": [
      {"type": "CheckRange", "low": 2, "high": 3},
      {"type": "CheckNamedRange", "low": 5, "high": 4}]})"));
  std::vector<std::string> faults;
  for (const engine::DataIssue& issue : engine::SceneLoader(data.dir()).check("scenes/s.json"))
    faults.push_back(issue.text());
  // The derived class's rule comes before its base's, and the base's fault carries the name
  // CheckRange although the component's type is CheckNamedRange.
  EXPECT_EQ(faults, (std::vector<std::string>{"scenes/s.json: A: CheckNamedRange.name: must be given",
                                              "scenes/s.json: A: CheckRange.high: must not be below low"}));
  engine::DataLibrary::instance().clear();
}

}  // namespace
