// Path operations of the tutorial, bot-name, status, analytics and log calls (declarations inside C_ApiManager).
//
// Most of these send once and do not follow the whole call pattern; each says what it does.
static const std::vector<PathRow>& TutorialRows();

static RecordAnswer<services_detail::RS::SkipTutorialResponseData> PlayTime(int32_t timeStep);
// After an empty reply: a new token and null, with no second request.
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> PlayTutorial_BAK(int32_t tutStep);
// Without network: null, nothing sent. An empty reply is sent once more with the same token.
static CodeAnswer LogLoading(int32_t tutStep, const Str& deviceId);
// Without network: null, nothing sent.
static CodeAnswer PlayTutorial(int32_t tutStep, const Str& deviceId);
static RecordAnswer<services_detail::RS::SkipTutorialResponseData> SkipTutorial(int32_t tutStep, int32_t type);
static CodeAnswer SkipTurretTutorial();
// Sent without authorisation; the reply is not read and the result is always null.
static CodeAnswer UpdateStatus(const Str& deviceId, int32_t step);
// Not sent without network; the reply is not read and the result is always null.
static CodeAnswer StartBattleAnalytics(int32_t shoreholdId, bool isReplay, int32_t star);
// Whether the bonus-plane result reached the server or the offline log queue.
static bool Skyrook(int32_t show, int32_t kill, int32_t star);
static bool LogDeadMission(Ref<services_detail::RQ::LogDeadMissionRequestData> requestData);
// Fire and forget; always true.
static bool LogAd(int32_t type, bool isClick);
static bool LogPlayerInfo(Ref<services_detail::RQ::UpdatePlayerInfoRequestData> requestData);
static bool LogPlayerVersion(Ref<services_detail::RQ::UpdatePlayerVersionRequestData> requestData);
static RecordAnswer<services_detail::RS::ReportPlayOfflineModeResponseData> ReportPlayOfflineMode();
// The bot names as raw protobuf on a worker: the future fails on any transport or decoding failure.
static Future<Ref<services_detail::CM::APIGetBotNameResponseData>> GetBotNameAsync(
    Ref<services_detail::CM::APIGetBotNameRequestData> req);
using BotNameSuccess = SocketO_ApiManager::BotNameSuccess;
// The same, answering the command of that name: exactly one of the two handlers runs later, on
// the main loop.
void GetBotName(Ref<services_detail::CM::APIGetBotNameRequestData> req, BotNameSuccess checkSuccessHandler,
                Failure checkFailedHander);
