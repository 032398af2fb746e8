// The hub's JSON reader reads every text as the JSON library does: the plain texts it reads itself
// and everything else, malformed text included, which it leaves to the library. Values compare
// with their kinds (a signed 1 is not an unsigned 1).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "social/hub/HubConnection.h"
#include "social/hub/HubJson.h"
#include "tests/social/SameJson.h"

namespace {

using Json = nlohmann::json;

Json Read(const std::string& text) {
  return hub_json::Read(text, HubConnection::kMaxFrameBytes, HubConnection::kMaxJsonDepth);
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(HubJson, EveryTextReadsAsTheLibraryReadsIt) {
  const std::string texts[] = {
      // plain frames
      R"({"C":"10","M":[{"H":"ChatHub","M":"ReceiveChatMessage","A":["CgVhY2MtMRABGghQbGF5ZXIgMQ=="]}]})",
      "{}",
      "[]",
      R"({"C":"d-1,2|3","S":1,"M":[]})",
      R"({"I":"0"})",
      R"({"I":3,"R":true,"E":null})",
      " \t\n\r{ \"a\" : [ 1 , true , false , null , \"\" , { } , [ ] ] } \r\n",
      R"({"a":1,"a":"two"})",
      R"(["\"\\\/\b\f\n\r\t", "a\u007fb"])",
      // numbers: integers of either sign, zero, the longest read here and past it, fractions
      "0",
      "-0",
      "-12",
      "123456789012345678",
      "-123456789012345678",
      "1234567890123456789",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775809",
      "1.5",
      "-0.0",
      "1e3",
      "-1E-2",
      "[1.25,2]",
      // strings the library reads: \u escapes, UTF-8
      R"("\u00e9")",
      R"("\ud83d\ude00")",
      "\"\xc3\xa9t\xc3\xa9\"",
      R"({"\u0041":1})",
      // a byte-order mark
      "\xef\xbb\xbf{}",
      // malformed
      "",
      "  ",
      "{",
      "}",
      "[1,]",
      "{\"a\":1,}",
      "[1 2]",
      "{\"a\" 1}",
      "{1:2}",
      "{\"a\":}",
      "tru",
      "nulll",
      "truefalse",
      "{} {}",
      "/*c*/{}",
      "01",
      "-",
      "1.",
      ".5",
      "1e",
      "+1",
      "\"unterminated",
      "\"a\x01b\"",
      "\"\\x\"",
      "\"\\u12\"",
      R"("\ud800")",
      "\"\xc3\x28\"",
      "\"\xff\"",
      "[\"a\"]x",
      "nan",
      "[-]",
      // nesting up to the limit
      Nested(HubConnection::kMaxJsonDepth),
      "{\"a\":" + Nested(HubConnection::kMaxJsonDepth - 1) + "}",
  };
  for (const std::string& text : texts) {
    const Json library = Json::parse(text, nullptr, false);
    const Json ours = Read(text);
    EXPECT_TRUE(SameJson(ours, library)) << text << "\n ours: " << (ours.is_discarded() ? "discarded" : ours.dump())
                                         << "\n library: " << (library.is_discarded() ? "discarded" : library.dump());
  }
}

TEST(HubJson, TextsPastTheLimitsAreRefused) {
  // Past the nesting limit, even where the library would read it.
  for (const std::string& text :
       {Nested(HubConnection::kMaxJsonDepth + 1), "{\"a\":" + Nested(HubConnection::kMaxJsonDepth) + "}",
        "[\"]\"," + Nested(HubConnection::kMaxJsonDepth) + "]"})
    EXPECT_TRUE(Read(text).is_discarded()) << text;
  // Past the frame's size.
  const std::string payload(HubConnection::kMaxFrameBytes, 'A');
  EXPECT_TRUE(Read("\"" + payload.substr(2) + "\"").is_string());
  EXPECT_TRUE(Read("\"" + payload + "\"").is_discarded());
}

}  // namespace
