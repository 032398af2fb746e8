/*
 * Stages a chest and then lays out its rewards as cells in a grid. SetReward keeps the list and
 * starts a main-loop task that waits out the opening, instantiates one reward widget per item and
 * collects the widgets in e_ItemRewards, which the tutorial later searches. Router rows reach the
 * popup through ChestRewardPopupRows, which is also where OK leads. RegisterTemplate builds the
 * object tree and fills the fields the other methods depend on, including the chest models in the
 * order SetChest looks them up. The model controller keeps its own animation status and only
 * triggers an animator when it has one.
 */
#include "ui/screens/popups/PopupChestRewardCells.h"

#include <algorithm>
#include <string>

#include "config/gen/economy.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/TimeManager.h"
#include "framework/VMF_Helper.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/ChestRewardPopupRows.h"

namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// These macros are the parameters of the registry include below, so they have to be defined before
// it.
#define SHOREHOLD_UI_SET SocketO_LPopupChestReward
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupChestReward_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#include "ui/texts/UITextContent.h"

namespace {

// The reward-type mark of an accessory; every cell of this popup carries it.
constexpr int32_t kAccessoryMark = 17;
// The tutorial's step that points at a reward and the OK button, and the one that ends it.
constexpr int32_t kTutorialPointAtReward = 8;
constexpr int32_t kTutorialEnd = 999;
// Seconds, counted from the tutorial event and not from SetReward. If both start together, the
// defaults put cells at 4.2, 4.7, 5.2, 5.7, 6.2 and 6.7 s, so six cells exist when the 7 s are
// over.
constexpr float kTutorialDelay = 7.0f;

// A missing renderer or material is skipped, so the renderer keeps the look it has.
void ApplyMaterial(const Ref<Renderer>& renderer, const std::shared_ptr<Material>& material) {
  if (renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace

// ---- chest model ---------------------------------------------------------------------------

PopupChestLV::PopupChestLV()
    : unlockHash(Animator::StringToHash("unlock")),
      idleHash(Animator::StringToHash("Idle")),
      dropHash(Animator::StringToHash("Drop")) {}

// Written by hand, so a new field must be added here too. _status, _isNew and the message are left
// out on purpose of the copy: it starts at status 0, where PlayAnim triggers nothing until SetAnim
// is called.
PopupChestLV::PopupChestLV(const PopupChestLV& other)
    : Component(other),
      CameraChestlv(other.CameraChestlv),
      rectTrans(other.rectTrans),
      SkinnedChestLv(other.SkinnedChestLv),
      plane2(other.plane2),
      ator(other.ator),
      effect(other.effect),
      skinMaterials(other.skinMaterials),
      planeMaterials(other.planeMaterials),
      quadMaterials(other.quadMaterials),
      effectMaterials(other.effectMaterials),
      meshRendererEffect(other.meshRendererEffect),
      Quad4(other.Quad4),
      Quad5(other.Quad5),
      particleList(other.particleList),
      position(other.position),
      unlockHash(other.unlockHash),
      idleHash(other.idleHash),
      dropHash(other.dropHash) {}

// Only a model at position 0 replays its animation when enabled. The models made by this popup's
// template have position 1 and return at once.
void PopupChestLV::OnEnable() {
  if (position != 0) return;
  if (ator) ator->Rebind();
  StartCoroutine(PlayAnimSoon());
}

// The status is read after the wait, so a SetAnim during that 0.1 s decides what PlayAnim
// triggers.
Routine PopupChestLV::PlayAnimSoon() {
  co_await WaitForSeconds(0.1f);
  PlayAnim();
}

// Status 3 needs _isNew, which is used up here: re-enabling the model later at status 3 triggers
// nothing, while statuses 2 and 1 trigger again on each call.
void PopupChestLV::PlayAnim() {
  if (!ator) return;
  switch (_status) {
    case 3:
      if (_isNew) {
        _isNew = false;
        ator->SetTrigger(dropHash);
      }
      break;
    case 2:
      ator->SetTrigger(idleHash);
      break;
    case 1:
      ator->SetTrigger(unlockHash);
      break;
    default:
      break;
  }
}

// Status and flag are stored before the animator check, so they are kept for a later PlayAnim even
// while no animator is set. A value outside 1 to 3 is stored but triggers nothing.
void PopupChestLV::SetAnim(int32_t status) {
  _status = status;
  if (status == 3) _isNew = true;
  if (!ator) return;
  if (status == 3) ator->SetTrigger(dropHash);
  if (status == 2) ator->SetTrigger(idleHash);
  if (status == 1) ator->SetTrigger(unlockHash);
}

// Triggers the drop alone; the stored status and _isNew stay as they were, so a later PlayAnim is
// not affected.
void PopupChestLV::StartNewChestAnim() {
  if (ator) ator->SetTrigger(dropHash);
}

void PopupChestLV::StartAnimBattleChest() { EnableAnimBattleChest.Publish(1); }

void PopupChestLV::SetEffect(bool active) {
  for (const Ref<GameObject>& e : effect)
    if (e) e->SetActive(active);
}

// The anchored position has two axes, so z is dropped.
void PopupChestLV::SetupRectTransform(Vector3 at) {
  if (rectTrans) rectTrans->SetAnchoredPosition({at.x, at.y});
}

// The level is clamped before it becomes an index: -2 uses slot 0 and 7 uses slot 3. A list
// shorter than that yields a null material, which leaves its renderer alone.
void PopupChestLV::SetupMaterial(int32_t type) {
  const size_t n = static_cast<size_t>(std::clamp(type, 0, 3));
  auto at = [n](const std::vector<std::shared_ptr<Material>>& list) {
    return n < list.size() ? list[n] : std::shared_ptr<Material>();
  };
  ApplyMaterial(SkinnedChestLv, at(skinMaterials));
  ApplyMaterial(plane2, at(planeMaterials));
  ApplyMaterial(Quad4, at(quadMaterials));
  ApplyMaterial(Quad5, at(quadMaterials));
  ApplyMaterial(meshRendererEffect, at(effectMaterials));
}

void PopupChestLV::StopParticles() {
  for (const Ref<ParticleSystem>& p : particleList)
    if (p) p->Pause();
}

// ---- popup ---------------------------------------------------------------------------------

C_LPopupChestReward::C_LPopupChestReward()
    : WoodChest(Animator::StringToHash("lv1")),
      BronzeChest(Animator::StringToHash("lv2")),
      SilverChest(Animator::StringToHash("lv3")),
      GoldChest(Animator::StringToHash("lv4")),
      PlatinumChest(Animator::StringToHash("lv5")),
      OffChest(Animator::StringToHash("off")) {}

void C_LPopupChestReward::SocketLink() { ChestRewardPopupRows::Link(this); }

void C_LPopupChestReward::OnComponentCreate() {
  if (btn_Ok) btn_Ok->onClick.AddListener(UiCall<>::Bind<&C_LPopupChestReward::CancelButtonClicked>(SelfRef(this)));
}

void C_LPopupChestReward::SocketUnlink() { ChestRewardPopupRows::Unlink(*SocketO); }

// StopAllCoroutines ends the sound and tutorial routines, which this component hosts. The cell
// layout runs on TimeManager instead and ends through its own checks of self.
void C_LPopupChestReward::OnComponentDestroy() {
  if (btn_Ok) btn_Ok->onClick.RemoveAllListeners();
  StopAllCoroutines();
  SocketO->Dispose();
  SocketI->Dispose();
}

// A null note becomes an empty text, so the previous note does not stay on the screen.
void C_LPopupChestReward::SetNote(Str note) {
  if (contentText) contentText->SetText(note.IsNull() ? Str("") : note);
}

void C_LPopupChestReward::SetModel(Str name) { SetChest(name); }

// The name only picks the model to instantiate; the stage animator's first trigger is the same for
// every name.
void C_LPopupChestReward::SetChest(const Str& name) {
  if (myAnimator) myAnimator->SetTrigger(BronzeChest);
  // The position in this list is the index into chestObjQuality, so the order must match the order
  // in which RegisterTemplate pushes the models: "GoldChest" is 2 in both.
  static const char* const kModels[] = {"BronzeChest",       "SilverChest",    "GoldChest", "LegendaryChest",
                                        "BigLegendaryChest", "KingOfWarChest", "IronChest"};
  const std::string model = name.ValueOr("");
  // The list's size, 7, stands for "not found". A known name whose model slot is empty therefore
  // takes neither branch below: no model is made and the off trigger is not set.
  size_t index = std::size(kModels);
  for (size_t i = 0; i < std::size(kModels); ++i)
    if (model == kModels[i]) index = i;
  if (index < std::size(kModels) && index < chestObjQuality.size() && chestObjQuality[index] && chestParent) {
    Ref<GameObject> chest = EngineObject::Instantiate(chestObjQuality[index], chestParent, false);
    chest->SetName("Chest3");
    // Only the exact name "LegendaryChest" gets the small scale; "BigLegendaryChest" uses 0.5 like
    // the rest.
    const float scale = model == "LegendaryChest" ? 0.1754f : 0.5f;
    chest->GetTransform()->SetLocalPosition({0, 0.45f, 0.385f});
    chest->GetTransform()->SetLocalScale({scale, scale, scale});
  } else if (index == std::size(kModels) && myAnimator) {
    myAnimator->SetTrigger(OffChest);
  }
  if (chestAnimator) chestAnimator->Rebind();
}

// Reward is never null after this, while InitReward gets the list as passed, and a null or empty
// one ends its task at once. Clearing handedOver_ lets the new rewards be handed over even when
// their batch is 0, an id that Claim does not remember.
void C_LPopupChestReward::SetReward(ChestRewardList list) {
  Reward = list ? list : NewList<Ref<CM::RewardItem>>();
  handedOver_ = false;
  InitReward(list);
}

void C_LPopupChestReward::InitReward(const ChestRewardList& list) {
  // On the main loop's own host, as the chest's opening outlives a popup that is redrawn; every
  // step asks whether the popup is still there.
  TimeManager::StartTask(InitRewardAsync(SelfRef(this), list));
}

// Static and given its own references, so the task does not rely on a this pointer across its
// waits.
Routine C_LPopupChestReward::InitRewardAsync(Ref<C_LPopupChestReward> self, ChestRewardList list) {
  if (!self || !list || list->empty()) co_return;
  // Old cells go before the wait, so they are not seen while the new chest opens.
  if (self->ItemRewardParent) VMF_Helper::Clear(self->ItemRewardParent);
  co_await WaitForSeconds(self->timeStart);
  if (!self) co_return;
  // The opening time has passed by now, even if the area was hidden all along; from here the task
  // polls once a frame until the area is visible. A missing area skips the loop and ends the task
  // at the check inside the cell loop.
  while (self && self->ItemRewardParent && !self->ItemRewardParent->GetGameObject()->ActiveInHierarchy())
    co_await WaitForNextFrame();
  if (!self) co_return;
  // With the template's 160-wide cells, seven cells and six gaps of 80 fill exactly 1120 + 480 =
  // 1600, the width of the reward area. From eight cells on the gaps are dropped, which lets ten
  // fit in a row.
  if (self->rewardLayout) self->rewardLayout->spacing = list->size() > 7 ? Vector2{0, 0} : Vector2{80, 0};
  self->e_ItemRewards.clear();
  for (const Ref<CM::RewardItem>& item : *list) {
    // Checked on each pass because the popup may have gone during the wait that ended the previous
    // one.
    if (!self || !self->ItemReward || !self->ItemRewardParent) co_return;
    Ref<GameObject> cell = EngineObject::Instantiate(self->ItemReward, self->ItemRewardParent, false);
    cell->GetTransform()->SetLocalPosition(Vector3::Zero());
    cell->GetTransform()->SetLocalRotation(Quaternion::Identity());
    cell->GetTransform()->SetLocalScale(Vector3::One());
    cell->SetActive(true);
    if (Ref<C_ItemReward> widget = cell->GetComponent<C_ItemReward>()) {
      widget->RewardItem = item;
      widget->SetItemValue(item);
      widget->rewardtypeID = kAccessoryMark;
      self->e_ItemRewards.push_back(widget);
    }
    co_await WaitForSeconds(self->waitFor);
  }
}

void C_LPopupChestReward::CancelButtonClicked() { ChestRewardPopupRows::HandOverAndClose(*this, handedOver_); }

// Several rewards are left to the routine, which uses the item sound whatever they are. A single
// reward is judged by its type: a currency needs both currency sounds to be set, and the item
// sound is heard only for a level or a ticket.
void C_LPopupChestReward::PlaySound(const ChestRewardList& list) {
  if (!list || list->empty()) return;
  if (list->size() > 1) {
    StartCoroutine(PlaySoundAsync(list));
    return;
  }
  const Ref<CM::RewardItem>& item = list->front();
  if (!item) return;
  if (item->RewardType == RewardType::Currency) {
    if (!CashSound || !GoldSound) return;
    // The delayed calls may fire after the popup is gone, so they hold a reference they can test
    // instead of this.
    Ref<C_LPopupChestReward> self = SelfRef(this);
    if (item->ItemId == 1) {
      GoldSound->Play();
      Tween::DelayedCall(0.2f, [self] {
        if (self && self->CashSound) self->CashSound->Stop();
      });
    } else if (item->ItemId == 2) {
      CashSound->Play();
      Tween::DelayedCall(0.25f, [self] {
        if (self && self->GoldSound) self->GoldSound->Stop();
      });
    }
    return;
  }
  if ((item->RewardType == RewardType::Level || item->RewardType == RewardType::Ticket) && ItemSound) ItemSound->Play();
}

// One sound per entry, half a second apart: three rewards sound at 0, 0.5 and 1 s.
Routine C_LPopupChestReward::PlaySoundAsync(ChestRewardList list) {
  if (!ItemSound) co_return;
  for (size_t i = 0; i < list->size(); ++i) {
    ItemSound->Play();
    co_await WaitForSeconds(0.5f);
  }
}

void C_LPopupChestReward::OnTutEvent(int32_t step) {
  if (step == kTutorialEnd && PanelTUT) PanelTUT->SetActive(false);
  if (step == kTutorialPointAtReward) StartCoroutine(LiftForTutorial());
}

Routine C_LPopupChestReward::LiftForTutorial() {
  // The cells are laid out by then: the tutorial waits for the chest to open first.
  co_await WaitForSeconds(kTutorialDelay);
  if (PanelTUT) PanelTUT->SetActive(true);
  // With the grid switched off, the remaining cells keep their places when one is moved to another
  // parent below; a working grid would close the gap.
  if (ItemRewardParent)
    if (Ref<GridLayoutGroup> grid = ItemRewardParent->GetGameObject()->GetComponent<GridLayoutGroup>())
      grid->SetEnabled(false);
  if (!TutParentItem) co_return;
  if (btn_Ok) btn_Ok->GetTransform()->SetParent(TutParentItem);
  // All cells carry the same mark, so the break makes this the first cell still present.
  for (const Ref<C_ItemReward>& cell : e_ItemRewards) {
    if (cell && cell->rewardtypeID == kAccessoryMark) {
      cell->GetTransform()->SetParent(TutParentItem);
      break;
    }
  }
}

// ---- entity and template -------------------------------------------------------------------

void E_LPopupChestReward::SocketLink() { C_LPopupChestReward = GetComponent<::C_LPopupChestReward>(); }

void E_LPopupChestReward::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupChestReward");
  // The path is the key, so calling this again leaves the first registration in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupChestReward");
    Ref<::C_LPopupChestReward> c = root->AddComponent<::C_LPopupChestReward>();
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    c->contentText = T::AddText(root, "Content", Str(""));
    // Below the top bar's band, which a shown bar keeps for itself.
    T::Place(c->contentText->GetGameObject(), {0, 400}, {1400, 60});
    Ref<GameObject> stage = RectTransform::Create("Stage", root->GetTransform());
    c->myAnimator = stage->AddComponent<Animator>();
    c->chestParent = GameObject::Create("ChestParent", stage->GetTransform())->GetTransform();
    Ref<GameObject> rewards = RectTransform::Create("Rewards", root->GetTransform());
    T::Place(rewards, {0, 0}, {1600, 400});
    c->rewardLayout = rewards->AddComponent<GridLayoutGroup>();
    c->rewardLayout->cellSize = {160, 160};
    c->ItemRewardParent = rewards->GetTransform();
    // Templates of the cell and of the chest models, never shown themselves.
    Ref<GameObject> holder = RectTransform::Create("Templates", root->GetTransform());
    Ref<C_ItemReward> cell = E_ItemReward::Create(holder->GetTransform(), "ItemReward", 0);
    T::Place(cell->GetGameObject(), {0, 0}, {160, 160});
    c->ItemReward = cell->GetGameObject();
    // Same names in the same order as the list in SetChest, which uses the position as its index.
    for (const char* name : {"BronzeChest", "SilverChest", "GoldChest", "LegendaryChest", "BigLegendaryChest",
                             "KingOfWarChest", "IronChest"}) {
      Ref<GameObject> model = GameObject::Create(name, holder->GetTransform());
      Ref<PopupChestLV> controller = model->AddComponent<PopupChestLV>();
      controller->ator = model->AddComponent<Animator>();
      // Any value but 0 keeps OnEnable from playing an animation by itself.
      controller->position = 1;
      c->chestObjQuality.push_back(model);
    }
    // Only the holder is switched off. The templates under it stay active themselves, so a copy
    // placed under a visible parent shows without further work.
    holder->SetActive(false);
    c->PanelTUT = RectTransform::Create("PanelTUT", root->GetTransform());
    c->PanelTUT->SetActive(false);
    c->TutParentItem = RectTransform::Create("TutParentItem", root->GetTransform())->GetTransform();
    c->btn_Ok = T::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    T::Place(c->btn_Ok->GetGameObject(), {0, -420}, {260, 90});
    // Added to the same object as the component, because the entity's SocketLink finds it with
    // GetComponent.
    Ref<E_LPopupChestReward> entity = root->AddComponent<E_LPopupChestReward>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
