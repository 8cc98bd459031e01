/*
 * Appends analytics events to a file through a writer thread, or in place when no thread could be
 * started. deliver() queues an event under mutex_ and wakes writerLoop(), which swaps out the
 * whole queue and writes it unlocked. The counters queued_ and done_ let flush() wait for the
 * writer. The file is opened at the first write, and the first failure ends writing for the run.
 */
#include "engine/services/LocalAnalytics.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// A run that died mid-line leaves a partial last line; new lines must not be glued onto it.
bool endsInsideLine(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Seeking back from the end fails on an empty file, which, like a missing one, has no line to
  // finish.
  if (!in || !in.seekg(-1, std::ios::end)) return false;
  char last = '\n';
  in.get(last);
  return in && last != '\n';
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path file, Secret gameKey, Secret secretKey, ServiceLog log)
    : file_(std::move(file)), gameKey_(std::move(gameKey)), secretKey_(std::move(secretKey)), log_(log) {}

LocalAnalytics::~LocalAnalytics() {
  if (!writer_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the writer cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
}

std::filesystem::path LocalAnalytics::fileIn(const std::filesystem::path& saveDir) {
  return saveDir / "analytics.jsonl";
}

void LocalAnalytics::flush() {
  if (!writer_.joinable()) return;
  std::unique_lock lock(mutex_);
  // Later events are not waited for: with queued_ at 5 and done_ at 3, this returns once done_
  // reaches 5.
  const std::uint64_t target = queued_;
  written_.wait(lock, [&] { return done_ >= target; });
}

void LocalAnalytics::start() {
  log_.debug("analytics: session " + sessionId() + ", writing to " + file_.string() + ", game key " +
             gameKey_.toString() + ", secret key " + secretKey_.toString());
  try {
    writer_ = std::thread(&LocalAnalytics::writerLoop, this);
  } catch (const std::system_error&) {
    // No threads (e.g. a browser build without them): write in place; lines are few and small.
    log_.debug("analytics: no writer thread, writing in place");
  }
}

void LocalAnalytics::deliver(const AnalyticsEvent& event) {
  log_.debug(std::string("analytics: ") + AnalyticsEvent::kindName(event.kind) + " " + event.name);
  if (!writer_.joinable()) {
    write({event});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(event);
    ++queued_;
  }
  wake_.notify_one();
}

void LocalAnalytics::writerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    // Stopping alone does not end the loop; a queue filled before the stop is still written first.
    if (pending_.empty()) return;  // stopping, and everything is written
    std::vector<AnalyticsEvent> batch;
    batch.swap(pending_);
    // Unlocked during file work, so deliver() does not wait for the disk.
    lock.unlock();
    write(batch);
    lock.lock();
    // Counts the batch even if write() gave up on it; otherwise flush() would wait forever after a
    // failure.
    done_ += batch.size();
    written_.notify_all();
  }
}

void LocalAnalytics::write(const std::vector<AnalyticsEvent>& batch) {
  if (failed_ || (!out_.is_open() && !open())) return;
  for (const AnalyticsEvent& event : batch) {
    // Names come from the game; bytes that are not UTF-8 are replaced rather than failing the line.
    out_ << event.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  }
  out_.flush();
  if (!out_) fail(std::generic_category().message(errno));
}

bool LocalAnalytics::open() {
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (error) return fail(error.message());
  const bool continueLine = endsInsideLine(file_);
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_) return fail(std::generic_category().message(errno));
  // Ends the partial line, so only that line is unreadable and the next event starts on its own.
  if (continueLine) out_ << '\n';
  return true;
}

bool LocalAnalytics::fail(const std::string& reason) {
  failed_ = true;
  out_.close();
  log_.error("analytics: cannot write " + file_.string() + " (" + reason +
             "); events are kept in memory only for this run");
  return false;
}

}  // namespace engine
