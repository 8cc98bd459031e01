#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/Secret.h"
#include "engine/services/ServiceLog.h"

namespace engine {

// Desktop analytics: appends one JSON line per event to a file (normally <save dir>/analytics.jsonl).
// A writer thread does the file work so the frame only pays for a queue push. When the file cannot be
// written, that is reported once and the file is left alone for the rest of the run; events stay in
// memory and every call keeps succeeding.
class LocalAnalytics final : public Analytics {
 public:
  LocalAnalytics(std::filesystem::path file, Secret gameKey, Secret secretKey, ServiceLog log = {});
  // Writes what is still queued, then stops the writer.
  ~LocalAnalytics() override;

  static std::filesystem::path fileIn(const std::filesystem::path& saveDir);

  const std::filesystem::path& file() const { return file_; }

  // Returns once every event so far has been written or given up on.
  void flush();

 protected:
  void start() override;
  void deliver(const AnalyticsEvent& event) override;

 private:
  void writerLoop();
  // Writer side: touched by the writer thread only (or inline when there is no thread).
  void write(const std::vector<AnalyticsEvent>& batch);
  bool open();
  bool fail(const std::string& reason);

  std::filesystem::path file_;
  Secret gameKey_;
  Secret secretKey_;
  ServiceLog log_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<AnalyticsEvent> pending_;
  std::uint64_t queued_ = 0;
  std::uint64_t done_ = 0;
  bool stopping_ = false;
  std::thread writer_;

  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
