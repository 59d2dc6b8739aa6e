/*
 * Turns JSON text into an immutable controller in two stages: the text is parsed into a tree, then
 * the tree is walked top down and copied into plain structs for the controller's constructor.
 * LoadFile fetches the bytes for Parse, which calls Build, which calls ReadState and
 * ReadTransition for the entries of each layer. One Reader serves them all; it holds only the
 * source name, while the position in the document travels as a string such as layers[0].states[1].
 * The first fault throws, so no partly filled controller is returned.
 */
#include "engine/animation/animator_controller_loader.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace {
using Json = nlohmann::json;
// The deepest value the format uses, a number in a curve key, lies inside nine containers (root,
// layers, layer, states, state, curves, curve, keys, pair), so the limit leaves room to spare.
constexpr int MaxDepth = 16;

// Thrown out of the parser callback. It is unrelated to Json::exception, so Parse can tell excess
// depth from bad syntax.
struct TooDeep {};

class Reader {
 public:
  // Keeps a reference, not a copy, so the source string must outlive the Reader.
  explicit Reader(const std::string& source) : _source(source) {}

  // Being noreturn, it lets callers use a value straight after its check. At the root, where is
  // empty and its part of the message is left out.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw AnimatorControllerError(_source + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // Has to run before the members of j are read: find on a JSON value that is not an object
  // reports nothing found, so a wrong type would pass for an object with its optional members left
  // out.
  void Object(const Json& j, const std::string& where,
              std::initializer_list<std::string_view> allowed) const {
    if (!j.is_object()) Fail(where, "must be an object");
    for (const auto& item : j.items()) {
      bool known = false;
      for (std::string_view a : allowed) known = known || item.key() == a;
      if (!known) Fail(Join(where, item.key()), "unknown member");
    }
  }

  // The pointer leads into the parsed tree and is null only for an absent optional member. An
  // explicit null in the file counts as present and then fails the caller's type check.
  const Json* Member(const Json& obj, const char* key, const std::string& where, bool required) const {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Fail(Join(where, key), "missing");
      return nullptr;
    }
    return &*it;
  }

  std::string String(const Json& obj, const char* key, const std::string& where, bool required) const {
    const Json* j = Member(obj, key, where, required);
    if (!j) return {};
    if (!j->is_string()) Fail(Join(where, key), "must be a string");
    return j->get<std::string>();
  }

  bool Bool(const Json& obj, const char* key, const std::string& where, bool fallback) const {
    const Json* j = Member(obj, key, where, false);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(Join(where, key), "must be true or false");
    return j->get<bool>();
  }

  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "must be a number");
    const double v = j.get<double>();
    // The library would narrow silently; a value out of float range is a fault of the file.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) Fail(where, "is out of range");
    // The range check has to come first, since converting a double beyond float range is undefined
    // behaviour; 1e39, say, is refused above.
    return static_cast<float>(v);
  }

  float Number(const Json& obj, const char* key, const std::string& where, float fallback) const {
    const Json* j = Member(obj, key, where, false);
    return j ? Number(*j, Join(where, key)) : fallback;
  }

  const Json& Array(const Json& obj, const char* key, const std::string& where) const {
    static const Json empty = Json::array();
    const Json* j = Member(obj, key, where, false);
    if (!j) return empty;
    if (!j->is_array()) Fail(Join(where, key), "must be an array");
    return *j;
  }

  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }
  // At("layers[0]", "states", 2) gives layers[0].states[2].
  static std::string At(const std::string& where, const char* key, std::size_t i) {
    return Join(where, key) + "[" + std::to_string(i) + "]";
  }

 private:
  const std::string& _source;
};

AnimatorState ReadState(const Reader& r, const Json& j, const std::string& where) {
  r.Object(j, where, {"name", "clip", "length", "loop", "speed", "events", "curves"});
  AnimatorState s;
  s.name = r.String(j, "name", where, true);
  s.clip = r.String(j, "clip", where, false);
  // Passing the field itself as fallback keeps the default AnimatorState gives it; speed below
  // does the same.
  s.length = r.Number(j, "length", where, s.length);
  s.loop = r.Bool(j, "loop", where, false);
  s.speed = r.Number(j, "speed", where, s.speed);
  const Json& events = r.Array(j, "events", where);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string ew = Reader::At(where, "events", i);
    r.Object(events[i], ew, {"time", "function"});
    AnimationEvent e;
    e.time = r.Number(*r.Member(events[i], "time", ew, true), Reader::Join(ew, "time"));
    e.function = r.String(events[i], "function", ew, true);
    s.events.push_back(std::move(e));
  }
  const Json& curves = r.Array(j, "curves", where);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const std::string cw = Reader::At(where, "curves", i);
    r.Object(curves[i], cw, {"property", "keys"});
    AnimatedProperty p;
    p.property = r.String(curves[i], "property", cw, true);
    // Array takes a missing member for an empty one, so presence is checked separately. An empty
    // keys list still passes and gives a curve built from no frames.
    r.Member(curves[i], "keys", cw, true);
    const Json& keys = r.Array(curves[i], "keys", cw);
    std::vector<Keyframe> frames;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string kw = Reader::At(cw, "keys", k);
      // Type and size are tested before indexing, because operator[] on a const array does no
      // bounds check.
      if (!keys[k].is_array() || keys[k].size() != 2) r.Fail(kw, "must be a pair [time, value]");
      frames.push_back({r.Number(keys[k][0], kw + "[0]"), r.Number(keys[k][1], kw + "[1]")});
    }
    p.curve = AnimationCurve(std::move(frames));
    s.curves.push_back(std::move(p));
  }
  return s;
}

AnimatorTransition ReadTransition(const Reader& r, const Json& j, const std::string& where) {
  r.Object(j, where, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
  AnimatorTransition t;
  t.from = r.String(j, "from", where, true);
  t.to = r.String(j, "to", where, true);
  if (const Json* exit = r.Member(j, "exitTime", where, false))
    t.exitTime = r.Number(*exit, Reader::Join(where, "exitTime"));
  t.duration = r.Number(j, "duration", where, 0.0f);
  t.canTransitionToSelf = r.Bool(j, "canTransitionToSelf", where, false);
  const Json& conditions = r.Array(j, "conditions", where);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::string cw = Reader::At(where, "conditions", i);
    r.Object(conditions[i], cw, {"parameter", "value"});
    t.conditions.push_back(
        {r.String(conditions[i], "parameter", cw, true), r.Bool(conditions[i], "value", cw, true)});
  }
  return t;
}

std::shared_ptr<const AnimatorController> Build(const Json& root, const std::string& source) {
  const Reader r(source);
  r.Object(root, "", {"name", "parameters", "layers"});
  const std::string name = r.String(root, "name", "", true);
  std::vector<AnimatorParameter> parameters;
  const Json& params = r.Array(root, "parameters", "");
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string pw = Reader::At("", "parameters", i);
    r.Object(params[i], pw, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.String(params[i], "name", pw, true);
    const std::string type = r.String(params[i], "type", pw, true);
    if (type == "bool") {
      p.type = AnimatorParameterType::Bool;
    } else if (type == "trigger") {
      p.type = AnimatorParameterType::Trigger;
      // Even false is refused here, so the Bool call below can only give false for a trigger.
      if (r.Member(params[i], "default", pw, false))
        r.Fail(Reader::Join(pw, "default"), "a trigger has no default");
    } else {
      r.Fail(Reader::Join(pw, "type"), "must be \"bool\" or \"trigger\"");
    }
    p.defaultValue = r.Bool(params[i], "default", pw, false);
    parameters.push_back(std::move(p));
  }
  std::vector<AnimatorLayer> layers;
  r.Member(root, "layers", "", true);
  const Json& ls = r.Array(root, "layers", "");
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const std::string lw = Reader::At("", "layers", i);
    r.Object(ls[i], lw, {"name", "ikPass", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    // Tested first because String would return an empty name for a missing one and overwrite
    // AnimatorLayer's own default.
    if (ls[i].contains("name")) layer.name = r.String(ls[i], "name", lw, true);
    layer.ikPass = r.Bool(ls[i], "ikPass", lw, false);
    layer.defaultState = r.String(ls[i], "defaultState", lw, false);
    const Json& states = r.Array(ls[i], "states", lw);
    for (std::size_t s = 0; s < states.size(); ++s)
      layer.states.push_back(ReadState(r, states[s], Reader::At(lw, "states", s)));
    const Json& transitions = r.Array(ls[i], "transitions", lw);
    for (std::size_t t = 0; t < transitions.size(); ++t) {
      layer.transitions.push_back(ReadTransition(r, transitions[t], Reader::At(lw, "transitions", t)));
    }
    layers.push_back(std::move(layer));
  }
  // Only the constructor is inside the try. Its messages get the source added here, while those
  // from Reader::Fail carry it already and would otherwise name it twice.
  try {
    return std::make_shared<const AnimatorController>(name, std::move(parameters), std::move(layers));
  } catch (const AnimatorControllerError& e) {
    throw AnimatorControllerError(source + ": " + e.what());
  }
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Parse(std::string_view text,
                                                                          const std::string& source) {
  Json root;
  try {
    // depth counts the containers around the current element, 0 for the outermost. Throwing stops
    // the parse before the rest of the tree is built; returning true keeps the element.
    root = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
      if (depth > MaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    throw AnimatorControllerError(source + ": nested deeper than " + std::to_string(MaxDepth) + " levels");
  } catch (const Json::exception& e) {
    throw AnimatorControllerError(source + ": not valid JSON (" + e.what() + ")");
  }
  try {
    return Build(root, source);
  } catch (const Json::exception& e) {
    // Checked access should leave nothing for the library to throw; report it all the same.
    throw AnimatorControllerError(source + ": " + e.what());
  }
}

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AnimatorControllerError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw AnimatorControllerError(path + ": cannot be read");
  // The temporary string lives until the full expression ends, so the view Parse takes stays
  // valid. An empty file is reported there as invalid JSON.
  return Parse(text.str(), path);
}

}  // namespace Engine
