#pragma once
// The front end reads UTF-8 with the engine's decoder: one set of rules for malformed bytes
// everywhere (each reads as U+FFFD, one byte at a time).
#include "engine/ui/utf8.h"

namespace Tolvane::App::Utf8 {

using Engine::Utf8::Append;
using Engine::Utf8::CountCodepoints;
using Engine::Utf8::Next;
using Engine::Utf8::Replacement;

}  // namespace Tolvane::App::Utf8
