// The nickname and region screen's outgoing set beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(RequestShow_ShowLoadingMap, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMatchMaking)>)
SHOREHOLD_UI_MESSAGE(RequestShow_Tutorial, shell_detail::EventLike<decltype(SocketO_UIManager::ShowTutorial)>)
SHOREHOLD_UI_MESSAGE(RequestShow_MainMenu, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMainMenu)>)
SHOREHOLD_UI_MESSAGE(RequestHide_UpdateNameRegion, shell_detail::EventLike<decltype(SocketO_UIManager::HideCreateNameRegion)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupFeature, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupFeature)>)
// clang-format on
