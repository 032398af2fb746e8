/*
 * Checks the general helpers: time texts, Unix time, string limits, random picks, positions, child
 * objects, interface setters, quest bots, currency cultures, cloning and sorting by distance. The
 * time tests first fix the clock they measure against, and the scene tests keep a local Engine
 * alive while they work. The clock, the random source, the log handler and the kept currency
 * culture are shared beyond a single test, so the order of calls matters wherever they are used.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/text/Localization.h"
#include "engine/ui/Ui.h"
#include "framework/MainLoopClock.h"
#include "framework/VMF_Helper.h"

namespace fs = std::filesystem;
using namespace VMF_Helper;

namespace {

// The server clock stands at `now` (the game clock stands still outside an engine frame).
void ServerClockAt(DateTime now) {
  // The game clock is set before the server time, so that no value left by an earlier test is in
  // force when the server time is given.
  MainLoopClock::CurrentTime.store(0);
  MainLoopClock::SetServerTime(now);
}

TEST(VMF_Helper, DurationTexts) {
  // Hours do not wrap at a day and seconds are dropped: 93780 s is 26 hours (93600 s) plus 180 s,
  // hence 3M. A negative time carries its sign in both parts.
  const std::pair<float, const char*> format[] = {
      {93780, "26H 3M"}, {59, "0H 0M"}, {86400, "24H 0M"}, {-3900, "-1H -5M"}};
  for (auto [s, text] : format) EXPECT_EQ(GetTimeFormat(s), text) << s;
  // This clock does wrap at a day: 90000 - 86400 leaves 3600 s, shown as 01:00:00.
  const std::pair<int32_t, const char*> clock[] = {
      {59, "00:00:59"}, {3600, "01:00:00"}, {86400, "00:00:00"}, {90000, "01:00:00"}, {3725, "01:02:05"}};
  for (auto [s, text] : clock) EXPECT_EQ(ToTime(s), text) << s;
  // Minutes run on past 59 instead of turning into hours: 3725 = 62 * 60 + 5. Negative times are
  // shown as zero.
  const std::pair<int32_t, const char*> level[] = {{59, "00:59"},  {60, "01:00"},   {-1, "00:00"},
                                                   {-61, "00:00"}, {3725, "62:05"}, {6000, "100:00"}};
  for (auto [s, text] : level) EXPECT_EQ(UpdateLevelTimer(s), text) << s;
}

TEST(VMF_Helper, TimeAgoAtItsBoundaries) {
  Engine engine;
  DateTime now(2026, 3, 1, 12, 0, 0);
  ServerClockAt(now);
  // The next larger unit takes over only once a limit is passed, and up to hours the number is
  // that unit's part of the time: 60 s reads 0s, 61 s reads 1m. A time ahead of the server clock,
  // the negative spans here, reads 0s.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromSeconds(-30), "0s ago"},  {TimeSpan::FromSeconds(-0.5), "0s ago"},
      {TimeSpan::FromSeconds(45), "45s ago"},  {TimeSpan::FromSeconds(60), "0s ago"},
      {TimeSpan::FromSeconds(61), "1m ago"},   {TimeSpan::FromMinutes(60), "0m ago"},
      {TimeSpan::FromMinutes(90), "1h ago"},   {TimeSpan::FromHours(24), "0h ago"},
      {TimeSpan::FromHours(25), "1d ago"},     {TimeSpan::FromDays(30), "30d ago"},
      {TimeSpan::FromDays(40), "1months ago"}, {TimeSpan::FromDays(365), "12months ago"},
      {TimeSpan::FromDays(400), "1years ago"}, {TimeSpan::FromDays(800), "2years ago"},
  };
  for (auto [ago, text] : cases) EXPECT_EQ(TimeAgo(now - ago), text) << ago.TotalSeconds();
}

// The texts come from the packaged catalogue; an untranslated "ui_ago" reads as its key.
TEST(VMF_Helper, TimeAgo2ThroughTheCatalogue) {
  // The process id keeps runs at the same time out of each other's directory, and remove_all
  // clears what an earlier run with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("shorehold_helper_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The stream lives in a block of its own, so the file is flushed and closed before it is read.
    std::ofstream tsv(dir / "localization.tsv");
    // The first column is the key and each further one a language. Two cells are left empty:
    // English for "{0}s ago" and German for "greeting".
    tsv << "Key\tEnglish {United States}\tGerman\n"
        << "ui_ago\t{0} ago\tvor {0}\n"
        << "{0}s ago\t\tvor {0}s\n"
        << "greeting\tHello\t\n";
  }
  {
    Engine engine;
    Application::SetPackagedDataPath(dir.string());
    DateTime now(2026, 3, 1, 12, 0, 0);
    ServerClockAt(now);
    // The duration text is built first and then put in place of {0}: 93780 s gives "26H 3M".
    EXPECT_EQ(TimeAgo2(now - TimeSpan::FromSeconds(93780)), "26H 3M ago");
    // An empty cell falls back to the English text.
    EXPECT_EQ(TimeAgo(now - TimeSpan::FromSeconds(5)), "5s ago");
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(TimeAgo2(now - TimeSpan::FromMinutes(61)), "vor 1H 1M");
    EXPECT_EQ(TimeAgo(now - TimeSpan::FromSeconds(5)), "vor 5s");
    // The empty German cell is not filled from the English column: GetI2 returns the key, just as
    // it does for a key the catalogue lacks.
    EXPECT_EQ(GetI2("greeting"), "greeting");
    EXPECT_EQ(GetI2("no such key"), "no such key");
    // English is the first language, and choosing it again keeps German from staying selected
    // after this block.
    Localization::SetCurrentLanguage(Localization::Languages().front());
    EXPECT_EQ(GetI2("greeting"), "Hello");
  }
  {
    // Without a catalogue "ui_ago" is its own key.
    Engine engine;
    // This directory is never created, so there is no catalogue to find.
    Application::SetPackagedDataPath((dir / "none").string());
    EXPECT_EQ(TimeFormat::ago(), "ui_ago");
    EXPECT_EQ(TimeFormat::years_ago(), "{0}years ago");
  }
  fs::remove_all(dir);
}

TEST(VMF_Helper, UnixTimeAndClickGuard) {
  EXPECT_EQ(UnixTimestampFromDateTime(DateTime(1970, 1, 1, 0, 0, 1, 999)), 1);
  // Half a second before the epoch gives 0, not -1: the fraction is cut off towards zero.
  EXPECT_EQ(UnixTimestampFromDateTime(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc)), 0);
  DateTime t = TimeFromUnixTimestamp(1'700'000'000);
  EXPECT_EQ(UnixTimestampFromDateTime(t), 1'700'000'000);
  EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
  // A time past the range of DateTime throws instead of wrapping round.
  EXPECT_THROW(TimeFromUnixTimestamp(INT64_MAX / 2), ArgumentOutOfRangeError);
  float time = 0;
  std::vector<bool> refused;
  // With a gap of 0.5, the click at 10.3 is refused (0.3 after the first) and the one at 10.9 is
  // accepted.
  for (float clock : {10.0f, 10.3f, 10.9f, 11.2f}) {
    MainLoopClock::CurrentTime.store(clock);
    refused.push_back(CheckTimeClicked(time, 0.5f));
  }
  EXPECT_EQ(refused, (std::vector<bool>{false, true, false, true}));
  // The refused click at 11.2 has stored its time as well, so a refusal also restarts the wait.
  EXPECT_FLOAT_EQ(time, 11.2f);
  MainLoopClock::CurrentTime.store(0);
}

TEST(VMF_Helper, LimitLengthCountsUtf16Units) {
  EXPECT_EQ(LimitLength("abcdef", 3), "abc");
  EXPECT_EQ(LimitLength("abc", 3), "abc");
  // The é counts as one unit although it takes two bytes in UTF-8.
  EXPECT_EQ(LimitLength("héllo", 2), "hé");
  // An astral character is two units and is never cut in half.
  EXPECT_EQ(LimitLength("a\U0001F600b", 3), "a\U0001F600");
  // The a leaves room for one unit, so the two-unit character is dropped whole.
  EXPECT_EQ(LimitLength("a\U0001F600b", 2), "a");
  // A null string throws here, whereas ToSafeString below turns null into an empty text.
  EXPECT_THROW(LimitLength(Str(), 3), NullReferenceError);
  EXPECT_EQ(ToSafeString(Str()), "");
  EXPECT_EQ(ToSafeString(Ref<int>()), "");
  EXPECT_EQ(ToSafeString(New<int>(7)), "7");
  EXPECT_TRUE(InBounds(0, 1));
  // The upper bound is exclusive: with a size of 1, only index 0 is inside.
  EXPECT_FALSE(InBounds(1, 1));
  EXPECT_FALSE(InBounds(-1, 5));
}

TEST(VMF_Helper, PickRandomGivesDistinctElements) {
  Rand().Seed(5);
  auto values = NewList<int>({1, 2, 3, 4, 5});
  // Asked for all five or more, one is left out.
  for (auto [ask, size] : {std::pair{3, 3}, {4, 4}, {5, 4}, {9, 4}}) {
    List<int> picked = PickRandom(values, ask);
    std::set<int> distinct(picked->begin(), picked->end());
    EXPECT_EQ(picked->size(), static_cast<size_t>(size)) << ask;
    // The source values all differ, so a set smaller than the list would mean that an element was
    // picked twice.
    EXPECT_EQ(distinct.size(), picked->size());
  }
  auto array = NewArray<int>({7, 8});
  EXPECT_EQ(PickRandom(array, 1)->size(), 1u);
  EXPECT_EQ(PickRandom(values, 0)->size(), 0u);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(PickRandom(values));
  EXPECT_EQ(seen.size(), 5u);
  // Without a count one element must be returned, which an empty list cannot supply.
  EXPECT_THROW(PickRandom(NewList<int>()), ArgumentOutOfRangeError);
  std::set<int32_t> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(VMF_Helper::Random(3, 6));
  // The lower bound can be drawn and the upper cannot; equal bounds, as below, give that value.
  EXPECT_EQ(drawn, (std::set<int32_t>{3, 4, 5}));
  EXPECT_EQ(VMF_Helper::Random(4, 4), 4);
}

TEST(VMF_Helper, PositionsAroundAPoint) {
  Vector3 p{5, 7, -3};
  List<Vector3> one = GetPositionAroundObjects(1, p, 0);
  ASSERT_EQ(one->size(), 1u);
  // A single object stands exactly on the point.
  EXPECT_EQ((*one)[0], p);
  List<Vector3> three = GetPositionAroundObjects(3, p, 0);
  ASSERT_EQ(three->size(), 3u);
  for (Vector3 q : *three) {
    EXPECT_FLOAT_EQ(q.y, 7);
    // Several objects keep the height of the point and spread over the ground plane at most 2
    // units away; the small excess allows for float rounding.
    EXPECT_LE(Vector2(q.x - p.x, q.z - p.z).Magnitude(), 2.0001f);
  }
  for (int i = 0; i < 50; ++i) {
    Vector2 c = RandomOnUnitCircle2(3);
    // The zero vector is let through because it has no direction to scale; any other result has
    // length 3.
    if (c != Vector2::Zero()) {
      EXPECT_NEAR(c.Magnitude(), 3, 1e-4f);
    }
  }
}

TEST(VMF_Helper, RandomPointOnTheNavigationMesh) {
  Engine engine;
  Vector3 result;
  EXPECT_FALSE(RandomPoint({0, 0, 0}, 10, result));
  // A failed search still writes to the output, so callers must go by the returned bool and not by
  // an untouched result.
  EXPECT_EQ(result, Vector3(0, -1, 0));
  NavMeshBuildSettings settings;
  NavMeshBuildSource ground{Mesh::Plane({20, 20}), NavMeshArea::Walkable};
  ASSERT_TRUE(NavMeshBuilder::Build(settings, {ground}).ok);
  // 5 units above the ground: found once the radius reaches 5.
  ASSERT_TRUE(RandomPoint({2, 5, 3}, 0, result));
  EXPECT_NEAR(result.x, 2, 0.3f);
  EXPECT_NEAR(result.y, 0, 0.3f);
  // From 40 units up no point is found, even with 100 as the second argument.
  EXPECT_FALSE(RandomPoint({0, 40, 0}, 100, result));
  NavMeshBuilder::Remove(0);
}

TEST(VMF_Helper, ChildOperations) {
  Engine engine;
  auto parent = GameObject::Create("p");
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, parent->GetTransform());
  Ref<Transform> t = parent->GetTransform();
  ActiveChil(t, "b");
  // Activating one child by name switches its siblings off: three active children become one.
  EXPECT_EQ(ChildCountActive(t), 1);
  EXPECT_TRUE(t->GetChild(1)->GetGameObject()->ActiveSelf());
  // Disable turns off the children and hands back the same transform, so calls can be chained.
  EXPECT_EQ(Disable(t), t);
  EXPECT_EQ(ChildCountActive(t), 0);
  t->GetChild(0)->SetLocalPosition({1, 2, 3});
  ResetChild(t);
  EXPECT_EQ(t->GetChild(0)->LocalPosition(), Vector3::Zero());
  Clear(t);
  // The children are counted after an engine step, by which time their removal has taken effect.
  engine.Step();
  EXPECT_EQ(t->ChildCount(), 0);
  // Absent nodes are no-ops.
  EXPECT_EQ(ChildCountActive(nullptr), 0);
  EXPECT_EQ(Clear(nullptr), nullptr);
}

TEST(VMF_Helper, NullSafeUiSettersLogTheirErrors) {
  Engine engine;
  std::vector<std::string> errors;
  // The handler writes to a local vector by reference, so the previous one must be back before
  // this test ends; that happens ahead of the first check.
  Debug::Handler previous = Debug::SetHandler([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  AddListener(nullptr, UiCall<>());
  RemoveAllListeners(nullptr);
  SetText(nullptr, "x");
  SetSprite(nullptr, nullptr);
  SetSizeDelta(nullptr, 3);
  SetActive(nullptr, true);
  SetTransparency(nullptr, 0.5f);
  Debug::SetHandler(previous);
  // Seven calls are made on null but five messages arrive: SetActive and SetTransparency pass over
  // null silently.
  EXPECT_EQ(errors, (std::vector<std::string>{"AddListener extension error !", "RemoveAllListeners extension error !",
                                              "SetText extension error !", "SetSprite extension error !",
                                              "SetSizeDelta extension error !"}));
  Ref<GameObject> g = RectTransform::Create("label");
  auto text = g->AddComponent<Text>();
  text->Rect()->SetSizeDelta({10, 20});
  SetSizeDelta(text, 300);
  // Only the width changes; the height stays at 20.
  EXPECT_EQ(text->Rect()->SizeDelta(), Vector2(300, 20));
  SetText(text, "hi");
  EXPECT_EQ(text->GetText(), "hi");
  text->color = Color(0.2f, 0.4f, 0.6f, 1);
  SetTransparency(text, 0.25f);
  EXPECT_EQ(text->color, Color(0.2f, 0.4f, 0.6f, 0.25f));
  SetActive(text, false);
  // Switching a component off this way deactivates its whole game object.
  EXPECT_FALSE(g->ActiveSelf());
  RectTransform* rt = text->Rect();
  // The innermost call runs first and each returns the rect for the next. The values are insets
  // from the edges, so left and bottom go into OffsetMin as they are, while right and top go into
  // OffsetMax negated.
  Top(Bottom(Right(Left(rt, 1), 2), 3), 4);
  EXPECT_EQ(rt->OffsetMin(), Vector2(1, 3));
  EXPECT_EQ(rt->OffsetMax(), Vector2(-2, -4));
}

TEST(VMF_Helper, BotTypeForQuest) {
  // The ids of a kind are not one unbroken range: 11 and 80 both give 81, while 12 gives 0. Zero,
  // negative ids and 176 give 0 too.
  const std::pair<int32_t, int32_t> cases[] = {{1, 80},  {10, 80}, {11, 81}, {80, 81}, {23, 82},  {26, 82},
                                               {88, 82}, {35, 83}, {86, 83}, {99, 84}, {146, 84}, {175, 84},
                                               {12, 0},  {0, 0},   {-5, 0},  {176, 0}};
  for (auto [id, kind] : cases) EXPECT_EQ(GetBotTypeForQuest(id), kind) << id;
}

// The first culture found is kept for every later code; an unknown code keeps nothing.
TEST(VMF_Helper, CurrencyCultureIsFoundOnceAndKept) {
  // This must come first: once a culture has been kept, the unknown code would be answered with it
  // as well.
  EXPECT_FALSE(GetCultureInfoFromISOCurrencyCode("XQQ").has_value());
  std::optional<CultureInfo> yen = GetCultureInfoFromISOCurrencyCode("JPY");
  ASSERT_TRUE(yen.has_value());
  EXPECT_EQ(yen->Name().substr(0, 2), "ja");
  std::optional<CultureInfo> later = GetCultureInfoFromISOCurrencyCode("EUR");
  ASSERT_TRUE(later.has_value());
  // EUR gets the Japanese culture kept from the call before.
  EXPECT_EQ(later->Name(), yen->Name());
}

}  // namespace

namespace {

// The smallest type the cloning helpers can work on: its Clone returns a new object with the same
// value, so a copy can be told from a shared reference.
struct Part {
  int value = 0;
  Ref<Part> Clone() const { return New<Part>(Part{value}); }
};

class Marker : public Component {};

TEST(VMF_Helper, ClonesAndSceneSearch) {
  auto a = New<Part>(Part{1});
  auto list = NewList<Ref<Part>>({a, Ref<Part>(), New<Part>(Part{2})});
  List<Ref<Part>> copy = Clone(list);
  // The null element is left out of the copy, so three entries become two.
  ASSERT_EQ(copy->size(), 2u);
  EXPECT_NE((*copy)[0], a);
  EXPECT_EQ((*copy)[1]->value, 2);
  auto map = NewMap<Str, Ref<Part>>();
  map->Add("b", a);
  map->Add("a", New<Part>(Part{3}));
  auto mapCopy = CloneDictionaryCloningValues(map);
  // The copy keeps the order of adding, not that of the keys.
  EXPECT_EQ(mapCopy->Keys(), (std::vector<Str>{"b", "a"}));
  EXPECT_NE(mapCopy->Get("b"), a);
  EXPECT_EQ(mapCopy->Get("a")->value, 3);

  Engine engine;
  auto root = GameObject::Create("root");
  auto hidden = GameObject::Create("hidden", root->GetTransform());
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  root->AddComponent<Marker>();
  GameObject::Create("other")->AddComponent<Marker>();
  List<Ref<Marker>> found = FindObjectsOfTypeAll<Marker>();
  // Objects that are inactive are found too. The order follows the hierarchy, parent before child,
  // not the order in which the components were added: hidden had its Marker before root.
  ASSERT_EQ(found->size(), 3u);
  EXPECT_EQ((*found)[0]->GetGameObject(), root);
  EXPECT_EQ((*found)[1]->GetGameObject(), hidden);
}

}  // namespace

namespace {

TEST(VMF_Helper, TargetsSortedByDistance) {
  Engine engine;
  auto make = [](const char* name, Vector3 p) -> Ref<Collider> {
    auto g = GameObject::Create(name);
    g->GetTransform()->SetPosition(p);
    return g->AddComponent<SphereCollider>();
  };
  // Measured from (0, 0, 10) the distances are 20, about 8.7 and 1. From the origin mid would come
  // before near, so the expected order also proves that the given point is used.
  auto far = make("far", {0, 0, 30}), mid = make("mid", {5, 5, 5}), near = make("near", {1, 0, 10});
  auto targets = NewArray<Ref<Collider>>({far, mid, near});
  SortTargetsByDistance(targets, {0, 0, 10});
  EXPECT_EQ(*targets, (ArrayOf<Ref<Collider>>{near, mid, far}));
}

}  // namespace
