#pragma once
// Screen titles by layer, and the physics layer numbers that the battle compares hits with.
//
// A title is the catalogue text of its key in the title case of the current culture (two are
// left as they are); a missing term shows its key, so plain-word keys ("Arsenal", "Shop") double as
// the English title. Nothing is cached: a language change shows on the next read.
#include <cstdint>

#include "base/Str.h"

class LayerName {
 public:
  // The catalogue text of `content` (UITextContent::GetI2), or the key itself on any error.
  static Str GetI2(const Str& content);

  static Str Arsenal();
  static Str Shield();
  static Str Turret();
  static Str Supporter();
  static Str ArsenalAccessory();
  static Str MachineGun();
  static Str BzkGun();
  static Str Vip();
  static Str MainMenu();
  static Str Ranking();
  static Str Mail();
  static Str Profile();
  static Str Quest();
  static Str ShopCash();
  static Str ShopCashNew();
  static Str ShopSpecialPack();
  static Str ShopStarterPack();
  static Str Setting();
  static Str Battle();
  static Str Friend();
  static Str Chat();
  static Str SlotMachine();
  static Str Lobby();
  static Str SelectMap();
  static Str PVE();
  static Str Campaign();
  static Str CampaignRank();
  static Str Backpack();
  static Str DownloadManager();
};

// Physics layer numbers of the battle's objects.
class Layers {
 public:
  static constexpr int32_t RemotePlayer = 9;
  static constexpr int32_t LocalPlayer = 12;
  static constexpr int32_t Default = 0;
  static constexpr int32_t Armor = 14;
  static constexpr int32_t MapBorder = 10;
  static constexpr int32_t Water = 4;
};
