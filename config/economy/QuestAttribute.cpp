/*
 * Describes one quest task by repetitions, difficulty, unlock level, parameters and rewards. Note
 * that viewId comes last, after the lists, apart from the other int32 arguments.
 */
#include "config/gen/economy.h"

namespace Korvane::ConfigData::Models {

QuestAttribute::QuestAttribute(int32_t id, int32_t numberOfRepetitions, int32_t difficulty, int32_t levelUnlock,
                               List<int32_t> parameters, List<Ref<::Korvane::ConfigData::Models::RewardItem>> rewards,
                               int32_t viewId)
    : Id(id),
      NumberOfRepetitions(numberOfRepetitions),
      Difficulty(difficulty),
      LevelUnlock(levelUnlock),
      Parameters(std::move(parameters)),
      Rewards(std::move(rewards)),
      ViewId(viewId) {}

}  // namespace Korvane::ConfigData::Models
