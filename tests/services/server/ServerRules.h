#pragma once
// What the game server keeps beyond the offline database's records: the account's quests and its
// mailbox, with the server's rules for them.
//  - Daily quests: every daily group of the configuration open at the account's level gives one
//    quest, its first quest kind with the first of that kind's daily attributes the level unlocks.
//    The list is drawn again when the server's day changes.
//  - Main quests: every quest kind of the main groups open at the level, once all the kinds that
//    unlock it (UnlockByOtherQuests) were claimed, daily or main; a claimed main quest leaves the
//    list for good.
//  - Progress comes from what the server itself answers, on the quests open at that moment
//    whether the client has asked for them yet or not: the kills of a battle result for kill
//    quests, each upgrade answered OK for upgrade quests. A quest is done when its progress reaches
//    its attribute's first parameter.
//  - A claim pays the attribute's rewards to the account (617 when not done, 618 when claimed,
//    404 when the account has no such quest).
//  - The mailbox holds the reward mails the server's operator posts (the file mailbox.json in the
//    server's data folder, read at start). A claim pays the mail's rewards once (604 for an unknown
//    mail, 605 past its lifetime, 606 when claimed).
//  - The account's region is the country code the device names (it asks a look-up service for
//    it): stored on the account and answered back; a code that is empty, longer than a country
//    code or not letters is refused with 400 and changes nothing.
//  - Free crates: the account starts with the configuration's default crates, one per slot, each
//    ready at once. An opening of a crate whose waiting time (LifeTimeHour, in seconds) since its
//    last opening has not run out is refused (611); otherwise it pays the first reward variant of
//    the crate's kind, and the slot turns into its next crate and starts waiting again, as the
//    client's cache does.
//  - The operator's records (the file records.json in the server's data folder, read at start; a
//    bad file is refused naming the file and its field), each part optional:
//    "Offers", the player's offers as the offer query answers them, an offer without a start
//    time starting when the server starts (absent, the player has no offers); a weapon bought
//    while its weapon offer runs costs the offer's price;
//    "Leaderboard", the board's players, ranked by RankPoint, the highest first: the world board
//    holds them all, the country board those whose CountryName is the asked region, the friend
//    board those whose AccountId the asked list names; the world and country boards also carry
//    the account's own entry, placed among the answered players by its rank points;
//    "Friends", the account's friends list as the friends query answers it.
//  - Free gold by a rewarded video: the account takes the configured free-gold reward
//    (RewardFreeGold) up to its Amount times; the allowance comes back to Amount once more than
//    its IntervalReceiveHour hours have passed since the last one taken, as the client counts it.
//    A claim with none left pays nothing and is answered OK without quantities, which the client
//    takes as no gold.
//  - The advert log (each video or interstitial asked for or pressed) is taken and answered OK;
//    it changes nothing on the account.
// One account per server process, as the offline records it answers from.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/gen/api.h"
#include "config/gen/server.h"
#include "tests/services/server/ServerEnvelopes.h"

namespace replay_server {

class ServerRules {
 public:
  // Reads the operator's posts from `mailbox` and records from `records` when the files exist;
  // throws for an unreadable one.
  ServerRules(const std::filesystem::path& mailbox, const std::filesystem::path& records);

  // The server's own answers, by the name of the client's row; they take the place of the row's
  // offline twin.
  std::map<std::string, Op> Operations();
  // `op` with the progress its successful answers make on the quests (twin names that make none
  // give `op` back).
  Op Counting(const std::string& twin, Op op);

  Json GetDailyQuest(const PathRow& row, const Json& data);
  Json GetMainQuest(const PathRow& row, const Json& data);
  Json ClaimDailyQuest(const PathRow& row, const Json& data);
  Json ClaimMainQuest(const PathRow& row, const Json& data);
  Json GetMailRewards(const PathRow& row, const Json& data);
  Json ClaimMailRewards(const PathRow& row, const Json& data);
  Json ReadMailRewards(const PathRow& row, const Json& data);
  Json UpdateRegion(const PathRow& row, const Json& data);
  Json GetChest(const PathRow& row, const Json& data);
  Json OpenChest(const PathRow& row, const Json& data);
  Json GetPlayerOffer(const PathRow& row, const Json& data);
  Json GetLeaderboardWorld(const PathRow& row, const Json& data);
  Json GetLeaderboardCountry(const PathRow& row, const Json& data);
  Json GetLeaderboardFriend(const PathRow& row, const Json& data);
  Json GetFriend(const PathRow& row, const Json& data);
  Json AdRewardFreeGold(const PathRow& row, const Json& data);
  Json LogAd(const PathRow& row, const Json& data);

 private:
  using QuestList = std::vector<Ref<services_detail::CM::QuestPlayer>>;

  void DrawDaily(int32_t level);
  void DrawMain(int32_t level);
  Json Claim(const PathRow& row, const Json& data, bool daily);
  void Progress(services_detail::CE::QuestType type, int32_t amount);
  Json CountKills(const PathRow& row, const Json& data, const Op& op);
  Json CountUpgrade(const PathRow& row, const Json& data, const Op& op);

  QuestList daily_, main_;
  int64_t dailyDay_ = -1;
  // Quest kinds claimed (they unlock main quests), and the main quests claimed (group, kind).
  std::set<int32_t> claimedKinds_;
  std::set<std::pair<int32_t, int32_t>> claimedMain_;
  std::vector<Ref<services_detail::CM::MailReward>> mails_;
  // The free crates by slot, made from the configuration at the first call that needs them.
  void DealCrates();
  std::vector<Ref<services_detail::RS::ChestItemResponse>> crates_;
  bool cratesDealt_ = false;
  // The operator's records.
  using Players = std::vector<Ref<Korvane::ConfigData::Models::PlayerInfoLeaderboard>>;
  void ReadRecords(const std::filesystem::path& records);
  Json Board(const PathRow& row,
             const std::function<bool(const Korvane::ConfigData::Models::PlayerInfoLeaderboard&)>& on,
             bool withOwnEntry = false);
  Ref<services_detail::RS::GetEventsResponseData> offers_;
  Players board_, friends_;
};

}  // namespace replay_server
