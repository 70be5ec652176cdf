/*
 * Turns the program's arguments into an Options value and builds the help text, both from one
 * table. Each row pairs a flag's name and help line with a function that checks the value and
 * stores it in Options. Parse takes the arguments in order, finds the row for each and calls its
 * function. Only when all are read does it test the rules that join several flags and fill in the
 * defaults that depend on them. Input refused along the way leaves as a UsageError worded for the
 * user, and the half-filled Options is dropped with it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

#include "scene/examples/Examples.h"

namespace {

struct Flag {
  const char* name;
  // Parse tests this pointer too: non-null makes the flag take a value, null makes an inline
  // "=value" an error.
  const char* value;  // placeholder shown in help; null for switches
  const char* help;
  // Gets the value as raw text, empty for a switch, and throws UsageError to refuse it.
  std::function<void(Options&, const std::string&)> apply;
};

// T sets the range as well as the type: --seed reads a 32-bit unsigned number, so 4294967296 does
// not fit and gets the "whole number" message, as does "-1", since from_chars takes no minus sign
// for unsigned types. Leading spaces and a plus sign are refused too.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text, T min) {
  T v{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it can't use and still reports success, so "30x" would
  // pass as 30 if the end pointer were not compared with the end of the text.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
    throw UsageError(flag + " needs a whole number, got '" + text + "'");
  if (v < min) throw UsageError(flag + " must be at least " + std::to_string(min) + ", got '" + text + "'");
  return v;
}

// A plain decimal number of seconds: no hexadecimal ("0x10" is not 16), no "inf" or "nan".
double ParseSeconds(const std::string& flag, const std::string& text) {
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // from_chars does read "inf" and "nan". The upper bound refuses the first, and !(v > 0.0) the
  // second, since a comparison with NaN is false; v <= 0.0 would let NaN through. "0x10" reads as
  // 0 and stops at the x. An exponent is accepted, so "1e3" is 1000 seconds.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty() || !(v > 0.0) || v > 1e7)
    throw UsageError(flag + " needs a number of seconds greater than 0, got '" + text + "'");
  return v;
}

// `whole` is the full WxH text, used in the message, and `text` is one side of it. Text that isn't
// all digits skips the size test and fails in ParseNumber: "5a" as no whole number, "-5" as below
// 64.
int ParseWindowSide(const std::string& whole, const std::string& text) {
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  // All digits but past any int is as much "too large" as 100000 is.
  const std::string significant = digits ? text.substr(std::min(text.find_first_not_of('0'), text.size())) : "";
  // Leading zeros are dropped before the length counts, so "000540" is judged as 540, and a side
  // of only zeros becomes empty and goes on to fail the minimum of 64. Testing for more than nine
  // digits first keeps std::stoll within its range. 8192 passes and 8193 is too large.
  if (digits && (significant.size() > 9 || (!significant.empty() && std::stoll(significant) > kMaxWindowSide)))
    throw UsageError("--window " + whole + " is too large: the largest window is " + std::to_string(kMaxWindowSide) +
                     "x" + std::to_string(kMaxWindowSide));
  return ParseNumber<int>("--window", text, 64);
}

// The table is built on the first call and never changes afterwards, so Parse can keep a pointer
// to a row. The order of the rows is their order in the help text.
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", nullptr, "list the flags and exit", [](Options& o, const std::string&) { o.help = true; }},
      {"--headless", nullptr, "run without a window, GPU or sound, on a synthetic 60 fps clock",
       [](Options& o, const std::string&) { o.headless = true; }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) { o.frames = ParseNumber<std::int64_t>("--frames", v, 1); }},
      {"--seconds", "S", "stop after S seconds (synthetic seconds when headless)",
       [](Options& o, const std::string& v) { o.seconds = ParseSeconds("--seconds", v); }},
      {"--seed", "N", "seed the random generator so a headless run repeats itself",
       [](Options& o, const std::string& v) { o.seed = ParseNumber<std::uint32_t>("--seed", v, 0); }},
      {"--data-dir", "DIR", "keep the saved progress in DIR instead of the user's data directory",
       [](Options& o, const std::string& v) {
         // An empty value can arrive as "--data-dir=". In Options an empty string means the flag
         // was not given, so storing it would quietly select the user's own directory.
         if (v.empty()) throw UsageError("--data-dir needs a directory");
         o.dataDir = v;
       }},
      {"--touches", "FILE",
       "play the touches of FILE: one 'time x y down|move|up' per line (in a window, on its clock)",
       [](Options& o, const std::string& v) { o.touchScript = v; }},
      {"--quiet", nullptr, "print only warnings and errors", [](Options& o, const std::string&) { o.quiet = true; }},
      {"--window", "WxH", "open a window of W x H points (540x960 by default)",
       [](Options& o, const std::string& v) {
         // The split is at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves
         // "960x2" for the height, which ParseNumber refuses.
         auto x = v.find('x');
         if (x == std::string::npos) throw UsageError("--window needs WxH, for example 540x960, got '" + v + "'");
         o.windowWidth = ParseWindowSide(v, v.substr(0, x));
         o.windowHeight = ParseWindowSide(v, v.substr(x + 1));
       }},
      {"--screenshot", "FILE", "write a PNG of the last frame (after --frames N, 30 by default) and exit",
       [](Options& o, const std::string& v) {
         if (v.empty()) throw UsageError("--screenshot needs a file name");
         o.screenshot = v;
       }},
      {"--showcase", nullptr, "show the engine's showcase scene",
       [](Options& o, const std::string&) { o.showcase = true; }},
      {"--example", "NAME", "show the example scene of one engine feature (triggers, ragdoll, animator-events, ...)",
       [](Options& o, const std::string& v) {
         // The name must match exactly. The message lists what Examples::Names() returns, so it
         // follows that list when examples are added.
         if (const auto& known = Examples::Names(); std::find(known.begin(), known.end(), v) == known.end()) {
           std::string names;
           for (const std::string& n : Examples::Names()) names += (names.empty() ? "" : ", ") + n;
           throw UsageError("--example: no example '" + v + "'; there are: " + names);
         }
         o.example = v;
       }},
      {"--sound-check", nullptr, "play every sound effect of the game once, then exit",
       [](Options& o, const std::string&) { o.soundCheck = true; }},
      {"--check-content", nullptr,
       "check the levels, pools and the rest of the content; one line per fault, exit 1 on any",
       [](Options& o, const std::string&) { o.checkContent = true; }},
      {"--fill-items", "LEVELFILE", "rewrite the item records of LEVELFILE from its placed objects, then exit",
       [](Options& o, const std::string& v) {
         if (v.empty()) throw UsageError("--fill-items needs a level file");
         o.fillItems = v;
       }},
      {"--rewarded", "yes|no", "whether a rewarded video is ready (the desktop placeholder; yes by default)",
       [](Options& o, const std::string& v) {
         if (v != "yes" && v != "no") throw UsageError("--rewarded needs yes or no, got '" + v + "'");
         // The field is optional so that "no" differs from a missing flag; Run leaves the game's
         // own setting alone when it is unset.
         o.rewardedReady = v == "yes";
       }},
      {"--quality", "TIER", "low, medium, high, or auto (the default: light on a software renderer)",
       [](Options& o, const std::string& v) {
         if (v != "low" && v != "medium" && v != "high" && v != "auto")
           throw UsageError("--quality needs low, medium, high or auto, got '" + v + "'");
         o.quality = v;
       }},
      {"--stats", nullptr,
       "print at the end: the tier, frames per second, median frame, CPU time, draw calls and peak memory "
       "(headless: frames, simulated seconds, CPU time per frame, simulated seconds per CPU second)",
       [](Options& o, const std::string&) { o.stats = true; }},
      {"--content", "DIR",
       "read the game's content from DIR (by default: next to the program, then its install prefix)",
       [](Options& o, const std::string& v) {
         if (v.empty()) throw UsageError("--content needs a directory");
         o.content = v;
       }},
      {"--fixed-dt", "S",
       "advance every frame by exactly S seconds, so a run shows the same frames on any machine (on with 1/60 "
       "whenever --screenshot is given; headless runs are always fixed, 1/60 by default)",
       [](Options& o, const std::string& v) {
         // ParseSeconds refuses 0, which in Options stands for the real clock, but lets through
         // values up to 1e7, so this flag needs the narrower range below.
         o.fixedDt = ParseSeconds("--fixed-dt", v);
         // Below a ten-thousandth of a second, --seconds would ask for more frames than any run ends.
         if (o.fixedDt > 1.0 || o.fixedDt < 1e-4)
           throw UsageError("--fixed-dt must be from 0.0001 to 1 second, got '" + v + "'");
       }},
      {"--autoplay", nullptr, "the bot plays: it touches, steers and swipes as a player does (with --seed, repeatably)",
       [](Options& o, const std::string&) { o.autoplay = true; }},
      {"--autoplay-style", "STYLE", "good (the default) or random: a bot that steers and swipes at random",
       [](Options& o, const std::string& v) {
         if (v != "good" && v != "random") throw UsageError("--autoplay-style needs good or random, got '" + v + "'");
         o.autoplayStyle = v;
         // Naming a style is enough to start the bot, and the checks at the end of Parse then
         // treat the run like one with --autoplay.
         o.autoplay = true;
       }},
      {"--levels", "N", "play N levels, print a line per level and a summary, then exit (needs a player)",
       [](Options& o, const std::string& v) {
         // The minimum is 1 because 0 in Options means that no levels are counted.
         o.levels = ParseNumber<int>("--levels", v, 1);
         if (o.levels > kMaxLevels) throw UsageError("--levels must be at most " + std::to_string(kMaxLevels));
       }},
      {"--start-level", "K", "begin at level K (counted from 0) instead of the saved progress",
       [](Options& o, const std::string& v) {
         o.startLevel = ParseNumber<int>("--start-level", v, 0);
         if (o.startLevel > kMaxStartLevel)
           throw UsageError("--start-level must be at most " + std::to_string(kMaxStartLevel));
       }},
  };
  return flags;
}

}  // namespace

// `args` excludes the program's name. A repeated flag is applied again, so "--frames 10 --frames
// 20" ends with 20.
Options CommandLine::Parse(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    // Kept apart from `value` so that "--quiet=", with nothing after the sign, is still refused as
    // a value given to a switch.
    bool inlineValue = false;
    // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : Flags())
      if (arg == f.name) flag = &f;
    // Stray words without dashes end up here too, as no row has such a name.
    if (!flag) throw UsageError("unknown flag '" + args[i] + "'");
    if (flag->value) {
      if (!inlineValue) {
        // NOTE: the next flag is never taken as a value; `--data-dir=--odd` still can be.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
          throw UsageError(arg + " needs a value (" + flag->value + ")");
        // Moving i on keeps the value from being read as the next flag. A single dash is no
        // obstacle: "--frames -5" takes "-5", which then fails the minimum of 1.
        value = args[++i];
      }
    } else if (inlineValue) {
      throw UsageError(arg + " takes no value");
    }
    flag->apply(o, value);
  }
  // The rules on combinations wait until every argument is read, so the order of the flags makes
  // no difference to them.
  if (!o.screenshot.empty() && o.headless) throw UsageError("--screenshot needs a window (not --headless)");
  if (o.showcase && !o.example.empty()) throw UsageError("--showcase and --example each show a scene: choose one");
  if (o.levels > 0 && !o.autoplay && o.touchScript.empty())
    throw UsageError("--levels needs a player: --autoplay or --touches");
  if (o.autoplay && !o.touchScript.empty()) throw UsageError("--autoplay and --touches both play: choose one");
  if ((o.levels > 0 || o.autoplay || o.startLevel >= 0) && (o.showcase || !o.example.empty() || o.soundCheck))
    throw UsageError(
        "--autoplay, --levels and --start-level play the game, not a showcase, an example or the sound check");
  // A frame count of -1 would run until closed and give the picture no last frame. A count from
  // --frames is kept.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 30;
  // A picture is taken after a number of frames; on the real clock what those frames show would
  // depend on how busy the machine is.
  if (!o.screenshot.empty() && o.fixedDt == 0.0) o.fixedDt = kScreenshotFrameSeconds;
  return o;
}

// Pads the flag and its placeholder to 22 characters and adds one space: "  --frames N" is 12 long
// and gets 10 more. A longer one, such as "  --autoplay-style STYLE" with 24, gets just the single
// space, so its help starts further right.
std::string CommandLine::HelpText() {
  std::ostringstream out;
  out << "Court Dash: a basketball runner.\n\nusage: courtdash [flags]\n\nflags:\n";
  for (const Flag& f : Flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    out << left;
    for (std::size_t pad = left.size(); pad < 22; ++pad) out << ' ';
    out << ' ' << f.help << '\n';
  }
  out << "\nAn unknown flag or a bad value prints a message and exits with code 2.\n";
  return out.str();
}
