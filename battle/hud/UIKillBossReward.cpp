/*
 * Queues reward announcements and plays them one at a time as a chain of coroutines. Both entry
 * points, the boss reward and the cash pickup, end in Announce, which queues the list and starts
 * it if nothing is playing. Sequence waits and fills the slots, Reveal opens them, Fly sends the
 * gift to the bag, and Done clears `playing` and starts the next entry. A path that leaves the
 * chain early has to call Done as well, or later announcements would stay in the queue.
 */
#include "battle/hud/UIKillBossReward.h"

#include <algorithm>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/BulletCamera.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/Records.h"
#include "config/helper/VMF_HelperRecords.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/SoundWidgets.h"

using VelmorFW::EventDriven::Bind;
namespace M = Korvane::ConfigData::Models;

Ref<GameObject> UIKillBossReward::CreatePanel(int slots) {
  Ref<GameObject> root = RectTransform::Create("UIKillBossReward");
  Ref<UIKillBossReward> panel = root->AddComponent<UIKillBossReward>();
  for (int i = 0; i < slots; ++i) {
    // The default four slots are centred at -300, -100, 100 and 300, with 20 units between them.
    // The three lists grow together, so one index means the same slot in each.
    Ref<GameObject> slot =
        code_built::MakeRect("Slot" + std::to_string(i), root, {-300 + 200 * static_cast<float>(i), 0}, {180, 180});
    slot->SetActive(false);
    panel->itemTransforms.push_back(slot);
    panel->itemRewards.push_back(E_ItemReward::Create(slot->GetTransform(), "Reward", 0));
    Ref<C_ItemRewardSound> sound = slot->AddComponent<C_ItemRewardSound>();
    sound->mySource = slot->AddComponent<AudioSource>();
    panel->itemRewardSounds.push_back(sound);
  }
  panel->endGiftPoint = code_built::MakeRect("GiftStart", root, {0, -100}, {10, 10})->GetTransform();
  Ref<GameObject> bag = code_built::MakeRect("Backpack", root, {800, -450}, {120, 120});
  panel->endBagPoint = bag->GetTransform();
  panel->bagAnimator = bag->AddComponent<Animator>();
  panel->Effect_Item_Fly = code_built::MakeRect("Gift", root, {0, -100}, {80, 80});
  panel->Effect_Item_Fly->SetActive(false);
  return root;
}

void UIKillBossReward::Awake() { GetGameObject()->SetActive(false); }

void UIKillBossReward::Start() {
  Ref<UIKillBossReward> self = GetComponent<UIKillBossReward>();
  if (Ref<BoosterDropManager> drops = BoosterDropManager::Instance()) {
    drops->KillBossReward.AddListener(Bind<&UIKillBossReward::OnKillBossReward>(self));
    linked_ = true;
  }
  SocketO_PickupCash.Register(Bind<&UIKillBossReward::PickupCash>(self));
}

// Only a link that was made is undone, and the manager is looked up again because it may be gone
// by now.
void UIKillBossReward::OnDestroy() {
  if (linked_)
    if (Ref<BoosterDropManager> drops = BoosterDropManager::Instance())
      drops->KillBossReward.RemoveListener(Bind<&UIKillBossReward::OnKillBossReward>(GetComponent<UIKillBossReward>()));
  linked_ = false;
  Dispose();
}

void UIKillBossReward::Dispose() {
  SocketO_PickupCash.UnRegister();
  SocketO_HideWarning.RemoveAllListener();
}

void UIKillBossReward::OnKillBossReward(Vector3, Rewards rewards, float scale) {
  if (!rewards || rewards->empty()) return;
  Announce(VMF_Helper::GetRewardScale(rewards, scale));
}

void UIKillBossReward::PickupCash(Vector3, int32_t obj) {
  auto cash = New<M::RewardItem>();
  cash->RewardType = Korvane::ConfigData::Enums::RewardType::Currency;
  cash->ItemId = 2;
  // Equal bounds turn the range into an exact amount: 50 becomes 50 to 50.
  cash->QuantityMin = obj;
  cash->QuantityMax = obj;
  Announce(NewList<Ref<M::RewardItem>>({cash}));
}

void UIKillBossReward::Announce(Rewards rewards) {
  ExecuteOnMainThread.push_back(std::move(rewards));
  if (!playing) RunNext();
}

bool UIKillBossReward::Shown() const { return GetGameObject()->ActiveInHierarchy() && Enabled(); }

void UIKillBossReward::RunNext() {
  if (ExecuteOnMainThread.empty()) return;
  // The entry leaves the queue before the visibility test, so one that cannot be shown is dropped,
  // not kept for later.
  Rewards next = std::move(ExecuteOnMainThread.front());
  ExecuteOnMainThread.pop_front();
  if (Shown()) StartCoroutine(Sequence(std::move(next)));
}

Routine UIKillBossReward::Sequence(Rewards rewards) {
  // Set ahead of the first wait, so an announcement that arrives during the waits is queued and
  // does not start a second sequence.
  playing = true;
  while (BulletCameraOn()) co_await WaitForNextFrame();
  co_await WaitForSeconds(kFirstWait);
  SocketO_HideWarning.Publish();
  // A list longer than the slots shows what fits.
  const int32_t count = static_cast<int32_t>(std::min({rewards->size(), itemRewards.size(), itemTransforms.size()}));
  if (!Shown() || count == 0) {
    // Nothing to reveal: the next announcement may play.
    Done();
    co_return;
  }
  // Six rewards on four slots give a count of 4. The slots are filled while still hidden, so each
  // appears with its content. The sounds need their own check, as `count` does not consider their
  // list.
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    if (const Ref<C_ItemReward>& cell = itemRewards[i]) cell->SetItem((*rewards)[i], Str(""), 0);
    if (i < itemRewardSounds.size() && itemRewardSounds[i]) itemRewardSounds[i]->SetItem((*rewards)[i]);
  }
  StartCoroutine(Reveal(count));
}

Routine UIKillBossReward::Reveal(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (const Ref<GameObject>& slot = itemTransforms[static_cast<size_t>(i)]) slot->SetActive(true);
    co_await WaitForSeconds(kRevealStep);
  }
  if (Shown())
    StartCoroutine(Fly());
  else
    Done();
  // This wait runs alongside Fly. By default the slots close after 2 seconds, Fly reaches Done
  // after 2 + 1 + 1 = 4, and the next Sequence waits 3 more. A timeHideReward beyond those 7
  // seconds could close slots the next announcement has opened.
  co_await WaitForSeconds(timeHideReward);
  for (int32_t i = 0; i < count; ++i)
    if (const Ref<GameObject>& slot = itemTransforms[static_cast<size_t>(i)]) slot->SetActive(false);
}

Routine UIKillBossReward::Fly() {
  co_await WaitForSeconds(timeShowFly);
  if (Effect_Item_Fly) {
    // Local positions can be copied between these objects because CreatePanel puts gift, start
    // point and bag under the same root.
    if (endGiftPoint) Effect_Item_Fly->GetTransform()->SetLocalPosition(endGiftPoint->LocalPosition());
    Effect_Item_Fly->SetActive(true);
  }
  co_await WaitForSeconds(timeWaitFly);
  if (Effect_Item_Fly && endBagPoint) Tween::MoveLocal(Effect_Item_Fly, endBagPoint->LocalPosition(), timeFly);
  co_await WaitForSeconds(timeFly);
  if (Effect_Item_Fly) Effect_Item_Fly->SetActive(false);
  if (bagAnimator) bagAnimator->Rebind();
  Done();
}

void UIKillBossReward::Done() {
  // Cleared before RunNext, which does not test the flag itself; the next Sequence sets it again.
  playing = false;
  RunNext();
}
