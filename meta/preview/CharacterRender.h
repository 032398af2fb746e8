#pragma once
// The main menu's soldier: the soldier model of the character package with the player's equipped
// primary weapon in his hands, its part levels shown and the soldier's pose set for that weapon.
// While another player's profile is open he holds that player's weapon instead (the own weapon is
// hidden meanwhile and comes back when the profile closes). A button opens the arsenal on the
// shown weapon. Weapon models come from the menu-model source, after the scope and weapon
// packages they need are on the device (the progress bar shows their download); a template that
// arrives for a weapon no longer wanted is dropped, so the hands never hold two weapons.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Controls.h"
#include "framework/VMF_Component.h"
#include "framework/VMF_ExtendEntity.h"
#include "meta/preview/MenuModels.h"
#include "meta/preview/Render3D.h"
#include "meta/preview/TurretRender.h"
#include "ui/shell/Layer.h"

// On the soldier model: where the weapon goes and the animator whose idle view changes now and
// then, with one pose set per weapon kind.
class MenuCharacterEvent : public Component {
 public:
  Ref<Transform> weaponRoot;
  Ref<Animator> anim;
  // The weights of the idle views, one per view index.
  Array<float> probabilities;
  // One per weapon animation index.
  std::vector<std::shared_ptr<RuntimeAnimatorController>> overrideController;
  int View = Animator::StringToHash("View");
  // The random-view event put on the first clip of the soldier's controller.
  std::shared_ptr<AnimationEvent> evt;

  static constexpr float kRandomViewTime = 2.3f;

  // Sets "View" to a weighted random index of `probabilities`.
  void RandomView();
  // Gives the animator the pose set of that index (an index without one changes nothing) and
  // puts the random-view event on its first clip when that clip has no events yet.
  void ChangeController(int32_t index);
  // The first clip the controller plays (overrides applied), or none.
  static AnimationClipRef FirstClip(const std::shared_ptr<RuntimeAnimatorController>& controller);

  bool CallOperation(std::string_view name, const OperationArg& arg) override;

 protected:
  void Awake() override;
};

class C_CharacterRender : public VMF_UIComponent {
 public:
  using Account = Ref<services_detail::RS::GetAccountResponseData>;
  using AccountAnswer = SocketI_UIManager::RecordAnswer<services_detail::RS::GetAccountResponseData>;
  using WeaponInfoRef = Ref<services_detail::CM::WeaponInfo>;

  Ref<SocketI_CharacterRender> SocketI = New<SocketI_CharacterRender>();
  Ref<SocketO_CharacterRender> SocketO = New<SocketO_CharacterRender>();

  Ref<Button> arsenalBtn;
  Ref<AssetBundleLoading> assetBundleLoading;
  Ref<Transform> CharacterGroup;
  Ref<GameObject> modelInstance;
  Account AccountInfo;
  Ref<MenuCharacterEvent> mod;
  Ref<Transform> weaponRoot;
  int32_t wID = 0;
  WeaponInfoRef weaponInfoCache;
  bool isMe = true;
  Ref<Transform> _currentWeaponObj, _viewWeaponObj;

  // The soldier template of the character package.
  static constexpr const char* kCharacterTemplate = "Char1";

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // After the account query: keeps the account (once) and builds the soldier.
  void ShowCharacterModel();
  // Keeps the account query's record; with its account part, builds the soldier.
  void GetAccount();
  // Puts the soldier back under the group and chooses the weapon again.
  void InitCharacterModel();

  // ---- handlers (the change handlers queue their work on the main loop)
  void OnWeaponEquippedChanged(int32_t weaponId);
  void OnWeaponChange(List<WeaponInfoRef> weapons);
  // Another player's weapon, while that player's profile is open.
  void ShowCharacterInfo(WeaponInfoRef weapon);
  void OnLayerCreate(Ref<E_VMF_UI_Layer> layer);
  void OnProfileDestroy(Ref<E_VMF_UI_Layer> layer);
  void ArsenalClicked();

  // Download progress of the scope and weapon packages (0..1).
  void DonwloadScopeProgress(float progress);
  void DonwloadWeaponProgress(float progress);

 private:
  void InitCharacter();
  void GetGunModel(bool me, WeaponInfoRef weaponInfo);
  void InitWeapon();
  void InitWeaponModel();
  void OnWeaponTemplate(uint64_t generation, bool me, Ref<GameObject> prefab);
  void LoadWeaponDone(const Ref<GameObject>& prefab);
  void ShowParts(const Ref<GameObject>& weapon);
  void Listen(MenuModelKind kind, int32_t id);
  void RunMain(void (C_CharacterRender::*work)());
  void RebuildOwnWeapon();

  std::shared_ptr<MenuModelSource> source_;
  // Every template request carries the generation of the weapon slot; a later request, or the
  // close of the viewed profile, drops it.
  uint64_t weaponGeneration_ = 0;
  // A viewed player's weapon is wanted (from ShowCharacterInfo until the profile closes).
  bool viewing_ = false;
  std::vector<std::pair<MenuModelKind, int32_t>> listening_;
};

// The entity of the soldier preview: finds its component.
class E_CharacterRender : public VMF_UIExtendEntity {
 public:
  Ref<::C_CharacterRender> C_CharacterRender;
  void SocketLink() override;
  void SocketUnlink() override {}
};
