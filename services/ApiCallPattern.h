#pragma once
// The call pattern that every path operation of the API client follows, as data: one row per
// operation names its path and the letters of its variant, and C_ApiManager::Call runs the steps.
//
//   N  the offline twin answers at once when the device has no network
//   S  the server clock is reset to the device clock before every answer of the twin
//   O  a new token first when the last server reply is too old
//   E  (with O) also when there is no token yet
//   A  a new token before every call
//   J  the request record as JSON in the envelope
//   P  the request record's protobuf bytes (base64) in the envelope
//   G  a GET without a body (otherwise a POST)
//   R  an empty reply (token refused) gets one new token and one more attempt
//   F  a failed request ("NRF") is answered by the offline twin
//   D  the reply's Data holds protobuf bytes of the answer record
//   T  one telemetry entry "C_ApiManager_<name>": passed when decoded, failed on null
//
// A row: {{"GetAccounts", "api/account/GetAccounts/", "N O E P F D T"}, "GetLocalAccounts"}; a row
// on the shared leaderboard server adds ApiBase::Shared to the call.
#include <cstdint>
#include <stdexcept>
#include <string_view>

enum class ApiBase : uint8_t { Main, Shared };

// What a call does to the player's account, apart from how it travels (the step letters). While
// the device holds calls the server has not taken yet, the server's account lags behind the
// device's, and this decides where each call goes (C_ApiManager::RouteOf):
//   ServerOnly    reads or keeps what only the server has (lists, boards, mail, other players,
//                 telemetry, configuration): it goes to the server whatever is owed
//   ReadsAccount  reads the account: the device's database answers while calls are owed
//   WritesAccount changes the account: answered on the device and queued behind what is owed, or,
//                 with no on-device answer, sent only once the queue is through
enum class ApiEffect : uint8_t { ServerOnly, ReadsAccount, WritesAccount };

// The kind of item a call acts on (None: a call on the account as a whole).
enum class ApiItem : uint8_t { None, Weapon, Turret, Armor, Supporter, Booster, Accessory, Ticket, Material };

// What a call that changes the account does, in the words the player is told when the server
// refuses it for good (Change: any other change).
enum class ApiAction : uint8_t { Change, Purchase, Upgrade, BattleResult };

class ApiSteps {
 public:
  constexpr ApiSteps() = default;
  // The letters of a variant, separated by blanks or nothing; any other letter is refused at
  // compile time when the row is constexpr.
  constexpr explicit ApiSteps(std::string_view letters) {
    for (char c : letters) {
      if (c == ' ') continue;
      int bit = Bit(c);
      if (bit < 0) throw std::invalid_argument("not a step letter of the call pattern");
      bits_ |= static_cast<uint16_t>(1u << bit);
    }
  }
  constexpr bool Has(char letter) const {
    int bit = Bit(letter);
    return bit >= 0 && (bits_ & (1u << bit)) != 0;
  }

 private:
  static constexpr int Bit(char c) {
    constexpr std::string_view kLetters = "NSOEAJPGRFDT";
    size_t at = kLetters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
  }
  uint16_t bits_ = 0;
};

struct ApiPath {
  const char* name;  // the operation's name, for telemetry
  const char* path;  // relative to the base address
  ApiSteps steps;
  ApiBase base = ApiBase::Main;

  constexpr ApiPath(const char* name, const char* path, std::string_view letters, ApiBase base = ApiBase::Main)
      : name(name), path(path), steps(letters), base(base) {}
};

// One row of the table of path operations, the one form every group uses: the call pattern, the
// offline twin's name (nullptr: none) and the transport choices that a few operations make
// differently. The operations run by their rows (C_ApiManager::Call, C_ApiManager::Send), the
// offline twins queue their calls with them (OfflineCall::Queue), and the tests read the same rows
// (C_ApiManager::AllRows). The rows themselves are in ApiRows.h.
struct PathRow {
  ApiPath call;
  const char* twin = nullptr;
  bool bearer = true;  // false: neither the scheme nor the token goes out (no Authorization header)
  bool gzip = true;    // the transport's compression flag
  bool raw = false;    // the whole body is the request's protobuf bytes, with no envelope
  // Without network the request is not sent and the fixed result comes back (rows without N or
  // this flag send whatever the network state).
  bool skipOffline = false;
  // The path the twin's queued call is replayed to, where it is not the row's own (nullptr).
  const char* replay = nullptr;
  // The member an answer's record must name to be taken as this call's record (nullptr: any
  // record is). A record without it is another call's record or an empty one: the answer counts
  // as one without a record.
  const char* carries = nullptr;
  // A reply whose Data holds no bytes is no answer at all (null), whatever its result code: the
  // caller cannot tell a refusal from a list or reward it never got. Rows without it keep the
  // envelope, so that their callers read the server's code.
  bool needsData = false;
  ApiEffect effect = ApiEffect::ServerOnly;
  // The item the call acts on: its kind, the request member holding its id and the one holding
  // its configuration id (the id's own member when nullptr). A call that brings the item into the
  // account (`grants`: a purchase) is one the later calls on that item stand on: refused, it
  // takes them with it; any other refused call takes only itself.
  ApiItem item = ApiItem::None;
  const char* itemMember = nullptr;
  const char* configMember = nullptr;
  bool grants = false;
  ApiAction action = ApiAction::Change;

  constexpr PathRow(ApiPath call, const char* twin = nullptr, bool bearer = true, bool gzip = true, bool raw = false,
                    bool skipOffline = false)
      : call(call), twin(twin), bearer(bearer), gzip(gzip), raw(raw), skipOffline(skipOffline) {}

  constexpr PathRow ReplayedAt(const char* path) const {
    PathRow row = *this;
    row.replay = path;
    return row;
  }
  constexpr PathRow Carrying(const char* member) const {
    PathRow row = *this;
    row.carries = member;
    return row;
  }
  constexpr PathRow NeedingData() const {
    PathRow row = *this;
    row.needsData = true;
    return row;
  }
  constexpr PathRow Reads() const {
    PathRow row = *this;
    row.effect = ApiEffect::ReadsAccount;
    return row;
  }
  constexpr PathRow Writes() const {
    PathRow row = *this;
    row.effect = ApiEffect::WritesAccount;
    return row;
  }
  constexpr PathRow On(ApiItem kind, const char* member, const char* config = nullptr) const {
    PathRow row = *this;
    row.item = kind;
    row.itemMember = member;
    row.configMember = config;
    return row;
  }
  constexpr PathRow Granting() const {
    PathRow row = *this;
    row.grants = true;
    return row;
  }
  constexpr PathRow Doing(ApiAction what) const {
    PathRow row = *this;
    row.action = what;
    return row;
  }
  // Where the offline twin queues this call.
  constexpr const char* ReplayPath() const { return replay ? replay : call.path; }
};
