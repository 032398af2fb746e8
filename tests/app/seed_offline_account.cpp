// Writes a data folder whose offline account a menu script can spend: the account the menus'
// start-up makes on the packaged configuration, at the level and with the gold asked for (a fresh
// account can buy nothing its arsenal lists, and battles pay no gold), and the menu-model packages
// of the weapons named, as if downloaded earlier (offline, the arsenal sells only weapons whose
// models are on the device). Each package holds the menu models of its weapons. With --chest, the first battle-chest
// slot holds one chest of that kind, as a battle leaves it. With --exp, the account holds that much
// experience (enough for the next level: a level-up is due). With --language, the menus start in
// that language, as after a player chose it in the settings.
// Usage: seed_offline_account DIR LEVEL GOLD [WEAPON_ID...] [--chest CHEST_ID] [--exp EXP]
//        [--language NAME] (DIR is emptied first).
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
#include "meta/preview/MenuModels.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/testing/MenuDriver.h"

namespace {

bool Whole(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && out >= 0 && out <= 1'000'000'000;
}

}  // namespace

int main(int argc, char** argv) {
  long level = 0, gold = 0, chestId = 0, exp = -1;
  bool badOption = false;
  std::string language;
  for (bool more = true; more && argc >= 6;) {
    const std::string option = argv[argc - 2];
    more = option == "--chest" || option == "--exp" || option == "--language";
    if (option == "--chest") badOption = badOption || !Whole(argv[argc - 1], chestId) || chestId < 1;
    if (option == "--exp") badOption = badOption || !Whole(argv[argc - 1], exp);
    if (option == "--language") language = argv[argc - 1];
    if (more) argc -= 2;
  }
  bool ids = argc >= 4 && !badOption;
  for (int i = 4; i < argc; ++i) {
    long id = 0;
    ids = ids && Whole(argv[i], id) && id > 0;
  }
  if (!ids || !Whole(argv[2], level) || !Whole(argv[3], gold) || level < 1) {
    std::cerr << "usage: seed_offline_account DIR LEVEL GOLD [WEAPON_ID...] [--chest CHEST_ID] [--exp EXP] "
                 "[--language NAME]\n";
    return 2;
  }
  namespace fs = std::filesystem;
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
  if (exp >= 0) account->AccountInfo->Exp = static_cast<int32_t>(exp);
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
    C_LocalDatabaseManager::SaveBattleChestData(chests);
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
  std::cout << "\n";
  return 0;
}
