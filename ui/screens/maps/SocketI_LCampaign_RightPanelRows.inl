// The campaign right panel's incoming set beyond SocketI_Layer. The campaign map's queries reach
// the router through this set too (the layer's entity hands them on), so the router wires one
// component of the layer.
// clang-format off
SHOREHOLD_UI_MESSAGE(GetAccount, shell_detail::MessageOf<decltype(SocketI_UIManager::GetAccount)>)
SHOREHOLD_UI_MESSAGE(GetPlayerOffer, shell_detail::MessageOf<decltype(SocketI_UIManager::GetPlayerOffer)>)
SHOREHOLD_UI_MESSAGE(GetFileInfos, shell_detail::MessageOf<decltype(SocketI_UIManager::GetFileInfos)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdProcess, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdProcess)>)
SHOREHOLD_UI_MESSAGE(ShoreholdClaimId, shell_detail::MessageOf<decltype(SocketI_UIManager::ShoreholdClaimId)>)
SHOREHOLD_UI_MESSAGE(ShoreholdClaimBoss, shell_detail::MessageOf<decltype(SocketI_UIManager::ShoreholdClaimBoss)>)
SHOREHOLD_UI_MESSAGE(ShoreholdClaimStar, shell_detail::MessageOf<decltype(SocketI_UIManager::ShoreholdClaimStar)>)
SHOREHOLD_UI_MESSAGE(ShoreholdClaimDownload, shell_detail::MessageOf<decltype(SocketI_UIManager::ShoreholdClaimDownload)>)
SHOREHOLD_UI_MESSAGE(GetShoreholdRankInfo, shell_detail::MessageOf<decltype(SocketI_UIManager::GetShoreholdRankInfo)>)
SHOREHOLD_UI_QUERY(GetRecommendedEnable, bool)
SHOREHOLD_UI_QUERY(GetRecommendedString, Str)
SHOREHOLD_UI_MESSAGE(AdRewardFreeGold, shell_detail::MessageOf<decltype(SocketI_UIManager::AdRewardFreeGold)>)
// clang-format on
