// The item-reward widget's outgoing set beyond SocketO_Layer: the reward it shows, and the doubled
// reward it counts up to.
// clang-format off
SHOREHOLD_UI_VALUE(Item, Ref<services_detail::CM::RewardItem>)
SHOREHOLD_UI_VALUE(X2Reward, Ref<services_detail::CM::RewardItem>)
// clang-format on
