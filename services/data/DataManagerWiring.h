#pragma once
// The data manager's wiring root: what links a data manager to the API client, for the program,
// the menus and the tests alike.
//
//   auto api = root->AddComponent<C_ApiManager>();
//   auto data = root->AddComponent<C_DataManager>();
//   api->SocketLink();                  // the API client owns its outgoing messages
//   data->SocketLink();                 // the data manager owns its outgoing messages
//   LinkDataManagerToApi(*data, *api);  // the data manager's queries reach the API client
//   ...
//   UnlinkDataManagerFromApi(*data);    // before either component goes
//
// Each linked query of the data manager's incoming set (SHOREHOLD_DM_QUERY in
// DataManagerQueries.inl) is owned by the API client's outgoing message of the same name and types,
// so calling it runs whatever owns that message (the path operation, once the API client's
// SocketLink has run; null before). The links hold the API client's message set, not the
// component. Rows marked SHOREHOLD_DM_QUERY_UNLINKED stay unowned. Linking again replaces the
// links; a query that a caller registered by hand is replaced too.
#include <memory>

class C_ApiManager;
class C_DataManager;
class SocketI_DataManager;
class SocketO_ApiManager;

void LinkDataManagerToApi(C_DataManager& data, C_ApiManager& api);
void UnlinkDataManagerFromApi(C_DataManager& data);

// The same links on the message sets themselves (what the two above use).
void LinkDataManagerToApi(SocketI_DataManager& in, const std::shared_ptr<SocketO_ApiManager>& out);
void UnlinkDataManagerFromApi(SocketI_DataManager& in);
