// The request and response envelopes of the server API's JSON calls, in the forms the server
// writes and reads.
#include <gtest/gtest.h>

#include "config/gen/Records.h"
#include "services/ApiEnvelopes.h"

using namespace Korvane::API::SharedData::Models::Core;
using Korvane::API::SharedData::Enums::ReturnCode;
using Korvane::ConfigData::Models::RewardItem;
using ser::serializer_detail::JParse;

namespace {

TEST(ApiEnvelopes, ResponsesAsTheServerWritesThem) {
  // Data is absent here while Message is an explicit null, and both must read as null. A refusal
  // such as 628 thus needs no Data key.
  auto gold = HttpResponse<Ref<RewardItem>>::FromJson(JParse(R"({"ReturnCode":628,"Message":null})"));
  EXPECT_EQ(gold.ReturnCode, ReturnCode::NotEnoughGold);
  EXPECT_TRUE(gold.Data.IsNull());
  EXPECT_TRUE(gold.Message.IsNull());
  EXPECT_FALSE(gold.IsLocal);

  auto unknown = HttpResponse<AnyObject>::FromJson(JParse(R"({"returncode":650,"message":"later","IsLocal":true})"));
  EXPECT_EQ(static_cast<int16_t>(unknown.ReturnCode), 650) << "a code outside the list keeps its number";
  EXPECT_EQ(unknown.Message, "later") << "keys match without regard to case";
  EXPECT_FALSE(unknown.IsLocal) << "a server answer is never local";

  // Case is ignored inside the nested record too, as itemid fills ItemId. Members the client
  // doesn't know, FutureField in the record and Extra beside it, are skipped instead of failing
  // the read.
  auto reward = HttpResponse<Ref<RewardItem>>::FromJson(
      JParse(R"({"ReturnCode":200,"Data":{"itemid":7,"Quantity":3,"FutureField":1},"Extra":[]})"));
  EXPECT_EQ(reward.ReturnCode, ReturnCode::OK);
  // ASSERT ends the test here on a null Data, before the lines below dereference it.
  ASSERT_FALSE(reward.Data.IsNull());
  EXPECT_EQ(reward.Data->ItemId, 7);
  EXPECT_EQ(reward.Data->Quantity, 3);

  EXPECT_THROW(HttpResponse<AnyObject>::FromJson(JParse(R"({"ReturnCode":"OK"})")), ser::JsonError);
  // The code is held in 16 bits, so 40000 is above the maximum of 32767 and must throw; a plain
  // narrowing would give -25536.
  EXPECT_THROW(HttpResponse<AnyObject>::FromJson(JParse(R"({"ReturnCode":40000})")), ser::JsonError);
  EXPECT_THROW(HttpResponse<AnyObject>::FromJson(JParse("[]")), ser::JsonError);
}

TEST(ApiEnvelopes, RequestsAsTheServerReadsThem) {
  HttpRequest<Bytes> bytes(NewBytes({1, 2, 3, 4}));
  EXPECT_EQ(bytes.ToJson().dump(), R"({"Data":"AQIDBA=="})");
  // Empty and null arrays stay distinct on the wire: zero bytes become an empty string, no array
  // becomes null.
  EXPECT_EQ(HttpRequest<Bytes>(NewBytes({})).ToJson().dump(), R"({"Data":""})");
  EXPECT_EQ(HttpRequest<Bytes>().ToJson().dump(), R"({"Data":null})");

  auto item = New<RewardItem>();
  item->ItemId = 5;
  auto text = HttpRequest<Ref<RewardItem>>(item).ToJson().dump();
  // With start position 0, rfind can match only at the beginning, so this is a prefix check.
  EXPECT_EQ(text.rfind(R"({"Data":{)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("ItemId":5)"), std::string::npos) << "members keep their declared names: " << text;
  EXPECT_EQ(text.find("$type"), std::string::npos) << text;

  HttpResponse<Ref<RewardItem>> local(ReturnCode::OfflineMode, Str(), nullptr);
  EXPECT_EQ(local.ReturnCode, ReturnCode::OfflineMode);
  EXPECT_FALSE(local.IsLocal) << "the offline database marks its answers itself";
}

}  // namespace
