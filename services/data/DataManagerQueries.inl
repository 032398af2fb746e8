// The data manager's incoming queries, one row each:
//   SHOREHOLD_DM_QUERY(Message, ParameterTypes..., ResultType)
//     linked by the wiring root to the API client's message of the same name and types;
//   SHOREHOLD_DM_QUERY_UNLINKED(Message, ParameterTypes..., ResultType)
//     left unlinked: the local account, the region and server lists and the bulk accessory sale.
// clang-format off
SHOREHOLD_DM_QUERY(SelectAccount, Ref<services_detail::RQ::SelectAccountRequestData>, RecordAnswer<services_detail::RS::SelectAccountResponseData>)
SHOREHOLD_DM_QUERY(GetAccounts, Ref<services_detail::RQ::GetAccountRequestData>, RecordAnswer<services_detail::RS::GetAccountsResponseData>)
SHOREHOLD_DM_QUERY(GetAccount, RecordAnswer<services_detail::RS::GetAccountResponseData>)
#include "services/data/DataManagerQueriesBattle.inl"
#include "services/data/DataManagerQueriesProfile.inl"
#include "services/data/DataManagerQueriesQuests.inl"
#include "services/data/DataManagerQueriesArsenal.inl"
#include "services/data/DataManagerQueriesSocial.inl"
#include "services/data/DataManagerQueriesRewards.inl"
#include "services/data/DataManagerQueriesShop.inl"
#include "services/data/DataManagerQueriesShorehold.inl"
#include "services/data/DataManagerQueriesTutorial.inl"
// clang-format on
