// The content manifest's records at the byte level: the edge cases the downloader relies on.
#include <gtest/gtest.h>

#include <string>

#include "config/gen/root.h"
#include "tests/config/ServerTestUtil.h"

namespace {

using config_test::Decode;
using config_test::Encode;
using Korvane::ConfigData::Models::MetaFile;
using Korvane::ConfigData::Models::MetaFileCollection;

Ref<MetaFile> File(Str name, Array<Str> mirrors) { return New<MetaFile>(name, 0, Str(), Str(), false, mirrors, 0); }

TEST(ManifestRecords, EdgeCasesOfTheWireForm) {
  // A one-letter name and nothing else: tag 1 alone, three bytes; every other member at its default.
  EXPECT_EQ(Encode(File("a", Array<Str>())), "0A 01 61");
  auto plain = Decode<Ref<MetaFile>>("0A 01 61");
  EXPECT_EQ(plain->Name, "a");
  EXPECT_EQ(plain->Version, 0);
  EXPECT_TRUE(plain->Url.IsNull());
  EXPECT_FALSE(plain->UnlockDownload);
  EXPECT_TRUE(plain->UrlBackups.IsNull());
  EXPECT_EQ(plain->Size, 0);

  // An absent mirror between two is passed over; the two come back.
  EXPECT_EQ(Encode(File("a", NewArray<Str>({"x", Str(), "y"}))), "0A 01 61 32 01 78 32 01 79");
  auto two = Decode<Ref<MetaFile>>("0A 01 61 32 01 78 32 01 79");
  ASSERT_EQ(two->UrlBackups->size(), 2u);
  EXPECT_EQ((*two->UrlBackups)[1], "y");

  // An empty mirror array writes nothing and reads back absent.
  EXPECT_EQ(Encode(File("a", NewArray<Str>({}))), "0A 01 61");
  EXPECT_TRUE(Decode<Ref<MetaFile>>(Encode(File("a", NewArray<Str>({}))))->UrlBackups.IsNull());

  // Mirrors split by a size field join into one array, in field order.
  auto split = Decode<Ref<MetaFile>>("32 01 78 38 05 32 01 79 32 01 7A");
  ASSERT_EQ(split->UrlBackups->size(), 3u);
  EXPECT_EQ((*split->UrlBackups)[0], "x");
  EXPECT_EQ((*split->UrlBackups)[2], "z");
  EXPECT_EQ(split->Size, 5);

  // A manifest whose entry list is empty writes only its version; the list reads back absent.
  auto manifest = New<MetaFileCollection>(Str("7"), NewList<Ref<MetaFile>>());
  EXPECT_EQ(Encode(manifest), "0A 01 37");
  EXPECT_TRUE(Decode<Ref<MetaFileCollection>>("0A 01 37")->MetaFiles.IsNull());

  // Zero bytes: a manifest with neither version nor entries.
  auto empty = Decode<Ref<MetaFileCollection>>("");
  ASSERT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty->Version.IsNull());
  EXPECT_TRUE(empty->MetaFiles.IsNull());
}

}  // namespace
