// Sessions recorded to a file and run again from it, through the executable: headless drive sessions, and a
// windowed session played with real X events on a display of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSession.h"
#include "app/Recording.h"
#include "engine/EngineComponents.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/render/RenderAssets.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSource.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameComponents.h"
#include "support/RunVorlaith.h"
#include "support/SceneLookup.h"
#include "support/TempDir.h"

namespace {

using app::Recording;
using nlohmann::json;
namespace fs = std::filesystem;

using Outcome = VorlaithRun;

Outcome vorlaith(const std::string& args, const fs::path& home, const std::string& input = "") {
  return runVorlaith(args, home, input);
}

json lastLine(const Outcome& r) {
  return r.out.empty() ? json() : json::parse(r.out.back(), nullptr, false);
}

std::vector<engine::PreferenceEntry> storeIn(const fs::path& dir) {
  engine::SqlitePreferences store(dir);
  return store.entries();
}

// Polls until `done` holds, for at most `seconds`: a loaded machine is slow, never wrong.
bool waitFor(const std::function<bool()>& done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// A level-1 drive session: a miss with the sliders, a shot by the fire button and one by the space key.
const std::string kSession =
    "{\"cmd\":\"advance\",\"seconds\":5}\n"
    "{\"cmd\":\"sliders\",\"h\":50,\"v\":40}\n"
    "{\"cmd\":\"frames\",\"n\":3}\n"
    "{\"cmd\":\"click\",\"path\":\"UI/Play/FireButton\"}\n"
    "{\"cmd\":\"advance\",\"seconds\":8}\n"
    "{\"cmd\":\"key\",\"key\":\"space\",\"phase\":\"tap\"}\n"
    "{\"cmd\":\"advance\",\"seconds\":8}\n"
    "{\"cmd\":\"quit\"}\n";

class RecordReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const Outcome r = vorlaith("--headless --drive --save-dir " + (dir_->path() / "played").string() +
                                   " --record " + file().string(),
                               dir_->path(), kSession);
    ASSERT_EQ(r.code, 0) << r.err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static fs::path file() { return dir_->path() / "session.jsonl"; }
  static inline TempDir* dir_ = nullptr;
};

TEST_F(RecordReplayTest, ADriveSessionReplaysToTheSameStoreAndAnalytics) {
  const Recording recording = Recording::read(file());
  ASSERT_TRUE(recording.end);
  EXPECT_EQ((*recording.end)["prefs"]["usedBullet"], 2) << "both shots were fired";
  EXPECT_EQ(recording.header["prefs"], json::object()) << "started from a fresh store";

  TempDir home;
  const fs::path replayed = home.path() / "replayed";
  const Outcome r =
      vorlaith("--replay " + file().string() + " --headless --save-dir " + replayed.string(), home.path());
  EXPECT_EQ(r.code, 0) << r.err;
  const json report = lastLine(r);
  EXPECT_EQ(report["replay"], "same") << report.dump();
  EXPECT_EQ(report["store"], "same");
  EXPECT_EQ(report["analytics"], "same");
  EXPECT_EQ(report["content"], "same");
  EXPECT_EQ(report["replayed"], recording.frames.size());
  EXPECT_EQ(storeIn(replayed), storeIn(dir_->path() / "played"));

  // A replay never writes into a store that holds progress.
  const Outcome refused =
      vorlaith("--replay " + file().string() + " --headless --save-dir " + replayed.string(), home.path());
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("is not empty"), std::string::npos) << refused.err;
}

TEST_F(RecordReplayTest, AReplayOnChangedContentSaysItDivergedAndWhere) {
  TempDir home;
  const fs::path data = home.path() / "data";
  fs::copy(VORLAITH_DATA_DIR, data, fs::copy_options::recursive);
  // Two shells for the level's one enemy: the second miss now loses the level.
  const fs::path level = data / "templates" / "levels" / "level01.json";
  json levelData = json::parse(TempDir::read(level));
  levelData["components"][0]["_countBulletsPerEnemy"] = 2;
  std::ofstream(level) << levelData.dump(1);

  const Outcome r =
      vorlaith("--replay " + file().string() + " --headless --data " + data.string(), home.path());
  EXPECT_EQ(r.code, 1) << r.err;
  const json report = lastLine(r);
  EXPECT_EQ(report["replay"], "diverged") << report.dump();
  EXPECT_EQ(report["content"], "changed");
  const json& at = report["diverged"];
  EXPECT_EQ(at["fields"], json::array({"mode"})) << at.dump();
  EXPECT_EQ(at["recorded"]["mode"], "InGameMode");
  EXPECT_EQ(at["replayed"]["mode"], "LossMode");
  // After the second shot was fired, and not before.
  EXPECT_GT(at["time"].get<double>(), 13.0);
  EXPECT_NE(r.err.find("replay diverged at frame " + std::to_string(at["frame"].get<long long>())),
            std::string::npos)
      << r.err;
}

TEST_F(RecordReplayTest, ARecordingCutShortByACrashReplaysUpToWhereItStops) {
  TempDir home;
  const std::string text = TempDir::read(file());
  // The end line is lost and the last frame line half written.
  const std::size_t endLine = text.rfind("{\"end\"");
  const std::string cut = text.substr(0, endLine - 40);
  const fs::path crashed = home.path() / "crashed.jsonl";
  std::ofstream(crashed, std::ios::binary) << cut;
  const Outcome r = vorlaith("--replay " + crashed.string() + " --headless", home.path());
  EXPECT_EQ(r.code, 0) << r.err;
  const json report = lastLine(r);
  EXPECT_EQ(report["replay"], "same") << report.dump();
  EXPECT_EQ(report["store"], "not recorded");
  EXPECT_NE(report["warning"].get<std::string>().find("cut short"), std::string::npos);
}

// Where the shipped game lays out a control, on a headless screen, from a store that opens on the start
// screen.
struct Layout {
  glm::vec2 play, fire, sliderFrom, sliderTo;
};

Layout shippedLayout() {
  const std::string previousData = engine::Resources::dataDir();
  engine::registerEngineComponents();
  game::RegisterGameComponents();
  engine::Prefs::reset();
  engine::Services::reset();
  engine::Input::instance().reset();
  engine::Time::reset();
  Layout l;
  {
    app::GameSession session(VORLAITH_DATA_DIR);
    auto& ui = session.scene().system<engine::UiSystem>();
    ui.layout();
    auto centre = [&](const std::string& path) {
      return ComponentAt<engine::RectTransform>(session.scene(), path).screenRect().center();
    };
    l.play = centre("UI/Start/PlayButton");
    l.fire = centre("UI/Play/FireButton");
    const engine::Rect slider =
        ComponentAt<engine::RectTransform>(session.scene(), "UI/Play/HorizontalSlider").screenRect();
    l.sliderFrom = slider.center();
    l.sliderTo = slider.center() + glm::vec2(slider.width * 0.3f, 0.0f);
  }
  app::GameSession::resetGameStatics();
  engine::RenderAssets::clear();
  engine::SpriteSource::clear();
  engine::Prefs::reset();
  engine::Services::reset();
  engine::Time::reset();
  engine::Resources::setDataDir(previousData);
  return l;
}

// A process of the test's own, ended by the test.
class Child {
 public:
  // Inherits the test's open descriptors (Xvfb writes its display number to one).
  Child(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& env) {
    pid_ = ::fork();
    if (pid_ == 0) {
      for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // SIGTERM, then the exit code within `seconds`, or -1.
  int stop(double seconds) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    const bool done = waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, seconds);
    if (!done) return -1;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool running() {
    if (exited_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) exited_ = true;
    return !exited_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

std::string capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  ::pclose(pipe);
  return out;
}

bool have(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The frame lines of a recording being written, as far as they are complete.
std::vector<json> framesSoFar(const fs::path& file) {
  std::vector<json> out;
  std::istringstream lines(TempDir::read(file));
  for (std::string line; std::getline(lines, line);) {
    json l = json::parse(line, nullptr, false);
    if (l.is_object() && l.contains("f")) out.push_back(l);
  }
  return out;
}

bool anyCheck(const fs::path& file, const std::function<bool(const json&)>& wanted) {
  for (const json& f : framesSoFar(file))
    if (f.contains("check") && wanted(f["check"])) return true;
  return false;
}

TEST(WindowRecordTest, ARealWindowedSessionReplaysHeadlessToTheSameStoredProgress) {
  if (!have("Xvfb") || !have("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  const Layout layout = shippedLayout();
  TempDir home;
  const fs::path played = home.path() / "played", file = home.path() / "window.jsonl";
  {
    // A returning player's store: the game opens on its start screen.
    engine::SqlitePreferences store(played);
    store.setInt("FirstStart", 1);
  }

  // A display of our own, so no other window test's windows or pointer get in the way.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  Child xvfb({"sh", "-c",
              "exec Xvfb -displayfd " + std::to_string(pipeFds[1]) + " -screen 0 1280x1280x24 -nolisten tcp"},
             {});
  ::close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(pipeFds[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
  const std::string display = ":" + number;
  const std::string x = "DISPLAY=" + display + " xdotool ";

  Child game({"sh", "-c",
              std::string("exec ") + VORLAITH_BINARY + " --record " + file.string() + " --save-dir " +
                  played.string() + " 2> " + (home.path() / "stderr").string()},
             {{"DISPLAY", display}, {"HOME", home.path().string()}});
  std::string window;
  ASSERT_TRUE(waitFor(
      [&] {
        window = capture(x + "search --onlyvisible --name Vorlaith 2>/dev/null | head -1");
        return !window.empty();
      },
      90.0))
      << "no window";
  window.erase(window.find_last_not_of("\n") + 1);
  // Screen pixels (origin bottom-left) of the headless layout, as X window coordinates.
  ASSERT_TRUE(waitFor([&] { return !framesSoFar(file).empty(); }, 30.0));
  const json screen = framesSoFar(file).front()["screen"];
  const float w = screen[0], h = screen[1], ratio = screen[2];
  auto at = [&](glm::vec2 p) {
    p *= glm::vec2(w / 1080.0f, h / 1920.0f);
    return std::to_string(static_cast<int>(p.x / ratio)) + " " +
           std::to_string(static_cast<int>((h - p.y) / ratio));
  };
  auto run = [&](const std::string& what) { ASSERT_EQ(std::system((x + what).c_str()), 0) << what; };

  // The start screen, then a tap on PLAY.
  ASSERT_TRUE(waitFor(
      [&] { return anyCheck(file, [](const json& c) { return c["mode"] == "OnAplicationStartMode"; }); },
      90.0))
      << "never reached the start screen";
  run("mousemove --window " + window + " " + at(layout.play) + " click 1");
  ASSERT_TRUE(
      waitFor([&] { return anyCheck(file, [](const json& c) { return c["mode"] == "InGameMode"; }); }, 60.0))
      << "PLAY did not start the level";

  // A drag on the heading strip, a move at a time.
  run("mousemove --window " + window + " " + at(layout.sliderFrom) + " mousedown 1");
  for (int i = 1; i <= 6; ++i)
    run("mousemove --window " + window + " " +
        at(layout.sliderFrom + (layout.sliderTo - layout.sliderFrom) * (i / 6.0f)) + " sleep 0.05");
  run("mouseup 1");
  // A quick flick back in one burst of X events, which the window may take in a single poll.
  const glm::vec2 back = layout.sliderTo + (layout.sliderFrom - layout.sliderTo) * 0.5f;
  run("mousemove --window " + window + " " + at(layout.sliderTo) + " mousedown 1 mousemove --window " +
      window + " " + at((layout.sliderTo + back) * 0.5f) + " mousemove --window " + window + " " + at(back) +
      " mouseup 1");
  // FIRE, once the release has reached the game.
  auto released = [&] {
    int ups = 0;
    for (const json& f : framesSoFar(file))
      for (const json& e : f.value("in", json::array())) ups += e["e"] == "up";
    return ups >= 3;  // the tap on PLAY, the drag's release and the flick's
  };
  ASSERT_TRUE(waitFor(released, 30.0));
  run("mousemove --window " + window + " " + at(layout.fire) + " click 1");
  ASSERT_TRUE(
      waitFor([&] { return anyCheck(file, [](const json& c) { return c["shellsUsed"] == 1; }); }, 60.0))
      << "FIRE did not fire";
  ASSERT_EQ(game.stop(60.0), 0) << TempDir::read(home.path() / "stderr");
  xvfb.stop(10.0);

  // What the window received: presses and releases, moves in frames of their own, and the flick pressed
  // where it began and released where it ended, however its events fell into polls.
  int downs = 0, moveFrames = 0;
  std::vector<json> presses, releases;
  for (const json& f : framesSoFar(file)) {
    bool moved = false;
    for (const json& e : f.value("in", json::array())) {
      downs += e["e"] == "down";
      moved = moved || e["e"] == "move";
      if (e["e"] == "down") presses.push_back(e);
      if (e["e"] == "up") releases.push_back(e);
    }
    moveFrames += moved;
  }
  EXPECT_GE(downs, 4);
  EXPECT_GE(moveFrames, 3);
  ASSERT_GE(presses.size(), 3u);
  ASSERT_GE(releases.size(), 3u);
  // A recorded event's place (window pixels from the lower left) as the X coordinates xdotool was given.
  auto xOf = [&](const json& e) {
    return std::to_string(std::lround(e["x"].get<float>() / ratio)) + " " +
           std::to_string(std::lround((h - e["y"].get<float>()) / ratio));
  };
  EXPECT_EQ(xOf(presses[2]), at(layout.sliderTo)) << presses[2];
  EXPECT_EQ(xOf(releases[2]), at(back)) << releases[2];
  const Recording recording = Recording::read(file);
  ASSERT_TRUE(recording.end) << "the run ended without its end line";

  const fs::path replayed = home.path() / "replayed";
  const Outcome r =
      vorlaith("--replay " + file.string() + " --headless --save-dir " + replayed.string(), home.path());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastLine(r)["replay"], "same") << r.out.back();
  const auto progress = storeIn(played);
  EXPECT_EQ(storeIn(replayed), progress);
  bool fired = false;
  for (const auto& e : progress)
    fired = fired || (e.key == "usedBullet" && e.value == engine::PreferenceValue(1));
  EXPECT_TRUE(fired);
}

}  // namespace
