#include "engine/data/PiecewiseJson.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t npos = std::string::npos;

// Thrown inside the walk when the text is not well-formed there; JsonFile then names the fault.
struct Malformed {};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the string whose opening quote is at `from`; npos when it does not end.
std::size_t stringEnd(const std::string& text, std::size_t from) {
  for (std::size_t i = from + 1; i < text.size(); ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '"')
      return i + 1;
  }
  return npos;
}

// The end of the container opening at `from` when it closes within `limit` bytes, else npos. Brackets
// are only counted here; the parse of the span checks that they match.
std::size_t containerEnd(const std::string& text, std::size_t from, std::size_t limit) {
  const std::size_t stop = std::min(text.size(), from + limit);
  int depth = 0;
  for (std::size_t i = from; i < stop; ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = stringEnd(text, i);
      if (end == npos) return npos;
      i = end - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return npos;
}

// A number or a literal runs to the next delimiter.
std::size_t scalarEnd(const std::string& text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && !isSpace(text[i]) && text[i] != ',' && text[i] != ']' && text[i] != '}' &&
         text[i] != ':')
    ++i;
  return i;
}

}  // namespace

PiecewiseJson::PiecewiseJson(std::string text, std::string file, std::size_t piece)
    : text_(std::move(text)), file_(std::move(file)), piece_(piece) {}

float PiecewiseJson::progress() const {
  if (done_ || text_.empty()) return done_ ? 1.0f : 0.0f;
  return static_cast<float>(pos_) / static_cast<float>(text_.size());
}

bool PiecewiseJson::step() {
  if (done_) return true;
  try {
    walk();
  } catch (const Malformed&) {
    root_ = JsonFile::parse(text_, file_);
    done_ = true;
  } catch (const Json::exception&) {
    root_ = JsonFile::parse(text_, file_);
    done_ = true;
  }
  return done_;
}

void PiecewiseJson::walk() {
  if (!started_) {
    started_ = true;
    // The parser skips a byte order mark; so does the walk.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    // The parts are parsed without the whole file's limits; a text beyond them is parsed whole, which
    // refuses it.
    if (!JsonFile::withinLimits(text_)) throw Malformed{};
    value();
  } else if (!frames_.empty()) {
    skipSpace();
    if (pos_ >= text_.size()) throw Malformed{};
    Frame& top = frames_.back();
    const bool object = top.value.is_object();
    const char close = object ? '}' : ']';
    const char c = text_[pos_];
    if (top.expect == Expect::CommaOrEnd || (top.expect == Expect::FirstMember && c == close)) {
      if (c == close) {
        ++pos_;
        Json done = std::move(top.value);
        frames_.pop_back();
        deliver(std::move(done));
      } else if (c == ',') {
        ++pos_;
        top.expect = Expect::Member;
      } else {
        throw Malformed{};
      }
    } else {
      if (object) {
        if (c != '"') throw Malformed{};
        const std::size_t end = stringEnd(text_, pos_);
        if (end == npos) throw Malformed{};
        top.key = parsePart(pos_, end).get<std::string>();
        pos_ = end;
        skipSpace();
        if (pos_ >= text_.size() || text_[pos_] != ':') throw Malformed{};
        ++pos_;
      }
      top.expect = Expect::CommaOrEnd;
      value();  // may open a frame above `top`
    }
  }
  if (haveRoot_ && frames_.empty()) {
    skipSpace();
    if (pos_ != text_.size()) throw Malformed{};
    done_ = true;
  }
}

void PiecewiseJson::value() {
  skipSpace();
  if (pos_ >= text_.size()) throw Malformed{};
  const char c = text_[pos_];
  std::size_t end = npos;
  if (c == '{' || c == '[') {
    end = containerEnd(text_, pos_, piece_);
    if (end == npos) {
      frames_.push_back(Frame{c == '{' ? Json::object() : Json::array(), {}, Expect::FirstMember});
      ++pos_;
      return;
    }
  } else if (c == '"') {
    end = stringEnd(text_, pos_);
  } else {
    end = scalarEnd(text_, pos_);
  }
  if (end == npos || end == pos_) throw Malformed{};
  Json parsed = parsePart(pos_, end);
  pos_ = end;
  deliver(std::move(parsed));
}

void PiecewiseJson::deliver(Json value) {
  if (frames_.empty()) {
    root_ = std::move(value);
    haveRoot_ = true;
    return;
  }
  Frame& top = frames_.back();
  if (top.value.is_array())
    top.value.push_back(std::move(value));
  else
    top.value[top.key] =
        std::move(value);  // a repeated key keeps its place and takes the last value, as parse
}

void PiecewiseJson::skipSpace() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
}

PiecewiseJson::Json PiecewiseJson::parsePart(std::size_t from, std::size_t to) const {
  return Json::parse(text_.data() + from, text_.data() + to);
}

}  // namespace engine
