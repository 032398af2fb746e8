// The map selection's incoming set beyond SocketI_Layer: the energy, the downloaded packages, the
// account and the report of a watched trial video.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetEnergy, shell_detail::MessageOf<decltype(SocketI_UIManager::GetEnergy)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(AdRewardNewMap, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardNewMap)>)
// clang-format on
