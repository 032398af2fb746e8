/*
 * Checks the casing, tier lookup, path, animation, fade, random and collection helpers against
 * exact results, edge cases included. The tests that need a scene, a navigation mesh or running
 * time first create a local Engine and move time on with RunFrames. The current culture and the
 * shared random stream outlive a single test, so the tests that use them restore the one and seed
 * the other. Several cases also check that a helper leaves the caller's list or map as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/text/Culture.h"
#include "framework/CollectionExtensions.h"
#include "framework/RandomExtensions.h"
#include "framework/RandomStream.h"
#include "framework/VelmorExtensions.h"

using namespace VelmorExtensions;

namespace {

// Keeps the culture that was current when it was made and puts it back in its destructor, so the
// Turkish rules set below do not reach later tests however the test ends.
struct CultureGuard {
  CultureInfo saved = CultureInfo::Current();
  ~CultureGuard() { CultureInfo::SetCurrent(saved); }
};

TEST(VelmorExtensions, CasingOnMixedScripts) {
  CultureGuard guard;
  struct Case {
    const char* in;
    const char* upperFirst;
    const char* upperAllFirst;
    const char* title;
  };
  // The three functions part ways on what begins a word and what is lowered. ToUpperFirst raises
  // the first letter and lowers the rest. ToUpperAllFirst also starts a word after an apostrophe,
  // hyphen or underscore, but not after a digit. ToTitle does not start one after an apostrophe
  // and keeps words already in capitals, so "NATO base" gives "NATO Base" where ToUpperAllFirst
  // gives "Nato Base".
  const Case cases[] = {
      {"hELLO wORLD", "Hello world", "Hello World", "Hello World"},
      {"o'neil", "O'neil", "O'Neil", "O'neil"},
      {"x-ray gun", "X-ray gun", "X-Ray Gun", "X-Ray Gun"},
      {"ab1cd", "Ab1cd", "Ab1cd", "Ab1cd"},
      {"NATO base", "Nato base", "Nato Base", "NATO Base"},
      {"привет МИР", "Привет мир", "Привет Мир", "Привет МИР"},
      {"straße_ok", "Straße_ok", "Straße_Ok", "Straße_Ok"},
      {"日本 text", "日本 text", "日本 Text", "日本 Text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUpperFirst(c.in), c.upperFirst) << c.in;
    EXPECT_EQ(ToUpperAllFirst(c.in), c.upperAllFirst) << c.in;
    EXPECT_EQ(ToTitle(c.in), c.title) << c.in;
  }
  for (const Str& empty : {Str(), Str("")}) {
    EXPECT_EQ(ToUpperFirst(empty), "");
    EXPECT_EQ(ToUpperAllFirst(empty), "");
    EXPECT_EQ(ToTitle(empty), "");
  }
  // The current culture's rules: Turkish has a dotted capital I.
  CultureInfo::SetCurrent(CultureInfo::FromName("tr-TR"));
  EXPECT_EQ(ToUpperFirst("istanbul IRMAK"), "İstanbul ırmak");
  EXPECT_EQ(ToUpperAllFirst("iyi isim"), "İyi İsim");
}

TEST(VelmorExtensions, FindTierOfLeavesTheListAlone) {
  auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
  auto levels = NewList<int>({10, 1, 5});
  // The tier is the greatest level not above the seed: 7 lies between 5 and 10 and gives 5. A seed
  // below every level gets the lowest one, so 0 gives 1. The list is out of order, so the answer
  // cannot depend on its positions.
  const std::pair<int, int> cases[] = {{7, 5}, {10, 10}, {0, 1}, {99, 10}, {5, 5}, {1, 1}};
  for (auto [seed, tier] : cases) EXPECT_EQ(FindTierOf(levels, seed, cmp), tier) << seed;
  EXPECT_EQ(*levels, (std::vector<int>{10, 1, 5}));
  // A single level answers even a seed below it; an empty list has no tier to give and throws.
  EXPECT_EQ(FindTierOf(NewList<int>({42}), 0, cmp), 42);
  EXPECT_THROW(FindTierOf(NewList<int>(), 0, cmp), InvalidOperationError);
}

TEST(VelmorExtensions, PathLengthAndChildren) {
  Engine engine;
  NavMeshPath none;
  // A path without corners has length -1, which tells it apart from a real path of length 0.
  EXPECT_EQ(GetLength(none), -1);
  NavMeshBuildSettings settings;
  ASSERT_TRUE(NavMeshBuilder::Build(settings, {{Mesh::Plane({40, 40}), NavMeshArea::Walkable}}).ok);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
  ASSERT_GE(path.Corners().size(), 2u);
  EXPECT_NEAR(GetLength(path), 20, 0.5f);
  NavMeshBuilder::Remove(0);
  auto parent = GameObject::Create("p");
  auto a = GameObject::Create("a", parent->GetTransform());
  auto b = GameObject::Create("b", parent->GetTransform());
  b->SetActive(false);
  List<Ref<Transform>> children = GetChildren(parent->GetTransform());
  // Inactive children are listed too, in sibling order.
  ASSERT_EQ(children->size(), 2u);
  EXPECT_EQ((*children)[1], b->GetTransform());
}

TEST(VelmorExtensions, ClipPlayback) {
  Engine engine;
  auto anim = GameObject::Create("gun")->AddComponent<Animation>();
  anim->SetPlayAutomatically(false);
  // This clip's state has a name of its own, while the state of "fire" takes the clip's name.
  anim->AddClip(std::make_shared<AnimationClip>("reload", 2.0f), "reloadState");
  anim->AddClip(std::make_shared<AnimationClip>("fire", 0.5f));
  AnimationState* reload = anim->State("reloadState");
  // Found by the clip's name, not the state's.
  Play(anim, "reloadState", 1);
  EXPECT_FALSE(anim->IsPlaying());
  Play(anim, "reload", 0.5f);
  EXPECT_TRUE(anim->IsPlaying("reloadState"));
  // The last argument is the time the clip should take, so the speed is clip length over duration:
  // 2 / 0.5 = 4.
  EXPECT_FLOAT_EQ(reload->Speed(), 4);
  engine.RunFrames(3);
  // A duration of 0 cannot be divided by: the speed stays at 4, yet the clip still starts again
  // from time 0.
  Play(anim, "reload", 0);
  EXPECT_FLOAT_EQ(reload->Speed(), 4);
  EXPECT_FLOAT_EQ(reload->Time(), 0);
  ContinuePlay(anim, "reload", 2);
  EXPECT_FLOAT_EQ(reload->Speed(), 1);
  // Pausing sets the speed of both states to 0, even that of "fire", which has not been played.
  Pause(anim);
  EXPECT_FLOAT_EQ(reload->Speed(), 0);
  EXPECT_FLOAT_EQ(anim->State("fire")->Speed(), 0);
  PlayLastFrame(anim, "fire");
  EXPECT_TRUE(anim->IsPlaying("fire"));
  EXPECT_FLOAT_EQ(anim->State("fire")->NormalizedTime(), 1);
}

TEST(GraphicExtensions, FadesRenderAlphaOverScaledTime) {
  Engine engine;
  auto image = GameObject::Create("img")->AddComponent<Image>();
  GraphicExtensions::FadeIn(image, 1);
  EXPECT_EQ(image->RenderAlpha(), 0);
  // Thirty frames bring a one-second fade about half way; the 40 that follow run past its end,
  // where the alpha stops at exactly 1.
  engine.RunFrames(30);
  EXPECT_NEAR(image->RenderAlpha(), 0.5f, 0.05f);
  engine.RunFrames(40);
  EXPECT_FLOAT_EQ(image->RenderAlpha(), 1);
  GraphicExtensions::FadeOut(image, 0.5f);
  EXPECT_EQ(image->RenderAlpha(), 1);
  engine.RunFrames(40);
  EXPECT_FLOAT_EQ(image->RenderAlpha(), 0);
  // A null graphic is accepted and nothing is thrown.
  GraphicExtensions::FadeIn(nullptr, 1);
}

TEST(RandomExtensions, ThresholdPick) {
  auto thresholds = NewArray<float>({0, 10, 20});
  // The result is the index of the last threshold the value reaches, and equality counts: 10 gives
  // 1 while 9.99 gives 0. Below the first threshold, or with no thresholds, it is -1.
  const std::pair<float, int32_t> cases[] = {{25, 2}, {10, 1}, {9.99f, 0}, {-1, -1}};
  for (auto [v, i] : cases) EXPECT_EQ(RandomExtensions::Random(thresholds, v), i) << v;
  EXPECT_EQ(RandomExtensions::Random(NewArray<float>(), 3), -1);
}

TEST(RandomExtensions, ShufflesKeepTheElements) {
  RandomStream::Shared().Seed(3);
  // Zero or one element: no draw (the next draw is unchanged).
  uint32_t expected = [] {
    RandomStream::Shared().Seed(3);
    return RandomStream::Shared().NextUInt32();
  }();
  // Seeding again returns the stream to the start of the expected draw, so a draw by one of the
  // three shuffles would show in the comparison.
  RandomStream::Shared().Seed(3);
  RandomExtensions::Shuffle(NewArray<int>({1}));
  RandomExtensions::Shuffle(NewList<int>());
  RandomExtensions::Shuffle(Array<int>());
  EXPECT_EQ(RandomStream::Shared().NextUInt32(), expected);
  auto items = NewList<int>({1, 2, 3, 4, 5, 6, 7, 8});
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 20; ++i) {
    RandomExtensions::Shuffle(items);
    orders.insert(std::vector<int>(items->begin(), items->end()));
    std::vector<int> sorted(items->begin(), items->end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  }
  // Sorting proves that nothing is lost or doubled; the number of distinct orders proves that the
  // list really is rearranged.
  EXPECT_GT(orders.size(), 10u);
  std::vector<int> source{1, 2, 3, 4, 5, 6};
  // Given a std::vector, Shuffle returns a new list and leaves the source in its order.
  List<int> copy = RandomExtensions::Shuffle(source);
  std::vector<int> sorted(copy->begin(), copy->end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, source);
  EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(CollectionExtensions, MergeReplaceAndReverseLookup) {
  auto a = NewMap<int32_t, int32_t>(), b = NewMap<int32_t, int32_t>();
  a->Add(1, 2);
  a->Add(3, 4);
  b->Add(3, 1);
  b->Add(5, 6);
  // A key in both maps gets the sum of its values: 3 holds 4 and 1, which makes 5. Keys of the
  // first map come first, and neither input changes.
  auto m = DictionaryExtensions::Merge(a, b);
  EXPECT_EQ(m->Keys(), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(m->Values(), (std::vector<int32_t>{2, 5, 6}));
  EXPECT_EQ(a->Get(3), 4);
  EXPECT_EQ(b->Count(), 2);
  auto shuffled = DictionaryExtensions::Shuffle(m);
  EXPECT_EQ(shuffled->Count(), 3);
  EXPECT_EQ(shuffled->Get(3), 5);

  auto list = NewList<int>({1, 2, 3});
  ListExtensions::Replace(
      list, [](int v) { return v == 9; }, 7);
  EXPECT_EQ(*list, (std::vector<int>{1, 2, 3}));
  ListExtensions::ReplaceOrAdd(
      list, [](int v) { return v == 9; }, 7);
  EXPECT_EQ(*list, (std::vector<int>{1, 2, 3, 7}));
  // Three elements match here (2, 3 and 7), but just the first is replaced.
  ListExtensions::ReplaceOrAdd(
      list, [](int v) { return v > 1; }, 0);
  EXPECT_EQ(*list, (std::vector<int>{1, 0, 3, 7}));

  using Velmor::Utils::IDictionaryExtensions;
  auto names = NewMap<Str, int>();
  names->Add("a", 1);
  names->Add("b", 2);
  names->Add("c", 2);
  // Both "b" and "c" hold 2; the key added first is returned.
  EXPECT_EQ(IDictionaryExtensions::FindKeyByValue(names, 2), "b");
  try {
    IDictionaryExtensions::FindKeyByValue(names, 5);
    // Reached only if nothing was thrown; FAIL then ends the test.
    FAIL();
  } catch (const KeyNotFoundError& e) {
    EXPECT_STREQ(e.what(), "the value is not found in the dictionary");
  }
  try {
    IDictionaryExtensions::FindKeyByValue(Map<Str, int>(), 5);
    FAIL();
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "dictionary");
  }
}

}  // namespace
