#pragma once
// The API client's outgoing message set: the queries that run its path operations (owned by the
// operation of the same name), its commands, and the notices it publishes. Calling a query that
// no operation owns answers null.
//
// The messages of each group of operations are rows in the group's own file:
//   SHOREHOLD_API_RETURN(Message, Owner, ParameterTypes..., ResultType)   a query
//   SHOREHOLD_API_RETURN_STATIC(...)                                     a query owned by a static
//   SHOREHOLD_API_CALL(Message, Handler, ArgumentTypes...)                a command
//   SHOREHOLD_API_NOTICE(Message, ArgumentTypes...)                       a notice it publishes
// which this set expands into its members and C_ApiManager::SocketLink into the registrations.
// Use an alias for a type whose name holds a comma.
#include <cstdint>
#include <exception>

#include "base/Base.h"
#include "services/MessageSetTypes.h"
#include "services/SocialSignIn.h"

class SocketO_ApiManager : public services_detail::MessageSetTypes {
 public:
  using ServerList = Map<Str, Str>;
  using Action = VelmorFW::EventDriven::Delegate<void()>;
  using CheckBanSuccess = VelmorFW::EventDriven::Delegate<void(Ref<services_detail::CM::APICheckBanResponseData>)>;
  using BotNameSuccess = VelmorFW::EventDriven::Delegate<void(Ref<services_detail::CM::APIGetBotNameResponseData>)>;
  using Failure = VelmorFW::EventDriven::Delegate<void(std::exception_ptr)>;

  // Commands.
  CallMessage<> InitAPI;
  CallMessage<Str> SwitchServer;
  CallMessage<> GetAccessToken;

  // Notices.
  Void<> ClearAccountData;
  Void<Str> ShowPopupNotify;
  Void<Str> ShowPopupResult;

  // Messages that nothing in the API client owns.
  CallMessage<Str> UpdateFBID;
  Return<ServerList> GetListServer;
  Return<List<Str>> GetListRegion;
  Return<Str, CodeAnswer> UpdateCharacterType;
  Return<Ref<services_detail::RQ::UpdateFirebaseInviteRequestData>,
         RecordAnswer<services_detail::RS::UpdateFirebaseInviteResponData>>
      CreateInviteFriendFirebase;

  // Queries of the path operations, by group.
  // clang-format off
#define SHOREHOLD_API_RETURN(message, owner, ...) Return<__VA_ARGS__> message;
#define SHOREHOLD_API_RETURN_STATIC(message, owner, ...) Return<__VA_ARGS__> message;
#define SHOREHOLD_API_CALL(message, handler, ...) CallMessage<__VA_ARGS__> message;
#define SHOREHOLD_API_NOTICE(message, ...) Void<__VA_ARGS__> message;
#include "services/api/ApiMessages.inl"
#undef SHOREHOLD_API_RETURN
#undef SHOREHOLD_API_RETURN_STATIC
#undef SHOREHOLD_API_CALL
#undef SHOREHOLD_API_NOTICE
  // clang-format on
};
