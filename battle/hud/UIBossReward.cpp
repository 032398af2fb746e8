#include "battle/hud/UIBossReward.h"

#include <string>

#include "config/gen/economy.h"
#include "engine/ui/Graphic.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/ItemReward.h"

void UIBossReward::SetIcon(Ref<UiSprite> icon) {
  GetGameObject()->SetActive(true);
  for (const Ref<Image>& image : iconBossImg)
    if (image) image->sprite = icon;
}

void UIBossReward::SetAmount(int32_t amount) {
  for (const Ref<Text>& text : amountTxt)
    if (text) text->SetText(Str("x" + std::to_string(amount)));
}

void UIBossReward::SetRewardTicket(const Ref<Korvane::ConfigData::Models::Ticket>& ticketInSD, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= ticketTransforms.size()) return;
  const Ref<Transform>& place = ticketTransforms[static_cast<size_t>(index)];
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (!place || !assets) return;
  assets->GetGameObjectTicketBy(ticketInSD, place);
  place->GetGameObject()->SetActive(true);
}

Routine UIBossReward::InitReward(List<Ref<RewardItem>> temp, Ref<GameObject> itemReward, float wait) {
  if (!temp || !itemReward) co_return;
  for (size_t i = 0; i < temp->size() && i < slots.size(); ++i) {
    co_await WaitForSeconds(wait);
    if (!slots[i]) continue;
    Ref<GameObject> cell = Instantiate(itemReward, slots[i], false);
    Ref<Transform> t = cell->GetTransform();
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalRotation(Quaternion::Identity());
    t->SetLocalScale({1, 1, 1});
    cell->SetActive(true);
    Ref<E_ItemReward> entity = cell->GetComponent<E_ItemReward>();
    if (entity && entity->C_ItemReward) entity->C_ItemReward->SocketO->Item->Set((*temp)[i]);
    E_ItemRewards.push_back(entity);
  }
}

void UIBossReward::ReShow(List<Ref<RewardItem>> temp, float) {
  if (!temp) return;
  for (size_t i = 0; i < temp->size() && i < slots.size() && i < E_ItemRewards.size(); ++i) {
    const Ref<E_ItemReward>& entity = E_ItemRewards[i];
    if (!entity) continue;
    entity->GetGameObject()->SetActive(false);
    entity->GetGameObject()->SetActive(true);
    if (entity->C_ItemReward) entity->C_ItemReward->SocketO->Item->Set((*temp)[i]);
  }
}
