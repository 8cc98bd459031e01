#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScriptedInput.h"

namespace app {

// A session as a file of JSON lines: a header (seed, content hash, screen, the store it started from),
// one line per frame (its frame time, the input events the frame applied, the automation's direct acts,
// the screen and scene when they changed, a state check about once a second) and an end line (the store
// and the analytics events it ended with). Recorder writes it, Replayer runs it again.
struct Recording {
  static constexpr int kVersion = 1;

  struct Frame {
    float dt = 0.0f;
    std::vector<engine::InputEvent> events;
    nlohmann::json acts = nlohmann::json::array();  // applied before the frame: {"sliders":[h,v]}
    std::optional<nlohmann::json> screen;           // [width, height, pixel ratio]
    std::optional<std::string> scene;               // the scene current from this frame on
    std::optional<nlohmann::json> check;
  };

  nlohmann::json header;
  std::vector<Frame> frames;
  std::optional<nlohmann::json> end;
  // A last line cut short (the recording process died while writing it) is dropped and said here.
  std::string warning;

  // Throws std::runtime_error naming the file and line.
  static Recording read(const std::filesystem::path& file);

  static nlohmann::json encode(const engine::InputEvent& event);
  // Throws std::runtime_error for an event it cannot read.
  static engine::InputEvent decode(const nlohmann::json& event);

  // A float as the shortest decimal that reads back as the same float.
  static double exact(float value);
  // Every file of the content folder, names and bytes, as 16 hex digits.
  static std::string contentHash(const std::filesystem::path& dataDir);
  // The check's own digest, 8 hex digits, over its fields.
  static std::string digest(const nlohmann::json& fields);
  // The fields with their digest added as "sum".
  static nlohmann::json check(nlohmann::json fields);

  // What a run ends with, as the end line holds it: every stored pair (floats exact), and the analytics
  // events so far without their time and session.
  static nlohmann::json storeContents();
  static nlohmann::json analyticsEvents();
};

}  // namespace app
