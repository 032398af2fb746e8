#pragma once
// The data manager's two message sets. Code that calls or listens to the data manager's messages
// includes this header; code that only calls its static operations needs C_DataManager.h alone.
#include "services/MessageSetTypes.h"
#include "services/data/DataCells.h"

// The queries the data manager sends on: the wiring root (DataManagerWiring.h) links each row of
// DataManagerQueries.inl to the API client's message of the same name.
class SocketI_DataManager : public services_detail::MessageSetTypes {
 public:
  // clang-format off
#define SHOREHOLD_DM_QUERY(message, ...) Return<__VA_ARGS__> message;
#define SHOREHOLD_DM_QUERY_UNLINKED(message, ...) Return<__VA_ARGS__> message;
#include "services/data/DataManagerQueries.inl"
#undef SHOREHOLD_DM_QUERY
#undef SHOREHOLD_DM_QUERY_UNLINKED
  // clang-format on
};

// What the data manager offers the screens and publishes to them (rows in DataManagerMessages.inl).
class SocketO_DataManager : public services_detail::MessageSetTypes {
 public:
  // clang-format off
#define SHOREHOLD_DM_RETURN(message, owner, ...) Return<__VA_ARGS__> message;
#define SHOREHOLD_DM_CALL(message, handler, ...) CallMessage<__VA_ARGS__> message;
#define SHOREHOLD_DM_UNOWNED(message, ...) Return<__VA_ARGS__> message;
#define SHOREHOLD_DM_NOTICE(message, ...) Void<__VA_ARGS__> message;
#include "services/data/DataManagerMessages.inl"
#undef SHOREHOLD_DM_RETURN
#undef SHOREHOLD_DM_CALL
#undef SHOREHOLD_DM_UNOWNED
#undef SHOREHOLD_DM_NOTICE
  // clang-format on
};
