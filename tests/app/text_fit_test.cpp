// Every text the game shows fits the box it is drawn in, in every language, measured with the
// fonts the program draws with (the shipped DejaVu faces, Japanese through the fallbacks).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/platform_paths.h"
#include "app/render/glyph_cache.h"
#include "app/render/text_painter.h"
#include "content/content_folder.h"
#include "content/game_content.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/game_texts.h"
#include "game/core/player_preferences.h"
#include "game/core/scenes_loader.h"

namespace Tolvane::App {
namespace {

using CoreLogic::GameTexts;

// The horizontal extent of an element inside its parent's, in canvas units from the parent's
// left edge; the parent's width comes from its own parents the same way.
struct Span {
  float left = 0.0f;
  float width = 0.0f;
};

Span SpanOf(const Engine::SceneObject& object) {
  const auto* rect = object.GetComponent<Engine::UIRect>();
  const Engine::Transform* parentTransform = object.GetTransform().Parent();
  const Engine::SceneObject* parent = parentTransform ? &parentTransform->GetSceneObject() : nullptr;
  // The canvas itself is the reference width.
  const float parentWidth =
      parent && parent->GetComponent<Engine::UIRect>() ? SpanOf(*parent).width : 1080.0f;
  if (!rect) return {0.0f, parentWidth};
  const float width = (rect->AnchorMax().x - rect->AnchorMin().x) * parentWidth + rect->SizeDelta().x;
  const float left =
      rect->AnchorMin().x * parentWidth + rect->AnchoredPosition().x - rect->SizeDelta().x * rect->Pivot().x;
  return {left, width};
}

struct TextFit : ::testing::Test {
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }

  FontFiles fonts = FindFonts(Content::ContentFolder() / "fonts");
  GlyphCache glyphs{fonts.regular, fonts.bold, fonts.fallbacks};
  TextPainter painter{glyphs};

  float LineSkip(float size, FontFace face) {
    const int pixels = GlyphCache::PixelSizeFor(size);
    return static_cast<float>(glyphs.Metrics(pixels, face).lineSkip) * size / static_cast<float>(pixels);
  }

  // Greedy wrapping as the painter wraps: the widest line and the number of lines.
  std::pair<float, int> Wrapped(std::string_view text, float size, FontFace face, float width) {
    float widest = 0.0f;
    int lines = 0;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
      std::size_t end = text.find(' ', at);
      if (end == std::string_view::npos) end = text.size();
      const std::string word(text.substr(at, end - at));
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && painter.MeasureWidth(longer, size, face) > width) {
        widest = std::max(widest, painter.MeasureWidth(line, size, face));
        ++lines;
        line = word;
      } else {
        line = longer;
      }
      at = end + 1;
    }
    widest = std::max(widest, painter.MeasureWidth(line, size, face));
    return {widest, lines + 1};
  }

  // The text, as `shown`, within its own box and clear of an icon beside it on a button.
  void ExpectFits(const Engine::Text& text, std::string_view shown, const std::string& where) {
    const Engine::SceneObject& object = text.GetSceneObject();
    const auto* rect = object.GetComponent<Engine::UIRect>();
    if (!rect || shown.empty()) return;
    const FontFace face = text.Bold() ? FontFace::Bold : FontFace::Regular;
    const Span span = SpanOf(object);
    const float height = rect->AnchorMax().y == rect->AnchorMin().y ? rect->SizeDelta().y : 0.0f;
    const auto [width, lines] = Wrapped(shown, text.FontSize(), face, span.width);
    EXPECT_LE(width, span.width) << where << ": \"" << shown << "\" is wider than its box";
    if (height > 0.0f) {
      EXPECT_LE(static_cast<float>(lines) * LineSkip(text.FontSize(), face), height * 1.05f)
          << where << ": \"" << shown << "\" takes " << lines << " lines";
    }
    // A button's caption sits right of its icon, both inside the button's face.
    const Engine::Transform* buttonFace = object.GetTransform().Parent();
    if (!buttonFace) return;
    for (const Engine::Transform* sibling : buttonFace->Children()) {
      if (sibling->GetSceneObject().Name() != "Icon") continue;
      const Span icon = SpanOf(sibling->GetSceneObject());
      const float drawnLeft = text.Horizontal() == Engine::HorizontalAlignment::Left
                                  ? span.left
                                  : span.left + (span.width - width) * 0.5f;
      EXPECT_GE(drawnLeft + 1.0f, icon.left + icon.width)
          << where << ": \"" << shown << "\" runs into its icon";
      EXPECT_LE(drawnLeft + width, SpanOf(buttonFace->GetSceneObject()).width)
          << where << ": \"" << shown << "\" runs off its button";
      EXPECT_GE(icon.left, 0.0f) << where << ": the icon beside \"" << shown << "\" sticks out of its button";
    }
  }

  static std::string PathOf(const Engine::SceneObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
      path = t->GetSceneObject().Name() + "/" + path;
    return path;
  }

  // Every text of the scene as built, and the ones the game writes later in their longest form.
  void CheckScene(Engine::Scene& scene, const GameTexts& texts) {
    for (const auto& object : scene.Objects()) {
      const auto* text = object->GetComponent<Engine::Text>();
      if (!text) continue;
      const std::string where = texts.Language() + ": " + PathOf(*object);
      ExpectFits(*text, text->GetText(), where);
      for (const auto& [place, key] : LaterTexts()) {
        if (where.ends_with(place))
          ExpectFits(*text, texts.Format(key, "9999"), where + " (" + std::string(key) + ")");
      }
    }
  }

  // Texts the game sets while it runs, by the end of the path of the object that shows them.
  static std::vector<std::pair<std::string_view, std::string_view>> LaterTexts() {
    return {{"/LevelText", "level_caption"},
            {"VictoryScreen/Panel/ContinueButton/Face/ContinueButtonText", "money_enough"},
            {"/HintText", "hint_drag"},
            {"/HintText", "hint_own_colour"},
            {"/HintText", "hint_hold"},
            {"/HintText", "hint_heavier"},
            {"/NoticeText", "no_ads_notice"},
            {"/NoticeText", "not_enough_money"},
            {"LootBoxScreen/Panel/Slot0/Text", "loot_new_skin"}};
  }
};

TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
  for (const std::string& path : fonts.fallbacks) {
    if (!std::filesystem::exists(path))
      GTEST_SKIP() << path << " is not installed (tools/install_deps.sh installs it)";
  }
  for (std::string_view language : GameTexts::LANGUAGES) {
    Engine::MemoryPreferenceStore store;
    store.SetString(CoreLogic::PlayerPreferences::PP_LANGUAGE_KEY, std::string(language));
    Engine::World world;
    Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
    Content::LoadGame(world);
    world.RunFrame(1.0f / 60.0f);
    const GameTexts& texts = Engine::ProjectContainer(world)->Resolve<GameTexts>();
    ASSERT_EQ(texts.Language(), language);
    CheckScene(world.ActiveScene(), texts);
    CoreLogic::ScenesLoader::OpenScene(world, CoreLogic::ScenesLoader::Scene::Shop);
    world.RunFrame(1.0f / 60.0f);
    CheckScene(world.ActiveScene(), texts);
  }
}

}  // namespace
}  // namespace Tolvane::App
