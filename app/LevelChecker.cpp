/*
 * Lints a scene's levels, has the bot play those that pass, and prints a table of results. A run
 * loads the scene once for the lint report and the tutorial keys, then releases it; each solve
 * opens a session of its own on the same scene path. Prefs, services and the game's statics are
 * process-wide state, so they are reset around each played level to keep one result from leaking
 * into the next. Failures to load or play are caught and become printed lines or a row's reason.
 */
#include "app/LevelChecker.h"

#include <cstdio>
#include <exception>

#include "app/Bot.h"
#include "app/Fields.h"
#include "app/GameSession.h"
#include "app/LevelLint.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/Services.h"
#include "game/flow/PrefsKeys.h"

namespace app {
namespace {

namespace Keys = game::PrefsKeys;

// A negative count prints as a dash, so the -1 of an unplayed level shows as "-" while 0 still
// shows as "0".
std::string cell(int value) {
  return value < 0 ? "-" : std::to_string(value);
}

}  // namespace

// Steps whose key is missing or empty are skipped. The keys are copied out as strings, so they
// stay usable after the scene is released.
std::vector<std::string> LevelChecker::tutorialKeys(engine::Scene& scene) {
  std::vector<std::string> keys;
  for (engine::Component* step : app::Fields::all(scene, "BaseTutorial"))
    if (auto key = app::Fields::string(app::Fields::of(*step, "_saveKey")); key && !key->empty())
      keys.push_back(*key);
  return keys;
}

// Both resets must come before the writes, or the values stored here would be wiped again.
void LevelChecker::returningPlayer(int level, const std::vector<std::string>& keys) {
  engine::Prefs::reset();
  engine::Services::reset();
  engine::Prefs::setInt(Keys::Level, level);
  engine::Prefs::setInt(Keys::LevelForUI, level);
  engine::Prefs::setInt(Keys::UpgradeLevel, 1);
  engine::Prefs::setInt(Keys::FirstStartHelper, 1);
  for (const std::string& key : keys) engine::Prefs::setInt(key, Keys::TutorialDone);
}

LevelChecker::Row LevelChecker::solve(const std::string& dataDir, const std::string& scenePath, int level,
                                      std::uint64_t seed, const std::vector<std::string>& keys) {
  Row row;
  row.level = level;
  returningPlayer(level, keys);
  // The start screen first, so its play control is pressed as well.
  engine::Prefs::setInt(Keys::FirstStart, 1);
  try {
    app::GameSession session(dataDir, scenePath);
    app::Bot bot(session.runtime(), session.driver(), seed);
    std::string error;
    if (!bot.waitForGame(error)) {
      row.why = error;
    } else {
      const app::Bot::LevelResult result = bot.playLevel();
      row.shots = result.shots;
      // Winning is not enough: the record played must carry the requested number. If level 4 was
      // asked for and record 1 was won, the row fails with "another level was played".
      row.ok = result.won && result.record == level;
      row.why = result.won ? (row.ok ? "" : "another level was played") : result.reason;
    }
  } catch (const std::exception& e) {
    row.why = e.what();
  }
  // The session ended with the try block, even when something threw, so the statics and stores are
  // cleared only once nothing is running on them.
  app::GameSession::resetGameStatics();
  engine::Prefs::reset();
  engine::Services::reset();
  return row;
}

int LevelChecker::lint(const std::string& dataDir, std::ostream& out) {
  std::string scenePath;
  try {
    scenePath = app::GameSession::gameScenePath(dataDir);
  } catch (const std::exception&) {
    return 0;  // content without a game scene has no levels
  }
  std::unique_ptr<engine::Scene> scene;
  try {
    scene = engine::SceneLoader(dataDir).load(scenePath);
  } catch (const std::exception& e) {
    out << e.what() << "\n";
    return 1;
  }
  const LevelLint::Report report = LevelLint::check(*scene);
  // The report holds its own strings, so the scene can go before the statics that loading it may
  // have touched are reset.
  scene.reset();
  app::GameSession::resetGameStatics();
  int faults = 0;
  for (const std::string& fault : report.faults) {
    out << scenePath << ": " << fault << "\n";
    ++faults;
  }
  for (const LevelLint::Level& level : report.levels)
    for (const std::string& fault : level.faults) {
      out << scenePath << ": " << level.path << "#Level: " << fault << "\n";
      ++faults;
    }
  return faults;
}

int LevelChecker::run(const std::string& dataDir, std::uint64_t seed, std::ostream& out,
                      const std::string& scenePathGiven) {
  std::string scenePath = scenePathGiven;
  std::unique_ptr<engine::Scene> scene;
  try {
    if (scenePath.empty()) scenePath = app::GameSession::gameScenePath(dataDir);
    scene = engine::SceneLoader(dataDir).load(scenePath);
  } catch (const std::exception& e) {
    out << e.what() << "\n";
    return 1;
  }
  // The report's level pointers must not be followed once the scene is released below; the loops
  // after it use only the copied paths, numbers and texts.
  const LevelLint::Report lint = LevelLint::check(*scene);
  const std::vector<std::string> keys = tutorialKeys(*scene);
  scene.reset();

  // Counts scene faults only. A level's own faults make its row fail and are counted there, so
  // they are not added twice.
  int faults = 0;
  for (const std::string& fault : lint.faults) {
    out << scenePath << ": " << fault << "\n";
    ++faults;
  }
  std::vector<Row> rows;
  for (const LevelLint::Level& level : lint.levels) {
    for (const std::string& fault : level.faults)
      out << scenePath << ": " << level.path << "#Level: " << fault << "\n";
    for (const std::string& warning : level.warnings)
      out << scenePath << ": " << level.path << "#Level: warning: " << warning << "\n";
    Row row;
    // A level with faults is not played: the game might not even show it.
    if (level.faults.empty() && lint.faults.empty())
      row = solve(dataDir, scenePath, level.number, seed, keys);
    else
      row.why = level.faults.empty() ? "not played: the scene has faults" : level.faults.front();
    // Set after solving because the assignment from solve replaces the whole row, and solve knows
    // neither the path nor the lint's counts.
    row.path = level.path;
    row.level = level.number;
    row.enemies = level.enemies;
    row.budget = level.budget;
    // A record that is never played has nothing to solve, but it is still a fault of the data.
    rows.push_back(row);
  }

  char line[160];
  std::snprintf(line, sizeof line, "%-6s %-24s %7s %6s %6s  %s\n", "level", "object", "enemies", "budget",
                "shots", "result");
  out << line;
  int failed = 0;
  for (const Row& row : rows) {
    if (!row.ok) ++failed;
    // The buffer holds the fixed columns only; the reason is streamed after it, so a long one is
    // not cut at the buffer's size.
    std::snprintf(line, sizeof line, "%-6d %-24s %7d %6d %6s  ", row.level, row.path.c_str(), row.enemies,
                  row.budget, cell(row.shots).c_str());
    out << line << (row.ok ? "ok" : "FAILED: " + row.why) << "\n";
  }
  out << rows.size() << " levels, " << failed << " failed, " << faults << " faults of the scene\n";
  return failed == 0 && faults == 0 ? 0 : 1;
}

}  // namespace app
