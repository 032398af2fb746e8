/*
 * Puts the account's soldier in the menu with his equipped primary weapon, or for a while another
 * weapon handed in for a profile. Control runs from the account query through InitCharacter to
 * GetGunModel, which picks the weapon, then waits for its scope package and its weapon package
 * before a template is requested and ShowParts reveals the result. Downloads and templates can
 * arrive late, so weaponGeneration_ marks the newest request, and isMe and viewing_ tell whose
 * weapon it is for. Listeners are noted as they are added, so that destruction can remove them.
 */
#include "meta/preview/CharacterRender.h"

#include <algorithm>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/RandomExtensions.h"
#include "framework/TimeManager.h"
#include "meta/preview/LayerName.h"
#include "meta/preview/PreviewNodes.h"
#include "services/ApiEnvelopes.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"

using VelmorFW::EventDriven::Bind;
namespace CE = Korvane::ConfigData::Enums;

namespace {
// The part slots whose models the menu never shows (ammunition kinds).
bool IsAmmoSlot(int32_t slot) {
  using T = CE::AccessoryType;
  return slot == static_cast<int32_t>(T::Ammo) || slot == static_cast<int32_t>(T::Rocket) ||
         slot == static_cast<int32_t>(T::Poison) || slot == static_cast<int32_t>(T::Fire);
}

constexpr int32_t kScopeSlot = static_cast<int32_t>(CE::AccessoryType::Scope);
constexpr Vector3 kBackpackPlace{-1.2f, 0, 0};

bool Shown(const Ref<Transform>& t) { return t && t->GetGameObject()->ActiveSelf(); }

// Clears the slot along with the object, so later null tests do not meet a destroyed weapon. An
// empty slot is accepted.
void DestroyModel(Ref<Transform>& slot) {
  if (slot) EngineObject::Destroy(slot->GetGameObject());
  slot = nullptr;
}

// A main-loop call of one of the preview's operations, made by a change handler.
struct MainJob {
  // Held weakly because the job may run after the menu has closed; Run then does nothing.
  std::weak_ptr<C_CharacterRender> preview;
  void (C_CharacterRender::*work)();
  void Run() {
    if (auto p = preview.lock(); p && !p->IsDestroyed()) ((*p).*work)();
  }
};
}  // namespace

// ---- soldier animation --------------------------------------------------------------------

AnimationClipRef MenuCharacterEvent::FirstClip(const std::shared_ptr<RuntimeAnimatorController>& controller) {
  // Gives the clip that will really play: under an override controller that is the replacement
  // registered for the first clip's name, and an event put on the original would not be on it.
  // Null when there is no controller or no first clip.
  if (!controller) return nullptr;
  std::vector<AnimationClipRef> clips = controller->Graph().AnimationClips();
  if (clips.empty() || !clips.front()) return nullptr;
  if (auto over = std::dynamic_pointer_cast<AnimatorOverrideController>(controller))
    if (AnimationClipRef replaced = over->Get(clips.front()->Name())) return replaced;
  return clips.front();
}

void MenuCharacterEvent::Awake() {
  // Made before the early returns, so ChangeController still has an event to add when the starting
  // controller offers no clip.
  evt = std::make_shared<AnimationEvent>(AnimationEvent{kRandomViewTime, "RandomView", {}});
  if (!anim) return;
  AnimationClipRef clip = FirstClip(anim->RuntimeController());
  if (!clip) return;
  // Soldiers share their clips: one random-view event per clip is enough.
  const auto& events = clip->Events();
  // Both name and time must match; another event on the same clip does not keep this one from
  // being added.
  bool present = std::any_of(events.begin(), events.end(), [this](const AnimationEvent& e) {
    return e.functionName == evt->functionName && e.time == evt->time;
  });
  if (!present) clip->AddEvent(*evt);
}

void MenuCharacterEvent::RandomView() {
  if (!anim || !probabilities) return;
  anim->SetInteger(View, RandomExtensions::Random(probabilities));
}

void MenuCharacterEvent::ChangeController(int32_t index) {
  if (!anim || index < 0 || static_cast<size_t>(index) >= overrideController.size()) return;
  const std::shared_ptr<RuntimeAnimatorController>& next = overrideController[static_cast<size_t>(index)];
  if (!next) return;
  anim->SetRuntimeController(next);
  AnimationClipRef clip = FirstClip(next);
  // Stricter than the test in Awake: a clip that already carries any event is left as it is, which
  // also keeps repeated weapon changes from piling up copies.
  if (clip && evt && clip->Events().empty()) clip->AddEvent(*evt);
}

bool MenuCharacterEvent::CallOperation(std::string_view name, const OperationArg& arg) {
  // The key must stay equal to the function name given to the event in Awake.
  static const OperationTable<MenuCharacterEvent> table{{"RandomView", &MenuCharacterEvent::RandomView}};
  return table.Call(this, name, arg) || Component::CallOperation(name, arg);
}

// ---- life cycle ---------------------------------------------------------------------------

void C_CharacterRender::OnComponentCreate() {
  source_ = MenuModelSource::Active();
  // Copied into the worker's closure, so the query does not go through the component, which may be
  // gone by then.
  Ref<SocketI_CharacterRender> in = SocketI;
  std::weak_ptr<C_CharacterRender> self = GetComponent<C_CharacterRender>().Shared();
  // A menu closed before the worker runs has dropped its queries: no account, nothing to show.
  Workers::Run([in] {
    return in->GetAccount ? in->GetAccount->Call() : AccountAnswer();
  }).Then([self](const AccountAnswer&) {
    if (auto r = self.lock(); r && !r->IsDestroyed()) {
      try {
        r->ShowCharacterModel();
      } catch (const std::exception&) {
        // A failure while building leaves the soldier as far as he came.
      }
    }
  });
}

void C_CharacterRender::SocketLink() {
  SocketO->OnWeaponEquippedChanged->Register(Bind<&C_CharacterRender::OnWeaponEquippedChanged>(this));
  SocketO->OnWeaponChange->Register(Bind<&C_CharacterRender::OnWeaponChange>(this));
  SocketO->ShowCharacterInfo->Register(Bind<&C_CharacterRender::ShowCharacterInfo>(this));
  SocketO->LayerCreate->Register(Bind<&C_CharacterRender::OnLayerCreate>(this));
  SocketO->LayerDestroy->Register(Bind<&C_CharacterRender::OnProfileDestroy>(this));
  if (arsenalBtn)
    arsenalBtn->onClick.AddListener(
        UiCall<>::Bind<&C_CharacterRender::ArsenalClicked>(GetComponent<C_CharacterRender>()));
}

void C_CharacterRender::SocketUnlink() {
  if (SocketO->OnWeaponEquippedChanged) {
    SocketO->OnWeaponEquippedChanged->UnRegister();
    SocketO->OnWeaponChange->UnRegister();
    SocketO->ShowCharacterInfo->UnRegister();
    SocketO->LayerCreate->UnRegister();
    SocketO->LayerDestroy->UnRegister();
  }
  if (arsenalBtn)
    arsenalBtn->onClick.RemoveListener(
        UiCall<>::Bind<&C_CharacterRender::ArsenalClicked>(GetComponent<C_CharacterRender>()));
}

void C_CharacterRender::OnComponentDestroy() {
  if (source_) {
    // The list does not say which handler was attached, so both are removed for each entry. This
    // has to come before the sockets are disposed, as does SocketUnlink, which still uses SocketO.
    for (auto [kind, id] : listening_) {
      source_->RemoveListener(kind, id, Bind<&C_CharacterRender::DonwloadScopeProgress>(this));
      source_->RemoveListener(kind, id, Bind<&C_CharacterRender::DonwloadWeaponProgress>(this));
    }
  }
  listening_.clear();
  SocketUnlink();
  SocketI->Dispose();
  SocketO->Dispose();
}

void C_CharacterRender::ShowCharacterModel() {
  // The answer fetched on the worker is not handed on; the account is asked for here unless one is
  // already held. Without an account the soldier is still created, but stays hidden because
  // GetGunModel finds no weapon.
  if (!AccountInfo) {
    AccountAnswer answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : AccountAnswer();
    if (answer) AccountInfo = answer->Data;
  }
  InitCharacter();
}

// Unlike ShowCharacterModel, this replaces an account already held, and builds only if the answer
// carries the inner account record.
void C_CharacterRender::GetAccount() {
  AccountAnswer answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : AccountAnswer();
  if (!answer) return;
  AccountInfo = answer->Data;
  if (AccountInfo && AccountInfo->AccountInfo) InitCharacter();
}

// ---- building -----------------------------------------------------------------------------

void C_CharacterRender::InitCharacter() {
  if (!source_) source_ = MenuModelSource::Active();
  // A second build keeps the one soldier and only chooses his weapon again.
  if (modelInstance) return InitCharacterModel();
  Ref<GameObject> prefab = source_->Character(kCharacterTemplate);
  if (!prefab) return;
  modelInstance = EngineObject::Instantiate(prefab, Vector3{}, prefab->GetTransform()->Rotation());
  // Hidden until LoadWeaponDone has a weapon for him, so he is not seen empty-handed while
  // packages load.
  modelInstance->SetActive(false);
  InitCharacterModel();
}

void C_CharacterRender::InitCharacterModel() {
  if (!modelInstance) return;
  modelInstance->SetActive(false);
  const Ref<Transform>& t = modelInstance->GetTransform();
  if (CharacterGroup) t->SetParent(CharacterGroup, false);
  t->SetLocalPosition(Vector3{});
  t->SetLocalScale(Vector3::One());
  mod = modelInstance->GetComponent<MenuCharacterEvent>();
  weaponRoot = mod ? mod->weaponRoot : nullptr;
  GetGunModel(true, nullptr);
}

void C_CharacterRender::GetGunModel(bool me, WeaponInfoRef weaponInfo) {
  // The viewed weapon always goes, the own one only while it is shown. ShowCharacterInfo hides the
  // own weapon first, which is how it survives a profile visit and can be shown again afterwards.
  DestroyModel(_viewWeaponObj);
  if (Shown(_currentWeaponObj)) DestroyModel(_currentWeaponObj);
  if (!weaponInfo) {
    if (!AccountInfo || !AccountInfo->WeaponInfos) return;
    List<int32_t> primaries = ConfigDataHelper::GetPrimaries();
    for (const WeaponInfoRef& w : *AccountInfo->WeaponInfos) {
      if (w && w->WeaponState == CE::WeaponState::Equipped && primaries &&
          std::find(primaries->begin(), primaries->end(), w->WeaponID) != primaries->end()) {
        // The first weapon that is both equipped and listed among the primaries wins; equipped
        // weapons of other kinds are passed over.
        weaponInfo = w;
        break;
      }
    }
    if (!weaponInfo) {
      weaponInfoCache = nullptr;
      ++weaponGeneration_;  // whatever was on its way is no longer wanted
      return;
    }
  }
  auto weapon = ConfigDataHelper::GetWeaponById(weaponInfo->WeaponID);
  if (!weapon) return;
  weaponInfoCache = weaponInfo;
  isMe = me;
  wID = weapon->Id;
  // Outdates templates still on their way. If request 5 is pending, this makes the counter 6 and
  // InitWeaponModel makes it 7, so the delivery stamped 5 is dropped in OnWeaponTemplate.
  ++weaponGeneration_;
  // The scope is settled before the weapon. Either source is enough; with neither, the build stops
  // here and DonwloadScopeProgress resumes it through InitWeapon.
  if (!source_->HavePackage(MenuModelKind::Scope, wID) &&
      !AssetsManager::HaveFmScope(wID, weaponInfoCache->ScopeLevel)) {
    Listen(MenuModelKind::Scope, wID);
    // When HaveDownload already answers yes, no second download is requested and the listener
    // alone carries the build on.
    if (!source_->HaveDownload(MenuModelKind::Scope, wID)) source_->Download(MenuModelKind::Scope, wID);
    return;
  }
  InitWeapon();
}

void C_CharacterRender::Listen(MenuModelKind kind, int32_t id) {
  if (kind == MenuModelKind::Scope) {
    source_->AddListener(kind, id, Bind<&C_CharacterRender::DonwloadScopeProgress>(this));
  } else {
    source_->AddListener(kind, id, Bind<&C_CharacterRender::DonwloadWeaponProgress>(this));
  }
  // Kept once per kind and id, however often the same weapon is chosen, for OnComponentDestroy to
  // walk through.
  std::pair<MenuModelKind, int32_t> key{kind, id};
  if (std::find(listening_.begin(), listening_.end(), key) == listening_.end()) listening_.push_back(key);
}

void C_CharacterRender::InitWeapon() {
  if (IsPackagedMenuModel(MenuModelKind::Weapon, wID) || source_->HavePackage(MenuModelKind::Weapon, wID))
    return InitWeaponModel();
  Listen(MenuModelKind::Weapon, wID);
  if (!source_->HaveDownload(MenuModelKind::Weapon, wID)) source_->Download(MenuModelKind::Weapon, wID);
}

void C_CharacterRender::DonwloadScopeProgress(float progress) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) assetBundleLoading->SetValue(progress);
  if (progress != 1.0f) return;
  if (assetBundleLoading) assetBundleLoading->HideThis();
  // The progress value names no weapon, so the build goes on with the one cached now. An empty
  // cache means no weapon is wanted any more.
  if (weaponInfoCache) InitWeapon();
}

void C_CharacterRender::DonwloadWeaponProgress(float progress) {
  if (IsDestroyed()) return;
  if (assetBundleLoading) assetBundleLoading->SetValue(progress);
  if (progress != 1.0f) return;
  if (assetBundleLoading) assetBundleLoading->HideThis();
  if (weaponInfoCache) InitWeaponModel();
}

// Templates come now or in a later frame; only the latest request counts, and a viewed weapon
// only while its profile is still open.
void C_CharacterRender::InitWeaponModel() {
  // A viewed weapon whose profile has closed while its download ran ends here.
  if (wID == 0 || (!isMe && !viewing_)) return;
  uint64_t generation = ++weaponGeneration_;
  std::weak_ptr<C_CharacterRender> self = GetComponent<C_CharacterRender>().Shared();
  // Copied because isMe may belong to another request by the time the template arrives.
  bool me = isMe;
  auto deliver = [self, generation, me](Ref<GameObject> prefab) {
    if (auto r = self.lock(); r && !r->IsDestroyed()) r->OnWeaponTemplate(generation, me, std::move(prefab));
  };
  // A packaged template is delivered within this call, so everything OnWeaponTemplate checks must
  // already be set.
  if (IsPackagedMenuModel(MenuModelKind::Weapon, wID)) return deliver(source_->Packaged(MenuModelKind::Weapon, wID, 0));
  source_->FromPackage(MenuModelKind::Weapon, wID, deliver);
}

void C_CharacterRender::OnWeaponTemplate(uint64_t generation, bool me, Ref<GameObject> prefab) {
  // A stale number, a missing template or a closed profile leaves the present models untouched.
  if (generation != weaponGeneration_ || !prefab || (!me && !viewing_)) return;
  isMe = me;
  LoadWeaponDone(prefab);
}

void C_CharacterRender::LoadWeaponDone(const Ref<GameObject>& prefab) {
  Ref<GameObject> made = EngineObject::Instantiate(prefab, Vector3{}, prefab->GetTransform()->Rotation());
  made->SetActive(false);
  const Ref<Transform>& t = made->GetTransform();
  // The pose set below is local to this root, so parenting has to come first.
  if (weaponRoot) t->SetParent(weaponRoot, true);
  if (Ref<ObjectPool_Item> pose = made->GetComponent<ObjectPool_Item>()) {
    t->SetLocalPosition(pose->PositionMainMenu);
    t->SetLocalEulerAngles(pose->RotationMainMenu);
    t->SetLocalScale(pose->ScaleMainMenu);
  }
  (isMe ? _currentWeaponObj : _viewWeaponObj) = t;
  // The model's first child loses its own offset and turn, so the root's pose alone places the
  // weapon in the hand.
  if (t->ChildCount() > 0) {
    t->GetChild(0)->SetLocalPosition(Vector3{});
    t->GetChild(0)->SetLocalRotation(Quaternion::Identity());
  }
  if (modelInstance) modelInstance->SetActive(true);
  ShowParts(made);
}

void C_CharacterRender::ShowParts(const Ref<GameObject>& weapon) {
  Ref<WeaponParts> parts = weapon->GetComponent<WeaponParts>();
  if (!parts) return;  // a model without part holders stays hidden
  if (mod) mod->ChangeController(parts->AnimatorIndex);
  List<int32_t> levels;
  ExtendedPlayerData::ValidateAccessoryLevel(weaponInfoCache, levels);
  if (levels) {
    for (size_t i = 0; i < levels->size(); ++i) {
      // Slots count from 1 and the list from 0: entry 2 holds the level of slot 3.
      const int32_t slot = static_cast<int32_t>(i) + 1;
      for (const Ref<WeaponPart>& part : parts->Parts) {
        if (!part) continue;
        // The scope slot takes the weapon's separate ScopeLevel instead of its list entry.
        if (part->Slot == slot) part->EnablePart(slot == kScopeSlot ? weaponInfoCache->ScopeLevel : (*levels)[i]);
        // Comes after EnablePart, so an ammunition part that has just been enabled for its level
        // is switched off again.
        if (IsAmmoSlot(part->Slot)) part->DisableAll();
      }
    }
  }
  // Shown last, so the weapon does not appear with parts not yet chosen.
  weapon->SetActive(true);
}

// ---- another player's weapon and the layers ----------------------------------------------

void C_CharacterRender::ShowCharacterInfo(WeaponInfoRef weapon) {
  if (!modelInstance) return;
  // The soldier stays hidden until the viewed weapon is ready; LoadWeaponDone shows him again.
  modelInstance->SetActive(false);
  if (Shown(_currentWeaponObj)) _currentWeaponObj->GetGameObject()->SetActive(false);
  // Must be set before GetGunModel: with the packages present, InitWeaponModel runs inside that
  // call and would refuse a viewed weapon.
  viewing_ = true;
  GetGunModel(false, std::move(weapon));
}

void C_CharacterRender::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  if (!modelInstance) return;
  if (IsLayerNamed(layer, "E_LBackpack")) {
    // Moves him 1.2 units along negative x while the backpack is open; closing it, or opening the
    // profile, puts him back at the origin.
    modelInstance->GetTransform()->SetLocalPosition(kBackpackPlace);
  } else if (IsLayerNamed(layer, "E_LProfile")) {
    modelInstance->GetTransform()->SetLocalPosition(Vector3{});
  }
}

void C_CharacterRender::OnProfileDestroy(Ref<E_VMF_UI_Layer> layer) {
  if (!modelInstance) return;
  if (IsLayerNamed(layer, "E_LProfile")) {
    if (_currentWeaponObj && !_currentWeaponObj->GetGameObject()->ActiveSelf())
      _currentWeaponObj->GetGameObject()->SetActive(true);
    DestroyModel(_viewWeaponObj);
    // The viewed weapon's template or download may still come; it is no longer wanted.
    if (viewing_ && !isMe) ++weaponGeneration_;
    viewing_ = false;
    modelInstance->SetActive(true);
    if (assetBundleLoading) assetBundleLoading->HideThis();
  } else if (IsLayerNamed(layer, "E_LBackpack")) {
    modelInstance->GetTransform()->SetLocalPosition(Vector3{});
  }
}

// ---- change handlers ----------------------------------------------------------------------

void C_CharacterRender::RunMain(void (C_CharacterRender::*work)()) {
  // Change handlers queue their work instead of touching the models directly, since building and
  // destroying them belongs on the main thread.
  auto job = std::make_shared<MainJob>(MainJob{GetComponent<C_CharacterRender>().Shared(), work});
  TimeManager::ExecuteOnMainThread(Bind<&MainJob::Run>(job));
}

void C_CharacterRender::RebuildOwnWeapon() { GetGunModel(true, nullptr); }

// The index passed in is ignored; the rebuild finds the equipped weapon from the states in the
// held account.
void C_CharacterRender::OnWeaponEquippedChanged(int32_t) { RunMain(&C_CharacterRender::RebuildOwnWeapon); }

void C_CharacterRender::OnWeaponChange(List<WeaponInfoRef> weapons) {
  if (!AccountInfo) return;
  // Replaced before the rebuild is queued, so GetGunModel searches the new list.
  AccountInfo->WeaponInfos = std::move(weapons);
  RunMain(&C_CharacterRender::RebuildOwnWeapon);
}

void C_CharacterRender::ArsenalClicked() {
  AccountAnswer answer = SocketI->GetAccount ? SocketI->GetAccount->Call() : AccountAnswer();
  Account data = answer ? answer->Data : nullptr;
  // Weapon 1 is opened when no player data is loaded; otherwise the player data chooses, even if
  // the account came back null.
  int32_t id = Config::PlayerData ? Config::PlayerData->GetEquippedSniperWeapon(data) : 1;
  SocketO->ShowArsenal->Publish(id);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent(KorvaneAnalytics::EventName::MainToArsenal);
}

// The member of the same name hides the class in this scope, so the type needs the leading colons.
void E_CharacterRender::SocketLink() { C_CharacterRender = GetComponent<::C_CharacterRender>(); }
