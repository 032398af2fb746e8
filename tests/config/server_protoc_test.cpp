// Cross-check of server record encodings with protoc and the emitted .proto: a wrong wire type
// shows as a numbered unknown field, a wrong value as a different text.
#include <gtest/gtest.h>

#include "tests/config/ProtocCheck.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using namespace config_test;
using config_test::ProtocDecode;

// Checks a nested account body against protoc's text output. The test is skipped where protoc is
// not installed, so a run without it proves nothing about these encodings.
TEST(ServerProtocTest, AccountBody) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  auto account = New<M::AccountInfo>("N", "", 2, 0);
  // This is 2^32 + 1. If the amount were cut to 32 bits it would print as 1.
  account->Cash = 4294967297LL;
  // The zero second argument is missing from the expected text, while -1 has to print with its
  // sign.
  account->Rank = New<M::Rank>(-1, 0, 3, 1000);
  account->UpdateNameRegion = NewList<int32_t>({0, 1});
  account->SubAmount = New<OrderedMap<Str, List<Ref<M::SubscriptionStatus>>>>();
  account->SubAmount->Add("p", NewList<Ref<M::SubscriptionStatus>>({New<M::SubscriptionStatus>(5, true)}));
  // A whole date prints as 18262 days with no scale, since the day unit is 0. The two dates left
  // unset print as value -1 with scale 15, the marker for the minimum date.
  account->LastTimeGetFreeGold = DateTime(2020, 1, 1);
  auto base = New<OrderedMap<int32_t, float>>();
  base->Set(2, 0.5f);
  auto body = New<Res::GetAccountResponseData>(
      account, nullptr, nullptr, nullptr, nullptr, nullptr,
      NewList<Ref<M::AccessoryInfo>>({New<M::AccessoryInfo>("o", 3, 0, 1, base, 4, 0)}));
  // protoc prints by field number and shows what is on the wire. The empty Region therefore
  // appears, as does the 0 in UpdateNameRegion, while the null sections of the body leave no text.
  EXPECT_EQ(ProtocDecode<Ref<Res::GetAccountResponseData>>(ConfigDataProtobufSerializer::Serialize(body)),
            R"(AccountInfo {
  NickName: "N"
  Region: ""
  Cash: 4294967297
  Level: 2
  Rank {
    RankWorld: -1
    RankFriend: 3
    RankPoint: 1000
  }
  LastTimeGetAdFreeCrate {
    value: -1
    scale: 15
  }
  LastTimeGetAdFreeGold {
    value: -1
    scale: 15
  }
  UpdateNameRegion: 0
  UpdateNameRegion: 1
  SubAmount {
    key: "p"
    value {
      Time: 5
      Get: true
    }
  }
  LastTimeGetFreeGold {
    value: 18262
  }
}
AccessoryInfos {
  ObjectID: "o"
  ItemID: 3
  Level: 1
  Base {
    key: 2
    value: 0.5
  }
  Quality: 4
}
)");
}

// Covers a derived mail record kept in a list of its base type, and a queued call whose request is
// stored as a dynamic object.
TEST(ServerProtocTest, PurchaseMailAndQueuedCall) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  auto reward = New<M::RewardItem>();
  reward->ItemId = 5;
  // Ninety seconds is not a whole number of minutes, so the life time is stored as 90 with scale
  // 3, the unit for seconds.
  auto mail = New<M::MailRewardIAP>("m", Str(), Str(), DateTime(), TimeSpan::FromSeconds(90), false, nullptr,
                                    NewList<Ref<M::RewardItem>>({reward}), "p", static_cast<E::PlatformType>(1), true,
                                    NewList<int32_t>({0, 3}));
  auto box = New<Res::GetMailNewsResponseData>(NewList<Ref<M::MailNews>>({mail}));
  // Each level of the class hierarchy is a message nested in its base: MailRewardIAP sits inside
  // MailReward, which sits inside the mail. The fields of a derived class must not appear at the
  // outer level.
  EXPECT_EQ(ProtocDecode<Ref<Res::GetMailNewsResponseData>>(ConfigDataProtobufSerializer::Serialize(box)),
            R"(Mails {
  MailObjectID: "m"
  TimeReceiveUTC {
    value: -1
    scale: 15
  }
  LifeTime {
    value: 90
    scale: 3
  }
  MailReward {
    Reward {
      ItemId: 5
    }
    WasRead: true
    Infos: 0
    Infos: 3
    MailRewardIAP {
      ProductID: "p"
      Platform: 1
    }
  }
}
)");

  auto call = New<M::LocalAPIData>(AnyObject(New<Req::BuyWeaponRequestData>(5, true)), "api/weapon/BuyWeapon/");
  // ObjectData holds the encoded request, printed by protoc as octal escapes: \010\005\020\001 is
  // 08 05 10 01, weapon 5 with the flag set. Type number 1 comes with the full type name because
  // this is its first use.
  EXPECT_EQ(ProtocDecode<Ref<M::LocalAPIData>>(ConfigDataProtobufSerializer::Serialize(call)),
            R"(reqData {
  NewTypeKey: 1
  TypeName: "Korvane.API.SharedData.Models.RequestData.BuyWeaponRequestData, SharedData, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
  ObjectData: "\010\005\020\001"
}
apiName: "api/weapon/BuyWeapon/"
)");
}

}  // namespace
