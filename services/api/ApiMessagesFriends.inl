// Query rows of the friend search, slot machine, region and ad-setting calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(UnFriend, UnFriend, Ref<services_detail::RQ::UnFriendRequestData>, RecordAnswer<services_detail::RS::UnFriendResponseData>)
SHOREHOLD_API_RETURN_STATIC(SearchFriend, SearchFriend, Ref<services_detail::RQ::SearchFriendRequestData>, RecordAnswer<services_detail::RS::SearchFriendResponseData>)
SHOREHOLD_API_RETURN_STATIC(FindAnonymous, FindAnonymous, Ref<services_detail::RQ::FindAnonymousRequestData>, RecordAnswer<services_detail::RS::FindAnonymousResponseData>)
SHOREHOLD_API_RETURN_STATIC(Spin, Spin, Ref<services_detail::RQ::SpinRequestData>, RecordAnswer<services_detail::RS::SpinResponseData>)
SHOREHOLD_API_RETURN_STATIC(SpinLeaderBoard, SpinLeaderBoard, Ref<services_detail::RQ::SpinLeaderBoardRequestData>, RecordAnswer<services_detail::RS::SpinLeadearboardResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpdateRegion, UpdateRegion, RecordAnswer<services_detail::RS::UpdateCountryResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpdateRemoveAd, UpdateRemoveAd, CodeAnswer)
// clang-format on
