#pragma once
// What a platform holder asks for the barricade of a runner: one barricade, or a sequence handed
// out one by one as content raises Next.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/track/barricade.h"

namespace Tolvane::Track {

class BaseBarricadeProvider : public Engine::Component {
 public:
  // The barricade in force, or null when there is none (a used-up sequence, a destroyed one).
  virtual Barricade* GetBarricade() const = 0;
};

class SingleBarricadeProvider : public BaseBarricadeProvider {
 public:
  struct Content {
    Engine::Ref<Barricade> barricade;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  Barricade* GetBarricade() const override { return _content.barricade.Get(); }

 private:
  Content _content;
};

class MultiBarricadeProvider : public BaseBarricadeProvider {
 public:
  struct Content {
    std::vector<Engine::Ref<Barricade>> barricades;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The barricade the sequence has reached; null once every one has been handed out.
  Barricade* GetBarricade() const override;
  // Moves on to the following barricade of the sequence.
  void Next() { ++_index; }
  std::size_t Index() const { return _index; }

 private:
  Content _content;
  std::size_t _index = 0;
};

}  // namespace Tolvane::Track
