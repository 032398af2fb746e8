// The quest, event, invite and friend calls.
#include <mutex>

#include "config/helper/Config.h"
#include "services/ApiRows.h"
#include "services/api/ApiAccountReads.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;

namespace {

// Level 0 stands for "no player record yet", so a quest request can still be built before the
// player data is set.
int32_t PlayerLevel() {
  const Ref<ExtendedPlayerData> player = Config::PlayerData;
  return player ? player->AccountLevel : 0;
}

}  // namespace

RecordAnswer<RS::GetQuestsResponseData> C_ApiManager::GetMainQuest(int32_t myLevel) {
  // The level comes from the caller here, while the daily quests read it from the player record
  // through PlayerLevel.
  return Call<Ref<RS::GetQuestsResponseData>>(kGetMainQuest, New<RQ::GetQuestRequestData>(myLevel));
}

// Forwards to the static form, so both entry points share one row and one twin. A change belongs
// in the static form.
RecordAnswer<RS::GetQuestsResponseData> C_ApiManager::GetDailyQuest() { return StaticGetDailyQuest(); }

RecordAnswer<RS::GetQuestsResponseData> C_ApiManager::StaticGetDailyQuest() {
  // The level is read when the request is built, not when the quests were last fetched, so a level
  // gained since then counts. The twin takes no level at all.
  return Call<Ref<RS::GetQuestsResponseData>>(kStaticGetDailyQuest, New<RQ::GetQuestRequestData>(PlayerLevel()),
                                              [] { return DB::GetDailyQuest(); });
}

RecordAnswer<RS::ChangeDailyQuestResponseData> C_ApiManager::ChangeDailyQuest(
    Ref<RQ::ChangeDailyQuestRequestData> arg1) {
  // A plain pass-through: the record reaches Call unchanged, and with no twin a failed call is not
  // made good on the device.
  return Call<Ref<RS::ChangeDailyQuestResponseData>>(kChangeDailyQuest, arg1);
}

RecordAnswer<RS::ClaimQuestResponseData> C_ApiManager::ClaimMainQuest(Ref<RQ::ClaimQuestRequestData> arg1) {
  return Call<Ref<RS::ClaimQuestResponseData>>(kClaimMainQuest, arg1);
}

RecordAnswer<RS::ClaimQuestResponseData> C_ApiManager::ClaimDailyQuest(Ref<RQ::ClaimQuestRequestData> arg1) {
  return Call<Ref<RS::ClaimQuestResponseData>>(kClaimDailyQuest, arg1);
}

RecordAnswer<RS::ClaimQuestResponseData> C_ApiManager::ClaimBigQuest(Ref<RQ::ClaimQuestRequestData>) {
  // The parameter is unnamed because its contents are not used. The body is built from the weapon
  // IDs read at this moment, so whatever the caller puts in its record does not reach the server.
  return Call<Ref<RS::ClaimQuestResponseData>>(kClaimBigQuest,
                                               New<RQ::ClaimRewardsBigQuestRequestData>(ApiAccountReads::WeaponIds()));
}

// Runs the steps by hand instead of through Call, because a token test has to sit between the
// first post and the second. The order is route, token, envelope, post, and then at most one
// repeat.
CodeAnswer C_ApiManager::UnlockDailyQuest(Ref<RQ::UnlockDailyQuestRequestData> arg) {
  const PathRow& row = kUnlockDailyQuest;
  // Kept as a lambda because two exits use it: the device route below and the case where no new
  // token can be had.
  auto twin = [&] { return DB::UnlockDailyQuest(arg); };
  using Meaning = RequestResponeHandler::ReplyMeaning;
  // Decided before any token work or post, so a call answered on the device sends nothing from
  // here.
  if (RouteOf(row) == CallRoute::Device) return twin();
  TokenStep(row.call.steps);
  // Built after the token step, so that the token is settled before anything is posted.
  nlohmann::json envelope = Envelope(row.call.steps, arg);
  nlohmann::json reply = Send(row, &envelope);
  if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) {
    // The token was refused: a failed token request is asked once more, and when it fails
    // again the device answers instead.
    GetAccessToken(false);
    // kNoReply in place of a token marks a failed token request. If the first request succeeds,
    // the second is skipped and the post is repeated. If both fail, the twin answers and nothing
    // more is posted.
    if (AccessToken() == RequestResponeHandler::kNoReply) {
      GetAccessToken(false);
      if (AccessToken() == RequestResponeHandler::kNoReply) return twin();
    }
    // The envelope is built afresh from arg, since the first one was already handed to Send
    // through a pointer and need not be unchanged.
    envelope = Envelope(row.call.steps, arg);
    reply = Send(row, &envelope);
  }
  // The server's answer goes to the caller, a failure of its own too (its code says which).
  const Meaning meaning = RequestResponeHandler::MeaningOf(reply);
  // The meaning is taken again because reply may now hold the second answer. If that one is
  // refused as well, the meaning is still TokenRefused and the caller gets null: there is no third
  // post and no answer from the twin.
  if (meaning != Meaning::Answered && meaning != Meaning::ServerFailed) return nullptr;
  return Decode<AnyObject>(row.call.steps, reply);
}

RecordAnswer<RS::GetEventsResponseData> C_ApiManager::GetPlayerOffer() {
  // The row's path is GetEvents, so offers arrive as an events record, and the twin has to return
  // that same type.
  return Call<Ref<RS::GetEventsResponseData>>(kGetPlayerOffer, nullptr, [] { return DB::GetPlayerOffer(); });
}

CodeAnswer C_ApiManager::UpdateEventLastShow(Ref<RQ::UpdateEventLastShowRequestData> req) {
  return Call<AnyObject>(kUpdateEventLastShow, req);
}

RecordAnswer<RS::ClaimInviteCycleResponseData> C_ApiManager::ClaimInviteCycle(
    Ref<RQ::ClaimInviteCycleRequestData> arg1) {
  return Call<Ref<RS::ClaimInviteCycleResponseData>>(kClaimInviteCycle, arg1);
}

RecordAnswer<RS::ClaimInviteCycleResponseData> C_ApiManager::ClaimSoloCycle(Ref<RQ::ClaimInviteCycleRequestData> arg1) {
  // Takes and returns the same types as ClaimInviteCycle, so mixing up the two rows would still
  // compile.
  return Call<Ref<RS::ClaimInviteCycleResponseData>>(kClaimSoloCycle, arg1);
}

RecordAnswer<RS::GetFriendResponseData> C_ApiManager::GetFriend(Ref<RQ::GetFriendRequestData> arg1) {
  // The server call carries no request record. Only the twin reads arg1.
  return Call<Ref<RS::GetFriendResponseData>>(kGetFriend, nullptr, [&] { return DB::GetFriend(arg1); });
}

RecordAnswer<RS::AddFriendResponseData> C_ApiManager::AddFriend(Ref<RQ::AddFriendRequestData> arg1) {
  return Call<Ref<RS::AddFriendResponseData>>(kAddFriend, arg1);
}
