// AssetsManager's sprites (packaged resources), the reward sprite, and the template sets read
// whole out of one package.
#include <cstdio>

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/Debug.h"
#include "services/download/AssetsManager.h"
#include "services/download/TicketItem.h"
#include "services/download/VMF_AssetBundleManager.h"

using Korvane::ConfigData::Enums::RewardType;
using Korvane::ConfigData::Models::RewardItem;

// Loads without any cache, so a repeated call goes to Resources again. In AssetBundle mode it
// gives null before any load is tried.
AssetsManager::SpriteRef AssetsManager::Plain(const std::string& path) const {
  if (TypeResourceLoad == TypeResource::AssetBundle) return nullptr;
  return Resources::LoadSprite(path);
}

// Getters that share one map must pass keys that differ, because the key alone decides a hit and
// the path is not compared. spriteIconItemCaches, for instance, holds item names, names that start
// with "Sprite/", bot icons and chests side by side.
AssetsManager::SpriteRef AssetsManager::Cached(std::map<std::string, SpriteRef>& cache, const std::string& key,
                                               const std::string& path) {
  if (TypeResourceLoad == TypeResource::AssetBundle) return nullptr;
  // A hit may hold null: a path that once failed to load is answered from the map and not searched
  // for again while its entry stays there.
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  SpriteRef found = Resources::LoadSprite(path);
  cache[key] = found;  // none is stored too
  return found;
}

// Type 1 selects the daily gift picture, where one string serves as key and file name: id 7 gives
// "Weapon7_DailyGift". Other types keep the key "Weapon7" but build the file name from
// PrefixWeaponPrefab. The suffix keeps the two pictures of one weapon apart in the shared cache.
AssetsManager::SpriteRef AssetsManager::GetImageWeaponById(int32_t id, int32_t weaponType) {
  if (weaponType == 1) {
    std::string key = "Weapon" + std::to_string(id) + "_DailyGift";
    return Cached(spriteIconWeaponCaches, key, ResourceWeaponFolder + "/Icon/" + key);
  }
  return Cached(spriteIconWeaponCaches, "Weapon" + std::to_string(id),
                ResourceWeaponFolder + "/Icon/" + PrefixWeaponPrefab + std::to_string(id));
}

AssetsManager::SpriteRef AssetsManager::GetImageSymbolWeaponById(int32_t id) {
  // The same prefixed name could also stand for the icon, so symbols have a cache of their own.
  const std::string key = PrefixWeaponPrefab + std::to_string(id);
  return Cached(weaponIconCache, key, ResourceWeaponFolder + "/Symbol/" + key);
}

// The ids do not matter here: one picture stands for all ammo boxes, just as one stands for all
// ammo below.
AssetsManager::SpriteRef AssetsManager::GetSpriteAmmoBoxById(int32_t, int32_t) {
  return Cached(spriteIconAmmoCaches, "AmmoBox", "Sprite/Ammo/AmmoBox");
}

AssetsManager::SpriteRef AssetsManager::GetSpriteAmmoById(int32_t, int32_t) {
  return Cached(spriteIconAmmoCaches, "Ammo", "Sprite/Ammo/Ammo");
}

AssetsManager::SpriteRef AssetsManager::GetSpriteItemByName(const std::string& name) {
  return Cached(spriteIconItemCaches, name, ResourceItemFolder + "/" + name);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteByName(const std::string& name) {
  // The folder is part of the key, so an item picture with the same bare name in this cache is not
  // returned by mistake.
  return Cached(spriteIconItemCaches, "Sprite/" + name, "Sprite/" + name);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteIconBotById(int32_t id) {
  char key[24];
  // The number is padded to at least two digits: 7 gives "ID_07" and 123 gives "ID_123". The
  // longest int needs 11 characters, so the 24 bytes suffice.
  std::snprintf(key, sizeof key, "ID_%02d", static_cast<int>(id));
  return Cached(spriteIconItemCaches, key, std::string("Sprite/IconBot/") + key);
}

AssetsManager::SpriteRef AssetsManager::GetMapByName(const std::string& mapName) {
  return Cached(mapCache, mapName, "Sprite/Map/" + mapName);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteFlagByName(const std::string& regionName) {
  // An empty region becomes "None" before the lookup, so key and file name agree and such calls
  // share one entry.
  std::string name = regionName.empty() ? "None" : regionName;
  return Cached(regionCache, name, ResourceFlagFolder + "/" + name);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteAvatarById(int32_t avatarId, bool isAvatar) {
  std::string model = ConfigDataHelper::GetAvatartModelById(avatarId).ValueOr("");
  if (model.empty()) model = isAvatar ? "Av_0a" : "F_None";
  return Cached(avatarCache, model, "Sprite/Avatar/" + model);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteAccessoryById(int32_t accessoryId, int32_t quality) {
  // Unlike avatars, an unknown accessory gets no substitute picture; the caller receives null and
  // must handle it.
  if (!ConfigDataHelper::GetAccessoryById(accessoryId)) return nullptr;
  std::string name = AccessoryTemplateName(accessoryId, quality);
  // Without a template name the id names the file, as in "Accessory12". These names share
  // avatarCache with the avatar models, so the two sets must not overlap.
  if (name.empty()) name = "Accessory" + std::to_string(accessoryId);
  return Cached(avatarCache, name, "Sprite/Accessories/" + name);
}

AssetsManager::SpriteRef AssetsManager::GetSpriteIconChestById(int32_t id, bool isOpenChest) {
  const Str model = ConfigDataHelper::GetModelChestById(id);
  // Picture 1 serves any model that the chain below does not name. An open "GoldChest" gets 4 and
  // so the key "ChestOpen4".
  int n = 1;
  if (model == "BronzeChest")
    n = 2;
  else if (model == "SilverChest")
    n = 3;
  else if (model == "GoldChest")
    n = 4;
  else if (model == "LegendaryChest")
    n = 5;
  else if (model == "BigLegendaryChest")
    n = 6;
  else if (model == "KingOfWarChest")
    n = 7;
  std::string key = (isOpenChest ? "ChestOpen" : "Chest") + std::to_string(n);
  return Cached(spriteIconItemCaches, key, "Sprite/Item/" + key);
}

// Turns a reward into a file name in the item folder. An empty result means that there is no
// picture, and the caller has to test for it before loading.
std::string AssetsManager::RewardSpriteName(const RewardItem& item) {
  const int32_t q = item.QuantityMin;
  switch (item.RewardType) {
    case RewardType::Currency:
      // Each bound belongs to the smaller picture, except the last: 2500 is still "Gold6", 7499 is
      // "Gold7" and 7500 is already "Gold8".
      if (item.ItemId == 1) {
        if (q <= 100) return "Gold2";
        if (q <= 220) return "Gold3";
        if (q <= 660) return "Gold4";
        if (q <= 1500) return "Gold5";
        if (q <= 2500) return "Gold6";
        if (q < 7500) return "Gold7";
        return "Gold8";
      }
      // All bounds are inclusive here: 5000 gives "Cash", 5001 gives "Cash3", and anything above
      // 95000 gives "Cash7".
      if (item.ItemId == 2) {
        if (q <= 5000) return "Cash";
        if (q <= 11000) return "Cash3";
        if (q <= 30000) return "Cash4";
        if (q <= 50000) return "Cash5";
        if (q <= 95000) return "Cash6";
        return "Cash7";
      }
      return "";
    case RewardType::Exp:
      return "EXP2";
    case RewardType::Scale:
      // For this type the item id, not the quantity, picks the picture, and 2 and 5 share one.
      switch (item.ItemId) {
        case 1:
          return "Gold";
        case 2:
        case 5:
          return "Cash";
        case 6:
          return "Exp";
        case 7:
          return "Energy";
        default:
          return "";
      }
    case RewardType::Level:
      return "Level";
    case RewardType::Energy:
      return "Energy";
    case RewardType::RemoveAds:
      return "Gold10";
    default:
      return "";
  }
}

// Rewards with a picture per item go to their own getter by id; the rest are named by
// RewardSpriteName. weaponType matters for weapons alone.
AssetsManager::SpriteRef AssetsManager::GetSpriteItemByRewardItem(const Ref<RewardItem>& item, int32_t weaponType) {
  if (!item) return nullptr;
  switch (item->RewardType) {
    case RewardType::Weapon:
      return GetImageWeaponById(item->ItemId, weaponType);
    case RewardType::Equipment:
      return GetSpriteArmorById(item->ItemId);
    case RewardType::Booster:
      return GetSpriteBoosterById(item->ItemId);
    case RewardType::Ammo:
      return GetSpriteAmmoBoxById(item->ItemId, 0);
    case RewardType::Ticket:
      return GetSpriteTicketById(item->ItemId);
    case RewardType::Turret:
      return GetSpriteTurretById(item->ItemId);
    case RewardType::Avatar:
      return GetSpriteAvatarById(item->ItemId, true);
    case RewardType::Accessory:
      return GetSpriteAccessoryById(item->ItemId, item->Quality);
    default: {
      std::string name = RewardSpriteName(*item);
      // An empty name must stop here, or the bare folder path would be loaded and its result
      // cached.
      return name.empty() ? nullptr : GetSpriteItemByName(name);
    }
  }
}

// The first successful call reads all sprites of the package into spriteMapCaches; later calls are
// plain map lookups. A name that is not in the filled map gives null without reading the package
// again.
AssetsManager::SpriteRef AssetsManager::LoadBundleSpriteIconMap(const std::string& nameLayer) {
  if (spriteMapCaches.empty()) {
    Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
    std::shared_ptr<AssetPackage> package;
    if (manager && manager->LoadAssetBundle(AssetBundleName::MapIcon))
      package = manager->GetAssetBundle(AssetBundleName::MapIcon);
    if (!package) {
      Debug::LogError("Không có asset bundle icon_map");
      return nullptr;  // the next lookup tries the package again
    }
    // Sprites that fail to load are not stored, unlike in Cached. If none loads, the map stays
    // empty and the next call reads the package once more.
    for (const std::string& n : package->GetAllAssetNames())
      if (!spriteMapCaches.count(n))
        if (SpriteRef sprite = package->LoadSprite(n)) spriteMapCaches[n] = sprite;
  }
  auto it = spriteMapCaches.find(nameLayer);
  return it == spriteMapCaches.end() ? nullptr : it->second;
}

// Failure is silent, so callers learn the outcome by looking in prefabBotCaches. Prefabs already
// there are kept, which makes a repeated call harmless.
void AssetsManager::GetBundlePrefabBot(const std::string& bundleName) {
  Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
  if (!manager || !manager->LoadAssetBundle(bundleName)) return;
  std::shared_ptr<AssetPackage> package = manager->GetAssetBundle(bundleName);
  if (!package) return;
  for (const std::string& n : package->GetAllAssetNames())
    if (!prefabBotCaches.count(n))
      if (Ref<GameObject> t = package->LoadAsset(n)) prefabBotCaches[n] = t;
}

bool AssetsManager::IsLoadBundlePrefabOfBot(const std::string& nameLayer) {
  // A name that is still absent leads to a new read on each call, so a package that arrives later
  // is picked up.
  if (prefabBotCaches.empty() || !prefabBotCaches.count(nameLayer)) GetBundlePrefabBot(AssetBundleName::Bot2);
  return prefabBotCaches.count(nameLayer) > 0;
}

Ref<GameObject> AssetsManager::LoadBundlePrefabOfBot(const std::string& nameLayer) {
  if (!IsLoadBundlePrefabOfBot(nameLayer)) return Ref<GameObject>();
  return prefabBotCaches[nameLayer];
}

// The package has priority, and the program's own "Bot/" resources are the fallback.
Ref<GameObject> AssetsManager::GetBotPrefabByName(const std::string& botName) {
  if (IsLoadBundlePrefabOfBot(botName)) return prefabBotCaches[botName];
  return Resources::Load("Bot/" + botName);
}

Ref<GameObject> AssetsManager::GetDuPrefab(const std::string& botName) {
  // The first prefab found is kept and returned from then on, whatever name is passed later. A
  // failed lookup leaves the field empty, so the next call tries again.
  if (!parachuteObj) parachuteObj = GetBotPrefabByName(botName);
  return parachuteObj;
}

Ref<GameObject> AssetsManager::GetHanggliderPrefab(const std::string& botName) {
  if (!hanggliderObj) hanggliderObj = GetBotPrefabByName(botName);
  return hanggliderObj;
}

Ref<GameObject> AssetsManager::GetGameObjectTicketBy(const Ref<Korvane::ConfigData::Models::Ticket>& ticket,
                                                     const Ref<Transform>& parent) {
  if (!ticket || TypeResourceLoad == TypeResource::AssetBundle) return nullptr;
  const std::string model = ticket->Model.ValueOr("");
  auto it = gameObjectTicketCaches.find(model);
  // The template is loaded once for each model, and a null result is remembered too. Callers get a
  // fresh instance each time, never the shared template.
  if (it == gameObjectTicketCaches.end())
    it = gameObjectTicketCaches.emplace(model, Resources::Load("Ticket/" + model)).first;
  if (!it->second) return nullptr;
  Ref<GameObject> instance = EngineObject::Instantiate(it->second, parent, false);
  if (!instance) return nullptr;
  instance->GetTransform()->SetLocalPosition(Vector3::Zero());
  if (Ref<TicketItem> label = instance->GetComponentInChildren<TicketItem>(true)) label->SetInfo(ticket);
  instance->GetTransform()->SetLocalRotation(Quaternion::Identity());
  return instance;
}

Ref<GameObject> AssetsManager::LoadPrefabOfLayer(const std::string& nameLayer) {
  return Resources::Load("UI/Layers/" + nameLayer);
}

// The prefab comes back in the return value and the callback is not invoked, so a caller must not
// wait for it.
Ref<GameObject> AssetsManager::LoadBundlePrefabOfLayer(const std::string& nameLayer, const std::function<void()>&) {
  return LoadPrefabOfLayer(nameLayer);
}
