#pragma once
// The game server's answers in the server's envelope: the reply of an operation as the client's
// row reads it (gzip JSON around it is the transport's), and the request record read back from
// the envelope's Data the way the row's steps carry it.
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "config/ConfigDataProtobufSerializer.h"
#include "services/ApiRows.h"
#include "services/ServiceTypes.h"

namespace replay_server {

using Json = nlohmann::json;
using services_detail::ReturnCode;

// The operation that answers a row, on the request record as the row's steps carry it in the
// envelope's Data.
using Op = std::function<Json(const PathRow& row, const Json& data)>;

template <class D>
Json EnvelopeOf(const Ref<services_detail::HttpResponse<D>>& answer, bool protobuf = false) {
  using services_detail::HttpRequest;
  if (!answer) return Json{{"ReturnCode", static_cast<int>(ReturnCode::InternalServerError)}, {"Message", nullptr}};
  Json out{{"ReturnCode", static_cast<int>(answer->ReturnCode)},
           {"Message", answer->Message.IsNull() ? Json() : Json(answer->Message.Value())},
           {"IsLocal", false}};
  if constexpr (!std::is_same_v<D, AnyObject>) {
    if (protobuf)
      out["Data"] = HttpRequest<Bytes>(ConfigDataProtobufSerializer::Serialize(answer->Data)).ToJson()["Data"];
    else
      out["Data"] = ser::ToApiJsonValue(answer->Data);
  }
  return out;
}
inline Json Flag(bool done) { return Json{{"ReturnCode", done ? 200 : 500}, {"Message", nullptr}}; }
// An answer that carries only its code.
inline Json Code(ReturnCode code) { return Json{{"ReturnCode", static_cast<int>(code)}, {"Message", nullptr}}; }

template <class Req>
Ref<Req> RequestOf(const PathRow& row, const Json& data) {
  if (row.call.steps.Has('G') || data.is_null()) return nullptr;
  if (row.call.steps.Has('P'))
    return ConfigDataProtobufSerializer::Deserialize<Ref<Req>>(ser::FromApiJsonValue<Bytes>(data));
  return ser::FromApiJsonValue<Ref<Req>>(data);
}

template <class R>
Json AnswerOf(const PathRow& row, const R& answer) {
  if constexpr (std::is_same_v<R, bool>)
    return Flag(answer);
  else
    return EnvelopeOf(answer, row.call.steps.Has('D'));
}

// A record answered OK.
template <class D>
Json Answered(const PathRow& row, Ref<D> data) {
  return AnswerOf(row, New<services_detail::HttpResponse<Ref<D>>>(ReturnCode::OK, Str(), std::move(data)));
}

// True when an answer of AnswerOf carries OK.
inline bool Succeeded(const Json& answer) {
  return answer.is_object() && answer.value("ReturnCode", 0) == static_cast<int>(ReturnCode::OK);
}

}  // namespace replay_server
