// The browser build draws text character by character for now (no shaping library in it).
#include "app/text_shaper.h"

namespace Tolvane::App {

std::unique_ptr<TextShaper> MakeTextShaper(GlyphCache&) { return nullptr; }

}  // namespace Tolvane::App
