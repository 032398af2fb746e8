// Path operations of the tutorial, bot-name, status, analytics and log calls (declarations inside C_ApiManager).
//
// Most of these send once and do not follow the whole call pattern; each says what it does.
static const std::vector<PathRow>& TutorialRows();

// The battle flow's current main-mode map id with its mode offset, read by Skyrook. The battle
// flow is not reachable from here, so the app installs the source; without one it is 0.
using BattleMapSource = int32_t (*)();
static void SetBattleMapSource(BattleMapSource source);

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
// The same with one handler each for the names and the failure, called on the main loop.
template <class Target, void (Target::*OnNames)(Ref<services_detail::CM::APIGetBotNameResponseData>),
          void (Target::*OnFailed)(std::exception_ptr)>
static void GetBotName(Ref<services_detail::CM::APIGetBotNameRequestData> req, std::shared_ptr<Target> target) {
  GetBotNameAsync(std::move(req))
      .Then([target](const Ref<services_detail::CM::APIGetBotNameResponseData>& names) { ((*target).*OnNames)(names); })
      .OnError([target](std::exception_ptr error) { ((*target).*OnFailed)(error); });
}
