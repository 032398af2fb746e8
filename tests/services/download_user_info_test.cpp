// The user-info file "/UserInfo.dat": a hand-made MS-NRBF fixture (forward references, a null
// string, a run of null array slots and the stale tail of an earlier, longer write) read back, the
// bounded reader's refusals, and the component's writes and version records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "config/helper/Config.h"
#include "config/server/Nrbf.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "services/download/C_UserInfo.h"
#include "services/download/DownloadManager.h"
#include "tests/services/DownloadMirrors.h"

namespace {

namespace M = Korvane::ConfigData::Models;

// Little builders for the fixture, written apart from the writer under test.
struct Stream {
  std::vector<uint8_t> b;
  Stream& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Stream& I32(int32_t v) {
    // Lowest byte first. The cast to unsigned comes before the shift, so a negative value yields
    // its two's-complement bytes: -1 becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The format stores a length in groups of seven bits, with the top bit saying that another byte
  // follows, so one plain byte works up to 127. The longest text here, kList, has 110 characters.
  Stream& Lps(const std::string& s) {
    b.push_back(static_cast<uint8_t>(s.size()));  // all fixture strings are shorter than 128
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
};

const std::string kLib = "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kList = "System.Collections.Generic.List`1[[MetaFileInfo, " + kLib + "]]";

// UserInfo{GameVersion "0.1.5", DataVersion "12", PreviousServer null, Rated true,
// FileInfos [shared_data.bytes 5, fm_turret 3]} with capacity 4, then stale bytes.
std::vector<uint8_t> Fixture() {
  Stream s;
  // Kind 0 is the stream header: root object id 1, header id -1, format version 1.0. The root id's
  // low byte is byte 1 of the stream, which a case further down overwrites.
  s.U8(0x00).I32(1).I32(-1).I32(1).I32(0);
  s.U8(0x0C).I32(2).Lps(kLib);
  s.U8(0x05).I32(1).Lps("UserInfo").I32(5);
  s.Lps("GameVersion").Lps("DataVersion").Lps("PreviousServer").Lps("Rated").Lps("FileInfos");
  // Five member kinds (1 string, 0 primitive, 3 system class), then extra data for the kinds that
  // have any, in member order: primitive type 1, a Boolean, for Rated and the class name for
  // FileInfos. The closing 2 is the library id declared above.
  s.U8(1).U8(1).U8(1).U8(0).U8(3).U8(1).Lps(kList).I32(2);
  s.U8(0x06).I32(3).Lps("0.1.5");
  s.U8(0x06).I32(4).Lps("12");
  s.U8(0x0A);
  s.U8(1);
  // Refers to object 5 before its record has appeared, so a reader has to keep the reference and
  // resolve it once the later records are in.
  s.U8(0x09).I32(5);
  s.U8(0x04).I32(5).Lps(kList).I32(3).Lps("_items").Lps("_size").Lps("_version");
  s.U8(4).U8(0).U8(0).Lps("MetaFileInfo[]").I32(2).U8(8).U8(8);
  s.U8(0x09).I32(6).I32(2).I32(9);
  // The list's backing array: one dimension, four slots, class MetaFileInfo from library 2. The
  // next line fills them with two references and one record that stands for two nulls, which makes
  // up the declared four.
  s.U8(0x07).I32(6).U8(0).I32(1).I32(4).U8(4).Lps("MetaFileInfo").I32(2);
  s.U8(0x09).I32(7).U8(0x09).I32(8).U8(0x0D).U8(2);
  s.U8(0x05).I32(7).Lps("MetaFileInfo").I32(2).Lps("Name").Lps("Version").U8(1).U8(0).U8(8).I32(2);
  s.U8(0x06).I32(9).Lps("shared_data.bytes").I32(5);
  // Object 8 borrows the member names and types of object 7, so its record is two ids followed by
  // the values. It has to come after object 7.
  s.U8(0x01).I32(8).I32(7);
  s.U8(0x06).I32(10).Lps("fm_turret").I32(3);
  s.U8(0x0B);
  // These bytes lie behind the end record 0x0B. EndOfMessage subtracts the length of the same
  // text, so the two literals must stay equal.
  for (char c : std::string("stale tail of a longer stream")) s.U8(static_cast<uint8_t>(c));
  return s.b;
}

// Where the text first occurs in the stream.
size_t Find(const std::vector<uint8_t>& f, const std::string& text) {
  // A text that does not occur gives f.size(), an index past the end; the callers below index with
  // the result, so they may pass just texts the fixture holds.
  return static_cast<size_t>(std::search(f.begin(), f.end(), text.begin(), text.end()) - f.begin());
}

size_t EndOfMessage(const std::vector<uint8_t>& f) {
  return f.size() - std::string("stale tail of a longer stream").size();
}

// A failing ASSERT leaves this helper but not the test that called it. The two guards keep the
// indexing below off a null or short list.
void ExpectFixture(const UserInfo& info) {
  EXPECT_EQ(info.GameVersion, Str("0.1.5"));
  EXPECT_EQ(info.DataVersion, Str("12"));
  EXPECT_TRUE(info.PreviousServer.IsNull());
  EXPECT_TRUE(info.Rated);
  ASSERT_TRUE(info.FileInfos);
  ASSERT_EQ(info.FileInfos->size(), 2u);
  EXPECT_EQ((*info.FileInfos)[0]->Name, Str("shared_data.bytes"));
  EXPECT_EQ((*info.FileInfos)[0]->Version, 5);
  EXPECT_EQ((*info.FileInfos)[1]->Name, Str("fm_turret"));
  EXPECT_EQ((*info.FileInfos)[1]->Version, 3);
}

TEST(UserInfoFile, TheFixtureReadsUpToItsEndAndRoundTripsThroughTheWriter) {
  std::vector<uint8_t> f = Fixture();
  int32_t listVersion = 0;
  Ref<UserInfo> info = UserInfoFile::Read(f, &listVersion);
  ExpectFixture(*info);
  // The list's _version field comes back through the optional second argument. Handing it on to
  // Write is what lets the 9 survive the round trip.
  EXPECT_EQ(listVersion, 9);

  std::vector<uint8_t> written = UserInfoFile::Write(*info, listVersion);
  EXPECT_EQ(written.back(), 0x0B);
  int32_t again = 0;
  ExpectFixture(*UserInfoFile::Read(written, &again));
  EXPECT_EQ(again, 9);
  // The writer's own graph: the list's capacity as a growing list has it, nulls for the rest.
  Nrbf::Graph g = Nrbf::ReadGraph(written);
  const Nrbf::Object* list = g.Resolve(*g.Root()->Member("FileInfos"));
  ASSERT_TRUE(list);
  EXPECT_EQ(g.Resolve(*list->Member("_items"))->values.size(), 4u);

  UserInfo empty;
  ASSERT_TRUE(UserInfoFile::Read(UserInfoFile::Write(empty))->FileInfos.IsNull()) << "a null list stays null";
}

TEST(UserInfoFile, EveryCutAndEveryBadLengthIsRefusedCleanly) {
  std::vector<uint8_t> f = Fixture();
  const size_t end = EndOfMessage(f);
  // Runs from an empty stream up to one that lacks just the closing 0x0B. A cut at end itself
  // would be a complete message, so the bound is exclusive.
  for (size_t n = 0; n < end; ++n) {
    std::vector<uint8_t> cut(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(UserInfoFile::Read(cut), InvalidDataError) << n << " bytes";
  }
  // Each spoil function patches one byte, found from a nearby text. 0xFF before kLib joins the
  // following 'G' (0x47) into a length of 127 + 71 x 128 = 9215. The byte three past the end of
  // "UserInfo" is the top byte of its member count. The list size lies behind the array's class
  // name (14), a library id (4), two type bytes (2) and a reference (5); it becomes 5 against four
  // slots. Root id 9 belongs to a string.
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  } cases[] = {
      {"a string longer than the stream", [](std::vector<uint8_t>& b) { b[Find(b, kLib) - 1] = 0xFF; }},
      {"a member count beyond the stream", [](std::vector<uint8_t>& b) { b[Find(b, "UserInfo") + 8 + 3] = 0x7F; }},
      {"a list size past its array",
       [](std::vector<uint8_t>& b) { b[Find(b, "MetaFileInfo[]") + 14 + 4 + 2 + 5] = 5; }},
      {"an unknown record kind", [&](std::vector<uint8_t>& b) { b[end - 1] = 0x33; }},
      {"a root that is no UserInfo", [](std::vector<uint8_t>& b) { b[1] = 9; }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = f;
    c.spoil(bad);
    EXPECT_THROW(UserInfoFile::Read(bad), InvalidDataError) << c.what;
  }
  // An array that claims more slots than the reader allows, from a run-of-nulls record.
  Nrbf::GraphWriter w;
  // A run of nulls takes a few bytes however many slots it covers, so a check against the bytes
  // left in the stream could not catch this array. The limit on the length itself has to.
  w.Header(1);
  w.ClassArray(1, Nrbf::MaxArrayLength + 1, "MetaFileInfo", 2);
  w.Nulls(Nrbf::MaxArrayLength + 1);
  w.End();
  EXPECT_THROW(Nrbf::ReadGraph(w.Take()), InvalidDataError);
}

class UserInfoComponentTest : public ::testing::Test {
 protected:
  // The handler captures this and records error lines alone. The destructor has to put the old
  // handler back before errors_ goes away.
  UserInfoComponentTest() {
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors_.push_back(line);
    });
  }
  ~UserInfoComponentTest() override {
    for (auto& u : users_) u->SocketUnlink();
    Debug::SetHandler(previous_);
    Config::DataVersion = 0;
  }
  // Runs the start-up steps by hand, awake before link. A second call in one test stands for the
  // next start of the program: a new component that reads what the first one left in the folder.
  Ref<C_UserInfo> Wake() {
    Ref<C_UserInfo> u = GameObject::Create("user-info")->AddComponent<C_UserInfo>();
    u->OnComponentAwake();
    u->SocketLink();
    users_.push_back(u);
    return u;
  }
  std::vector<uint8_t> FileBytes() {
    std::string s = folder_.Read("UserInfo.dat");
    return std::vector<uint8_t>(s.begin(), s.end());
  }

  // Declared first and so destroyed last, after the components held in users_.
  Engine engine_;
  services_test::TempFolder folder_;
  std::vector<Ref<C_UserInfo>> users_;
  std::vector<std::string> errors_;
  Debug::Handler previous_;
};

TEST_F(UserInfoComponentTest, ASaveOverTheFixtureReplacesTheWholeFileAndKeepsTheRest) {
  std::vector<uint8_t> f = Fixture();
  folder_.Write("UserInfo.dat", std::string(f.begin(), f.end()));
  Ref<C_UserInfo> u = Wake();
  ExpectFixture(*u->userInfo);
  u->SocketO->SaveDataVersion->Publish(Str("7"));

  std::vector<uint8_t> now = FileBytes();
  EXPECT_EQ(now.back(), 0x0B) << "no stale tail after the end";
  // A separate component has to load the file anew, so the values below come from disk and not
  // from the memory of the one that saved.
  Ref<C_UserInfo> reread = Wake();
  EXPECT_EQ(reread->SocketO->GetDataVersion->Call(), Str("7"));
  EXPECT_EQ(reread->SocketO->GetGameVersion->Call(), Str("0.1.5"));
  EXPECT_TRUE(reread->SocketO->GetRate->Call());
  EXPECT_EQ(reread->SocketO->GetFileInfos->Call()->size(), 2u);
  EXPECT_TRUE(reread->SocketO->GetTempGameVersion->Call().IsNull());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(UserInfoComponentTest, FirstStartWritesTheDefaultsAndACorruptFileServesABlankRecord) {
  Ref<C_UserInfo> first = Wake();
  Ref<UserInfo> read = UserInfoFile::Read(FileBytes());
  EXPECT_EQ(read->GameVersion, C_UserInfo::AppVersion);
  EXPECT_EQ(read->DataVersion, Str("0"));
  EXPECT_TRUE(read->PreviousServer.IsNull());
  EXPECT_FALSE(read->Rated);
  ASSERT_TRUE(read->FileInfos);
  EXPECT_TRUE(read->FileInfos->empty());

  folder_.Write("UserInfo.dat", "not a stream");
  Ref<C_UserInfo> blank = Wake();
  EXPECT_EQ(errors_.size(), 2u) << "the failure and where the unreadable file was kept";
  EXPECT_EQ(folder_.Read("UserInfo.dat.bad"), "not a stream");
  // Null here, where a first start gives "0": the unreadable file leads to a blank record and not
  // to the defaults.
  EXPECT_TRUE(blank->GetCurrentDataVersion().IsNull());
  EXPECT_TRUE(blank->GetFileInfos()->empty());
  blank->SaveServer("https://game.example/");
  EXPECT_EQ(UserInfoFile::Read(FileBytes())->PreviousServer, Str("https://game.example/"));
  EXPECT_EQ(folder_.Read("UserInfo.dat.bad"), "not a stream") << "the save did not touch the kept copy";
}

TEST_F(UserInfoComponentTest, FinishedDownloadsRecordTheirVersions) {
  Ref<C_UserInfo> u = Wake();
  auto meta = [](const char* name, int version, bool onDemand) {
    return New<M::MetaFile>(Str(name), version, Str(), Str(), onDemand, NewArray<Str>(), 0);
  };
  u->DownloadCompleted(meta("fm_armor", 2, false));
  EXPECT_TRUE(u->GetFileInfos()->empty()) << "not an on-demand entry";
  u->DownloadCompleted(meta("shared_data.bytes", 4, true));
  // Set after shared_data.bytes was first recorded, so its second completion, still with version
  // 4, ends at 5. The destructor sets this static value back to 0 for the next test.
  Config::DataVersion = 5;
  u->DownloadCompleted(meta("fm_turret", 1, true));
  u->DownloadCompleted(meta("fm_turret", 2, true));
  u->DownloadCompleted(meta("shared_data.bytes", 4, true));
  auto file = New<FileInfo>("bot2");
  file->Version = 6;
  u->DownloadCompletedFile(file);

  Ref<UserInfo> stored = UserInfoFile::Read(FileBytes());
  // Five recorded completions leave three entries in order of first completion, because a name
  // already listed is updated in place.
  ASSERT_EQ(stored->FileInfos->size(), 3u);
  EXPECT_EQ((*stored->FileInfos)[0]->Name, Str("shared_data.bytes"));
  EXPECT_EQ((*stored->FileInfos)[0]->Version, 5) << "the configured data version wins once listed";
  EXPECT_EQ((*stored->FileInfos)[1]->Version, 2) << "one entry, the newer version";
  EXPECT_EQ((*stored->FileInfos)[2]->Name, Str("bot2"));
  EXPECT_EQ((*stored->FileInfos)[2]->Version, 6);
}

}  // namespace
