#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/FieldWriter.h"
#include "engine/data/IssueList.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/data/ObjectExpander.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneBuild.h"

// A scene built the way a one-go load did before loads came in steps: the whole file parsed at once, each
// root expanded and created recursively. The stepped build must give exactly this.
inline std::unique_ptr<engine::Scene> recursiveBuild(const std::string& dataDir, const std::string& path) {
  engine::IssueList issues;
  const engine::JsonFile::Json doc = engine::JsonFile::read(dataDir, path);
  auto scene = std::make_unique<engine::Scene>(doc.value("name", std::string("Scene")));
  if (doc.contains("executionOrder"))
    for (const auto& [cls, priority] : doc["executionOrder"].items())
      scene->setExecutionOrder(engine::Registry::find(cls)->type, priority.get<int>());
  std::vector<std::string> expanding;
  engine::ObjectExpander expander(dataDir, path, false, issues, expanding);
  std::vector<std::unique_ptr<engine::ObjectNode>> roots;
  for (const auto& object : doc["objects"])
    if (auto node = expander.expand(object, "", 0)) roots.push_back(std::move(node));
  {
    engine::Scene::BuildScope scope(*scene);
    engine::ObjectBuilder builder(*scene, dataDir, issues);
    for (const auto& root : roots) builder.create(*root, nullptr);
    builder.applyFields();
  }
  EXPECT_TRUE(issues.empty()) << (issues.empty() ? "" : issues.issues()[0].text());
  return scene;
}

// Every object in order with its id, place and components (with their ids and every field).
inline std::vector<std::string> sceneDump(const engine::Scene& scene) {
  std::vector<std::string> lines;
  scene.forEachObject([&](engine::GameObject& o) {
    const engine::Transform* parent = o.transform().parent();
    std::string line = std::to_string(o.instanceId()) + " " + o.name() + " under " +
                       (parent ? std::to_string(parent->gameObject().instanceId()) : "-") +
                       (o.activeSelf() ? " active" : " inactive") + " layer " + std::to_string(o.layer());
    for (const auto& c : o.components())
      line += " | " + std::to_string(c->instanceId()) + " " + engine::FieldWriter::component(*c).dump();
    lines.push_back(std::move(line));
  });
  return lines;
}

// Runs the stepped build one smallest step at a time; the number of steps it took comes back in `steps`.
inline std::unique_ptr<engine::Scene> steppedBuild(const std::string& dataDir, const std::string& path,
                                                   int& steps) {
  engine::SceneBuild build(dataDir, path);
  for (steps = 1; !build.stepOnce(); ++steps) {
  }
  return build.take();
}
