#pragma once
// Reads an animator controller from a JSON content file:
//
//   {"name": "Unit",
//    "parameters": [{"name": "Running", "type": "bool", "default": false}, {"name": "Bike", "type":
//    "trigger"}], "layers": [{"name": "Base Layer", "ikPass": true, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "idle", "length": 1.2, "loop": true, "speed": 1,
//                            "events": [{"time": 0.4, "function": "OnStep"}],
//                            "curves": [{"property": "CoverAlpha", "keys": [[0, 0], [1, 1]]}]}],
//                "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running",
//                "value": true}],
//                                 "exitTime": 0.9, "duration": 0.1, "canTransitionToSelf": false}]}]}
//
// The file is untrusted: every member is checked for its type and range, unknown members are
// refused (they are usually typing mistakes) and nesting is bounded. Any fault is an
// AnimatorControllerError whose message names the file and the member.
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace Engine {

class AnimatorControllerLoader {
 public:
  static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);
  // `source` names the text in error messages (a file name).
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source);
};

}  // namespace Engine
