#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <random>
#include <thread>

#include <sys/stat.h>

#include "Fixtures.h"
#include "engine/io/FinishStartedWork.h"
#include "engine/io/detail/WorkerPool.h"

using namespace engine_test;

namespace fs = std::filesystem;

namespace {
// A fresh folder under the system temp folder, removed afterwards.
struct PlatformTempDir {
  fs::path path;
  PlatformTempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("shorehold-engine-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~PlatformTempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string str() const { return path.string(); }
};
}  // namespace

TEST(Input, ScriptedAxesButtonsKeysTouchesGyro) {
  Engine engine;
  EXPECT_EQ(Input::GetAxis("Touch X"), 0);
  EXPECT_FALSE(Input::AxisExists("Touch X"));
  InputScript::SetAxis("Horizontal", -0.5f);
  InputScript::SetButton("Fire", true);
  InputScript::SetKey(KeyCode::Escape, true);
  engine.Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
  EXPECT_TRUE(Input::GetButton("Fire"));
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  engine.Step();
  EXPECT_TRUE(Input::GetButton("Fire"));
  EXPECT_FALSE(Input::GetButtonDown("Fire"));
  InputScript::SetButton("Fire", false);
  InputScript::SetKey(KeyCode::Escape, false);
  engine.Step();
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  Input::RegisterVirtualAxis("Touch X");
  EXPECT_TRUE(Input::AxisExists("Touch X"));
  Input::SetVirtualAxis("Touch X", 12);
  EXPECT_EQ(Input::GetAxis("Touch X"), 12);
  Input::UnregisterVirtualAxis("Touch X");
  EXPECT_EQ(Input::GetAxis("Touch X"), 0);

  InputScript::SetTouches({Touch{3, {100, 200}, {5, 0}, TouchPhase::Moved, 1.0f / 60, 1}});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_THROW(Input::GetTouch(1), ArgumentOutOfRangeError);

  InputScript::SetGyroRotationRate({0.1f, 0.2f, 0});
  EXPECT_EQ(Input::GyroRotationRate(), Vector3::Zero());  // off until enabled
  Input::SetGyroEnabled(true);
  EXPECT_EQ(Input::GyroRotationRate(), Vector3(0.1f, 0.2f, 0));
}

TEST(Prefs, SurviveReopeningAcrossRuns) {
  PlatformTempDir dir;
  {
    Engine engine;
    Application::SetPersistentDataPath(dir.str());
    EXPECT_EQ(PlayerPrefs::GetFloat("sound", 0.8f), 0.8f);
    PlayerPrefs::SetInt("leftControl", 1);
    PlayerPrefs::SetFloat("music", 0.1f);
    PlayerPrefs::SetString("fire3ontrolPosition", Str("12.5 -3"));
    PlayerPrefs::SetString("odd key\nwith\\escapes", Str("a b\tc"));
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 5);  // saved when the engine shuts down
  }
  {
    Engine engine;
    Application::SetPersistentDataPath(dir.str());
    EXPECT_TRUE(PlayerPrefs::LoadError().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("leftControl"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.1f);  // exact
    EXPECT_EQ(PlayerPrefs::GetString("fire3ontrolPosition"), Str("12.5 -3"));
    EXPECT_EQ(PlayerPrefs::GetString("odd key\nwith\\escapes"), Str("a b\tc"));
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("leftControl", -1), -1);  // another type reads as the default
    PlayerPrefs::DeleteKey("leftControl");
    EXPECT_FALSE(PlayerPrefs::HasKey("leftControl"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("music"));
  }
  Engine engine;
  Application::SetPersistentDataPath(dir.str());
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

// A save rewrites the file through a new temporary (a new inode): one with nothing changed since
// the file was read or written must leave it alone, and any change must still reach it.
TEST(Prefs, SaveWithNothingChangedLeavesTheFile) {
  PlatformTempDir dir;
  const fs::path file = dir.path / "prefs.txt";
  auto inode = [&file] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  {
    Engine engine;
    Application::SetPersistentDataPath(dir.str());
    PlayerPrefs::Save();  // an empty store still makes its file
    EXPECT_NE(inode(), ino_t{0});
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetString("name", Str("a"));
    PlayerPrefs::Save();
    const ino_t written = inode();
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetString("name", Str("a"));
    PlayerPrefs::Save();
    EXPECT_EQ(inode(), written);
    PlayerPrefs::SetFloat("music", 1);  // the same number as another type is a change
    PlayerPrefs::Save();
    EXPECT_NE(inode(), written);
  }
  Engine engine;
  Application::SetPersistentDataPath(dir.str());
  EXPECT_EQ(PlayerPrefs::GetInt("music", 7), 7);  // read back as a float
  const ino_t read = inode();
  PlayerPrefs::SetString("name", Str("a"));
  PlayerPrefs::Save();
  EXPECT_EQ(inode(), read);
  PlayerPrefs::SetString("name", Str("b"));
  PlayerPrefs::Save();
  EXPECT_NE(inode(), read);
  EXPECT_EQ(PlayerPrefs::GetFloat("music"), 1.0f);
}

TEST(Prefs, CorruptFileGivesDefaultsAndIsReported) {
  PlatformTempDir dir;
  const char* bad[] = {"not a prefs file\n", "shorehold-prefs 1\ni key notanumber\n", "shorehold-prefs 1\nx k v\n",
                       "shorehold-prefs 1\ns bad\\qescape v\n", "\x01\x02\x03"};
  for (const char* content : bad) {
    SCOPED_TRACE(content);
    std::ofstream(dir.path / "prefs.txt", std::ios::binary) << content;
    Engine engine;
    LogCapture capture;
    Application::SetPersistentDataPath(dir.str());
    EXPECT_EQ(PlayerPrefs::GetInt("key", 7), 7);
    EXPECT_FALSE(PlayerPrefs::LoadError().empty());
    EXPECT_EQ(capture.entries.size(), 1u);
    PlayerPrefs::SetInt("key", 3);
    PlayerPrefs::Save();  // the corrupt file is replaced
  }
  Engine engine;
  Application::SetPersistentDataPath(dir.str());
  EXPECT_EQ(PlayerPrefs::GetInt("key"), 3);
}

TEST(Files, PackagedReaderAndDataFolder) {
  PlatformTempDir packaged, data;
  fs::create_directories(packaged.path / "config");
  std::ofstream(packaged.path / "config" / "battle.bytes", std::ios::binary) << "abc";
  Engine engine;
  Application::SetPackagedDataPath(packaged.str());
  Application::SetPersistentDataPath(data.str());
  EXPECT_TRUE(PackagedFiles::Exists("config/battle.bytes"));
  EXPECT_EQ(PackagedFiles::ReadAllText("config/battle.bytes"), "abc");
  try {
    PackagedFiles::ReadAllText("config/missing.bytes");
    FAIL() << "expected IOError";
  } catch (const IOError& e) {
    EXPECT_NE(std::string(e.what()).find("config/missing.bytes"), std::string::npos);
  }
  // Paths stay inside their folder.
  for (const char* p : {"../escape.txt", "/etc/passwd", "a/../../b", ""}) {
    SCOPED_TRACE(p);
    EXPECT_THROW(PackagedFiles::ReadAllText(p), ArgumentError);
    EXPECT_THROW(DataFiles::WriteAllText(p, "x"), ArgumentError);
  }
  DataFiles::WriteAllText("notices/42.json", "{\"a\":1}");
  EXPECT_TRUE(DataFiles::Exists("notices/42.json"));
  EXPECT_EQ(DataFiles::ReadAllText("notices/42.json"), "{\"a\":1}");
  DataFiles::WriteAllText("notices/42.json", "{}");
  EXPECT_EQ(DataFiles::ReadAllText("notices/42.json"), "{}");
  EXPECT_FALSE(fs::exists(data.path / "notices" / "42.json.tmp"));
  EXPECT_TRUE(DataFiles::Delete("notices/42.json"));
  EXPECT_FALSE(DataFiles::Delete("notices/42.json"));
  EXPECT_THROW(DataFiles::ReadAllText("notices/42.json"), IOError);
}

TEST(Workers, CallbacksComeBackOnTheMainLoop) {
  Engine engine;
  std::thread::id main = std::this_thread::get_id();
  std::thread::id workedOn, calledOn;
  int result = 0;
  std::atomic<bool> release{false};
  auto f = Workers::Run([&] {
    workedOn = std::this_thread::get_id();
    while (!release) std::this_thread::yield();
    return 41 + 1;
  });
  f.Then([&](const int& v) {
    result = v;
    calledOn = std::this_thread::get_id();
  });
  engine.Step();
  EXPECT_EQ(result, 0);
  release = true;
  f.Wait();
  EXPECT_EQ(result, 0);  // not before the next frame's drain
  engine.Step();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(calledOn, main);
  EXPECT_NE(workedOn, main);
  EXPECT_EQ(f.Result(), 42);

  std::string error;
  auto bad = Workers::Run([]() -> int { throw IOError("server down"); });
  bad.OnError([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  bad.Wait();
  engine.Step();
  EXPECT_EQ(error, "server down");
  EXPECT_THROW(bad.Result(), IOError);

  LogCapture capture;
  auto unhandled = Workers::Run([] { throw IOError("nobody listens"); });
  unhandled.Wait();
  engine.Step();
  ASSERT_EQ(capture.entries.size(), 1u);
  EXPECT_EQ(capture.entries[0], "nobody listens");
}

TEST(Files, PreferencesFileAndLinksOutOfTheFolderAreRefused) {
  PlatformTempDir data, outside;
  std::ofstream(outside.path / "secret.txt") << "s";
  fs::create_directory_symlink(outside.path, data.path / "linked");
  fs::create_symlink(outside.path / "secret.txt", data.path / "alias.txt");
  {
    Engine engine;
    Application::SetPersistentDataPath(data.str());
    PlayerPrefs::SetInt("music", 3);
    PlayerPrefs::Save();
    for (const char* p : {"prefs.txt", "./PREFS.TXT", "prefs.txt.tmp", "linked/new.txt", "alias.txt"}) {
      SCOPED_TRACE(p);
      EXPECT_THROW(DataFiles::WriteAllText(p, "junk"), ArgumentError);
      EXPECT_THROW(DataFiles::Delete(p), ArgumentError);
    }
    EXPECT_THROW(DataFiles::ReadAllText("alias.txt"), ArgumentError);
    DataFiles::WriteAllText("saves/prefs.txt", "a file of that name elsewhere is fine");
  }
  EXPECT_FALSE(fs::exists(outside.path / "new.txt"));
  Engine engine;
  Application::SetPersistentDataPath(data.str());
  EXPECT_TRUE(PlayerPrefs::LoadError().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 3);
}

namespace {
// A scripted scene: each frame starts work of uneven length; results are logged as they arrive.
std::vector<std::string> RunScriptedWorkScene() {
  Engine engine;
  Workers::SetDeterministic(true);
  std::vector<std::string> log;
  std::random_device jitter;
  for (int frame = 1; frame <= 20; ++frame) {
    for (int job = 0; job < 3; ++job) {
      int micros = static_cast<int>(jitter() % 2000);
      Workers::Run([micros, job] {
        std::this_thread::sleep_for(std::chrono::microseconds(micros));
        return job;
      }).Then([&log, frame](const int& job) {
        log.push_back("queued before " + std::to_string(frame) + " job " + std::to_string(job) + " arrived " +
                      std::to_string(Time::FrameCount()));
      });
    }
    engine.Step();
  }
  engine.Step();
  return log;
}
}  // namespace

TEST(Workers, DeterministicModeGivesTheSameRunEveryTime) {
  std::vector<std::string> first = RunScriptedWorkScene();
  ASSERT_EQ(first.size(), 60u);
  // Work queued between frames N and N+1 arrives in frame N+1, in the order it was queued.
  EXPECT_EQ(first[0], "queued before 1 job 0 arrived 1");
  EXPECT_EQ(first[59], "queued before 20 job 2 arrived 20");
  EXPECT_EQ(RunScriptedWorkScene(), first);
}

// Work is pending from its start, while queued and while running, until its callbacks have run on
// the main loop, in either mode; deterministic work without callbacks until its frame delivers it.
TEST(Workers, WorkIsPendingUntilItsCallbacksHaveRun) {
  struct Case {
    bool deterministic;
    int endedButUndelivered;
  };
  for (Case c : {Case{false, 1}, Case{true, 2}}) {
    SCOPED_TRACE(c.deterministic ? "deterministic" : "free-running");
    Engine engine;
    Workers::SetThreadCount(1);
    Workers::SetDeterministic(c.deterministic);
    std::latch started{1}, release{1};
    int answer = 0;
    auto answered = Workers::Run([&started, &release] {
      started.count_down();
      release.wait();
      return 5;
    });
    answered.Then([&answer](const int& v) { answer = v; });
    auto silent = Workers::Run([] {});
    started.wait();
    EXPECT_EQ(Workers::PendingCount(), 2) << "one running, one queued behind it";
    release.count_down();
    answered.Wait();
    silent.Wait();
    EXPECT_EQ(Workers::PendingCount(), c.endedButUndelivered);
    EXPECT_EQ(answer, 0);
    engine.Step();
    EXPECT_EQ(answer, 5);
    EXPECT_EQ(Workers::PendingCount(), 0);
  }
}

// Deterministic work no worker has taken by its frame runs on the main thread, which would only
// wait for it; the work still sees itself off the main loop, and its callback keeps its frame.
TEST(Workers, DueWorkNoWorkerTookRunsWhileTheMainLoopWaitsYetOffTheMainLoop) {
  Engine engine;
  Workers::SetThreadCount(1);
  std::latch started{1};
  std::atomic<bool> release{false};
  auto busy = Workers::Run([&started, &release] {
    started.count_down();
    while (!release) std::this_thread::yield();
  });
  started.wait();
  // Should the main loop wait for the queued work instead, the busy thread is let go: the test
  // then fails on the thread rather than hanging.
  std::promise<void> stepped;
  std::thread guard([&release, ended = stepped.get_future()] {
    if (ended.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) release = true;
  });
  Workers::SetDeterministic(true);
  std::thread::id ranOn;
  bool onMainLoop = true;
  int64_t answeredIn = 0;
  Workers::Run([&ranOn, &onMainLoop] {
    ranOn = std::this_thread::get_id();
    onMainLoop = MainThread::IsMainThread();
  }).Then([&answeredIn] { answeredIn = Time::FrameCount(); });
  engine.Step();
  stepped.set_value();
  guard.join();
  release = true;
  busy.Wait();
  EXPECT_EQ(answeredIn, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(onMainLoop);
}

// Deterministic work started on the main loop is left to it: when its frame comes the main loop
// runs it instead of waiting for a worker to hand it back, and work queued behind it is let go to
// run beside it (the first job here ends only once the second has run).
TEST(Workers, DeterministicWorkFromTheMainLoopRunsThereWhenItsFrameComesAndWorkBehindItRunsBeside) {
  Engine engine;
  engine_detail::SetMainLoopHold(std::chrono::seconds(30));
  Workers::SetDeterministic(true);
  std::promise<void> second;
  std::thread::id firstOn, secondOn;
  bool sawSecond = false;
  int64_t answeredIn = 0;
  Workers::Run([&firstOn, &sawSecond, ran = second.get_future().share()] {
    firstOn = std::this_thread::get_id();
    sawSecond = ran.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  }).Then([&answeredIn] { answeredIn = Time::FrameCount(); });
  Workers::Run([&second, &secondOn] {
    secondOn = std::this_thread::get_id();
    second.set_value();
  });
  engine.Step();
  EXPECT_EQ(answeredIn, 1);
  EXPECT_EQ(firstOn, std::this_thread::get_id());
  EXPECT_TRUE(sawSecond);
  EXPECT_NE(secondOn, std::this_thread::get_id());
}

// A main loop that blocks instead of stepping does not keep its work from running: a worker takes
// it once the hold is over, and its callback still comes in the next frame.
TEST(Workers, HeldWorkRunsOnAWorkerWhileTheMainLoopBlocksInsteadOfStepping) {
  Engine engine;
  engine_detail::SetMainLoopHold(std::chrono::milliseconds(1));
  Workers::SetDeterministic(true);
  std::promise<std::thread::id> ran;
  std::future<std::thread::id> ranOn = ran.get_future();
  int64_t answeredIn = 0;
  Workers::Run([&ran] { ran.set_value(std::this_thread::get_id()); }).Then([&answeredIn] {
    answeredIn = Time::FrameCount();
  });
  ASSERT_EQ(ranOn.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_NE(ranOn.get(), std::this_thread::get_id());
  engine.Step();
  EXPECT_EQ(answeredIn, 1);
}

// Work the main loop was left to run when its frame comes runs at once when the main loop must
// take away what the work reads before that frame: it still sees it, and its callback keeps its
// frame.
TEST(Workers, FinishingStartedWorkRunsLeftWorkBeforeTheMainLoopTakesAwayWhatItReads) {
  for (bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "finished before the answerer goes" : "left to its frame");
    Engine engine;
    engine_detail::SetMainLoopHold(std::chrono::seconds(30));
    Workers::SetDeterministic(true);
    std::atomic<bool> answererStands{true};
    bool answered = false;
    int64_t answeredIn = 0;
    Workers::Run([&answererStands] { return answererStands.load(); }).Then([&](const bool& stood) {
      answered = stood;
      answeredIn = Time::FrameCount();
    });
    if (finish) FinishStartedWork();
    answererStands = false;
    EXPECT_EQ(answeredIn, 0);
    engine.Step();
    EXPECT_EQ(answeredIn, 1);
    EXPECT_EQ(answered, finish);
  }
}

namespace {
// Counts the time spent in the background, as the battle clock does.
struct InactiveTimer : Component {
  std::vector<std::string> notices;
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
};
}  // namespace

TEST(Application, PauseFocusAndQuitReachTheGame) {
  Engine engine;
  auto shown = GameObject::Create("clock")->AddComponent<InactiveTimer>();
  auto hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  auto asleep = hidden->AddComponent<InactiveTimer>();
  std::vector<bool> heard;
  Application::PauseChanged().Add([&](bool p) { heard.push_back(p); });

  Application::SetFocused(false);
  Application::SetPaused(true);
  Application::SetPaused(true);  // no change, no notice
  EXPECT_TRUE(Application::IsPaused());
  Application::SetPaused(false);
  Application::SetFocused(true);
  EXPECT_EQ(shown->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(asleep->notices.empty());  // an inactive object hears nothing
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));

  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit(3);
  engine.Step();  // the headless run goes on
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(Application::QuitExitCode(), 3);
}

TEST(Application, DeviceClockMovesWithTheFramesAndCanBeSet) {
  Engine engine({.frameTime = 0.25f});
  DateTime start(2026, 3, 1, 12, 0, 0);
  DeviceClock::Set(start.WithKind(DateTimeKind::Utc));
  engine.RunFrames(8);  // 2 s of frames, however fast they ran
  EXPECT_EQ(DateTime::UtcNow().ticks, start.ticks + 2 * TimeSpan::TicksPerSecond);
  EXPECT_EQ(DeviceClock::UtcNow().kind, DateTimeKind::Utc);
  Time::SetTimeScale(0);
  engine.RunFrames(4);  // real time still passes
  EXPECT_EQ(DateTime::UtcNow().ticks, start.ticks + 3 * TimeSpan::TicksPerSecond);
  int64_t onWorker = 0;
  Workers::Run([] { return DateTime::UtcNow().ticks; }).Then([&](const int64_t& t) { onWorker = t; }).Wait();
  engine.Step();
  EXPECT_EQ(onWorker, start.ticks + 3 * TimeSpan::TicksPerSecond);
}

// A program whose stamps later runs read against the system's clock: frames run faster than real
// time leave the device clock with the system's, and a clock set by hand keeps its offset.
TEST(Application, DeviceClockCanFollowTheSystemClock) {
  // The system's clock is not monotonic: the time service may set it back a little between two
  // reads, so a read after another may stand a moment before it.
  constexpr int64_t kSlew = TimeSpan::TicksPerSecond / 1000;
  Engine engine({.frameTime = 0.25f});
  DeviceClock::FollowSystemClock(true);
  const int64_t before = DateTime::SystemUtcNow().ticks;
  engine.RunFrames(400);  // 100 s of frames
  const int64_t read = DateTime::UtcNow().ticks;
  EXPECT_GE(read, before);
  EXPECT_LE(read, DateTime::SystemUtcNow().ticks + kSlew);
  EXPECT_EQ(DeviceClock::UtcNow().kind, DateTimeKind::Utc);
  EXPECT_GE(Time::TimeSinceStart(), 99.0f) << "the frames keep their own time";
  DeviceClock::Set(DateTime(DateTime::SystemUtcNow().ticks + TimeSpan::TicksPerHour, DateTimeKind::Utc));
  engine.RunFrames(400);
  EXPECT_GE(DateTime::UtcNow().ticks, before + TimeSpan::TicksPerHour);
  EXPECT_LE(DateTime::UtcNow().ticks, DateTime::SystemUtcNow().ticks + TimeSpan::TicksPerHour + kSlew);
  DeviceClock::FollowSystemClock(false);
  const int64_t frames = DateTime::UtcNow().ticks;
  engine.RunFrames(4);
  EXPECT_EQ(DateTime::UtcNow().ticks, frames + TimeSpan::TicksPerSecond) << "back on the frames";
}

TEST(FrameLoop, ExecutionOrderKeyDecidesUpdateOrder) {
  struct Step : Component {
    std::vector<std::string>* log;
    std::string name;
    int order;
    Step(std::vector<std::string>* l, std::string n, int o) : log(l), name(std::move(n)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void Update() override { log->push_back(name); }
  };
  Engine engine;
  std::vector<std::string> log;
  auto obj = GameObject::Create("scene");
  obj->AddComponent<Step>(&log, "mover", 0);
  obj->AddComponent<Step>(&log, "hud", 10);
  obj->AddComponent<Step>(&log, "queue owner", -100);
  obj->AddComponent<Step>(&log, "enemy", 0);
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"queue owner", "mover", "enemy", "hud"}));
  log.clear();
  // Started later, but with the lowest key: equal keys keep the order in which they started.
  GameObject::Create("late")->AddComponent<Step>(&log, "late first", -100);
  engine.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"queue owner", "late first", "mover", "enemy", "hud"}));
}
