#pragma once
// The call pattern's steps (C_ApiManager::Call) with what they need: the serializer, the
// network test, the transport and the offline twins. Only the files that define path operations
// include this; callers of the operations need C_ApiManager.h alone.
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/offline/C_LocalDatabaseManager.h"

template <class Req>
nlohmann::json C_ApiManager::Envelope(const ApiSteps& steps, const Req& reqData) {
  using services_detail::HttpRequest;
  if constexpr (std::is_same_v<Req, std::nullptr_t>) {
    return nlohmann::json{{"Data", nullptr}};
  } else if (steps.Has('P')) {
    return HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(reqData)).ToJson();
  } else {
    return HttpRequest<Req>(reqData).ToJson();
  }
}

// Whether the record in a reply's Data names the member (matched as the server's reader matches).
inline bool C_ApiManager::CarriesMember(const nlohmann::json& reply, const char* member) {
  namespace core = Korvane::API::SharedData::Models::Core::services_detail;
  const ser::Json envelope = reply;
  const ser::Json* data = core::Member(envelope, "Data");
  return data && data->is_object() && core::Member(*data, member);
}

template <class T>
C_ApiManager::Answer<T> C_ApiManager::Decode(const ApiSteps& steps, const nlohmann::json& reply) {
  using services_detail::HttpResponse;
  try {
    if (steps.Has('D')) {
      if constexpr (ser::kIsRecordRef<T>) {
        auto raw = HttpResponse<Bytes>::FromJson(reply);
        auto out = New<HttpResponse<T>>(raw.ReturnCode, raw.Message, T());
        if (raw.Data) out->Data = ConfigDataProtobufSerializer::Deserialize<T>(raw.Data);
        return out;
      }
    }
    return New<HttpResponse<T>>(HttpResponse<T>::FromJson(reply));
  } catch (const std::exception&) {
    return nullptr;
  }
}

template <class T, class Req, class Twin>
C_ApiManager::Answer<T> C_ApiManager::Call(const PathRow& row, const Req& reqData, Twin&& twin, std::string requestId) {
  constexpr bool kHasTwin = !std::is_same_v<std::decay_t<Twin>, std::nullptr_t>;
  const ApiSteps& steps = row.call.steps;
  auto offline = [&]() -> Answer<T> {
    if (steps.Has('S')) RequestResponeHandler::SetTime();
    if constexpr (!kHasTwin) {
      return nullptr;
    } else {
      return twin();
    }
  };
  using Meaning = RequestResponeHandler::ReplyMeaning;
  // The request id is made once, for the live request and for the copy the twin may queue: the
  // server may have applied a request whose answer was lost, and then takes the replay as the same
  // call.
  if (kHasTwin && requestId.empty()) requestId = C_LocalDatabaseManager::NewRequestId().Value();
  switch (RouteOf(row)) {
    case CallRoute::Live:
      break;
    case CallRoute::Device: {
      C_LocalDatabaseManager::SentRequestScope queued(requestId, row.ReplayPath());
      return offline();
    }
    case CallRoute::Unavailable:
      if (steps.Has('T')) Track(row, false);
      return nullptr;
  }
  TokenStep(steps);
  const bool get = steps.Has('G');
  nlohmann::json envelope = get ? nlohmann::json() : Envelope(steps, reqData);
  nlohmann::json reply = Send(row, get ? nullptr : &envelope, requestId);
  if (steps.Has('R') && RequestResponeHandler::MeaningOf(reply) == Meaning::TokenRefused) {
    GetAccessToken(false);
    if (!get) envelope = Envelope(steps, reqData);
    reply = Send(row, get ? nullptr : &envelope, requestId);
  }
  const Meaning meaning = RequestResponeHandler::MeaningOf(reply);
  // The server's own failure reaches the player as a generic text at best: the log names the call.
  if (RequestResponeHandler::IsEnvelope(reply) && (meaning == Meaning::ServerFailed || meaning == Meaning::NotReached))
    Debug::LogError("C_ApiManager: the server failed " + std::string(row.call.path) + " (" +
                    std::to_string(RequestResponeHandler::ReturnCodeOf(reply)) + " " +
                    RequestResponeHandler::MessageOf(reply) + ")");
  // No word from the server on the call: the twin answers it (F) as without network, queued with
  // the request id this request carried. Without a twin the server's envelope still goes to the
  // caller with its code (a caller may act on a refused token or a limit); anything else is null.
  // A server that failed the call is up: its failure goes to the caller, never to the twin.
  if (meaning == Meaning::NotReached && steps.Has('F')) {
    C_LocalDatabaseManager::SentRequestScope sent(requestId, row.ReplayPath());
    return offline();
  }
  if (meaning != Meaning::Answered && !RequestResponeHandler::IsEnvelope(reply)) {
    if (steps.Has('T')) Track(row, false);
    return nullptr;
  }
  Answer<T> answer = Decode<T>(steps, reply);
  if constexpr (ser::kIsRecordRef<T>) {
    if (answer && row.carries && !CarriesMember(reply, row.carries)) answer->Data = T();
  }
  if constexpr (ser::kIsRecordRef<T>) {
    if (answer && row.needsData && !answer->Data) answer = nullptr;
  }
  if (steps.Has('T')) Track(row, static_cast<bool>(answer));
  return answer;
}
