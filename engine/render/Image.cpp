/*
 * Moves RGBA pictures between PNG and memory. load reads a file whole and hands the bytes to
 * decode, which checks the dimensions before the pixels are unpacked and copies them into a new
 * Image. Constructed images take their ids from one process-wide counter. Both stb libraries are
 * compiled in here as static code, so their symbols stay private to this translation unit.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
// Atomic, so images built on several threads at once still get different ids; counting from 1
// leaves 0 unused.
std::atomic<std::uint64_t> g_nextImageId{1};
}

Image::Image(int width, int height)
    : Image(width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(std::max(width, 0)) *
                                          static_cast<std::size_t>(std::max(height, 0)) * 4,
                                      0)) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), id_(g_nextImageId++), rgba_(std::move(rgba)) {
  // Makes the buffer fit the clamped size, which pixel() relies on: a short one is padded with
  // transparent black, a long one is cut.
  rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

std::shared_ptr<const Image> Image::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the image file");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return decode(bytes, path);
}

std::shared_ptr<const Image> Image::decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  const auto fail = [&name](const std::string& why) {
    return std::runtime_error(name + ": cannot decode the image (" + why + ")");
  };
  // stb_image's size fields are ints.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(1) << 30) throw fail("empty or too large");
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads just the header, so an oversized picture is refused before memory is spent on its
  // pixels.
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) throw fail("not a PNG file");
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    throw fail(std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
               std::to_string(kMaxSide) + " a side");
  // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
  // count.
  unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
  if (!data) {
    // The reason is absent on some paths.
    const char* reason = stbi_failure_reason();
    throw fail(reason ? reason : "corrupt data");
  }
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<const Image>(w, h, std::move(rgba));
}

void Image::writePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0 ||
      !stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4))
    throw std::runtime_error(path + ": cannot write the PNG file");
}

void Image::flipRows() {
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  // Swaps rows with their mirror images and stops halfway, as going on would undo the flip. With 5
  // rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y)
    std::swap_ranges(pixel(0, y), pixel(0, y) + stride, pixel(0, height_ - 1 - y));
}

}  // namespace engine
