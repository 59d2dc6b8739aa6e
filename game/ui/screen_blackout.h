#pragma once
// The one full-screen cover of the application: fades in, runs a callback while the picture is
// black, fades out again, and swallows every touch meanwhile. It lives in the project scope, so a
// scene loaded from its callback is revealed by its fade-out.
//
// The fade itself is the animator's: its bool "IsOpenned" (true: uncovered) moves it between its
// states, whose curves animate the property COVER_ALPHA; the cover image shows that opacity.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/sequence.h"

namespace Engine {
class Animator;
class Image;
}  // namespace Engine

namespace Tolvane::UI {

class ScreenBlackout : public Engine::Component {
 public:
  static constexpr char IS_OPENNED[] = "IsOpenned";
  static constexpr char COVER_ALPHA[] = "CoverAlpha";
  // Seconds from Play to the callback, and from the callback to the end.
  static constexpr float FADE_SECONDS = 1.0f;

  struct Content {
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Image> image;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Covers, calls `onFadedIn` 1 s later, uncovers over the next second. The first step runs
  // inside this call. Plays that overlap each keep their timing; the picture stays black until
  // the last of them has called back, and touches stay blocked until the last has ended.
  void Play(std::function<void()> onFadedIn);
  // Touches are being swallowed: a Play is in progress.
  bool IsCovering() const { return _playing > 0; }

  void OnFirstFrame() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  Engine::Sequence Fade(std::function<void()> onFadedIn);
  void SetBlocking(bool blocking);

  Content _content;
  // Plays in progress, and those of them still before their callback.
  int _playing = 0;
  int _covering = 0;
};

}  // namespace Tolvane::UI
