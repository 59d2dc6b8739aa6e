// Scripts played in-process against the sandbox through the headless frame loop, the way
// `tolvane --headless --script` plays them.
#include "app/automation/script_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/automation/headless_runner.h"
#include "app/automation/script_sandbox.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "content/sandbox/sandbox_scene.h"

namespace Tolvane::App {
namespace {

using nlohmann::json;

// Counts the quit calls instead of setting a flag, so a second quit in the same run would show up
// as 2.
class QuitCounter : public Engine::Component {
 public:
  int quits = 0;
  void OnApplicationQuit() override { ++quits; }
};

// The world and the hooks start out empty, so a test must load the sandbox or set its own hooks
// before it calls Play. `_runner` is declared last and is therefore destroyed first, while the
// world it was built on still exists.
struct ScriptRunnerTest : ::testing::Test {
  Engine::World world;
  ScriptHooks hooks;

  // The scene is loaded first because the hooks are made from the world that holds it.
  void UseSandbox() {
    Sandbox::LoadSandbox(world);
    hooks = SandboxScriptHooks(world);
  }
  // Plays `text` to its end (or a generous frame limit); the runner is left for inspection.
  ScriptRunner& Play(const std::string& text) {
    // A script that does not parse is a mistake in the test itself. It throws because gtest's
    // fatal assertions cannot be used in a function that returns a value.
    auto parsed = ParseScript(text);
    if (!parsed) throw std::runtime_error(parsed.Error());
    // The new runner takes the place of the last one, so a reference returned by an earlier Play
    // must not be used for the earlier result any more. The world is kept, with its frame count
    // and whatever the earlier script changed.
    _runner.emplace(world, std::move(parsed).Value(), hooks);
    // The loop ends when BeforeFrame returns false or after 5000 frames, about 83 seconds of game
    // time at 60 frames a second, so a script that never ends cannot hang the test.
    RunHeadless(world, {5000, std::nullopt}, nullptr, [this] { return _runner->BeforeFrame(); });
    // Tells the runner that no more frames will come. Without it, a script cut off by the frame
    // limit would be left with neither a failure nor an end.
    _runner->Stopped();
    return *_runner;
  }
  void ExpectPasses(const std::string& text) {
    const ScriptRunner& runner = Play(text);
    // The streamed message is evaluated only when the expectation fails, so the empty optional of
    // a passing script is not dereferenced.
    EXPECT_FALSE(runner.Failure()) << *runner.Failure();
    EXPECT_TRUE(runner.Finished());
  }
  Engine::Vector3 RunnerPosition() {
    return world.ActiveScene().FindObject(Sandbox::Names::Runner)->GetTransform().Position();
  }
  std::string LiveCamera() { return world.Get<Engine::CameraSystem>().LiveCamera()->Name(); }
  // The process id keeps test processes that run side by side out of each other's files.
  static std::filesystem::path TempFolder() {
    return std::filesystem::temp_directory_path() / ("tolvane_script." + std::to_string(::getpid()));
  }
  // Creates the folder if needed but not the file, so the path can be handed to a step that writes
  // it.
  static std::filesystem::path TempFile(const std::string& name) {
    std::filesystem::create_directories(TempFolder());
    return TempFolder() / name;
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(TempFolder()); }

 private:
  std::optional<ScriptRunner> _runner;
};

TEST_F(ScriptRunnerTest, EachStepTakesTheFramesItNeeds) {
  // Input steps give every event a frame of its own, waits count game time, checks take none.
  struct Case {
    std::string script;
    std::uint64_t frames;
  };
  // At 60 frames a second, half a second is 30 frames. A drag adds one frame for the press and one
  // for the release, giving 32. Typing `abc` is a single event, while `press left` is two, a down
  // and an up. The `until` case stops at frame 12, well inside the 60 frames its one second
  // allows.
  const Case cases[] = {
      {"frames 3\nexpect /frame == 3", 3},
      {"wait 0.5", 30},
      {"wait 1\nexpect /time >= 1", 60},
      {"tap 10 10", 2},
      {"down 10 10\nmove 20 20\nup", 3},
      {"type abc\nkey enter", 2},
      {"press tab\npress left", 1 + 2},
      {"hold up 0.5", 1 + 30},
      {"hold up\nhold left\nrelease up", 3},
      {"drag 0 0 100 0 0.5", 1 + 30 + 1},
      {"until /frame >= 12 1", 12},
      {"expect /frame == 0\ndump " + TempFile("s.json").string(), 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own world because `/frame` and `/time` count from the world's start.
    Engine::World fresh;
    ScriptRunner runner(fresh, ParseScript(c.script).Value(), {});
    const auto frames =
        RunHeadless(fresh, {1000, std::nullopt}, nullptr, [&] { return runner.BeforeFrame(); });
    EXPECT_EQ(frames, c.frames) << c.script;
    EXPECT_TRUE(runner.Finished()) << c.script;
    EXPECT_FALSE(runner.Failure()) << c.script << ": " << *runner.Failure();
  }
}

TEST_F(ScriptRunnerTest, ExpectAndUntilFailWithTheLineAndTheValueSeen) {
  struct Case {
    const char* script;
    const char* failure;  // empty: passes
  };
  const Case cases[] = {
      {"frames 2\nexpect /sandbox/camera == \"ChaseCamera\"", ""},
      {"frames 2\n\nexpect /sandbox/camera == \"TopCamera\"",
       "line 3: expected /sandbox/camera == \"TopCamera\", seen \"ChaseCamera\""},
      {"expect /sandbox/runner/speed > 5", "line 1: expected /sandbox/runner/speed > 5, seen 5.0"},
      {"expect /sandbox/nothing == 1", "line 1: expected /sandbox/nothing == 1, seen nothing there"},
      {"expect /sandbox/runner/position/x == 1",
       "line 1: expected /sandbox/runner/position/x == 1, seen nothing"},
      {"until /frame >= 30 1\nexpect /frame == 30", ""},
      {"frames 1\nuntil /sandbox/runner/collected >= 1 0.5",
       "line 2: waited 0.5 s for /sandbox/runner/collected >= 1, seen 0"},
  };
  for (const Case& c : cases) {
    Engine::World fresh;
    Sandbox::LoadSandbox(fresh);
    ScriptRunner runner(fresh, ParseScript(c.script).Value(), SandboxScriptHooks(fresh));
    const auto frames =
        RunHeadless(fresh, {1000, std::nullopt}, nullptr, [&] { return runner.BeforeFrame(); });
    if (*c.failure == '\0') {
      EXPECT_FALSE(runner.Failure()) << c.script << ": " << *runner.Failure();
      continue;
    }
    ASSERT_TRUE(runner.Failure()) << c.script;
    // Compares the beginning only, which leaves the runner free to add detail after the value
    // seen.
    EXPECT_TRUE(runner.Failure()->starts_with(c.failure)) << *runner.Failure();
    // The run stops at the failure: an until that gave up ran its half second, no more.
    EXPECT_LE(frames, 31u) << c.script;
  }
}

TEST_F(ScriptRunnerTest, ATapOnANamedButtonPressesIt) {
  UseSandbox();
  // Added before the script is played, so that it is in the scene when the run ends.
  auto& counter = world.ActiveScene().CreateObject("saver").AddComponent<QuitCounter>();
  ExpectPasses(
      "frames 2\n"
      "tap CameraButton\n"
      "frames 2\n"
      "expect /sandbox/camera == \"TopCamera\"\n"
      "tap CameraButton\n"
      "frames 2\n"
      "expect /sandbox/camera == \"ChaseCamera\"\n");
  EXPECT_EQ(counter.quits, 1) << "the end of a script quits as closing the window does";
}

TEST_F(ScriptRunnerTest, CanvasPixelsFollowTheCanvasScale) {
  UseSandbox();
  // A window of half the size: the button's centre in the layout is still where a tap lands.
  world.Get<Engine::UISystem>().SetScreenSize(540.0f, 960.0f);
  ExpectPasses("frames 2\ntap 540 415\nframes 2\nexpect /sandbox/camera == \"TopCamera\"");
}

TEST_F(ScriptRunnerTest, AHiddenOrUnknownElementCannotBeTapped) {
  UseSandbox();
  // The object still exists but is inactive, so the tap has to check visibility and not just look
  // up the name.
  world.ActiveScene().FindObject(Sandbox::Names::CameraButton)->SetActive(false);
  const ScriptRunner& hidden = Play("frames 1\ntap CameraButton\nframes 100");
  ASSERT_TRUE(hidden.Failure());
  EXPECT_EQ(*hidden.Failure(), "line 2: tap: no visible element named 'CameraButton'");
  // The camera is unchanged, which shows that the refused tap sent no press to the button.
  EXPECT_EQ(LiveCamera(), Sandbox::Names::ChaseCamera);

  // This replaces the runner that `hidden` refers to, so everything about the first script has to
  // be checked above.
  const ScriptRunner& unknown = Play("tap Nothing");
  ASSERT_TRUE(unknown.Failure());
  EXPECT_EQ(*unknown.Failure(), "line 1: tap: no visible element named 'Nothing'");
}

TEST_F(ScriptRunnerTest, ADragSteersTheRunner) {
  UseSandbox();
  const Engine::Vector3 start = RunnerPosition();
  // Index 2 of the position is z. The first gesture uses `drag`, which lets go at its end. The
  // second is spelled out in single pointer steps so that the pointer can rest 160 units right of
  // where it went down for half a second before `up`.
  ExpectPasses(
      "frames 2\n"
      "drag 540 900 540 1300 1.0\n"
      "expect /sandbox/runner/position/2 > -9.5\n"
      "down 540 900\n"
      "move 560 900\n"  // the drag begins here
      "move 700 900\n"
      "wait 0.5\n"
      "up\n"
      "frames 30\n");
  const Engine::Vector3 end = RunnerPosition();
  EXPECT_GT(end.z - start.z, 1.0f);
  EXPECT_GT(end.x - start.x, 1.0f) << "held to the right for half a second";
}

TEST_F(ScriptRunnerTest, TypedTextAndKeysReachTheFocusedField) {
  UseSandbox();
  // The tap gives the field the focus that the later steps need. The text then goes from `Adx` to
  // `Ad` with backspace, to `Ada L` with the quoted text, and to `da L` when delete removes the
  // first letter after home.
  ExpectPasses(
      "frames 1\n"
      "tap NameField\n"
      "type Adx\n"
      "key backspace\n"
      "type \"a L\"\n"
      "key home\n"
      "key delete\n"
      "key enter\n"
      "expect /sandbox/name == \"da L\"\n");
}

TEST_F(ScriptRunnerTest, DumpWritesTheStateAsJson) {
  UseSandbox();
  const auto path = TempFile("state.json");
  // A file left by an earlier run must not be mistaken for this one's output.
  std::filesystem::remove(path);
  // Four frames, two for the tap and one more make the 7 expected in the file. The five frames
  // after the dump would raise that number if the state were written at the end of the script
  // instead of at its step.
  ExpectPasses("frames 4\ntap CameraButton\nframes 1\ndump " + path.string() + "\nframes 5");
  std::ifstream file(path);
  const json state = json::parse(file);
  EXPECT_EQ(state["frame"], 7);
  EXPECT_NEAR(state["time"].get<double>(), 7.0 / 60.0, 1e-6);
  EXPECT_EQ(state["scene"], "Sandbox");
  EXPECT_EQ(state["sandbox"]["camera"], "TopCamera");
  EXPECT_EQ(state["sandbox"]["runner"]["position"].size(), 3u);

  // Folders cannot be created under /proc, even by root, so this write fails whoever runs the
  // test.
  const ScriptRunner& unwritable = Play("dump /proc/no/such/folder/state.json");
  ASSERT_TRUE(unwritable.Failure());
  EXPECT_TRUE(unwritable.Failure()->starts_with("line 1: dump: ")) << *unwritable.Failure();
}

TEST_F(ScriptRunnerTest, WithoutAStateHookTheStateIsFrameAndTime) {
  // No frame has run yet, so both values are zero. Comparing the whole object also catches an
  // extra key.
  const json state = ScriptState({}, world);
  EXPECT_EQ(state, json({{"frame", 0}, {"time", 0.0}}));
}

TEST_F(ScriptRunnerTest, StepsThisRunCannotDoAreRefusedBeforeItStarts) {
  // The same steps go to three runners with more hooks each time. The check names the first step
  // that lacks its hook, so the reported line moves from 2 to 3 and then the check passes, all
  // without running a frame.
  auto steps = ParseScript("frames 1\nscreenshot a.png\ncomplete player").Value();
  EXPECT_TRUE(ScriptRunner(world, steps, {})
                  .CheckSupported()
                  .Error()
                  .starts_with("line 2: screenshot needs a window"));
  ScriptHooks windowed;
  windowed.screenshot = [](const std::string&) { return std::string(); };
  EXPECT_TRUE(
      ScriptRunner(world, steps, windowed).CheckSupported().Error().starts_with("line 3: complete needs"));
  windowed.complete = [](std::string_view) { return std::string(); };
  EXPECT_TRUE(ScriptRunner(world, steps, windowed).CheckSupported());
}

TEST_F(ScriptRunnerTest, CompleteCallsTheGameAndReportsItsRefusal) {
  std::vector<std::string> asked;
  // An empty string means the game did as asked; any other text is the reason for refusing and
  // ends up in the script's failure.
  hooks.complete = [&](std::string_view who) {
    asked.emplace_back(who);
    return who == "bot" ? std::string("the level has no bots") : std::string();
  };
  const ScriptRunner& runner = Play("complete player\nframes 1\ncomplete bot\nframes 1");
  EXPECT_EQ(asked, (std::vector<std::string>{"player", "bot"}));
  ASSERT_TRUE(runner.Failure());
  EXPECT_EQ(*runner.Failure(), "line 3: complete bot: the level has no bots");
}

TEST_F(ScriptRunnerTest, AFrameTheLoopSkippedIsNotCounted) {
  UseSandbox();
  // Driven by hand instead of through RunHeadless, because the test needs BeforeFrame called twice
  // with no frame between.
  ScriptRunner runner(world, ParseScript("tap 10 10").Value(), hooks);
  auto& queue = world.Get<Engine::UISystem>().GetInputQueue();
  EXPECT_TRUE(runner.BeforeFrame());
  // The window was out of sight: no frame ran, and the press is not queued a second time.
  EXPECT_TRUE(runner.BeforeFrame());
  EXPECT_EQ(queue.Size(), 1u);
  // Running the frame takes the press out of the queue, so the single event found after the next
  // BeforeFrame is the release alone.
  world.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(runner.BeforeFrame());
  EXPECT_EQ(queue.Size(), 1u) << "the release";
  world.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(runner.BeforeFrame());
  EXPECT_TRUE(runner.Finished());
}

TEST_F(ScriptRunnerTest, StoppingBeforeTheEndFailsTheScript) {
  // With a limit of 10, the first step uses one frame and the last step gets 9 of its 100, so it
  // is still pending when the loop ends.
  ScriptRunner early(world, ParseScript("frames 1\n\nframes 100").Value(), {});
  RunHeadless(world, {10, std::nullopt}, nullptr, [&] { return early.BeforeFrame(); });
  early.Stopped();
  ASSERT_TRUE(early.Failure());
  EXPECT_TRUE(early.Failure()->starts_with("line 3: the program stopped before this step was done"));

  // Stopped on the frame the script waited for: the checks after it still run, and pass.
  Engine::World fresh;
  // The limit equals the wait, so the loop may end before the runner is asked again. Stopped must
  // then finish the steps that need no frame before it decides whether the script was cut short.
  ScriptRunner onTime(fresh, ParseScript("frames 10\nexpect /frame == 10").Value(), {});
  RunHeadless(fresh, {10, std::nullopt}, nullptr, [&] { return onTime.BeforeFrame(); });
  onTime.Stopped();
  EXPECT_FALSE(onTime.Failure()) << *onTime.Failure();
  EXPECT_TRUE(onTime.Finished());
}

}  // namespace
}  // namespace Tolvane::App
