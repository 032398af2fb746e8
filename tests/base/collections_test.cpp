/*
 * Exercises the insertion-ordered map, the shared reference and the string type that base/Base.h
 * brings in. The map cases run a few operations on a fresh map, then compare its keys in slot
 * order, its values and its count, because a freed slot may be reused and so place a new key among
 * older ones. The reference cases separate a null pointer from an object that reports itself
 * destroyed, and count holders to see that values are released. The string cases keep null apart
 * from empty and measure UTF-8 text in UTF-16 units.
 */
#include <gtest/gtest.h>

#include "base/Base.h"

namespace {

std::vector<int> KeysOf(const Map<int, int>& m) { return m->Keys(); }

TEST(MapTest, OrderFollowsSlotsLikeThePlatformDictionary) {
  // Each case gets its own empty map; ops fills it, and keys lists what iteration must then give,
  // in order. The count is checked against the length of that list.
  struct Case {
    const char* name;
    std::function<void(Map<int, int>&)> ops;
    std::vector<int> keys;
  };
  const Case cases[] = {
      {"insertion order",
       [](auto& m) {
         m->Add(3, 0);
         m->Add(1, 0);
         m->Add(2, 0);
       },
       {3, 1, 2}},
      {"set keeps place",
       [](auto& m) {
         // Set on a key already present changes the value alone, so 3 stays ahead of 1.
         m->Add(3, 0);
         m->Add(1, 0);
         m->Set(3, 9);
       },
       {3, 1}},
      {"set of new key appends",
       [](auto& m) {
         m->Add(3, 0);
         m->Set(1, 0);
       },
       {3, 1}},
      {"removed slot refilled by next add",
       [](auto& m) {
         // Keys 1, 2 and 3 take slots 0, 1 and 2. Removing 2 frees slot 1, which 4 then fills, so
         // 4 is listed between 1 and 3 and not at the end.
         m->Add(1, 0);
         m->Add(2, 0);
         m->Add(3, 0);
         m->Remove(2);
         m->Add(4, 0);
       },
       {1, 4, 3}},
      {"most recently freed slot first",
       [](auto& m) {
         // Slot 0 is freed first and slot 2 second. The last one freed is used first: 7 goes to
         // slot 2, 8 to slot 0, and 9, with no free slot left, is appended.
         m->Add(1, 0);
         m->Add(2, 0);
         m->Add(3, 0);
         m->Remove(1);
         m->Remove(3);
         m->Add(7, 0);
         m->Add(8, 0);
         m->Add(9, 0);
       },
       {8, 2, 7, 9}},
      {"clear forgets free slots",
       [](auto& m) {
         m->Add(1, 0);
         m->Add(2, 0);
         m->Remove(1);
         m->Clear();
         m->Add(5, 0);
         m->Add(6, 0);
       },
       {5, 6}},
  };
  for (const auto& c : cases) {
    auto m = NewMap<int, int>();
    c.ops(m);
    EXPECT_EQ(KeysOf(m), c.keys) << c.name;
    EXPECT_EQ(m->Count(), static_cast<int>(c.keys.size())) << c.name;
  }
}

TEST(MapTest, AddDuplicateThrowsAndLeavesMapUnchanged) {
  auto m = NewMap<int, int>();
  m->Add(1, 10);
  EXPECT_THROW(m->Add(1, 20), DuplicateKeyError);
  EXPECT_EQ(m->Get(1), 10);
  EXPECT_EQ(m->Count(), 1);
  EXPECT_THROW(m->Get(2), KeyNotFoundError);
  int out = -1;
  // A failed lookup overwrites the out argument with zero, so a caller cannot keep a default
  // there: the -1 set beforehand is lost.
  EXPECT_FALSE(m->TryGetValue(2, out));
  EXPECT_EQ(out, 0);
}

// Many keys that share their low bits, removed and added again in waves: every lookup must still
// find its key after the index has grown and filled up with removed entries.
TEST(MapTest, LookupsSurviveGrowthCollisionsAndRemovals) {
  auto m = NewMap<int, int>();
  constexpr int kKeys = 3000;
  // Shifting by 16 leaves the low 16 bits of each key zero. The largest, 2999 << 16, still fits in
  // an int.
  for (int i = 0; i < kKeys; ++i) m->Add(i << 16, i);
  for (int round = 0; round < 4; ++round) {
    // Rounds 0 and 2 replace the keys of even i, rounds 1 and 3 those of odd i, so 1500 keys leave
    // and return in each round.
    for (int i = round % 2; i < kKeys; i += 2) ASSERT_TRUE(m->Remove(i << 16));
    for (int i = round % 2; i < kKeys; i += 2) m->Add(i << 16, i + round);
  }
  ASSERT_EQ(m->Count(), kKeys);
  // The last round to touch a key sets its value: round 2 for even i, round 3 for odd. Key 4 << 16
  // holds 6, and key 5 << 16 holds 8.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(m->Get(i << 16), i + (i % 2 ? 3 : 2)) << i;
  EXPECT_FALSE(m->ContainsKey(1));
  // This key has the same zero low bits as the stored ones but was not added, so a match on those
  // bits alone would be wrong.
  EXPECT_FALSE(m->Remove(kKeys << 16));
  m->Clear();
  EXPECT_FALSE(m->ContainsKey(0));
  m->Add(0, 1);
  EXPECT_EQ(m->Get(0), 1);
}

// A map of a few entries keeps no index; growing past that, shrinking and refilling must not
// lose a key, its value or its place.
TEST(MapTest, FewEntriesAndGrowingPastThemKeepKeysAndOrder) {
  auto m = NewMap<Str, int>();
  auto key = [](int i) { return Str("k" + std::to_string(i)); };
  for (int i = 0; i < 8; ++i) m->Add(key(i), i);
  EXPECT_TRUE(m->Remove(key(3)));
  EXPECT_FALSE(m->Remove(key(3)));
  EXPECT_THROW(m->Add(key(5), 0), DuplicateKeyError);
  m->Set(key(6), 60);                              // keeps its place
  m->Add(key(30), 30);                             // takes the freed slot
  for (int i = 8; i < 12; ++i) m->Add(key(i), i);  // past the few: an index is built
  EXPECT_TRUE(m->Remove(key(0)));
  std::vector<std::string> order;
  for (auto e : *m) order.push_back(e.Key.Value() + "=" + std::to_string(e.Value));
  EXPECT_EQ(order, (std::vector<std::string>{"k1=1", "k2=2", "k30=30", "k4=4", "k5=5", "k6=60", "k7=7", "k8=8", "k9=9",
                                             "k10=10", "k11=11"}));
  // Key k6 is left out because Set gave it 60; the order check above covers its value.
  for (int i : {1, 2, 30, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(m->Get(key(i)), i) << i;
  EXPECT_FALSE(m->ContainsKey(key(0)));
  EXPECT_FALSE(m->ContainsKey(key(3)));
  m->Clear();
  m->Add(key(3), 3);
  EXPECT_EQ(m->Get(key(3)), 3);
  EXPECT_EQ(m->Count(), 1);
}

// The first slots live in the map object and the rest outside it: copying, removing, clearing
// and moving must hold and release every value once, on both sides of that line.
TEST(MapTest, CopyRemoveClearAndMoveHoldEachValueOnce) {
  Ref<int> held = New<int>(7);
  auto m = NewMap<int, Ref<int>>();
  for (int i = 0; i < 5; ++i) m->Add(i, held);
  // One count is the local reference and five are the map's entries; the copy below adds five
  // more.
  EXPECT_EQ(held.UseCount(), 6);
  OrderedMap<int, Ref<int>> copy = *m;
  EXPECT_EQ(held.UseCount(), 11);
  EXPECT_TRUE(m->Remove(0));  // a slot in the object
  EXPECT_TRUE(m->Remove(4));  // a slot outside it
  EXPECT_EQ(held.UseCount(), 9);
  m->Add(9, held);  // refills the slot freed last
  // Key 4 was removed after key 0, so its slot is the one that 9 takes, at the end.
  EXPECT_EQ(m->Keys(), (std::vector<int>{1, 2, 3, 9}));
  m->Clear();
  // The local reference and the copy's five remain. Clearing must release the values at once, not
  // when their slots are next used.
  EXPECT_EQ(held.UseCount(), 6);
  EXPECT_TRUE(m->Keys().empty());
  m->Add(5, held);
  EXPECT_EQ(m->Keys(), std::vector<int>{5});
  OrderedMap<int, Ref<int>> moved = std::move(copy);
  // The local reference, the one entry in m and the five moved entries. A move that copied its
  // values would give 12.
  EXPECT_EQ(held.UseCount(), 7);
  EXPECT_EQ(moved.Keys(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*moved.Get(i), 7) << i;
}

TEST(MapTest, FloatKeysCompareByValue) {
  auto m = NewMap<float, int>();
  m->Add(0.0f, 1);
  // Negative zero equals zero, so it is the same key. NaN differs from itself under ==, yet as a
  // key it must be found again, so hashing and comparison both need to treat these values
  // specially.
  EXPECT_THROW(m->Add(-0.0f, 2), DuplicateKeyError);
  m->Add(std::nanf(""), 3);
  EXPECT_EQ(m->Get(std::nanf("")), 3);
}

TEST(MapTest, NullStringKeyRejected) {
  auto m = NewMap<Str, int>();
  EXPECT_THROW(m->Add(Str(), 1), ArgumentNullError);
  m->Add("", 2);
  EXPECT_EQ(m->Get(""), 2);
}

TEST(MapTest, ModifyingWhileIteratingThrows) {
  auto m = NewMap<int, int>();
  m->Add(1, 1);
  m->Add(2, 2);
  EXPECT_THROW(
      {
        for (auto e : *m) m->Add(e.Key + 10, 0);
      },
      InvalidOperationError);
}

TEST(RefTest, EmptyAccessThrowsNullReference) {
  Ref<ListVec<int>> r;
  EXPECT_FALSE(r);
  EXPECT_TRUE(r == nullptr);
  EXPECT_THROW((void)r->size(), NullReferenceError);
  EXPECT_THROW((void)*r, NullReferenceError);
  List<int> l = NewList<int>({1, 2});
  EXPECT_TRUE(l);
  EXPECT_EQ(l->size(), 2u);
  List<int> shared = l;
  shared->push_back(3);
  EXPECT_EQ(l->size(), 3u) << "copies of a Ref share the object";
}

// Ref consults IsDestroyed when it is tested or compared with nullptr, so setting the flag makes
// every holder see the object as gone while its memory is still held.
struct Destroyable {
  bool destroyed = false;
  bool IsDestroyed() const { return destroyed; }
};

TEST(RefTest, DestroyedPointeeTestsAsAbsentButStaysReachable) {
  auto r = New<Destroyable>();
  Ref<Destroyable> other = r;
  r->destroyed = true;
  EXPECT_FALSE(other);
  EXPECT_TRUE(other == nullptr);
  EXPECT_FALSE(other.IsNull());
  EXPECT_TRUE(other->destroyed);
}

TEST(StrTest, NullAndEmptyDiffer) {
  Str null;
  Str empty("");
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_NE(null, empty);
  EXPECT_TRUE(null.IsNullOrEmpty());
  EXPECT_TRUE(empty.IsNullOrEmpty());
  EXPECT_THROW(null.Value(), NullReferenceError);
  EXPECT_EQ(Str(static_cast<const char*>(nullptr)), null);
  EXPECT_EQ(empty.Utf16Length(), 0);
}

TEST(StrTest, Utf16LengthCountsCodeUnits) {
  struct Case {
    const char* text;
    int units;
  };
  // In order: ASCII, a two-byte and a three-byte character of one unit each, a four-byte character
  // that needs a surrogate pair, and an invalid byte, which counts as one unit.
  const Case cases[] = {{"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {"\xFF", 1}};
  for (const auto& c : cases) EXPECT_EQ(Str(c.text).Utf16Length(), c.units) << c.text;
  // Two units would end inside the surrogate pair, so the whole character is dropped. The literal
  // is split because b is a hex digit and would otherwise join the escape before it.
  EXPECT_EQ(utf16::Prefix("a\xF0\x9F\x98\x80"
                          "b",
                          2),
            "a");
  EXPECT_EQ(utf16::FromUtf16(utf16::ToUtf16("x\xF0\x9F\x98\x80")), "x\xF0\x9F\x98\x80");
}

}  // namespace
