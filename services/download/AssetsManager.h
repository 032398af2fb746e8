#pragma once
// Where item templates come from: a cache of what was found before (none included), the packaged
// resources, or a downloaded asset package opened through VMF_AssetBundleManager; and the
// on-demand download of a missing package: a probe of the package's mirrors for the fastest, a
// transfer with progress for the listeners, and the DownloadCompleted notice once the file is in
// place. The package file replaces the old one only when complete, in one step. Main loop only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/LiveCount.h"
#include "config/gen/Records.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/TED_VoidMessage.h"

// Names of the asset packages.
struct AssetBundleName {
  static constexpr const char* FMTrevaskoPrimary = "fm_trevasko_primary_weapon";
  static constexpr const char* FMTrevaskoSecondary = "fm_trevasko_secondary_weapon";
  static constexpr const char* FMTrevaskoTertiary = "fm_trevasko_tertiary_weapon";
  static constexpr const char* FMShoreholdPrimary = "fm_shorehold_primary_weapon";
  static constexpr const char* FMShoreholdSecondary = "fm_shorehold_secondary_weapon";
  static constexpr const char* FMHuntingPrimary = "fm_hunting_primary_weapon";
  static constexpr const char* FMHuntingSecondary = "fm_hunting_secondary_weapon";
  static constexpr const char* FMHuntingTertiary = "fm_hunting_tertiary_weapon";
  static constexpr const char* Weapon = "Weapon";
  static constexpr const char* Armor = "Armor";
  static constexpr const char* Turret = "Turret";
  static constexpr const char* Supporter = "Supporter";
  static constexpr const char* Background = "background";
  static constexpr const char* XmasPack = "background_christmas_machinegun_id";
  static constexpr const char* FMCharacter = "fm_char";
  static constexpr const char* FMScope = "fm_scope";
  static constexpr const char* FMWeapon = "fm_weapon";
  static constexpr const char* FMArmor = "fm_armor";
  static constexpr const char* FMTurret = "fm_turret";
  static constexpr const char* FMTicket = "fm_ticket";
  static constexpr const char* FMSupporter = "fm_supporter";
  static constexpr const char* FMAccessory = "fm_shorehold_accessory";
  static constexpr const char* FMLauncher_HeavyAssault_Quality_1 = "Launcher_HeavyAssault_Quality_1";
  static constexpr const char* FPLauncher_HeavyAssault_Quality_1 = "FP_Launcher_HeavyAssault_Quality_1";
  static constexpr const char* Video_Launcher_HeavyAssault = "video_Launcher_HeavyAssault";
  static constexpr const char* Video_Split_blast = "video_Split_blast";
  static constexpr const char* Video_Follow_Rocket = "video_Follow_Rocket";
  static constexpr const char* FPScope = "fp_scope";
  static constexpr const char* FPWeapon = "fp_weapon";
  static constexpr const char* FPWeapon18 = "fp_weapon18";
  static constexpr const char* FPTurret = "fp_turret";
  static constexpr const char* FPAccessory = "fp_accessory";
  static constexpr const char* TPWeapon = "tp_weapon";
  static constexpr const char* AmmoIcon = "icon_ammo";
  static constexpr const char* WeaponIcon = "icon_weapon";
  static constexpr const char* MapIcon = "icon_map";
  static constexpr const char* FMAmmo = "fm_ammo";
  static constexpr const char* ItemIcon = "icon_item";
  static constexpr const char* UIFeature = "ui_feature";
  static constexpr const char* Bot = "bot";
  static constexpr const char* Bot1 = "bot1";
  static constexpr const char* Bot2 = "bot2";
  static constexpr const char* Background3 = "background3";
  static inline const std::vector<std::string> OtherAsset1 = {"icon_ammo", "icon_weapon", "icon_map",
                                                              "fm_ammo",   "icon_item",   "ui_feature"};
  static inline const std::vector<std::string> OtherAsset2 = {"icon_item", "ui_feature"};
};

struct AppName {
  static constexpr const char* Korvane = "Korvane";
  static constexpr const char* Trevasko = "Trevasko";
  static constexpr const char* ShoreHold = "ShoreHold";
  static std::string GetSymbolName(const Str& appName);
};

class Camera;
class Image;
class RawImage;
class RenderTexture;
class Sprite;

class AssetsManager : public Component {
 public:
  using MetaFile = Korvane::ConfigData::Models::MetaFile;
  using Progress = VelmorFW::EventDriven::TED_VoidMessage<float>;
  using Listener = Progress::Listener;
  enum class TypeResource : int32_t { ResourceFolder = 0, AssetBundle = 1 };

  // Settings: the size probe's HTTP time-out, the probe wait (game seconds), region reuse.
  static inline long ProbeTimeoutMs = 3000;
  static inline float ProbeWaitSeconds = 30.0f;
  static inline float maxTime = 15.0f;

  static Ref<AssetsManager> Instance();

  TypeResource TypeResourceLoad = TypeResource::ResourceFolder;
  std::string PrefixWeaponPrefab = "Weapon";
  std::string PrefixArmorPrefab = "Armor";
  std::string PrefixTurretPrefab = "Turret";
  std::string ResourceFeatureArmorFolder = "Armors/FM/";
  std::string ResourceFeatureTurretFolder = "Turrets/FM/";
  std::string ResourceCharacterFolder = "Characters";

  std::map<std::string, Ref<GameObject>> backgroundCache, characterCache, scopeCache, weaponCache, armorCache,
      turretCache, supporterCache, accessoryCache, prefabFMAmmoCaches;

  Ref<VelmorFW::EventDriven::TED_VoidMessage<Ref<MetaFile>>> DownloadCompleted =
      New<VelmorFW::EventDriven::TED_VoidMessage<Ref<MetaFile>>>();
  std::map<std::string, Ref<Progress>> downloadProgress;
  std::vector<std::string> downloadQue;
  std::string urlPlatform = "android";
  float timeStartDownload = 0;
  int bestRegion = 0;

  // ---- presence tests ----
  static bool HaveAsset(const std::string& assetName);
  static bool HaveMap(const std::string& assetName) { return HaveAsset(assetName); }
  static bool HaveFmWeapon(int32_t id);
  static bool HaveFpWeapon(int32_t id);
  static bool HaveFmScope(int32_t weaponId);
  static bool HaveFmScope(int32_t weaponId, int32_t scopeLevel) { return weaponId == 18 && scopeLevel > 0; }
  static bool HaveFmCharacter() { return HaveAsset(AssetBundleName::FMCharacter); }
  static bool HaveFmArmor(int32_t) { return HaveAsset(AssetBundleName::FMArmor); }
  static bool HaveFmTurret(int32_t turretId) { return turretId == 1 || HaveAsset(AssetBundleName::FMTurret); }
  static bool HaveFpTurret(int32_t turretId) { return HaveAsset(AssetBundleName::FPTurret + std::to_string(turretId)); }
  static bool HaveFmSupporter(int32_t) { return HaveAsset(AssetBundleName::FMSupporter); }
  static bool HaveFmAccessory() { return HaveAsset(AssetBundleName::FMAccessory); }
  static bool HaveFpAccessory(int32_t) { return HaveAsset(AssetBundleName::FPAccessory); }
  static bool HaveFmAmmo(int32_t) { return HaveAsset(AssetBundleName::FMAmmo); }
  // The class package of a weapon id.
  static std::string WeaponPackage(int32_t weaponId);

  // ---- template lookups ----
  Ref<GameObject> GetBundlePrefabFmWeaponById(int32_t weaponId);
  Ref<GameObject> GetBundlePrefabFmWeaponById(const std::string& assetBundleName, const std::string& weaponName);
  void GetBundlePrefabFmWeaponByIdAsync(int32_t weaponId, std::function<void(Ref<GameObject>)> functionDelegate);
  Ref<GameObject> GetPrefabFmWeaponById(int32_t id);
  Ref<GameObject> GetBundlePrefabFmArmorById(int32_t itemId);
  Ref<GameObject> GetPrefabFmArmorById(int32_t id);
  Ref<GameObject> GetBundlePrefabFmTurretById(int32_t itemId);
  Ref<GameObject> GetPrefabFmTurretById(int32_t id);
  // A crosshair template of the packaged resources, "Crosshairs/" + name; none when the scene's
  // manager loads from asset packages. Not cached. The packaged resources need no manager.
  static Ref<GameObject> GetPrefabCrosshairByName(const std::string& name);
  Ref<GameObject> GetBundlePrefabFmSupporterById(int32_t itemId);
  Ref<GameObject> GetBundlePrefabFmCharacterById(const std::string& name);
  Ref<GameObject> GetBundlePrefabFmScopeById(const std::string& name);
  Ref<GameObject> GetBundlePrefabBackgroundById(int32_t backgroundId);
  // The menu background packaged with the app, "Backgrounds/Background" + id, kept under the key
  // the package lookup uses; none when the manager loads from asset packages.
  Ref<GameObject> GetPrefabBackgroundById(int32_t id);
  Ref<GameObject> GetBundlePrefabFmAccessoryById(int32_t itemId, int32_t quality);
  // The accessory's template name, or "" (logged) without a configuration record or model.
  static std::string AccessoryTemplateName(int32_t itemId, int32_t quality);
  // KeyNotFoundError for a name the "fm_ammo" package does not hold.
  Ref<GameObject> GetPrefabFmAmmoById(int32_t weaponId, int32_t ammoType);

  // ---- on-demand downloads ----
  bool HaveBundleDownload(const std::string& assetName) const;
  void DownloadAssetBundleByName(const std::string& assetName);
  void AddBundleListener(const std::string& assetName, Listener listener);
  void RemoveBundleListener(const std::string& assetName, const Listener& listener);
  bool HaveFmWeaponDownload(int32_t weaponId) const { return HaveBundleDownload(WeaponPackage(weaponId)); }
  bool DownloadAssetBundleFmWeaponById(int32_t weaponId) { return StartChecked(WeaponPackage(weaponId)); }
  bool AddWeaponListener(int32_t weaponId, Listener l) { return AddChecked(WeaponPackage(weaponId), std::move(l)); }
  void RemoveWeaponListener(int32_t weaponId, const Listener& l) { RemoveBundleListener(WeaponPackage(weaponId), l); }
  bool HaveFmArmorDownload(int32_t) const { return HaveBundleDownload(AssetBundleName::FMArmor); }
  void DownloadAssetBundleFmArmorById(int32_t) { DownloadAssetBundleByName(AssetBundleName::FMArmor); }
  void AddArmorListener(int32_t, Listener l) { AddBundleListener(AssetBundleName::FMArmor, std::move(l)); }
  void RemoveArmorListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMArmor, l); }
  bool HaveFmTurretDownload(int32_t) const { return HaveBundleDownload(AssetBundleName::FMTurret); }
  bool DownloadAssetBundleFmTurretById(int32_t) { return StartChecked(AssetBundleName::FMTurret); }
  bool AddTurretListener(int32_t, Listener l) { return AddChecked(AssetBundleName::FMTurret, std::move(l)); }
  void RemoveTurretListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMTurret, l); }
  bool HaveFmSupporterDownload(int32_t) const { return HaveBundleDownload(AssetBundleName::FMSupporter); }
  bool DownloadAssetBundleFmSupporterById(int32_t) { return StartChecked(AssetBundleName::FMSupporter); }
  bool AddSupporterListener(int32_t, Listener l) { return AddChecked(AssetBundleName::FMSupporter, std::move(l)); }
  void RemoveSupporterListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMSupporter, l); }
  bool DownloadAssetBundleFmAccessoryById(int32_t) { return StartChecked(AssetBundleName::FMAccessory); }
  bool AddAccessoryListener(int32_t, Listener l) { return AddChecked(AssetBundleName::FMAccessory, std::move(l)); }
  void RemoveAccessoryListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMAccessory, l); }
  bool HaveFmAmmoDownload(int32_t) const { return HaveBundleDownload(AssetBundleName::FMAmmo); }
  bool DownloadAssetBundleFmAmmoById(int32_t) { return StartChecked(AssetBundleName::FMAmmo); }
  void AddAmmoListener(int32_t, Listener l) { AddBundleListener(AssetBundleName::FMAmmo, std::move(l)); }
  void RemoveAmmoListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMAmmo, l); }
  bool HaveFmCharacterDownload() const { return HaveBundleDownload(AssetBundleName::FMCharacter); }
  void DownloadAssetBundleFmCharacter() { DownloadAssetBundleByName(AssetBundleName::FMCharacter); }
  bool HaveFmScopeDownload() const { return HaveBundleDownload(AssetBundleName::FMScope); }
  void DownloadAssetBundleFmScope() { DownloadAssetBundleByName(AssetBundleName::FMScope); }
  void AddScopeListener(int32_t, Listener l) { AddBundleListener(AssetBundleName::FMScope, std::move(l)); }
  void RemoveScopeListener(int32_t, const Listener& l) { RemoveBundleListener(AssetBundleName::FMScope, l); }
  // A first-person scope template from the "fp_scope" package; none when the package is not on
  // the device or does not hold the name.
  static Ref<GameObject> LoadBundleFPPrefabScope(const std::string& name);

  void ProcessAsset(Ref<MetaFile> meta, bool useBackupUrl);
  Routine PingMetaFile(Ref<MetaFile> meta);
  Routine GetFileSize(std::string url, int id, std::function<void(double, double, int)> response);
  int GetBestRegion() const { return bestRegion; }
  static std::string GetUrlById(const Ref<MetaFile>& meta, int urlId);
  // "" when the entry has no address for the chosen mirror.
  std::string GetFullUrl(const Ref<MetaFile>& meta) const;
  void PushKeyDownload(const std::string& key, float value);
  void RemoveKeyDownload(const std::string& key, bool isFinish);
  void RemoveItemDownload(const std::string& item);
  void InitUrlPlatform() { urlPlatform = "android"; }

  // ---- sprites and template sets ----
  using SpriteRef = std::shared_ptr<Sprite>;
  std::string ResourceWeaponFolder = "Weapons";
  std::string ResourceFlagFolder = "Sprite/Flag";
  std::string ResourceItemFolder = "Sprite/Item";
  std::map<std::string, SpriteRef> spriteIconWeaponCaches, spriteIconItemCaches, spriteIconAmmoCaches, mapCache,
      regionCache, avatarCache, spriteMapCaches, weaponIconCache;
  // The loading screens' pictures, by main-mode score; set with the scene object.
  std::vector<SpriteRef> LoadingSources;
  std::map<std::string, Ref<GameObject>> prefabBotCaches;
  Ref<GameObject> parachuteObj, hanggliderObj;

  SpriteRef GetImageWeaponById(int32_t id, int32_t weaponType);
  // The weapon's symbol (kill banners, the weapon bar, kill feed rows).
  SpriteRef GetImageSymbolWeaponById(int32_t id);
  SpriteRef GetSpriteArmorById(int32_t id) { return Plain("Sprite/Armor/Armor" + std::to_string(id)); }
  SpriteRef GetSpriteTurretById(int32_t id) { return Plain("Sprite/Turret/Turret" + std::to_string(id)); }
  SpriteRef GetSpriteAmmoByBazookaId(int32_t id) { return Plain("Sprite/Ammo/AmmoBzk_" + std::to_string(id)); }
  SpriteRef GetSpriteSupporterById(int32_t id) { return Plain("Sprite/Supporter/Supporter" + std::to_string(id)); }
  SpriteRef GetSpriteBoosterById(int32_t id) { return Plain("Sprite/Booster/Booster" + std::to_string(id)); }
  SpriteRef GetSpriteMaterialById(int32_t id) { return Plain("Sprite/Material/Material" + std::to_string(id)); }
  SpriteRef GetSpriteTicketById(int32_t id) { return Plain("Sprite/Ticket/Ticket" + std::to_string(id)); }
  SpriteRef GetSpritePackById(int32_t id) {
    return Cached(spriteIconItemCaches, "Pack" + std::to_string(id), "Sprite/Pack/Pack" + std::to_string(id));
  }
  SpriteRef GetSpriteAmmoBoxById(int32_t weaponId, int32_t ammoType);
  // Every weapon's rounds share one picture; the arguments name the rounds for callers only.
  SpriteRef GetSpriteAmmoById(int32_t weaponId, int32_t ammoType);
  SpriteRef GetSpriteItemByName(const std::string& name);
  // A packaged picture by its path under "Sprite/" ("Item/Ticket1").
  SpriteRef GetSpriteByName(const std::string& name);
  SpriteRef GetSpriteIconBotById(int32_t id);
  SpriteRef GetMapByName(const std::string& mapName);
  SpriteRef GetSpriteFlagByName(const std::string& regionName);
  SpriteRef GetSpriteAvatarById(int32_t avatarId, bool isAvatar);
  SpriteRef GetSpriteAccessoryById(int32_t accessoryId, int32_t quality);
  SpriteRef GetSpriteIconChestById(int32_t id, bool isOpenChest);
  SpriteRef GetSpriteItemByRewardItem(const Ref<Korvane::ConfigData::Models::RewardItem>& item, int32_t weaponType);
  // The sprite name of a reward, or "" for a kind without one (the table of the reward records).
  static std::string RewardSpriteName(const Korvane::ConfigData::Models::RewardItem& item);
  // "icon_map": the set read whole on first use; none while the package is missing.
  SpriteRef LoadBundleSpriteIconMap(const std::string& nameLayer);
  // Bot templates from "bot2", else the packaged "Bot/" + name.
  bool IsLoadBundlePrefabOfBot(const std::string& nameLayer);
  Ref<GameObject> LoadBundlePrefabOfBot(const std::string& nameLayer);
  void GetBundlePrefabBot(const std::string& bundleName);
  Ref<GameObject> GetBotPrefabByName(const std::string& botName);
  // The first name asked fixes the template for the component's life.
  Ref<GameObject> GetDuPrefab(const std::string& botName);
  Ref<GameObject> GetHanggliderPrefab(const std::string& botName);
  void CleanBotCache() { prefabBotCaches.clear(); }
  // Ticket models by `Model`, the packaged "Ticket/" + Model (none included) once looked up.
  std::map<std::string, Ref<GameObject>> gameObjectTicketCaches;
  // A copy of the ticket's model under `parent` at its origin, unrotated, its label filled; none
  // for no ticket, in package-only mode, or when the model has no template.
  Ref<GameObject> GetGameObjectTicketBy(const Ref<Korvane::ConfigData::Models::Ticket>& ticket,
                                        const Ref<Transform>& parent);
  // Screen-layer templates: the packaged "UI/Layers/" + name, or none. The action is not called.
  static Ref<GameObject> LoadPrefabOfLayer(const std::string& nameLayer);
  Ref<GameObject> LoadBundlePrefabOfLayer(const std::string& nameLayer,
                                          const std::function<void()>& action = std::function<void()>());

  // ---- the menu's character camera and its picture ----
  // The camera of the scene object tagged kCharacterCameraTag, looked up while none is held (a
  // camera that went is looked up again); none while the scene has no such object.
  static constexpr const char* kCharacterCameraTag = "PivotCamera";
  static constexpr const char* kCharacterTextureName = "CharacterRenderTexture";
  Ref<::Camera> Camera();
  // The character camera's picture, shared by every screen that shows the soldier: made on first
  // use at the menu's render size for the quality level, with a 16-bit depth buffer and two-sample
  // anti-aliasing, and made the camera's target whenever the camera has none.
  std::shared_ptr<RenderTexture> GetTexture();
  // After a quality change: a camera drawing the picture gets a new one at the current size and
  // depth; otherwise as GetTexture.
  std::shared_ptr<RenderTexture> ResizeTexture();
  // The camera stops drawing it and is forgotten, and the picture is released; the next
  // GetTexture makes a new one.
  void ReleaseRenderTexture();
  // The samples of the picture's anti-aliasing (2 once made).
  int TextureAntiAliasing() const { return textureAntiAliasing_; }

  // Puts the character camera's picture on `image` and enables it; false (the image untouched)
  // without an asset manager.
  static bool ShowCharacterPicture(const Ref<RawImage>& image);
  // The same after a quality change: the picture through ResizeTexture.
  static bool ShowResizedCharacterPicture(const Ref<RawImage>& image);

  // ---- social-network pictures ----
  // The address of the social network's picture service, which a profile id and the picture's
  // size follow; a setting, none built in: without it no picture is asked for.
  std::string SocialPictureService;
  // Shown for the player's own picture without a social id; unset, the packaged default avatar.
  SpriteRef DefaultAvatar;
  // The player's own social picture, kept until ClearAvatar. Other players' are kept in
  // avatarCache under their social ids for the manager's life.
  SpriteRef avatar;
  // The picture service's address of a profile's 100 by 100 picture.
  static std::string SocialPictureUrl(const std::string& service, const std::string& id);
  // Puts the player's own social picture of `id` on `imageToDisplay`: the kept one unless
  // `forceGet`, else the one the platform's social network fetches, on a later frame. An empty id
  // shows the default avatar; a failed request leaves the image as it was.
  void GetSpriteAvatarByFacebookId(const Ref<Image>& imageToDisplay, const Str& id, bool forceGet);
  // The same for another player's picture: kept per id, never fetched twice once there.
  void GetSpriteOtherAvatarByFacebookId(const Ref<Image>& imageToDisplay, const Str& id);
  // The next own picture is fetched again (the player switched accounts).
  void ClearAvatar() { avatar.reset(); }
  // The same on the scene's manager, when there is one (the API client's account switch).
  static void ClearOwnAvatar();

  // ---- services ----
  // Started and outstanding loads of the load-all tasks.
  uint8_t GetTotalScopeAmount = 0, GetScopeAmount = 0, GetTotalWeaponAmount = 0, GetWeaponAmount = 0,
          GetTotalArmorAmount = 0, GetArmorAmount = 0, GetTotalTurretAmount = 0, GetTurretAmount = 0,
          GetTotalSupporterAmount = 0, GetSupporterAmount = 0;
  // Progress of a load-all task: 1 - outstanding / started.
  Ref<VelmorFW::EventDriven::TED_VoidMessage<float>> DownloadProgress =
      New<VelmorFW::EventDriven::TED_VoidMessage<float>>();
  static Ref<GameObject> InstantiatePrefab(const Ref<GameObject>& prefab);
  static void DestroyGameObject(const Ref<GameObject>& obj);
  // Every model of a kind from its package, handed to the package table's template loads.
  Routine LoadAllWeaponAsync(std::string assetName);
  Routine LoadAllArmorAsync(std::string assetName);
  Routine LoadAllTurretAsync(std::string assetName);
  Routine LoadAllSupporterAsync(std::string assetName);
  Routine LoadAllScopeAsync(std::string assetName);
  void LoadWeaponDone(Ref<GameObject> result);
  void LoadArmorDone(Ref<GameObject> result);
  void LoadTurretDone(Ref<GameObject> result);
  void LoadSupporterDone(Ref<GameObject> result);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool StartChecked(const std::string& package);
  bool AddChecked(const std::string& package, Listener listener);
  Routine Ping(Ref<MetaFile> meta);
  Routine SocialPictureAsync(Ref<Image> imageToDisplay, std::string id, bool forceGet, bool other);
  // The latest picture request of each image waiting for one: an earlier request answered late
  // (the image has since been given another player) leaves it alone.
  std::map<const Image*, uint64_t> pictureTurns_;
  uint64_t lastPictureTurn_ = 0;
  Routine DownloadAssetBundleAsync(std::string url, Ref<MetaFile> meta);
  Ref<GameObject> CachedPackageLookup(std::map<std::string, Ref<GameObject>>& cache, const std::string& package,
                                      const std::string& name);
  void OnSceneLoaded(Scene& scene);
  SpriteRef Plain(const std::string& path) const;
  SpriteRef Cached(std::map<std::string, SpriteRef>& cache, const std::string& key, const std::string& path);
  void OnSceneUnloaded(Scene& scene);
  void LoadAll(const std::string& assetName, const List<int32_t>& ids, const char* prefix,
               std::map<std::string, Ref<GameObject>>& cache, uint8_t& outstanding, uint8_t& started,
               void (AssetsManager::*done)(Ref<GameObject>));
  void LoadDone(Ref<GameObject> result, std::map<std::string, Ref<GameObject>>& cache, uint8_t& outstanding,
                uint8_t started);
  int unloadHook_ = 0;
  Ref<::Camera> m_Camera;
  std::shared_ptr<RenderTexture> texture;
  int textureAntiAliasing_ = 0;

  static inline Ref<AssetsManager> _gameClient;
  LiveCount<AssetsManager> alive_;
  int sceneHook_ = 0;
};
