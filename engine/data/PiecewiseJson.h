#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/data/JsonFile.h"

namespace engine {

// Parses one JSON text a piece at a time, so a large scene file can be read between frames. Containers
// longer than `piece` bytes are walked here and their members parsed one by one; anything shorter is
// parsed whole. The result equals JsonFile::parse of the whole text, and so do the faults: on anything
// malformed the whole text is parsed in one go for JsonFile's message.
class PiecewiseJson {
 public:
  using Json = JsonFile::Json;
  static constexpr std::size_t kPiece = 16 * 1024;

  PiecewiseJson(std::string text, std::string file, std::size_t piece = kPiece);

  // Parses one member or one short value. True once the document is whole; throws DataError when the
  // text is malformed.
  bool step();
  bool done() const { return done_; }
  // The share of the text read, 0..1.
  float progress() const;
  Json take() { return std::move(root_); }

 private:
  enum class Expect { FirstMember, Member, CommaOrEnd };
  struct Frame {
    Json value;
    std::string key;  // the member being read, in an object
    Expect expect = Expect::FirstMember;
  };

  void walk();
  void value();
  void deliver(Json value);
  void skipSpace();
  Json parsePart(std::size_t from, std::size_t to) const;

  std::string text_;
  std::string file_;
  std::size_t piece_;
  std::size_t pos_ = 0;
  std::vector<Frame> frames_;
  Json root_;
  bool started_ = false;
  bool haveRoot_ = false;
  bool done_ = false;
};

}  // namespace engine
