// The reward popup's outgoing set beyond SocketO_Layer (the level-up popup's too): the values and
// the command the router hands it, and the events it raises; the chest screens' values and events
// too.
// clang-format off
SHOREHOLD_UI_VALUE(SetLevel, int32_t)
SHOREHOLD_UI_VALUE(SetContent, Str)
SHOREHOLD_UI_VALUE(SetNote, Str)
SHOREHOLD_UI_VALUE(SetX2Reward, bool)
SHOREHOLD_UI_VALUE(SetIsLocal, bool)
SHOREHOLD_UI_VALUE(SetReward, List<Ref<services_detail::CM::RewardItem>>)
SHOREHOLD_UI_EVENT(AddItemProcess, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_UI_EVENT(GetProfileAndEvent)
SHOREHOLD_UI_EVENT(ShowPopupOk, Str)
SHOREHOLD_UI_COMMAND(SetOKAction, Action)
SHOREHOLD_UI_EVENT(ShowPopupReward, List<Ref<services_detail::CM::RewardItem>>, bool)
SHOREHOLD_UI_EVENT(ShowPopupRewardX2, List<Ref<services_detail::CM::RewardItem>>, bool, bool)
SHOREHOLD_UI_EVENT(ShowPopupRewardWithNote, List<Ref<services_detail::CM::RewardItem>>, bool, Str)
SHOREHOLD_UI_EVENT(ShowPopupRewardX2WithNote, List<Ref<services_detail::CM::RewardItem>>, bool, bool, Str)
SHOREHOLD_UI_EVENT(ShowPopupFeature, int32_t)
SHOREHOLD_UI_EVENT(ShowPopupChestReward, Ref<ChestReward>)
SHOREHOLD_UI_VALUE(SetChest, services_detail::CE::ChestType)
SHOREHOLD_UI_VALUE(SetChestInfo, Ref<services_detail::RS::GetBattleChestResponseData>)
SHOREHOLD_UI_EVENT(ShowPopupChest, List<Ref<services_detail::CM::RewardItem>>, Str, Ref<services_detail::RS::GetBattleChestResponseData>, int32_t)
SHOREHOLD_UI_EVENT(UpdateChestTutStep, int32_t)
SHOREHOLD_UI_QUERY(CheckFullSlotChest, bool)
// clang-format on
