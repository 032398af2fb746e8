// The battle panel's incoming set beyond SocketI_Layer: the account, the downloaded packages and
// the main mode's progress and rank records, and the weapon list's equip call.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdProcess, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdProcess)>)
SHOREHOLD_UI_MESSAGE(EquipWeapon, shell_detail::MessageOf<decltype(SocketI_UIManager::EquipWeapon)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdRankInfo, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdRankInfo)>)
// clang-format on
