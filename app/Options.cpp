/*
 * Turns the argument list into options or a single error text, and holds the usage text. Parsing
 * goes left to right and stops at the first error, so options read before it are already filled in
 * and the error has to be checked before they are used. Rules that span several options are tested
 * after the loop, so the order of the flags on the command line does not matter.
 */
#include "app/Options.h"

#include <charconv>

namespace app {
namespace {

// The whole text must be a number that fits an int: "12" passes, while "", "12x", "+5" and a value
// too large for int fail. A minus sign is accepted here, so callers that need a positive range
// test for it themselves.
bool toInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string usage() {
  return "usage: vorlaith [options]\n"
         "  --headless            run without a window (null renderer, fixed frame time)\n"
         "  --frames N            run N frames, then exit 0\n"
         "  --save-dir DIR        where progress and analytics are kept\n"
         "                        (default $XDG_DATA_HOME/vorlaith or ~/.local/share/vorlaith)\n"
         "  --data DIR            the game's content folder (default: the installed data/)\n"
         "  --autoplay            with --headless: the bot plays one round of the levels, a line per shot\n"
         "                        and per level (--levels N: N levels; --seed S: another search);\n"
         "                        on a store of its own unless --save-dir is given\n"
         "  --drive               with --headless: automation commands as JSON lines on stdin, one reply\n"
         "                        line each on stdout\n"
         "  --screenshot FILE     with --frames N: save the last frame as a PNG\n"
         "  --record FILE         write every input event, frame time and a state check per second\n"
         "                        to FILE (JSON lines), in a window or headless\n"
         "  --replay FILE         run a recording's frames again with its inputs, on a fresh store (or\n"
         "                        --save-dir), in a window or --headless; reports where it diverged\n"
         "  --reset-progress      forget all stored progress before starting\n"
         "  --check-data          load every scene, template and asset, print every error\n"
         "  --check-levels        check every level's data and that the bot wins it with the first\n"
         "                        upgrade level; a table of levels, exit 1 on any failure\n"
         "  --help                this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // Steps the caller's index onto the value, so the loop does not read it again as an option. The
  // value is taken as it stands; a null result means the error is already set.
  auto value = [&](std::size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      r.error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" || a == "--levels" || a == "--seed") {
      const std::string* v = value(i, a);
      int n = 0;
      if (!v) break;
      // Zero is allowed and negatives are refused, which also keeps the cast of the seed to
      // unsigned from changing its value.
      if (!toInt(*v, n) || n < 0) {
        r.error = a + " takes a whole number, not \"" + *v + "\"";
        break;
      }
      if (a == "--frames")
        o.frames = n;
      else if (a == "--levels")
        o.levels = n;
      else
        o.seed = static_cast<unsigned>(n);
    } else if (a == "--save-dir" || a == "--data" || a == "--screenshot" || a == "--record" ||
               a == "--replay") {
      // A repeated option overwrites the earlier value, so the last one given counts.
      const std::string* v = value(i, a);
      if (!v) break;
      (a == "--save-dir" ? o.saveDir
       : a == "--data"   ? o.dataDir
       : a == "--record" ? o.record
       : a == "--replay" ? o.replay
                         : o.screenshot) = *v;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--drive") {
      o.drive = true;
    } else if (a == "--reset-progress") {
      o.resetProgress = true;
    } else if (a == "--check-data") {
      o.checkData = true;
    } else if (a == "--check-levels") {
      o.checkLevels = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      r.error = "unknown option \"" + a + "\"";
    }
  }
  // An earlier error is kept rather than replaced by this one. An empty file name counts as not
  // given, here and in the replay test below.
  if (r.error.empty() && !o.screenshot.empty() && !o.frames) r.error = "--screenshot needs --frames N";
  // A recording supplies both the frames and the inputs, so anything else that would set either is
  // refused; --headless and --save-dir remain allowed.
  if (r.error.empty() && !o.replay.empty() && (!o.record.empty() || o.drive || o.autoplay || o.frames))
    r.error =
        "--replay runs the recording's own frames and inputs: no --record, --drive, --autoplay or --frames";
  return r;
}

}  // namespace app
