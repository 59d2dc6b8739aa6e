/*
 * Keeps a table of the scene's screens by type and a stack of the open ones. The table is filled
 * on the first frame; before that each lookup finds nothing and a request to show a screen is only
 * logged. Opening pushes and closing pops, and both end by handing focus, back key and direction
 * keys to whatever is on top. Stack entries can outlive their screens, so the code that reads the
 * stack tests each reference first.
 */
#include "game/ui/screens_controller.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/util/log.h"
#include "game/ui/base_screen.h"

namespace Tolvane::UI {

void ScreensController::OnFirstFrame() {
  _table.clear();
  _showedScreens.clear();
  for (const Engine::Ref<BaseScreen>& screen : _content.screens) {
    if (!screen) continue;
    // The table built so far doubles as the duplicate check, so the first screen of a type in the
    // content list wins.
    if (GetScreen(screen->Type())) {
      Engine::LogError("ScreensController", "two screens of type " + std::string(ToString(screen->Type())) +
                                                "; the second is left out");
      // Hidden as well, because ShowScreen can never reach a screen that is not in the table.
      screen->Hide();
      continue;
    }
    _table.emplace_back(screen->Type(), screen);
    screen->Hide();
  }
  // Comes after the loop, which would otherwise hide the main screen again.
  ShowScreen(ScreenType::Main);
}

BaseScreen* ScreensController::GetScreen(ScreenType type) const {
  for (const auto& [key, screen] : _table) {
    if (key == type) return screen.Get();
  }
  return nullptr;
}

void ScreensController::ShowScreen(ScreenType type) {
  BaseScreen* screen = GetScreen(type);
  if (!screen) {
    Engine::LogError("ScreensController", "no screen of type " + std::string(ToString(type)));
    return;
  }
  _showedScreens.emplace_back(screen);
  screen->Show();
  FocusTopScreen();
}

void ScreensController::HideLastScreen() {
  // A screen destroyed with its object has nothing left to hide.
  while (!_showedScreens.empty() && !_showedScreens.back()) _showedScreens.pop_back();
  if (_showedScreens.empty()) return;
  // Refers to the screen itself, not to the stack entry that the next line removes.
  BaseScreen& screen = *_showedScreens.back();
  _showedScreens.pop_back();
  screen.Hide();
  // Before the news goes out: a listener that opens the next screen moves the focus on to it.
  FocusTopScreen();
  ScreenClosed.Raise(screen.Type());
}

void ScreensController::FocusTopScreen() {
  Engine::UISystem* ui = Engine::UISystem::Of(*this);
  if (!ui) return;
  const BaseScreen* top = nullptr;
  // Walks down from the top past destroyed screens and stops at the first live one.
  for (auto screen = _showedScreens.rbegin(); screen != _showedScreens.rend() && !top; ++screen)
    top = screen->Get();
  const auto objectOf = [](Engine::Button* button) { return button ? &button->GetSceneObject() : nullptr; };
  ui->Select(top ? objectOf(top->MainButton()) : nullptr);
  ui->SetBackControl(objectOf(top ? top->BackButton() : _content.backButtonWithoutScreen.Get()));
  ui->SetDirectionsSteer(top == nullptr);
}

std::vector<ScreenType> ScreensController::Stack() const {
  std::vector<ScreenType> types;
  for (const Engine::Ref<BaseScreen>& screen : _showedScreens) {
    if (screen) types.push_back(screen->Type());
  }
  return types;
}

std::vector<ScreenType> ScreensController::ShownScreens() const {
  std::vector<ScreenType> types;
  for (const Engine::Ref<BaseScreen>& screen : _showedScreens) {
    // An entry can be on the stack while its screen is hidden, which is where this list differs
    // from Stack.
    if (screen && screen->IsShown()) types.push_back(screen->Type());
  }
  return types;
}

}  // namespace Tolvane::UI
