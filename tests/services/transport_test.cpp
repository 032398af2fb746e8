// gzip bodies, HTTP dates and query escaping: the formats the server calls are made of.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "base/Errors.h"
#include "engine/net/Gzip.h"
#include "engine/net/Http.h"
#include "engine/net/HttpDate.h"
#include "engine/net/HttpTransfer.h"
#include "tests/services/LoopbackServer.h"

namespace {

TEST(Gzip, RoundTripWithTheGzipHeaderAndLimits) {
  std::string text = "{\"Data\":\"\xc3\xa9t\xc3\xa9\"}";  // UTF-8 as it stands, no byte-order mark
  std::string packed = Gzip::Compress(text);
  ASSERT_GE(packed.size(), 10u);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
  EXPECT_EQ(static_cast<unsigned char>(packed[2]), 0x08) << "deflate";
  EXPECT_EQ(Gzip::Decompress(packed, 1 << 20), text);

  std::string big(100000, 'x');  // inflates through many 4096-byte blocks
  EXPECT_EQ(Gzip::Decompress(Gzip::Compress(big), big.size()), big);
  EXPECT_THROW(Gzip::Decompress(Gzip::Compress(big), big.size() - 1), InvalidDataError) << "past the limit";
  EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() - 9), 1 << 20), InvalidDataError) << "cut";
  EXPECT_THROW(Gzip::Decompress("{\"Data\":1}", 1 << 20), InvalidDataError) << "not gzip";
  std::string corrupt = packed;
  corrupt[12] ^= 0x55;
  EXPECT_THROW(Gzip::Decompress(corrupt, 1 << 20), InvalidDataError);
}

TEST(HttpDate, TheThreeFormsAndWhatIsRefused) {
  DateTime expected(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc);
  struct Case {
    const char* text;
    std::optional<DateTime> want;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", expected},
      {"Sunday, 06-Nov-94 08:49:37 GMT", expected},
      {"Sun Nov  6 08:49:37 1994", expected},
      {"Thu, 01 Jan 2026 00:00:00 GMT", DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc)},
      {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},
      {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
      {"2026-01-01T00:00:00Z", std::nullopt},
      {"", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT trailing", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> got = HttpDate::Parse(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(got->Ticks(), c.want->Ticks()) << c.text;
      EXPECT_EQ(got->Kind(), DateTimeKind::Utc);
    }
  }
}

TEST(Http, QueryValuesArePercentEncoded) {
  EXPECT_EQ(Http::EscapeQueryValue("abc-_.~XYZ09"), "abc-_.~XYZ09");
  EXPECT_EQ(Http::EscapeQueryValue("a b&c=d/e?f#g+h"), "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh");
  EXPECT_EQ(Http::EscapeQueryValue("\xc3\xa9"), "%C3%A9");
}

TEST(Http, OnlyHttpAndHttpsAreFollowed) {
  HttpCall call;
  call.url = "file:///etc/hostname";
  HttpReply reply = Http::Send(call);
  EXPECT_FALSE(reply.received);
  EXPECT_TRUE(reply.body.empty());
  EXPECT_FALSE(reply.error.empty());
}

// A server that has the request and never answers: cancelling ends the exchange at once as not
// received (not after the 60 s time-out), and a stop that is already set sends nothing. The call's
// own stop and the calling thread's scope work alike.
TEST(Http, ACancelledExchangeEndsWithoutAnAnswer) {
  for (bool scoped : {false, true}) {
    SCOPED_TRACE(scoped ? "the thread's scope" : "the call's own stop");
    services_test::LoopbackServer server;
    services_test::HeldAnswers held;
    server.On("/held", held.Script());
    auto cancel = std::make_shared<HttpCancel>();
    HttpCall call;
    call.url = server.Url("/held");
    if (!scoped) call.cancel = cancel;
    HttpReply reply;
    std::thread caller([&] {
      std::optional<Http::CancelScope> scope;
      if (scoped) scope.emplace(cancel);
      reply = Http::Send(call);
    });
    ASSERT_TRUE(held.WaitForHeld(1));
    cancel->Cancel();
    caller.join();
    EXPECT_FALSE(reply.received);
    EXPECT_EQ(reply.error, "cancelled");
    EXPECT_TRUE(reply.body.empty());

    // Already cancelled: no request leaves.
    std::thread again([&] {
      std::optional<Http::CancelScope> scope;
      if (scoped) scope.emplace(cancel);
      reply = Http::Send(call);
    });
    again.join();
    EXPECT_EQ(reply.error, "cancelled");
    EXPECT_EQ(server.Requests().size(), 1u);
    held.Release();
  }
  // Outside any scope a call without a stop is not cancelled by one it never held.
  services_test::LoopbackServer server;
  server.On("/ok", [](auto&, auto& res) { res.set_content("fine", "text/plain"); });
  auto cancel = std::make_shared<HttpCancel>();
  cancel->Cancel();
  { Http::CancelScope scope(cancel); }
  HttpCall call;
  call.url = server.Url("/ok");
  HttpReply reply = Http::Send(call);
  EXPECT_TRUE(reply.Succeeded()) << reply.error;
  EXPECT_EQ(reply.body, "fine");
}

// An exchange on its own thread counts as in flight from its start until its outcome is stored,
// however it ends: answered, or refused before a request leaves.
TEST(HttpTransfer, CountsAsInFlightUntilItsOutcomeIsStored) {
  const int before = HttpTransfer::InFlight();
  services_test::LoopbackServer server;
  services_test::HeldAnswers held;
  server.On("/held", held.Script());
  HttpCall call;
  call.url = server.Url("/held");
  std::shared_ptr<HttpTransfer> answered = HttpTransfer::Start(call);
  ASSERT_TRUE(held.WaitForHeld(1));
  EXPECT_EQ(HttpTransfer::InFlight(), before + 1);
  HttpCall refused;
  refused.url = "file:///etc/hostname";
  std::shared_ptr<HttpTransfer> failed = HttpTransfer::Start(refused);
  while (!failed->IsDone()) std::this_thread::yield();
  held.Release();
  while (!answered->IsDone()) std::this_thread::yield();
  answered.reset();
  failed.reset();
  EXPECT_EQ(HttpTransfer::InFlight(), before);
}

}  // namespace
