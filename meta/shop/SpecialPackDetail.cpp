/*
 * Fills, times and closes the detail view of one special pack. SocketLink binds two handlers to
 * the outgoing set, so show requests and sorting orders reach the widget only between SocketLink
 * and SocketUnlink. OnShowPackDetail uses the cell's id to pick the event, the configured product
 * and the sprite, then starts a countdown that ends in OnSpecialEventExpried. The back handler
 * empties the slots, publishes EnableEvent and switches the object off.
 */
#include "meta/shop/SpecialPackDetail.h"

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/PopupContent.h"

// The registry template reads these four macros. The rows are the same .inl that the header gives
// to the class body, so members and registry entries come from one list.
#define SHOREHOLD_UI_SET SocketI_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

#define SHOREHOLD_UI_SET SocketO_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

using VelmorFW::EventDriven::Bind;
namespace CM = meta_detail::CM;
namespace CE = ::Korvane::ConfigData::Enums;

namespace {

void Show(const Ref<C_ItemReward>& slot, bool on) {
  if (slot) slot->GetGameObject()->SetActive(on);
}

void Fill(const Ref<C_ItemReward>& slot, const Ref<CM::RewardItem>& reward) {
  Show(slot, true);
  slot->SetItem(reward, Str(""), 0);
}

}  // namespace

void C_SpecialPackDetail::SocketLink() {
  SocketO->ShowPackDetail->Register(Bind<&C_SpecialPackDetail::OnShowPackDetail>(this));
  SocketO->SetSortingOrder->Register(Bind<&C_SpecialPackDetail::SetSortingOrder>(this));
}

void C_SpecialPackDetail::SocketUnlink() {
  SocketO->ShowPackDetail->UnRegister();
  SocketO->SetSortingOrder->UnRegister();
}

void C_SpecialPackDetail::OnComponentCreate() {
  Ref<C_SpecialPackDetail> self = SelfRef(this);
  for (const Ref<Button>& back : {backBtn, backBtn2})
    if (back) back->onClick.AddListener(UiCall<>::Bind<&C_SpecialPackDetail::HandleBackBtnClicked>(self));
}

void C_SpecialPackDetail::OnComponentDestroy() {
  // The call is built again from the same method and object as in OnComponentCreate; change both
  // places together.
  for (const Ref<Button>& back : {backBtn, backBtn2})
    if (back) back->onClick.RemoveListener(UiCall<>::Bind<&C_SpecialPackDetail::HandleBackBtnClicked>(SelfRef(this)));
  SocketO->Dispose();
  SocketI->Dispose();
}

void C_SpecialPackDetail::OnShowPackDetail(Ref<ShopCellDto> dto) {
  if (!dto || !dto->EventData || dto->EventData->empty()) return;
  for (const Ref<CM::EventData>& event : *dto->EventData) {
    // The pack id is the second parameter, and the size test comes before the index. For a cell
    // with id 42, parameters {7, 42} match and {42} alone is skipped.
    if (!event || !event->Parameters || event->Parameters->size() < 2 || (*event->Parameters)[1] != dto->id) continue;
    eventId = dto->id;
    GetGameObject()->SetActive(true);
    Ref<CM::IAPProduct> pack = ConfigDataHelper::GetIAPProductByID(dto->id);
    if (!pack) continue;
    if (packIconImg)
      if (Ref<AssetsManager> assets = AssetsManager::Instance())
        packIconImg->sprite = PictureOf(assets->GetSpritePackById(dto->id));
    if (nameTxt) nameTxt->SetText(dto->Name);
    // A product without a reward list counts as zero rewards, which switches off all twelve
    // ordinary slots.
    const size_t count = pack->Rewards ? pack->Rewards->size() : 0;
    for (size_t k = 0; k < kRewardSlots; ++k) {
      // With three rewards, k = 0 to 2 are filled and 3 to 11 are hidden; a thirteenth reward is
      // never reached.
      if (k >= count) {
        Show(itemRewards[k], false);
        continue;
      }
      const Ref<CM::RewardItem>& reward = (*pack->Rewards)[k];
      if (!reward) continue;
      if (reward->RewardType == CE::RewardType::Weapon) {
        // A weapon past the weapon slots is not shown.
        if (k < kWeaponSlots && itemRewardsWeapon[k]) Fill(itemRewardsWeapon[k], reward);
      } else if (itemRewards[k]) {
        Fill(itemRewards[k], reward);
      }
    }
    // Ends the countdown of an earlier pack, which would otherwise keep writing to the same Time
    // text.
    StopAllCoroutines();
    // SetActive(true) above does not help while a parent is off, so the whole hierarchy is tested.
    // An event starting at 10:00 with 48 hours of life runs out at 10:00 two days later.
    if (GetGameObject()->ActiveInHierarchy())
      StartCoroutine(ConfigDataHelper::CountDown(event->TimeStart.AddHours(event->LifeTimeHour),
                                                 Time ? New<UiTextCountdown>(Time) : nullptr,
                                                 Bind<&C_SpecialPackDetail::OnSpecialEventExpried>(this), Str("")));
    for (const SpecialPackDetailConfig& fx : fxConfigs) fx.ShowFor(dto->id);
  }
}

void C_SpecialPackDetail::OnSpecialEventExpried() {
  if (Time) Time->SetText(PopupContent::Expired());
}

void C_SpecialPackDetail::SetSortingOrder(int32_t sortingOrder) {
  for (const Ref<Canvas>& c : myCanvas)
    if (c) c->SetSortingOrder(sortingOrder);
  for (const Ref<SpriteMask>& m : SpriteMasks)
    if (m) m->SetFrontSortingOrder(sortingOrder);
  for (const Ref<ParticleSystemRenderer>& p : ParticleSystems)
    if (p) p->SetSortingOrder(sortingOrder);
}

void C_SpecialPackDetail::HandleBackBtnClicked() {
  // Both slot rows are cleared here because showing a pack switches off ordinary slots only, never
  // weapon slots.
  for (const Ref<C_ItemReward>& slot : itemRewards) Show(slot, false);
  for (const Ref<C_ItemReward>& slot : itemRewardsWeapon) Show(slot, false);
  SocketO->EnableEvent->Publish();
  GetGameObject()->SetActive(false);
}
