// The nickname and region screens' outgoing set beyond SocketO_Layer: the ways on, the dialogs,
// and the answers and commands of the region list (linked by the layer's entity).
// clang-format off
SHOREHOLD_UI_MESSAGE(RequestShow_ShowLoadingMap, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMatchMaking)>)
SHOREHOLD_UI_MESSAGE(RequestShow_Tutorial, shell_detail::EventLike<decltype(SocketO_UIManager::ShowTutorial)>)
SHOREHOLD_UI_MESSAGE(RequestShow_MainMenu, shell_detail::EventLike<decltype(SocketO_UIManager::ShowMainMenu)>)
SHOREHOLD_UI_MESSAGE(RequestHide_UpdateNameRegion, shell_detail::EventLike<decltype(SocketO_UIManager::HideCreateNameRegion)>)
SHOREHOLD_UI_QUERY(CurrentName, Str)
SHOREHOLD_UI_QUERY(ListName, List<Str>)
SHOREHOLD_UI_QUERY(ListSprite, List<Ref<UiSprite>>)
SHOREHOLD_UI_QUERY(RegionAmount, int32_t)
SHOREHOLD_UI_COMMAND(DisplayRegion, Str, Ref<UiSprite>)
SHOREHOLD_UI_COMMAND(DisplayAvatar, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_COMMAND(DisplayBorder, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirmContentAction, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirmWithContentAction)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupFeature, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupFeature)>)
// clang-format on
