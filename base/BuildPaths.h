#pragma once
// Paths the build hands to the programs, tests and benchmarks that need them. Each is defined in a
// small unit the build generates, not passed as a compile definition: an absolute path on every
// unit's command line differs from checkout to checkout and makes the whole target miss the
// compiler cache.

// The folder of the packaged configuration files (the packaged_data_dir library).
extern const char* const kPackagedDataDir;
// The game program and the test game server (defined only for the tests that run them).
extern const char* const kShoreholdProgram;
extern const char* const kReplayServerProgram;
// The tests' offline account seeder, and the runner of a command beside a loopback server,
// mirror and hub (defined only for the tests that run them).
extern const char* const kSeedAccountProgram;
extern const char* const kRunWithReplayServerProgram;

#define SHOREHOLD_PACKAGED_DATA_DIR kPackagedDataDir
#define SHOREHOLD_PROGRAM kShoreholdProgram
#define SHOREHOLD_REPLAY_SERVER kReplayServerProgram
#define SHOREHOLD_SEED_ACCOUNT kSeedAccountProgram
#define SHOREHOLD_RUN_WITH_REPLAY_SERVER kRunWithReplayServerProgram
