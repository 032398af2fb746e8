#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

// Shallow: the clone shares ListQuest with this quest.
Ref<Quest> Quest::Clone() const {
  Ref<Quest> copy = New<Quest>();
  copy->Id = Id;
  copy->Type = Type;
  copy->ListQuest = ListQuest;
  copy->LevelMin = LevelMin;
  copy->Difficulty = Difficulty;
  copy->LevelMax = LevelMax;
  return copy;
}

}  // namespace Korvane::ConfigData::Models
