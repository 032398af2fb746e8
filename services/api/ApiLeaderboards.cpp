// The leaderboard, subscription, mail and level-up calls.
#include "config/helper/Config.h"
#include "services/api/ApiRowsPlayer.h"
#include "services/api/C_ApiManager.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

namespace {

Str PlayerAccountId() {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->AccountID : Str();
}

}  // namespace

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardWorld(int32_t score) {
  return Call<Ref<RS::GetLeaderboardResponseData>>(kGetLeaderboardWorld.call,
                                                   New<RQ::GetZDLeaderboardWorldRequestData>(score, PlayerAccountId()),
                                                   [&] { return DB::GetLeaderboardWorld(score); });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardCountry(int32_t score, Str region) {
  return Call<Ref<RS::GetLeaderboardResponseData>>(
      kGetLeaderboardCountry.call, New<RQ::GetZDLeaderboardCountryRequestData>(score, region, PlayerAccountId()),
      [&] { return DB::GetLeaderboardCountry(score, region); });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardFriend(List<Str> friendList) {
  return Call<Ref<RS::GetLeaderboardResponseData>>(kGetLeaderboardFriend.call,
                                                   New<RQ::GetLeaderboardFriendRequestData>(friendList),
                                                   [&] { return DB::GetLeaderboardFriend(friendList); });
}

RecordAnswer<RS::GetTopZDLeaderboardResponseData> C_ApiManager::GetTopZDLeaderBoard() {
  return Call<Ref<RS::GetTopZDLeaderboardResponseData>>(kGetTopZDLeaderBoard.call);
}

RecordAnswer<RS::GetSubscriptionResponseData> C_ApiManager::GetSubscription(
    Ref<RQ::GetSubscriptionRequestData> requestData) {
  return Call<Ref<RS::GetSubscriptionResponseData>>(kGetSubscription.call, requestData);
}

RecordAnswer<RS::GetMailNewsResponseData> C_ApiManager::GetMailNews() {
  return Call<Ref<RS::GetMailNewsResponseData>>(kGetMailNews.call, nullptr, [] { return DB::GetMailNews(); });
}

RecordAnswer<RS::GetMailRewardResponseData> C_ApiManager::GetMailRewards() {
  return Call<Ref<RS::GetMailRewardResponseData>>(kGetMailRewards.call, nullptr, [] { return DB::GetMailRewards(); });
}

RecordAnswer<RS::GetMailPurchaseResponseData> C_ApiManager::GetMailPurchases() {
  return Call<Ref<RS::GetMailPurchaseResponseData>>(kGetMailPurchases.call, nullptr,
                                                    [] { return DB::GetMailPurchases(); });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::ClaimMailRewards(Str MailObjectID) {
  return Call<Ref<RS::ClaimRewardsResponseData>>(kClaimMailRewards.call,
                                                 New<RQ::ClaimMailRewardRequestData>(std::move(MailObjectID)));
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::ClaimMailPurchase(Str mailObjectId) {
  return Call<Ref<RS::ClaimRewardsResponseData>>(kClaimMailPurchase.call,
                                                 New<RQ::ClaimMailRewardRequestData>(std::move(mailObjectId)));
}

CodeAnswer C_ApiManager::ReadMailNews(Str MailObjectID) {
  return Call<AnyObject>(kReadMailNews.call, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

CodeAnswer C_ApiManager::ReadMailRewards(Str MailObjectID) {
  return Call<AnyObject>(kReadMailRewards.call, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

CodeAnswer C_ApiManager::ReadMailPurchases(Str MailObjectID) {
  return Call<AnyObject>(kReadMailPurchases.call, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

RecordAnswer<RS::IntResponseData> C_ApiManager::CheckLevelUp() {
  return Call<Ref<RS::IntResponseData>>(kCheckLevelUp.call, New<RQ::CheckLevelUpWithNameRequestData>(ProductName()));
}

RecordAnswer<RS::LevelUpRewardResponseData> C_ApiManager::LevelUpReward() {
  auto request = New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str(ProductName()));
  return Call<Ref<RS::LevelUpRewardResponseData>>(kLevelUpReward.call, request,
                                                  [&] { return DB::LevelUpRewardWithApp(request); });
}
