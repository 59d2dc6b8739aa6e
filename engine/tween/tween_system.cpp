#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Engine {

namespace {

// Frame times add up in double; this keeps 25 frames of 0.02 s equal to 0.5 s.
constexpr double TimeTolerance = 1e-6;
// A looping sequence far shorter than a frame would otherwise spin through thousands of loops.
constexpr int MaxSequenceLoopsPerFrame = 1000;

float CleanSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// Written as a(1 - k) + bk so that k = 0 and k = 1 give exactly a and b.
Vector3 Mix(Vector3 a, Vector3 b, float k) {
  const float j = 1.0f - k;
  return {a.x * j + b.x * k, a.y * j + b.y * k, a.z * j + b.z * k};
}

// Quaternion::Euler (z, then x, then y), skipping the sines of axes that do not turn: a spin
// about one axis costs one sine and cosine per frame.
Quaternion EulerRotation(Vector3 degrees) {
  auto half = [](float d) { return d * Mathf::Deg2Rad * 0.5f; };
  Quaternion q = Quaternion::Identity();
  if (degrees.y != 0.0f) q = {0.0f, std::sin(half(degrees.y)), 0.0f, std::cos(half(degrees.y))};
  if (degrees.x != 0.0f) q = q * Quaternion{std::sin(half(degrees.x)), 0.0f, 0.0f, std::cos(half(degrees.x))};
  if (degrees.z != 0.0f) q = q * Quaternion{0.0f, 0.0f, std::sin(half(degrees.z)), std::cos(half(degrees.z))};
  return q;
}

// What `loop` earlier loops of an incremental tween add to its value. Whole turns change nothing;
// dropping them keeps the angles small and precise.
Vector3 IncrementalOffset(bool turns360, Vector3 change, std::int64_t loop) {
  if (!turns360) return change * static_cast<float>(loop);
  auto turns = [loop](float c) {
    return c == 0.0f
               ? 0.0f
               : static_cast<float>(std::fmod(static_cast<double>(c) * static_cast<double>(loop), 360.0));
  };
  return {turns(change.x), turns(change.y), turns(change.z)};
}

// Like Quaternion::Slerp but not clamped, so Back and Elastic curves overshoot rotations too.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    const float j = 1.0f - t;
    return Quaternion{a.x * j + b.x * t, a.y * j + b.y * t, a.z * j + b.z * t, a.w * j + b.w * t}
        .Normalized();
  }
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

}  // namespace

TweenSystem::TweenSystem(const Time& time)
    : _time(time), _link(std::make_shared<TweenSystemLink>(TweenSystemLink{this})) {
  // Room for the tweens of a busy scene from the start, so that the most ever running at once
  // (a race's finish, say) does not grow the lists in the middle of play.
  _tweens.reserve(ReservedTweens);
  _sequences.reserve(ReservedSequences);
  _slots.reserve(ReservedTweens + ReservedSequences);
  _freeSlots.reserve(ReservedTweens + ReservedSequences);
  _spareCallbacks.reserve(SpareCallbacks);
  for (std::size_t i = 0; i < SpareCallbacks; ++i) _spareCallbacks.push_back(std::make_unique<Callbacks>());
  _spareSteps.resize(SpareStepLists);
  for (std::vector<Step>& steps : _spareSteps) steps.reserve(StepsPerList);
}

std::unique_ptr<TweenSystem::Callbacks> TweenSystem::TakeCallbacks() {
  if (_spareCallbacks.empty()) return std::make_unique<Callbacks>();
  std::unique_ptr<Callbacks> callbacks = std::move(_spareCallbacks.back());
  _spareCallbacks.pop_back();
  return callbacks;
}

void TweenSystem::KeepCallbacks(std::unique_ptr<Callbacks> callbacks) {
  if (!callbacks || _spareCallbacks.size() >= SpareCallbacks) return;
  // What the calls hold (references to objects, say) goes now, not when the slot is next used.
  callbacks->onComplete = nullptr;
  callbacks->onUpdate = nullptr;
  _spareCallbacks.push_back(std::move(callbacks));
}

TweenSystem::~TweenSystem() { _link->system = nullptr; }

// ---------------------------------------------------------------- creation

TweenHandle TweenSystem::Create(Kind kind, Transform* target, Vector3 from, Vector3 to, float duration) {
  TweenEntry e;
  e.kind = kind;
  e.target = target;
  if (target) e.targetLife = target->GetSceneObject().GetLifeline();
  e.from = from;
  e.to = to;
  if (kind == Kind::RotateTo) e.rotationTo = Quaternion::Euler(to);
  e.duration = CleanSeconds(duration);
  e.createdFrame = _time.FrameCount();
  const std::uint32_t slot = AllocateSlot(SlotKind::Tween, static_cast<std::uint32_t>(_tweens.size()));
  e.slot = slot;
  _tweens.push_back(std::move(e));
  return TweenHandle(_link, slot, _slots[slot].generation);
}

TweenHandle TweenSystem::CreateFloat(const SceneObject* owner, float from, float to, float duration,
                                     std::function<void(float)> onUpdate) {
  TweenHandle handle = Create(Kind::Float, nullptr, {from, 0.0f, 0.0f}, {to, 0.0f, 0.0f}, duration);
  TweenEntry& e = _tweens.back();
  if (owner) e.ownerLife = owner->GetLifeline();
  if (onUpdate) {
    e.callbacks = TakeCallbacks();
    e.callbacks->onUpdate = std::move(onUpdate);
  }
  return handle;
}

TweenSequence TweenSystem::CreateSequence(const SceneObject* owner) {
  SequenceEntry s;
  if (owner) s.ownerLife = owner->GetLifeline();
  s.createdFrame = _time.FrameCount();
  if (!_spareSteps.empty()) {
    s.steps = std::move(_spareSteps.back());
    _spareSteps.pop_back();
  }
  const std::uint32_t slot = AllocateSlot(SlotKind::Sequence, static_cast<std::uint32_t>(_sequences.size()));
  s.slot = slot;
  _sequences.push_back(std::move(s));
  return TweenSequence(_link, slot, _slots[slot].generation);
}

// ---------------------------------------------------------------- slots and handles

std::uint32_t TweenSystem::AllocateSlot(SlotKind kind, std::uint32_t index) {
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot].kind = kind;
  _slots[slot].index = index;
  return slot;
}

void TweenSystem::FreeSlot(std::uint32_t slot) {
  Slot& s = _slots[slot];
  if (++s.generation == 0) s.generation = 1;  // 0 is the generation of an empty handle
  s.kind = SlotKind::Free;
  _freeSlots.push_back(slot);
}

TweenSystem::TweenEntry* TweenSystem::FindTween(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[slot];
  if (s.generation != generation || s.kind != SlotKind::Tween) return nullptr;
  return &_tweens[s.index];
}

TweenSystem::SequenceEntry* TweenSystem::FindSequence(std::uint32_t slot, std::uint32_t generation) {
  if (slot >= _slots.size()) return nullptr;
  const Slot& s = _slots[slot];
  if (s.generation != generation || s.kind != SlotKind::Sequence) return nullptr;
  return &_sequences[s.index];
}

const TweenSystem::SequenceEntry& TweenSystem::SequenceOf(const TweenEntry& e) const {
  // A sequence lets go of its tweens before its slot is freed, so this slot is always its own.
  return _sequences[_slots[e.sequence].index];
}

bool TweenSystem::Configurable(const TweenEntry& e) const {
  if (e.state != State::Active || e.advanced) return false;
  return e.sequence == NoSlot || !SequenceOf(e).started;
}

bool TweenSystem::LinksAlive(const TweenEntry& e) const {
  return (!e.targetLife || e.targetLife->alive) && (!e.ownerLife || e.ownerLife->alive);
}

bool TweenSystem::SequenceLinksAlive(const SequenceEntry& s) const {
  if (s.ownerLife && !s.ownerLife->alive) return false;
  for (const Step& step : s.steps) {
    if (step.kind == StepKind::Tween && !LinksAlive(_tweens[_slots[step.tweenSlot].index])) return false;
  }
  return true;
}

bool TweenSystem::IsTweenActive(const TweenEntry& e) const {
  if (e.sequence != NoSlot) return IsSequenceActive(SequenceOf(e));
  return e.state == State::Active && LinksAlive(e);
}

bool TweenSystem::IsSequenceActive(const SequenceEntry& s) const {
  return s.state == State::Active && SequenceLinksAlive(s);
}

std::size_t TweenSystem::ActiveCount() const {
  std::size_t count = 0;
  for (const TweenEntry& e : _tweens) {
    if (e.sequence == NoSlot && IsTweenActive(e)) ++count;
  }
  for (const SequenceEntry& s : _sequences) {
    if (IsSequenceActive(s)) ++count;
  }
  return count;
}

void TweenSystem::KillTweenAt(std::size_t index, bool complete) {
  TweenEntry& e = _tweens[index];
  if (e.state != State::Active || e.sequence != NoSlot) return;
  if (!complete || !LinksAlive(e)) {
    e.state = State::Dead;
    _dirty = true;
    return;
  }
  FinishTween(index);
}

void TweenSystem::KillSequenceAt(std::size_t index, bool complete) {
  SequenceEntry& s = _sequences[index];
  if (s.state != State::Active) return;
  if (!complete || !SequenceLinksAlive(s)) {
    DieSequence(s);
    return;
  }
  CompleteSequenceNow(index);
}

void TweenSystem::KillAll(const Transform& target, bool complete) {
  // Tweens that completion callbacks create now are left alone.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const TweenEntry& e = _tweens[i];
    if (e.target != &target || e.state != State::Active) continue;
    if (e.sequence == NoSlot) {
      KillTweenAt(i, complete);
    } else {
      KillSequenceAt(_slots[e.sequence].index, complete);
    }
  }
}

void TweenSystem::AddStep(std::uint32_t slot, std::uint32_t generation, Step step, const TweenHandle* tween) {
  SequenceEntry* s = FindSequence(slot, generation);
  if (!s || s->state != State::Active) return;
  if (s->started) {
    std::cerr << "[Warning] tween sequence: steps are added before it starts playing; step ignored\n";
    return;
  }
  if (tween) {
    TweenEntry* e = tween->_link == _link ? FindTween(tween->_slot, tween->_generation) : nullptr;
    if (!e || e->state != State::Active || e->advanced || e->sequence != NoSlot) {
      std::cerr
          << "[Warning] tween sequence: only a fresh tween of the same world can be added; step ignored\n";
      return;
    }
    e->sequence = slot;
    step.tweenSlot = tween->_slot;
  }
  s->steps.push_back(std::move(step));
}

// ---------------------------------------------------------------- the frame

void TweenSystem::Frame(float deltaTime) {
  const std::uint64_t frame = _time.FrameCount();
  const double dt = deltaTime;
  // Entries made during this pass land past these counts, and carry this frame's number anyway.
  const std::size_t tweenCount = _tweens.size();
  for (std::size_t i = 0; i < tweenCount; ++i) {
    const TweenEntry& e = _tweens[i];
    if (e.state != State::Active || e.sequence != NoSlot || e.createdFrame >= frame) continue;
    AdvanceTween(i, dt);
  }
  const std::size_t sequenceCount = _sequences.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) {
    const SequenceEntry& s = _sequences[i];
    if (s.state != State::Active || s.createdFrame >= frame) continue;
    AdvanceSequence(i, dt);
  }
  // Only here, with no callback running, do entries move.
  if (_dirty) Compact();
}

void TweenSystem::StartTween(TweenEntry& e) {
  switch (e.kind) {
    case Kind::MoveTo:
      e.from = e.target->Position();
      break;
    case Kind::LocalMoveTo:
      e.from = e.target->LocalPosition();
      break;
    case Kind::ScaleTo:
      e.from = e.target->LocalScale();
      break;
    case Kind::RotateTo:
      e.rotationFrom = e.target->LocalRotation();
      break;
    case Kind::MoveBy:
    case Kind::RotateBy:
      e.applied = Vector3::Zero();
      e.appliedRotation = Quaternion::Identity();
      break;
    case Kind::Float:
      break;
  }
  e.offsetLoop = 0;  // the start values, and so the loops' offsets, may have changed
  e.started = true;
}

double TweenSystem::PlayLength(const TweenEntry& e) const {
  if (e.loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(e.delay) + static_cast<double>(e.duration) * e.loops;
}

void TweenSystem::AdvanceTween(std::size_t index, double dt) {
  TweenEntry* e = &_tweens[index];
  if (!LinksAlive(*e)) {
    e->state = State::Dead;
    _dirty = true;
    return;
  }
  e->advanced = true;
  if (e->delayLeft > 0.0) {
    e->delayLeft -= dt;
    if (e->delayLeft > TimeTolerance) return;
    dt = std::max(0.0, -e->delayLeft);  // the rest of this frame goes to the first loop
    e->delayLeft = 0.0;
  }
  if (!e->started) StartTween(*e);
  if (e->duration <= 0.0f) {
    if (e->loops >= 0) {
      FinishTween(index);
    } else {
      Pose(index, e->loopIndex++, 1.0f);
    }
    return;
  }
  const double d = e->duration;
  e->loopTime += dt;
  if (e->loopTime + TimeTolerance >= d) {
    // Whole loops passed in this frame; the remainder starts the next one.
    const double whole = std::floor((e->loopTime + TimeTolerance) / d);
    if (e->loops >= 0 && static_cast<double>(e->loopIndex) + whole >= static_cast<double>(e->loops)) {
      FinishTween(index);
      return;
    }
    e->loopIndex += static_cast<std::int64_t>(whole);
    e->loopTime = std::max(0.0, e->loopTime - whole * d);
  }
  Pose(index, e->loopIndex, static_cast<float>(e->loopTime / d));
}

void TweenSystem::Pose(std::size_t index, std::int64_t loop, float p) {
  TweenEntry& e = _tweens[index];
  const bool backwards = e.loopType == LoopType::Yoyo && loop % 2 != 0;
  const float k = Easing::Evaluate(e.ease, backwards ? 1.0f - p : p);
  if (e.kind == Kind::RotateTo) {
    e.target->SetLocalRotation(k == 1.0f   ? e.rotationTo
                               : k == 0.0f ? e.rotationFrom
                                           : SlerpUnclamped(e.rotationFrom, e.rotationTo, k));
    return;
  }
  Vector3 value = Mix(e.from, e.to, k);
  if (e.loopType == LoopType::Incremental && loop != 0) {
    if (e.offsetLoop != loop) {  // worked out once a loop, not every frame
      e.loopOffset = IncrementalOffset(e.kind == Kind::RotateBy, e.to - e.from, loop);
      e.offsetLoop = loop;
    }
    value += e.loopOffset;
  }
  switch (e.kind) {
    case Kind::MoveTo:
      e.target->SetPosition(value);
      break;
    case Kind::LocalMoveTo:
      e.target->SetLocalPosition(value);
      break;
    case Kind::ScaleTo:
      e.target->SetLocalScale(value);
      break;
    case Kind::MoveBy: {
      // Only this frame's share of the offset, on top of wherever the object is now.
      const Vector3 change = value - e.applied;
      e.applied = value;
      e.target->SetPosition(e.target->Position() + change);
      break;
    }
    case Kind::RotateBy: {
      // Undo what this tween turned so far and turn by its new total, about the local axes;
      // rotations from elsewhere stay.
      const Quaternion total = EulerRotation(value);
      const Quaternion step = e.appliedRotation.Inverse() * total;
      e.appliedRotation = total;
      e.target->SetLocalRotation(e.target->LocalRotation() * step);
      break;
    }
    case Kind::Float:
      // `e` may move while the callback runs (it can create tweens); the callbacks do not.
      if (Callbacks* callbacks = e.callbacks.get(); callbacks && callbacks->onUpdate)
        callbacks->onUpdate(value.x);
      break;
    case Kind::RotateTo:
      break;
  }
}

void TweenSystem::FinishTween(std::size_t index) {
  TweenEntry& e = _tweens[index];
  if (!e.started) StartTween(e);
  const std::int64_t last = e.loops < 0 ? e.loopIndex : e.loops - 1;
  e.loopIndex = last;
  e.delayLeft = 0.0;
  // Completing, not active: a Kill from the final update cannot start a second completion.
  e.state = State::Completing;
  Pose(index, last, 1.0f);
  TweenEntry& f = _tweens[index];
  if (f.state != State::Completing) return;
  f.state = State::Done;
  if (f.sequence == NoSlot) _dirty = true;
  if (Callbacks* callbacks = f.callbacks.get(); callbacks && callbacks->onComplete) callbacks->onComplete();
}

// ---------------------------------------------------------------- sequences

void TweenSystem::StartSequence(SequenceEntry& s) {
  // The timeline is fixed now: each step starts after everything before it, a joined one
  // together with the step before it.
  double end = 0.0;
  double lastStart = 0.0;
  for (Step& step : s.steps) {
    if (step.kind == StepKind::Tween) step.length = PlayLength(_tweens[_slots[step.tweenSlot].index]);
    step.start = step.joined ? lastStart : end;
    lastStart = step.start;
    end = std::max(end, step.start + step.length);
  }
  s.duration = end;
  s.started = true;
}

void TweenSystem::ResetSteps(SequenceEntry& s) {
  for (Step& step : s.steps) {
    step.done = false;
    if (step.kind != StepKind::Tween) continue;
    TweenEntry& e = _tweens[_slots[step.tweenSlot].index];
    e.state = State::Active;
    e.started = false;
    e.loopIndex = 0;
    e.loopTime = 0.0;
    e.delayLeft = e.delay;
  }
}

void TweenSystem::DetachSteps(SequenceEntry& s) {
  for (Step& step : s.steps) {
    if (step.kind != StepKind::Tween) continue;
    TweenEntry& e = _tweens[_slots[step.tweenSlot].index];
    e.state = State::Dead;
    e.sequence = NoSlot;
  }
  _dirty = true;
}

void TweenSystem::DieSequence(SequenceEntry& s) {
  s.state = State::Dead;
  DetachSteps(s);
}

void TweenSystem::FinishSequence(std::size_t index) {
  SequenceEntry& s = _sequences[index];
  s.state = State::Done;
  DetachSteps(s);
  if (std::function<void()>* callback = s.onComplete.get(); callback && *callback) (*callback)();
}

void TweenSystem::AdvanceSequence(std::size_t index, double dt) {
  SequenceEntry* s = &_sequences[index];
  if (!SequenceLinksAlive(*s)) {
    DieSequence(*s);
    return;
  }
  if (!s->started) StartSequence(*s);
  double previous = s->time;
  s->time += dt;
  for (int loops = 0;; ++loops) {
    // Steps in order: each gets its share of [previous, time]. The step vector never changes
    // once the sequence plays, so its elements stay put while callbacks run; the sequence
    // entry itself is looked up again after each one.
    for (std::size_t j = 0; j < s->steps.size(); ++j) {
      Step& step = s->steps[j];
      if (step.done) continue;
      if (s->time + TimeTolerance < step.start) break;
      const double end = step.start + step.length;
      const bool over = s->time + TimeTolerance >= end;
      if (step.kind == StepKind::Interval) {
        step.done = over;
      } else if (step.kind == StepKind::Callback) {
        step.done = true;
        if (step.callback) step.callback();
        s = &_sequences[index];
        if (s->state != State::Active) return;
      } else {
        const std::size_t tween = _slots[step.tweenSlot].index;
        const double slice = std::max(0.0, std::min(s->time, end) - std::max(previous, step.start));
        if (_tweens[tween].state == State::Active) AdvanceTween(tween, slice);
        s = &_sequences[index];
        if (s->state != State::Active) return;
        // Its window has passed: it ends now even if rounding left it a hair short.
        if (over && _tweens[tween].state == State::Active) {
          FinishTween(tween);
          s = &_sequences[index];
          if (s->state != State::Active) return;
        }
        if (_tweens[tween].state == State::Dead) {
          DieSequence(*s);
          return;
        }
        step.done = _tweens[tween].state == State::Done;
      }
    }
    if (s->time + TimeTolerance < s->duration) return;
    if (s->loops >= 0 && s->loopIndex + 1 >= s->loops) {
      FinishSequence(index);
      return;
    }
    ++s->loopIndex;
    ResetSteps(*s);
    if (!(s->duration > 0.0) || loops + 1 >= MaxSequenceLoopsPerFrame) {
      s->time = 0.0;  // an empty (or absurdly short) loop plays once a frame
      return;
    }
    s->time = std::max(0.0, s->time - s->duration);
    previous = 0.0;
  }
}

void TweenSystem::CompleteSequenceNow(std::size_t index) {
  SequenceEntry* s = &_sequences[index];
  if (!s->started) StartSequence(*s);
  s->state = State::Completing;
  for (;;) {
    for (std::size_t j = 0; j < s->steps.size(); ++j) {
      Step& step = s->steps[j];
      if (step.done) continue;
      step.done = true;
      if (step.kind == StepKind::Tween) {
        const std::size_t tween = _slots[step.tweenSlot].index;
        if (_tweens[tween].state == State::Active) FinishTween(tween);
      } else if (step.kind == StepKind::Callback && step.callback) {
        step.callback();
      }
      s = &_sequences[index];
    }
    if (s->loops < 0 || s->loopIndex + 1 >= s->loops) break;
    ++s->loopIndex;
    ResetSteps(*s);
  }
  FinishSequence(index);
}

// ---------------------------------------------------------------- housekeeping

void TweenSystem::Compact() {
  _dirty = false;
  std::size_t write = 0;
  for (std::size_t read = 0; read < _tweens.size(); ++read) {
    TweenEntry& e = _tweens[read];
    if (e.sequence == NoSlot && (e.state == State::Done || e.state == State::Dead)) {
      FreeSlot(e.slot);
      KeepCallbacks(std::move(e.callbacks));
      continue;
    }
    if (write != read) _tweens[write] = std::move(e);
    _slots[_tweens[write].slot].index = static_cast<std::uint32_t>(write);
    ++write;
  }
  _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(write), _tweens.end());

  write = 0;
  for (std::size_t read = 0; read < _sequences.size(); ++read) {
    SequenceEntry& s = _sequences[read];
    if (s.state == State::Done || s.state == State::Dead) {
      FreeSlot(s.slot);
      if (_spareSteps.size() < SpareStepLists) {
        s.steps.clear();
        _spareSteps.push_back(std::move(s.steps));
      }
      continue;
    }
    if (write != read) _sequences[write] = std::move(s);
    _slots[_sequences[write].slot].index = static_cast<std::uint32_t>(write);
    ++write;
  }
  _sequences.erase(_sequences.begin() + static_cast<std::ptrdiff_t>(write), _sequences.end());
}

}  // namespace Engine
