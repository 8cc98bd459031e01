// Picture bytes of any kind decode into an image or fail with an error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto image = engine::Image::decode(std::vector<std::uint8_t>(data, data + size), "fuzz.png");
    if (image->pixels().size() != static_cast<std::size_t>(image->width()) * image->height() * 4)
      __builtin_trap();
  } catch (const std::runtime_error&) {
  }
  return 0;
}
