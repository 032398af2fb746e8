// The configuration download and version calls, and the administrative progress reset.

#include "services/ApiRows.h"
#include "services/api/ApiCall.h"

using namespace services_detail;
using namespace api_detail;
using DB = C_LocalDatabaseManager;
using Row = PathRow;

namespace {
// One attempt of a row without a token step or retry: the decoded reply, or null.
template <class T, class Req>
Answer<T> Once(const Row& row, const Req& reqData) {
  // The record is wrapped as plain JSON whatever the row's steps say; the protobuf form that
  // Envelope chooses for step P is not used on this path.
  nlohmann::json envelope = HttpRequest<Req>(reqData).ToJson();
  nlohmann::json reply = C_ApiManager::Send(row, &envelope);
  // An empty reply text is turned into null before decoding is tried.
  if (C_ApiManager::ToSafeString(reply).empty()) return nullptr;
  try {
    return New<HttpResponse<T>>(HttpResponse<T>::FromJson(reply));
  } catch (const std::exception&) {
    // A reply that does not decode also ends as null, so callers see one kind of failure and no
    // exception from the decoding.
    return nullptr;
  }
}
}  // namespace

// The vector is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<Row>& C_ApiManager::ConfigDataRows() {
  static const std::vector<Row> rows{kGetSharedData, kGetBattleData, kGetMetaCollection, kGetVersion,
                                     kUpdateProcessAccount};
  return rows;
}

// The administrative user and password travel in the request record itself. Once does not ask
// RouteOf and has no twin, so this call has no device answer to fall back on.
RecordAnswer<RS::GetSharedDataResponseData> C_ApiManager::GetSharedData() {
  auto reqData = New<RQ::GetSharedDataRequestData>(Str(AdministrativeUser()), Str(AdministrativePass()));
  return Once<Ref<RS::GetSharedDataResponseData>>(kGetSharedData, reqData);
}

// Request and answer types are the same as in GetSharedData; the row alone decides which data
// comes back.
RecordAnswer<RS::GetSharedDataResponseData> C_ApiManager::GetBattleData() {
  auto reqData = New<RQ::GetSharedDataRequestData>(Str(AdministrativeUser()), Str(AdministrativePass()));
  return Once<Ref<RS::GetSharedDataResponseData>>(kGetBattleData, reqData);
}

RecordAnswer<RS::GetMetaFileCollectionResponseData> C_ApiManager::GetMetaCollection() {
  auto reqData = New<RQ::GetMetaFileCollectionRequestData>(Str(AdministrativeUser()), Str(AdministrativePass()));
  return Once<Ref<RS::GetMetaFileCollectionResponseData>>(kGetMetaCollection, reqData);
}

// The reply's text picks the path. Empty text means a new token and one more post, the no-reply
// marker means the device's own answer, and other text is decoded. For example, an empty first
// reply followed by a version envelope returns the decoded second reply, after two posts.
RecordAnswer<RS::GetVersionResponseData> C_ApiManager::GetVersion(Ref<RQ::GetVersionRequestData> reqData) {
  using T = Ref<RS::GetVersionResponseData>;
  if (RouteOf(kGetVersion) == CallRoute::Device) return DB::GetVersion(reqData);
  nlohmann::json envelope = HttpRequest<Ref<RQ::GetVersionRequestData>>(reqData).ToJson();
  nlohmann::json reply = Send(kGetVersion, &envelope);
  std::string text = ToSafeString(reply);
  if (text.empty()) {
    // A new token for the calls that follow; this one still goes without it.
    GetAccessToken(false);
    reply = Send(kGetVersion, &envelope);
    text = ToSafeString(reply);
  } else if (text == RequestResponeHandler::kNoReply) {
    return DB::GetVersion(reqData);
  }
  // Still empty after the second post: the call gives up with null instead of posting a third
  // time.
  if (text.empty()) return nullptr;
  try {
    return New<HttpResponse<T>>(HttpResponse<T>::FromJson(reply));
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Follows Call's order by hand, with two differences: a second token refusal gives null instead of
// the server's envelope, and the twin answers an unreached server without the row needing step F.
// The try block also covers the twin, so a standard exception thrown there becomes null too.
CodeAnswer C_ApiManager::UpdateProcessAccount(Ref<RQ::UpdateProcessAccountRequestData> reqData) {
  try {
    using Meaning = RequestResponeHandler::ReplyMeaning;
    const ApiSteps& steps = kUpdateProcessAccount.call.steps;
    // The twin queues a reset that it answers: it goes with the id its live request had, if any.
    const std::string requestId = DB::NewRequestId().Value();
    if (RouteOf(kUpdateProcessAccount) == CallRoute::Device) {
      DB::SentRequestScope queued(requestId, kUpdateProcessAccount.ReplayPath());
      return DB::UpdateProcessAccount(reqData);
    }
    TokenStep(steps);
    nlohmann::json envelope = Envelope(steps, reqData);
    nlohmann::json reply = Send(kUpdateProcessAccount, &envelope, requestId);
    if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) {
      GetAccessToken(false);
      envelope = Envelope(steps, reqData);
      // The second post keeps the first one's request id, so both count as the same reset.
      reply = Send(kUpdateProcessAccount, &envelope, requestId);
      if (RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) return nullptr;
    }
    // Only an unreached server leads to the twin. A server that answered with a failure goes on to
    // Decode, so its code reaches the caller and no reset is queued.
    if (RequestResponeHandler::MeaningOf(reply) == Meaning::NotReached) {
      DB::SentRequestScope sent(requestId, kUpdateProcessAccount.ReplayPath());
      return DB::UpdateProcessAccount(reqData);
    }
    return Decode<AnyObject>(steps, reply);
  } catch (const std::exception&) {
    return nullptr;
  }
}
