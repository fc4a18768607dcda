#include "platform/app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "platform/app/WindowSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace rt {

namespace {

// CLI11's own range checks print the whole range of a double; these say what is expected.
const CLI::Validator kPositiveSeconds(
    [](std::string& text) -> std::string {
      double value = 0;
      if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value <= 0)
        return fmt::format("expected a number of seconds > 0, got \"{}\"", text);
      return {};
    },
    "S > 0");
// The whole text as a number of that type, nothing clamped (CLI11's own conversion takes a number
// past the type's range as its largest value, and "-1" as an unsigned 2^64 - 1).
template <class T>
bool WholeNumber(const std::string& text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
const CLI::Validator kPositiveFrames(
    [](std::string& text) -> std::string {
      int64_t value = 0;
      if (!WholeNumber(text, value) || value <= 0)
        return fmt::format("expected a whole number of frames from 1 to {}, got \"{}\"",
                           std::numeric_limits<int64_t>::max(), text);
      return {};
    },
    "N >= 1");
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      if (!WholeNumber(text, value))
        return fmt::format("expected a whole number from 0 to {}, got \"{}\"",
                           std::numeric_limits<uint64_t>::max(), text);
      return {};
    },
    "N");

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
      if (WindowSize::Parse(text)) return {};
      return fmt::format("expected WIDTHxHEIGHT in points, each {} to {}, e.g. 540x960, got \"{}\"",
                         WindowSize::kMin, WindowSize::kMax, text);
    },
    "WxH");
// "WxH", each side 16 to 4096 pixels.
const CLI::Validator kSize(
    [](std::string& text) -> std::string {
      int w = 0, h = 0;
      char x = 0, rest = 0;
      if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 16 ||
          h < 16 || w > 4096 || h > 4096)
        return fmt::format("expected WxH with sides from 16 to 4096 pixels, got \"{}\"", text);
      return {};
    },
    "WxH");
const CLI::Validator kSpeed(
    [](std::string& text) -> std::string {
      double value = 0;
      if (!CLI::detail::lexical_cast(text, value) || !(value >= 0.25 && value <= 2))
        return fmt::format("expected a speed from 0.25 to 2, got \"{}\"", text);
      return {};
    },
    "0.25..2");

// An empty value would read as the option not given (`--script ""` would run the tour).
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "expected a value, got \"\"" : ""; }, "");

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, ProgramOptions& options) {
  CLI::App app{"Animated optical illusions. Opens a window; --headless runs without one.", "illusions"};
  app.set_version_flag("--version", "illusions " ILLUSIONS_VERSION);  // the project's version

  bool headless = false;
  double seconds = 0;
  int64_t frames = 0;
  uint64_t seed = 0;
  app.add_flag("--headless", headless, "Run without a window (manual clock, fixed 1/60 s frames)");
  auto* secondsOption = app.add_option("--seconds", seconds, "Stop after S seconds")->check(kPositiveSeconds);
  auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->check(kPositiveFrames);
  secondsOption->excludes(framesOption);
  double soakSeconds = 0;
  auto* soakOption =
      app.add_option(
             "--soak", soakSeconds,
             "Headless random input for S seconds, checking the app every frame (with --seed to replay)")
          ->check(kPositiveSeconds);
  soakOption->excludes(secondsOption)->excludes(framesOption);
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to FILE")
      ->check(kNotEmpty);
  auto* scriptOption =
      app.add_option("--script", options.script, "Drive the app with the script FILE (see README)")
          ->check(kNotEmpty);
  soakOption->excludes(scriptOption);
  auto* tourOption = app.add_flag(
      "--tour", options.tour, "Run the built-in tour headless on a fresh store and print its screenshots");
  tourOption->excludes(scriptOption)->excludes(soakOption);
  app.add_option("--lang", options.lang,
                 "Language of the texts instead of the system's: en, or a table of the asset folder's texts/")
      ->check(kNotEmpty);
  app.add_option("--data-dir", options.dataDir,
                 "Keep the app's store in DIR (default: the user's data folder)")
      ->check(kNotEmpty);
  auto* seedOption =
      app.add_option("--seed", seed, "Seed of the random generator, for repeatable runs")->check(kSeed);
  app.add_option("--scene", options.scene, "Scene to run (default: main)")->check(kNotEmpty);
  app.add_option("--ads", options.adsProfile,
                 "Profile of the simulated ad networks: a FILE, or the bare name of one in the assets' ads/")
      ->check(kNotEmpty);
  app.add_flag("--test-mode", options.testMode, "Short start and rewards without advertisements");
  std::string window;
  auto* windowOption = app.add_option("--window", window,
                                      "Window size in points (default: the last one, or fit to the screen)")
                           ->check(kWindowSize);
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles it)");
  app.add_flag("--fps", options.showFps, "Show the frame rate in a corner (always shown in test mode)");
  app.add_option("--assets", options.assetDir,
                 "Asset folder to run from (default: the one beside the program)")
      ->check(kNotEmpty);

  std::vector<std::string> exportArgs;
  auto* exportOption =
      app.add_option(
             "--export", exportArgs,
             "Write illusion NAME as a seamless loop to FILE (.webp, .gif, or a folder for PNG frames)")
          ->expected(2)
          ->type_name("NAME FILE")
          ->check(kNotEmpty);
  exportOption->excludes(scriptOption)->excludes(soakOption)->excludes(framesOption)->excludes(tourOption);
  std::string size;
  auto* sizeOption = app.add_option("--size", size, "With --export: the picture's size (default 540x960)")
                         ->check(kSize)
                         ->needs(exportOption);
  float speed = 1;
  auto* speedOption = app.add_option("--speed", speed, "With --export: the animation speed (default 1)")
                          ->check(kSpeed)
                          ->needs(exportOption);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::string message = e.what();
    std::replace(message.begin(), message.end(), '\n', ' ');
    fmt::print(stderr, "illusions: {} (see --help)\n", message);
    return 2;
  }

  options.mode = headless ? ProgramOptions::Mode::Headless : ProgramOptions::Mode::Window;
  if (*secondsOption) options.seconds = seconds;
  if (*framesOption) options.frames = frames;
  if (*seedOption) options.seed = seed;
  if (*soakOption) options.soakSeconds = soakSeconds;
  if (*windowOption) {
    const glm::ivec2 points = *WindowSize::Parse(window);
    options.window = std::pair{points.x, points.y};
  }
  if (*exportOption) {
    ExportOptions& e = options.exportLoop.emplace();
    e.illusion = exportArgs[0];
    e.file = exportArgs[1];
    if (*sizeOption) std::sscanf(size.c_str(), "%d%*c%d", &e.width, &e.height);
    if (*speedOption) e.speed = speed;
  }
  return std::nullopt;
}

}  // namespace rt
