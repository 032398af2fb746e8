// The daily gift popup's outgoing set beyond SocketO_Layer: its dialogs, the reward and showcase
// popups, the items it adds to the account, and the change notice and tutorial step it is handed.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_EVENT(ShowPopupRewardX2, List<Ref<services_detail::CM::RewardItem>>, bool, bool, Str)
SHOREHOLD_UI_EVENT(ShowPopupRewardWithContent, List<Ref<services_detail::CM::RewardItem>>, Str, bool, Str)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyWeapon, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyWeapon)>)
SHOREHOLD_UI_MESSAGE(ShowPopBuyTurret, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopBuyTurret)>)
SHOREHOLD_UI_MESSAGE(AddItemProcess, shell_detail::EventLike<decltype(SocketO_UIManager::AddItemProcess)>)
SHOREHOLD_UI_MESSAGE(OnDailyGiftChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnDailyGiftChanged)>)
SHOREHOLD_UI_MESSAGE(TutEvent2, shell_detail::CommandLike<decltype(SocketO_UIManager::TutEvent2)>)
// clang-format on
