#pragma once
// The client of the game server's API: one operation per server path, each following the call
// pattern (ApiCallPattern.h) with the offline database as its fallback. It owns the base
// addresses of the two servers and the bearer token, obtains and renews the token, and serves the
// offline database's replay of queued calls.
//
// Every path operation is synchronous and runs on its caller's worker thread; several may run at
// once. The token and the addresses are read and written under one lock, never held while a
// request is on the wire.
//
// The path operations of each group are declared in the group's own file, included in the class
// body below; each is usually one line: Call<T>(row, request, twin). The steps of Call are in
// ApiCall.h, which only the files defining path operations include: this header stays cheap for
// the code that calls the operations.
#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Workers.h"
#include "framework/VMF_Component.h"
#include "services/ApiCallPattern.h"
#include "services/RequestResponeHandler.h"
#include "services/ServiceTypes.h"
#include "services/api/SocketO_ApiManager.h"

// The API client's incoming message set; it has no messages.
// What became of a replayed call (services/offline/C_LocalDatabaseManager.h).
struct ReplayAnswer;

class SocketI_ApiManager {};

class C_ApiManager : public VMF_UIComponent {
 public:
  template <class D>
  using Answer = services_detail::Answer<D>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
  using ReturnCode = services_detail::ReturnCode;

  // The authorisation scheme word passed to the transport.
  static constexpr const char* authourName = "Bearer ";

  // ---- addresses and token (one lock) ----------------------------------------------------------
  static std::string BaseAddress();
  static std::string SharedAddress();
  // The bearer token: empty before the first request, "NRF" after a failed one.
  static std::string AccessToken();
  static void SetAccessToken(std::string token);
  static std::string SharedToken();
  // The app's product name, set at wake-up.
  static std::string ProductName();

  // Settings: the built-in addresses of the two servers (until InitAPI reads the configuration)
  // and the address of the outside IP-to-country look-up. Initially read from the environment
  // variables SHOREHOLD_API_ADDRESS, SHOREHOLD_SHARED_API_ADDRESS and SHOREHOLD_REGION_LOOKUP_URL.
  static void SetAddresses(std::string baseAddress, std::string sharedAddress);
  static void SetRegionLookupAddress(std::string address);
  // A server chosen at launch (both servers at that address), kept over InitAPI's configured
  // addresses; "" drops it.
  static void SetServerOverride(std::string address);
  // Tests: the addresses, the tokens, the server choice and the administrative credentials back
  // to their start-up values.
  static void ResetForTests();

  Ref<SocketI_ApiManager> SocketI = New<SocketI_ApiManager>();
  Ref<SocketO_ApiManager> SocketO = New<SocketO_ApiManager>();
  // Arguments of the test operation ButtonMockupAPI.
  int32_t rank = 150;
  int32_t count = 20;

  // ---- life cycle ----------------------------------------------------------------------------
  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // ---- start-up and token --------------------------------------------------------------------
  // Addresses from the configuration; when online, a token and the replay of the offline queue.
  void InitAPI();
  static std::string GetAccessTokenSync(bool isShared);
  static std::string GetAccessToken(bool isShared);
  // One token request; its text: the token, "" or "NRF".
  static std::string GetAccessToken(const Str& deviceID, const Str& facebookID, const Str& googleID,
                                    const Str& gameCenterID, const Str& accountID, bool isShared, bool isNew);
  void OnGetAccessToken() {}
  static void SwitchServer(Str serverUrl);
  // The text of a transport result: "" for null, a string's value, an object's or array's JSON,
  // RequestResponeHandler::kUnreadable for a reply that cannot be read.
  static std::string ToSafeString(const nlohmann::json& obj) {
    if (obj.is_null()) return std::string();
    if (RequestResponeHandler::IsUnreadable(obj)) return RequestResponeHandler::kUnreadable;
    if (obj.is_string()) return obj.get<std::string>();
    return obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  // The replay of one queued call, with its request id on its own request (never on the token
  // request it may need first). Kept when it did not get through ("NRF", or no answer after a new
  // token); refused when the server answered its envelope with a refusal; else taken.
  static ReplayAnswer SendLocalAPI(const Str& apiName, const std::string& requestId = std::string());
  static ReplayAnswer SendLocalAPI(const AnyObject& reqData, const Str& apiName,
                                   const std::string& requestId = std::string());
  static std::string GetRegionFromWeb();
  // Makes this client the one that the offline database's replay sends through.
  static void ServeOfflineReplay();

  // ---- the call pattern ----------------------------------------------------------------------
  // Where one call goes, decided from its row alone, for every operation (the rows' own pattern
  // and the hand-written ones alike):
  //   Live         to the server
  //   Device       the offline twin answers (none: null, as a failed call); a call it queues
  //                goes behind those owed
  //   Unavailable  answered as without network (null): a call that changes the account, has no
  //                on-device answer and would overtake the calls owed
  // Without network a row with N, or a change with a twin, goes to the device and any other is
  // sent (and fails as it may). With a network, while the server has not taken every queued call, a call that changes
  // the account first has the queue tried when the back-off allows (C_LocalDatabaseManager::DrainBeforeWrite) and
  // goes live only once the queue is through, else to the device when it has a twin and nowhere when not; a read
  // never waits for the queue (the replay it finds due runs beside it): a read of the account with a twin goes to
  // the device, whatever only the server holds goes to the server.
  enum class CallRoute : uint8_t { Live, Device, Unavailable };
  static CallRoute RouteOf(const PathRow& row);
  // Runs the steps of `row` for one request record (or nullptr for none). `twin` is the offline
  // twin (a callable giving Answer<T>), or nullptr for operations without one. A call whose failed
  // request the twin answers (F) may be queued there: its requests go with `requestId` (a new one
  // when none is given), and the twin's queued copy keeps it.
  template <class T, class Req = std::nullptr_t, class Twin = std::nullptr_t>
  static Answer<T> Call(const PathRow& row, const Req& reqData = nullptr, Twin&& twin = nullptr,
                        std::string requestId = std::string());
  // Sends one request of a row as the row says (base address, bearer, compression); a GET when
  // `envelope` is null. A request id goes in the request's header when one is given.
  static nlohmann::json Send(const PathRow& row, const nlohmann::json* envelope,
                             const std::string& requestId = std::string());
  // Every row of every group of path operations, each once.
  static const std::vector<const PathRow*>& AllRows();
  // The reply of a call as its answer record (the D step: protobuf bytes in Data); null when the
  // reply does not decode (ApiCall.h).
  template <class T>
  static Answer<T> Decode(const ApiSteps& steps, const nlohmann::json& reply);
  // Whether the record in a reply's Data names the member (ApiCall.h).
  static bool CarriesMember(const nlohmann::json& reply, const char* member);

  // ---- path operations, by group -------------------------------------------------------------
#include "services/api/ApiPathsAccount.inl"
#include "services/api/ApiPathsArmorTurrets.inl"
#include "services/api/ApiPathsBattle.inl"
#include "services/api/ApiPathsConfigData.inl"
#include "services/api/ApiPathsFriends.inl"
#include "services/api/ApiPathsGifts.inl"
#include "services/api/ApiPathsItems.inl"
#include "services/api/ApiPathsLeaderboards.inl"
#include "services/api/ApiPathsQuests.inl"
#include "services/api/ApiPathsRewards.inl"
#include "services/api/ApiPathsShorehold.inl"
#include "services/api/ApiPathsSupporters.inl"
#include "services/api/ApiPathsTutorial.inl"
#include "services/api/ApiPathsWeapons.inl"

 private:
  // The token step of a variant (O, E, A).
  static void TokenStep(const ApiSteps& steps);
  static void Track(const PathRow& row, bool passed);

  // The request envelope of the call pattern (ApiCall.h).
  template <class Req>
  static nlohmann::json Envelope(const ApiSteps& steps, const Req& reqData);
};
