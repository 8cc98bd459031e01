#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small PNG as the engine writes it.
Bytes samplePng(const TempDir& dir) {
  engine::Image image(16, 16);
  for (std::size_t i = 0; i < image.pixels().size(); ++i)
    image.pixels()[i] = static_cast<std::uint8_t>(i * 7);
  const auto file = dir.path() / "sample.png";
  image.writePng(file.string());
  const std::string text = TempDir::read(file);
  return Bytes(text.begin(), text.end());
}

// Decoding bad bytes ends in an error that names the file, or in a picture; never in a crash.
void expectErrorOrPicture(const Bytes& bytes) {
  try {
    const auto image = engine::Image::decode(bytes, "sprites/bad.png");
    EXPECT_GT(image->width(), 0);
    EXPECT_EQ(image->pixels().size(), static_cast<std::size_t>(image->width() * image->height() * 4));
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("sprites/bad.png: cannot decode the image (", 0), 0u) << e.what();
  }
}

// A broken chunk length is a fault the decoder gives no reason for: the first one of a run used to crash.
TEST(ImageTest, ABrokenChunkIsAnErrorNamingTheFile) {
  const TempDir dir;
  Bytes png = samplePng(dir);
  ASSERT_GT(png.size(), 40u);
  png[33] = 153;
  const auto file = dir.path() / "bad.png";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  try {
    engine::Image::load(file.string());
    FAIL() << "decoded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": cannot decode the image (", 0), 0u) << e.what();
  }
}

TEST(ImageTest, EveryTruncationAndByteChangeIsAnErrorOrAPicture) {
  const TempDir dir;
  const Bytes png = samplePng(dir);
  EXPECT_EQ(engine::Image::decode(png, "sample.png")->width(), 16);
  for (std::size_t n = 0; n < png.size(); ++n) expectErrorOrPicture(Bytes(png.begin(), png.begin() + n));
  for (std::size_t at = 0; at < png.size(); ++at)
    for (int v : {0x00, 0x33, 0x80, 0x99, 0xff}) {
      Bytes changed = png;
      changed[at] = static_cast<std::uint8_t>(v);
      expectErrorOrPicture(changed);
    }
}

TEST(ImageTest, HugeSizesAndMissingFilesAreErrors) {
  const TempDir dir;
  Bytes png = samplePng(dir);
  // The header's width, big-endian at byte 16: 100,000 pixels would take 40 GB for one row of rows.
  png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xa0;
  try {
    engine::Image::decode(png, "big.png");
    FAIL() << "decoded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("big.png: cannot decode the image (100000x16 pixels"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(engine::Image::decode({}, "empty.png"), std::runtime_error);
  EXPECT_THROW(engine::Image::load((dir.path() / "none.png").string()), std::runtime_error);
}

}  // namespace
