// The avatar list's outgoing set beyond SocketO_Layer: the equipped or bought item with its picture,
// the other list's choice, and the dialogs (linked to the change screen's by the layer's entity).
// clang-format off
SHOREHOLD_UI_EVENT(PushBorder, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_EVENT(PushAvatar, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_COMMAND(ReceiveBorder, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_COMMAND(ReceiveAvatar, int32_t, Ref<UiSprite>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
// clang-format on
