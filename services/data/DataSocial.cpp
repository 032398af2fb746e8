// Mail, social link and new-item markers; world, country and friend boards; friends and invites;
// the slot machine with its live winners board, and the region.
#include <algorithm>
#include <cctype>
#include <exception>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Workers.h"
#include "services/SignalRHub.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataCache.h"
#include "services/data/DataManagerSockets.h"
#include "services/offline/C_LocalDatabaseManager.h"

using namespace services_detail;
using DM = C_DataManager;
using Rows = List<Ref<CM::PlayerInfoLeaderboard>>;

namespace {

// The mail cache rule: fetch while empty, or while it holds an offline answer and the device is
// online; keep whatever came.
template <class Cache, class Call>
Cache FetchMail(Cache& cache, Call call) {
  C_LocalDatabaseManager::SendLocalData2();
  {
    // StoreLock covers just the cache check and the later store, not the server call between them,
    // so other threads can use the store during the round trip. Two callers that both find the
    // cache empty may both fetch, and the later answer stays.
    std::lock_guard lock(DM::StoreLock());
    // An online answer is returned at any time. An offline answer (IsLocal) is returned only while
    // there is no internet; once the device is back online it falls through to a new fetch.
    if (cache && !(cache->IsLocal && !ConfigDataHelper::NoInternet())) return cache;
  }
  auto answer = call();
  std::lock_guard lock(DM::StoreLock());
  // A null answer is stored too. That leaves the cache empty, so the next call tries the server
  // again.
  cache = answer;
  return cache;
}

// Applies `mark` to each cached mail with this id. The result says whether there was a non-empty
// list to search, not whether a mail matched, so callers publish their change event even when the
// id is unknown.
template <class Mails, class Mark>
bool MarkMails(const Mails& cache, const Str& id, Mark mark) {
  if (!cache || !cache->Data || !cache->Data->Mails || cache->Data->Mails->empty()) return false;
  for (const auto& mail : *cache->Data->Mails)
    if (mail && mail->MailObjectID == id) mark(mail);
  return true;
}

// The rolled quantities of a claim, copied onto the rewards in order.
void CopyQuantities(const List<Ref<CM::RewardItem>>& reward, const RecordAnswer<RS::ClaimRewardsResponseData>& claim) {
  if (!reward || !claim || !claim->Data || !claim->Data->QuantityReward) return;
  const List<int32_t>& rolled = claim->Data->QuantityReward;
  // The shorter list sets the limit. With rolled {5, 10} and three rewards, the first two become 5
  // and 10 and the third keeps its quantity. A null reward is skipped but still uses up its
  // position, so later pairs stay aligned.
  for (size_t i = 0; i < rolled->size() && i < reward->size(); ++i)
    if ((*reward)[i]) (*reward)[i]->Quantity = (*rolled)[i];
}

// Returns the mail object held in the cache, not a copy, so what a caller writes through it is
// seen by later readers of the cached list. Null when the list is missing or no id matches.
template <class Mails>
Ref<CM::MailReward> FirstMail(const Mails& cache, const Str& id) {
  if (!cache || !cache->Data || !cache->Data->Mails) return nullptr;
  for (const auto& mail : *cache->Data->Mails)
    if (mail && mail->MailObjectID == id) return mail;
  return nullptr;
}

std::string Lower(std::string s) {
  // The character is taken as unsigned char because std::tolower is undefined for negative values
  // other than EOF, which a plain char above 127 can become. The conversion works byte by byte, so
  // multi-byte UTF-8 letters are not folded as whole characters.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Replaces the first row with the same account id, or appends the row when `append` is set.
void Put(const Rows& list, const Ref<CM::PlayerInfoLeaderboard>& row, bool append) {
  if (!row) return;
  for (auto& r : *list)
    if (r && r->AccountId == row->AccountId) {
      // `r` is a reference into the list, so the new row takes over the old row's position and the
      // order on screen does not change.
      r = row;
      return;
    }
  if (append) list->push_back(row);
}

// Unlike Put, this accepts a null list, which lets callers pass a `Friends` or `Leaderboards`
// field without testing it first.
Ref<CM::PlayerInfoLeaderboard> FindRow(const Rows& list, const Str& accountId) {
  if (!list) return nullptr;
  for (const auto& r : *list)
    if (r && r->AccountId == accountId) return r;
  return nullptr;
}

}  // namespace

// ---- mail

RecordAnswer<RS::GetMailNewsResponseData> C_DataManager::GetMailNews() {
  return FetchMail(GetMailNewsResponseData, [&] { return SocketI ? SocketI->GetMailNews.Call() : nullptr; });
}

RecordAnswer<RS::GetMailRewardResponseData> C_DataManager::GetMailRewards() {
  return FetchMail(GetMailRewardsResponseData, [&] { return SocketI ? SocketI->GetMailRewards.Call() : nullptr; });
}

RecordAnswer<RS::GetMailPurchaseResponseData> C_DataManager::GetMailPurchases() {
  // Set inside the fetch callback, so it tells a server call made now from a cache hit.
  // HavePurchase is raised only after a real fetch that returned at least one mail, and this
  // method never lowers it.
  bool fresh = false;
  auto answer = FetchMail(GetMailPurchaseResponseData, [&] {
    fresh = true;
    return SocketI ? SocketI->GetMailPurchases.Call() : nullptr;
  });
  if (fresh && answer && answer->Data && answer->Data->Mails && !answer->Data->Mails->empty() && Config::PlayerData)
    Config::PlayerData->HavePurchase = true;
  return answer;
}

// A news mail counts as opened once it is read. Reward and purchase mails use two flags instead:
// reading sets WasRead, and WasOpened waits for the claim.
CodeAnswer C_DataManager::ReadMailNews(Str MailObjectID) {
  return Request(
      {ApplyLock::Store},
      [&] { return ReadMailNewsResponseData = SocketI ? SocketI->ReadMailNews.Call(MailObjectID) : nullptr; },
      [&](const auto&) {
        if (MarkMails(GetMailNewsResponseData, MailObjectID, [](const auto& m) { m->WasOpened = true; }) && SocketO)
          SocketO->OnMailNewsResponseDataChange.Publish(GetMailNewsResponseData);
      });
}

CodeAnswer C_DataManager::ReadMailRewards(Str MailObjectID) {
  return Request(
      {ApplyLock::Store},
      [&] { return ReadMailRewardsResponseData = SocketI ? SocketI->ReadMailRewards.Call(MailObjectID) : nullptr; },
      [&](const auto&) {
        if (MarkMails(GetMailRewardsResponseData, MailObjectID, [](const auto& m) { m->WasRead = true; }) && SocketO)
          SocketO->OnMailRewardsResponseDataChange.Publish(GetMailRewardsResponseData);
      });
}

CodeAnswer C_DataManager::ReadMailPurchases(Str MailObjectID) {
  return Request(
      {ApplyLock::Store},
      [&] { return ReadMailPurchasesResponseData = SocketI ? SocketI->ReadMailPurchases.Call(MailObjectID) : nullptr; },
      [&](const auto&) {
        if (MarkMails(GetMailPurchaseResponseData, MailObjectID, [](const auto& m) { m->WasRead = true; }) && SocketO)
          SocketO->OnMailPurchasesResponseDataChange.Publish(GetMailPurchaseResponseData);
      });
}

// The claim marks the mail as opened and tells listeners, then writes the rolled quantities into
// the cached mail's own rewards, so the cached mail shows what was really granted instead of the
// amounts it was delivered with.
RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ClaimMailRewards(Str MailObjectID) {
  return Request(
      {ApplyLock::Store},
      [&] { return ClaimMailRewardsResponseData = SocketI ? SocketI->ClaimMailRewards.Call(MailObjectID) : nullptr; },
      [&](const auto& answer) {
        if (MarkMails(GetMailRewardsResponseData, MailObjectID, [](const auto& m) { m->WasOpened = true; }) && SocketO)
          SocketO->OnMailRewardsResponseDataChange.Publish(GetMailRewardsResponseData);
        if (Ref<CM::MailReward> mail = FirstMail(GetMailRewardsResponseData, MailObjectID))
          CopyQuantities(mail->Reward, answer);
      });
}

RecordAnswer<RS::ClaimRewardsResponseData> C_DataManager::ClaimMailPurchases(Str MailObjectID) {
  return Request(
      {ApplyLock::Store},
      [&] {
        return ClaimMailPurchasesResponseData = SocketI ? SocketI->ClaimMailPurchases.Call(MailObjectID) : nullptr;
      },
      [&](const auto& answer) {
        if (MarkMails(GetMailPurchaseResponseData, MailObjectID, [](const auto& m) { m->WasOpened = true; }) && SocketO)
          SocketO->OnMailPurchasesResponseDataChange.Publish(GetMailPurchaseResponseData);
        Ref<CM::MailReward> mail = FirstMail(GetMailPurchaseResponseData, MailObjectID);
        if (mail && mail->Reward) CopyQuantities(mail->Reward, answer);
      });
}

// ---- social link

RecordAnswer<RS::LinkDeviceToSocialResponseData> C_DataManager::LinkDeviceToSocial(Str socialID, Str email,
                                                                                   CE::ConnectSocialType type) {
  // The apply step takes no lock here because UpdateAccountInfo, which changes the cached account,
  // locks the store itself.
  return Request(
      {.lock = ApplyLock::Own, .replay = false},
      [&] {
        return LinkDeviceToSocialResponseData =
                   SocketI ? SocketI->LinkDeviceToSocial.Call(socialID, email, type) : nullptr;
      },
      [&](const auto&) { LinkSocialSuccess(type, socialID); });
}

void C_DataManager::LinkSocialSuccess(CE::ConnectSocialType type, Str socialID) {
  UpdateQuest_ConnectSocial(type);
  UpdateAccountInfo(socialID, type);
}

void C_DataManager::UpdateAccountInfo(Str socialID, CE::ConnectSocialType type) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  // Besides the player's own account there may be a row for it in the cached accounts list. That
  // row is found by nickname, the first match winning, and stays null when the list is absent or
  // has no such name.
  Ref<CM::UserInfo> entry;
  if (GetAccountsResponseData && GetAccountsResponseData->Data && GetAccountsResponseData->Data->UserInfos)
    for (const Ref<CM::UserInfo>& u : *GetAccountsResponseData->Data->UserInfos)
      if (u && u->Name == info->NickName) {
        entry = u;
        break;
      }
  // The member pointers choose which id field to write, so one lambda serves all three networks.
  // The player's own account is always updated; the accounts list is written and published only
  // when a matching row was found.
  auto link = [&](Str CM::AccountInfo::*own, Str CM::UserInfo::*listed) {
    (*info).*own = socialID;
    if (!entry) return;
    (*entry).*listed = socialID;
    if (SocketO) SocketO->OnAccountsDataChange.Publish(GetAccountsResponseData);
  };
  switch (type) {
    case CE::ConnectSocialType::Facebook:
      link(&CM::AccountInfo::FacebookID, &CM::UserInfo::FacebookID);
      // Only a Facebook link also publishes the account itself. The id written just above is the
      // one NotConnectFacebook reads, so from here on GetLeaderboardFriend may ask the server.
      if (SocketO) SocketO->OnAccountDataChange.Publish(GetAccountResponseData);
      break;
    case CE::ConnectSocialType::Google:
      link(&CM::AccountInfo::GoogleID, &CM::UserInfo::GoogleID);
      break;
    case CE::ConnectSocialType::GameCenter:
      link(&CM::AccountInfo::GameCenterID, &CM::UserInfo::GameCenterID);
      break;
    // Other connection types leave the cached account untouched.
    default:
      break;
  }
}

// ---- new-item markers

void C_DataManager::SetAccessoryNotify(Ref<AccessoryCellDto> item, bool isNew, bool isOnUpgrade) {
  if (!item) return;
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = GetAccountData();
  if (!account || !account->AccessoryInfos) return;
  auto& list = *account->AccessoryInfos;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a && a->ObjectID == item->ObjectID; });
  if (it == list.end()) return;
  // On an upgrade the accessory is removed from the cached account list altogether and `isNew` is
  // ignored. Otherwise only its marker changes. The iterator is invalid after the erase, so
  // nothing may use it past this point.
  if (isOnUpgrade)
    list.erase(it);
  else
    (*it)->IsNew = isNew;
}

void C_DataManager::ClearAccessoryNotify() {
  std::lock_guard lock(StoreLock());
  Ref<RS::GetAccountResponseData> account = GetAccountData();
  if (!account || !account->AccessoryInfos) return;
  for (const auto& a : *account->AccessoryInfos)
    if (a) a->IsNew = false;
}

// Sets the marker on the first ticket whose Id equals the cell's ID. Without a fetched backpack,
// or without a match, nothing changes.
void C_DataManager::SetTicketNotify(Ref<BoosterCellDto> item, bool isNew) {
  if (!item) return;
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data ||
      !GetBackpackItemsResponseData->Data->TicketInfos)
    return;
  for (const auto& t : *GetBackpackItemsResponseData->Data->TicketInfos)
    if (t && t->Id == item->ID) {
      t->IsNew = isNew;
      return;
    }
}

void C_DataManager::ClearTicketNotify() {
  std::lock_guard lock(StoreLock());
  if (!GetBackpackItemsResponseData || !GetBackpackItemsResponseData->Data ||
      !GetBackpackItemsResponseData->Data->TicketInfos)
    return;
  for (const auto& t : *GetBackpackItemsResponseData->Data->TicketInfos)
    if (t) t->IsNew = false;
}

// Reports whether some map in the cached progress has a non-zero stage value. Entries that exist
// with the value 0 do not count, and missing account data gives false.
bool C_DataManager::HavePlayCampaign() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info || !info->Progress) return false;
  for (const auto& [map, stages] : *info->Progress)
    if (stages != 0) return true;
  return false;
}

void C_DataManager::VerifyQuanlity(List<Ref<CM::RewardItem>> reward,
                                   RecordAnswer<RS::ClaimRewardsResponseData> tempResponseData) {
  // The quantities must be copied first, because AddItemProcess works on the same reward objects
  // and would otherwise see the amounts from before the roll. With a null response the rewards
  // keep their quantities and the local flag passed on is false.
  CopyQuantities(reward, tempResponseData);
  AddItemProcess(reward, tempResponseData && tempResponseData->IsLocal);
}

// ---- leaderboards

namespace {

// One paged board (world or country): the cached page goes into the held answer; a fresh OK page
// with rows is cached under its key.
template <class Fetch>
RecordAnswer<RS::GetLeaderboardResponseData> Board(RecordAnswer<RS::GetLeaderboardResponseData>& held,
                                                   const Map<int32_t, Ref<RS::GetLeaderboardResponseData>>& cache,
                                                   int32_t score, Fetch fetch) {
  C_LocalDatabaseManager::SendLocalData2();
  {
    std::lock_guard lock(DM::StoreLock());
    // The page cache is consulted only once some answer is held. While `held` is null, whether
    // before the first request or after a null answer, the call goes to the server even if the
    // page is cached.
    if (held)
      if (const Ref<RS::GetLeaderboardResponseData>* page = cache->Find(score)) {
        // A cache hit answers OK with the cached page, whatever became of the last request.
        auto answer = New<HttpResponse<Ref<RS::GetLeaderboardResponseData>>>();
        answer->ReturnCode = ReturnCode::OK;
        answer->Data = *page;
        // A new answer object is built for each hit, so an earlier answer still in a caller's
        // hands keeps its own code and data. Only the page itself is shared.
        held = answer;
        return held;
      }
  }
  // The request runs without StoreLock, which is taken again only to store and complete the
  // answer.
  RecordAnswer<RS::GetLeaderboardResponseData> answer = fetch();
  std::lock_guard lock(DM::StoreLock());
  // Failed answers are held as well, but the test below keeps them out of the page cache, so the
  // same score is requested again next time.
  held = answer;
  if (!IsOk(answer) || !answer->Data) return answer;
  // The player's points come from the separately fetched rank info, from the first item whose
  // Score equals this board's key. Without such an item the page keeps the PlayerInfo it arrived
  // with.
  if (DM::GetShoreholdRankInfoResponseData && DM::GetShoreholdRankInfoResponseData->Data &&
      DM::GetShoreholdRankInfoResponseData->Data->Data)
    for (const Ref<RS::GetShoreholdRankInfoItem>& item : *DM::GetShoreholdRankInfoResponseData->Data->Data) {
      if (!item || item->Score != score) continue;
      Ref<ExtendedPlayerData> player = Config::PlayerData;
      // The server may send a page without the player's own row. One is then built from the local
      // player data, so the points below have somewhere to go. If there is no local player either,
      // PlayerInfo stays null.
      if (!answer->Data->PlayerInfo && player) {
        auto own = New<CM::PlayerInfoLeaderboard>();
        own->DisplayName = player->AccountName;
        own->AvatarURL = Str();
        own->CountryName = player->Region;
        own->Rank = -1;
        own->Level = player->AccountLevel;
        own->AccountId = player->AccountID;
        own->State = CE::FriendType::None;
        own->Online = true;
        own->AvatarId = player->AvatarId;
        own->BorderId = player->BorderId;
        answer->Data->PlayerInfo = own;
      }
      if (answer->Data->PlayerInfo) answer->Data->PlayerInfo->RankPoint = item->Point;
      break;
    }
  // The completed page is what gets cached, so later hits already carry the player's row and
  // points. A page without a row list is returned but not cached.
  if (answer->Data->Leaderboards) cache->Set(score, answer->Data);
  return answer;
}

}  // namespace

RecordAnswer<RS::GetLeaderboardResponseData> C_DataManager::GetLeaderboardWorld(int32_t score) {
  return Board(GetLeaderboardWorldResponseData, GetLeaderboardWorldCache, score,
               [&] { return SocketI ? SocketI->GetLeaderboardWorld.Call(score) : nullptr; });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_DataManager::GetLeaderboardCountry(int32_t score, Str region) {
  return Board(GetLeaderboardCountryResponseData, GetLeaderboardCountryCache, score,
               [&] { return SocketI ? SocketI->GetLeaderboardCountry.Call(score, region) : nullptr; });
}

RecordAnswer<RS::GetLeaderboardResponseData> C_DataManager::GetLeaderboardFriend(List<Str> friendList) {
  C_LocalDatabaseManager::SendLocalData2();
  // Without a linked Facebook account no request is made and the held answer, possibly null, is
  // returned. Once an answer is held, `friendList` is no longer looked at.
  if (GetLeaderboardFriendResponseData || NotConnectFacebook()) return GetLeaderboardFriendResponseData;
  GetLeaderboardFriendResponseData = SocketI ? SocketI->GetLeaderboardFriend.Call(friendList) : nullptr;
  return GetLeaderboardFriendResponseData;
}

bool C_DataManager::NotConnectFacebook() {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  // Missing account data counts as not connected.
  return !info || info->FacebookID.IsNullOrEmpty();
}

// Searches the friend list, then the last search result, then the friend leaderboard. The first
// hit wins, so an account found in several of them is shown with its friend list row.
Ref<CM::PlayerInfoLeaderboard> C_DataManager::GetPlayerInfo(Str accountId) {
  std::lock_guard lock(StoreLock());
  if (GetFriendResponseData && GetFriendResponseData->Data)
    if (auto row = FindRow(GetFriendResponseData->Data->Friends, accountId)) return row;
  if (SearchFriendResponseData && SearchFriendResponseData->Data)
    if (auto row = FindRow(SearchFriendResponseData->Data->Friends, accountId)) return row;
  if (GetLeaderboardFriendResponseData && GetLeaderboardFriendResponseData->Data)
    return FindRow(GetLeaderboardFriendResponseData->Data->Leaderboards, accountId);
  return nullptr;
}

// ---- friends

RecordAnswer<RS::GetFriendResponseData> C_DataManager::GetFriend(Ref<RQ::GetFriendRequestData> arg1) {
  try {
    // lock_Friend is held across the server call, so callers arriving together wait and then find
    // the first one's answer in the cache instead of each sending a request. StoreLock is always
    // taken after it here; taking the two in the opposite order elsewhere could deadlock.
    std::lock_guard guard(lock_Friend);
    {
      std::lock_guard lock(StoreLock());
      if (GetFriendResponseData && (!GetFriendResponseData->IsLocal || ConfigDataHelper::NoInternet()))
        return GetFriendResponseData;
    }
    auto answer = SocketI ? SocketI->GetFriend.Call(arg1) : nullptr;
    std::lock_guard lock(StoreLock());
    GetFriendResponseData = answer;
    return answer;
  } catch (const std::exception&) {
    // An exception from the request ends as a null result, and the cached friend list stays as it
    // was.
    return nullptr;
  }
}

void C_DataManager::OnGetFriend() {
  // The lambdas hold this reference so that the manager stays alive until the worker and its
  // follow-up have finished.
  Ref<C_DataManager> self(std::static_pointer_cast<C_DataManager>(shared_from_this()));
  Workers::Run([self] {
    return self->SocketI ? self->SocketI->GetFriend.Call(nullptr) : nullptr;
  }).Then([self](const RecordAnswer<RS::GetFriendResponseData>& value) { self->OnGetFriendSuccess(value); });
}

void C_DataManager::OnGetFriendSuccess(RecordAnswer<RS::GetFriendResponseData> value) {
  // A null answer is dropped here, so a failed refresh does not wipe the friend list already held.
  if (!value) return;
  Rows friends;
  {
    std::lock_guard lock(StoreLock());
    GetFriendResponseData = value;
    friends = value->Data ? value->Data->Friends : nullptr;
  }
  if (!friends) return;
  // The hub is called outside StoreLock so that a slow call does not block the store. Its
  // exceptions are swallowed because the online query is optional: the new list must still be
  // published below.
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) {
    try {
      auto ids = NewList<Str>();
      for (const auto& f : *friends)
        if (f) ids->push_back(f->AccountId);
      hub->GetUserOnline(ids);
    } catch (const std::exception&) {
    }
  }
  std::lock_guard lock(StoreLock());
  // Rows already in the search result are replaced by their fresh versions, and no new ones are
  // added. UpdateListSearchFriend locks StoreLock again on this thread, so the lock has to be
  // recursive.
  UpdateListSearchFriend(nullptr, friends);
  if (SocketO) SocketO->OnFriendChange.Publish(friends, nullptr, true);
}

RecordAnswer<RS::SearchFriendResponseData> C_DataManager::SearchFriend(Ref<RQ::SearchFriendRequestData> arg1,
                                                                       int32_t tab) {
  // Tab 0 searches on the server. Tabs 1 and 2 filter the cached friend list by state, and other
  // values return the last result unchanged.
  if (tab == 0) {
    auto answer = SocketI ? SocketI->SearchFriend.Call(arg1) : nullptr;
    std::lock_guard lock(StoreLock());
    return SearchFriendResponseData = answer;
  }
  std::lock_guard lock(StoreLock());
  if (tab != 1 && tab != 2) return SearchFriendResponseData;
  // Before any friend list was fetched the device-side search finds nobody.
  CE::FriendType state = tab == 1 ? CE::FriendType::Acept : CE::FriendType::Request;
  // Both sides are lowered, so the match ignores ASCII case and may sit anywhere in the name: "an"
  // finds "Dana" and "ANNA". An empty or missing query is found in every name, so it lists all
  // friends of the chosen state.
  std::string query = Lower(arg1 ? arg1->FriendName.ValueOr("") : std::string());
  auto found = NewList<Ref<CM::PlayerInfoLeaderboard>>();
  if (GetFriendResponseData && GetFriendResponseData->Data && GetFriendResponseData->Data->Friends)
    for (const auto& f : *GetFriendResponseData->Data->Friends)
      if (f && f->State == state && Lower(f->DisplayName.ValueOr("")).find(query) != std::string::npos)
        found->push_back(f);
  auto answer = New<HttpResponse<Ref<RS::SearchFriendResponseData>>>();
  answer->ReturnCode = ReturnCode::OK;
  answer->IsLocal = false;
  answer->Data = New<RS::SearchFriendResponseData>();
  answer->Data->Friends = found;
  return SearchFriendResponseData = answer;
}

RecordAnswer<RS::AddFriendResponseData> C_DataManager::AddFriend(Ref<RQ::AddFriendRequestData> arg1) {
  return Request(
      {.lock = ApplyLock::Store, .replay = false}, [&] { return SocketI ? SocketI->AddFriend.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        // `answer` is used without a null test, so this relies on Request running the step only
        // when there is an answer.
        if (!answer->Data) return;
        UpdateListFriend(answer->Data->Friend, answer->Data->Friends);
        // Both lists are updated, since the same account can be on display in each: the friend
        // list gains missing rows, while the search result only has its existing rows refreshed.
        UpdateListSearchFriend(answer->Data->Friend, answer->Data->Friends);
      });
}

RecordAnswer<RS::UnFriendResponseData> C_DataManager::UnFriend(Ref<RQ::UnFriendRequestData> arg1) {
  return Request(
      {.lock = ApplyLock::Store, .replay = false}, [&] { return SocketI ? SocketI->UnFriend.Call(arg1) : nullptr; },
      [&](const auto& answer) {
        if (!GetFriendResponseData || !GetFriendResponseData->Data || !GetFriendResponseData->Data->Friends) return;
        Rows& friends = GetFriendResponseData->Data->Friends;
        List<Str> ids = answer->Data ? answer->Data->friendIds : nullptr;
        // The ids returned by the server decide which friends go. Only when it sends none is the
        // requested FriendID removed, so a request for "a" answered with {"b", "c"} drops b and c.
        if (ids && !ids->empty())
          std::erase_if(*friends, [&](const auto& f) {
            return f && std::find(ids->begin(), ids->end(), f->AccountId) != ids->end();
          });
        else
          std::erase_if(*friends, [&](const auto& f) { return f && arg1 && f->AccountId == arg1->FriendID; });
        if (SocketO) SocketO->OnFriendChange.Publish(friends, nullptr, false);
      });
}

Rows C_DataManager::FindAnonymous(Ref<RQ::FindAnonymousRequestData> arg1) {
  // Without ids no request is sent and the call simply returns the rows gathered so far.
  if (arg1 && arg1->AnonymousIds && !arg1->AnonymousIds->empty()) {
    auto answer = SocketI ? SocketI->FindAnonymous.Call(arg1) : nullptr;
    std::lock_guard lock(StoreLock());
    if (IsOk(answer) && answer->Data && answer->Data->Friends)
      for (const auto& row : *answer->Data->Friends)
        if (row && !FindRow(Anonymous, row->AccountId)) Anonymous->push_back(row);
  }
  std::lock_guard lock(StoreLock());
  std::erase_if(*Anonymous, [](const auto& r) { return !r; });
  return Anonymous;
}

void C_DataManager::OnUpdateUserStatus(int32_t arg1, Str arg2) {
  std::lock_guard lock(StoreLock());
  // Status 4 is applied to the anonymous rows and status 3 to the friend list; other values do
  // nothing. Rows are only ever switched to online here.
  if (arg1 == 4) {
    // Before any anonymous partner was looked up there is no list to mark.
    if (!Anonymous) return;
    for (const auto& r : *Anonymous)
      if (r && r->AccountId == arg2 && !r->Online) {
        r->Online = true;
        return;
      }
  } else if (arg1 == 3 && GetFriendResponseData) {
    if (!GetFriendResponseData->Data) GetFriendResponseData->Data = New<RS::GetFriendResponseData>();
    if (!GetFriendResponseData->Data->Friends)
      GetFriendResponseData->Data->Friends = NewList<Ref<CM::PlayerInfoLeaderboard>>();
    // Listeners are notified only when a row really changes. A friend already marked online, or an
    // unknown id, causes no event.
    for (const auto& f : *GetFriendResponseData->Data->Friends)
      if (f && f->AccountId == arg2 && !f->Online) {
        f->Online = true;
        if (SocketO) SocketO->OnFriendChange.Publish(GetFriendResponseData->Data->Friends, nullptr, false);
        return;
      }
  }
}

RecordAnswer<RS::ClaimInviteCycleResponseData> C_DataManager::ClaimInviteCycle(
    Ref<RQ::ClaimInviteCycleRequestData> arg1) {
  return Request(
      {.lock = ApplyLock::Own, .replay = false},
      [&] { return SocketI ? SocketI->ClaimInviteCycle.Call(arg1) : nullptr; },
      [&](const auto&) {
        // The answer is not kept in the manager. Listeners get a bare signal without data.
        if (SocketO) SocketO->OnInviteClaimedChange.Publish();
      });
}

RecordAnswer<RS::ClaimInviteCycleResponseData> C_DataManager::ClaimSoloCycle(
    Ref<RQ::ClaimInviteCycleRequestData> arg1) {
  return Request(
      {.lock = ApplyLock::Own, .replay = false}, [&] { return SocketI ? SocketI->ClaimSoloCycle.Call(arg1) : nullptr; },
      [&](const auto&) {
        if (SocketO) SocketO->OnSoloClaimedChange.Publish();
      });
}

void C_DataManager::UpdateListFriend(Ref<CM::PlayerInfoLeaderboard> Friend, Rows Friends) {
  std::lock_guard lock(StoreLock());
  // The missing levels are created one by one, so a friend can be added before any list was
  // fetched.
  if (!GetFriendResponseData) GetFriendResponseData = New<HttpResponse<Ref<RS::GetFriendResponseData>>>();
  if (!GetFriendResponseData->Data) GetFriendResponseData->Data = New<RS::GetFriendResponseData>();
  Rows& list = GetFriendResponseData->Data->Friends;
  if (!list) list = NewList<Ref<CM::PlayerInfoLeaderboard>>();
  // A non-empty `Friends` takes precedence and `Friend` is then ignored. The event carries the
  // single row only when just one was given; after a batch it passes null.
  if (Friends && !Friends->empty()) {
    for (const auto& row : *Friends) Put(list, row, true);
    if (SocketO) SocketO->OnFriendChange.Publish(list, nullptr, false);
  } else if (Friend) {
    Put(list, Friend, true);
    if (SocketO) SocketO->OnFriendChange.Publish(list, Friend, false);
  }
}

void C_DataManager::UpdateListSearchFriend(Ref<CM::PlayerInfoLeaderboard> Friend, Rows Friends) {
  std::lock_guard lock(StoreLock());
  if (!SearchFriendResponseData) SearchFriendResponseData = New<HttpResponse<Ref<RS::SearchFriendResponseData>>>();
  if (!SearchFriendResponseData->Data) SearchFriendResponseData->Data = New<RS::SearchFriendResponseData>();
  Rows& list = SearchFriendResponseData->Data->Friends;
  if (!list) list = NewList<Ref<CM::PlayerInfoLeaderboard>>();
  // An empty search result has no rows to refresh, and new ones are never added here, so it ends
  // without an event.
  if (list->empty()) return;
  if (Friends && !Friends->empty()) {
    for (const auto& row : *Friends) Put(list, row, false);
    if (SocketO) SocketO->OnSearchFriendChange.Publish(list, nullptr);
  } else if (Friend) {
    Put(list, Friend, false);
    if (SocketO) SocketO->OnSearchFriendChange.Publish(list, Friend);
  }
}

// ---- slot machine and region

RecordAnswer<RS::SpinResponseData> C_DataManager::Spin(Ref<RQ::SpinRequestData> arg1) {
  // The response is stored before the apply step runs, because UpdateCurrencySpin reads the
  // outcome from SpinResponseData. Spins flagged Admob skip that step entirely.
  return Request(
      {ApplyLock::Own}, [&] { return SpinResponseData = SocketI ? SocketI->Spin.Call(arg1) : nullptr; },
      [&](const auto&) {
        if (arg1 && !arg1->Admob) UpdateCurrencySpin(arg1);
      });
}

void C_DataManager::UpdateCurrencySpin(Ref<RQ::SpinRequestData> arg1) {
  Ref<CM::SlotConfig> slot = ConfigDataHelper::GetSlotConfig();
  if (!slot || !arg1) return;
  // BetIndex comes from the request, so it is checked against the configured bets before use. An
  // index out of range skips the currency update but still lets the result check below run.
  if (slot->Bets && arg1->BetIndex >= 0 && arg1->BetIndex < static_cast<int32_t>(slot->Bets->size())) {
    auto gold = New<CM::Currency>();
    gold->CurrencyId = CE::CurrencyId::Gold;
    // The amount is the base price times the chosen bet: SpinGold 100 with Bets {1, 2, 5} and
    // BetIndex 2 gives 500. The cast comes before the multiplication so that an integer product is
    // formed in 64 bits.
    gold->Quantity = static_cast<int64_t>(slot->SpinGold) * (*slot->Bets)[arg1->BetIndex];
    UpdateCurrency(gold);
  }
  if (SpinResponseData && SpinResponseData->Data && SpinResponseData->Data->Result == 8)
    UpdateAvatarAndBorder(slot->RewardAvatarId);
}

void C_DataManager::UpdateAvatarAndBorder(int32_t RewardAvatarId) {
  std::lock_guard lock(StoreLock());
  Ref<CM::AccountInfo> info = CachedInfo();
  if (!info) return;
  if (!info->AvatarAndBorder) info->AvatarAndBorder = NewList<int32_t>();
  auto& owned = *info->AvatarAndBorder;
  // Id 0 stands for no reward, and an id already owned is not added twice.
  if (RewardAvatarId != 0 && std::find(owned.begin(), owned.end(), RewardAvatarId) == owned.end())
    owned.push_back(RewardAvatarId);
}

RecordAnswer<RS::SpinLeadearboardResponseData> C_DataManager::SpinLeaderBoard() {
  C_LocalDatabaseManager::SendLocalData2();
  auto request = New<RQ::SpinLeaderBoardRequestData>();
  if (SpinLeadearboardResponseData) {
    // With a board already held, the request still goes out with Get false, but its answer is
    // ignored. The held board is kept current by OnSpinJackpotNtf and OnSpinRewardNtf.
    request->Get = false;
    if (SocketI) SocketI->SpinLeaderBoard.Call(request);
    return SpinLeadearboardResponseData;
  }
  request->Get = true;
  auto answer = SocketI ? SocketI->SpinLeaderBoard.Call(request) : nullptr;
  std::lock_guard lock(StoreLock());
  return SpinLeadearboardResponseData = answer;
}

void C_DataManager::OnSpinJackpotNtf(int32_t obj) {
  std::lock_guard lock(StoreLock());
  if (SpinLeadearboardResponseData && SpinLeadearboardResponseData->Data)
    SpinLeadearboardResponseData->Data->Jackpot = static_cast<float>(obj);
}

void C_DataManager::OnSpinRewardNtf(Str Nickname, int32_t gold) {
  std::lock_guard lock(StoreLock());
  // Wins that arrive before the board was fetched are dropped.
  if (!SpinLeadearboardResponseData || !SpinLeadearboardResponseData->Data) return;
  auto& board = SpinLeadearboardResponseData->Data->Leaderboards;
  if (!board) board = NewList<Ref<RS::MLeaderboardAttribute>>();
  if (board->empty()) board->push_back(nullptr);
  Ref<CM::SlotConfig> slot = ConfigDataHelper::GetSlotConfig();
  if (!slot || !slot->Rewards) return;
  // From 1000 gold up the win is a jackpot and the entry's Id is the amount itself. Below that, Id
  // is the position of the amount in the configured rewards.
  bool jackpot = gold >= 1000;
  int32_t id = gold;
  if (!jackpot) {
    // With Rewards {5, 10, 20}, a win of 20 gets Id 2, while a win of 7 is not in the list and
    // leaves the board without a new entry.
    auto it = std::find(slot->Rewards->begin(), slot->Rewards->end(), gold);
    if (it == slot->Rewards->end()) return;
    id = static_cast<int32_t>(it - slot->Rewards->begin());
  }
  while (board->size() < 6) board->push_back(nullptr);
  auto entry = New<RS::MLeaderboardAttribute>();
  entry->Id = id;
  entry->Name = Nickname;
  entry->DateTime = DateTime::UtcNow();
  if (jackpot) {
    (*board)[0] = entry;
  } else if (id <= 7) {
    // Slots 1 to 4 hold the top wins. The new entry takes the first slot that is empty or has a
    // lower Id, and the old entry is overwritten, not moved down: with Ids 6, 5, 3 and an empty
    // slot, a win with Id 4 replaces the 3. Equal Ids are passed over.
    for (size_t i = 1; i <= 4; ++i)
      if (!(*board)[i] || (*board)[i]->Id < id) {
        (*board)[i] = entry;
        break;
      }
  }
  // On a six-slot board index 5 is the latest win. It is removed and the new entry is appended in
  // its place, so the size stays the same. A jackpot therefore appears both in slot 0 and at the
  // end.
  if (board->size() >= 6) board->erase(board->begin() + 5);
  board->push_back(entry);
  if (SocketO) SocketO->OnJackpotLeaderboardChanged.Publish(board);
}

RecordAnswer<RS::UpdateCountryResponseData> C_DataManager::UpdateRegion() {
  return Request(
      {ApplyLock::Store}, [&] { return SocketI ? SocketI->UpdateRegion.Call() : nullptr; },
      [&](const auto& answer) {
        Ref<CM::AccountInfo> info = CachedInfo();
        // Without data in the answer or a cached account there is nothing to update, and the old
        // region stays.
        if (!answer->Data || !info) return;
        info->Region = answer->Data->Name;
        // The local player data is given the same region along with the unchanged nickname, so it
        // agrees with the cached account.
        if (Config::PlayerData) Config::PlayerData->UpdateNameAndReion(info->NickName, info->Region, -1, -1);
      });
}
