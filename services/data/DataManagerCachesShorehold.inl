// Static caches of the Shorehold boards, progress and claims (rows as in DataManagerCaches.inl).
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::GetLeaderBoardShoreholdResponseData>, GetLeaderBoardShoreholdResponseData,
                   false)
SHOREHOLD_DM_CACHE(Ref<services_detail::RS::UpdateLeaderBoardShoreholdResponseData>,
                   UpdateLeaderBoardShoreholdResponseData, false)
