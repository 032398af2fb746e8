// The account, login and social-link calls.
#include "config/helper/Config.h"
#include "framework/TimeManager.h"
#include "services/api/C_ApiManager.h"

using namespace services_detail;
using DB = C_LocalDatabaseManager;

namespace {
const ApiPath kGetAccounts{"GetAccounts", "api/account/GetAccounts/", "N O E P F D T"};
const ApiPath kSelectAccount{"SelectAccount", "api/account/SelectAccount/", "O E P D"};
const ApiPath kGetAccount{"GetAccount", "api/account/GetAccount/", "N O E G F D T"};

// Stores the selected account's id in the local settings, on the main thread.
struct StoreAccountId {
  Str accountId;
  void Run() { Config::SetAccountID(accountId); }
};
}  // namespace

RecordAnswer<RS::GetAccountsResponseData> C_ApiManager::GetAccounts(Ref<RQ::GetAccountRequestData> reqData) {
  return Call<Ref<RS::GetAccountsResponseData>>(kGetAccounts, reqData, [] { return DB::GetLocalAccounts(); });
}

RecordAnswer<RS::SelectAccountResponseData> C_ApiManager::SelectAccount(Ref<RQ::SelectAccountRequestData> reqData) {
  auto answer = Call<Ref<RS::SelectAccountResponseData>>(kSelectAccount, reqData);
  if (!answer) {
    Track(kSelectAccount, false);
    return answer;
  }
  if (answer->ReturnCode == ReturnCode::OK) {
    if (answer->Data) SetAccessToken(answer->Data->AccessToken.ValueOr(""));
    Track(kSelectAccount, true);
    auto store = std::make_shared<StoreAccountId>(StoreAccountId{reqData ? reqData->AccountId : Str()});
    TimeManager::ExecuteOnMainThread(VelmorFW::EventDriven::Bind<&StoreAccountId::Run>(store));
  }
  return answer;
}

RecordAnswer<RS::GetAccountResponseData> C_ApiManager::GetAccount() {
  return Call<Ref<RS::GetAccountResponseData>>(kGetAccount, nullptr, [] { return DB::GetLocalAccount(); });
}
