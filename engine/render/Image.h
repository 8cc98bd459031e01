#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA picture in memory, 8 bits a channel, rows from the top down (as PNG files store them).
class Image {
 public:
  Image(int width, int height);
  Image(int width, int height, std::vector<std::uint8_t> rgba);

  // Throws std::runtime_error naming the file when it cannot be read or decoded.
  static std::shared_ptr<const Image> load(const std::string& path);
  // Decodes a PNG file's bytes; throws std::runtime_error naming `name` when they are not a sound picture.
  static std::shared_ptr<const Image> decode(const std::vector<std::uint8_t>& bytes, const std::string& name);
  // Larger pictures are refused rather than allocated.
  static constexpr int kMaxSide = 8192;
  // Throws std::runtime_error naming the file when it cannot be written.
  void writePng(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  // Distinguishes images in texture caches.
  std::uint64_t id() const { return id_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }
  std::vector<std::uint8_t>& pixels() { return rgba_; }
  // Row 0 is the top row.
  const std::uint8_t* pixel(int x, int y) const {
    return &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)) *
                  4];
  }
  std::uint8_t* pixel(int x, int y) {
    return &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)) *
                  4];
  }
  void flipRows();

 private:
  int width_, height_;
  std::uint64_t id_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
