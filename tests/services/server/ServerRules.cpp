/*
 * Answers the game's calls from rules run in memory: it draws daily and main quests, pays claims,
 * hands out mail and crates, and serves leaderboards, friends and offers read from two operator
 * files. Operations maps call names to members, and Counting wraps battle and upgrade operations
 * so that their successful answers feed Progress, which moves the quests that the claim calls
 * later pay. Quests, mails, crates and boards live in members of the object, while account changes
 * go through the local database under its store lock. Rewards for quests, mails, crates and
 * adverts go through Pay.
 */
#include "tests/services/server/ServerRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/ConfigDataHelper.h"
#include "services/RequestResponeHandler.h"
#include "services/offline/C_LocalDatabaseManager.h"

namespace replay_server {

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {

// The lock is held just long enough to copy the level out, so callers go on without it. With no
// account, or an account with no info, the level counts as 1 and quests can still be drawn.
int32_t AccountLevel() {
  std::lock_guard lock(DB::StoreLock());
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  return account && account->AccountInfo ? account->AccountInfo->Level : 1;
}

// Both ends are inclusive, and a LevelMax of 0 means no upper end: 5 to 10 is open at level 10 and
// closed at 11, while 5 to 0 is open from level 5 on. A null group is closed.
bool OpenAt(const Ref<CM::Quest>& group, int32_t level) {
  return group && group->LevelMin <= level && (group->LevelMax == 0 || level <= group->LevelMax);
}

// The first of `ids` whose attribute the level unlocks.
Ref<CM::QuestAttribute> FirstUnlocked(const List<int32_t>& ids, int32_t level, bool daily) {
  // The order of the list decides, not the highest level: with unlock levels 10, 1 and 3, an
  // account at level 5 gets the second attribute. Ids the config doesn't know are skipped.
  if (!ids) return nullptr;
  for (int32_t id : *ids) {
    Ref<CM::QuestAttribute> attribute =
        daily ? ConfigDataHelper::GetDailyQuestAttributeById(id) : ConfigDataHelper::GetMainQuestAttributeById(id);
    if (attribute && attribute->LevelUnlock <= level) return attribute;
  }
  return nullptr;
}

// The attribute is left out of the match on purpose of identity: a kind listed under an earlier
// attribute still counts as listed after the account's level rises, so it isn't drawn twice.
bool Listed(const std::vector<Ref<CM::QuestPlayer>>& list, int32_t group, int32_t kind) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Ref<CM::QuestPlayer>& q) { return q->ID == group && q->QuestInfoID == kind; });
}

// Pays a configured reward list to the account and answers the quantities paid, one per reward
// in order. A fixed reward pays its QuantityMin, or its Quantity when only that is set; a range
// is drawn as the device draws it.
List<int32_t> Pay(const List<Ref<CM::RewardItem>>& configured) {
  // The work is done on a copy because the steps below overwrite quantities, and the configured
  // list must stay as it is for the next claim.
  List<Ref<CM::RewardItem>> rewards = DB::CopyRewards(configured);
  for (const Ref<CM::RewardItem>& item : *rewards)
    if (item->QuantityMax == 0 && item->QuantityMin == 0) item->QuantityMin = item->Quantity;
  // Must run after the loop above, which moves a lone Quantity into QuantityMin: a reward with
  // Quantity 50 and no range goes in here with a minimum of 50. The Quantity read back afterwards
  // is the amount that is both paid and reported.
  DB::SetRewardQuantity(rewards, 0);
  auto paid = NewList<int32_t>();
  for (const Ref<CM::RewardItem>& item : *rewards) {
    // Settled: the grant below pays QuantityMin and draws no second time.
    item->QuantityMin = item->Quantity;
    item->QuantityMax = 0;
    paid->push_back(item->Quantity);
  }
  DB::StaticAddItemProcess(rewards);
  return paid;
}

// Only MailObjectID is required, since claiming and reading find a mail by it. A missing title or
// message becomes empty text, a missing reward an empty list, and a missing LifeTimeDays 30 days.
Ref<CM::MailReward> ReadMail(const Json& post, DateTime received) {
  if (!post.is_object() || !post.contains("MailObjectID") || !post["MailObjectID"].is_string())
    throw std::invalid_argument("a mail needs a MailObjectID");
  auto rewards = post.contains("Reward") ? ser::FromApiJsonValue<List<Ref<CM::RewardItem>>>(post["Reward"])
                                         : NewList<Ref<CM::RewardItem>>();
  return New<CM::MailReward>(Str(post["MailObjectID"].get<std::string>()), Str(post.value("Title", "")),
                             Str(post.value("Message", "")), received,
                             TimeSpan::FromDays(post.value("LifeTimeDays", 30.0)), false, NewList<Str>(), rewards,
                             false, NewList<int32_t>());
}

// For operations that can't run without their record. It throws rather than returning null, both
// when the envelope's Data is null and when the row has the 'G' step, for which RequestOf reads no
// record.
template <class Req>
Ref<Req> Need(const PathRow& row, const Json& data) {
  Ref<Req> request = RequestOf<Req>(row, data);
  if (!request) throw std::invalid_argument("the call carries no request record");
  return request;
}

}  // namespace

ServerRules::ServerRules(const std::filesystem::path& mailbox, const std::filesystem::path& records) {
  // Comes before the mailbox check, because a missing mailbox file returns from the constructor
  // early and the records must be read either way.
  ReadRecords(records);
  if (!std::filesystem::exists(mailbox)) return;
  std::ifstream in(mailbox);
  // With exceptions turned off, a parse failure comes back as a discarded value, so broken text
  // and a document that isn't an array end in the same error naming the file.
  Json posts = Json::parse(in, nullptr, false);
  if (posts.is_discarded() || !posts.is_array()) throw std::runtime_error(mailbox.string() + ": not a list of mails");
  // One moment is taken for the whole list, so each mail's lifetime runs from the construction of
  // this object and not from a time in the file.
  const DateTime now = DateTime::UtcNow();
  for (const Json& post : posts) mails_.push_back(ReadMail(post, now));
}

// Each entry holds a plain pointer to this object, so the returned map must not be used after the
// object is gone.
std::map<std::string, Op> ServerRules::Operations() {
  auto bind = [this](Json (ServerRules::*op)(const PathRow&, const Json&)) {
    return Op([this, op](const PathRow& row, const Json& data) { return (this->*op)(row, data); });
  };
  return {
      {"StaticGetDailyQuest", bind(&ServerRules::GetDailyQuest)},
      {"GetMainQuest", bind(&ServerRules::GetMainQuest)},
      {"ClaimDailyQuest", bind(&ServerRules::ClaimDailyQuest)},
      {"ClaimMainQuest", bind(&ServerRules::ClaimMainQuest)},
      {"GetMailRewards", bind(&ServerRules::GetMailRewards)},
      {"ClaimMailRewards", bind(&ServerRules::ClaimMailRewards)},
      {"ReadMailRewards", bind(&ServerRules::ReadMailRewards)},
      {"UpdateRegion", bind(&ServerRules::UpdateRegion)},
      {"GetChest", bind(&ServerRules::GetChest)},
      {"OpenChest", bind(&ServerRules::OpenChest)},
      {"GetPlayerOffer", bind(&ServerRules::GetPlayerOffer)},
      {"GetLeaderboardWorld", bind(&ServerRules::GetLeaderboardWorld)},
      {"GetLeaderboardCountry", bind(&ServerRules::GetLeaderboardCountry)},
      {"GetLeaderboardFriend", bind(&ServerRules::GetLeaderboardFriend)},
      {"GetFriend", bind(&ServerRules::GetFriend)},
      {"AdRewardFreeGold", bind(&ServerRules::AdRewardFreeGold)},
      {"LogAd", bind(&ServerRules::LogAd)},
  };
}

// Wraps an operation so that its success also moves quests; a name that is neither the battle
// result nor one of the upgrades gets its operation back unchanged. The wrapper keeps its own copy
// of op but only a pointer to this object, which must outlive it.
Op ServerRules::Counting(const std::string& twin, Op op) {
  static const std::set<std::string> upgrades = {"UpgradeWeapon",    "UpgradeAllWeapon",    "UpgradeWeaponLevel",
                                                 "UpgradeTurret",    "UpgradeAllTurret",    "UpgradeTurretLevel",
                                                 "UpgradeSupporter", "UpgradeAllSupporter", "UpgradeSupporterLevel"};
  if (twin == "LocalBattleResult")
    return [this, op](const PathRow& row, const Json& data) { return CountKills(row, data, op); };
  if (upgrades.count(twin))
    return [this, op](const PathRow& row, const Json& data) { return CountUpgrade(row, data, op); };
  return op;
}

// ---- quests -------------------------------------------------------------------------------

void ServerRules::DrawDaily(int32_t level) {
  // Whole UTC days, by integer division: 36 hours' worth of ticks gives day 1. The list changes
  // when this number does, so the turn comes at midnight UTC and not 24 hours after the last draw.
  const int64_t today = DateTime::UtcNow().Ticks() / TimeSpan::TicksPerDay;
  if (today != dailyDay_) {
    // Finished, unfinished and claimed quests all go together, which also clears the claimed
    // marks, since a claimed daily quest is marked only on its entry in this list.
    daily_.clear();
    dailyDay_ = today;
  }
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
  if (!config || !config->DailyQuests) return;
  for (const Ref<CM::Quest>& group : *config->DailyQuests) {
    if (!OpenAt(group, level) || !group->ListQuest) continue;
    // A group already drawn today is left alone, so repeated calls keep its progress. A group that
    // opens when the account levels up during the day is still added.
    if (std::any_of(daily_.begin(), daily_.end(), [&](const auto& q) { return q->ID == group->Id; })) continue;
    for (int32_t kind : *group->ListQuest) {
      Ref<CM::QuestInfo> info = ConfigDataHelper::GetQuestInfoById(kind);
      Ref<CM::QuestAttribute> attribute = info ? FirstUnlocked(info->DailyAttributes, level, true) : nullptr;
      // A kind with nothing unlocked passes the turn to the next one, and the first that fits ends
      // the search, so a group gives at most one quest a day. A group where no kind fits is tried
      // again at the next draw.
      if (!attribute) continue;
      daily_.push_back(New<CM::QuestPlayer>(group->Id, kind, attribute->Id, 0, false, false, false));
      break;
    }
  }
}

// Unlike the daily draw, this lists every kind of an open group that qualifies, and nothing
// expires: a quest stays in main_ until it is claimed. Calling it again adds only what has become
// available since.
void ServerRules::DrawMain(int32_t level) {
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::GetGameConfig();
  if (!config || !config->MainQuests) return;
  for (const Ref<CM::Quest>& group : *config->MainQuests) {
    if (!OpenAt(group, level) || !group->ListQuest) continue;
    for (int32_t kind : *group->ListQuest) {
      // Claiming removes a quest from main_, so the claimed set is what keeps a paid quest from
      // being drawn again.
      if (claimedMain_.count({group->Id, kind}) || Listed(main_, group->Id, kind)) continue;
      Ref<CM::QuestInfo> info = ConfigDataHelper::GetQuestInfoById(kind);
      if (!info) continue;
      const List<int32_t>& needs = info->UnlockByOtherQuests;
      // Every prerequisite kind must have been claimed, not merely done. The set is keyed by kind
      // alone and Claim fills it for daily quests too, so a claim in either list counts. A null or
      // empty list asks for nothing.
      if (needs && !std::all_of(needs->begin(), needs->end(), [&](int32_t k) { return claimedKinds_.count(k) > 0; }))
        continue;
      if (Ref<CM::QuestAttribute> attribute = FirstUnlocked(info->MainAttributes, level, false))
        main_.push_back(New<CM::QuestPlayer>(group->Id, kind, attribute->Id, 0, false, false, false));
    }
  }
}

Json ServerRules::GetDailyQuest(const PathRow& row, const Json&) {
  DrawDaily(AccountLevel());
  auto list = NewList<Ref<CM::QuestPlayer>>();
  // The answer gets copies of the entries, so the records in daily_ stay apart from those handed
  // to the envelope.
  for (const Ref<CM::QuestPlayer>& q : daily_) list->push_back(New<CM::QuestPlayer>(*q));
  return Answered(row, New<RS::GetQuestsResponseData>(list));
}

Json ServerRules::GetMainQuest(const PathRow& row, const Json&) {
  DrawMain(AccountLevel());
  auto list = NewList<Ref<CM::QuestPlayer>>();
  for (const Ref<CM::QuestPlayer>& q : main_) list->push_back(New<CM::QuestPlayer>(*q));
  return Answered(row, New<RS::GetQuestsResponseData>(list));
}

Json ServerRules::ClaimDailyQuest(const PathRow& row, const Json& data) { return Claim(row, data, true); }
Json ServerRules::ClaimMainQuest(const PathRow& row, const Json& data) { return Claim(row, data, false); }

// Serves both quest lists. All checks come before Pay, so a refused claim changes nothing, and
// group, kind and attribute must all match the listed quest.
Json ServerRules::Claim(const PathRow& row, const Json& data, bool daily) {
  Ref<RQ::ClaimQuestRequestData> request = Need<RQ::ClaimQuestRequestData>(row, data);
  QuestList& list = daily ? daily_ : main_;
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<CM::QuestPlayer>& q) {
    return q->ID == request->ID && q->QuestInfoID == request->InfoID && q->QuestAttributeID == request->AttributeID;
  });
  if (it == list.end()) {
    // A claimed main quest is no longer in the list, so the claimed set tells a repeated claim
    // from an unknown quest. A claimed daily quest stays listed and is caught by its flag below.
    const bool claimed = !daily && claimedMain_.count({request->ID, request->InfoID});
    return Code(claimed ? ReturnCode::AlreadyClaimRewards : ReturnCode::NotFound);
  }
  Ref<CM::QuestPlayer> quest = *it;
  if (quest->AlreadyClaimRewards) return Code(ReturnCode::AlreadyClaimRewards);
  if (!quest->Done) return Code(ReturnCode::UnfinishedQuest);
  Ref<CM::QuestAttribute> attribute = daily ? ConfigDataHelper::GetDailyQuestAttributeById(quest->QuestAttributeID)
                                            : ConfigDataHelper::GetMainQuestAttributeById(quest->QuestAttributeID);
  if (!attribute) return Code(ReturnCode::NotFound);
  List<int32_t> paid = Pay(attribute->Rewards);
  // Recorded for both lists, as DrawMain reads this set to decide which further main quests are
  // unlocked.
  claimedKinds_.insert(quest->QuestInfoID);
  if (daily) {
    quest->AlreadyClaimRewards = true;
  } else {
    // The claimed mark and the removal belong together: without the mark, the next DrawMain would
    // list the quest afresh and it could be paid again.
    claimedMain_.insert({quest->ID, quest->QuestInfoID});
    list.erase(it);
  }
  return Answered(row, New<RS::ClaimQuestResponseData>(paid));
}

// Adds the amount to each unfinished quest whose group has the given type. One event can move
// several quests, daily and main alike.
void ServerRules::Progress(CE::QuestType type, int32_t amount) {
  if (amount <= 0) return;
  // The account's quests of the day count from the day's start, asked for or not.
  const int32_t level = AccountLevel();
  // Drawing first also drops yesterday's list when the day has turned, so the amount lands on
  // today's quests.
  DrawDaily(level);
  DrawMain(level);
  auto step = [&](QuestList& list, bool daily) {
    for (const Ref<CM::QuestPlayer>& q : list) {
      Ref<CM::Quest> group =
          daily ? ConfigDataHelper::GetDailyQuestById(q->ID) : ConfigDataHelper::GetMainQuestById(q->ID);
      // The type belongs to the group, not to the player's entry, so it is looked up by the group
      // id. Finished quests are passed over and keep their state until claimed or, for daily ones,
      // dropped.
      if (!group || group->Type != type || q->Done) continue;
      Ref<CM::QuestAttribute> attribute = daily ? ConfigDataHelper::GetDailyQuestAttributeById(q->QuestAttributeID)
                                                : ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
      if (!attribute || !attribute->Parameters || attribute->Parameters->empty()) continue;
      // The first parameter is the target. Progress stops there: at 8 of 10, an amount of 5 gives
      // 10, not 13, and marks the quest done. A quest whose attribute has no parameters doesn't
      // move.
      const int32_t target = attribute->Parameters->front();
      q->Progress = std::min(q->Progress + amount, target);
      q->Done = q->Progress >= target;
    }
  };
  step(daily_, true);
  step(main_, false);
}

// The operation runs first, and its answer is returned unchanged. A result it refuses counts no
// kills.
Json ServerRules::CountKills(const PathRow& row, const Json& data, const Op& op) {
  Json answer = op(row, data);
  if (!Succeeded(answer)) return answer;
  // Kills are summed over all entries, skipping null ones: 3, null and 4 give 7. With no record or
  // no kill list the sum stays 0 and Progress returns at once.
  int32_t kills = 0;
  if (Ref<RQ::BattleResultRequestData> result = RequestOf<RQ::BattleResultRequestData>(row, data);
      result && result->KillInfos)
    for (const auto& info : *result->KillInfos)
      if (info) kills += info->Kill;
  Progress(CE::QuestType::Kill, kills);
  return answer;
}

// Each successful call counts as one upgrade, whatever it raised, so an "UpgradeAll" call also
// moves a quest by 1.
Json ServerRules::CountUpgrade(const PathRow& row, const Json& data, const Op& op) {
  Json answer = op(row, data);
  if (Succeeded(answer)) Progress(CE::QuestType::Upgrade, 1);
  return answer;
}

// ---- mailbox ------------------------------------------------------------------------------

Json ServerRules::GetMailRewards(const PathRow& row, const Json&) {
  auto list = NewList<Ref<CM::MailReward>>();
  for (const Ref<CM::MailReward>& mail : mails_) list->push_back(New<CM::MailReward>(*mail));
  return Answered(row, New<RS::GetMailRewardResponseData>(list));
}

// A claimed mail stays in the list with its flags set, which is how a second claim is told apart
// from an unknown id.
Json ServerRules::ClaimMailRewards(const PathRow& row, const Json& data) {
  Ref<RQ::ClaimMailRewardRequestData> request = Need<RQ::ClaimMailRewardRequestData>(row, data);
  auto it = std::find_if(mails_.begin(), mails_.end(),
                         [&](const Ref<CM::MailReward>& m) { return m->MailObjectID == request->MailObjectID; });
  if (it == mails_.end()) return Code(ReturnCode::MailRewardInvalid);
  Ref<CM::MailReward> mail = *it;
  // Tested before expiry, so a mail that was claimed and has since run out answers as claimed, not
  // as expired.
  if (mail->WasOpened) return Code(ReturnCode::MailRewardWasClaimed);
  // The comparison is strict: a 30-day mail can still be claimed at the exact end of its 30 days
  // and is refused after that.
  if (DateTime::UtcNow() > mail->TimeReceiveUTC + mail->LifeTime) return Code(ReturnCode::MailRewardExpired);
  List<int32_t> paid = Pay(mail->Reward);
  mail->WasOpened = true;
  mail->WasRead = true;
  return Answered(row, New<RS::ClaimRewardsResponseData>(paid));
}

// Marks the mail read and pays nothing. Neither expiry nor an earlier claim matters here, and
// reading the same mail again answers OK again.
Json ServerRules::ReadMailRewards(const PathRow& row, const Json& data) {
  Ref<RQ::ReadMailNewsRequestData> request = Need<RQ::ReadMailNewsRequestData>(row, data);
  for (const Ref<CM::MailReward>& mail : mails_)
    if (mail->MailObjectID == request->MailObjectID) {
      mail->WasRead = true;
      return Code(ReturnCode::OK);
    }
  return Code(ReturnCode::MailRewardInvalid);
}

// ---- the region ------------------------------------------------------------------------

Json ServerRules::UpdateRegion(const PathRow& row, const Json& data) {
  Ref<RQ::UpdateCountryRequestData> request = Need<RQ::UpdateCountryRequestData>(row, data);
  const std::string code = request->Code.ValueOr("");
  // A failed look-up reaches here as its failure text, never as a country.
  const bool letters = std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); });
  // One to three letters are accepted in either case: "VN" passes, "V1" and "ABCD" don't. A null
  // code was turned into empty text above and is refused with it.
  if (code.empty() || code.size() > 3 || !letters || code == RequestResponeHandler::kNoReply)
    return Code(ReturnCode::BadRequest);
  {
    // Look-up, change and save happen under one hold of the lock, so other holders of the store
    // lock don't see the account halfway. The answer is built after its release.
    std::lock_guard lock(DB::StoreLock());
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    if (!account || !account->AccountInfo) return Code(ReturnCode::NotFound);
    account->AccountInfo->Region = Str(code);
    DB::SaveUserData(account, false);
  }
  return Answered(row, New<RS::UpdateCountryResponseData>(Str(code)));
}

// ---- free crates --------------------------------------------------------------------------

void ServerRules::DealCrates() {
  if (cratesDealt_) return;
  // Set before the config is looked at, so the deal is tried once per object; with no chest config
  // the list stays empty from then on.
  cratesDealt_ = true;
  Ref<CM::ChestConfig> config = ConfigDataHelper::GetChestConfig();
  if (!config || !config->DefaultChest) return;
  // Never opened: each crate is ready from the start.
  const DateTime longAgo = DateTime::UtcNow().AddDays(-1);
  // Crates keep the order of DefaultChest and are never reordered or removed, and OpenChest relies
  // on that when it uses a crate's position as its slot in NextChest.
  for (int32_t id : *config->DefaultChest) crates_.push_back(New<RS::ChestItemResponse>(id, 1, longAgo));
}

Json ServerRules::GetChest(const PathRow& row, const Json&) {
  DealCrates();
  auto list = NewList<Ref<RS::ChestItemResponse>>();
  for (const Ref<RS::ChestItemResponse>& c : crates_) list->push_back(New<RS::ChestItemResponse>(*c));
  auto answer = New<RS::GetChestResponseData>();
  answer->Chests = list;
  return Answered(row, answer);
}

Json ServerRules::OpenChest(const PathRow& row, const Json& data) {
  Ref<RQ::OpenChestRequestData> request = Need<RQ::OpenChestRequestData>(row, data);
  // Opening may be the first chest call, so the crates are dealt here as well as in GetChest.
  DealCrates();
  auto it = std::find_if(crates_.begin(), crates_.end(),
                         [&](const Ref<RS::ChestItemResponse>& c) { return c->Id == request->Id; });
  Ref<CM::ChestItem> kind = ConfigDataHelper::GetChestItemById(request->Id);
  if (it == crates_.end() || !kind || !kind->Rewards || kind->Rewards->Count() == 0) return Code(ReturnCode::NotFound);
  const Ref<RS::ChestItemResponse>& crate = *it;
  const DateTime now = DateTime::UtcNow();
  if (now < crate->DateTime.AddSeconds(kind->LifeTimeHour)) return Code(ReturnCode::AdNotReady);
  // The first key of the reward table is the variant paid and reported. The empty-table check
  // above is what allows front() here.
  const int32_t variant = kind->Rewards->Keys().front();
  List<int32_t> paid = Pay(kind->Rewards->Get(variant));
  const size_t slot = static_cast<size_t>(it - crates_.begin());
  Ref<CM::ChestConfig> config = ConfigDataHelper::GetChestConfig();
  const auto& defaults = config->DefaultChest;
  const auto& next = config->NextChest;
  // The first opening turns a default crate into the one at the same slot of NextChest: with
  // defaults 1, 2 and next 11, 12, opening 2 leaves 12 in slot 1. A crate whose id is no longer
  // among the defaults keeps it, as does one whose slot lies past the end of the next list.
  if (defaults && std::find(defaults->begin(), defaults->end(), crate->Id) != defaults->end() && next &&
      slot < next->size())
    crate->Id = (*next)[slot];
  crate->DateTime = now;
  crate->Amount -= 1;
  // Uses the id from the request, because the crate's own id may just have been replaced by its
  // successor.
  return Answered(row, New<RS::OpenChestResponseData>(paid, variant, request->Id));
}

// ---- the operator's records ---------------------------------------------------------------

namespace {

using Player = Korvane::ConfigData::Models::PlayerInfoLeaderboard;

// `field` of the records read as T; a value of the wrong shape is refused naming the file and the
// field.
template <class T>
T ReadField(const Json& records, const char* field, const std::filesystem::path& file) {
  try {
    // at() throws for an absent field, so that too would surface as the error below; callers check
    // that the field is present first.
    return ser::FromApiJsonValue<T>(records.at(field));
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + field + ": " + e.what());
  }
}

// An absent field is an empty list, but one bad entry refuses the whole file with its position,
// such as "Friends[2]". Entries that pass have a non-empty AccountId, which the friend leaderboard
// relies on when it reads the value directly.
std::vector<Ref<Player>> ReadPlayers(const Json& records, const char* field, const std::filesystem::path& file) {
  if (!records.contains(field)) return {};
  if (!records[field].is_array()) throw std::runtime_error(file.string() + ": " + field + ": not a list of players");
  List<Ref<Player>> read = ReadField<List<Ref<Player>>>(records, field, file);
  std::vector<Ref<Player>> players;
  for (size_t i = 0; i < read->size(); ++i) {
    const Ref<Player>& p = (*read)[i];
    if (!p || p->AccountId.IsNullOrEmpty() || p->DisplayName.IsNullOrEmpty())
      throw std::runtime_error(file.string() + ": " + field + "[" + std::to_string(i) +
                               "]: a player needs an AccountId and a DisplayName");
    players.push_back(p);
  }
  return players;
}

// A TimeStart of zero ticks means the file gave none, and the offer then starts at the moment of
// loading. A start written in the file is kept.
void StartAt(const List<Ref<RS::EventDetail>>& offers, DateTime start) {
  if (!offers) return;
  for (const Ref<RS::EventDetail>& offer : *offers)
    if (offer && offer->TimeStart.Ticks() == 0) offer->TimeStart = start;
}

}  // namespace

void ServerRules::ReadRecords(const std::filesystem::path& records) {
  // Set before any return, so GetPlayerOffer has a record to answer when there is no file or the
  // file has no offers.
  offers_ = New<RS::GetEventsResponseData>();
  if (records.empty() || !std::filesystem::exists(records)) return;
  std::ifstream in(records);
  Json read = Json::parse(in, nullptr, false);
  if (read.is_discarded() || !read.is_object()) throw std::runtime_error(records.string() + ": not a JSON object");
  // Unknown names are refused, so a misspelt part stops loading instead of being quietly left out.
  for (const auto& [field, value] : read.items())
    if (field != "Offers" && field != "Leaderboard" && field != "Friends")
      throw std::runtime_error(records.string() + ": " + field + ": not a part of the records");
  if (read.contains("Offers")) {
    if (!read["Offers"].is_object()) throw std::runtime_error(records.string() + ": Offers: not a record of offers");
    offers_ = ReadField<Ref<RS::GetEventsResponseData>>(read, "Offers", records);
    const DateTime now = DateTime::UtcNow();
    for (const auto* list : {&offers_->DailyEvent, &offers_->GoldEvent, &offers_->WeaponEvent, &offers_->SpecialEvent,
                             &offers_->TryWeaponEvent, &offers_->SpecialEvent2})
      StartAt(*list, now);
    if (offers_->PiggyBankEvent && offers_->PiggyBankEvent->TimeStart.Ticks() == 0)
      offers_->PiggyBankEvent->TimeStart = now;
    // A weapon bought on its offer is charged the offer's price, as the device charges it.
    auto weapons = NewList<Ref<CM::EventData>>();
    if (offers_->WeaponEvent)
      for (const Ref<RS::EventDetail>& offer : *offers_->WeaponEvent)
        if (offer)
          if (Ref<CM::EventData> e =
                  ConfigDataHelper::GetOfferEvent(ConfigDataHelper::GetWeaponEventById(offer->ID), offer))
            weapons->push_back(e);
    // Built after the start times are filled in, so the offers handed to GetOfferEvent already
    // carry them. A file with an Offers part sets the list even when no weapon is on offer.
    DB::SetWeaponOffers(weapons);
  }
  board_ = ReadPlayers(read, "Leaderboard", records);
  std::stable_sort(board_.begin(), board_.end(),
                   [](const Ref<Player>& a, const Ref<Player>& b) { return a->RankPoint > b->RankPoint; });
  // Ranks start at 0 and are not shared: points 50, 80, 50 give the 80 rank 0 and the two 50s
  // ranks 1 and 2 in file order, which the stable sort keeps.
  for (size_t i = 0; i < board_.size(); ++i) board_[i]->Rank = static_cast<int32_t>(i);
  friends_ = ReadPlayers(read, "Friends", records);
}

Json ServerRules::GetPlayerOffer(const PathRow& row, const Json&) { return Answered(row, offers_); }

namespace {

// The account's own board entry: its name, region, level, avatar and rank points, ranked after
// every answered player (another than itself) with more points. None before the account exists.
Ref<Player> OwnEntry(const ListVec<Ref<Player>>& answered) {
  // Held for the whole function, because the account's fields are read one by one and should come
  // from the same state.
  std::lock_guard lock(DB::StoreLock());
  Ref<RS::GetAccountResponseData> account = DB::GetAccountResponseData;
  if (!account || !account->AccountInfo) return nullptr;
  const auto& info = account->AccountInfo;
  auto own = New<Player>();
  own->AccountId = info->AccountID;
  own->DisplayName = info->NickName;
  own->CountryName = info->Region;
  own->Level = info->Level;
  own->AvatarId = info->AvatartId;
  own->BorderId = info->BorderId;
  own->Online = true;
  own->RankPoint = info->Rank ? info->Rank->RankPoint : 0;
  // Only strictly higher points push the account down: with 200 points against 300, 200 and 100,
  // one player counts. Skipping its own id keeps a listed record of the same account from
  // outranking it.
  for (const Ref<Player>& p : answered)
    if (p->RankPoint > own->RankPoint && p->AccountId.ValueOr("") != own->AccountId.ValueOr("")) ++own->Rank;
  return own;
}

}  // namespace

// Filters the sorted board, so the answer keeps its order. The account's own entry is ranked
// against the filtered players only, not the whole board. The filter is used up before returning,
// which lets callers capture their locals by reference.
Json ServerRules::Board(const PathRow& row, const std::function<bool(const Player&)>& on, bool withOwnEntry) {
  auto list = NewList<Ref<Player>>();
  for (const Ref<Player>& p : board_)
    if (on(*p)) list->push_back(New<Player>(*p));
  auto answer = New<RS::GetLeaderboardResponseData>();
  answer->Leaderboards = list;
  if (withOwnEntry) answer->PlayerInfo = OwnEntry(*list);
  return Answered(row, answer);
}

Json ServerRules::GetLeaderboardWorld(const PathRow& row, const Json&) {
  return Board(
      row, [](const Player&) { return true; }, true);
}

Json ServerRules::GetLeaderboardCountry(const PathRow& row, const Json& data) {
  Ref<RQ::GetZDLeaderboardCountryRequestData> request = Need<RQ::GetZDLeaderboardCountryRequestData>(row, data);
  const std::string region = request->Region.ValueOr("");
  // Players without a country compare as empty text too, so an empty region would otherwise match
  // all of them.
  if (region.empty()) return Code(ReturnCode::BadRequest);
  return Board(
      row, [&](const Player& p) { return p.CountryName.ValueOr("") == region; }, true);
}

Json ServerRules::GetLeaderboardFriend(const PathRow& row, const Json& data) {
  // Uses RequestOf and not Need, so a call without a record gets an empty board instead of an
  // exception.
  Ref<RQ::GetLeaderboardFriendRequestData> request = RequestOf<RQ::GetLeaderboardFriendRequestData>(row, data);
  std::set<std::string> asked;
  if (request && request->FriendsFacebookID)
    for (const Str& id : *request->FriendsFacebookID)
      if (!id.IsNullOrEmpty()) asked.insert(id.Value());
  // The ids asked for are compared with AccountId on the leaderboard; the separate friends_ list
  // plays no part here.
  return Board(row, [&](const Player& p) { return asked.count(p.AccountId.Value()) > 0; });
}

Json ServerRules::GetFriend(const PathRow& row, const Json&) {
  auto list = NewList<Ref<Player>>();
  for (const Ref<Player>& p : friends_) list->push_back(New<Player>(*p));
  return Answered(row, New<RS::GetFriendResponseData>(list));
}

// ---- adverts ------------------------------------------------------------------------------

Json ServerRules::AdRewardFreeGold(const PathRow& row, const Json& data) {
  // Called for its check alone: a call without a record throws before anything is spent.
  Need<RQ::AdRewardFreeCrateRequestData>(row, data);
  Ref<CM::AdMobConfig> ads = ConfigDataHelper::GetAdMobConfig();
  Ref<CM::AdReward> gold = ads ? ads->RewardFreeGold : nullptr;
  if (!gold || !gold->Reward || gold->Reward->empty()) return Code(ReturnCode::NotFound);
  const DateTime now = DateTime::UtcNow();
  {
    std::lock_guard lock(DB::StoreLock());
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    if (!account || !account->AccountInfo) return Code(ReturnCode::NotFound);
    Ref<CM::AccountInfo> info = account->AccountInfo;
    // The allowance refills once the interval has passed since the last paid advert, not since the
    // first. With an amount of 3 and an interval of 24 hours, three claims are paid and a fourth
    // is not until 24 hours after the third.
    if (now > info->LastTimeGetAdFreeGold.AddHours(gold->IntervalReceiveHour)) info->FreeAdGoldRemain = gold->Amount;
    // A spent allowance isn't an error: the answer is OK with an empty list, and the time of the
    // last advert stays as it was.
    if (info->FreeAdGoldRemain < 1) return Answered(row, New<RS::ClaimRewardsResponseData>(NewList<int32_t>()));
    info->FreeAdGoldRemain -= 1;
    info->LastTimeGetAdFreeGold = now;
    // The spent allowance is saved before the gold is paid, and Pay runs after this block has
    // released the lock.
    DB::SaveUserData(account, false);
  }
  return Answered(row, New<RS::ClaimRewardsResponseData>(Pay(gold->Reward)));
}

Json ServerRules::LogAd(const PathRow& row, const Json& data) {
  // The record must be present and readable, but its content is dropped: nothing is stored or
  // counted.
  Need<RQ::LogAdRequestData>(row, data);
  return Code(ReturnCode::OK);
}

}  // namespace replay_server
