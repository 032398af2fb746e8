// The chest-reward popup's outgoing set beyond SocketO_Layer: the values and commands the router
// hands it (the record's parts and its batch), and the events it raises on OK.
// clang-format off
SHOREHOLD_UI_VALUE(SetReward, List<Ref<services_detail::CM::RewardItem>>)
SHOREHOLD_UI_VALUE(SetIsLocal, bool)
SHOREHOLD_UI_VALUE(SetNote, Str)
SHOREHOLD_UI_VALUE(SetModel, Str)
SHOREHOLD_UI_VALUE(SetBatch, int64_t)
SHOREHOLD_UI_VALUE(SetLevel, int32_t)
SHOREHOLD_UI_COMMAND(SetOKAction, Action)
SHOREHOLD_UI_MESSAGE(TutEvent, shell_detail::CommandLike<decltype(SocketO_UIManager::TutEvent)>)
SHOREHOLD_UI_MESSAGE(AddItemProcess, shell_detail::EventLike<decltype(SocketO_UIManager::AddItemProcess)>)
SHOREHOLD_UI_COMMAND(ShowClaimButton)
SHOREHOLD_UI_MESSAGE(GetProfileAndEvent, shell_detail::EventLike<decltype(SocketO_UIManager::GetProfileAndEvent)>)
// clang-format on
