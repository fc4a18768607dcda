/*
 * Runs the built programs as child processes and judges them by exit code, printed lines and the
 * files they leave. Exit code 0 is a run that went through, 1 a run that started and failed, such
 * as an unmet expectation or a screenshot that cannot be written, and 2 a start that was refused,
 * such as a bad argument, a broken scene or no display. Most tests write a small script, pass it
 * to the demo scene and read the outcome. Runs within one test share a data folder by default, so
 * what one stores the next one finds.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/sqlite/SqliteStore.h"
#include "support/AudioFiles.h"
#include "support/Subprocess.h"

namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::TempDir;

// Runs the built program with its store in a fresh folder (unless the test names one), and its
// temporary folder (where a built-in tour writes) in the test's own, so tests running side by side
// do not write over each other's screenshots.
class ProgramTest : public ::testing::Test {
 protected:
  // Puts a data folder in front of the arguments unless they already name one. Tests that must
  // start without --data-dir call test::RunProcess directly.
  ProcessResult Run(std::vector<std::string> args, const char* program = ILLUSIONS_BINARY) {
    if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
      args.insert(args.begin(), {"--data-dir", (dir.path / "data").string()});
    return test::RunProcess(program, args, {TempFolder()});
  }
  // The program on the demo scene and its asset folder.
  ProcessResult RunDemo(std::vector<std::string> args) {
    // The demo arguments go in front, and Run then puts the data folder before them; the caller's
    // own arguments stay last and in order.
    args.insert(args.begin(), {"--assets", DEMO_ASSETS, "--scene", "demo"});
    return Run(std::move(args), DEMO_PROGRAM);
  }
  std::string TempFolder() const { return "TMPDIR=" + dir.path.string(); }
  std::string WriteScript(const std::string& name, const std::string& text) {
    const fs::path file = dir.path / name;
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a program reads it. A second call with the same name replaces the file.
    std::ofstream(file) << text;
    return file.string();
  }

  // GoogleTest makes a new fixture object for each test, so tests get separate folders while the
  // runs inside one test share theirs.
  TempDir dir;
};

TEST_F(ProgramTest, ErrorsAreOneClearLineAndANonZeroExit) {
  const std::string badScript = WriteScript("bad.txt", "wait 1\njump 3\n");
  const std::string failing =
      WriteScript("failing.txt", "wait 0.1\nexpect text Taps \"Taps: 0\"\nexpect text Taps \"Taps: 7\"\n");
  const std::string typo = WriteScript("typo.txt", "tap Nobody\n");
  const std::string badProfile = WriteScript("ads.json", R"({"primary": {"rewarded": {"fill": 2}}})");
  const fs::path assets = dir.path / "assets";
  fs::create_directories(assets / "scenes");
  std::ofstream(assets / "scenes" / "broken.json")
      << R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
  // In a raw string \n stays two characters, so the JSON parser is what turns it into line breaks.
  // The component type then holds two of them, and the message must still come out as one line,
  // with " / " in their place.
  std::ofstream(assets / "scenes" / "broken_lines.json")
      << R"({"objects": [{"name": "X", "components": [{"type": "No\n\npe"}]}]})";

  // The number rows sit at the edges of their types: 9223372036854775808 is one more than a signed
  // 64-bit integer holds, and 18446744073709551616 one more than an unsigned one. They must be
  // refused and named as typed, not wrapped round to a small number.
  struct Row {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string line;   // a fragment of the one line printed
    bool demo = false;  // run on the demo scene
  } rows[] = {
      {"unknown flag",
       {"--headless", "--bogus"},
       2,
       "illusions: The following argument was not expected: --bogus"},
      {"bad number", {"--headless", "--frames", "many"}, 2, "--frames"},
      {"zero frames",
       {"--headless", "--frames", "0"},
       2,
       "illusions: --frames: expected a whole number of frames from 1 to 9223372036854775807, got \"0\" (see "
       "--help)"},
      {"frames past 64 bits",
       {"--headless", "--frames", "9223372036854775808"},
       2,
       "got \"9223372036854775808\""},
      {"seed past 64 bits",
       {"--headless", "--seed", "18446744073709551616"},
       2,
       "illusions: --seed: expected a whole number from 0 to 18446744073709551615, got "
       "\"18446744073709551616\""},
      {"negative seed", {"--headless", "--seed", "-1"}, 2, "--seed: expected a whole number from 0"},
      {"seconds not a number",
       {"--headless", "--seconds", "nan"},
       2,
       "illusions: --seconds: expected a number of seconds > 0, got \"nan\" (see --help)"},
      {"infinite seconds", {"--headless", "--seconds", "inf"}, 2, "got \"inf\""},
      {"negative seconds", {"--headless", "--seconds", "-1"}, 2, "got \"-1\""},
      {"empty script name",
       {"--headless", "--script", ""},
       2,
       "illusions: --script: expected a value, got \"\" (see --help)"},
      {"seconds and frames", {"--headless", "--seconds", "1", "--frames", "2"}, 2, "excludes"},
      {"unknown language",
       {"--headless", "--lang", "de"},
       2,
       "illusions: --lang: no texts for \"de\" (there are: en, ru)"},
      {"bad window size", {"--headless", "--window", "540 by 960"}, 2, "--window: expected WIDTHxHEIGHT"},
      {"missing ads profile",
       {"--headless", "--ads", "no/such/profile.json"},
       2,
       "illusions: --ads: no such file: no/such/profile.json"},
      {"unknown ads profile name",
       {"--headless", "--ads", "nosuch"},
       2,
       "illusions: --ads: no such file: nosuch (profiles by name: "},
      {"malformed ads profile",
       {"--headless", "--frames", "1", "--ads", badProfile},
       2,
       "illusions: --ads: " + badProfile + ": /primary/rewarded/fill: must be between 0 and 1"},
      {"missing scene",
       {"--headless", "--frames", "1", "--scene", "nope"},
       2,
       "illusions: no scene \"nope\""},
      {"the demo scene is not part of the app",
       {"--headless", "--frames", "1", "--scene", "demo"},
       2,
       "illusions: no scene \"demo\""},
      {"invalid scene",
       {"--headless", "--frames", "1", "--assets", assets.string(), "--scene", "broken"},
       2,
       "illusions: cannot load scene \"broken\": assets/scenes/broken.json: /X/components/0"},
      {"missing script",
       {"--headless", "--script", "no/such/script.txt"},
       2,
       "illusions: no/such/script.txt: cannot read the script file"},
      {"invalid script line",
       {"--headless", "--script", badScript},
       2,
       "illusions: " + badScript + ":2: unknown command \"jump\""},
      {"failed expectation",
       {"--headless", "--script", failing},
       1,
       "illusions: " + failing +
           ":3: expectation failed: text of \"Taps\" is \"Taps: 0\", expected \"Taps: 7\"",
       true},
      {"screenshot into a folder that cannot be made",
       {"--headless", "--frames", "1", "--screenshot", "/proc/no/shot.png"},
       1,
       "illusions: --screenshot: cannot write /proc/no/shot.png: cannot write the file: Couldn't open "
       "/proc/no/shot.png",
       true},
      {"screenshot onto a folder",
       {"--headless", "--frames", "1", "--screenshot", dir.path.string()},
       1,
       "illusions: --screenshot: cannot write " + dir.path.string(),
       true},
      {"data folder that cannot be made",
       {"--headless", "--frames", "1", "--data-dir", badScript + "/data"},
       2,
       "illusions: --data-dir: the data folder " + badScript + "/data cannot be created: " + badScript +
           " is a file, not a folder; move it away or name another folder with --data-dir"},
      {"invalid scene whose reason holds a line break",
       {"--headless", "--frames", "1", "--assets", assets.string(), "--scene", "broken_lines"},
       2,
       "/X/components/0/type: unknown component type \"No / pe\""},
      {"tap on a missing object",
       {"--headless", "--script", typo},
       1,
       "illusions: " + typo + ":1: tap: no object named \"Nobody\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Rows marked demo need a scene that loads and runs, some of them with the demo's own objects;
    // the others fail in the app program.
    const ProcessResult r = row.demo ? RunDemo(row.args) : Run(row.args);
    EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
    const auto lines = r.ErrLines();
    // An ASSERT_, because the next lines index the first entry.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find(row.line), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("keeping values in memory"), std::string::npos) << "the run did not go on";
  }
}

// Pixels are packed as three bytes each, row after row without padding, so pixel i starts at byte
// 3 * i. A width of 0 means that nothing was loaded.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Returns an empty picture when the file cannot be read or converted, so callers check the width
// before they look at pixels.
Picture LoadPng(const fs::path& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return p;
  // Converting gives three bytes per pixel whatever format the file has; the result is a separate
  // surface, so the loaded one can be freed at once.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return p;
  p.width = rgb->w;
  p.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // A surface row may be longer than its pixels, so rows are found by pitch and only width * 3
    // bytes are copied: 1620 for a picture 540 wide.
    const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
    p.rgb.insert(p.rgb.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return p;
}

TEST_F(ProgramTest, ScriptedHeadlessRunDrivesTheDemoAndWritesAScreenshot) {
  // The "shots" folder does not exist yet; the program has to create it.
  const fs::path shot = dir.path / "shots" / "after.png";
  // The count shows which taps reach "play": two give 2, the tap on "sound" adds none, and the one
  // after the drags gives 3. The switch and the box work on one setting: "sound" stores 0 and
  // hides the checkmark, and "Box" stores 1 and shows it again. The drags use points such as 920
  // and 1540, which lie outside the 540 by 960 picture, so script coordinates are not picture
  // pixels.
  const std::string script = WriteScript("tour.txt", R"(# the demo, driven as a user would
wait 0.2
expect text Taps "Taps: 0"
tap play
tap play
expect text Taps "Taps: 2"
tap sound
expect text SoundState "Sound: <b>off</b>"
expect store demo_sound 0
drag 160 1260 to 920 1260 over 0.3
expect text SpeedValue "Speed: 100%"
drag 540 1540 to 240 1540 over 0.3
tap play
expect text Taps "Taps: 3"
expect inactive Checkmark
tap Box
expect store demo_sound 1
expect active Checkmark
expect unset no_such_key
focus lost
focus gained
screenshot )" + shot.string() + "\n");
  const ProcessResult r = RunDemo({"--headless", "--script", script});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A run that succeeds prints nothing to the error stream.
  EXPECT_EQ(r.ErrLines().size(), 0u) << r.err;

  const Picture p = LoadPng(shot);
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  // Not one flat colour: the demo's pictures and texts are there.
  std::size_t differing = 0;
  // Compares the red byte of each pixel with that of the first one, which is why the loop starts
  // at byte 3.
  for (std::size_t i = 3; i < p.rgb.size(); i += 3) differing += p.rgb[i] != p.rgb[0];
  // The picture has 540 * 960 = 518400 pixels, so more than 129600 must differ from the corner.
  EXPECT_GT(differing, p.rgb.size() / 3 / 4);
}

// `expect store` compares as the type the key holds: an int is no float, a float matches any text
// of the same float, a string only itself.
// Objects of one name ("Label" under both "play" and "sound") are told apart by a path: the
// nearest ancestors' names, or the whole path from the top.
TEST_F(ProgramTest, ScriptsNameObjectsByPath) {
  // The same label is named by its parent, by the full path with a leading slash and by the full
  // path without one. The bare name finds both labels, hence the count of 2.
  const std::string script = WriteScript("paths.txt", R"(wait 0.1
expect text play/Label "<b>Play</b> · Играть"
expect text sound/Label "Sound · Звук"
expect field /Canvas/sound/Label Text.text "Sound · Звук"
expect count Canvas/sound/Label 1
expect count Label 2
expect active Box/Checkmark
)");
  const ProcessResult ok = RunDemo({"--headless", "--script", script});
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  // Both name objects that exist, but by a wrong path: a leading slash starts at the top, where
  // "Canvas" stands and not "sound", and "Box" is not under "play".
  for (const char* wrong : {"expect active /sound/Label", "expect active play/Box/Checkmark"}) {
    SCOPED_TRACE(wrong);
    const ProcessResult r =
        RunDemo({"--headless", "--script", WriteScript("wrong.txt", std::string(wrong) + "\n")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("no object named"), std::string::npos) << r.err;
  }
}

TEST_F(ProgramTest, ExpectStoreComparesAsTheKeysStoredType) {
  {
    // Opens the folder that Run passes by default. The block closes the store again before the
    // program opens it.
    auto store = rt::SqliteStore::Open(dir.path / "data");
    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("s", "5");
  }
  // The int 5 refuses "5.0" although the numbers are equal, while the float 2.5 accepts "2.50",
  // which reads as the same float. NaN matches "nan", which a plain == would never give.
  struct Row {
    const char* expectation;
    int exitCode;
    const char* line;  // the failure, when it fails
  } rows[] = {
      {"expect store i 5", 0, ""},
      {"expect store i 5.0", 1, "store key \"i\" holds 5, expected 5.0"},
      {"expect store f 2.5", 0, ""},
      {"expect store f 2.50", 0, ""},
      {"expect store f 2", 1, "store key \"f\" holds 2.5, expected 2"},
      {"expect store nan nan", 0, ""},
      {"expect store s 5", 0, ""},
      {"expect store s 5.0", 1, "store key \"s\" holds \"5\", expected 5.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expectation);
    const std::string script = WriteScript("store.txt", std::string(row.expectation) + "\n");
    const ProcessResult r = RunDemo({"--headless", "--script", script});
    EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
    // Rows that pass have no message to look for.
    if (row.exitCode != 0) {
      EXPECT_NE(r.err.find(row.line), std::string::npos) << r.err;
    }
  }
}

TEST_F(ProgramTest, TheStoreKeepsWhatAScriptChangedForTheNextRun) {
  const std::string off = WriteScript("off.txt", "tap sound\nexpect store demo_sound 0\n");
  // Neither run names a data folder, so both get the same one, and the second process can know
  // about the tap only from the store.
  ASSERT_EQ(RunDemo({"--headless", "--script", off}).exitCode, 0);
  const std::string check =
      WriteScript("check.txt", "wait 0.1\nexpect text SoundState \"Sound: <b>off</b>\"\n");
  const ProcessResult r = RunDemo({"--headless", "--script", check});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(ProgramTest, BackOnTheDemoQuitsAndCommandsLeftOverFail) {
  // Quitting is a success when no command is left.
  const std::string quits = WriteScript("quits.txt", "back\n");
  ProcessResult r = RunDemo({"--headless", "--script", quits});
  EXPECT_EQ(r.exitCode, 0) << r.err;

  const std::string more = WriteScript("more.txt", "back\nwait 1\nexpect active play\n");
  r = RunDemo({"--headless", "--script", more});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(more + ":2: not completed: the app quit"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, AnAdsProfileIsAFileOrTheBareNameOfOneInTheAssets) {
  const std::string file = (fs::path(ILLUSIONS_SOURCE_DIR) / "assets" / "ads" / "offline.json").string();
  // The bare name is looked up among the profiles in the assets; the full path names the same file
  // directly.
  for (const std::string& profile : {std::string("offline"), file}) {
    SCOPED_TRACE(profile);
    const ProcessResult r = Run({"--headless", "--frames", "1", "--ads", profile});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(ProgramTest, ALanguageIsItsTableInTheAssetFolder) {
  const fs::path assets = dir.path / "assets";
  // Works on a copy, because the test adds a table and must not change the checked-in demo assets.
  fs::copy(DEMO_ASSETS, assets, fs::copy_options::recursive);
  auto run = [&](const char* lang) {
    // Calls Run and not RunDemo, which would pass the original asset folder.
    return Run(
        {"--headless", "--frames", "1", "--assets", assets.string(), "--scene", "demo", "--lang", lang},
        DEMO_PROGRAM);
  };
  ProcessResult r = run("de");
  EXPECT_EQ(r.exitCode, 2);
  // The list comes from the folder in use: the copy has no table yet, so only "en" is offered,
  // while the app's own assets give "en, ru".
  EXPECT_NE(r.err.find("illusions: --lang: no texts for \"de\" (there are: en)"), std::string::npos) << r.err;
  EXPECT_EQ(run("en").exitCode, 0) << "English needs no table";

  fs::create_directories(assets / "texts");
  // The file name makes the language known; empty tables are enough to start.
  std::ofstream(assets / "texts" / "de.json") << R"({"messages": {}, "texts": {}})";
  r = run("de");
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(ProgramTest, WithoutADisplayItSaysWhatToDoAndTouchesNoStore) {
  // A launcher or an ssh session without a display, on the user's data folder: nothing runs.
  const ProcessResult r = Run({});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  const auto lines = r.ErrLines();
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_EQ(lines[0],
            "illusions: no display (DISPLAY and WAYLAND_DISPLAY are not set); add --headless to run "
            "without a window");
  EXPECT_EQ(r.out, "");
  // The display is checked before the store is opened, so not even an empty file is left behind.
  EXPECT_FALSE(fs::exists(dir.path / "data" / "store.db"));
}

// The built-in tour, asked for either way, prints where its screenshots went.
TEST_F(ProgramTest, TheBuiltInTourRunsWhenAskedFor) {
  for (const char* ask : {"--headless", "--tour"}) {
    SCOPED_TRACE(ask);
    // Goes round Run, which would add a --data-dir, and the tour refuses one.
    const ProcessResult r =
        test::RunProcess(DEMO_PROGRAM, {"--assets", DEMO_ASSETS, "--scene", "demo", ask}, {TempFolder()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prefix = "illusions: tour screenshots: ";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the prefix.
    ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    // The paths are split at white space. Each must load as a picture 540 wide; one that is
    // missing loads with width 0 and fails.
    std::istringstream files(r.out.substr(prefix.size()));
    int count = 0;
    for (std::string file; files >> file; ++count) EXPECT_EQ(LoadPng(file).width, 540) << file;
    EXPECT_GE(count, 2);
  }
}

TEST_F(ProgramTest, TheLastFrameOfATourGoesWhereScreenshotSays) {
  // The last argument is the working folder: the relative name "last.png" must end up there and
  // not among the tour's own screenshots.
  const ProcessResult r = test::RunProcess(
      DEMO_PROGRAM, {"--headless", "--assets", DEMO_ASSETS, "--scene", "demo", "--screenshot", "last.png"},
      {TempFolder()}, dir.path);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(LoadPng(dir.path / "last.png").width, 540) << r.out;
}

TEST_F(ProgramTest, ADisplayThatDoesNotAnswerCountsAsNoDisplay) {
  // No X server listens there; SDL would fall back to its offscreen driver, an invisible window.
  // Trying the window systems loads desktop libraries (D-Bus) that keep allocations to the end of
  // the process: a sanitizer build's leak report is off for this run (as in the window test).
  const ProcessResult r =
      test::RunProcess(ILLUSIONS_BINARY, {"--data-dir", (dir.path / "data").string(), "--frames", "2"},
                       {"DISPLAY=:64999", "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("illusions: no display (no window system answers; SDL found only its offscreen "
                       "driver); add --headless to run without a window\n"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path / "data" / "store.db"));
}

// A user who has played: coins, the accepted policy and settings in the store of the default data
// folder. No tour, script or timed run touches it unless --data-dir names it; the tour refuses a
// --data-dir, since it needs a first start.
TEST_F(ProgramTest, HeadlessRunsLeaveTheUsersStoreAlone) {
  const fs::path home = dir.path / "xdg";
  // The store is closed at the end of this statement, before the first run starts.
  rt::SqliteStore::Open(home / "illusions")->SetInt("coin", 777);
  // Accepting the policy writes "policy_accept" to whatever store the run uses, so the key's
  // absence from the user's store shows that the run had another one.
  const std::string script = WriteScript("accept.txt", "wait 1\ntap accept\ntap yes\nwait 1\n");
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--script", script}, {"--headless", "--seconds", "25"}, {"--tour"}};
  for (const auto& args : runs) {
    SCOPED_TRACE(args.back());
    const ProcessResult r =
        test::RunProcess(ILLUSIONS_BINARY, args, {"XDG_DATA_HOME=" + home.string(), TempFolder()});
    ASSERT_EQ(r.exitCode, 0) << r.err;  // the tour's expectations assume a first start
    // Opened anew in each round and closed at its end, so the next run does not meet an open
    // store.
    auto store = rt::SqliteStore::Open(home / "illusions");
    EXPECT_EQ(store->GetInt("coin"), 777);
    EXPECT_FALSE(store->HasKey("policy_accept"));
    EXPECT_FALSE(store->HasKey("first_launch"));
    EXPECT_FALSE(store->HasKey("SoundEnabled"));
  }
  const std::string data = (dir.path / "data").string();
  // The refusal also has to come before anything is created in the named folder.
  const ProcessResult r = test::RunProcess(ILLUSIONS_BINARY, {"--tour", "--data-dir", data}, {TempFolder()});
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
  EXPECT_NE(r.err.find("illusions: --data-dir: the built-in tour runs on a fresh store of its own"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path / "data" / "store.db"));
}

TEST_F(ProgramTest, AHeadlessRunEndsOnSigterm) {
  const std::string data = (dir.path / "data").string();
  // The run is asked to last 100000 seconds, so that the signal and not the end of its time stops
  // it.
  const pid_t pid =
      test::SpawnInBackground(ILLUSIONS_BINARY, {"--headless", "--data-dir", data, "--seconds", "100000"});
  ASSERT_GT(pid, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // well into its frame loop
  kill(pid, SIGTERM);
  int status = 0;
  bool ended = false;
  // Up to 100 tries, 100 ms apart, make the 10 seconds named in the message.
  for (int i = 0; i < 100 && !ended; ++i) {
    // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has ended and
    // been collected.
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!ended) {
    // SIGKILL cannot be caught, so the blocking wait after it returns and no process outlives the
    // test.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended) << "still running 10 s after SIGTERM";
}

// The demo scene headless is compared with a checked-in picture. Rendering may shift a little
// (anti-aliasing, text rasters), so the check allows a small mean difference and a few differing
// pixels, but a moved, missing or recoloured element fails it.
// To renew the reference after an intended change of the scene:
//   build/dev/demo_program --assets tests/data/demo-assets --scene demo --headless --frames 1
//   --data-dir /tmp/x --screenshot tests/app/golden/demo.png
TEST_F(ProgramTest, DemoSceneMatchesItsReferencePicture) {
  const fs::path shot = dir.path / "demo.png";
  const ProcessResult r = RunDemo({"--headless", "--frames", "1", "--screenshot", shot.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Picture got = LoadPng(shot);
  const Picture want = LoadPng(fs::path(ILLUSIONS_SOURCE_DIR) / "tests" / "app" / "golden" / "demo.png");
  // A file that could not be loaded has width 0 and stops here. The equal sizes checked next allow
  // one index to serve both pictures in the loop.
  ASSERT_EQ(want.width, 540) << "reference picture missing";
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  double sum = 0;
  std::size_t far = 0;
  for (std::size_t i = 0; i < got.rgb.size(); i += 3) {
    // The sum takes all three channels, while a pixel counts as far off at most once, by its worst
    // channel. For (200, 100, 50) against (200, 160, 60) the differences are 0, 60 and 10: the sum
    // grows by 70 and the pixel counts, as 60 is above 48.
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(got.rgb[i + c]) - int(want.rgb[i + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    far += worst > 48;
  }
  const double pixels = double(got.rgb.size()) / 3;
  // The two limits catch different faults. A slight shift of the whole picture raises the mean. A
  // recoloured patch of 80 by 80 pixels hardly moves it, but its 6400 pixels are more than the
  // 5184 that make one percent of the picture.
  EXPECT_LT(sum / got.rgb.size(), 2.0) << "mean difference per channel";
  EXPECT_LT(double(far) / pixels, 0.01) << far << " pixels differ by more than 48";
}

}  // namespace
