#pragma once
// The game's sounds, made from notes rather than recorded: one buffer per SoundType, in the order
// of the enumeration. Soft voices (sines, triangles, filtered noise) at modest levels, each edge
// shaped, so nothing clicks or grates; the loops (the barricade effort, the main screen's music)
// wrap round without a seam.
#include <vector>

#include "engine/audio/sound_buffer.h"
#include "engine/audio/stop_signal.h"
#include "game/core/sound_type.h"

namespace Tolvane::Content {

// A stop request is heeded between notes: what is made of the sound then may be incomplete.
Engine::Audio::SoundBuffer SynthesizeSound(Core::SoundType sound, Engine::Audio::StopSignal stop = {});
// Every sound, indexed by SoundType. A stop request ends it early, with what was made so far and
// the rest left empty (a program quitting before the music is done).
std::vector<Engine::Audio::SoundBuffer> SynthesizeSounds(Engine::Audio::StopSignal stop = {});

}  // namespace Tolvane::Content
