// Path operations of the account, login and social-link calls (declarations inside C_ApiManager).
static RecordAnswer<services_detail::RS::GetAccountsResponseData> GetAccounts(
    Ref<services_detail::RQ::GetAccountRequestData> reqData);
// Keeps the new token when the answer is OK and stores the account id in the local settings.
static RecordAnswer<services_detail::RS::SelectAccountResponseData> SelectAccount(
    Ref<services_detail::RQ::SelectAccountRequestData> reqData);
static RecordAnswer<services_detail::RS::GetAccountResponseData> GetAccount();
