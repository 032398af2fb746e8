// Path operations of the configuration download and version calls (declarations inside C_ApiManager).
//
// These calls carry the administrative user and password instead of the player's token (settings,
// never built in, never logged); none sends an Authorization header but the progress reset.
static const std::vector<PathRow>& ConfigDataRows();
// Settings: the administrative credentials. Initially read from the environment variables
// SHOREHOLD_ADMIN_USER and SHOREHOLD_ADMIN_PASS; empty until set.
static void SetAdministrativeCredentials(std::string user, std::string pass);
static std::string AdministrativeUser();
static std::string AdministrativePass();

static RecordAnswer<services_detail::RS::GetSharedDataResponseData> GetSharedData();
static RecordAnswer<services_detail::RS::GetSharedDataResponseData> GetBattleData();
static RecordAnswer<services_detail::RS::GetMetaFileCollectionResponseData> GetMetaCollection();
static RecordAnswer<services_detail::RS::GetVersionResponseData> GetVersion(
    Ref<services_detail::RQ::GetVersionRequestData> reqData);
static CodeAnswer UpdateProcessAccount(Ref<services_detail::RQ::UpdateProcessAccountRequestData> reqData);
