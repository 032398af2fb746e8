/*
 * Supplies the menus with model templates, the character camera's picture and avatars, and fetches
 * packages on demand. Template lookups try a cache keyed by name, then the package manager or the
 * built-in resources. A download goes from ProcessAsset to Ping, which picks the quickest mirror,
 * and on to DownloadAssetBundleAsync, which streams into a side file and renames it. Listeners
 * kept by package name hear the progress, and DownloadCompleted announces the finished package.
 * The caches and maps carry no lock and rely on routines running on the main loop; PictureRequest
 * has its own lock because its answer may come from another thread.
 */
#include "services/download/AssetsManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/Errors.h"
#include "config/gen/battle_maps.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/assets/Assets.h"
#include "engine/core/CountedLookup.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpTransfer.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_FileHelper.h"
#include "services/PooledObjects.h"
#include "services/SocialSignIn.h"
#include "services/api/AccountPictures.h"
#include "services/download/VMF_AssetBundleManager.h"

namespace fs = std::filesystem;
using Korvane::ConfigData::Models::MetaFile;

// Waits are named objects and their predicates capture plain pointers: g++ 12 destroys a
// temporary in a co_await operand twice, which would drop a shared reference held by it.

namespace {

// Uses the steady clock, so a change of the device's time does not distort a measurement. Only the
// difference between two readings has a meaning.
double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Without a package manager the answer is null, the same as for a template that was not found.
Ref<GameObject> FromPackage(const std::string& package, const std::string& name) {
  Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
  if (!manager) return Ref<GameObject>();
  return manager->GetPrefabInAssetBundle(package, name);
}

}  // namespace

std::string AppName::GetSymbolName(const Str& appName) {
  if (appName == Korvane) return "_kvno1_";
  if (appName == Trevasko) return "_tvno1_";
  return "";
}

Ref<AssetsManager> AssetsManager::Instance() {
  // With no manager made at all the search of every loaded object is skipped.
  if (!_gameClient) _gameClient = FindCountedObjectOfType<AssetsManager>();
  // The search result is kept until OnDestroy clears it, so later calls cost no search.
  return _gameClient;
}

void AssetsManager::Awake() {
  urlPlatform = "android";
  // A static function is installed rather than one bound to this object. It looks the manager up
  // when called and does nothing if there is none.
  AccountPictures::Install(&AssetsManager::ClearOwnAvatar);
}

void AssetsManager::ClearOwnAvatar() {
  if (Ref<AssetsManager> manager = Instance()) manager->ClearAvatar();
}

// Both handlers capture this object, so the tokens are kept for OnDisable to remove them before
// the object can go away.
void AssetsManager::OnEnable() {
  sceneHook_ = SceneManager::SceneLoaded().Add([this](Scene& s, LoadSceneMode) { OnSceneLoaded(s); });
  unloadHook_ = SceneManager::SceneUnloaded().Add([this](Scene& s) { OnSceneUnloaded(s); });
}

void AssetsManager::OnDisable() {
  SceneManager::SceneLoaded().Remove(sceneHook_);
  SceneManager::SceneUnloaded().Remove(unloadHook_);
}

void AssetsManager::OnSceneUnloaded(Scene& scene) {
  // Back from a main-mode battle: the battle panel then skips the main-mode info popup.
  // The first battle of a new player is behind it once a main-mode battle scene goes.
  const bool shoreHold = scene.Name().find("scene_ShoreHold") != std::string::npos;
  if (shoreHold && Config::PlayerData) Config::PlayerData->FirstPlay = false;
  try {
    // The tutorial test runs before Config::IsBattle is written, so if it throws, the previous
    // value stands.
    bool flag = shoreHold && ConfigDataHelper::IsMaxTutorialStep();
    // Unloading a scene of another kind comes through here too and sets the flag to false.
    Config::IsBattle = flag;
    // A player at LastStep overrides the result, even after a main-mode battle.
    if (Config::PlayerData && Config::PlayerData->LastStep) Config::IsBattle = false;
  } catch (const std::exception&) {
    // the flags stay as far as they were set
  }
}

// ---- the character camera's picture ----

Ref<::Camera> AssetsManager::Camera() {
  // The camera is searched by tag once and then kept. While none is found, later calls search
  // again.
  if (!m_Camera) {
    if (Ref<GameObject> holder = GameObject::FindWithTag(kCharacterCameraTag))
      m_Camera = holder->GetComponent<::Camera>();
  }
  return m_Camera;
}

// Makes the picture on the first call and afterwards returns the same one, reattaching it to a
// camera that has no target.
std::shared_ptr<RenderTexture> AssetsManager::GetTexture() {
  Ref<::Camera> camera = Camera();
  if (!texture) {
    // The settings' depth is replaced by a 16-bit depth buffer before the picture is first used.
    texture = std::make_shared<RenderTexture>(Config::GetRenderTextureSizeInMainMenu(),
                                              Config::GetRenderTextureHSizeInMainMenu(), 16, kCharacterTextureName);
    textureAntiAliasing_ = 2;
    texture->Create();
    // The picture is made even without a camera; a later call attaches it through the branch below
    // once a camera exists.
    if (camera) camera->SetTargetTexture(texture);
  } else if (camera && !camera->TargetTexture()) {
    camera->SetTargetTexture(texture);
  }
  return texture;
}

// Builds the picture again at the sizes that the settings give now. With no camera, or a camera
// without a target, there is nothing to replace and GetTexture does the work.
std::shared_ptr<RenderTexture> AssetsManager::ResizeTexture() {
  Ref<::Camera> camera = Camera();
  if (!camera || !camera->TargetTexture()) return GetTexture();
  // The camera lets go first, so that it does not point at a texture already released.
  camera->SetTargetTexture(nullptr);
  if (texture) texture->Release();
  // Here the depth comes from the settings, whereas GetTexture uses 16 bits.
  texture = std::make_shared<RenderTexture>(Config::GetRenderTextureSizeInMainMenu(),
                                            Config::GetRenderTextureHSizeInMainMenu(), Config::GetRenderTextureDepth(),
                                            kCharacterTextureName);
  textureAntiAliasing_ = 2;
  texture->Create();
  camera->SetTargetTexture(texture);
  return texture;
}

// Works on the stored camera rather than calling Camera(), which would search the scene just to
// release something. Forgetting the camera makes the next GetTexture look for it afresh.
void AssetsManager::ReleaseRenderTexture() {
  if (m_Camera && m_Camera->TargetTexture()) {
    m_Camera->SetTargetTexture(nullptr);
    m_Camera = nullptr;
  }
  if (texture) {
    texture->Release();
    texture.reset();
  }
}

namespace {
// The member pointer chooses between the kept and the rebuilt picture. Both getters return a
// texture on every path, so the result is used untested. The image receives the picture's name and
// size, which is why it must be set again after a resize.
bool PutCharacterPicture(const Ref<RawImage>& image, std::shared_ptr<RenderTexture> (AssetsManager::*get)()) {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!image || !assets) return false;
  std::shared_ptr<RenderTexture> picture = (assets.Get()->*get)();
  image->texture = New<UiTexture>(UiTexture{picture->Name(), picture->Width(), picture->Height()});
  image->SetEnabled(true);
  return true;
}
}  // namespace

bool AssetsManager::ShowCharacterPicture(const Ref<RawImage>& image) {
  return PutCharacterPicture(image, &AssetsManager::GetTexture);
}

bool AssetsManager::ShowResizedCharacterPicture(const Ref<RawImage>& image) {
  return PutCharacterPicture(image, &AssetsManager::ResizeTexture);
}

// ---- social-network pictures ----

namespace {

// One picture request on its way: the platform answers once, on any thread; the manager's task
// reads the answer on the main loop.
struct PictureRequest {
  // Guards both fields below, which the answering thread writes while the main loop polls.
  std::mutex m;
  bool answered = false;
  std::shared_ptr<Texture2D> picture;
  void Answered(std::shared_ptr<Texture2D> texture) {
    std::lock_guard lock(m);
    // The first answer stands; a repeated one is dropped, so the picture cannot change after Done
    // has returned true.
    if (answered) return;
    answered = true;
    picture = std::move(texture);
  }
  // Once this returns true the picture is no longer written, which lets SocialPictureAsync read it
  // without the lock.
  bool Done() {
    std::lock_guard lock(m);
    return answered;
  }
};

// A missing image or sprite leaves things as they were, so callers pass either without testing.
void Show(const Ref<Image>& image, const AssetsManager::SpriteRef& sprite) {
  if (!image || !sprite) return;
  const Rect r = sprite->GetRect();
  image->sprite = New<UiSprite>(UiSprite{sprite->Name(), {r.width, r.height}});
}

}  // namespace

std::string AssetsManager::SocialPictureUrl(const std::string& service, const std::string& id) {
  // The service text must bring its own separator: "S/" and "42" give
  // "S/42/picture?width=100&height=100".
  return service + id + "/picture?width=100&height=100";
}

// For the player's own picture, which is kept in one field without an id. Setting forceGet asks
// the network again even if that field is filled.
void AssetsManager::GetSpriteAvatarByFacebookId(const Ref<Image>& imageToDisplay, const Str& id, bool forceGet) {
  StartCoroutine(SocialPictureAsync(imageToDisplay, id.ValueOr(""), forceGet, false));
}

// Other players' pictures are kept by id in avatarCache, and a kept one is not fetched again.
void AssetsManager::GetSpriteOtherAvatarByFacebookId(const Ref<Image>& imageToDisplay, const Str& id) {
  StartCoroutine(SocialPictureAsync(imageToDisplay, id.ValueOr(""), false, true));
}

// The arguments are taken by value because the routine goes on after its caller has returned.
// Holding the image also keeps its address from being reused while that address serves as a key.
Routine AssetsManager::SocialPictureAsync(Ref<Image> imageToDisplay, std::string id, bool forceGet, bool other) {
  // This request replaces any earlier one of the same image still waiting for its answer.
  const Image* const key = imageToDisplay.Get();
  // Erasing comes before the early returns, so a request answered from a cache also outdates an
  // older one still on its way. Otherwise the older answer would later cover the newer picture.
  if (key) pictureTurns_.erase(key);
  if (id.empty()) {
    Show(imageToDisplay, DefaultAvatar ? DefaultAvatar : Cached(avatarCache, "Av_0a", "Sprite/Avatar/Av_0a"));
    co_return;
  }
  if (other) {
    auto kept = avatarCache.find(id);
    if (kept != avatarCache.end() && kept->second) {
      Show(imageToDisplay, kept->second);
      co_return;
    }
  } else if (!forceGet && avatar) {
    Show(imageToDisplay, avatar);
    co_return;
  }
  std::shared_ptr<SocialNetwork> network = PlatformServices::GetSocialNetwork();
  // With no network or no service address the image keeps what it shows.
  if (!network || SocialPictureService.empty()) co_return;
  // If two requests for one image get turns 7 and 8, the answer to 7 is still stored but only the
  // answer to 8 is shown, in whichever order they arrive.
  const uint64_t turn = ++lastPictureTurn_;
  if (key) pictureTurns_[key] = turn;
  // Shared between this routine and the callback.
  auto request = std::make_shared<PictureRequest>();
  network->RequestPicture(SocialPictureUrl(SocialPictureService, id),
                          VelmorFW::EventDriven::Bind<&PictureRequest::Answered>(request));
  // The plain pointer holds because the request lives in this routine's frame for the whole wait.
  WaitUntil answered([r = request.get()] { return r->Done(); });
  co_await answered;
  bool latest = true;
  if (key) {
    auto mine = pictureTurns_.find(key);
    latest = mine != pictureTurns_.end() && mine->second == turn;
    if (latest) pictureTurns_.erase(mine);
  }
  std::shared_ptr<Texture2D> texture = request->picture;
  // A failed answer stores nothing, so the next request asks the network again.
  if (!texture) co_return;
  auto sprite =
      std::make_shared<Sprite>(texture->Name(), texture,
                               Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
  if (other) {
    // If another request for the same id finished first, its sprite stays in the cache; this image
    // still gets its own.
    avatarCache.emplace(id, sprite);
  } else {
    avatar = sprite;
  }
  if (latest) Show(imageToDisplay, sprite);
}

// A null template gives a null object, so a lookup's result can be passed in untested.
Ref<GameObject> AssetsManager::InstantiatePrefab(const Ref<GameObject>& prefab) {
  return prefab ? EngineObject::Instantiate(prefab) : Ref<GameObject>();
}

void AssetsManager::DestroyGameObject(const Ref<GameObject>& obj) {
  if (obj) EngineObject::Destroy(obj);
}

// Asks for the template of each id that is not cached yet and counts the requests; the given
// member function receives each result. Nothing happens if the package file is absent.
void AssetsManager::LoadAll(const std::string& assetName, const List<int32_t>& ids, const char* prefix,
                            std::map<std::string, Ref<GameObject>>& cache, uint8_t& outstanding, uint8_t& started,
                            void (AssetsManager::*done)(Ref<GameObject>)) {
  Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
  if (!manager || !HaveAsset(assetName) || !ids) return;
  Ref<AssetsManager> self(std::static_pointer_cast<AssetsManager>(shared_from_this()));
  for (int32_t id : *ids) {
    std::string name = prefix + std::to_string(id);
    // A name cached as null also counts as present and is not asked for again.
    if (cache.count(name)) continue;
    // The manager may be destroyed before the answer comes. A weak reference does not keep it
    // alive, and the callback then does nothing.
    std::weak_ptr<Component> weak = weak_from_this();
    manager->GetPrefabInAssetBundleAsync(assetName, name, GetGameObject(), [weak, done](Ref<GameObject> g) {
      if (auto s = weak.lock()) (static_cast<AssetsManager*>(s.get())->*done)(g);
    });
    ++outstanding;
  }
  // Requests left over from an earlier round are included: 2 still open and 6 new ones make 8.
  started = outstanding;
}

void AssetsManager::LoadDone(Ref<GameObject> result, std::map<std::string, Ref<GameObject>>& cache,
                             uint8_t& outstanding, uint8_t started) {
  // A null result counts as finished too, so a template that fails to load does not hold the
  // progress back.
  --outstanding;
  // Entries are stored under the object's own name, while LoadAll tests for prefix plus id. The
  // two must agree, or the same template is requested again.
  if (result && !cache.count(result->Name())) cache[result->Name()] = result;
  // With 8 started and 6 outstanding, 0.25 is published. The test for zero avoids a division by
  // zero.
  float p = started == 0 ? 1.0f : 1.0f - static_cast<float>(outstanding) / static_cast<float>(started);
  DownloadProgress->Publish(p);
}

Routine AssetsManager::LoadAllWeaponAsync(std::string assetName) {
  // The package name doubles as the weapon type that selects the ids.
  LoadAll(assetName, ConfigDataHelper::GetWeaponByType(Str(assetName)), AssetBundleName::Weapon, weaponCache,
          GetWeaponAmount, GetTotalWeaponAmount, &AssetsManager::LoadWeaponDone);
  // The requests go out together and the routine ends a frame later, possibly before they are
  // answered. Completion shows in the published progress, not in the end of the routine.
  co_await WaitForNextFrame();
}
Routine AssetsManager::LoadAllArmorAsync(std::string assetName) {
  LoadAll(assetName, ConfigDataHelper::GetArmors(), AssetBundleName::Armor, armorCache, GetArmorAmount,
          GetTotalArmorAmount, &AssetsManager::LoadArmorDone);
  co_await WaitForNextFrame();
}
Routine AssetsManager::LoadAllTurretAsync(std::string assetName) {
  LoadAll(assetName, ConfigDataHelper::GetAllTurretId(), AssetBundleName::Turret, turretCache, GetTurretAmount,
          GetTotalTurretAmount, &AssetsManager::LoadTurretDone);
  co_await WaitForNextFrame();
}
Routine AssetsManager::LoadAllSupporterAsync(std::string assetName) {
  LoadAll(assetName, ConfigDataHelper::GetAllSupporterId(), AssetBundleName::Supporter, supporterCache,
          GetSupporterAmount, GetTotalSupporterAmount, &AssetsManager::LoadSupporterDone);
  co_await WaitForNextFrame();
}
// Scopes are not loaded ahead; GetBundlePrefabFmScopeById fetches them one at a time.
Routine AssetsManager::LoadAllScopeAsync(std::string) { co_await WaitForNextFrame(); }

void AssetsManager::LoadWeaponDone(Ref<GameObject> r) {
  LoadDone(r, weaponCache, GetWeaponAmount, GetTotalWeaponAmount);
}
void AssetsManager::LoadArmorDone(Ref<GameObject> r) { LoadDone(r, armorCache, GetArmorAmount, GetTotalArmorAmount); }
void AssetsManager::LoadTurretDone(Ref<GameObject> r) {
  LoadDone(r, turretCache, GetTurretAmount, GetTotalTurretAmount);
}
void AssetsManager::LoadSupporterDone(Ref<GameObject> r) {
  LoadDone(r, supporterCache, GetSupporterAmount, GetTotalSupporterAmount);
}

void AssetsManager::OnDestroy() {
  // Destroying a second manager must not clear the reference to the one in use.
  if (_gameClient.Get() == this) _gameClient = nullptr;
}

void AssetsManager::OnSceneLoaded(Scene& scene) {
  // Every scene starts with an empty object pool.
  if (std::shared_ptr<PooledObjects> pool = PooledObjects::Current()) pool->ReleasePool();
  // A main-mode battle drops the model caches, so packages downloaded meanwhile are seen.
  if (scene.Name().find("scene_ShoreHold") != std::string::npos) {
    // Lookups store a miss as null, and without clearing, that null would hide a package that has
    // arrived since. The remaining caches keep their entries here.
    weaponCache.clear();
    armorCache.clear();
    mapCache.clear();
    turretCache.clear();
  }
}

// ---- presence tests ----

bool AssetsManager::HaveAsset(const std::string& assetName) { return VMF_FileHelper::Exists(Str(assetName), true); }

// Ids 26 and 38 count as present without a look at the disk, as in the two tests below.
bool AssetsManager::HaveFmWeapon(int32_t id) { return id == 26 || id == 38 || HaveAsset(WeaponPackage(id)); }

// First-person weapons have a package per id, whereas the test above looks for a package shared by
// a weapon type.
bool AssetsManager::HaveFpWeapon(int32_t id) {
  return id == 26 || id == 38 || HaveAsset(AssetBundleName::FPWeapon + std::to_string(id));
}

bool AssetsManager::HaveFmScope(int32_t weaponId) {
  return weaponId == 26 || weaponId == 38 || HaveAsset(AssetBundleName::FMScope);
}

std::string AssetsManager::WeaponPackage(int32_t weaponId) {
  // A weapon without a known type falls back to this package, so callers get a package name for
  // any id.
  return ConfigDataHelper::GetWeaponType(weaponId).ValueOr(AssetBundleName::FMTrevaskoPrimary);
}

// ---- template lookups ----

Ref<GameObject> AssetsManager::CachedPackageLookup(std::map<std::string, Ref<GameObject>>& cache,
                                                   const std::string& package, const std::string& name) {
  auto it = cache.find(name);
  // A stored null is returned as it is, without asking the package again.
  if (it != cache.end()) return it->second;
  Ref<GameObject> found = FromPackage(package, name);
  cache[name] = found;  // none is cached too
  return found;
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmWeaponById(int32_t weaponId) {
  return CachedPackageLookup(weaponCache, WeaponPackage(weaponId), AssetBundleName::Weapon + std::to_string(weaponId));
}

// Takes the names as given and goes past the cache in both directions.
Ref<GameObject> AssetsManager::GetBundlePrefabFmWeaponById(const std::string& assetBundleName,
                                                           const std::string& weaponName) {
  return FromPackage(assetBundleName, weaponName);
}

void AssetsManager::GetBundlePrefabFmWeaponByIdAsync(int32_t weaponId,
                                                     std::function<void(Ref<GameObject>)> functionDelegate) {
  std::string name = AssetBundleName::Weapon + std::to_string(weaponId);
  auto it = weaponCache.find(name);
  if (it != weaponCache.end()) {
    // On a cache hit the delegate runs before this method returns, so callers must be ready for it
    // at once. Without a package manager it is not called.
    if (functionDelegate) functionDelegate(it->second);
    return;
  }
  if (Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance())
    manager->GetPrefabInAssetBundleAsync(WeaponPackage(weaponId), name, GetGameObject(), std::move(functionDelegate));
}

Ref<GameObject> AssetsManager::GetPrefabFmWeaponById(int32_t id) {
  // In package mode the resource lookups answer null, here and in the sibling methods; the bundle
  // variants serve that mode.
  if (TypeResourceLoad == TypeResource::AssetBundle) return Ref<GameObject>();
  std::string name = PrefixWeaponPrefab + std::to_string(id);
  auto it = weaponCache.find(name);
  if (it != weaponCache.end()) return it->second;
  Ref<GameObject> found = Resources::Load(ConfigDataHelper::GetResourceFeatureWeaponFolder(id).ValueOr("") + name);
  // A miss is stored as well, so the resources are searched once for a name until the cache is
  // cleared.
  weaponCache[name] = found;
  return found;
}

Ref<GameObject> AssetsManager::GetPrefabCrosshairByName(const std::string& name) {
  Ref<AssetsManager> manager = Instance();
  // With no manager at all the resources are still tried.
  if (manager && manager->TypeResourceLoad == TypeResource::AssetBundle) return Ref<GameObject>();
  return Resources::Load("Crosshairs/" + name);
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmArmorById(int32_t itemId) {
  return CachedPackageLookup(armorCache, AssetBundleName::FMArmor, AssetBundleName::Armor + std::to_string(itemId));
}

Ref<GameObject> AssetsManager::GetPrefabFmArmorById(int32_t id) {
  if (TypeResourceLoad == TypeResource::AssetBundle) return Ref<GameObject>();
  std::string name = PrefixArmorPrefab + std::to_string(id);
  auto it = armorCache.find(name);
  if (it != armorCache.end()) return it->second;
  return Resources::Load(ResourceFeatureArmorFolder + name);  // not stored
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmTurretById(int32_t itemId) {
  return CachedPackageLookup(turretCache, AssetBundleName::FMTurret, AssetBundleName::Turret + std::to_string(itemId));
}

Ref<GameObject> AssetsManager::GetPrefabFmTurretById(int32_t id) {
  if (TypeResourceLoad == TypeResource::AssetBundle) return Ref<GameObject>();
  std::string name = PrefixTurretPrefab + std::to_string(id);
  auto it = turretCache.find(name);
  if (it != turretCache.end()) return it->second;
  return Resources::Load(ResourceFeatureTurretFolder + name);
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmSupporterById(int32_t itemId) {
  return CachedPackageLookup(supporterCache, AssetBundleName::FMSupporter,
                             AssetBundleName::Supporter + std::to_string(itemId));
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmCharacterById(const std::string& name) {
  return CachedPackageLookup(characterCache, AssetBundleName::FMCharacter, name);
}

Ref<GameObject> AssetsManager::LoadBundleFPPrefabScope(const std::string& name) {
  // Tests for the file on each call and caches nothing, so a package that arrives later is found
  // at once.
  if (!HaveAsset(AssetBundleName::FPScope)) return Ref<GameObject>();
  return FromPackage(AssetBundleName::FPScope, name);
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmScopeById(const std::string& name) {
  return CachedPackageLookup(scopeCache, AssetBundleName::FMScope, name);
}

Ref<GameObject> AssetsManager::GetBundlePrefabBackgroundById(int32_t backgroundId) {
  std::string name = AssetBundleName::Background + std::to_string(backgroundId);
  // A background is a package of its own, with one name serving as package, template and cache
  // key.
  return CachedPackageLookup(backgroundCache, name, name);
}

Ref<GameObject> AssetsManager::GetPrefabBackgroundById(int32_t id) {
  if (TypeResourceLoad == TypeResource::AssetBundle) return Ref<GameObject>();
  // The cache key uses the package-style name, though the resource itself is loaded from another
  // path.
  std::string name = AssetBundleName::Background + std::to_string(id);
  auto it = backgroundCache.find(name);
  if (it != backgroundCache.end()) return it->second;
  Ref<GameObject> found = Resources::Load("Backgrounds/Background" + std::to_string(id));
  backgroundCache[name] = found;
  return found;
}

// Builds the model name, adding the quality for types 3 and 5 only. Model "Dot" with quality 2
// gives "Dot_Quality_2" for type 3 and "Dot" for type 1. An unknown id or an empty model is logged
// and gives an empty name.
std::string AssetsManager::AccessoryTemplateName(int32_t itemId, int32_t quality) {
  auto accessory = ConfigDataHelper::GetAccessoryById(itemId);
  if (!accessory) {
    Debug::LogError("Không tìm thấy ID phụ kiện trong config");
    return "";
  }
  std::string name = accessory->Model.ValueOr("");
  if (!name.empty() && (accessory->Type == 3 || accessory->Type == 5)) name += "_Quality_" + std::to_string(quality);
  if (name.empty()) Debug::LogError("Không tìm thấy Model phụ kiện trong resource");
  return name;
}

Ref<GameObject> AssetsManager::GetBundlePrefabFmAccessoryById(int32_t itemId, int32_t quality) {
  std::string name = AccessoryTemplateName(itemId, quality);
  // Stops before the cache, so unknown accessories do not leave an entry under an empty name.
  if (name.empty()) return Ref<GameObject>();
  return CachedPackageLookup(accessoryCache, AssetBundleName::FMAccessory, name);
}

// Reads the whole ammunition package on first use and answers from memory afterwards. Weapon 12
// with type 1 looks for "Ammo12_1".
Ref<GameObject> AssetsManager::GetPrefabFmAmmoById(int32_t weaponId, int32_t ammoType) {
  std::string name = "Ammo" + std::to_string(weaponId) + "_" + std::to_string(ammoType);
  // As long as nothing has been loaded, each call tries the package again.
  if (prefabFMAmmoCaches.empty()) {
    Ref<VMF_AssetBundleManager> manager = VMF_AssetBundleManager::Instance();
    std::shared_ptr<AssetPackage> package;
    if (manager && manager->LoadAssetBundle(AssetBundleName::FMAmmo))
      package = manager->GetAssetBundle(AssetBundleName::FMAmmo);
    if (!package) {
      Debug::LogError("Không có asset bundle fm_ammo");
    } else {
      for (const std::string& n : package->GetAllAssetNames()) {
        if (prefabFMAmmoCaches.count(n)) throw DuplicateKeyError("Two ammunition templates are named " + n);
        if (Ref<GameObject> t = package->LoadAsset(n)) prefabFMAmmoCaches[n] = t;
      }
    }
  }
  auto it = prefabFMAmmoCaches.find(name);
  // A missing template throws here, where the other lookups return null, so callers must be ready
  // to catch it.
  if (it == prefabFMAmmoCaches.end()) throw KeyNotFoundError("The ammunition template " + name + " was not found");
  return it->second;
}

// ---- on-demand downloads ----

bool AssetsManager::HaveBundleDownload(const std::string& assetName) const {
  return std::find(downloadQue.begin(), downloadQue.end(), assetName) != downloadQue.end();
}

void AssetsManager::DownloadAssetBundleByName(const std::string& assetName) {
  // A name that the configuration does not know starts nothing and reports nothing.
  if (Ref<MetaFile> entry = ConfigDataHelper::GetMetaFile(Str(assetName))) ProcessAsset(entry, false);
}

// False means no internet. True does not promise a new download: the name may be unknown or
// already queued.
bool AssetsManager::StartChecked(const std::string& package) {
  if (ConfigDataHelper::NoInternet()) return false;
  DownloadAssetBundleByName(package);
  return true;
}

void AssetsManager::AddBundleListener(const std::string& assetName, Listener listener) {
  // Creates the entry if needed, so a listener can be added before its download begins. The entry
  // goes when the download ends, and a later download needs its listeners added again.
  Ref<Progress>& entry = downloadProgress[assetName];
  if (!entry) entry = New<Progress>();
  entry->AddListener(std::move(listener));
}

bool AssetsManager::AddChecked(const std::string& package, Listener listener) {
  if (ConfigDataHelper::NoInternet()) return false;
  AddBundleListener(package, std::move(listener));
  return true;
}

void AssetsManager::RemoveBundleListener(const std::string& assetName, const Listener& listener) {
  auto it = downloadProgress.find(assetName);
  if (it != downloadProgress.end() && it->second) it->second->RemoveListener(listener);
}

void AssetsManager::ProcessAsset(Ref<MetaFile> meta, bool) {
  // The queue doubles as a guard against two downloads writing the same side file.
  if (!meta || HaveBundleDownload(meta->Name.ValueOr(""))) return;
  downloadQue.push_back(meta->Name.ValueOr(""));
  // Covers a call made before Awake has set the platform.
  if (urlPlatform.empty()) urlPlatform = "android";
  StartCoroutine(Ping(meta));
}

Routine AssetsManager::Ping(Ref<MetaFile> meta) {
  Routine step = PingMetaFile(meta);
  co_await std::move(step);
  // Must come after the probe, which sets bestRegion for this address.
  std::string address = GetFullUrl(meta);
  if (address.empty()) co_return;  // no address for the chosen mirror: the name stays queued
  Routine fetch = DownloadAssetBundleAsync(address, meta);
  co_await std::move(fetch);
}

// Asks the package's mirrors side by side for their headers and leaves the index of the quickest
// in bestRegion. The wait ends when they have answered or ProbeWaitSeconds have passed.
Routine AssetsManager::PingMetaFile(Ref<MetaFile> meta) {
  float now = Time::TimeSinceStart();
  // A recent choice is reused for maxTime seconds, also for other packages. Zero stands for no
  // probe so far.
  if (timeStartDownload != 0 && now - timeStartDownload <= maxTime) co_return;
  struct Probe {
    double best = -1;
    int answers = 0;
  };
  // Shared with the callback, since a slow mirror may still answer after the wait has ended.
  auto probe = std::make_shared<Probe>();
  timeStartDownload = now;
  // The first mirror is the choice if none answers in time.
  bestRegion = 0;
  const int n = meta && meta->UrlBackups ? static_cast<int>(meta->UrlBackups->size()) : 0;
  // A named callback: a parameter converted from a lambda at the call does not survive the
  // coroutine's first suspension with g++ 12.
  std::function<void(double, double, int)> answer = [this, probe](double size, double ms, int id) {
    ++probe->answers;
    // A failed mirror counts as answered, so the wait can end, but it cannot be chosen.
    if (size == -1) return;
    // With mirror 0 at 120 ms, mirror 1 failing and mirror 2 at 80 ms, the choice moves from 0 to
    // 2.
    if (probe->best == -1 || ms < probe->best) {
      probe->best = ms;
      bestRegion = id;
    }
  };
  for (int i = 0; i < n; ++i)
    StartCoroutine(GetFileSize(GetUrlById(meta, i) + "/" + urlPlatform + "/" + meta->Name.ValueOr(""), i, answer));
  const float start = now;
  // With no mirrors n is 0 and the wait is over at once.
  WaitUntil until(
      [p = probe.get(), n, start] { return p->answers >= n || Time::TimeSinceStart() - start > ProbeWaitSeconds; });
  co_await until;
}

// Asks for the headers only and reports the size, the time taken and the mirror's index. A size of
// -1 reports failure. The response is called once on each path, which the counting in PingMetaFile
// relies on.
Routine AssetsManager::GetFileSize(std::string url, int id, std::function<void(double, double, int)> response) {
  if (url.empty()) {
    response(-1, 10000, id);
    co_return;
  }
  HttpCall call;
  call.method = "HEAD";
  call.url = std::move(url);
  call.timeoutMs = ProbeTimeoutMs;
  double start = NowMs();
  std::shared_ptr<HttpTransfer> t = HttpTransfer::Start(call);
  while (!t->IsDone()) co_await WaitForNextFrame();
  HttpReply reply = t->TakeReply();
  // Completion is noticed once a frame, so the time includes up to about a frame of waiting.
  double elapsed = NowMs() - start;
  if (!reply.Succeeded()) {
    response(-1, elapsed, id);
    co_return;
  }
  double size = reply.ContentLengthOr(100);
  response(size, elapsed, id);
}

std::string AssetsManager::GetUrlById(const Ref<MetaFile>& meta, int urlId) {
  // The index may have been chosen while probing another package with a longer list, so it is
  // checked against this one.
  if (!meta || !meta->UrlBackups || urlId < 0 || urlId >= static_cast<int>(meta->UrlBackups->size())) return "";
  return (*meta->UrlBackups)[static_cast<size_t>(urlId)].ValueOr("");
}

std::string AssetsManager::GetFullUrl(const Ref<MetaFile>& meta) const {
  std::string base = GetUrlById(meta, bestRegion);
  if (base.empty()) return "";
  // A base "B" and package "p" on android give "B/android/p".
  return base + "/" + urlPlatform + "/" + meta->Name.ValueOr("");
}

void AssetsManager::PushKeyDownload(const std::string& key, float value) {
  auto it = downloadProgress.find(key);
  if (it == downloadProgress.end() || !it->second) return;
  try {
    // An exception from a listener is logged here, so it does not end the download that reports
    // the progress.
    it->second->Publish(value);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void AssetsManager::RemoveKeyDownload(const std::string& key, bool isFinish) {
  auto it = downloadProgress.find(key);
  if (it == downloadProgress.end()) return;
  try {
    // Listeners hear 1 on success alone. After a failure they are dropped without a last value.
    if (isFinish && it->second) it->second->Publish(1.0f);
    // Erases by key because a listener run by Publish may have removed the entry already, which
    // would leave the iterator invalid.
    downloadProgress.erase(key);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void AssetsManager::RemoveItemDownload(const std::string& item) { std::erase(downloadQue, item); }

Routine AssetsManager::DownloadAssetBundleAsync(std::string url, Ref<MetaFile> meta) {
  if (!meta) co_return;
  const std::string name = meta->Name.ValueOr("");
  // Drops the listeners and frees the name in the queue, so that the package can be requested
  // again.
  auto fail = [this, name] {
    RemoveKeyDownload(name, false);
    RemoveItemDownload(name);
  };
  // The name becomes part of a path on disk, so one that is not a plain file name ends the
  // download before a file is opened.
  if (!VMF_FileHelper::IsSafeFileName(Str(name))) {
    Debug::LogError("Refused the package name \"" + name + "\": not a plain file name");
    fail();
    co_return;
  }
  const std::string target = VMF_FileHelper::GetDataPath(Str(name));
  const std::string part = target + ".download";
  HttpCall call;
  call.url = std::move(url);
  call.timeoutMs = 0;
  // The body streams into a sibling of the package file, which it replaces only once complete.
  std::shared_ptr<HttpTransfer> t = HttpTransfer::StartToFile(call, part, false);
  while (!t->IsDone()) {
    float p = t->Progress();
    // A full bar is held back here, because the body still has to be checked and moved into place.
    // RemoveKeyDownload sends the 1 afterwards.
    if (p != 1.0f) PushKeyDownload(name, p);
    co_await WaitForNextFrame();
  }
  HttpReply reply = t->TakeReply();
  const bool writeFailed = t->FileFailed();
  int64_t received = t->ReceivedBytes();
  int64_t expected = -1;
  if (const std::string* v = reply.Header("Content-Length")) expected = std::strtoll(v->c_str(), nullptr, 10);
  // The reply's own length comes first and the configured size second. If neither is known,
  // expected stays -1 and the length is not compared.
  if (expected < 0 && meta->Size > 0) expected = meta->Size;
  std::error_code ec;
  // An empty body is a failure even when the request succeeded. With 5000 bytes expected and 4096
  // received, the side file is removed and the old package stays.
  if (writeFailed || !reply.Succeeded() || received == 0 || (expected >= 0 && expected != received)) {
    fs::remove(part, ec);
    fail();
    co_return;
  }
  try {
    fs::rename(part, target);  // the old package is replaced only by a complete one
    // Published after the rename, so subscribers find the complete package under its final name.
    DownloadCompleted->Publish(meta);
  } catch (const std::exception& e) {
    Debug::LogError(e.what());
    fs::remove(part, ec);
    fail();
    co_return;
  }
  RemoveKeyDownload(name, true);
}
