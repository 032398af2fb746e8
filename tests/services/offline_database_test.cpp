// The offline database's save files and accounts, on real files in a temporary data folder, and
// the common shape of an emulated call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/server/Nrbf.h"
#include "services/offline/OfflineCall.h"
#include "tests/services/OfflineFixture.h"

namespace {

using namespace services_detail;
using DB = C_LocalDatabaseManager;
using services_test::OfflineFixture;
namespace fs = std::filesystem;

// Fixture for the tests on the real save files. EmulatedCallShapeTest derives from it as well, so
// a change to these helpers reaches both groups of tests.
class OfflineDatabaseTest : public OfflineFixture {
 protected:
  // Sets only the id, the name and the gold and leaves the rest of the record at its defaults, so
  // a test that needs more, such as Progress, adds it before saving.
  static Ref<RS::GetAccountResponseData> Account(const char* nickName, int64_t gold) {
    auto account = New<RS::GetAccountResponseData>();
    account->AccountInfo = New<CM::AccountInfo>();
    account->AccountInfo->AccountID = "acc-1";
    account->AccountInfo->NickName = nickName;
    account->AccountInfo->Gold = gold;
    return account;
  }
  // Drops the cached state before loading, so what a test checks next comes from the file and not
  // from the record that was just saved.
  void ReloadAccount() {
    DB::ResetState();
    DB::LoadUserData();
  }
};

TEST_F(OfflineDatabaseTest, AFreshDeviceGetsTheDefaultAccount) {
  // The first call answers false and, as a side effect, writes the default account. The same
  // question below then answers true, so the order of these checks is the point of the test.
  EXPECT_FALSE(DB::isNewAccount());
  ASSERT_TRUE(fs::exists(File("Data2.dat")));
  // Written, never registered: from now on the device reports a new account.
  EXPECT_TRUE(DB::isNewAccount());

  Ref<RS::GetAccountResponseData> account = DB::GetLocalAccount()->Data;
  const Ref<CM::AccountInfo>& info = account->AccountInfo;
  EXPECT_EQ(info->NickName, "RT_No1");
  EXPECT_EQ(info->Gold, 500);
  EXPECT_EQ(info->Cash, 20);
  EXPECT_EQ(info->FreeAdGoldRemain, 5);
  EXPECT_EQ(info->Rank->RankPoint, 1000);
  EXPECT_EQ(info->Rank->RankWorld, -1);
  // Exact equality with a fresh UtcNow() holds only while the clock reads the same in the call and
  // in the check; the upgrade times below rely on this too.
  EXPECT_EQ(info->LastTimeGetAdFreeGold, DateTime::UtcNow());
  EXPECT_EQ(*info->UpdateNameRegion, (std::vector<int32_t>{12, 13, 15, 17}));
  ASSERT_EQ(account->WeaponInfos->size(), 1u);
  const Ref<CM::WeaponInfo>& rifle = (*account->WeaponInfos)[0];
  // This list has 11 entries while the three checked after it have 12, so one shared length would
  // not do for all four.
  EXPECT_EQ(*rifle->AccessoryLevel, std::vector<int32_t>(11, 0));
  EXPECT_EQ(*rifle->Ads, std::vector<int32_t>(12, 0));
  EXPECT_EQ(*rifle->UpgradeRate, std::vector<float>(12, 0.0f));
  EXPECT_EQ(*rifle->UpgradeTime, std::vector<DateTime>(12, DateTime::UtcNow().AddMinutes(-1000)));
  EXPECT_EQ(account->TurretInfos->size(), 1u);
  EXPECT_EQ(account->SupporterInfos->size(), 2u);

  // The account list is answered from the same default account, so its single entry carries the
  // name checked above.
  auto accounts = DB::GetLocalAccounts();
  EXPECT_TRUE(accounts->IsLocal);
  ASSERT_EQ(accounts->Data->UserInfos->size(), 1u);
  EXPECT_EQ((*accounts->Data->UserInfos)[0]->Name, "RT_No1");
}

TEST_F(OfflineDatabaseTest, GetLocalAccountAnswersIndependentCopiesOfTheFile) {
  DB::SaveUserData(Account("Alice", 40), false);
  auto first = DB::GetLocalAccount();
  // Changes the answer only. Were it shared with the cache, the second answer and the cached
  // record would both show 9999 instead of 40.
  first->Data->AccountInfo->Gold = 9999;
  auto second = DB::GetLocalAccount();
  EXPECT_EQ(second->Data->AccountInfo->Gold, 40);
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 40);
}

TEST_F(OfflineDatabaseTest, TheSaveFlagDecidesWhetherTheCacheSharesTheCallersRecord) {
  Ref<RS::GetAccountResponseData> mine = Account("Alice", 40);
  // With true the cache keeps a copy: setting the caller's gold to 1 afterwards leaves the cached
  // 40.
  DB::SaveUserData(mine, true);
  mine->AccountInfo->Gold = 1;
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 40);
  // With false the cache holds the caller's own record, so the later change to 2 shows through it
  // without another save.
  DB::SaveUserData(mine, false);
  mine->AccountInfo->Gold = 2;
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, 2);
  // A missing record changes neither the cache nor the file.
  std::vector<uint8_t> before = ReadFile("Data2.dat");
  DB::SaveUserData(nullptr, false);
  EXPECT_EQ(ReadFile("Data2.dat"), before);
  EXPECT_EQ(DB::GetAccountResponseData, mine);
}

TEST_F(OfflineDatabaseTest, AnEmptyRecordIsTheBareTwentyEightByteStream) {
  DB::SaveDefeatStatisticsData(New<RS::GetDefeatStatisticsResponseData>(), false);
  // Compared byte for byte rather than only read back, so a change to the written form fails here
  // even if the reader would accept it.
  const std::vector<uint8_t> expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x01, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x0B};
  EXPECT_EQ(ReadFile("Data9.dat"), expected);
  // It reads back as a record at its defaults, not as a missing record.
  DB::ResetState();
  DB::LoadDefeatStatisticsData();
  ASSERT_TRUE(DB::GetDefeatStatisticsResponseData);
  // Loading a record with nothing set must not be logged as a failure either.
  EXPECT_TRUE(errors_.empty());
}

TEST_F(OfflineDatabaseTest, BytesAfterTheEndRecordAreIgnored) {
  // Builds the file by hand in the two layers a save uses, the serialized record inside a byte
  // array stream, so that extra bytes can be put behind a complete stream.
  Bytes payload = ConfigDataProtobufSerializer::Serialize(Account("Alice", 40));
  std::vector<uint8_t> stream = Nrbf::WriteByteArray(std::span<const uint8_t>(*payload));
  stream.insert(stream.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x00});
  WriteFile("Data2.dat", stream);
  ReloadAccount();
  // Had the tail been taken for damage, the default account's name would stand here and an error
  // would have been logged.
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "Alice");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(OfflineDatabaseTest, AnUnreadableAccountIsKeptAsideBeforeTheDefaultReplacesIt) {
  // Seven bytes, fewer than the 28 of an empty record's stream, so this cannot be a complete file.
  const std::vector<uint8_t> damaged = {0x00, 0x01, 0x00, 0x00, 0x00, 0x0C, 0x07};
  for (const char* name : {"Data2.dat"}) WriteFile(name, damaged);
  ReloadAccount();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "RT_No1");
  EXPECT_FALSE(errors_.empty());
  // The default account takes over the original file name, so this copy is the only place where
  // the old bytes survive; they must be unchanged.
  EXPECT_EQ(ReadFile("Data2.dat.bad"), damaged);
  // The new file is the default account, readable on the next start.
  ReloadAccount();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "RT_No1");
}

TEST_F(OfflineDatabaseTest, ACrashBetweenWriteAndRenameLeavesTheOldAccount) {
  DB::SaveUserData(Account("Alice", 40), false);
  // What a save cut short leaves behind: half of the new stream in the temporary file.
  Bytes next = ConfigDataProtobufSerializer::Serialize(Account("Bob", 1));
  std::vector<uint8_t> stream = Nrbf::WriteByteArray(std::span<const uint8_t>(*next));
  // Half a stream cannot be read as a whole record, so Bob must not appear until he is saved
  // properly.
  stream.resize(stream.size() / 2);
  WriteFile("Data2.dat.tmp", stream);
  ReloadAccount();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "Alice");
  // A leftover temporary beside a good file is no error, and the load goes by the finished file
  // alone.
  EXPECT_TRUE(errors_.empty());
  // The next save goes through.
  DB::SaveUserData(Account("Bob", 1), false);
  ReloadAccount();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->NickName, "Bob");
}

// The weapon in the game config and the owned record are matched by id 7. The result merges the
// config's default ammunition with the amounts the record already has.
TEST_F(OfflineDatabaseTest, CreateWeaponFillsListsAndAmmunitionFromTheTemplate) {
  auto weapon = New<CM::Weapon>();
  weapon->Id = 7;
  weapon->UnlockInfo = New<CM::UnlockInfo>();
  weapon->UnlockInfo->VideoMin = 4;
  auto ammo = [](CE::AmmoType type, int32_t amount) {
    auto a = New<CM::Ammo>();
    a->AmmoType = type;
    a->BuyInfo = New<CM::BuyInfo>();
    a->BuyInfo->DefaultAmmo = amount;
    return a;
  };
  // Kind 1 is listed twice, with 30 and 99, to show that a repeated kind is neither added up nor
  // overwritten.
  weapon->AmmoInfos =
      NewList<Ref<CM::Ammo>>({ammo(CE::AmmoType(1), 30), ammo(CE::AmmoType(1), 99), ammo(CE::AmmoType(2), 5)});
  ConfigDataHelper::GetGameConfig()->Weapons->push_back(weapon);
  auto t = New<CM::WeaponInfo>();
  t->WeaponID = 7;
  t->AmmoAmount = NewMap<int32_t, int32_t>();
  t->AmmoAmount->Add(2, 10);
  t->AmmoAmount->Add(3, 1);

  Ref<CM::WeaponInfo> bought = DB::CreateWeapon(t, true);
  // With the flag true the last Ads entry takes VideoMin, here 4; with false, at the end of the
  // test, it is 0.
  EXPECT_EQ(bought->Ads->back(), 4);
  EXPECT_EQ(bought->AmmoAmount->Get(1), 30);  // the first default of a kind wins
  // Kind 2 is in both places and adds up: 10 in the record plus the default 5 gives 15. Kind 3 has
  // no default and keeps its 1.
  EXPECT_EQ(bought->AmmoAmount->Get(2), 15);
  EXPECT_EQ(bought->AmmoAmount->Get(3), 1);
  EXPECT_EQ(DB::CreateWeapon(t, false)->Ads->back(), 0);
}

// Each queued call is appended to the file, yet the result must equal encoding the whole queue at
// once. The entries mix the forms a payload can take: a filled record, an empty one, another type,
// raw bytes and none at all.
TEST_F(OfflineDatabaseTest, AppendsWriteTheSameBytesAsAFullEncoding) {
  DB::LoadTData(DB::localAPIDataPath, DB::LocalAPIDatas);
  auto cash = New<RQ::UpdateCashRequestData>();
  cash->cashID = 3;
  auto mission = New<RQ::LogDeadMissionRequestData>();
  mission->ShoreHoldId = 9;
  DB::QueueCall(AnyObject(cash), "api/pay/UpdateCash/");
  DB::QueueCall(AnyObject(New<RQ::UpdateCashRequestData>()), "api/pay/UpdateCash/");  // an empty record
  DB::QueueCall(AnyObject(mission), "api/log/LogDeadMission/");
  DB::QueueBytes("api/battle/reward/SendBattleResult/", NewBytes({1, 2, 3}));
  DB::QueueCall(AnyObject(), "api/account/GetEnergy/");
  // Queues the same record a second time, after entries of other forms, so the append is also
  // checked for a repeated type and path.
  DB::QueueCall(AnyObject(cash), "api/pay/UpdateCash/");
  Bytes expected = ConfigDataProtobufSerializer::Serialize(DB::LocalAPIDatas);
  std::vector<uint8_t> file = ReadFile("Data5.dat");
  // Comparing the sizes first gives a short failure message before the full contents are compared.
  EXPECT_EQ(Nrbf::ReadByteArray(std::span<const uint8_t>(file))->size(), expected->size());
  EXPECT_EQ(*Nrbf::ReadByteArray(std::span<const uint8_t>(file)), *expected);
  // And it reads back entry for entry.
  DB::Queue back;
  // Loads into a separate queue, so the entries checked come from the file and not from the one
  // still in memory.
  DB::LoadTData(DB::localAPIDataPath, back);
  ASSERT_EQ(back->size(), 6u);
  EXPECT_EQ((*back)[2]->reqData.As<Ref<RQ::LogDeadMissionRequestData>>()->ShoreHoldId, 9);
  EXPECT_EQ(*(*back)[3]->bytes, (std::vector<uint8_t>{1, 2, 3}));
}

// ---- the common shape of an emulated call

struct ShapeCase {
  // Becomes the last part of the generated test name, so it must be unique and hold only letters,
  // digits or underscores.
  const char* name;
  enum { Refuse, RefuseQueued, Succeed, Throw } outcome;
  // False means the caller gets a null answer, which is what an exception inside the call leads
  // to.
  bool answered;
  // Compared only when there is an answer; the OK in the "failed" row is never looked at.
  ReturnCode code;
  bool queued;
  // Whether the spent gold reached the file: 40 - 15 = 25 if so, otherwise still 40.
  bool saved;
};

// A call of this test's own, queued under its row as the operations queue theirs.
const PathRow kSpendGold{{"SpendGold", "api/pay/Spend/", "N O J R F"}, "SpendGold"};

class EmulatedCallShapeTest : public OfflineDatabaseTest, public ::testing::WithParamInterface<ShapeCase> {};

// Each outcome leaves the call's body at a different point, and the queue and the file show what
// was kept.
TEST_P(EmulatedCallShapeTest, QueuesAndSavesOnlyWhatTheOutcomeAllows) {
  const ShapeCase& c = GetParam();
  DB::SaveUserData(Account("Alice", 40), false);
  auto reqData = New<RQ::UpdateCashRequestData>();
  auto answer = RunOffline<Ref<RS::GetAccountResponseData>>("SpendGold", [&](auto& call) {
    Ref<RS::GetAccountResponseData> account = DB::NeedAccount();
    // The gold is taken before the outcome is chosen, so a refused or failed call has already
    // altered the record it was handed; the file must still hold 40 afterwards.
    account->AccountInfo->Gold -= 15;
    if (c.outcome == ShapeCase::Throw) throw InvalidDataError("no such price");
    if (c.outcome == ShapeCase::Refuse) return call.Refuse(ReturnCode::NotEnoughGold);
    // Queue and Changed come after the exits for Throw and Refuse. RefuseQueued leaves later, so
    // it answers the error code and still has its call queued and the account saved.
    call.Queue(AnyObject(reqData), kSpendGold);
    call.Changed(OfflineFiles::Account);
    if (c.outcome == ShapeCase::RefuseQueued) return call.RefuseQueued(ReturnCode::NotEnoughGold);
    call.Succeed(account);
  });
  ASSERT_EQ(static_cast<bool>(answer), c.answered);
  if (answer) {
    EXPECT_TRUE(answer->IsLocal);
    EXPECT_EQ(answer->ReturnCode, c.code);
  } else {
    // The exception does not leave RunOffline: it becomes a log line made of the operation's name,
    // "_error" and the message.
    EXPECT_TRUE(Logged("SpendGold_error no such price"));
  }
  auto queue = DB::CallQueue();
  ASSERT_EQ(queue.size(), c.queued ? 1u : 0u);
  if (c.queued) {
    EXPECT_EQ(queue[0]->apiName, "api/pay/Spend/");
  }
  // Clears the cache first, since the record in memory may hold the reduced gold whatever was
  // saved.
  DB::ResetState();
  DB::LoadUserData();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->Gold, c.saved ? 25 : 40);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, EmulatedCallShapeTest,
    ::testing::Values(ShapeCase{"refused", ShapeCase::Refuse, true, ReturnCode::NotEnoughGold, false, false},
                      ShapeCase{"refusedQueued", ShapeCase::RefuseQueued, true, ReturnCode::NotEnoughGold, true, true},
                      ShapeCase{"applied", ShapeCase::Succeed, true, ReturnCode::OK, true, true},
                      ShapeCase{"failed", ShapeCase::Throw, false, ReturnCode::OK, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineDatabaseTest, OfflineModeOperationsAnswer641AndTouchNothing) {
  // The null request shows that the answer does not depend on what was sent.
  std::vector<int16_t> codes = {static_cast<int16_t>(DB::GetMailNews()->ReturnCode),
                                static_cast<int16_t>(DB::GetProfile()->ReturnCode),
                                static_cast<int16_t>(DB::GetLeaderboardCountry(3, "US")->ReturnCode),
                                static_cast<int16_t>(DB::AdsDoubleReward(nullptr)->ReturnCode)};
  for (int16_t code : codes) EXPECT_EQ(code, 641);
  EXPECT_TRUE(DB::GetPlayerOffer()->IsLocal);
  // No queue file and no account file: these operations neither record a call nor cause the
  // default account to be written.
  EXPECT_FALSE(fs::exists(File("Data5.dat")));
  EXPECT_FALSE(fs::exists(File("Data2.dat")));
}

TEST_F(OfflineDatabaseTest, TheProgressResetNeedsTheConfiguredCredentials) {
  DB::SetAdministrativeCredentials("admin-user", "admin-pass");
  Ref<RS::GetAccountResponseData> account = Account("Alice", 40);
  account->AccountInfo->ShoreHoldScore = 6;
  account->AccountInfo->Progress = NewMap<int32_t, int32_t>();
  account->AccountInfo->Progress->Add(6, 3);
  DB::SaveUserData(account, false);
  auto request = New<RQ::UpdateProcessAccountRequestData>();
  request->User = "admin-user";
  // Differs from the configured password only in the case of its first letter, so the comparison
  // must be case-sensitive.
  request->Pass = "Admin-pass";

  EXPECT_EQ(DB::UpdateProcessAccount(request)->ReturnCode, ReturnCode::InternalServerError);
  // A refused reset leaves the score at 6 and queues nothing; the accepted one below queues a
  // single call.
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->ShoreHoldScore, 6);
  EXPECT_TRUE(DB::CallQueue().empty());

  request->Pass = "admin-pass";
  EXPECT_EQ(DB::UpdateProcessAccount(request)->ReturnCode, ReturnCode::OK);
  auto queue = DB::CallQueue();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]->apiName, "api/data/UpdateZDProcessAccount/");
  // Reads the account back from the file, which proves that the reset was saved and not just made
  // in memory.
  ReloadAccount();
  EXPECT_EQ(DB::GetAccountResponseData->AccountInfo->ShoreHoldScore, 0);
  EXPECT_FALSE(DB::GetAccountResponseData->AccountInfo->Progress);
  // Unset credentials match nothing, not even empty ones.
  DB::SetAdministrativeCredentials("", "");
  request->User = "";
  request->Pass = "";
  EXPECT_EQ(DB::UpdateProcessAccount(request)->ReturnCode, ReturnCode::InternalServerError);
}

}  // namespace
