// The content downloaders against eight loopback mirrors, with real files in a temp data folder
// and the engine on its fixed frame clock: the mirror race, the download pass and its restart,
// the resumable ranged downloader, and the refusal of unsafe names.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/economy.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/loop/Engine.h"
#include "framework/VMF_FileHelper.h"
#include "services/download/AssetsManager.h"
#include "services/download/C_UserInfo.h"
#include "services/download/CarriedPackages.h"
#include "services/download/DownloadManager.h"
#include "services/download/HttpDownload.h"
#include "services/download/VMF_AssetBundlesDownloader.h"
#include "tests/services/DownloadMirrors.h"

namespace {

using namespace services_test;
namespace M = Korvane::ConfigData::Models;

// Fixture that points the downloaders' global settings at its own mirrors and collects the
// engine's error lines. The constructor sets the statics again for each test, so a test may change
// them freely. Tests build their downloaders with MakeStation and advance the engine with RunUntil
// or Step, since answers and time-outs are handled on frames.
class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() {
    // The handler captures this and writes to errors_, so the destructor has to put the previous
    // one back before the fixture's members go. Lines below Error level are dropped, which lets
    // tests count errors_ exactly.
    previous_ = Debug::SetHandler([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Error) errors_.push_back(line);
    });
    // These limits are statics that outlive a test. The race test lowers two of them, and setting
    // them here keeps its 0.1 and 0.4 seconds from reaching the next test.
    VMF_AssetBundlesDownloader::RaceTimeoutSeconds = 10;
    VMF_AssetBundlesDownloader::MetaDownloadTimeoutSeconds = 10;
    VMF_AssetBundlesDownloader::RegionProbeTimeoutSeconds = 2;
    Config::MetaVersion = "m2";
    Config::DataVersion = 0;
    Config::BattleVersion = 0;
    auto urls = NewArray<Str>();
    // Entry i is the manifest address at mirror i. The same index is the region a race picks, so
    // region 0 means a download from mirror 0.
    for (int i = 0; i < Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.ManifestUrl(i)));
    Config::UrlAsset = urls;
  }
  ~DownloadTest() override {
    // Runs before any member is destroyed, so the components are unlinked while the engine and the
    // mirrors still exist. Stations that went through Retire are no longer in the list and are not
    // unlinked twice.
    for (auto& user : users_)
      if (user) user->SocketUnlink();  // as the entity does when the object goes
    Debug::SetHandler(previous_);
    Config::MetaVersion = "";
    // The mirrors' ports die with the fixture, so eight empty addresses are left in place of
    // theirs.
    Config::UrlAsset = NewArray<Str>({"", "", "", "", "", "", "", ""});
  }

  // Builds a manifest record whose backup addresses are the eight mirror bases in mirror order.
  // Tests that need a package without an address overwrite UrlBackups afterwards.
  Ref<M::MetaFile> Entry(const std::string& name, int version, bool onDemand = false, int size = 0) {
    auto urls = NewArray<Str>();
    for (int i = 0; i < Mirrors::kCount; ++i) urls->push_back(Str(mirrors_.Base(i)));
    return New<M::MetaFile>(Str(name), version, Str(), Str(), onDemand, urls, size);
  }
  // Gives the serialized form in which a manifest is both served by a mirror and handed to Init,
  // so tests can take either way in with the same entries.
  static Bytes Encode(const std::string& version, std::vector<Ref<M::MetaFile>> entries) {
    auto list = NewList<Ref<M::MetaFile>>();
    for (auto& e : entries) list->push_back(e);
    return ConfigDataProtobufSerializer::Serialize(New<M::MetaFileCollection>(Str(version), list));
  }

  // A user-info component as its entity would drive it, and a downloader wired to it.
  struct Station {
    Ref<C_UserInfo> user;
    Ref<VMF_AssetBundlesDownloader> downloader;
    std::vector<std::string> errors;
    int finished = 0, checked = 0;
    bool lastCheck = false;
    // Stores "name: message", which is why tests look for a file's name at the start of the line.
    // A null name or message becomes empty text, so an error without a name is still recorded.
    void OnError(Str message, Str name) { errors.push_back(name.ValueOr("") + ": " + message.ValueOr("")); }
    void OnFinish() { ++finished; }
    void OnCheck(bool latest) {
      ++checked;
      lastCheck = latest;
    }
  };
  // Wires the pair in a fixed order: the user component is awakened and linked first, then its two
  // SocketO functions are handed to the downloader, then the listeners are added. Nothing is
  // started here, so a test can still set LocalCollection or the time-outs.
  std::shared_ptr<Station> MakeStation() {
    auto s = std::make_shared<Station>();
    Ref<GameObject> go = GameObject::Create("download-data");
    s->user = go->AddComponent<C_UserInfo>();
    s->user->OnComponentAwake();
    s->user->SocketLink();
    users_.push_back(s->user);
    s->downloader = go->AddComponent<VMF_AssetBundlesDownloader>();
    s->downloader->SocketI_GetFileInfos = s->user->SocketO->GetFileInfos;
    s->downloader->SocketO_SaveFileInfos = s->user->SocketO->SaveFileInfos;
    s->downloader->OnErrorDownload.AddListener(VelmorFW::EventDriven::Bind<&Station::OnError>(s));
    s->downloader->OnFinishDownload.AddListener(VelmorFW::EventDriven::Bind<&Station::OnFinish>(s));
    s->downloader->OnCheckVersion.AddListener(VelmorFW::EventDriven::Bind<&Station::OnCheck>(s));
    stations_.push_back(go);
    return s;
  }
  // Ends a station in mid-test, as a restart would. Taking the user out of users_ keeps the
  // destructor from unlinking it again, and the extra frame lets the engine process the Destroy
  // before the next station is made.
  void Retire(const std::shared_ptr<Station>& s) {
    s->user->SocketUnlink();
    std::erase(users_, s->user);
    EngineObject::Destroy(s->downloader->GetGameObject());
    engine_.Step();
  }
  // Returns -1 when there is no record. Zero can't serve for that, because a record of version 0
  // is real: it marks an on-demand file as wanted.
  static int RecordedVersion(const std::shared_ptr<Station>& s, const std::string& name) {
    for (auto& r : *s->user->GetFileInfos())
      if (r->Name == Str(name)) return r->Version;
    return -1;
  }

  // Members are destroyed from the bottom up, so the mirrors stop before the temp folder is
  // removed and the engine goes last. Keep that order when adding a member that uses one of these.
  Engine engine_;
  TempFolder folder_;
  Mirrors mirrors_;
  std::vector<Ref<GameObject>> stations_;
  std::vector<Ref<C_UserInfo>> users_;
  std::vector<std::string> errors_;
  Debug::Handler previous_;
};

TEST_F(DownloadTest, TheRaceTakesTheFirstMirrorToAnswerAndFallsBackAfterItsTimeOuts) {
  mirrors_.Serve("meta_collection.bytes", [&] {
    Bytes b = Encode("m2", {Entry("a.bin", 1)});
    return std::string(b->begin(), b->end());
  }());
  // Mirror 2 answers at once, the failing one (5) at once without a size; the others are held
  // until the race is over. Time-outs and answer times are counted on the frame clock.
  for (int i : {0, 1, 3, 4, 6, 7}) mirrors_.Hold(i, "HEAD");

  auto s = MakeStation();
  // The address passed in is mirror 7's, yet the manifest is expected from the winner of the race.
  // A download from /m7/ would show that the race result was ignored.
  s->downloader->StartCheckVersion(mirrors_.ManifestUrl(7), nullptr);
  ASSERT_TRUE(RunUntil(engine_, [&] { return s->checked > 0; }));
  auto gets = mirrors_.Seen("GET", "meta_collection.bytes");
  ASSERT_EQ(gets.size(), 1u);
  // The path prefix /m2/ stands for mirror 2, while the "m2" checked below is the manifest's
  // version. The two are spelled alike but are unrelated.
  EXPECT_EQ(gets[0].path.rfind("/m2/", 0), 0u) << "the first mirror with a size, not the failing one";
  ASSERT_TRUE(s->downloader->ServerCollection);
  EXPECT_EQ(s->downloader->ServerCollection->Version, Str("m2"));
  EXPECT_FALSE(s->lastCheck) << "a.bin is not on the device";
  // The race can be won before the last probes reach their mirrors, so the count of eight is
  // waited for, not read at once.
  ASSERT_TRUE(RunUntil(engine_, [&] { return mirrors_.Seen("HEAD", "meta_collection.bytes").size() == 8; }))
      << "all eight are probed";
  for (int i : {0, 1, 3, 4, 6, 7}) mirrors_.Release(i, "HEAD");

  // No mirror answers in time: the race gives up after its time-out and keeps the previous region
  // (0 on a fresh component); the manifest download then outlasts its own limit and the fallback
  // download of the same address brings it.
  // (The failing mirror still answers at once, without a size.)
  for (int i = 0; i < Mirrors::kCount; ++i) {
    // The failing mirror is left free to answer. Its reply without a size must not win the race,
    // or the manifest would be asked of it and not of region 0.
    if (i != Mirrors::kFailing) mirrors_.Hold(i, "HEAD");
    mirrors_.Hold(i, "GET");
  }
  // Set before the second station starts, and apart enough that the race ends first (0.1 s) and
  // the manifest request runs into its own limit later (0.4 s).
  VMF_AssetBundlesDownloader::RaceTimeoutSeconds = 0.1f;
  VMF_AssetBundlesDownloader::MetaDownloadTimeoutSeconds = 0.4f;
  auto slow = MakeStation();
  slow->downloader->StartCheckVersion(mirrors_.ManifestUrl(7), nullptr);
  // The mirrors' log covers the whole test. One GET is left from the first half, so the second is
  // this station's manifest request and the third its fallback.
  ASSERT_TRUE(RunUntil(engine_, [&] { return mirrors_.Seen("GET", "meta_collection.bytes").size() == 2; }));
  // The race is over: the probes may answer (and give their server threads back).
  for (int i = 0; i < Mirrors::kCount; ++i) mirrors_.Release(i, "HEAD");
  ASSERT_TRUE(RunUntil(engine_, [&] { return mirrors_.Seen("GET", "meta_collection.bytes").size() == 3; }));
  // The GETs stay held until the fallback has been seen. Released earlier, the first request could
  // succeed and the fallback would not be exercised.
  for (int i = 0; i < Mirrors::kCount; ++i) mirrors_.Release(i, "GET");
  ASSERT_TRUE(RunUntil(engine_, [&] { return slow->checked > 0; }));
  gets = mirrors_.Seen("GET", "meta_collection.bytes");
  ASSERT_EQ(gets.size(), 3u);
  EXPECT_EQ(gets[1].path.rfind("/m0/", 0), 0u);
  EXPECT_EQ(gets[2].path, gets[1].path) << "the fallback asks the same address again";
  // A manifest request that ran out of time doesn't count as an error when the fallback delivers.
  EXPECT_EQ(slow->downloader->errorCount, 0);
}

// Follows five files through two passes. The first needs three: b (record 1, manifest 2), c (no
// record) and e (record 0, manifest 3). It brings b and stops at the cut in c. The second, by a
// new downloader, must bring just c and e.
TEST_F(DownloadTest, APassFetchesOnlyOutdatedFilesAndARestartAfterACutFinishesTheRest) {
  const std::string a = RandomBytes(3000, 1), b = RandomBytes(50000, 2), c = RandomBytes(200000, 3),
                    e = RandomBytes(7000, 5);
  for (auto& [name, content] : std::vector<std::pair<std::string, std::string>>{
           {"a.bin", a}, {"b.bin", b}, {"c.bin", c}, {"d.bin", "d"}, {"e.bin", e}})
    mirrors_.Serve(name, content);
  // File and record agree for a.bin, while b.bin holds old content that the pass has to replace.
  folder_.Write("a.bin", a);
  folder_.Write("b.bin", "old b");
  {
    auto first = MakeStation();
    // The records are saved through a station that is then retired, so the next one has to get
    // them from what was stored and not from a live component.
    first->user->SaveFileInfos(NewList<Ref<MetaFileInfo>>(
        {New<MetaFileInfo>("a.bin", 1), New<MetaFileInfo>("b.bin", 1), New<MetaFileInfo>("e.bin", 0)}));
    Retire(first);
  }
  // a: current; b: outdated; c: missing and required; d: on demand and never asked for;
  // e: on demand and wanted (a record of version 0).
  Bytes manifest = Encode("m2", {Entry("a.bin", 1), Entry("b.bin", 2), Entry("c.bin", 1, false, 200000),
                                 Entry("d.bin", 1, true), Entry("e.bin", 3, true)});
  // Cuts one answer after 60000 of the 200000 bytes. It applies to the next GET alone, so the
  // second pass gets the whole file.
  mirrors_.DropNextGet("c.bin", 60000);

  auto s = MakeStation();
  // The local manifest is version m1 against the server's m2. It has to be in place before Init,
  // which makes the comparison.
  s->downloader->LocalCollection = ConfigDataProtobufSerializer::Deserialize<Ref<M::MetaFileCollection>>(
      Encode("m1", {Entry("a.bin", 1), Entry("b.bin", 1)}));
  s->downloader->Init(manifest);
  // No frame has run since Init, so the version check is reported from inside that call.
  ASSERT_EQ(s->checked, 1);
  EXPECT_EQ(s->downloader->GetAmountFileNeedDownloaded(), 3);
  s->downloader->StartDownload();
  ASSERT_TRUE(RunUntil(engine_, [&] { return !s->errors.empty() || s->finished > 0; }));
  ASSERT_EQ(s->errors.size(), 1u);
  EXPECT_EQ(s->errors[0].rfind("c.bin: ", 0), 0u) << s->errors[0];
  EXPECT_EQ(folder_.Read("b.bin"), b);
  EXPECT_EQ(RecordedVersion(s, "b.bin"), 2);
  EXPECT_FALSE(fs::exists(folder_.Data("c.bin"))) << "a cut download never becomes the file";
  EXPECT_FALSE(fs::exists(folder_.Data("c.bin.download")));
  EXPECT_TRUE(fs::exists(folder_.Data("meta_collection.bytes"))) << "the local manifest follows the first file";
  Retire(s);

  // The next start: the stored manifest is current now, and the records say what is done.
  auto again = MakeStation();
  // Reads back the manifest that the first pass wrote to the data folder, as a real start would.
  // It already says m2 although c and e are missing, so equal versions alone must not end the
  // pass.
  Bytes stored = VMF_FileHelper::LoadBinaryFromFile("meta_collection.bytes", true);
  again->downloader->LocalCollection = ConfigDataProtobufSerializer::Deserialize<Ref<M::MetaFileCollection>>(stored);
  EXPECT_EQ(again->downloader->LocalCollection->Version, Str("m2"));
  // Tells the downloader that the manifest on the device is the current one. What is left to do
  // must then come from the file records.
  again->downloader->metaDataLatest = true;
  again->downloader->Init(manifest);
  again->downloader->StartDownload();
  ASSERT_TRUE(RunUntil(engine_, [&] { return !again->errors.empty() || again->finished > 0; }));
  EXPECT_TRUE(again->errors.empty()) << again->errors.front();
  EXPECT_EQ(folder_.Read("c.bin"), c);
  EXPECT_EQ(folder_.Read("e.bin"), e);
  EXPECT_EQ(RecordedVersion(again, "c.bin"), 1);
  EXPECT_EQ(RecordedVersion(again, "e.bin"), 3);
  EXPECT_FALSE(fs::exists(folder_.Data("d.bin")));
  // The GET counts span both passes: none for a and d, one for b from the first pass, two for c
  // (the cut one and the whole one).
  EXPECT_EQ(mirrors_.Seen("GET", "a.bin").size(), 0u);
  EXPECT_EQ(mirrors_.Seen("GET", "b.bin").size(), 1u) << "not fetched again after the restart";
  EXPECT_EQ(mirrors_.Seen("GET", "c.bin").size(), 2u);
  EXPECT_EQ(mirrors_.Seen("GET", "d.bin").size(), 0u);
  // Counts this downloader's own work, c and e. The b.bin fetched by the retired station is not
  // included.
  EXPECT_EQ(again->downloader->GetAmountFileDone(), 2);
}

// The one rule of what the program carries: a file in the packaged folder (but never a
// configuration file, which a newer server copy replaces) and a map whose scene the program builds.
TEST_F(DownloadTest, TheProgramCarriesItsPackagedFilesAndTheMapsItBuilds) {
  // The shared-data file is put in the packaged folder too, so its expected false below comes from
  // the rule about configuration files and not from a missing file.
  for (const std::string& name : {std::string("carried.bin"), Config::NameFileSharedData.ValueOr("")}) {
    std::ofstream out(folder_.path / "packaged" / name, std::ios::binary);
    out << "carried";
  }
  // The registration is not undone at the end of the test, so a repeated run in the same process
  // finds the scene already there.
  if (!SceneManager::IsRegistered("scene_CarriedTest")) SceneManager::Register("scene_CarriedTest", [](Scene&) {});
  struct Case {
    std::string name;
    bool carried;
  };
  const std::vector<Case> packages = {
      {"carried.bin", true}, {Config::NameFileSharedData.ValueOr(""), false}, {"elsewhere.bin", false}, {"", false}};
  for (const Case& c : packages) EXPECT_EQ(CarriedPackages::Carries(Str(c.name)), c.carried) << c.name;
  const std::vector<Case> maps = {{"scene_CarriedTest", true}, {"scene_NotBuilt", false}, {"", false}};
  for (const Case& c : maps) EXPECT_EQ(CarriedPackages::Map(Str(c.name)), c.carried) << c.name;
}

// A required package the program carries is not fetched, and one that no mirror lists is named
// and left: the pass still fetches the rest and finishes.
TEST_F(DownloadTest, APassLeavesCarriedPackagesAndThoseWithoutAnAddress) {
  const std::string fresh = RandomBytes(4000, 7);
  // The mirror offers carried.bin as well, so a pass that wrongly wanted it would succeed and show
  // up in the GET log and the data folder.
  mirrors_.Serve("carried.bin", "from a mirror");
  mirrors_.Serve("fresh.bin", fresh);
  {
    std::ofstream out(folder_.path / "packaged" / "carried.bin", std::ios::binary);
    out << "carried";
  }
  auto nowhere = Entry("nowhere.bin", 1);
  // Two ways of having no address: a list holding one empty string here, and no list at all for
  // unlisted.bin. Both must end in the same message.
  nowhere->UrlBackups = NewArray<Str>({Str("")});
  auto unlisted = Entry("unlisted.bin", 1);
  unlisted->UrlBackups = nullptr;
  Bytes manifest = Encode("m2", {Entry("carried.bin", 1), nowhere, unlisted, Entry("fresh.bin", 1)});
  auto s = MakeStation();
  s->downloader->LocalCollection =
      ConfigDataProtobufSerializer::Deserialize<Ref<M::MetaFileCollection>>(Encode("m1", {Entry("other.bin", 1)}));
  s->downloader->Init(manifest);
  // Four packages are new to the device, but one is carried and two have no address, which leaves
  // fresh.bin.
  EXPECT_EQ(s->downloader->GetAmountFileNeedDownloaded(), 1);
  s->downloader->StartDownload();
  ASSERT_TRUE(RunUntil(engine_, [&] { return !s->errors.empty() || s->finished > 0; }));
  // A package without an address goes to the error log collected in errors_, not to
  // OnErrorDownload. The station's own list stays empty and the finish event still comes.
  EXPECT_TRUE(s->errors.empty()) << s->errors.front();
  EXPECT_EQ(s->finished, 1);
  EXPECT_EQ(folder_.Read("fresh.bin"), fresh);
  EXPECT_EQ(mirrors_.Seen("GET", "carried.bin").size(), 0u);
  EXPECT_FALSE(fs::exists(folder_.Data("carried.bin")));
  for (const char* name : {"nowhere.bin", "unlisted.bin"}) {
    EXPECT_FALSE(fs::exists(folder_.Data(name))) << name;
    // Exactly one line per name: counting the needed files and then starting the download must not
    // report the same package twice.
    EXPECT_EQ(std::count_if(errors_.begin(), errors_.end(),
                            [&](const std::string& line) {
                              return line.find(std::string(name) + ": no mirror lists an address") != std::string::npos;
                            }),
              1)
        << name;
  }
}

// Tries every name at three levels: the name check itself, the file writer, which throws, and the
// downloader, which turns the refusal into one error event. A new station per name starts its
// error list empty.
TEST_F(DownloadTest, ManifestNamesThatAreNotPlainFileNamesAreRefused) {
  for (const char* name : {"../escape.bin", "sub/dir.bin", "..", "", "a\\b.bin"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(VMF_FileHelper::IsSafeFileName(Str(name)));
    EXPECT_THROW(VMF_FileHelper::WriteBinaryToFile(Str(name), std::vector<uint8_t>{1, 2, 3}), ArgumentError);
    auto s = MakeStation();
    // Goes straight to ProcessAsset, so the refusal can't depend on an earlier step having
    // filtered the manifest.
    s->downloader->ProcessAsset(Entry(name, 1), false);
    ASSERT_TRUE(RunUntil(engine_, [&] { return !s->errors.empty() || s->finished > 0; }));
    ASSERT_EQ(s->errors.size(), 1u);
    EXPECT_NE(s->errors[0].find("not a plain file name"), std::string::npos) << s->errors[0];
  }
  EXPECT_FALSE(fs::exists(folder_.path / "escape.bin"));
  EXPECT_EQ(mirrors_.Seen("GET", "escape.bin").size(), 0u);
}

// ---- the ranged downloader ----

struct DownloadOutcome {
  // A failed block arrives through the pause callback too, so paused also counts failures.
  int completed = 0, paused = 0;
};

// The callbacks keep the bare pointer, so the outcome must outlive the download; tests declare it
// before the DownloadFile. A size of 0 means the length is not known yet and has to be learned
// from a probe of the server.
Ref<DownloadFile> Ranged(const std::string& url, const std::string& path, int64_t size, DownloadOutcome* out) {
  auto f = New<DownloadFile>(url, path);
  f->size = size;
  f->completeCallback = [out](Ref<DownloadFile>) { ++out->completed; };
  f->pauseCallback = [out](Ref<DownloadFile>) { ++out->paused; };
  return f;
}

// Runs one 300000-byte file through a cut and a resume. The bytes received stay in the "_0" file,
// and its length is the next start offset. With 100000 bytes kept, the second request would read
// bytes=100000-299999, as the end of a range is inclusive.
TEST_F(DownloadTest, ARangedDownloadResumesAtTheEndOfItsTemporaryFileAfterADroppedConnection) {
  const std::string content = RandomBytes(300000, 9);
  mirrors_.Serve("pack", content);
  mirrors_.DropNextGet("pack", 100000);
  const std::string target = folder_.Data("pack").string();
  DownloadOutcome out;
  Ref<DownloadFile> f = Ranged(mirrors_.Base(0) + "/android/pack", target, 0, &out);
  ASSERT_TRUE(f->AsyncLoad());
  EXPECT_FALSE(f->AsyncLoad()) << "the same address is already waiting";
  ASSERT_TRUE(RunUntil(engine_, [&] { return out.paused > 0 || out.completed > 0; }));
  ASSERT_EQ(out.paused, 1);
  // The exact length is left open, since how much of the sent data reached the file before the cut
  // can vary. The later range check uses the measured value.
  int64_t kept = static_cast<int64_t>(fs::file_size(target + "_0"));
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 300000);
  EXPECT_FALSE(fs::exists(target));

  f->AsyncContinue();
  // The pause count is already 1 from the cut, so a second failure shows as more than 1.
  ASSERT_TRUE(RunUntil(engine_, [&] { return out.completed > 0 || out.paused > 1; }));
  ASSERT_EQ(out.completed, 1);
  EXPECT_EQ(folder_.Read("pack"), content);
  EXPECT_FALSE(fs::exists(target + "_0"));
  EXPECT_EQ(f->state, DownloadFile::StateType::End);
  EXPECT_EQ(f->loadedSize, 300000);
  auto gets = mirrors_.Seen("GET", "pack");
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].Header("Range"), "bytes=0-299999");
  EXPECT_EQ(gets[1].Header("Range"), "bytes=" + std::to_string(kept) + "-299999") << "only the rest";

  // A mirror without byte ranges: the block gives up at the probe and asks for nothing.
  DownloadOutcome none;
  Ref<DownloadFile> g =
      Ranged(mirrors_.Base(Mirrors::kNoRanges) + "/android/pack", folder_.Data("pack2").string(), 0, &none);
  ASSERT_TRUE(g->AsyncLoad());
  ASSERT_TRUE(RunUntil(engine_, [&] { return none.paused > 0 || none.completed > 0; }));
  EXPECT_EQ(none.paused, 1);
  // Both of these GETs belong to the first download; the mirror without ranges added none.
  EXPECT_EQ(mirrors_.Seen("GET", "pack").size(), 2u);
  EXPECT_FALSE(fs::exists(folder_.Data("pack2")));
}

// A server that answers every request with the same raw header block and closes.
class RawHeadServer {
 public:
  // Binds to port 0 on loopback, so the system picks a free port, and getsockname reads it back
  // for Url. The thread starts last, when the socket is already listening, so a request made right
  // after construction is accepted.
  explicit RawHeadServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 8);
    thread_ = std::thread([this] {
      for (;;) {
        int c = ::accept(fd_, nullptr, nullptr);
        // The way out of the loop: accept fails once the destructor has shut the socket down.
        if (c < 0) return;
        char buf[2048];
        (void)::recv(c, buf, sizeof buf, 0);
        (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  // The shutdown wakes a thread blocked in accept, which closing the descriptor alone would not
  // reliably do on Linux. The join must finish before reply_ is destroyed, because the thread
  // sends from it.
  ~RawHeadServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }

 private:
  std::string reply_;
  int fd_ = -1, port_ = 0;
  std::thread thread_;
};

// The first header gives no length, the second one that doesn't fit in 32 bits. Either must end
// the block as a pause. The good file queued behind it shows that the worker was freed.
TEST_F(DownloadTest, AProbeWithoutAUsableLengthEndsTheBlockAndTheWorkerMovesOn) {
  mirrors_.Serve("after", "the next file");
  for (const char* header : {"HTTP/1.1 200 OK\r\nAccept-Ranges: bytes\r\nConnection: close\r\n\r\n",
                             "HTTP/1.1 200 OK\r\nAccept-Ranges: bytes\r\nContent-Length: 99999999999\r\n"
                             "Connection: close\r\n\r\n"}) {
    SCOPED_TRACE(header);
    // Declared before the downloads that use it, so it is still there until they are released at
    // the end of the round.
    RawHeadServer raw(header);
    DownloadOutcome bad, next;
    Ref<DownloadFile> f = Ranged(raw.Url(), folder_.Data("bad").string(), 0, &bad);
    Ref<DownloadFile> g = Ranged(mirrors_.Base(0) + "/android/after", folder_.Data("after").string(), 0, &next);
    ASSERT_TRUE(f->AsyncLoad());
    ASSERT_TRUE(g->AsyncLoad());
    // Waits for the second file alone. The bad one was queued first and must have given up by
    // then.
    ASSERT_TRUE(RunUntil(engine_, [&] { return next.completed > 0 || next.paused > 0; }));
    EXPECT_EQ(bad.paused, 1) << "a probe failure, not a stuck worker";
    EXPECT_EQ(bad.completed, 0);
    EXPECT_EQ(next.completed, 1) << "the worker takes the next block";
    EXPECT_FALSE(fs::exists(folder_.Data("bad")));
    // Both rounds use the same target, so it is removed to make the second round download it
    // again.
    fs::remove(folder_.Data("after"));
  }
}

TEST_F(DownloadTest, ACompleteTemporaryFileIsRenamedBelowTheThresholdAndCopiedFromIt) {
  // Equal to 10 * 1024 * 1024. The loop takes both sides of the limit: 10485759 bytes are renamed,
  // 10485760 are copied.
  const int64_t threshold = 10485760;
  for (int64_t size : {threshold - 1, threshold}) {
    SCOPED_TRACE(size);
    const std::string target = folder_.Data("big" + std::to_string(size)).string();
    std::string content(static_cast<size_t>(size), 'x');
    // Stamps every 4093rd byte with its running number, cut to a char: offset 4093 holds 1, offset
    // 8186 holds 2. A piece lost or written twice during the copy shifts the stamps after it and
    // fails the comparison.
    for (size_t i = 0; i < content.size(); i += 4093) content[i] = static_cast<char>(i / 4093);
    {
      std::ofstream tmp(target + "_0", std::ios::binary);
      tmp << content;
    }
    struct stat before {};
    ASSERT_EQ(::stat((target + "_0").c_str(), &before), 0);
    DownloadOutcome out;
    // Nothing listens at the address: a complete temporary file needs no request.
    Ref<DownloadFile> f = Ranged(services_test::RefusedUrl("/big"), target, size, &out);
    ASSERT_TRUE(f->AsyncLoad());
    ASSERT_TRUE(RunUntil(engine_, [&] { return out.completed > 0 || out.paused > 0; }));
    ASSERT_EQ(out.completed, 1);
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, size);
    // A rename keeps the inode number. A copy can't have the same one, because the temporary file
    // still exists while the target is written.
    EXPECT_EQ(after.st_ino == before.st_ino, size < threshold) << "renamed below the threshold, copied from it on";
    EXPECT_FALSE(fs::exists(target + "_0"));
    std::ifstream in(target, std::ios::binary);
    // This form of std::equal compares just content.size() bytes, so extra bytes at the end would
    // pass unnoticed; the size check above covers them.
    EXPECT_TRUE(std::equal(content.begin(), content.end(), std::istreambuf_iterator<char>(in)));
  }
}

// ---- the background download manager ----

class DownloadManagerTest : public DownloadTest {
 protected:
  // Adds two on-demand packages of 40000 bytes to the global manifest, which the destructor clears
  // again. The base constructor has already run, so Entry can use the mirrors' addresses.
  DownloadManagerTest() {
    auto list = NewList<Ref<M::MetaFile>>();
    for (const char* name : {"fm_turret", "fm_supporter"}) {
      mirrors_.Serve(name, RandomBytes(40000, 7));
      list->push_back(Entry(name, 4, true, 40000));
    }
    ConfigDataHelper::metaData = New<M::MetaFileCollection>(Str("m2"), list);
    Ref<GameObject> host = GameObject::Create("assets");
    assets_ = host->AddComponent<AssetsManager>();
  }
  ~DownloadManagerTest() override { ConfigDataHelper::metaData = nullptr; }

  // A manager as the scene sets it up, with the arsenal list's two items the mirrors serve.
  Ref<DownloadManager> Start() {
    Ref<DownloadManager> m = GameObject::Create("downloads")->AddComponent<DownloadManager>();
    for (const char* name :
         {"fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon", "fm_turret", "fm_supporter"})
      m->ArsenalDatas.push_back(New<FileInfo>(name));
    // Called after the list is filled, because it sets the items' states from the saved lists.
    // Tests rely on the order above: index 2 is fm_turret, index 3 fm_supporter.
    m->InitResource();
    return m;
  }
  // The app quits: the manager and the downloader's workers go (temporary files stay).
  void Stop(const Ref<DownloadManager>& m) {
    EngineObject::Destroy(m->GetGameObject());
    // The downloader lives on an object of its own, so destroying the manager would leave its
    // workers running. Install() is used here to get hold of that object.
    EngineObject::Destroy(HttpDownload::Install()->GetGameObject());
    engine_.Step();
  }

 public:
  // Public because the tests are derived classes that write &DownloadManagerTest::OnCompleted, and
  // C++ doesn't allow that for a protected member. The count runs on across managers, so after a
  // restart the second package brings it to 2.
  int completed_ = 0;
  void OnCompleted(Ref<FileInfo>) { ++completed_; }

 protected:
  Ref<AssetsManager> assets_;
};

TEST_F(DownloadManagerTest, TheQueueAndTheFinishedListComeBackAfterARestartPausedAndResumable) {
  Ref<DownloadManager> m = Start();
  EXPECT_EQ(m->GetDownloadPercent(), 0) << "a first run without the file";
  m->DownloadCompleted->AddListener(VelmorFW::EventDriven::Bind<&DownloadManagerTest::OnCompleted>(this));
  m->CheckDownload(m->ArsenalDatas[2]);
  ASSERT_TRUE(RunUntil(engine_, [&] { return completed_ == 1; }));
  EXPECT_TRUE(m->IsComplete("fm_turret"));
  // Set after the first package is done, so it slows the second one alone and the quit falls in
  // the middle of its download.
  mirrors_.delayMs[0] = 1000;  // the second item is still under way when the app goes away
  m->CheckDownload(m->ArsenalDatas[3]);
  EXPECT_TRUE(m->GetActiveDownload());
  m->OnApplicationQuit();
  // A newly made binding to the same method and object identifies the listener to remove. It is
  // taken off before the manager goes.
  m->DownloadCompleted->RemoveListener(VelmorFW::EventDriven::Bind<&DownloadManagerTest::OnCompleted>(this));
  Stop(m);

  // The ordered type keeps the members as they stand in the file, where plain json would sort
  // them, so the key checks below also fix the order. The spelling commpleteList is part of the
  // stored format, and changing it would lose saved lists.
  nlohmann::ordered_json saved = nlohmann::ordered_json::parse(folder_.Read("data_list.json"));
  std::vector<std::string> keys;
  for (auto& [k, v] : saved.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"dir", "queueList", "commpleteList"}));
  ASSERT_EQ(saved["queueList"].size(), 1u);
  keys.clear();
  for (auto& [k, v] : saved["queueList"][0].items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"url", "dir", "localPath", "size", "state", "bundleName", "Version",
                                            "autoDownload"}));
  // The unfinished package is stored with state 1 and comes back as Pause after the restart, so
  // the user has to resume it.
  EXPECT_EQ(saved["queueList"][0]["state"], 1);
  EXPECT_EQ(saved["commpleteList"][0]["bundleName"], "fm_turret");

  mirrors_.delayMs[0] = 0;
  Ref<DownloadManager> again = Start();
  ASSERT_EQ(again->queueList().size(), 1u);
  EXPECT_EQ(again->GetFileStateType("fm_supporter"), FileInfo::StateType::Pause) << "nothing resumes by itself";
  EXPECT_FALSE(again->GetActiveDownload());
  EXPECT_TRUE(again->IsComplete("fm_turret"));
  // The list items were made anew by Start, so this state can only come from the saved finished
  // list.
  EXPECT_EQ(again->ArsenalDatas[2]->state, FileInfo::StateType::Complete);
  again->DownloadCompleted->AddListener(VelmorFW::EventDriven::Bind<&DownloadManagerTest::OnCompleted>(this));
  EXPECT_TRUE(again->ResumeQueueList());
  ASSERT_TRUE(RunUntil(engine_, [&] { return completed_ == 2; }));
  EXPECT_EQ(folder_.Read("fm_supporter").size(), 40000u);
  EXPECT_TRUE(again->queueList().empty());
  again->DownloadCompleted->RemoveListener(VelmorFW::EventDriven::Bind<&DownloadManagerTest::OnCompleted>(this));
}

// Download all queues the maps the player's campaign progress reaches, and leaves a package the
// program carries beside it: that one counts as there from the start.
TEST_F(DownloadManagerTest, DownloadAllQueuesTheMapsTheProgressReachesAndNoCarriedPackage) {
  for (const char* map : {"scene_shorehold2", "scene_shorehold3", "scene_shorehold4"}) {
    mirrors_.Serve(map, RandomBytes(1000, 3));
    ConfigDataHelper::metaData->MetaFiles->push_back(Entry(map, 1, true, 1000));
  }
  // The temporary stream closes at the end of this statement, so the file is complete before
  // InitResource looks for it.
  std::ofstream(folder_.path / "packaged" / "fm_supporter") << "carried";
  Ref<DownloadManager> m = GameObject::Create("downloads")->AddComponent<DownloadManager>();
  for (const char* name : {"fm_shorehold_primary_weapon", "fm_shorehold_secondary_weapon", "fm_turret", "fm_supporter"})
    m->ArsenalDatas.push_back(New<FileInfo>(name));
  for (const char* map : {"scene_shorehold2", "scene_shorehold3", "scene_shorehold4"})
    m->MapDatas.push_back(New<FileInfo>(map));
  m->InitResource();
  EXPECT_EQ(m->ArsenalDatas[3]->state, FileInfo::StateType::Complete) << "the carried package";
  // PlayerData is global, so the score is put back right after the one call that reads it for this
  // test.
  const int32_t scoreWas = Config::PlayerData->ShoreHoldScore;
  Config::PlayerData->ShoreHoldScore = 1;
  m->DownloadAllBundle();
  Config::PlayerData->ShoreHoldScore = scoreWas;
  std::vector<std::string> queued;
  for (const Ref<FileInfo>& f : m->queueList()) queued.push_back(f->bundleName);
  // The order counts as well: fm_turret stands between the two maps.
  EXPECT_EQ(queued, (std::vector<std::string>{"scene_shorehold2", "fm_turret", "scene_shorehold3"}));
  // Lets the queue run empty, so no transfer is still under way when the mirrors are taken down.
  EXPECT_TRUE(RunUntil(engine_, [&] { return m->queueList().empty(); }));
  // A file that doesn't exist reads as empty text here.
  EXPECT_EQ(folder_.Read("fm_supporter"), "") << "never fetched";
}

TEST_F(DownloadManagerTest, AnUnreadableStateFileIsSetAsideAndTheStateStartsEmpty) {
  // The text breaks off inside the first record, like a write that was interrupted.
  folder_.Write("data_list.json", "{\"queueList\": [ {\"url\": ");
  // A link already at the set-aside's name is left alone: the copy takes the next free name.
  fs::create_symlink(folder_.Data("elsewhere"), folder_.Data("data_list.json.bad"));
  Ref<DownloadManager> m = Start();
  EXPECT_TRUE(m->queueList().empty());
  EXPECT_TRUE(m->commpleteList().empty());
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(fs::is_symlink(folder_.Data("data_list.json.bad")));
  // The link's target doesn't exist, so a plain existence test would call the name free, and
  // writing through it would create this file. Its absence shows that the link was not followed.
  EXPECT_FALSE(fs::exists(folder_.Data("elsewhere")));
  EXPECT_EQ(folder_.Read("data_list.json.bad.2"), "{\"queueList\": [ {\"url\": ");
  // Changing the pause state makes the manager save, which must leave a readable file where the
  // broken one was.
  m->SetIsPaused(true);
  EXPECT_TRUE(nlohmann::json::accept(folder_.Read("data_list.json")));
  // The first manager is stopped before the next file is written, so the second one starts from
  // that content.
  Stop(m);

  // Members missing or of the wrong kind read as their empty values; stored paths are not trusted.
  folder_.Write("data_list.json", R"({"commpleteList":[{"bundleName":"fm_turret","size":"big"}],
      "queueList":[{"bundleName":"fm_supporter","localPath":"/tmp/elsewhere","state":1},
                   {"bundleName":"../escape","localPath":"/tmp/escape","state":1}]})");
  // Loads records with gaps: "big" for a size becomes 0, and the missing members don't stop the
  // record from counting as finished.
  Ref<DownloadManager> lax = Start();
  EXPECT_TRUE(lax->IsComplete("fm_turret"));
  EXPECT_EQ(lax->commpleteList()[0]->size, 0);
  ASSERT_EQ(lax->queueList().size(), 1u) << "the record with a path for a name is dropped";
  // The path is rebuilt from the data folder and the bundle name, so the stored /tmp/elsewhere has
  // no effect.
  EXPECT_EQ(lax->queueList()[0]->localPath, folder_.Data("fm_supporter").string());
}

}  // namespace
