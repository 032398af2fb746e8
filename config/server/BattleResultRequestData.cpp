// Constructors of the battle result, its answer and the per-weapon kill statistics.
#include "config/gen/server.h"

// Delegating first gives each member its default state before the body overwrites it. The
// arguments from rank to numberOfPickup are six int32_t in a row, and bool and int32_t convert to
// each other implicitly, so a swapped or shifted argument can still compile; check call sites by
// position when changing this list.
Korvane::API::SharedData::Models::RequestData::BattleResultRequestData::BattleResultRequestData(
    List<Ref<::Korvane::ConfigData::Models::KillInfo>> killInfos, DateTime startTimeUTC, DateTime endTimeUTC,
    int32_t rank, int32_t rankPoint, int32_t score, int32_t cash, int32_t exp, int32_t numberOfPickup, bool isDie,
    int32_t farmCashEarnt, bool isPVE, Ref<::Korvane::ConfigData::Models::EloBattleInfo> eloBattleInfo,
    bool isLastManStanding, ::Korvane::ConfigData::Enums::ModeType modeType, int32_t betIndex, Array<Str> expectedUsers,
    int32_t goldRepawn, int32_t cashRepawn, List<int32_t> tickets, int32_t goldMoreTime, int32_t cashMoreTime,
    Str appName, int32_t currentProgress, Array<int32_t> materials, bool receiveBattleChest)
    : BattleResultRequestData() {
  this->KillInfos = killInfos;
  this->StartTimeUTC = startTimeUTC;
  this->EndTimeUTC = endTimeUTC;
  this->Rank = rank;
  this->RankPoint = rankPoint;
  this->Score = score;
  this->Cash = cash;
  this->Exp = exp;
  this->NumberOfPickup = numberOfPickup;
  this->IsDie = isDie;
  this->FarmCashEarnt = farmCashEarnt;
  this->IsPVE = isPVE;
  this->EloBattleInfo = eloBattleInfo;
  this->IsLastManStanding = isLastManStanding;
  this->ModeType = modeType;
  this->BetIndex = betIndex;
  this->ExpectedUsers = expectedUsers;
  // Gold comes before cash in this pair and in the MoreTime pair below, the reverse of newCash and
  // newGold in the response constructor.
  this->GoldRepawn = goldRepawn;
  this->CashRepawn = cashRepawn;
  this->Tickets = tickets;
  this->GoldMoreTime = goldMoreTime;
  this->CashMoreTime = cashMoreTime;
  this->AppName = appName;
  this->CurrentProgress = currentProgress;
  this->Materials = materials;
  this->ReceiveBattleChest = receiveBattleChest;
}

// newCash and newGold are int64_t while the neighbouring counts are int32_t; a narrower argument
// widens without a warning, so the types don't guard the order here either.
Korvane::API::SharedData::Models::ResponseData::BattleResultResponseData::BattleResultResponseData(
    int32_t eXP, int64_t newCash, int64_t newGold, int32_t cashFarm, int32_t rankPoint, bool questNtf, int32_t energy,
    DateTime lastTimeGetEnergy, bool levelNtf)
    : BattleResultResponseData() {
  this->EXP = eXP;
  this->NewCash = newCash;
  this->NewGold = newGold;
  this->CashFarm = cashFarm;
  this->RankPoint = rankPoint;
  this->QuestNtf = questNtf;
  this->Energy = energy;
  this->LastTimeGetEnergy = lastTimeGetEnergy;
  this->LevelNtf = levelNtf;
}

// The first thirteen parameters are all int32_t and the four maps share one type, so only position
// tells them apart. A new counter needs its place in the parameter list and its assignment below
// kept in step.
Korvane::ConfigData::Models::KillInfo::KillInfo(
    int32_t weaponID, int32_t shot, int32_t shotOnTarget, int32_t headShot, int32_t kill, int32_t killTwo,
    int32_t killThree, int32_t killFive, int32_t wallBuster, int32_t kingslayer, int32_t survival, int32_t longshot,
    int32_t damage, Map<int32_t, int32_t> killLevelHeadshot, Map<int32_t, int32_t> killLevelBodyshot,
    Map<int32_t, int32_t> killLevelWallbuster, Map<int32_t, int32_t> killLevelOrArmorWallBusterWithHeadshot,
    int32_t killFriend)
    : KillInfo() {
  this->WeaponID = weaponID;
  this->Shot = shot;
  this->ShotOnTarget = shotOnTarget;
  this->HeadShot = headShot;
  this->Kill = kill;
  this->KillTwo = killTwo;
  this->KillThree = killThree;
  this->KillFive = killFive;
  this->WallBuster = wallBuster;
  this->Kingslayer = kingslayer;
  this->Survival = survival;
  this->Longshot = longshot;
  // The parameter is called damage, but the member it fills is TotalDamage.
  this->TotalDamage = damage;
  this->KillLevelHeadshot = killLevelHeadshot;
  this->KillLevelBodyshot = killLevelBodyshot;
  this->KillLevelWallbuster = killLevelWallbuster;
  // Here too the names differ: the parameter's "OrArmor" has no counterpart in the member's name.
  this->KillLevelWallBusterWithHeadshot = killLevelOrArmorWallBusterWithHeadshot;
  this->KillFriend = killFriend;
}
