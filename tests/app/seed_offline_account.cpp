// Writes a data folder whose offline account a menu script can spend: the account the menus'
// start-up makes on the packaged configuration, at the level and with the gold asked for (a fresh
// account can buy nothing its arsenal lists, and battles pay no gold), and the menu-model packages
// of the weapons named, as if downloaded earlier (offline, the arsenal sells only weapons whose
// models are on the device). Each package holds the menu models of its weapons. With --chest, the first battle-chest
// slot holds one chest of that kind, as a battle leaves it. With --tutorial-step, the account holds
// that tutorial step. With --exp, the account holds that much experience (enough for the next
// level: a level-up is due). With --language, the menus start in that language, as after a player
// chose it in the settings. With --tickets, the backpack holds N of every packaged ticket, as
// battles and chests leave them. With --accessories, the account owns that many quality accessories,
// the packaged kinds, their qualities and levels 1 to 5 in turn, each with a line for every
// attribute its quality ranges, at the middle of the range, so the pictures of a seeded folder
// repeat. With --boosters, the account holds that many of every packaged booster.
// Usage: seed_offline_account DIR LEVEL GOLD [WEAPON_ID...] [--chest CHEST_ID] [--tutorial-step N]
//        [--exp EXP] [--language NAME] [--tickets N] [--accessories N] [--boosters N] (DIR is emptied
//        first).
//
// With --campaign, the account already in DIR (one the game program's first run made, past its
// tutorial battle) is brought to the first stage of campaign episode EPISODE (its Score), as if
// every stage of the episodes before it had been won with STARS stars: each of those episodes
// counts all its stages cleared, each stage holds its stars, and the account plays EPISODE (one
// past the last episode: the account has finished the campaign). The
// options set the account's level, experience, cash and gold, --turret owns the turret ID at its
// first level (with --turret-level, at level N, its upgrade done) and equips it, and --boss-stars
// gives the boss battle of each episode before EPISODE that many stars, as if it had been won too
// (its reward not yet claimed).
// Usage: seed_offline_account DIR --campaign EPISODE STARS [--level N] [--exp N] [--cash N] [--gold N]
//        [--turret ID [--turret-level N]] [--boss-stars N]
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Storage.h"
#include "engine/text/Localization.h"
#include "framework/VMF_FileHelper.h"
#include "meta/accessories/FlowRandomAccessories.h"
#include "meta/preview/MenuModels.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"

namespace {

bool Whole(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= 0 && out <= 1'000'000'000;
}

namespace fs = std::filesystem;
namespace CM = Korvane::ConfigData::Models;

// The campaign form (see the file comment).
int SeedCampaign(int argc, char** argv) {
  long episode = 0, stars = 0, level = -1, exp = -1, cash = -1, gold = -1, turret = 0, turretLevel = -1, bossStars = 0;
  bool ok = argc >= 5 && Whole(argv[3], episode) && Whole(argv[4], stars) && stars <= 3;
  const std::pair<const char*, long*> options[] = {{"--level", &level},         {"--exp", &exp},
                                                   {"--cash", &cash},           {"--gold", &gold},
                                                   {"--turret", &turret},       {"--turret-level", &turretLevel},
                                                   {"--boss-stars", &bossStars}};
  for (int i = 5; ok && i < argc; i += 2) {
    auto option = std::find_if(std::begin(options), std::end(options),
                               [&](const auto& o) { return std::string(argv[i]) == o.first; });
    ok = option != std::end(options) && i + 1 < argc && Whole(argv[i + 1], *option->second);
  }
  if (!ok || level == 0 || bossStars > 3 || (turretLevel >= 0 && turret == 0)) {
    std::cerr << "usage: seed_offline_account DIR --campaign EPISODE STARS [--level N] [--exp N] [--cash N] "
                 "[--gold N] [--turret ID [--turret-level N]] [--boss-stars N]\n";
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  if (!fs::is_directory(dir)) {
    std::cerr << "seed_offline_account: " << dir.string() << " holds no account to bring on\n";
    return 1;
  }
  MenuDriver driver({SHOREHOLD_PACKAGED_DATA_DIR, dir.string(), ""});
  driver.Boot();
  driver.Settle();
  auto account = C_LocalDatabaseManager::NeedAccount();
  auto process = C_LocalDatabaseManager::NeedProcess();
  if (!account || !account->AccountInfo || !process) {
    std::cerr << "seed_offline_account: " << dir.string() << " holds no offline account\n";
    return 1;
  }
  CM::AccountInfo& info = *account->AccountInfo;
  if (!info.Progress) info.Progress = NewMap<int32_t, int32_t>();
  if (!process->Star) process->Star = NewMap<int32_t, int32_t>();
  if (!process->StarPos) process->StarPos = NewMap<int32_t, Array<int32_t>>();
  // An episode past the last one is a finished campaign.
  bool known = false;
  int32_t last = -1;
  for (const Ref<CM::ModeShoreHoldConfig>& map : *ConfigDataHelper::GetShoreHoldConfig()) {
    if (!map || !map->FightConfig || !map->FightConfig->FightLevels) continue;
    const int32_t score = map->FightConfig->Score;
    known = known || score == episode;
    last = std::max(last, score);
    if (score >= episode) continue;
    const auto stages = static_cast<int32_t>(map->FightConfig->FightLevels->size());
    info.Progress->Set(score, stages);
    // A stage's record is keyed by its episode's Score and its place in the episode, from 1.
    for (int32_t k = 1; k <= stages && stars > 0; ++k) process->Star->Set(score * 10 + k, static_cast<int32_t>(stars));
    // The episode's boss battle is keyed one episode on, in thousands.
    if (bossStars > 0) process->Star->Set((score + 1) * 1000, static_cast<int32_t>(bossStars));
  }
  if (!known && episode != last + 1) {
    std::cerr << "seed_offline_account: the packaged campaign has no episode " << episode << "\n";
    return 1;
  }
  info.ShoreHoldScore = static_cast<int32_t>(episode);
  if (level > 0) info.Level = static_cast<int32_t>(level);
  if (exp >= 0) info.Exp = static_cast<int32_t>(exp);
  if (cash >= 0) info.Cash = cash;
  if (gold >= 0) info.Gold = gold;
  if (turret > 0) {
    const auto id = static_cast<int32_t>(turret);
    const List<Ref<CM::Turret>> turrets = ConfigDataHelper::GetAllTurret();
    if (!turrets ||
        std::none_of(turrets->begin(), turrets->end(), [id](const Ref<CM::Turret>& t) { return t && t->Id == id; })) {
      std::cerr << "seed_offline_account: no turret " << id << "\n";
      return 1;
    }
    if (!account->TurretInfos) account->TurretInfos = NewList<Ref<CM::TurretInfo>>();
    auto owned = std::find_if(account->TurretInfos->begin(), account->TurretInfos->end(),
                              [id](const Ref<CM::TurretInfo>& t) { return t && t->TurretID == id; });
    Ref<CM::TurretInfo> mine = owned != account->TurretInfos->end() ? *owned : nullptr;
    if (!mine) {
      mine = New<CM::TurretInfo>(id, 1, Korvane::ConfigData::Enums::TurretState::None, DateTime::UtcNow());
      account->TurretInfos->push_back(mine);
    }
    if (turretLevel >= 0) {
      const Ref<CM::Turret> config = ConfigDataHelper::GetTurretById(id);
      const long levels = config && config->UpgradeInfos ? static_cast<long>(config->UpgradeInfos->size()) : 0;
      if (turretLevel >= levels) {
        std::cerr << "seed_offline_account: turret " << id << " has no level " << turretLevel << "\n";
        return 1;
      }
      // The level's upgrade ran its time long ago, as the offline database leaves a bought turret.
      mine->Level = static_cast<int32_t>(turretLevel);
      mine->UpgradeTime = DateTime::UtcNow().AddMinutes(-1000);
    }
    C_LocalDatabaseManager::EquipTurret(mine, true);
  }
  C_LocalDatabaseManager::SaveUserData(account, false);
  C_LocalDatabaseManager::SaveProcessData(process, false);
  std::cout << "seeded " << dir.string() << ": episode " << episode << " (the ones before it cleared with " << stars
            << " stars), level " << info.Level << ", exp " << info.Exp << ", cash " << info.Cash << ", gold "
            << info.Gold;
  if (turret > 0) std::cout << ", turret " << turret << " equipped";
  if (turretLevel >= 0) std::cout << " at level " << turretLevel;
  if (bossStars > 0) std::cout << ", their bosses beaten with " << bossStars << " stars";
  std::cout << "\n";
  return 0;
}

// Gives the account `count` accessories, the packaged kinds in turn, with the qualities each kind
// has in turn and levels 1 to 5 in turn; each accessory has a line for every attribute its quality
// gives a range, at the range's middle. False when the configuration has no kind with a quality.
bool SeedAccessories(const Ref<Korvane::API::SharedData::Models::ResponseData::GetAccountResponseData>& account,
                     long count) {
  const List<Ref<CM::AccessoryItem>> kinds = ConfigDataHelper::GetAccessoryItemsConfig();
  if (!kinds || kinds->empty()) return false;
  if (!account->AccessoryInfos) account->AccessoryInfos = NewList<Ref<CM::AccessoryInfo>>();
  for (long n = 0; n < count; ++n) {
    const Ref<CM::AccessoryItem>& kind = (*kinds)[static_cast<size_t>(n) % kinds->size()];
    std::vector<std::pair<int32_t, Ref<CM::AccessoryAttribute>>> qualities;
    for (const auto& [quality, attribute] :
         {std::pair{1, kind->Common}, {2, kind->Rare}, {3, kind->Epic}, {4, kind->Legend}})
      if (attribute) qualities.emplace_back(quality, attribute);
    if (qualities.empty()) return false;
    const auto& [quality, attribute] =
        qualities[static_cast<size_t>(n / static_cast<long>(kinds->size())) % qualities.size()];
    auto base = NewMap<int32_t, float>();
    // The attribute types with a range: the basic lines 1 to 6 and the special ones after them.
    for (int32_t type = 1; type <= 12; ++type)
      if (Ref<CM::FRangeConfig> range = FlowRandomAccessories::GetFRangeConfigByProtoMemberId(*attribute, type))
        base->Add(type, (range->Min + range->Max) / 2);
    account->AccessoryInfos->push_back(New<CM::AccessoryInfo>(Str("seeded-accessory-" + std::to_string(n + 1)),
                                                              kind->Id, 0, static_cast<int32_t>(1 + n % 5), base,
                                                              quality, 0));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[2]) == "--campaign") return SeedCampaign(argc, argv);
  long level = 0, gold = 0, chestId = 0, exp = -1, tutorialStep = -1, tickets = 0, accessories = 0, boosters = 0;
  bool badOption = false;
  std::string language;
  for (bool more = true; more && argc >= 6;) {
    const std::string option = argv[argc - 2];
    more = option == "--chest" || option == "--exp" || option == "--language" || option == "--tutorial-step" ||
           option == "--tickets" || option == "--accessories" || option == "--boosters";
    if (option == "--chest") badOption = badOption || !Whole(argv[argc - 1], chestId) || chestId < 1;
    if (option == "--exp") badOption = badOption || !Whole(argv[argc - 1], exp);
    if (option == "--tutorial-step") badOption = badOption || !Whole(argv[argc - 1], tutorialStep) || tutorialStep < 0;
    if (option == "--language") language = argv[argc - 1];
    if (option == "--tickets") badOption = badOption || !Whole(argv[argc - 1], tickets) || tickets < 1;
    if (option == "--accessories") badOption = badOption || !Whole(argv[argc - 1], accessories) || accessories > 100;
    if (option == "--boosters") badOption = badOption || !Whole(argv[argc - 1], boosters) || boosters > 999999;
    if (more) argc -= 2;
  }
  bool ids = argc >= 4 && !badOption;
  for (int i = 4; i < argc; ++i) {
    long id = 0;
    ids = ids && Whole(argv[i], id) && id > 0;
  }
  if (!ids || !Whole(argv[2], level) || !Whole(argv[3], gold) || level < 1) {
    std::cerr << "usage: seed_offline_account DIR LEVEL GOLD [WEAPON_ID...] [--chest CHEST_ID] [--tutorial-step N] "
                 "[--exp EXP] [--language NAME] [--tickets N] [--accessories N] [--boosters N]\n";
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    std::cerr << "seed_offline_account: " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  MenuDriver driver({SHOREHOLD_PACKAGED_DATA_DIR, dir.string(), ""});
  driver.Boot();
  driver.Settle();
  auto account = C_LocalDatabaseManager::NeedAccount();
  if (!account || !account->AccountInfo) {
    std::cerr << "seed_offline_account: the start-up made no offline account\n";
    return 1;
  }
  account->AccountInfo->Level = static_cast<int32_t>(level);
  account->AccountInfo->Gold = gold;
  // The scripts on a seeded account walk screens, not the tutorials: unless asked for another, the
  // account holds the step the menu tutorial's weapon upgrade stores, so no level check raises the
  // tutorial over them.
  account->AccountInfo->TutStep =
      tutorialStep >= 0 ? static_cast<int32_t>(tutorialStep) : ConfigDataHelper::GetUpgradeAllStepId();
  if (exp >= 0) account->AccountInfo->Exp = static_cast<int32_t>(exp);
  if (accessories > 0 && !SeedAccessories(account, accessories)) {
    std::cerr << "seed_offline_account: the packaged configuration rolls no accessory\n";
    return 1;
  }
  if (boosters > 0) {
    if (!account->BoosterInfos) account->BoosterInfos = NewList<Ref<CM::BoosterInfo>>();
    if (const List<Ref<CM::Booster>> all = ConfigDataHelper::GetAllBooster())
      for (const Ref<CM::Booster>& b : *all)
        if (b)
          account->BoosterInfos->push_back(New<CM::BoosterInfo>(b->BoosterType, static_cast<int32_t>(boosters),
                                                                Korvane::ConfigData::Enums::BoosterState::None));
  }
  C_LocalDatabaseManager::SaveUserData(account, false);
  if (chestId > 0) {
    auto chests = C_LocalDatabaseManager::NeedBattleChest();
    if (!chests || !chests->Slot1 || !ConfigDataHelper::GetBattleChestItemById(static_cast<int32_t>(chestId))) {
      std::cerr << "seed_offline_account: no battle chest " << chestId << " or no slot for it\n";
      return 1;
    }
    chests->Slot1->Id = static_cast<int32_t>(chestId);
    chests->Slot1->Amount = 1;
    chests->Slot1->IsOpen = false;
    // A battle that wins a chest moves the chest routine on; the first one leaves it at the
    // routine's recycle index.
    if (chests->RewardIndex < 1) chests->RewardIndex = ConfigDataHelper::GetBattleChestRecycleIndex();
    C_LocalDatabaseManager::SaveBattleChestData(chests);
  }
  if (tickets > 0) {
    auto backpack = C_LocalDatabaseManager::NeedBackpack();
    const List<Ref<CM::Ticket>> packaged = ConfigDataHelper::GetAllTicket();
    if (!backpack || !packaged || packaged->empty()) {
      std::cerr << "seed_offline_account: the account has no backpack or the configuration no ticket\n";
      return 1;
    }
    if (!backpack->TicketInfos) backpack->TicketInfos = NewList<Ref<CM::TicketInfo>>();
    for (const Ref<CM::Ticket>& ticket : *packaged) {
      if (!ticket) continue;
      auto held = std::find_if(backpack->TicketInfos->begin(), backpack->TicketInfos->end(),
                               [&](const Ref<CM::TicketInfo>& t) { return t && t->Id == ticket->Id; });
      if (held != backpack->TicketInfos->end())
        (*held)->Amount = static_cast<int32_t>(tickets);
      else
        backpack->TicketInfos->push_back(New<CM::TicketInfo>(ticket->Id, static_cast<int32_t>(tickets),
                                                             Korvane::ConfigData::Enums::TicketState::None, true));
    }
    C_LocalDatabaseManager::SaveBackpackData(backpack);
  }
  if (!language.empty()) {
    if (!Localization::SetCurrentLanguage(Str(language))) {
      std::cerr << "seed_offline_account: no language " << language << " in the catalogue\n";
      return 1;
    }
    PlayerPrefs::Save();
  }
  // A weapon's class package holds the menu models of the weapons asked for in that class, each
  // naming the program's code that builds it.
  std::map<std::string, std::vector<int32_t>> packages;
  for (int i = 4; i < argc; ++i) {
    const int32_t id = std::atoi(argv[i]);
    packages[AssetsManager::WeaponPackage(id)].push_back(id);
  }
  for (const auto& [name, weapons] : packages) {
    const std::string package = VMF_FileHelper::GetPath(Str(name), true);
    fs::create_directories(fs::path(package).parent_path(), ec);
    std::string manifest = R"({"templates": [)";
    for (size_t k = 0; k < weapons.size(); ++k)
      manifest += std::string(k ? ", " : "") + R"({"name": ")" +
                  MenuModelTemplates::Name(MenuModelKind::Weapon, weapons[k]) + R"(", "factory": ")" +
                  MenuModelTemplates::FactoryName(MenuModelKind::Weapon, weapons[k]) + "\"}";
    std::ofstream(package) << manifest << "]}";
    if (!std::ifstream(package)) {
      std::cerr << "seed_offline_account: cannot write " << package << "\n";
      return 1;
    }
  }
  std::cout << "seeded " << dir.string() << ": level " << level << ", gold " << gold;
  if (chestId > 0) std::cout << ", battle chest " << chestId << " in slot 1";
  if (exp >= 0) std::cout << ", " << exp << " experience";
  if (!language.empty()) std::cout << ", in " << language;
  if (tickets > 0) std::cout << ", " << tickets << " of every ticket";
  if (accessories > 0) std::cout << ", " << accessories << " accessories";
  if (boosters > 0) std::cout << ", " << boosters << " of every booster";
  std::cout << "\n";
  return 0;
}
