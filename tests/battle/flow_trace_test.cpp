// The battle trace: stable lines for every event, position samples on the 0.25 s grid of game
// time, nothing while off, a file a reader gets back.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/scene/BattleTraceReader.h"

namespace battle_test {
namespace {

// The trace is static state, so a test that starts one also stops it before it ends, and nothing
// of it runs on into the next test.
class TraceTest : public BattleFixture {
 protected:
  // The caller keeps its own reference to the sink, so the lines can still be read after Stop has
  // ended the trace.
  std::shared_ptr<MemoryTraceSink> Start() {
    auto sink = std::make_shared<MemoryTraceSink>();
    BattleTrace::Start(sink);
    return sink;
  }
};

TEST_F(TraceTest, EveryEventIsOneStableLine) {
  auto sink = Start();
  // The calls below do not advance game time, so each of their lines carries the stamp 0.500
  // reached here.
  RunSeconds(0.5f);
  BattleTrace::Spawn(7, 0, 11, "enemy_rifleman", {1, 0, -2.5f}, 180, 2);
  // The second corner's x of -0.0001 rounds to zero at three decimals and must print as 0.000: a
  // -0.000 would break the comparison of whole lines.
  BattleTrace::Path(7, {-12, 0, 35}, "complete", {{1, 0, -2.5f}, {-0.0001f, 0, 20}, {-12, 0, 35}});
  BattleTrace::Shot(false, 7, {1, 1.5f, -2.5f}, {0, 9.5f, 0});
  BattleTrace::PlayerDamage(7, 3, 997);
  // The first argument picks the shooter: true writes "by":"player", false above writes
  // "by":"bot".
  BattleTrace::Shot(true, 0, {0, 9.5f, 0}, {1, 1.65f, -2.5f});
  BattleTrace::Hit(7, "head", 150, 0, "player");
  BattleTrace::Kill(7, 0, "player");
  BattleTrace::Hide(7);
  BattleTrace::Reuse(7, 0, 12, "enemy_officer", {2.25f, 0, 1.0f / 3});
  BattleTrace::Round(1, "start");
  // The quote and the line break must come out escaped, or one event would spread over two lines
  // of the file. The number -1e-9 checks the lost minus sign again, here for a free field.
  BattleTrace::Emit(BattleTrace::Line("note").Text("text", "a \"quoted\"\nline").Bool("ok", true).Num("n", -1e-9));
  BattleTrace::Stop();
  const std::vector<std::string> expected = {
      R"({"t":0.500,"ev":"spawn","id":7,"kind":0,"stat":11,"template":"enemy_rifleman","p":[1.000,0.000,-2.500],"yaw":180.000,"house":2})",
      R"({"t":0.500,"ev":"path","id":7,"dest":[-12.000,0.000,35.000],"status":"complete","corners":[[1.000,0.000,-2.500],[0.000,0.000,20.000],[-12.000,0.000,35.000]]})",
      R"({"t":0.500,"ev":"shot","by":"bot","id":7,"from":[1.000,1.500,-2.500],"to":[0.000,9.500,0.000]})",
      R"({"t":0.500,"ev":"damage","id":7,"amount":3,"health":997})",
      R"({"t":0.500,"ev":"shot","by":"player","id":0,"from":[0.000,9.500,0.000],"to":[1.000,1.650,-2.500]})",
      R"({"t":0.500,"ev":"hit","id":7,"zone":"head","damage":150,"health":0,"by":"player"})",
      R"({"t":0.500,"ev":"kill","id":7,"kind":0,"by":"player"})",
      R"({"t":0.500,"ev":"hide","id":7})",
      R"({"t":0.500,"ev":"reuse","id":7,"kind":0,"stat":12,"template":"enemy_officer","p":[2.250,0.000,0.333]})",
      R"({"t":0.500,"ev":"round","round":1,"state":"start"})",
      R"({"t":0.500,"ev":"note","text":"a \"quoted\"\nline","ok":true,"n":0.000})",
  };
  // Two position samples fell in the half second before the events.
  ASSERT_EQ(sink->lines.size(), expected.size() + 2);
  // Comparing whole strings pins the order of the keys and the three decimals as well as the
  // values.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sink->lines[i + 2], expected[i]);
  // Off again: nothing is written.
  BattleTrace::Kill(7, 0, "player");
  EXPECT_FALSE(BattleTrace::On());
  EXPECT_EQ(sink->lines.size(), expected.size() + 2);
}

TEST_F(TraceTest, PositionsAreSampledEveryQuarterSecondOfGameTime) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  auto sink = Start();
  // Object 12 is tracked before 3, yet the samples list 3 first: the order is by id, not by
  // registration.
  BattleTrace::Track(12, b->GetTransform());
  BattleTrace::Track(3, a->GetTransform());
  a->GetTransform()->SetPosition({1, 0, 2});
  RunSeconds(0.25f);
  b->GetTransform()->SetPosition({-4, 0, 8.5f});
  RunSeconds(0.25f);
  // Two ways out of the samples: 12 is untracked, while 3 only loses its object and is never
  // untracked. The sample at 0.750 is still written, with an empty list.
  BattleTrace::Untrack(12);
  EngineObject::Destroy(a);
  RunSeconds(0.25f);
  // Paused: game time stands still, so no sample falls due.
  Time::SetTimeScale(0);
  RunSeconds(1);
  Time::SetTimeScale(1);
  RunSeconds(0.25f);
  // A long frame covering three quarters gives one sample, and the next stays on the grid.
  engine.Step(0.75f);
  // The long step went from 1.0 to 1.75 over the grid points 1.25, 1.5 and 1.75 and gave one line
  // stamped 1.750. The next point is 2.0, a quarter second on.
  RunSeconds(0.25f);
  BattleTrace::Stop();
  std::vector<std::string> samples;
  for (const std::string& line : sink->lines)
    if (line.find("\"ev\":\"pos\"") != std::string::npos) samples.push_back(line);
  EXPECT_EQ(samples, (std::vector<std::string>{
                         R"({"t":0.250,"ev":"pos","bots":[[3,1.000,0.000,2.000],[12,0.000,0.000,0.000]]})",
                         R"({"t":0.500,"ev":"pos","bots":[[3,1.000,0.000,2.000],[12,-4.000,0.000,8.500]]})",
                         R"({"t":0.750,"ev":"pos","bots":[]})",
                         R"({"t":1.000,"ev":"pos","bots":[]})",
                         R"({"t":1.750,"ev":"pos","bots":[]})",
                         R"({"t":2.000,"ev":"pos","bots":[]})",
                     }));
}

TEST_F(TraceTest, AFileTraceReadsBackAndABrokenLineIsNamed) {
  const std::string path = (Persistent() / "trace.jsonl").string();
  BattleTrace::Start(std::make_shared<FileTraceSink>(path));
  BattleTrace::Round(0, "start");
  BattleTrace::Kill(4, 2, "explosion");
  BattleTrace::Stop();
  const std::vector<TraceEvent> events = BattleTraceReader::ReadFile(path);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].ev, "kill");
  EXPECT_EQ(events[1].data["by"], "explosion");
  // No frame has run in this test, so game time is still 0.
  EXPECT_DOUBLE_EQ(events[1].t, 0);

  std::ofstream(path, std::ios::app) << "{\"ev\":\"kill\"}\n";
  try {
    // A plain try block instead of EXPECT_THROW, because the message is checked too.
    BattleTraceReader::ReadFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const InvalidDataError& e) {
    EXPECT_NE(std::string(e.what()).find("trace line 3 is not an event"), std::string::npos) << e.what();
  }
  EXPECT_THROW(BattleTraceReader::ReadFile((Persistent() / "none.jsonl").string()), IOError);
  // The missing parent folder is not created: the constructor itself throws, before any event is
  // written.
  EXPECT_THROW(FileTraceSink((Persistent() / "no" / "dir.jsonl").string()), IOError);
}

}  // namespace
}  // namespace battle_test
