#pragma once
// The envelopes of the server API's JSON calls and the result codes their answers carry. The
// offline database answers in the same envelope, marked as local.
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/Base.h"
#include "config/serializer/Json.h"

namespace Korvane::API::SharedData::Enums {

// The result of a call (16-bit; a server may answer a number that names no member, which is kept).
// 200 to 500 carry the meaning of the HTTP status of the same number; 600 up are the game's own.
enum class ReturnCode : int16_t {
  OK = 200,
  Created = 201,
  BadRequest = 400,
  TokenExpired = 401,
  NotAllowed = 403,
  NotFound = 404,
  TooManyRequests = 429,
  InternalServerError = 500,
  NotEnoughMoney = 600,
  AlreadyLinked = 601,
  LockedItem = 602,
  AmountOutOfBounds = 603,
  MailRewardInvalid = 604,
  MailRewardExpired = 605,
  MailRewardWasClaimed = 606,
  AdUnitIDInvalid = 607,
  RecentGameNotFound = 608,
  CannotGetReward = 609,
  RecentGameWasRewarded = 610,
  AdNotReady = 611,
  AlreadyExisted = 612,
  InvalidArguments = 613,
  AccountIsInvalid = 614,
  UnfinishedQuest = 617,
  AlreadyClaimRewards = 618,
  ExceedAllowedSlots = 619,
  NotEquip = 620,
  TurnOff = 621,
  OutOfTimesChangeQuest = 622,
  UnsatisfyCondition = 623,
  InvalidNickname = 624,
  NotLinked = 626,
  NotEnoughCash = 627,
  NotEnoughGold = 628,
  AlreadyAccept = 629,
  LimitInvitePerDay = 630,
  OutOfSession = 631,
  AlreadyAddFriend = 632,
  AlreadyUnFriend = 633,
  AlreadyAceptFriend = 634,
  AlreadyGetSub = 635,
  FullEnergy = 636,
  OldAccount = 637,
  ReNewSocial = 638,
  AccountRestricted = 639,
  AlreadyBuyAvatar = 640,
  OfflineMode = 641,
  NotEnoughMaterial = 642,
  OutOfRange = 643,
  LimitPurchasePerDay = 644,
  MaxUpgrade = 645,
  AlreadyCountdown = 646,
  NoCountdown = 647,
  OtherInCountdown = 648,
};

}  // namespace Korvane::API::SharedData::Enums

namespace Korvane::API::SharedData::Models::Core {

namespace services_detail {
using Json = ser::Json;

template <class T>
Json DataJson(const T& data) {
  return ser::ToApiJsonValue(data);
}

// The member of that name, matched without regard to case as the server's JSON reader does.
inline const Json* Member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  if (auto it = object.find(name); it != object.end()) return &*it;
  std::string_view want(name);
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() != want.size()) continue;
    bool same = true;
    for (size_t i = 0; i < key.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(want[i]));
    if (same) return &*it;
  }
  return nullptr;
}
}  // namespace services_detail

// The body of a request: the call's request record (or the protobuf bytes of it).
template <class DataType, class SubDataType = void>
class HttpRequest {
 public:
  DataType Data{};
  SubDataType SubData{};
  HttpRequest() = default;
  // {"Data": ..., "SubData": ...} with the members' declared names.
  services_detail::Json ToJson() const {
    services_detail::Json out = services_detail::Json::object();
    out["Data"] = services_detail::DataJson(Data);
    out["SubData"] = services_detail::DataJson(SubData);
    return out;
  }
};

template <class DataType>
class HttpRequest<DataType, void> {
 public:
  DataType Data{};
  HttpRequest() = default;
  explicit HttpRequest(DataType data) : Data(std::move(data)) {}
  // {"Data": ...}: a record under its declared member names, bytes as standard base64.
  services_detail::Json ToJson() const {
    services_detail::Json out = services_detail::Json::object();
    out["Data"] = services_detail::DataJson(Data);
    return out;
  }
};

// The answer of a call. IsLocal is true only on answers the offline database made.
template <class DataType>
class HttpResponse {
 public:
  Enums::ReturnCode ReturnCode{};
  Str Message;
  DataType Data{};
  bool IsLocal = false;

  HttpResponse() = default;
  HttpResponse(Enums::ReturnCode returnCode, Str message, DataType data)
      : ReturnCode(returnCode), Message(std::move(message)), Data(std::move(data)) {}

  // The envelope of a server reply. Keys match without regard to case, unknown keys are ignored,
  // a missing member keeps its default; IsLocal stays false whatever the text says. Data is read
  // unless DataType is AnyObject (the calls that answer only a code). A value of the wrong shape
  // fails with ser::JsonError naming the member.
  static HttpResponse FromJson(const services_detail::Json& j) {
    if (!j.is_object()) throw ser::JsonError("HttpResponse", "expected an object");
    HttpResponse out;
    if (const auto* code = services_detail::Member(j, "ReturnCode"); code && !code->is_null()) {
      if (!code->is_number_integer()) throw ser::JsonError("HttpResponse.ReturnCode", "expected an integer");
      int64_t v = code->get<int64_t>();
      if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw ser::JsonError("HttpResponse.ReturnCode", "integer out of range: " + std::to_string(v));
      out.ReturnCode = static_cast<Enums::ReturnCode>(static_cast<int16_t>(v));
    }
    if (const auto* message = services_detail::Member(j, "Message"); message && !message->is_null()) {
      if (!message->is_string()) throw ser::JsonError("HttpResponse.Message", "expected a text");
      out.Message = Str(message->get<std::string>());
    }
    if constexpr (!std::is_same_v<DataType, AnyObject>) {
      if (const auto* data = services_detail::Member(j, "Data")) out.Data = ser::FromApiJsonValue<DataType>(*data);
    }
    return out;
  }
};

}  // namespace Korvane::API::SharedData::Models::Core
