#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

Quest::Quest(int32_t id, ::Korvane::ConfigData::Enums::QuestType type, List<int32_t> listQuest, int32_t levelMin,
             int32_t difficulty, int32_t levelMax)
    : Id(id),
      Type(type),
      ListQuest(std::move(listQuest)),
      LevelMin(levelMin),
      Difficulty(difficulty),
      LevelMax(levelMax) {}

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
