#pragma once
// A reward mail of a leaderboard season: the names of the ranked players and each one's rewards.
// It has no layout of its own: the mail writer knows only news, reward and purchase mails, so
// writing one fails as an unexpected subtype.
#include <utility>

#include "config/gen/server.h"

namespace Korvane::ConfigData::Models {

class MailRewardLeaderboard : public MailReward {
 public:
  List<Str> Names;
  List<List<Ref<RewardItem>>> UserRewards;

  MailRewardLeaderboard() = default;
  // rewards goes into UserRewards and names into Names; the rest as for MailReward.
  MailRewardLeaderboard(List<Str> names, List<List<Ref<RewardItem>>> rewards, Str mailObjectID, Str title, Str message,
                        DateTime timeReceiveUTC, TimeSpan lifeTime, bool wasClaimed, List<Str> owners,
                        List<Ref<RewardItem>> reward, bool wasRead, List<int32_t> infos)
      : MailReward(std::move(mailObjectID), std::move(title), std::move(message), timeReceiveUTC, lifeTime, wasClaimed,
                   std::move(owners), std::move(reward), wasRead, std::move(infos)),
        Names(std::move(names)),
        UserRewards(std::move(rewards)) {}
};

}  // namespace Korvane::ConfigData::Models
