#pragma once
// The program's flags: one table (CommandLine.cpp) gives each flag its value, its help line and
// how it is read, so --help, parsing and the README stay in step.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Options {
  bool help = false;
  bool headless = false;
  std::int64_t frames = -1;  // -1: run until closed
  double seconds = -1.0;     // -1: no time limit
  std::optional<std::uint32_t> seed;
  std::string dataDir;      // empty: the user's data directory
  std::string touchScript;  // headless: file of scripted touches
  bool quiet = false;
  int windowWidth = 540;  // --window WxH
  int windowHeight = 960;
  std::string screenshot;              // PNG written after the last frame (--frames, 30 by default)
  bool showcase = false;               // the engine's showcase scene instead of the game
  std::string example;                 // --example NAME: one engine feature's example scene
  bool stats = false;                  // print frame statistics at the end
  bool soundCheck = false;             // play every sound effect once, then exit
  bool checkContent = false;           // check the content folder, print one line per fault, then exit
  std::string fillItems;               // level file whose item records are rebuilt from its placements
  std::optional<bool> rewardedReady;   // the rewarded-video placeholder's readiness
  std::string content;                 // --content DIR; empty: found next to the program or its prefix
  double fixedDt = 0.0;                // seconds per frame of a fixed frame clock; 0: the window's real clock
  std::string quality = "auto";        // --quality low|medium|high|auto
  bool autoplay = false;               // the bot plays (through the touch input)
  std::string autoplayStyle = "good";  // --autoplay-style good|random
  int levels = 0;                      // --levels N: play N levels, a line each and a summary; 0: no tally
  int startLevel = -1;                 // --start-level K: begin at level K; -1: the saved progress
};

/// The largest --window side: a colour buffer larger than this is beyond what GL drivers commonly
/// draw into, and beyond any screen.
constexpr int kMaxWindowSide = 8192;
/// Bounds of --levels and --start-level: far beyond any run, and small enough that counting never
/// overflows.
constexpr int kMaxLevels = 1000000;
constexpr int kMaxStartLevel = 1000000;
/// The frame clock of a picture run (--screenshot without --fixed-dt): 60 frames a second.
constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;

/// A bad command line: the message says what was wrong, the program exits with code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  static Options Parse(const std::vector<std::string>& args);
  static std::string HelpText();
};
