// Query rows of the account, login and social-link calls (see SocketO_ApiManager.h).
// clang-format off
SHOREHOLD_API_RETURN_STATIC(GetAccounts, GetAccounts, Ref<services_detail::RQ::GetAccountRequestData>, RecordAnswer<services_detail::RS::GetAccountsResponseData>)
SHOREHOLD_API_RETURN_STATIC(SelectAccount, SelectAccount, Ref<services_detail::RQ::SelectAccountRequestData>, RecordAnswer<services_detail::RS::SelectAccountResponseData>)
SHOREHOLD_API_RETURN_STATIC(GetAccount, GetAccount, RecordAnswer<services_detail::RS::GetAccountResponseData>)
// clang-format on
