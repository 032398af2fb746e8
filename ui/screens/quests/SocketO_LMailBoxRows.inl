// The mail box's outgoing set beyond SocketO_Layer: the reward and showcase dialogs its rows
// open, the items a purchase hands to the account, the list notices the router hands it and the
// tab it opens on.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupReward, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupReward)>)
SHOREHOLD_UI_MESSAGE(ShowPopupRewardWithContentAndNote, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupRewardWithContentAndNote)>)
SHOREHOLD_UI_MESSAGE(OnMailNewsResponseDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMailNewsResponseDataChange)>)
SHOREHOLD_UI_MESSAGE(OnMailRewardsResponseDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMailRewardsResponseDataChange)>)
SHOREHOLD_UI_MESSAGE(OnMailPurchasesResponseDataChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMailPurchasesResponseDataChange)>)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyWeapon, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyWeapon)>)
SHOREHOLD_UI_MESSAGE(ShowPopBuyTurret, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopBuyTurret)>)
SHOREHOLD_UI_MESSAGE(AddItemProcess, shell_detail::EventLike<decltype(SocketO_UIManager::AddItemProcess)>)
SHOREHOLD_UI_MESSAGE(ShowPopupRewardWithAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupRewardWithAction)>)
SHOREHOLD_UI_COMMAND(ShowTab, int32_t)
SHOREHOLD_UI_MESSAGE(ShowPopupFeature, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupFeature)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
// clang-format on
