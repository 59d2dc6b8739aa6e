/*
 * Feeds JSON text to the loader and checks both outcomes. A valid controller is handed to an
 * Animator and played, so that clips, curves, conditions and exit times are proved by behaviour
 * rather than by reading fields back. Broken texts must throw AnimatorControllerError, with a
 * message that starts with the source name passed to Parse and then points at the faulty member.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_loader.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Run plays a clip whose name differs from the state's, and Bike is both a trigger and a state, so
// mixing up either pair would show. Whole numbers such as the length 2 stand beside fractional
// ones.
const char* const Unit = R"({
  "name": "Unit",
  "parameters": [{"name": "Running", "type": "bool"}, {"name": "Bike", "type": "trigger"}],
  "layers": [{
    "ikPass": true,
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true},
      {"name": "Run", "clip": "run_cycle", "length": 0.5, "loop": true,
       "events": [{"time": 0.25, "function": "OnStep"}]},
      {"name": "Bike", "length": 2, "curves": [{"property": "Lean", "keys": [[0, 0], [2, 1]]}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "value": true}], "duration": 0.1},
      {"from": "Any State", "to": "Bike", "conditions": [{"parameter": "Bike", "value": true}]},
      {"from": "Bike", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

TEST(AnimatorControllerLoader, ReadsAControllerThatPlays) {
  auto controller = AnimatorControllerLoader::Parse(Unit, "unit.json");
  World world;
  Animator& animator = world.ActiveScene().CreateObject("unit").AddComponent<Animator>(controller);
  EXPECT_TRUE(animator.IsIKPassEnabled(0));
  animator.SetBool("Running", true);
  world.RunFrame(0.1f);
  EXPECT_EQ(animator.CurrentClip(), "run_cycle");
  animator.SetTrigger("Bike");
  // The trigger is taken at the start of the frame, so the full second plays in Bike, half of its
  // 2 s. Lean runs from 0 to 1 over those 2 s and reads 0.5.
  world.RunFrame(1.0f);
  EXPECT_TRUE(animator.IsInState("Bike"));
  EXPECT_NEAR(animator.GetFloat("Lean"), 0.5f, 1e-5f);
  // Bike has 1 s left, so 0.5 s of this frame remains to go through Idle and on into Run.
  world.RunFrame(1.5f);
  EXPECT_TRUE(animator.IsInState("Run"));  // Bike ends into Idle, and Running still holds
}

TEST(AnimatorControllerLoader, FaultsNameTheFileAndTheMember) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // A valid layer for the parameter rows, so that the parameter is the only fault in them.
  const std::string layer = R"("layers": [{"states": [{"name": "A"}]}])";
  // The misspelt member must be reported, not skipped, or the state would quietly play with a
  // default length. 1e300 is valid JSON and fits a double but not a float, hence the range fault,
  // while -1 is a readable number that fails only as a duration. The last row nests 40 arrays to
  // go past the depth limit.
  const std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {"[]", "must be an object"},
      {R"({"layers": []})", "name: missing"},
      {R"({"name": "X"})", "layers: missing"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A", "lenght": 1}]}]})", "layers[0].states[0].lenght: unknown member"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A", "length": "1"}]}]})", "layers[0].states[0].length: must be a number"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A", "length": 1e300}]}]})", "layers[0].states[0].length: is out of range"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A", "length": -1}]}]})", "layers[0].states[0].length: must be a number of seconds"},
      {R"({"name": "X", "layers": [{"states": [{"name": 7}]}]})", "layers[0].states[0].name: must be a string"},
      {R"({"name": "X", "parameters": [{"name": "P", "type": "float"}], )" + layer + "}", "parameters[0].type"},
      {R"({"name": "X", "parameters": [{"name": "P", "type": "trigger", "default": true}], )" + layer + "}",
       "parameters[0].default"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A", "curves": [{"property": "p", "keys": [[0]]}]}]}]})",
       "layers[0].states[0].curves[0].keys[0]: must be a pair"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Q", "exitTime": 1}]}]})",
       "layers[0].transitions[0].to: no state called 'Q'"},
      {R"({"name": "X", "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "value": "yes"}]}]}]})",
       "conditions[0].value: must be true or false"},
      {R"({"name": "X", "layers": )" + std::string(40, '[') + std::string(40, ']') + "}", "nested deeper"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorControllerLoader::Parse(c.text, "content/data/unit.json");
      // Reached only when Parse returned, which means the broken text was accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AnimatorControllerError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test.
      EXPECT_EQ(what.rfind("content/data/unit.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << "expected '" << c.expected << "' in: " << what;
    }
  }
}

// An unreadable path raises the same type as bad content, so one catch covers both.
TEST(AnimatorControllerLoader, AMissingFileIsAClearError) {
  EXPECT_THROW(AnimatorControllerLoader::LoadFile("/nonexistent/unit.json"), AnimatorControllerError);
}

}  // namespace
}  // namespace Engine
