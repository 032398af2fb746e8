// The outgoing set of the backpack beyond SocketO_Layer, as the router uses it: where its items
// lead, the ticket steps the menu tutorial follows, the item lists it hears of and its notices.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowArsenalWithTab, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalWithTab)>)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyBooster, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyBooster)>)
SHOREHOLD_UI_MESSAGE(ShowPopupBuyTicket, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupBuyTicket)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalSupporterWithID, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalSupporterWithID)>)
SHOREHOLD_UI_MESSAGE(ShowArsenalSupporterUpgradeWithID, shell_detail::EventLike<decltype(SocketO_UIManager::ShowArsenalSupporterUpgradeWithID)>)
SHOREHOLD_UI_MESSAGE(ChooseTabTicket, shell_detail::EventLike<decltype(SocketO_UIManager::ChooseTabTicket)>)
SHOREHOLD_UI_MESSAGE(ChooseTicket, shell_detail::EventLike<decltype(SocketO_UIManager::ChooseTicket)>)
SHOREHOLD_UI_MESSAGE(EquipTicket, shell_detail::EventLike<decltype(SocketO_UIManager::EquipTicket)>)
SHOREHOLD_UI_MESSAGE(OnSupporterChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnSupporterChanged)>)
SHOREHOLD_UI_MESSAGE(OnBoosterChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnBoosterChanged)>)
SHOREHOLD_UI_MESSAGE(OnTicketChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnTicketChanged)>)
SHOREHOLD_UI_MESSAGE(OnMaterialChanged, shell_detail::CommandLike<decltype(SocketO_UIManager::OnMaterialChanged)>)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
// clang-format on
