#pragma once
// The older chest-reward popup: the chest's model on its stage, then, once the chest has opened
// and the reward area is visible, one reward cell every half second. OK runs the opener's action,
// asks for the profile again and hands the rewards over, once per batch as the card popup does.
//
// Also the chest model controller both chest screens put on their models.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "framework/TED_VoidMessage.h"
#include "framework/VMF_Component.h"
#include "ui/screens/popups/PopupChestReward.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class Animator;
class AudioSource;
class Button;
class C_ItemReward;
class Camera;
class GameObject;
class GridLayoutGroup;
class Material;
class ParticleSystem;
class RectTransform;
class Renderer;
class Text;
class Transform;

class SocketO_LPopupChestReward : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupChestReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupChestReward_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its one query, GetLayer, is the base set's.
class SocketI_LPopupChestReward : public SocketI_Layer {};

// One chest model: its animation states, its look per chest level and its effects.
class PopupChestLV : public Component {
 public:
  Ref<Camera> CameraChestlv;
  Ref<RectTransform> rectTrans;
  Ref<Renderer> SkinnedChestLv, plane2;
  Ref<Animator> ator;
  std::vector<Ref<GameObject>> effect;
  // One material per level (0 to 3); an empty one leaves its renderer as it is.
  std::vector<std::shared_ptr<Material>> skinMaterials = std::vector<std::shared_ptr<Material>>(4);
  std::vector<std::shared_ptr<Material>> planeMaterials = std::vector<std::shared_ptr<Material>>(4);
  std::vector<std::shared_ptr<Material>> quadMaterials = std::vector<std::shared_ptr<Material>>(4);
  std::vector<std::shared_ptr<Material>> effectMaterials = std::vector<std::shared_ptr<Material>>(4);
  Ref<Renderer> meshRendererEffect, Quad4, Quad5;
  std::vector<Ref<ParticleSystem>> particleList;
  VelmorFW::EventDriven::TED_VoidMessage<int32_t> EnableAnimBattleChest;
  bool _isNew = false;
  int32_t position = 0;
  // 3: just dropped in, 2: waiting, 1: unlocking.
  int32_t _status = 0;
  int unlockHash, idleHash, dropHash;

  PopupChestLV();
  // A copy of a live model: the configured parts and values, with a message of its own.
  PopupChestLV(const PopupChestLV& other);
  void OnEnable() override;
  // The animation of the kept status; the drop plays once only.
  void PlayAnim();
  void SetAnim(int32_t status);
  void StartNewChestAnim();
  void StartAnimBattleChest();
  void SetEffect(bool active);
  void SetupRectTransform(Vector3 at);
  // The look of a chest level, 3 and above looking as 3.
  void SetupMaterial(int32_t type);
  void StopParticles();

 private:
  Routine PlayAnimSoon();
};

class C_LPopupChestReward : public VMF_UIComponent {
 public:
  Ref<SocketI_LPopupChestReward> SocketI = New<SocketI_LPopupChestReward>();
  Ref<SocketO_LPopupChestReward> SocketO = New<SocketO_LPopupChestReward>();
  Ref<Button> btn_Ok;
  Ref<Text> contentText;
  Ref<Transform> ItemRewardParent;
  // The reward-cell template (a reward widget).
  Ref<GameObject> ItemReward;
  Ref<GridLayoutGroup> rewardLayout;
  // Seconds of the chest's opening before the first cell.
  float timeStart = 4.2f;
  Ref<Animator> myAnimator, chestAnimator;
  int WoodChest, BronzeChest, SilverChest, GoldChest, PlatinumChest, OffChest;
  ChestRewardList Reward = NewList<Ref<services_detail::CM::RewardItem>>();
  Action OkAction;
  bool IsLocal = false;
  int64_t batch = 0;
  Ref<AudioSource> CashSound, GoldSound, ItemSound;
  // The chest models by name: bronze, silver, gold, legendary, big legendary, king of war, iron.
  std::vector<Ref<GameObject>> chestObjQuality;
  Ref<Transform> chestParent;
  Ref<GameObject> PanelTUT;
  Ref<Transform> TutParentItem;
  // Seconds between two cells.
  float waitFor = 0.5f;
  std::vector<Ref<C_ItemReward>> e_ItemRewards;

  C_LPopupChestReward();
  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void SetOKAction(Action action) { OkAction = std::move(action); }
  void SetIsLocal(bool isLocal) { IsLocal = isLocal; }
  void SetBatch(int64_t id) { batch = id; }
  void SetNote(Str note);
  void SetModel(Str name);
  // The chest's model on the stage ("off" for a name without one).
  void SetChest(const Str& name);
  void SetReward(ChestRewardList list);
  // The cells, laid out by a task of the main loop from its next update.
  void InitReward(const ChestRewardList& list);
  // OK: the opener's action, the profile read, the rewards handed over once per batch, closed.
  void CancelButtonClicked();
  // The sound of what a chest gave: gold or cash for one currency, the item sound otherwise,
  // once per reward when there are several.
  void PlaySound(const ChestRewardList& list);
  ChestRewardList ValidateReward(const ChestRewardList& list) const { return ValidateChestReward(list); }
  void OnTutEvent(int32_t step);

 private:
  static Routine InitRewardAsync(Ref<C_LPopupChestReward> self, ChestRewardList list);
  Routine PlaySoundAsync(ChestRewardList list);
  Routine LiftForTutorial();
  bool handedOver_ = false;
};

class E_LPopupChestReward : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupChestReward> C_LPopupChestReward;
  void SocketLink() override;
  static void RegisterTemplate();
};
