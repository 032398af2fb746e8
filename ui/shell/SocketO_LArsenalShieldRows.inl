// The outgoing set of the armour screen beyond SocketO_Layer, as the router uses it.
// clang-format off
SHOREHOLD_UI_MESSAGE(ShowPopupConfirm, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupConfirm)>)
SHOREHOLD_UI_MESSAGE(ShowPopupOk, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupOk)>)
SHOREHOLD_UI_MESSAGE(ShowPopupUpgrade, shell_detail::EventLike<decltype(SocketO_UIManager::ShowPopupUpgrade)>)
SHOREHOLD_UI_MESSAGE(OnArmorChange, shell_detail::CommandLike<decltype(SocketO_UIManager::OnArmorChanged)>)
SHOREHOLD_UI_EVENT(ViewArmor, bool)
SHOREHOLD_UI_MESSAGE(LayerCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerCreate)>)
SHOREHOLD_UI_MESSAGE(LayerReCreate, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerReCreate)>)
SHOREHOLD_UI_MESSAGE(LayerDestroy, shell_detail::CommandLike<decltype(SocketO_UIManager::LayerDestroy)>)
SHOREHOLD_UI_VALUE(SetArmorInfo, Ref<services_detail::CM::ArmorInfo>)
SHOREHOLD_UI_VALUE(SetArmor, Ref<services_detail::CM::Armor>)
SHOREHOLD_UI_VALUE(SetArmorId, int32_t)
// clang-format on
