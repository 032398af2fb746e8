#pragma once
// The enabled audio sources of the running engine, in the order they first woke (internals).
#include <cstdint>

#include "engine/core/detail/SequencedList.h"

class AudioSource;

struct AudioSystem {
  SequencedList<AudioSource> sources;
  int64_t nextSeq = 0;
};

struct EngineState;

namespace engine_detail {
AudioSystem& Audio(EngineState& s);
// Voices advance on real time.
void StepAudio(EngineState& s, AudioSystem& sys);
}  // namespace engine_detail
