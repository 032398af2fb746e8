/*
 * Turns telemetry records into JSON, posts them through RequestResponeHandler and reads the
 * tracking configuration out of a reply. ToJson builds the report with the helpers above it, which
 * turn null strings, lists and records into JSON null. GetTrackingSystem finds the reply's fields
 * with Member and gives a configuration only when the return code and data pass its checks. The
 * country lookup uses a web client of its own, and loading steps go to the log given at
 * construction.
 */
#include "services/app/TrackingTransport.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "config/gen/api.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "services/RequestResponeHandler.h"
#include "services/WebClients.h"

namespace {

using nlohmann::json;

// A null Str becomes JSON null while an empty one stays an empty string, so the two remain
// distinct in the report.
json Text(const Str& s) { return s.IsNull() ? json(nullptr) : json(s.Value()); }

template <class T, class F>
json ListJson(const List<Ref<T>>& list, F&& each) {
  // A null list gives null and an empty one gives []. A null item keeps its place as null, so
  // three items with a null in the middle still give three elements.
  if (!list) return nullptr;
  json out = json::array();
  for (const Ref<T>& item : *list) out.push_back(item ? each(*item) : json(nullptr));
  return out;
}

json InfoJson(const Ref<ZTracking::Info>& info) {
  if (!info) return nullptr;
  return {{"deviceId", Text(info->deviceId)},       {"accountId", Text(info->accountId)},
          {"region", Text(info->region)},           {"startPlaytime", Text(info->startPlaytime)},
          {"endPlayTime", Text(info->endPlayTime)}, {"totalPlayedTime", info->totalPlayedTime},
          {"lastScene", Text(info->lastScene)},     {"networkType", static_cast<int32_t>(info->networkType)}};
}

json SessionJson(const Ref<ZTracking::SessionInfo>& s) {
  if (!s) return nullptr;
  return {{"info", InfoJson(s->info)},
          {"sceneSessions",
           ListJson(s->sceneSessions,
                    [](const ZTracking::SceneSession& x) -> json {
                      // The declared json return type is what lets these braces build an object; a
                      // lambda cannot deduce its return type from a braced list.
                      return {{"startTime", x.startTime}, {"endTime", x.endTime}, {"sceneName", Text(x.sceneName)}};
                    })},
          {"functionProcess", ListJson(s->functionProcess,
                                       [](const ZTracking::Function& x) -> json {
                                         return {{"functionName", Text(x.functionName)},
                                                 {"functionResult", static_cast<int32_t>(x.functionResult)}};
                                       })},
          {"apiProcess", ListJson(s->apiProcess, [](const ZTracking::API& x) -> json {
             return {{"apiName", Text(x.apiName)}, {"apiResult", static_cast<int32_t>(x.apiResult)}};
           })}};
}

// The member of that name, matched without regard to case as the server's JSON reader does.
const json* Member(const json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    // The sizes are compared first because this form of std::equal reads as many characters from
    // name as the key has. The cast to unsigned char is needed because tolower is undefined for
    // negative char values. If two keys differ only in case, the first in iteration order wins.
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &*it;
  }
  return nullptr;
}

// A member that is absent, null or of another type reads as false, so the number 1 or the string
// "true" does not switch a flag on.
bool BoolMember(const json& data, const char* name) {
  const json* v = Member(data, name);
  return v && v->is_boolean() && v->get<bool>();
}

}  // namespace

TrackingTransport::TrackingTransport(Settings settings, std::shared_ptr<LoadingStepLog> loadingLog)
    : settings_(std::move(settings)), loadingLog_(std::move(loadingLog)) {}

void TrackingTransport::Attach(ZTracking& tracking, std::shared_ptr<TrackingTransport> transport) {
  tracking.transport = std::move(transport);
  // Version has to be set on the service before this call, since it is dereferenced here.
  tracking.Version->codeVersion = Config::VCode;
}

json TrackingTransport::ToJson(const ZTracking::SessionInfoRequestData& r) {
  // Stays null when the report has no system info, so the key is sent either way.
  json system = nullptr;
  if (r.systemInfo)
    system = {{"model", Text(r.systemInfo->model)},
              {"OS", Text(r.systemInfo->OS)},
              {"graphicAPI", Text(r.systemInfo->graphicAPI)},
              {"RAM", Text(r.systemInfo->RAM)}};
  json version = nullptr;
  if (r.versionInfo) version = {{"isNewUser", r.versionInfo->isNewUser}, {"codeVersion", r.versionInfo->codeVersion}};
  return {{"deviceId", Text(r.deviceId)},
          {"startPlaytime", Text(r.startPlaytime)},
          {"sessionInfo", SessionJson(r.sessionInfo)},
          {"systemInfo", system},
          {"versionInfo", version},
          {"updateType", static_cast<int32_t>(r.updateType)}};
}

void TrackingTransport::PostReport(const ZTracking::SessionInfoRequestData& report) {
  // The report is converted before the post is started, so the request does not depend on the
  // caller's record afterwards.
  RequestResponeHandler::PostApiAsync(json{{"Data", ToJson(report)}},
                                      settings_.apiBaseAddress + "api/analytic/LogSessionInfo/", "", "", false);
}

std::optional<ZTracking::TrackingConfig> TrackingTransport::GetTrackingSystem(const std::string& requestKey) {
  json reply =
      RequestResponeHandler::PostApi(json{{"Data", {{"requestKey", requestKey}}}},
                                     settings_.apiBaseAddress + "api/tracking/GetTrackingSystem/", "", "", true);
  if (!reply.is_object()) return std::nullopt;  // a failure marker or an unreadable reply
  const json* code = Member(reply, "ReturnCode");
  const json* data = Member(reply, "Data");
  // The type is tested before the value is read, because get would throw on a string. Only an
  // integer 200 passes; 200.0 is refused.
  if (!code || !code->is_number_integer() || code->get<int64_t>() != 200) return std::nullopt;
  if (!data || !data->is_object()) return std::nullopt;
  ZTracking::TrackingConfig config;
  config.isUsingTracking = BoolMember(*data, "isUsingTracking");
  config.isTrackingRealtime = BoolMember(*data, "isTrackingRealtime");
  // A missing or non-numeric interval leaves the default of TrackingConfig in place.
  if (const json* interval = Member(*data, "interval"); interval && interval->is_number())
    config.interval = interval->get<float>();
  config.isUsingSentry = BoolMember(*data, "isUsingSentry");
  return config;
}

std::string TrackingTransport::GetCountry() {
  DesktopApp::ExtendedWebClient client;
  return client.DownloadString(settings_.countryServiceAddress + "/country");
}

void TrackingTransport::LogLoading(int32_t step, const std::string& deviceId) {
  // Without a log the step is dropped.
  if (loadingLog_) loadingLog_->LogLoading(step, deviceId);
}
