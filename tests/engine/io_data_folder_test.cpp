// Writes of the persistent data folder against planted links, kills between the files of one
// change, and oversized or unreadable files.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Fixtures.h"
#include "engine/assets/Assets.h"
#include "engine/io/DataFolderRun.h"
#include "engine/io/OutputFolder.h"
#include "engine/io/Storage.h"
#include "engine/io/detail/DataFolder.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  Folder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("shorehold-folder-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

unsigned Mode(const fs::path& p) {
  struct stat s {};
  ::stat(p.c_str(), &s);
  return s.st_mode & 0777;
}

// Every entry of the folder, recursively, by relative name.
std::set<std::string> Entries(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) out.insert(e.path().lexically_relative(root).string());
  return out;
}

TEST(DataFolder, PlantedLinksAtTheOldTemporaryNamesAreNeverFollowed) {
  Folder data, outside;
  for (const char* name : {"Data2.dat.tmp", "UserInfo.dat.tmp", "prefs.txt.tmp", "saves/Data1.dat.tmp"}) {
    fs::create_directories((data.path / name).parent_path());
    std::ofstream(outside.path / fs::path(name).filename()) << "victim";
    fs::create_symlink(outside.path / fs::path(name).filename(), data.path / name);
  }
  Engine engine;
  LogCapture capture;
  Application::SetPersistentDataPath(data.path.string());
  DataFiles::WriteAllBytes("Data2.dat", Bytes("account"));
  DataFiles::WriteAllText("UserInfo.dat", "info");
  DataFiles::WriteAllText("saves/Data1.dat", "energy");
  PlayerPrefs::SetInt("music", 1);
  PlayerPrefs::Save();
  for (const auto& e : fs::directory_iterator(outside.path)) EXPECT_EQ(Slurp(e.path()), "victim") << e.path();
  EXPECT_EQ(DataFiles::ReadAllText("Data2.dat"), "account");
  EXPECT_EQ(DataFiles::ReadAllText("saves/Data1.dat"), "energy");
  // Saves are the owner's alone.
  for (const char* name : {"Data2.dat", "UserInfo.dat", "saves/Data1.dat", "prefs.txt"})
    EXPECT_EQ(Mode(data.path / name), 0600u) << name;
  EXPECT_TRUE(capture.entries.empty());
}

TEST(DataFolder, APreferencesLinkLeadingOutIsNeitherReadNorWritten) {
  Folder data, outside;
  std::ofstream(outside.path / "elsewhere.txt") << "shorehold-prefs 1\ni music 9\n";
  fs::create_symlink(outside.path / "elsewhere.txt", data.path / "prefs.txt");
  Engine engine;
  LogCapture capture;
  Application::SetPersistentDataPath(data.path.string());
  EXPECT_EQ(PlayerPrefs::GetInt("music", 2), 2);
  EXPECT_NE(PlayerPrefs::LoadError().find("leads out of the data folder"), std::string::npos);
  PlayerPrefs::SetInt("music", 4);
  PlayerPrefs::Save();  // logged, not thrown: the configuration keeps running
  PlayerPrefs::Save();  // the same failure is not logged again
  EXPECT_EQ(Slurp(outside.path / "elsewhere.txt"), "shorehold-prefs 1\ni music 9\n");
  ASSERT_EQ(capture.entries.size(), 2u);
  EXPECT_NE(capture.entries[1].find("The preferences were not saved"), std::string::npos);
}

// A run's own output folder holds its writes as the data folder does: a link planted for the
// folder or for a file leads nothing out, and a link among its entries is removed, not followed.
TEST(OutputFolder, PlantedLinksLeadNothingOut) {
  Folder root, outside;
  std::ofstream(outside.path / "theirs") << "theirs";
  fs::create_symlink(outside.path, root.path / "linked");
  Engine engine;
  EXPECT_THROW(OutputFolder(root.path.string(), "linked"), ArgumentError);
  OutputFolder out(root.path.string(), "battle");
  fs::create_symlink(outside.path / "theirs", root.path / "battle" / "result.json");
  EXPECT_THROW(out.Write("result.json", std::string_view("ours")), ArgumentError);
  EXPECT_EQ(out.Names(), std::vector<std::string>{"result.json"});
  EXPECT_TRUE(out.Delete("result.json"));
  out.Write("result.json", std::string_view("ours"));
  EXPECT_EQ(Slurp(root.path / "battle" / "result.json"), "ours");
  EXPECT_EQ(Mode(root.path / "battle" / "result.json"), 0600u);
  EXPECT_EQ(Slurp(outside.path / "theirs"), "theirs");
  EXPECT_EQ(Entries(outside.path), std::set<std::string>{"theirs"});
  EXPECT_THROW(out.Delete("../linked"), ArgumentError);
  // A folder that cannot be made (a file stands in its place) is an error naming it.
  std::ofstream(root.path / "taken") << "x";
  EXPECT_THROW(OutputFolder(root.path.string(), "taken"), IOError);
}

TEST(DataFolder, BookkeepingNamesAreRefusedToCallers) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  for (const char* name :
       {"Commit.bin", "commit.BIN", "shorehold.lock", "Data5.dat.0123456789abcdef.tmp", "a/b.00000000000000ff.tmp"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DataFiles::WriteAllText(name, "x"), ArgumentError);
    EXPECT_THROW(DataFiles::ReadAllText(name), ArgumentError);
  }
  DataFiles::WriteAllText("a/Commit.bin", "not the record: only the top one is");
  DataFiles::WriteAllText("x.tmp", "an ordinary name");
}

// Whole-file reads without a cap of their own still have one: a data file, a packaged file and an
// asset package past it are refused at once (the files are sparse: nothing is written or read).
TEST(DataFolder, WholeFileReadsRefuseFilesPastTheirCap) {
  Folder data, packaged;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  struct Packaged {
    std::string was = Application::PackagedDataPath();
    ~Packaged() { Application::SetPackagedDataPath(was); }
  } restore;
  Application::SetPackagedDataPath(packaged.path.string());
  const auto sparse = [](const fs::path& p, uintmax_t size) {
    std::ofstream(p).put('x');
    fs::resize_file(p, size);
  };
  sparse(data.path / "huge.json", (uintmax_t{64} << 20) + 1);
  sparse(packaged.path / "huge.bytes", (uintmax_t{256} << 20) + 1);
  sparse(data.path / "huge_package", (uintmax_t{64} << 20) + 1);
  EXPECT_THROW(DataFiles::ReadAllText("huge.json"), IOError);
  EXPECT_THROW(DataFiles::ReadAllBytes("huge.json"), IOError);
  EXPECT_THROW(PackagedFiles::ReadAllText("huge.bytes"), IOError);
  LogCapture log;
  EXPECT_EQ(AssetPackage::LoadFromFile((data.path / "huge_package").string()), nullptr);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NE(log.entries[0].find("larger than"), std::string::npos) << log.entries[0];
}

TEST(DataFolder, CappedReadsRefuseLargerFiles) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  DataFiles::WriteAllBytes("big.dat", std::vector<uint8_t>(5000, 7));
  EXPECT_EQ(DataFiles::ReadAllBytes("big.dat", 5000).size(), 5000u);
  try {
    DataFiles::ReadAllBytes("big.dat", 4999);
    ADD_FAILURE() << "no error";
  } catch (const IOError& e) {
    EXPECT_NE(std::string(e.what()).find("big.dat"), std::string::npos);
  }
  fs::create_directory(data.path / "dir.dat");
  EXPECT_THROW(DataFiles::ReadAllBytes("dir.dat", 10), IOError);
}

TEST(DataFolder, MoveAsideKeepsEveryEarlierCopy) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  for (const char* content : {"first", "second", "third"}) {
    DataFiles::WriteAllText("Data2.dat", content);
    DataFiles::MoveAside("Data2.dat");
  }
  EXPECT_FALSE(DataFiles::Exists("Data2.dat"));
  EXPECT_EQ(Slurp(data.path / "Data2.dat.bad"), "first");
  EXPECT_EQ(Slurp(data.path / "Data2.dat.bad.2"), "second");
  EXPECT_EQ(Slurp(data.path / "Data2.dat.bad.3"), "third");
  EXPECT_THROW(DataFiles::MoveAside("missing.dat"), IOError);
}

TEST(DataFolder, CheckWritableNamesWhatIsWrong) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath((data.path / "fresh").string());
  EXPECT_EQ(DataFiles::CheckWritable(), "");
  EXPECT_EQ(Entries(data.path / "fresh"), std::set<std::string>{});  // the probe is gone
  std::ofstream(data.path / "plain") << "a file";
  Application::SetPersistentDataPath((data.path / "plain").string());
  EXPECT_NE(DataFiles::CheckWritable(), "");
  Application::SetPersistentDataPath((data.path / "plain" / "below").string());
  EXPECT_NE(DataFiles::CheckWritable(), "");
}

// ---- all or nothing

// A call's three files: a counted log grown in place (an 8-byte count, then one byte per entry),
// and two counters replaced whole. A whole call moves all three by one.
constexpr int kCalls = 3;

std::vector<uint8_t> LogBytes(uint64_t n) {
  std::vector<uint8_t> out(8 + n, 'e');
  for (int k = 0; k < 8; ++k) out[k] = static_cast<uint8_t>(n >> (8 * k));
  return out;
}

// How the calls run: the counters' text after n calls is the number, padded by `pad` bytes for
// each call still to come (so that with a pad each file and each commit record is shorter than
// the one it is written over), and the folder may be opened afresh after the first call (its
// recovery runs the standing record again, and the next call writes over that record).
struct CallRun {
  const char* what;
  size_t pad = 0;
  bool restart = false;
  std::string Counter(uint64_t n) const { return std::to_string(n) + std::string(pad * (kCalls - n), '.'); }
};

void Seed(const fs::path& root, const CallRun& run) {
  fs::remove_all(root);
  fs::create_directories(root / "saves");
  Engine engine;
  Application::SetPersistentDataPath(root.string());
  DataFiles::WriteAllBytes("saves/queue.dat", LogBytes(0));
  DataFiles::WriteAllText("energy.dat", run.Counter(0));
  DataFiles::WriteAllText("spent.dat", run.Counter(0));
}

void RunCalls(const CallRun& run, const fs::path& root) {
  for (uint64_t n = 1; n <= kCalls; ++n) {
    DataFileChange change;
    std::vector<uint8_t> count = LogBytes(n);
    count.resize(8);
    change.Patch("saves/queue.dat", 8 + n - 1, {{0, count}, {8 + n - 1, {'e'}}}, 8 + n, [n] { return LogBytes(n); });
    change.Replace("energy.dat", Bytes(run.Counter(n)));
    change.Replace("spent.dat", Bytes(run.Counter(n)));
    change.Commit();
    if (run.restart && n == 1) Application::SetPersistentDataPath(root.string());
  }
}

std::atomic<int> g_stopAt{0}, g_steps{0};
void StopAtStep(const char*) {
  if (++g_steps == g_stopAt.load()) ::_exit(0);
}

// The calls that stood whole after a restart, or -1 when the files disagree.
int WholeCalls(const fs::path& root, const CallRun& run) {
  Engine engine;
  Application::SetPersistentDataPath(root.string());
  std::vector<uint8_t> log = DataFiles::ReadAllBytes("saves/queue.dat");
  uint64_t count = 0;
  for (int k = 0; k < 8 && k < static_cast<int>(log.size()); ++k) count |= static_cast<uint64_t>(log[k]) << (8 * k);
  std::string energy = DataFiles::ReadAllText("energy.dat"), spent = DataFiles::ReadAllText("spent.dat");
  bool agree = count <= kCalls && log == LogBytes(count) && energy == run.Counter(count) && spent == energy;
  return agree ? static_cast<int>(count) : -1;
}

TEST(DataFolder, AKillAtAnyStepLeavesEveryCallWholeOrAbsent) {
  const CallRun runs[] = {
      {"in one run"},
      {"records and files that shrink", 300},
      {"the folder opened afresh after the first call", 0, true},
  };
  Folder folder;
  fs::path root = folder.path / "data";
  for (const CallRun& run : runs) {
    SCOPED_TRACE(run.what);
    // The steps of the whole run, counted once without a stop.
    Seed(root, run);
    {
      Engine engine;
      Application::SetPersistentDataPath(root.string());
      g_steps = 0;
      g_stopAt = -1;
      DataFiles::SetStepObserver(&StopAtStep);
      RunCalls(run, root);
      DataFiles::SetStepObserver(nullptr);
    }
    const int total = g_steps.load();
    ASSERT_GT(total, 3 * kCalls);
    std::set<int> seen;
    for (int stop = 1; stop <= total; ++stop) {
      SCOPED_TRACE("stopped before step " + std::to_string(stop));
      Seed(root, run);
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Engine engine;
        Application::SetPersistentDataPath(root.string());
        g_steps = 0;
        g_stopAt = stop;
        DataFiles::SetStepObserver(&StopAtStep);
        RunCalls(run, root);
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      int whole = WholeCalls(root, run);
      ASSERT_GE(whole, 0);
      seen.insert(whole);
      // The restart finished or dropped the interrupted change: nothing of it is left over but
      // the commit record, which stands until the next change writes over it.
      for (const std::string& e : Entries(root))
        EXPECT_TRUE(e == "saves" || e == "saves/queue.dat" || e == "energy.dat" || e == "spent.dat" ||
                    e == "Commit.bin")
            << e;
    }
    // Stops fell before, inside and after every call.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  }
}

// A change's commit record outlives the change, and the next start runs it again. A file the
// change patched and that was then rewritten, deleted or moved aside must keep what came after:
// the old patch is never run over it at the next start.
TEST(DataFolder, AFilePatchedByTheLastChangeKeepsWhatCameAfterItAtTheNextStart) {
  struct Case {
    const char* what;
    void (*after)();
    std::set<std::string> entries;
    int queue;  // the queue's count after the restart, or -1 when it is gone
  } cases[] = {
      {"rewritten",
       [] { DataFiles::WriteAllBytes("saves/queue.dat", LogBytes(7)); },
       {"saves", "saves/queue.dat", "energy.dat", "spent.dat"},
       7},
      {"deleted", [] { DataFiles::Delete("saves/queue.dat"); }, {"saves", "energy.dat", "spent.dat"}, -1},
      {"moved aside",
       [] { DataFiles::MoveAside("saves/queue.dat"); },
       {"saves", "saves/queue.dat.bad", "energy.dat", "spent.dat"},
       -1},
  };
  Folder folder;
  fs::path root = folder.path / "data";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seed(root, CallRun{"plain"});
    {
      Engine engine;
      Application::SetPersistentDataPath(root.string());
      RunCalls(CallRun{"plain"}, root);
      c.after();
    }
    // The next start.
    Engine engine;
    Application::SetPersistentDataPath(root.string());
    EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), std::to_string(kCalls));
    if (c.queue >= 0)
      EXPECT_EQ(DataFiles::ReadAllBytes("saves/queue.dat"), LogBytes(static_cast<uint64_t>(c.queue)));
    else
      EXPECT_FALSE(DataFiles::Exists("saves/queue.dat"));
    EXPECT_EQ(Entries(root), c.entries);
  }
}

// A change returns once its record is on the disk, and the files it wrote over are synced on a
// thread of their own: the record may be written over, or removed, only once they are. A slow
// sync holds back the next change and the removal.
std::atomic<int> g_syncsDone{0}, g_syncsDue{0}, g_recordSteps{0}, g_recordStepsBeforeTheSyncs{0};
void SlowFileSync() {
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  ++g_syncsDone;
}
void NoteRecordStep(const char* step) {
  if (std::strcmp(step, "commit") != 0 && std::strcmp(step, "retire") != 0) return;
  ++g_recordSteps;
  if (g_syncsDone.load() != g_syncsDue.load()) ++g_recordStepsBeforeTheSyncs;
}

TEST(DataFolder, TheRecordIsReplacedOrRemovedOnlyOnceTheFilesItWroteOverAreSynced) {
  Folder folder;
  fs::path root = folder.path / "data";
  const CallRun run{"plain"};
  Seed(root, run);
  Engine engine;
  Application::SetPersistentDataPath(root.string());
  engine_detail::SetFileSyncHook(&SlowFileSync);
  DataFiles::SetStepObserver(&NoteRecordStep);
  for (int n = 1; n <= kCalls; ++n) {
    // Each change writes over the three files and leaves one sync behind it.
    g_syncsDue = n - 1;
    DataFileChange change;
    change.Replace("saves/queue.dat", LogBytes(n));
    change.Replace("energy.dat", Bytes(run.Counter(n)));
    change.Replace("spent.dat", Bytes(run.Counter(n)));
    change.Commit();
  }
  // The last change wrote over this file: replacing it removes the record first.
  g_syncsDue = kCalls;
  DataFiles::WriteAllText("energy.dat", "after");
  DataFiles::SetStepObserver(nullptr);
  engine_detail::SetFileSyncHook(nullptr);
  EXPECT_EQ(g_syncsDone.load(), kCalls);
  EXPECT_EQ(g_recordSteps.load(), kCalls + 1);
  EXPECT_EQ(g_recordStepsBeforeTheSyncs.load(), 0);
  EXPECT_EQ(Entries(root), (std::set<std::string>{"saves", "saves/queue.dat", "energy.dat", "spent.dat"}));
  EXPECT_EQ(DataFiles::ReadAllBytes("saves/queue.dat"), LogBytes(kCalls));
  EXPECT_EQ(DataFiles::ReadAllText("spent.dat"), run.Counter(kCalls));
}

TEST(DataFolder, AnInPlaceEditOfAFileThatChangedTakesTheWholeContent) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  DataFiles::WriteAllBytes("queue.dat", LogBytes(5));  // not the 4 entries the edit expects
  DataFileChange change;
  change.Patch("queue.dat", 8 + 4, {{0, {9}}}, 8 + 9, [] { return LogBytes(9); });
  change.Replace("energy.dat", Bytes("9"));
  change.Commit();
  EXPECT_EQ(DataFiles::ReadAllBytes("queue.dat"), LogBytes(9));
  EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "9");
}

// Files that are already there are written over from the commit record, and the record over the
// last one; a file or record linked from outside the folder is replaced instead, never written
// through, and a file that shrinks keeps only its new bytes.
TEST(DataFolder, AChangeWritesOverItsOwnFilesOnlyAndKeepsNoStaleTail) {
  Folder folder, outside;
  fs::path root = folder.path / "data";
  Seed(root, CallRun{"plain"});
  std::ofstream(outside.path / "victim") << "victim";
  std::ofstream(outside.path / "record") << "record";
  auto commit = [](std::string_view energy, std::string_view spent) {
    DataFileChange change;
    change.Replace("energy.dat", Bytes(energy));
    change.Replace("spent.dat", Bytes(spent));
    change.Commit();
  };
  {
    Engine engine;
    Application::SetPersistentDataPath(root.string());
    RunCalls(CallRun{"plain"}, root);  // leaves a standing record
    fs::remove(root / "spent.dat");
    fs::create_hard_link(outside.path / "victim", root / "spent.dat");
    fs::remove(root / "Commit.bin");
    fs::create_hard_link(outside.path / "record", root / "Commit.bin");
    commit("7", "7");
    EXPECT_EQ(Slurp(outside.path / "victim"), "victim");
    EXPECT_EQ(Slurp(outside.path / "record"), "record");
    fs::remove(root / "Commit.bin");
    fs::create_symlink(outside.path / "record", root / "Commit.bin");
    commit("", "8");  // shorter than what it writes over
    EXPECT_EQ(Slurp(outside.path / "record"), "record");
    EXPECT_FALSE(fs::is_symlink(root / "Commit.bin"));
  }
  Engine engine;
  Application::SetPersistentDataPath(root.string());
  EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "");
  EXPECT_EQ(DataFiles::ReadAllText("spent.dat"), "8");
  EXPECT_EQ(fs::hard_link_count(outside.path / "victim"), 1u);
  // The record the start ran again stands, a plain file of the folder's own.
  EXPECT_EQ(Entries(root),
            (std::set<std::string>{"saves", "saves/queue.dat", "energy.dat", "spent.dat", "Commit.bin"}));
  EXPECT_EQ(fs::hard_link_count(root / "Commit.bin"), 1u);
}

TEST(DataFolder, AChangeThatFailsBeforeItsCommitChangesNothing) {
  Folder data;
  Engine engine;
  Application::SetPersistentDataPath(data.path.string());
  DataFiles::WriteAllText("energy.dat", "1");
  DataFiles::WriteAllText("sub", "a file where the folder of the next one should be");
  DataFileChange change;
  change.Replace("energy.dat", Bytes("2"));
  change.Replace("sub/spent.dat", Bytes("2"));
  EXPECT_THROW(change.Commit(), IOError);
  EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "1");
  EXPECT_EQ(Entries(data.path), (std::set<std::string>{"energy.dat", "sub"}));
}

// ---- saves the disk does not take

// Files may grow only to `bytes` while it lives, as on a disk that is full: a write past that
// fails (EFBIG) and the signal the kernel sends for it is ignored.
struct FileSizeLimit {
  rlimit before{};
  void (*signalBefore)(int) = nullptr;
  explicit FileSizeLimit(rlim_t bytes) {
    signalBefore = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, signalBefore);
  }
};

// Whether a failed save noted for the run to report begins so.
bool Noted(const std::string& start) {
  for (const std::string& f : DataFolderSaves::Failures())
    if (f.rfind(start, 0) == 0) return true;
  return false;
}

// A count grown in place past what the disk takes: the file keeps its old count and bytes (the
// new bytes go before the count that claims them), and the change's record stands, across a start,
// until its writes can be made; meanwhile no other write lands, the failure is noted for the run to
// report, and a read sees the files as the waiting change leaves them (the newest state, which any
// later save builds on). Once it is made, the change is no failure; the write refused meanwhile is.
TEST(DataFolder, AChangeTheDiskDoesNotTakeStandsUntilItCanBeMade) {
  Folder data;
  Engine engine;
  LogCapture capture;
  Application::SetPersistentDataPath(data.path.string());
  constexpr uint64_t kOld = 4000;
  DataFiles::WriteAllBytes("queue.dat", LogBytes(kOld));
  DataFiles::WriteAllText("energy.dat", "1");
  const std::vector<uint8_t> grown = LogBytes(kOld + 1);
  auto commit = [&] {
    DataFileChange change;
    std::vector<uint8_t> count(grown.begin(), grown.begin() + 8);
    change.Patch("queue.dat", 8 + kOld, {{0, count}, {8 + kOld, {'e'}}}, 8 + kOld + 1, [&] { return grown; });
    change.Replace("energy.dat", Bytes("2"));
    change.Commit();
  };
  {
    FileSizeLimit full(8 + kOld);
    commit();  // on the disk in its record: made, once the disk takes it
    EXPECT_EQ(fs::file_size(data.path / "queue.dat"), 8 + kOld);
    EXPECT_EQ(DataFiles::ReadAllBytes("queue.dat"), grown);
    EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "2");
    EXPECT_TRUE(Noted("a save waits to be finished in '" + data.path.string()));
    EXPECT_THROW(DataFiles::WriteAllText("other.dat", "x"), IOError);
    EXPECT_NE(DataFiles::CheckWritable(), "");
    // A start on the disk still full keeps the record, and reads the change as it will stand.
    Application::SetPersistentDataPath(data.path.string());
    EXPECT_EQ(DataFiles::ReadAllBytes("queue.dat"), grown);
    EXPECT_EQ(fs::file_size(data.path / "queue.dat"), 8 + kOld);
    EXPECT_THROW(DataFiles::WriteAllText("other.dat", "x"), IOError);
    EXPECT_TRUE(fs::exists(data.path / "Commit.bin"));
    EXPECT_FALSE(fs::exists(data.path / "Commit.bin.bad"));
  }
  // With room, the next write finishes the change first.
  DataFiles::WriteAllText("other.dat", "x");
  EXPECT_EQ(fs::file_size(data.path / "queue.dat"), 8 + kOld + 1);
  EXPECT_EQ(DataFiles::ReadAllBytes("queue.dat"), grown);
  EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "2");
  EXPECT_EQ(DataFiles::ReadAllText("other.dat"), "x");
  // The change was made after all; the write refused while it waited was not.
  EXPECT_FALSE(Noted("a save waits to be finished in '" + data.path.string()));
  EXPECT_TRUE(Noted("a later save was refused while a save waits to be finished in '" + data.path.string()));
}

// A change that waited and was finished by a later use of the folder in the same process (the
// folder set again, as each stage of a run sets it, or a new engine's) landed: it is no failure any
// more, while the disk was full and the change still waited it was.
TEST(DataFolder, AWaitingChangeFinishedByALaterStartIsNoFailure) {
  for (const bool newEngine : {false, true}) {
    SCOPED_TRACE(newEngine ? "a new engine" : "the folder set again");
    Folder data;
    LogCapture capture;
    std::optional<Engine> engine(std::in_place);
    Application::SetPersistentDataPath(data.path.string());
    constexpr uint64_t kOld = 4000;
    DataFiles::WriteAllBytes("queue.dat", LogBytes(kOld));
    DataFiles::WriteAllText("energy.dat", "1");
    const std::vector<uint8_t> grown = LogBytes(kOld + 1);
    {
      FileSizeLimit full(8 + kOld);
      DataFileChange change;
      std::vector<uint8_t> count(grown.begin(), grown.begin() + 8);
      change.Patch("queue.dat", 8 + kOld, {{0, count}, {8 + kOld, {'e'}}}, 8 + kOld + 1, [&] { return grown; });
      change.Replace("energy.dat", Bytes("2"));
      change.Commit();
    }
    const std::string waits = "a save waits to be finished in '" + data.path.string();
    EXPECT_TRUE(Noted(waits));
    if (newEngine) {
      engine.reset();
      engine.emplace();
    }
    Application::SetPersistentDataPath(data.path.string());
    EXPECT_TRUE(Noted(waits)) << "nothing has finished it yet";
    DataFiles::WriteAllText("other.dat", "x");  // finishes it first
    EXPECT_EQ(fs::file_size(data.path / "queue.dat"), 8 + kOld + 1);
    EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "2");
    EXPECT_FALSE(Noted(waits));
  }
}

// The player's own folder: XDG_DATA_HOME when it is an absolute path, else the home's
// .local/share, the home from HOME when absolute, else from the system's user list.
TEST(DataFolder, ThePlayersOwnFolderFollowsThePlatformsPerUserDataFolder) {
  struct Variable {
    const char* name;
    std::optional<std::string> before;
    explicit Variable(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) before = v;
    }
    void Set(const char* value) const { value ? ::setenv(name, value, 1) : ::unsetenv(name); }
    ~Variable() { Set(before ? before->c_str() : nullptr); }
  } xdg("XDG_DATA_HOME"), home("HOME");
  struct passwd* user = ::getpwuid(::getuid());
  const std::string listed = user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/shorehold"},
      {"", "/home/ann", "/home/ann/.local/share/shorehold"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/shorehold"},
      {nullptr, "/home/ann", "/home/ann/.local/share/shorehold"},
      {nullptr, "relative", listed.empty() ? "" : listed + "/.local/share/shorehold"},
      {nullptr, nullptr, listed.empty() ? "" : listed + "/.local/share/shorehold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    xdg.Set(c.xdg);
    home.Set(c.home);
    std::string why;
    EXPECT_EQ(UserDataFolder("shorehold", why), c.folder);
    EXPECT_EQ(why.empty(), !c.folder.empty()) << why;
  }
}

// The modes of the folder bind the test as they bind a player: root opens any file for writing,
// so a test run as root acts as the unprivileged owner of the folder while this lives.
struct AsOwner {
  bool root = ::geteuid() == 0;
  explicit AsOwner(const fs::path& folder) {
    if (!root) return;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      EXPECT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
    EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(::setegid(65534), 0);
    EXPECT_EQ(::seteuid(65534), 0);
  }
  ~AsOwner() {
    if (!root) return;
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
  }
};

// A save file restored read-only: the start's check names it, and a change that must write over
// it stands until it can.
TEST(DataFolder, ASaveFileThatCannotBeOpenedForWritingIsNamedAndWaitsFor) {
  Folder data;
  Engine engine;
  LogCapture capture;
  Application::SetPersistentDataPath(data.path.string());
  DataFiles::WriteAllText("energy.dat", "1");
  DataFiles::WriteAllText("spent.dat", "1");
  PlayerPrefs::SetInt("music", 1);
  PlayerPrefs::Save();
  fs::permissions(data.path / "spent.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(data.path / "prefs.txt", fs::perms::owner_read);
  {
    AsOwner owner(data.path);
    const std::string why = DataFiles::CheckWritable();
    EXPECT_NE(why.find("spent.dat' cannot be opened for writing"), std::string::npos) << why;
    DataFileChange change;
    change.Replace("energy.dat", Bytes("2"));
    change.Replace("spent.dat", Bytes("2"));
    change.Commit();
    EXPECT_THROW(DataFiles::WriteAllText("energy.dat", "3"), IOError);
    fs::permissions(data.path / "spent.dat", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(DataFiles::CheckWritable(), "") << "the preferences are replaced, never written over";
    EXPECT_EQ(DataFiles::ReadAllText("spent.dat"), "2");
    EXPECT_EQ(DataFiles::ReadAllText("energy.dat"), "2");
  }
}

}  // namespace
}  // namespace engine_test
