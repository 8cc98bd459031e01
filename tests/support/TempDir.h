#pragma once

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// A fresh directory under the system temp dir, removed with everything in it at scope end. Each one has a
// path no earlier one in the run had: caches keyed by a data folder's path must never see a new folder as
// an old one, and mkdtemp alone can hand a just-removed name out again where its random part comes from a
// coarse clock (the browser build's libc draws it from the millisecond).
class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> made{0};
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("vorlaith-test-" + std::to_string(made.fetch_add(1)) + "-XXXXXX"))
                              .string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temp dir");
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

  static std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};
