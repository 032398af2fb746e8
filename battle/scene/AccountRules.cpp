/*
 * Tells in sentences what stands between the account and a battle, where an empty string means
 * nothing does. The checks are independent of each other and read the shared player record in
 * Config::PlayerData, while the account answer kept by C_DataManager supplies the experience, the
 * stars and the owned turrets. ClaimDueLevelUp writes the granted level and experience back to
 * C_DataManager, and ShortOfEnergy refreshes the energy before judging it. ShortOfEnergy also
 * changes the shared record's mode for the length of one call, so nothing else may use the record
 * meanwhile.
 */
#include "battle/scene/AccountRules.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/text/Culture.h"
#include "services/RequestResponeHandler.h"
#include "services/ServiceTypes.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace CM = Korvane::ConfigData::Models;
namespace E = Korvane::ConfigData::Enums;
namespace RS = services_detail::RS;

namespace {

// A null text becomes an empty string here, so callers can append to the result without a check.
std::string Upper(const Str& text) { return InvariantCase::ToUpper(UITextContent::GetI2(text)).ValueOr(""); }

// The stage as the campaign map names it: the episode's name and, in the campaign, the stage's
// number.
std::string StageName(const CM::FightConfig& fight, int32_t level, E::ModeType mode) {
  std::string name = Upper(fight.Name);
  // `level` counts from 0 and the name shows it from 1: level 0 of a campaign episode reads as the
  // episode's name followed by 1. The other modes keep the bare name.
  if (mode == E::ModeType::ShoreHold) name += " " + std::to_string(level + 1);
  return name;
}

std::string RequiresLevel(const std::string& name, int32_t level, int32_t accountLevel) {
  return name + " requires level " + std::to_string(level) + " or higher (the account is level " +
         std::to_string(accountLevel) + ")";
}

// Only currency items 1 and 2 have words. Anything else is shown by its raw numbers, so type 3
// with item 7 reads "reward 3/7".
std::string RewardName(const CM::RewardItem& item) {
  if (item.RewardType == E::RewardType::Currency && item.ItemId == 1) return "gold";
  if (item.RewardType == E::RewardType::Currency && item.ItemId == 2) return "cash";
  return "reward " + std::to_string(static_cast<int>(item.RewardType)) + "/" + std::to_string(item.ItemId);
}

// The stars the account holds on battle `id` (a campaign stage is episode * 10 + stage + 1).
int32_t Stars(int32_t id) { return C_DataManager::GetCurrentShoreHoldStar(id); }

}  // namespace

// One call claims at most one level, the one right after the current level. If the experience
// carried over reaches a further level as well, that one waits for another call.
void AccountRules::ClaimDueLevelUp(std::ostream& out) {
  Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
  if (!account || !account->AccountInfo) return;
  const int32_t level = account->AccountInfo->Level;
  Ref<CM::LevelUpReward> next = ConfigDataHelper::GetLevelUpRewardByLevel(level + 1);
  // No record for the next level means there is nothing to claim. The threshold itself is enough:
  // with a record of 1000, an experience of 999 returns here and 1000 goes on to the claim.
  if (!next || account->AccountInfo->Exp < next->Exp) return;
  services_detail::RecordAnswer<RS::LevelUpRewardResponseData> answer;
  try {
    answer = C_ApiManager::StaticLevelUpReward();
  } catch (const std::exception& e) {
    out << "level-up: the claim of level " << level + 1 << " failed (" << e.what() << "); the account stays at level "
        << level << std::endl;
    return;
  }
  // An answer can be absent or can come without data. Its code is printed only in the second case,
  // since there is no answer to read it from in the first.
  if (!answer || !answer->Data) {
    out << "level-up: the claim of level " << level + 1 << " was not granted"
        << (answer ? " (code " + std::to_string(static_cast<int>(answer->ReturnCode)) + ")" : std::string())
        << "; the account stays at level " << level << std::endl;
    return;
  }
  const RS::LevelUpRewardResponseData& granted = *answer->Data;
  // The level and experience are taken from the answer and not computed from `level + 1`, so the
  // local account holds the values that were granted.
  C_DataManager::StaticUpdateExpAndLevel(granted.NewExp, granted.NewLevel);
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) player->LevelNtf = false;
  out << "level-up: the account reaches level " << granted.NewLevel << " (exp " << granted.NewExp << " carried over)";
  if (granted.QuantityReward && !granted.QuantityReward->empty()) {
    out << ", rewards";
    // A flag and not the loop position decides the separator, because null items are skipped and
    // the first one printed need not be the first in the list.
    bool first = true;
    for (const Ref<CM::RewardItem>& item : *granted.QuantityReward) {
      if (!item) continue;
      out << (first ? " " : ", ") << RewardName(*item) << " " << item->Quantity;
      first = false;
    }
  }
  out << std::endl;
}

// The conditions are tested in turn and the first that fails gives the reason, so a stage closed
// for two reasons names just one. A missing stage, configuration or player record gives the same
// empty answer as an open stage.
std::string AccountRules::Lock(const Ref<Stage>& stage, int32_t level, ModeType mode) {
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!stage || !stage->FightConfig || !player) return {};
  const CM::FightConfig& fight = *stage->FightConfig;
  const std::string name = StageName(fight, level, mode);
  const int32_t accountLevel = player->AccountLevel;
  switch (mode) {
    case E::ModeType::ShoreHold: {
      // A stage node asks the level of its own range when its episode asks levels at all.
      if (!fight.RequiredLevel) return {};
      // The sign of `level` is tested before the cast, as a negative value would turn into a huge
      // index. A level outside the list leaves `node` null.
      const List<Ref<CM::FightLevelConfig>>& levels = fight.FightLevels;
      const Ref<CM::FightLevelConfig> node =
          levels && level >= 0 && static_cast<size_t>(level) < levels->size() ? (*levels)[level] : nullptr;
      // Only the lower end of the range counts: with a Min of 12, level 12 is let in and level 11
      // is not, and a level above the range stays welcome.
      if (node && node->Range && accountLevel >= node->Range->Min) return {};
      return RequiresLevel(name, node && node->Range ? node->Range->Min : 0, accountLevel);
    }
    case E::ModeType::RankShoreHoldSolo:
      // Score is an episode index from 0, while ShoreHoldScore is compared as the number of
      // episodes won. With Score 2 and 2 episodes won, 2 >= 2 keeps the stage closed and the text
      // asks for episode 3; a third win opens it.
      if (fight.Score >= player->ShoreHoldScore)
        return "the rank stage " + name + " opens once campaign episode " + std::to_string(fight.Score + 1) +
               " is won (the account has won " + std::to_string(player->ShoreHoldScore) + ")";
      if (fight.RequiredLevel && (!fight.Range || accountLevel < fight.Range->Min))
        return RequiresLevel(name, fight.Range ? fight.Range->Min : 0, accountLevel);
      // Past the first test Score is below ShoreHoldScore, so this one can only close the stage
      // when RequiredScore is higher than Score.
      if (fight.RequiredScore >= player->ShoreHoldScore)
        return CompositeFormat::Format(PopupContent::RankShoreHoldLocked3(),
                                       {FormatArg(ConfigDataHelper::GetShoreHoldNameByScore(fight.RequiredScore))})
            .ValueOr("");
      return {};
    case E::ModeType::BossShoreHold: {
      // The boss of an episode comes out once enough of its stages are won and with stars enough.
      const int32_t episode = fight.Score;
      // `passed` is the unbroken run of won stages from the first, whereas `stars` adds up all
      // nine. For episode 2 the ids are 21 to 29: stars of 3, 2, 0, 1 and then none give passed =
      // 2 and stars = 6, the fourth stage adding its star but not extending the run.
      int32_t passed = 0, stars = 0;
      while (passed < 9 && Stars(episode * 10 + passed + 1) > 0) ++passed;
      for (int32_t i = 1; i <= 9; ++i) stars += Stars(episode * 10 + i);
      if (passed < stage->MainMenuIndex)
        return "the boss stage " + name + " opens once " + std::to_string(stage->MainMenuIndex) +
               " stages of campaign episode " + std::to_string(episode + 1) + " are won (the account has won " +
               std::to_string(passed) + ")";
      if (stars < stage->MinStar)
        return "the boss stage " + name + " asks " + std::to_string(stage->MinStar) + " stars of campaign episode " +
               std::to_string(episode + 1) + " (the account holds " + std::to_string(stars) + ")";
      return {};
    }
    default:
      return {};
  }
}

// Fills one slot for each kind of gear with the power asked and the power carried, then joins the
// slots into one sentence. Gear the player lacks keeps power 0 and the word "none", so it still
// shows up as short when the record asks for it.
std::string AccountRules::GearAsked(int32_t battleId) {
  Ref<CM::CombatDefenseItem> item = ConfigDataHelper::GetCombatDefenseItemByShoreholdId(battleId);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  if (!item || !player) return {};
  struct Asked {
    const char* what;
    int32_t need, have;
    std::string carried;
    bool coming = false;  // a level bought whose upgrade still runs
  };
  const ConfigDataHelper::AskedPower asked = ConfigDataHelper::GetAskedPower(*item);
  const int32_t machine = asked.machine, bazooka = asked.bzk, turret = asked.turret;
  // The battle's gear: its machine gun and bazooka as the weapons' classes go (the last of a class
  // counts, as on the panel), its turret.
  Asked gun{"machine gun", machine, 0, "none"}, rocket{"bazooka", bazooka, 0, "none"},
      seat{"turret", turret, 0, "none"};
  if (player->WeaponDatas)
    for (const Ref<CM::WeaponData>& w : *player->WeaponDatas) {
      if (!w) continue;
      // The split is two-way: every weapon that is not a primary one lands in the bazooka slot.
      const bool primary = ConfigDataHelper::IsShoreHoldPrimaryWeapon(w->WeaponId);
      Asked& slot = primary ? gun : rocket;
      slot.have = primary ? ConfigDataHelper::GetMachineGunPower(w->WeaponId, w->Level)
                          : ConfigDataHelper::GetBzkGunPower(w->WeaponId, w->Level);
      // Names as the configuration stores them: the arsenal shows them so.
      slot.carried =
          ConfigDataHelper::GetWeaponNameById(w->WeaponId).ValueOr("") + " at level " + std::to_string(w->Level);
    }
  // A turret without a record or a name is shown by its number, such as "turret 7".
  const auto turretName = [](int32_t id) {
    Ref<CM::Turret> t = ConfigDataHelper::GetTurretById(id);
    return t && !t->Name.IsNullOrEmpty() ? t->Name.Value() : "turret " + std::to_string(id);
  };
  // The first entry of the list is taken as the manned turret; further entries are not looked at.
  if (player->TurretDatas && !player->TurretDatas->empty() && (*player->TurretDatas)[0]) {
    const CM::TurretData& manned = *(*player->TurretDatas)[0];
    seat.have = ConfigDataHelper::GetTurretPower(manned.TurretId, manned.TurretLevel);
    seat.carried = turretName(manned.TurretId) + " at level " + std::to_string(manned.TurretLevel);
    // A level bought stands only once its upgrade has run its time.
    Ref<RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
    if (account && account->TurretInfos)
      for (const Ref<CM::TurretInfo>& owned : *account->TurretInfos)
        if (owned && owned->TurretID == manned.TurretId && owned->Level > manned.TurretLevel) {
          // Rounded up and never below zero: 90 seconds left is 1.5 and shows as 2 min, and a time
          // already past shows as 0 min.
          const double minutes = (owned->UpgradeTime - RequestResponeHandler::UtcNow()).TotalMinutes();
          seat.carried += " (its level " + std::to_string(owned->Level) + " is ready in " +
                          std::to_string(static_cast<int64_t>(std::ceil(std::max(0.0, minutes)))) + " min)";
          seat.coming = true;
        }
  }
  std::string line, shortOf;
  bool coming = false;
  // The list holds pointers to the slots themselves, which is what lets the loop recognise the
  // turret by comparing addresses. Copies would break that test.
  for (const Asked* a : {&gun, &rocket, &seat}) {
    if (a->need <= 0) continue;
    line += (line.empty() ? "" : "; ") + std::string(a->what) + " power " + std::to_string(a->need);
    if (a == &seat) line += " (" + turretName(item->TurretId) + " at level " + std::to_string(item->TurretLevel) + ")";
    line += ", the battle's " + a->carried + " has " + std::to_string(a->have);
    // Equal power is enough. Leaving here also keeps a running turret upgrade out of the closing
    // advice when the turret is not what falls short.
    if (a->have >= a->need) continue;
    shortOf += (shortOf.empty() ? "" : " and the ") + std::string(a->what);
    coming = coming || a->coming;
  }
  if (line.empty()) return {};
  if (shortOf.empty()) return "the stage asks " + line;
  return "the stage asks " + line + ": short of the " + shortOf +
         (coming ? " until its upgrade is done" : " (the arsenal's upgrades raise the power)");
}

// The tutorial costs nothing here and is let through before the energy is asked for.
std::string AccountRules::ShortOfEnergy(const Ref<Stage>& stage, ModeType mode) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!stage || !player || mode == E::ModeType::Tutorial) return {};
  // The energy the server (or the device's database) holds now, refills included.
  try {
    C_DataManager::GetStaticEnergy(true);
  } catch (const std::exception&) {
    // The energy last known stands.
  }
  // CheckEnergy is not given the mode, so the wanted one is set on the player record around the
  // call. The former mode goes back before either return, and a new exit added in between would
  // have to restore it too.
  const ModeType was = player->ModeType;
  player->ModeType = mode;
  int32_t required = 0;
  const bool enough = player->CheckEnergy(required);
  player->ModeType = was;
  if (enough) return {};
  std::string why = "not enough energy: the stage costs " + std::to_string(required) + " and the account holds " +
                    std::to_string(player->Energy);
  // The period is divided into whole minutes: a Time of 300 reads "every 5 min". Without a
  // positive period the refill hint is left out.
  if (Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig(); config && config->Time > 0)
    why += " (one more every " + std::to_string(config->Time / 60) + " min, up to " + std::to_string(config->Max) + ")";
  return why;
}
