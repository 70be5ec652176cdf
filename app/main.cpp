// Court Dash: command line, backend choice, and the main loop.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ContentFolder.h"
#include "HeadlessStats.h"
#include "engine/core/Log.h"
#include "engine/input/TouchScript.h"
#include "engine/math/Random.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceStoreError.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "scene/autoplay/AutoplayBot.h"
#include "scene/autoplay/LevelTally.h"
#include "scene/examples/Examples.h"
#include "scene/examples/ProbeSheet.h"
#include "scene/level/ContentCheck.h"
#include "scene/level/FillItems.h"
#include "scene/level/GameBuilder.h"
#include "scene/showcase/Showcase.h"
#include "scene/track/QuizContent.h"
#include "sdk/services/AdManager.h"
#include "sdk/sound/SoundCheck.h"

namespace {

// --check-content: one line per fault, exit 1 when there is any.
int CheckContentCommand(const std::filesystem::path& content) {
  const std::vector<std::string> faults = CheckContent(content.string());
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "courtdash: %zu content fault%s\n", faults.size(), faults.size() == 1 ? "" : "s");
    return 1;
  }
  std::printf("content ok\n");
  return 0;
}

// The result decides both the stream and the exit code: messages go to stdout with code 0 on
// success, and to stderr with code 1 otherwise.
int FillItemsCommand(const Options& options, const std::filesystem::path& content) {
  const FillItemsResult r = FillLevelItems(options.fillItems, content.string());
  for (const std::string& m : r.messages) std::fprintf(r.ok ? stdout : stderr, "%s\n", m.c_str());
  return r.ok ? 0 : 1;
}

// A store of its own for a bot's run when none is named: a bot never plays on (or changes) the
// user's own progress, and each run starts from the same store.
class ScratchDataDir {
 public:
  // The flag lets Run declare one object in either case. When no folder is wanted, path_ stays
  // empty, which the destructor and Run both read as "none".
  explicit ScratchDataDir(bool wanted) {
    if (!wanted) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "courtdash-bot-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
    // writable buffer. path_ is set only after it succeeds.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the bot's progress");
    path_ = pattern;
  }
  // Runs on each way out of Run after construction, exceptions included. The error code keeps a
  // failed removal from throwing out of a destructor, which would end the program.
  ~ScratchDataDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would hold the same path, and the first of the two to go would delete the folder under
  // the other.
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The bot, seeded from --seed, with a fan's knowledge of the league (the roster and the quiz's
// question texts), fed by the platform each frame.
std::shared_ptr<AutoplayBot> MakeBot(const Options& options, const std::filesystem::path& content) {
  // Parse has already limited the style's name to good or random, so no other text reaches this
  // call.
  AutoplayStyle style = AutoplayStyle::Good;
  ParseAutoplayStyle(options.autoplayStyle, style);
  const QuizContent quiz = QuizContent::Load((content / "quiz").string());
  // Without --seed the bot is given seed 0, not a random one.
  return std::make_shared<AutoplayBot>(style, options.seed.value_or(0), GateSense(quiz.players, quiz.questions));
}

// The bot's own share of the time, for --stats: its Feed timed on the steady clock (a CPU-time
// clock costs a system call, more than the bot's whole frame).
class TimedTouchSource : public engine::TouchSource {
 public:
  explicit TimedTouchSource(std::shared_ptr<engine::TouchSource> inner) : inner_(std::move(inner)) {}
  // Passes the call on unchanged, so the platform can hold this wrapper in place of the bot
  // itself.
  void Feed(double now) override {
    const double start = SteadySeconds();
    inner_->Feed(now);
    seconds_ += SteadySeconds() - start;
    ++frames_;
  }
  std::string Summary() const {
    char line[128];
    // 0.006 seconds over 600 frames prints as 10.00 us a frame.
    std::snprintf(line, sizeof line, "autoplay: %lld frames, %.2f us a frame", static_cast<long long>(frames_),
                  frames_ > 0 ? seconds_ * 1e6 / static_cast<double>(frames_) : 0.0);
    return line;
  }

 private:
  static double SteadySeconds() {
    // The steady clock never runs backwards, so a difference of two readings can't be negative. A
    // single reading means nothing by itself.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  std::shared_ptr<engine::TouchSource> inner_;
  double seconds_ = 0.0;
  std::int64_t frames_ = 0;
};

// Prints each level's line as it completes, and a progress line on a terminal.
LevelTally* AddTally(engine::World& world, const Options& options) {
  // Run reads the returned pointer again after the main loop, so the tally must stay in the world
  // until the report is printed.
  engine::GameObject* holder = world.Create("LevelTally");
  auto* tally = holder->AddComponent<LevelTally>();
  tally->wanted = options.levels;
  // The progress line redraws itself with carriage returns, which would only clutter a log file.
  const bool progress = isatty(STDERR_FILENO) != 0;
  tally->onRecord = [tally, progress, wanted = options.levels](const LevelRecord& r) {
    std::printf("%s\n", r.Line().c_str());
    // stdout is normally buffered in blocks when it goes to a file or pipe; the flush makes each
    // level's line appear as soon as it is finished.
    std::fflush(stdout);
    if (progress) {
      int won = 0;
      for (const LevelRecord& each : tally->records()) won += each.won ? 1 : 0;
      const int done = static_cast<int>(tally->records().size());
      std::fprintf(stderr, "\r%d/%d levels, %d won, %d lost ", done, wanted, won, done - won);
      // After the last level the escape sequence erases the progress line, so that it doesn't
      // remain beside what is printed next.
      if (done >= wanted) std::fputs("\r\033[K", stderr);
      std::fflush(stderr);
    }
  };
  return tally;
}

// Goes from process-wide settings to content, platform, progress store and scene, then runs the
// loop and reports. It returns 0 or 1 and lets exceptions pass to main. Local objects are
// destroyed in reverse order, so the world goes before the scratch folder and the platform.
int Run(const Options& options) {
  if (options.quiet) engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  // Seeded before the scene is built, so that random draws made while building are part of the
  // repeatable sequence.
  if (options.seed) engine::Random::InitState(*options.seed);
  engine::RenderQuality::Request(engine::RenderQuality::Parse(options.quality));

  const std::filesystem::path content = ContentFolder::Find(options.content);
  engine::Log::Info("content from " + content.string());
  // This check and --fill-items return here, before a window or the progress store is opened.
  if (options.checkContent) return CheckContentCommand(content);
  if (!options.fillItems.empty()) return FillItemsCommand(options, content);

  std::unique_ptr<engine::Platform> platform;
  if (options.headless) {
    // The constructor takes frames per second, not seconds per frame: a fixedDt of 0.02 becomes
    // 50.
    auto headless = options.fixedDt > 0.0 ? std::make_unique<engine::HeadlessPlatform>(1.0 / options.fixedDt)
                                          : std::make_unique<engine::HeadlessPlatform>();
    if (!options.touchScript.empty()) headless->SetTouchScript(engine::TouchScript::Load(options.touchScript));
    platform = std::move(headless);
  } else {
    engine::SdlOptions sdl;
    sdl.width = options.windowWidth;
    sdl.height = options.windowHeight;
    sdl.fixedDt = options.fixedDt;
    // Loaded before the window is created, so a script that can't be read ends the program without
    // a window flashing up.
    if (!options.touchScript.empty()) sdl.touches = engine::TouchScript::Load(options.touchScript);
    platform = engine::CreateSdlPlatform(sdl);
    if (!platform) return 1;  // no display or no window: CreateSdlPlatform said why
  }

  // The player's progress: the directory of --data-dir, or the user's data directory (a bot's
  // run without --data-dir: a scratch store of its own, removed at the end).
  const bool botRun = options.autoplay || options.levels > 0;
  // --levels with a touch script counts as a bot's run here too. A directory named by --data-dir
  // is never replaced, and so never deleted.
  ScratchDataDir scratch(botRun && options.dataDir.empty());
  engine::PreferenceStore& store =
      engine::PreferenceStore::Open(scratch.path().empty() ? options.dataDir : scratch.path());
  engine::Log::Info("progress is kept in " + store.filePath().string());

  engine::World world;
  // Declared outside the condition because the probes written after the run need it.
  ShowcaseScene showcase;
  if (options.showcase) showcase = BuildShowcase(world, (content / "anim").string());
  // Called without --example as well, with an empty name; a null result stands for no example from
  // here on.
  std::unique_ptr<Example> example = Examples::Make(options.example, content.string());
  if (example) example->Build(world);
  if (options.soundCheck) KiteSDK::SoundCheck::Build(world);
  if (!options.showcase && !example && !options.soundCheck) {
    GameOptions game;
    game.contentDir = content.string();
    BuildGame(world, game);
    if (options.rewardedReady && KiteSDK::AdManager::instance)
      KiteSDK::AdManager::instance->rewardedReady = *options.rewardedReady;
    if (options.startLevel >= 0) StartAtLevel(options.startLevel);
  }
  std::shared_ptr<TimedTouchSource> timedBot;
  if (options.autoplay) {
    std::shared_ptr<engine::TouchSource> bot = MakeBot(options, content);
    // Both pointers share one wrapper: the platform feeds it during the run, and timedBot reads
    // its figures afterwards. Without --stats, timedBot stays null and its line is not printed.
    if (options.stats) bot = timedBot = std::make_shared<TimedTouchSource>(bot);
    platform->SetTouchSource(bot);
  }
  LevelTally* tally = options.levels > 0 ? AddTally(world, options) : nullptr;
  auto& render = world.GetSystem<engine::RenderSystem>();
  // The picture is asked for at the same frame count that ends the run, which makes it the last
  // frame. Parse has made sure the count is positive by now.
  if (!options.screenshot.empty()) render.RequestScreenshot(options.screenshot, options.frames);
  engine::RunLimits limits{options.frames, options.seconds};
  HeadlessStats headlessStats;
  // Started after everything is built, so loading isn't charged to the frames. It runs for
  // windowed runs too, since the tally's summary below uses its figures.
  headlessStats.Start(platform->NowSeconds());
  const std::int64_t frames = engine::MainLoop::Run(world, *platform, limits);
  headlessStats.Stop(platform->NowSeconds(), frames);
  engine::Log::Info("ran " + std::to_string(frames) + " frames on the " + platform->Name() + " backend");
  if (options.stats)
    std::printf("%s\n", (platform->IsHeadless() ? headlessStats.Summary() : render.stats().Summary()).c_str());
  if (timedBot) std::printf("%s\n", timedBot->Summary().c_str());
  int status = 0;
  if (tally) {
    std::printf("%s\n", tally->Summary(headlessStats.simulatedSeconds(), headlessStats.cpuSeconds()).Line().c_str());
    // A tally run succeeds only when all the wanted levels were recorded. "--levels 5 --seconds
    // 60" that stops after 3 still prints its summary, but exits with 1.
    if (tally->stuck()) {
      // The level that hangs has no record yet, so its number is one past the count: three records
      // mean level 4.
      std::fprintf(stderr, "courtdash: level %zu did not end within %.0f simulated seconds\n",
                   tally->records().size() + 1, tally->patience);
      status = 1;
    } else if (static_cast<int>(tally->records().size()) < options.levels) {
      std::fprintf(stderr, "courtdash: the run ended after %zu of %d levels\n", tally->records().size(),
                   options.levels);
      status = 1;
    }
  }
  if (!options.screenshot.empty()) {
    // Closing the window early can end the run before the chosen frame; there is then no error
    // text from the renderer, and the message says that the run ended first.
    if (render.screenshotWritten()) {
      // The showcase's landmarks on that picture, for the render checks.
      if (options.showcase) WriteShowcaseProbes(showcase, options.screenshot + ".probes.json");
      // The sheet is built from the main camera, so it is left out when there is none.
      if (example && engine::Camera::main()) {
        ProbeSheet sheet(*engine::Camera::main());
        example->AddProbes(sheet);
        sheet.Write(options.screenshot + ".probes.json");
      }
      engine::Log::Info("wrote " + options.screenshot);
    } else {
      std::fprintf(stderr, "courtdash: no screenshot written: %s\n",
                   render.screenshotError().empty() ? "the run ended first" : render.screenshotError().c_str());
      status = 1;
    }
  }
  // Closed here, while the scratch folder still exists; that folder is removed only when Run
  // returns.
  engine::PreferenceStore::Close();
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Declared outside the try blocks because the handler for content errors still reads it. Exit
  // code 2 marks a bad command line, 1 a failure while running.
  Options options;
  try {
    options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "courtdash: %s\nTry 'courtdash --help' for the list of flags.\n", e.what());
    return 2;
  }
  if (options.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  // The specific handlers must come before std::exception, which would otherwise catch their
  // errors first. It takes the remaining ones, such as a scratch folder that can't be made.
  try {
    return Run(options);
  } catch (const engine::PreferenceStoreError& e) {
    std::fprintf(stderr, "courtdash: cannot open the saved progress: %s\n", e.what());
    return 1;
  } catch (const ContentFolderError& e) {
    std::fprintf(stderr, "courtdash: %s\n", e.what());
    return options.content.empty() ? 1 : 2;  // a bad --content is a bad value like any other
  } catch (const engine::TouchScriptError& e) {
    std::fprintf(stderr, "courtdash: %s\n", e.what());
    // The script's file was named on the command line, so its errors count as a bad value.
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "courtdash: %s\n", e.what());
    return 1;
  }
}
