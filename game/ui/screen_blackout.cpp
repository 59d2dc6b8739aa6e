#include "game/ui/screen_blackout.h"

#include "engine/animation/animator.h"
#include "engine/ui/image.h"

namespace Tolvane::UI {

void ScreenBlackout::OnFirstFrame() { SetBlocking(_playing > 0); }

void ScreenBlackout::OnDisable() {
  // Its sequences stop with it: nothing is left covering.
  _playing = 0;
  _covering = 0;
  SetBlocking(false);
  if (_content.animator) _content.animator->SetBool(IS_OPENNED, true);
}

void ScreenBlackout::Play(std::function<void()> onFadedIn) { StartSequence(Fade(std::move(onFadedIn))); }

Engine::Sequence ScreenBlackout::Fade(std::function<void()> onFadedIn) {
  ++_playing;
  ++_covering;
  SetBlocking(true);
  if (_content.animator) _content.animator->SetBool(IS_OPENNED, false);
  co_await Engine::Wait::Seconds(FADE_SECONDS);
  --_covering;
  if (onFadedIn) onFadedIn();
  if (_covering == 0 && _content.animator) _content.animator->SetBool(IS_OPENNED, true);
  co_await Engine::Wait::Seconds(FADE_SECONDS);
  --_playing;
  if (_playing == 0) SetBlocking(false);
}

void ScreenBlackout::SetBlocking(bool blocking) {
  if (_content.image) _content.image->SetRaycastTarget(blocking);
}

void ScreenBlackout::OnFrame() {
  // The animator advances after the frame hooks, so the cover shows the opacity of the last
  // advance: one frame behind, never a jump.
  if (!_content.animator || !_content.image) return;
  static constexpr int alphaHash = Engine::Animator::StringToHash(COVER_ALPHA);
  Engine::Color color = _content.image->GetColor();
  color.a = _content.animator->GetFloat(alphaHash);
  _content.image->SetColor(color);
}

}  // namespace Tolvane::UI
