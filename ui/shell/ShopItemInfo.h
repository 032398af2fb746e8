#pragma once
// What a screen hands to the store to buy a real-money product: the store product's id, the kind
// of offer, and the price and value the shop shows (0 where the screen shows none).
#include <cstdint>

// The kinds of shop offer, as the menus hand them to the store.
enum class ShopType : int32_t {
  Cash = 0,
  Gold = 1,
  Sub = 2,
  Exp = 3,
  Weapon = 4,
  Pack = 5,
  Chest = 6,
  ChestFree = 7,
  ChestGold = 8,
  ChestCash = 9,
  SpecialPack = 10,
};

struct ShopItemInfo {
  int32_t ProductID = 0;
  int32_t ID = 0;
  ShopType Type = ShopType::Gold;
  float Price = 0;
  float Value = 0;
};
