#include "engine/ui/text_input.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

// A name field at the top of the screen with its text and placeholder, and a button-sized
// element elsewhere to click on.
struct TextInputTest : ::testing::Test {
  UiScene s;
  SceneObject& field = s.Panel("field", {100, 1500, 800, 120});
  TextInput& input = field.AddComponent<TextInput>();
  Text& shown = s.world.ActiveScene().CreateObject("text", &field).AddComponent<Text>();
  Text& placeholder =
      s.world.ActiveScene().CreateObject("placeholder", &field).AddComponent<Text>("Your name");
  SceneObject& elsewhere = s.Target("elsewhere", {100, 100, 200, 200});
  std::vector<std::string> changes;
  std::vector<std::string> ends;

  void SetUp() override {
    input.SetTextComponent(&shown);
    input.SetPlaceholder(&placeholder);
    input.ValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    input.EndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });
  }
  // The middle of the field, which spans x 100 to 900 and y 1500 to 1620.
  void FocusByClick() { s.Tap({500, 1560}); }
  void Type(std::string text) {
    s.Push(TextTyped{std::move(text)});
    s.Frame();
  }
  // Queues all the repeats before running a single frame, so several presses are handled within
  // that frame.
  void Key(InputEvent key, int times = 1) {
    for (int i = 0; i < times; ++i) s.Push(key);
    s.Frame();
  }
};

TEST_F(TextInputTest, AClickFocusesAndTypingEditsAtTheCaret) {
  Type("ignored");  // nothing is focused yet
  EXPECT_FALSE(s.ui.WantsTextInput());
  FocusByClick();
  EXPECT_TRUE(input.IsFocused());
  EXPECT_TRUE(s.ui.WantsTextInput());
  Type("abc");
  // The caret goes from 3 to 1, so X gives "aXbc". After home, "_" gives "_aXbc"; end puts the
  // caret at 5, one step left makes it 4, and delete removes the "c".
  Key(KeyLeft{}, 2);
  Type("X");
  Key(KeyHome{});
  Type("_");
  Key(KeyEnd{});
  Key(KeyDelete{});  // nothing after the caret
  Key(KeyLeft{});
  Key(KeyDelete{});
  // The caret is already at the end, at 4, and further presses leave it there.
  Key(KeyRight{}, 3);
  EXPECT_EQ(input.GetText(), "_aXb");
  EXPECT_EQ(input.CaretIndex(), 4u);
  EXPECT_EQ(shown.GetText(), "_aXb");
  // Four entries for four real edits: caret moves and the delete at the end notify nobody.
  EXPECT_EQ(changes, (std::vector<std::string>{"abc", "aXbc", "_aXbc", "_aXb"}));
  EXPECT_FALSE(placeholder.Enabled());
}

TEST_F(TextInputTest, BackspaceRemovesWholeCharactersOfAnyWidth) {
  FocusByClick();
  Type("Hé日😀");  // 1, 2, 3 and 4 bytes
  struct Step {
    std::string text;
    std::size_t caret;
  };
  // The caret counts characters, not bytes. The last step repeats the empty text to show that
  // backspace at the start does nothing.
  const Step steps[] = {{"Hé日", 3}, {"Hé", 2}, {"H", 1}, {"", 0}, {"", 0}};
  for (const Step& step : steps) {
    Key(KeyBackspace{});
    EXPECT_EQ(input.GetText(), step.text);
    EXPECT_EQ(input.CaretIndex(), step.caret);
  }
  EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(TextInputTest, TheCharacterLimitCountsCharactersNotBytes) {
  input.SetCharacterLimit(5);
  FocusByClick();
  Type("abc");
  Type("日本語");  // only two fit
  EXPECT_EQ(input.GetText(), "abc日本");
  Type("x");  // full
  Key(KeyBackspace{});
  Type("😀😀");
  EXPECT_EQ(input.GetText(), "abc日😀");
  // Ten bytes (3 + 3 + 4) but five characters. After the backspace one place was free, so only the
  // first of the two typed emoji went in.
  EXPECT_EQ(Utf8::Length(input.GetText()), 5u);
  input.SetCharacterLimit(2);  // a lower limit cuts what is there
  EXPECT_EQ(input.GetText(), "ab");
  input.SetText("wxyz");
  EXPECT_EQ(input.GetText(), "wx");
}

// A measure that counts letters and lets combining acute accents (U+0301) ride on them, as a
// game that limits user-visible characters does.
std::size_t LettersWithAccents(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < Utf8::Length(text); ++i) {
    const std::string_view one = Utf8::Prefix(text.substr(Utf8::ByteOffset(text, i)), 1);
    count += one == "\u0301" ? 0 : 1;
  }
  return count;
}

TEST_F(TextInputTest, AnOwnMeasureStopsTypingAtTheLimitInsteadOfCuttingLater) {
  input.SetLengthMeasure(&LettersWithAccents);
  input.SetCharacterLimit(3);
  FocusByClick();
  Type("e\u0301e\u0301");
  Type("xyz");  // one more letter fits, then the field is full
  EXPECT_EQ(input.GetText(), "e\u0301e\u0301x");
  Type("\u0301");  // an accent adds nothing to the count
  EXPECT_EQ(input.GetText(), "e\u0301e\u0301x\u0301");
  Key(KeyHome{});
  Type("q");  // full at the front too: nothing is pushed off the end
  EXPECT_EQ(input.GetText(), "e\u0301e\u0301x\u0301");
  EXPECT_EQ(input.CaretIndex(), 0u);
  input.SetText("a\u0301bcd");  // set from outside: cut without splitting the accent off
  EXPECT_EQ(input.GetText(), "a\u0301bc");
  input.SetLengthMeasure(nullptr);  // counted in code points again, four is one too many
  EXPECT_EQ(input.GetText(), "a\u0301b");
}

TEST_F(TextInputTest, MalformedAndControlInputIsDropped) {
  struct Case {
    const char* name;
    std::string typed;
    std::string kept;
  };
  const Case cases[] = {
      {"line breaks and tabs", "a\nb\tc\r", "abc"},
      {"control characters", std::string("x\x01y\x7f") + "z\u0085", "xyz"},
      {"stray and overlong bytes",
       "\xff"
       "a\xc0\xaf"
       "b\x80",
       "ab"},
      {"a surrogate half", "m\xed\xa0\x80n", "mn"},
      {"a sequence cut short", "ok\xe6\x97", "ok"},
      {"plain text", "Ana María", "Ana María"},
  };
  FocusByClick();
  for (const Case& c : cases) {
    input.SetTextWithoutNotify("");
    Type(c.typed);
    EXPECT_EQ(input.GetText(), c.kept) << c.name;
  }
}

TEST_F(TextInputTest, EditingEndsOnEveryWayOut) {
  struct Case {
    const char* name;
    std::function<void(TextInputTest&)> leave;
  };
  const Case cases[] = {
      {"enter", [](TextInputTest& t) { t.Key(KeyEnter{}); }},
      {"back", [](TextInputTest& t) { t.Key(KeyBack{}); }},
      {"a press elsewhere",
       [](TextInputTest& t) {
         t.s.Tap({200, 200});
       }},
      {"a press on empty space",
       [](TextInputTest& t) {
         t.s.Tap({1000, 1000});
       }},
      {"focus lost", [](TextInputTest& t) { t.Key(FocusLost{}); }},
      {"blur from code", [](TextInputTest& t) { t.input.Blur(); }},
  };
  for (const Case& c : cases) {
    ends.clear();
    FocusByClick();
    Type("Zoe");
    c.leave(*this);
    EXPECT_FALSE(input.IsFocused()) << c.name;
    EXPECT_FALSE(s.ui.WantsTextInput()) << c.name;
    EXPECT_EQ(ends, (std::vector<std::string>{input.GetText()})) << c.name;
    EXPECT_FALSE(s.ui.GetInput().BackPressed()) << c.name;  // the field took the back key
    Type("!");
    EXPECT_EQ(input.GetText().back(), 'e') << c.name;
    input.SetText("");
  }
}

TEST_F(TextInputTest, ClickingTheFocusedFieldKeepsEditing) {
  FocusByClick();
  Type("ab");
  FocusByClick();
  EXPECT_TRUE(input.IsFocused());
  EXPECT_TRUE(ends.empty());
  // The press elsewhere ends the edit, and still reaches what it landed on.
  s.log.clear();
  s.Tap({200, 200});
  EXPECT_EQ(s.Names(), (std::vector<std::string>{"elsewhere:Down", "elsewhere:Up", "elsewhere:Click"}));
}

TEST_F(TextInputTest, HidingTheFieldDropsFocusQuietly) {
  FocusByClick();
  field.SetActive(false);
  // Checked with no frame in between: hiding the field takes effect at once, and the end-of-edit
  // listeners are not called.
  EXPECT_FALSE(s.ui.WantsTextInput());
  EXPECT_TRUE(ends.empty());
  field.SetActive(true);
  input.SetInteractable(false);
  FocusByClick();
  EXPECT_FALSE(input.IsFocused());
}

TEST_F(TextInputTest, SettingTextCleansItAndShowsIt) {
  input.SetText("  Max\n ");
  // The line break is dropped but the spaces stay, since cleaning does not trim.
  EXPECT_EQ(input.GetText(), "  Max ");
  EXPECT_EQ(shown.GetText(), "  Max ");
  EXPECT_FALSE(placeholder.Enabled());
  input.SetText("  Max ");  // unchanged: no notification
  EXPECT_EQ(changes, (std::vector<std::string>{"  Max "}));
  input.SetText("");
  EXPECT_TRUE(placeholder.Enabled());
}

TEST_F(TextInputTest, TheCaretBlinksInTheShownText) {
  input.SetCaretBlinkPeriod(1.0f);
  FocusByClick();
  Type("hi");
  EXPECT_TRUE(input.CaretVisible());
  EXPECT_EQ(shown.CaretIndex(), 2);
  // With a period of 1 second the caret is shown for the first half and hidden for the second.
  // Typing restarts the cycle, which is why it is back right after the next character.
  for (int i = 0; i < 36; ++i) s.Frame();  // 0.6 s: the off half of the cycle
  EXPECT_FALSE(input.CaretVisible());
  EXPECT_EQ(shown.CaretIndex(), -1);
  Type("!");  // typing shows the caret at once
  EXPECT_EQ(shown.CaretIndex(), 3);
  input.Blur();
  // An index of -1 means no caret is drawn; blurring sets it even though the caret was in its
  // visible half.
  EXPECT_EQ(shown.CaretIndex(), -1);
}

}  // namespace
}  // namespace Engine
