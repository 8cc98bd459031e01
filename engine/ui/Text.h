#pragma once

#include <string>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text label in its element's rectangle. Sizes are canvas units; it is measured with the same font
// the renderer draws with (no GL needed), so layout is the same headless. Not a raycast target unless
// asked: a label over a button should not take its presses.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s; }
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment a) { alignment_ = a; }
  // Breaks lines at the rectangle's width.
  bool wrap() const { return wrap_; }
  void setWrap(bool w) { wrap_ = w; }

  // Width of the widest line, unwrapped.
  float preferredWidth() const;
  // Height of all lines, broken at the rectangle's width when wrapping.
  float preferredHeight() const;

 private:
  friend void registerUiComponents();

  std::string text_;
  float fontSize_ = 40.0f;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  bool wrap_ = true;
};

}  // namespace engine
