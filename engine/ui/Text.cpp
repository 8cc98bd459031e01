#include "engine/ui/Text.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Null when the font file cannot be read: measuring then falls back to an estimate instead of failing a
// headless run over a missing font package.
const Font* font() {
  static const std::shared_ptr<const Font> f = []() -> std::shared_ptr<const Font> {
    try {
      return Font::defaultFont();
    } catch (const std::exception& e) {
      log::error(std::string(e.what()) + "; text sizes are estimated");
      return nullptr;
    }
  }();
  return f.get();
}

// DejaVu Sans averages a little over half an em per character.
constexpr float kEstimatedAdvance = 0.56f;
constexpr float kEstimatedLineHeight = 1.17f;

}  // namespace

float Text::preferredWidth() const {
  if (const Font* f = font()) return f->measureWidth(text_, fontSize_);
  float widest = 0.0f, line = 0.0f;
  for (char32_t c : Font::decodeUtf8(text_)) {
    line = c == U'\n' ? 0.0f : line + kEstimatedAdvance * fontSize_;
    widest = std::max(widest, line);
  }
  return widest;
}

float Text::preferredHeight() const {
  const RectTransform* r = rectTransform();
  const float maxWidth = wrap_ && r ? r->rect().width : 0.0f;
  if (const Font* f = font()) return f->layout(text_, fontSize_, maxWidth).height();
  const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * kEstimatedLineHeight * fontSize_;
}

}  // namespace engine
