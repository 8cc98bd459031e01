/*
 * Makes UI sprites, either from a picture file or by computing white shapes whose alpha carries
 * the edge. The shapes are described by a signed distance that shapeImage() samples at pixel
 * centres. Rounded rectangles and circles are kept in a map per size for the life of the program,
 * so repeated requests share one image and anything keyed by that image sees a single picture.
 * generated() turns a shape's name back into the same shared sprite.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace engine {
namespace {

// White pixels whose alpha is the coverage of a shape given as a signed distance (negative inside).
template <class Distance>
std::shared_ptr<const Image> shapeImage(int width, int height, Distance distance) {
  auto image = std::make_shared<Image>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // The edge fades over one pixel: a centre right on it (d = 0) gets coverage 0.5 and alpha
      // 128, one half a pixel or more inside gets 255.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      std::uint8_t* p = image->pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    }
  return image;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<const Image> image, Rect rect, SpriteBorder border, std::string name)
    : image_(std::move(image)), rect_(rect), border_(border), name_(std::move(name)) {}

std::shared_ptr<const Sprite> Sprite::load(const std::string& path, SpriteBorder border) {
  auto image = Image::load(path);
  const Rect whole(0, 0, static_cast<float>(image->width()), static_cast<float>(image->height()));
  return std::make_shared<const Sprite>(std::move(image), whole, border, path);
}

std::shared_ptr<const Sprite> Sprite::white() {
  static const auto sprite = [] {
    auto image = std::make_shared<Image>(4, 4);
    std::fill(image->pixels().begin(), image->pixels().end(), std::uint8_t{255});
    // Only the inner 2 × 2 pixels are the sprite, so filtering at its edges still reads white
    // pixels of the same image.
    return std::make_shared<const Sprite>(std::move(image), Rect(1, 1, 2, 2), SpriteBorder{}, "White");
  }();
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::roundedRect(int radius) {
  static std::map<int, std::shared_ptr<const Sprite>> cache;
  // Clamped before the lookup, so that 0 and 1 share one entry; the name carries the clamped
  // radius too.
  radius = std::clamp(radius, 1, 256);
  auto& slot = cache[radius];
  if (!slot) {
    // Corners of `radius` pixels around a two-pixel middle that stretches.
    const int size = radius * 2 + 2;
    const float r = static_cast<float>(radius), half = static_cast<float>(size) * 0.5f;
    auto image = shapeImage(size, size, [&](float x, float y) {
      // Distance past an inner box that reaches half - r = 1 pixel from the middle. Radius 24
      // gives size 50 and half 25; inside the box both terms are 0 and the result is -24.
      const float qx = std::max(std::abs(x - half) - (half - r), 0.0f);
      const float qy = std::max(std::abs(y - half) - (half - r), 0.0f);
      return std::sqrt(qx * qx + qy * qy) - r;
    });
    const float s = static_cast<float>(size);
    slot = std::make_shared<const Sprite>(std::move(image), Rect(0, 0, s, s), SpriteBorder{r, r, r, r},
                                          "RoundedRect" + std::to_string(radius));
  }
  return slot;
}

std::shared_ptr<const Sprite> Sprite::circle(int diameter) {
  static std::map<int, std::shared_ptr<const Sprite>> cache;
  diameter = std::clamp(diameter, 2, 512);
  auto& slot = cache[diameter];
  if (!slot) {
    const float r = static_cast<float>(diameter) * 0.5f;
    auto image =
        shapeImage(diameter, diameter, [&](float x, float y) { return std::hypot(x - r, y - r) - r; });
    const float d = static_cast<float>(diameter);
    slot = std::make_shared<const Sprite>(std::move(image), Rect(0, 0, d, d), SpriteBorder{},
                                          "Circle" + std::to_string(diameter));
  }
  return slot;
}

std::shared_ptr<const Sprite> Sprite::generated(std::string_view name) {
  if (name == "White") return white();
  auto sized = [&](std::string_view prefix) -> int {
    if (!name.starts_with(prefix)) return 0;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest of the name must be a number: "Circle12x" gives 0, and "Circle-5" gives -5,
    // which the r > 0 and d > 0 tests below turn away.
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? n : 0;
  };
  if (const int r = sized("RoundedRect"); r > 0) return roundedRect(r);
  if (const int d = sized("Circle"); d > 0) return circle(d);
  return nullptr;
}

}  // namespace engine
