#pragma once

#include <string>

namespace engine {

// One fault in the content: where it is and what was expected.
struct DataIssue {
  std::string file;     // relative to the data folder, "scenes/Game.json"
  std::string object;   // object path in that file, "Canvas/PlayScreen"
  std::string field;    // "Button.onClick", "transform.position"
  std::string message;  // "expected a number, got \"fast\""

  // "scenes/Game.json: Canvas/PlayScreen: Button.onClick: expected ..."
  std::string text() const;
};

}  // namespace engine
