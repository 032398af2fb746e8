#pragma once
// A plain boss-reward panel: the boss's picture and an amount, ticket models in their places, and
// reward cells made from a template into the panel's slots one after another. The battle screen
// may fill it; it sends nothing. Main loop only.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/loop/Engine.h"

class E_ItemReward;
class Image;
class Text;
struct UiSprite;

class UIBossReward : public Component {
 public:
  using RewardItem = Korvane::ConfigData::Models::RewardItem;

  std::array<Ref<Image>, 2> iconBossImg;
  std::array<Ref<Text>, 2> amountTxt;
  // Where reward cells go, and where ticket models go, by index.
  std::vector<Ref<Transform>> slots;
  std::vector<Ref<Transform>> ticketTransforms;
  // The cells made so far, in slot order.
  std::vector<Ref<E_ItemReward>> E_ItemRewards;

  // Shows the panel with the boss's picture in both images.
  void SetIcon(Ref<UiSprite> icon);
  // "x" and the amount in both texts.
  void SetAmount(int32_t amount);
  // The ticket's model in ticket place `index`, shown; a missing place or model shows nothing.
  void SetRewardTicket(const Ref<Korvane::ConfigData::Models::Ticket>& ticketInSD, int32_t index);
  // One cell per reward that has a slot, `wait` seconds apart: a copy of `itemReward` in the slot
  // at its origin, unrotated and unscaled, shown with its reward. Rewards past the slots are left.
  Routine InitReward(List<Ref<RewardItem>> temp, Ref<GameObject> itemReward, float wait);
  // Shows the cells again (their entrance restarts) with these rewards; `wait` is not used.
  void ReShow(List<Ref<RewardItem>> temp, float wait);
};
