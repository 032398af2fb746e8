// The generated links from the data manager's queries to the API client's messages.
#include "services/data/DataManagerWiring.h"

#include <memory>

#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/data/DataManagerSockets.h"

using VelmorFW::EventDriven::Bind;

namespace {
// A query of `in` owned by the API client's message `message` of the set `out`; the link holds
// the set.
template <class Query, class Message>
void Link(Query& query, const std::shared_ptr<SocketO_ApiManager>& out, Message& message) {
  query.Register(Bind<&Message::Call>(std::shared_ptr<Message>(out, &message)));
}
}  // namespace

void LinkDataManagerToApi(SocketI_DataManager& in, const std::shared_ptr<SocketO_ApiManager>& out) {
  if (!out) return;
    // clang-format off
#define SHOREHOLD_DM_QUERY(message, ...) Link(in.message, out, out->message);
#define SHOREHOLD_DM_QUERY_UNLINKED(message, ...)
#include "services/data/DataManagerQueries.inl"
#undef SHOREHOLD_DM_QUERY
#undef SHOREHOLD_DM_QUERY_UNLINKED
  // clang-format on
}

void UnlinkDataManagerFromApi(SocketI_DataManager& in) {
  // clang-format off
#define SHOREHOLD_DM_QUERY(message, ...) in.message.UnRegister();
#define SHOREHOLD_DM_QUERY_UNLINKED(message, ...)
#include "services/data/DataManagerQueries.inl"
#undef SHOREHOLD_DM_QUERY
#undef SHOREHOLD_DM_QUERY_UNLINKED
  // clang-format on
}

void LinkDataManagerToApi(C_DataManager& data, C_ApiManager& api) {
  if (data.SocketI) LinkDataManagerToApi(*data.SocketI, api.SocketO.Shared());
}

void UnlinkDataManagerFromApi(C_DataManager& data) {
  if (data.SocketI) UnlinkDataManagerFromApi(*data.SocketI);
}
