// The leaderboard, subscription, mail and level-up calls.
#include "config/helper/Config.h"
#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Gives an empty string while no player record is set, so the callers below can build their
// requests without a null check of their own.
Str PlayerAccountId() {
  // The global is read once into a local handle, so the null test and the field read below see the
  // same record even if Config::PlayerData is replaced in between.
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->AccountID : Str();
}

}  // namespace

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardWorld(int32_t score) {
  // The account ID goes into the server request only. The twin gets just the score. It captures
  // that score by reference, so it has to run before this method returns.
  return Call<Ref<RS::GetLeaderboardResponseData>>(kGetLeaderboardWorld,
                                                   New<RQ::GetZDLeaderboardWorldRequestData>(score, PlayerAccountId()),
                                                   [&] { return DB::GetLeaderboardWorld(score); });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardCountry(int32_t score, Str region) {
  // The region is used twice, once in the request and later in the twin, so it must not be moved
  // into the request.
  return Call<Ref<RS::GetLeaderboardResponseData>>(
      kGetLeaderboardCountry, New<RQ::GetZDLeaderboardCountryRequestData>(score, region, PlayerAccountId()),
      [&] { return DB::GetLeaderboardCountry(score, region); });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_ApiManager::GetLeaderboardFriend(List<Str> friendList) {
  // As with the region above, friendList stays unmoved because the twin still reads it after the
  // request has been built.
  return Call<Ref<RS::GetLeaderboardResponseData>>(kGetLeaderboardFriend,
                                                   New<RQ::GetLeaderboardFriendRequestData>(friendList),
                                                   [&] { return DB::GetLeaderboardFriend(friendList); });
}

RecordAnswer<RS::GetTopZDLeaderboardResponseData> C_ApiManager::GetTopZDLeaderBoard() {
  // With no request and no twin, the row alone defines this call, and an answer can come only from
  // the server.
  return Call<Ref<RS::GetTopZDLeaderboardResponseData>>(kGetTopZDLeaderBoard);
}

RecordAnswer<RS::GetSubscriptionResponseData> C_ApiManager::GetSubscription(
    Ref<RQ::GetSubscriptionRequestData> requestData) {
  // The caller's record is passed on as it stands: nothing is filled in and null is not replaced,
  // so the caller must complete it first.
  return Call<Ref<RS::GetSubscriptionResponseData>>(kGetSubscription, requestData);
}

RecordAnswer<RS::GetMailNewsResponseData> C_ApiManager::GetMailNews() {
  // The mail lists need no input, so the request is null and the twin captures nothing. The three
  // list rows are not alike: only the one for purchases carries R, the letter for a second
  // attempt.
  return Call<Ref<RS::GetMailNewsResponseData>>(kGetMailNews, nullptr, [] { return DB::GetMailNews(); });
}

RecordAnswer<RS::GetMailRewardResponseData> C_ApiManager::GetMailRewards() {
  return Call<Ref<RS::GetMailRewardResponseData>>(kGetMailRewards, nullptr, [] { return DB::GetMailRewards(); });
}

RecordAnswer<RS::GetMailPurchaseResponseData> C_ApiManager::GetMailPurchases() {
  return Call<Ref<RS::GetMailPurchaseResponseData>>(kGetMailPurchases, nullptr, [] { return DB::GetMailPurchases(); });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::ClaimMailRewards(Str MailObjectID) {
  // The ID is moved because nothing reads it after the request is built. A twin added here would
  // have to take it from the request, as LevelUpReward does.
  return Call<Ref<RS::ClaimRewardsResponseData>>(kClaimMailRewards,
                                                 New<RQ::ClaimMailRewardRequestData>(std::move(MailObjectID)));
}

RecordAnswer<RS::ClaimRewardsResponseData> C_ApiManager::ClaimMailPurchase(Str mailObjectId) {
  // Shares its request and answer types with ClaimMailRewards, so the row is all that tells the
  // server which mailbox the ID belongs to.
  return Call<Ref<RS::ClaimRewardsResponseData>>(kClaimMailPurchase,
                                                 New<RQ::ClaimMailRewardRequestData>(std::move(mailObjectId)));
}

CodeAnswer C_ApiManager::ReadMailNews(Str MailObjectID) {
  // The three read calls send the same kind of record and differ in their rows. Decoding to
  // AnyObject means that no typed data is expected back, only the outcome.
  return Call<AnyObject>(kReadMailNews, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

CodeAnswer C_ApiManager::ReadMailRewards(Str MailObjectID) {
  return Call<AnyObject>(kReadMailRewards, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

CodeAnswer C_ApiManager::ReadMailPurchases(Str MailObjectID) {
  return Call<AnyObject>(kReadMailPurchases, New<RQ::ReadMailNewsRequestData>(std::move(MailObjectID)));
}

RecordAnswer<RS::IntResponseData> C_ApiManager::CheckLevelUp() {
  // This row starts with A where its neighbours have O, so a new token is fetched before each
  // call. No twin is given, so the device never works out a level-up here.
  return Call<Ref<RS::IntResponseData>>(kCheckLevelUp, New<RQ::CheckLevelUpWithNameRequestData>(ProductName()));
}

RecordAnswer<RS::LevelUpRewardResponseData> C_ApiManager::LevelUpReward() {
  // The request is held in a named variable because both sides need it: Call sends it to the
  // server, and the twin hands the same record to the local database.
  auto request = New<RQ::LevelUpRewardAsyncWithAppRequestData>(Str(ProductName()));
  return Call<Ref<RS::LevelUpRewardResponseData>>(kLevelUpReward, request,
                                                  [&] { return DB::LevelUpRewardWithApp(request); });
}
