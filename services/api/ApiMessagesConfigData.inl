// Query rows of the configuration download and version calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetVersion, GetVersion, Ref<services_detail::RQ::GetVersionRequestData>, RecordAnswer<services_detail::RS::GetVersionResponseData>)
SHOREHOLD_API_RETURN_STATIC(UpdateProcessAccount, UpdateProcessAccount, Ref<services_detail::RQ::UpdateProcessAccountRequestData>, CodeAnswer)
// clang-format on
