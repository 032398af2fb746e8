/*
 * Runs the configuration tool's commands: it turns protobuf files into JSON and back, prints the
 * schema, and loads a folder's three files to report what failed and which rounds can never clear.
 * RunConfigToolCommands picks the command from the first argument and turns a thrown error into an
 * exit code, 2 for wrong usage and 1 for other failures. Decoding and encoding find their record
 * type in the type registry by name. Checking swaps the process-wide data folder, tracking and log
 * handler while LoadFolder runs, then reads the result from ConfigDataHelper's statics. The map
 * commands are callbacks that the caller hands in.
 */
#include "app/ShoreholdConfigTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>

#include "app/ConfigToolParts.h"
#include "base/BuildPaths.h"
#include "config/ConfigDataProtobufSerializer.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Errors.h"
#include "config/serializer/Json.h"
#include "engine/core/Debug.h"
#include "engine/io/Storage.h"
#include "engine/loop/Engine.h"
#include "framework/ZTracking.h"

namespace fs = std::filesystem;

extern const char* const kShoreholdProto;

namespace config_tool {

// The configuration itself stays in ConfigDataHelper's data and metaData; what is returned is the
// evidence of the load, the tracked results and the log lines.
LoadedFolder LoadFolder(const std::string& dir) {
  LoadedFolder loaded;
  // Load exactly as the game does: from the data folder, with telemetry on so every loader's
  // result is recorded, and with the log collected for the reasons of failures.
  std::string previousData = Application::PersistentDataPath();
  loaded.tracking = New<ZTracking>();
  loaded.tracking->isTrackRealtime = true;
  Ref<ZTracking> previousTracking = ZTracking::Instance;
  ZTracking::Instance = loaded.tracking;
  // The handler holds a reference to the local `loaded`, so the previous one must be back in place
  // before this function returns. Info lines are dropped; every other level is kept as a possible
  // reason.
  auto previousHandler = Debug::SetHandler([&loaded](LogLevel level, const std::string& line) {
    if (level != LogLevel::Info) loaded.log.push_back(line);
  });
  // The loaders delete a broken file; the tool must not, so it works on a copy of the folder.
  fs::path work = fs::temp_directory_path() / ("shorehold-config-check-" + std::to_string(::getpid()));
  // A folder left under the same process id by an earlier run is cleared first, so its files
  // cannot pass for those of `dir`.
  fs::remove_all(work);
  fs::create_directories(work);
  for (const Str& name : {Config::NameFileSharedData, Config::NameFileBattleData, Config::NameFileMetaData}) {
    fs::path src = fs::path(dir) / name.Value();
    // A file that `dir` lacks is passed over, where copy_file would throw; PrintLoaded looks again
    // and reports it as missing.
    if (fs::exists(src)) fs::copy_file(src, work / name.Value());
  }
  Application::SetPersistentDataPath(work.string());
  // Both are cleared so that what Check finds in them afterwards comes from this load and not from
  // an earlier one.
  ConfigDataHelper::data = nullptr;
  ConfigDataHelper::metaData = nullptr;
  ConfigDataHelper::DeserializeSharedData(true);
  ConfigDataHelper::DeserializeBattleData(true);
  ConfigDataHelper::DeserializeMetaData(true);
  Debug::SetHandler(previousHandler);
  ZTracking::Instance = previousTracking;
  Application::SetPersistentDataPath(previousData);
  fs::remove_all(work);
  return loaded;
}

// Matches results to file names by position alone, so `files` must keep the order of the
// Deserialize calls in LoadFolder. A single result other than Passed makes the return value false,
// but the remaining entries and the log are still printed.
bool PrintLoaded(const LoadedFolder& loaded, const std::string& dir, std::ostream& out) {
  bool ok = true;
  out << "configuration in " << dir << "\n";
  const Str files[] = {Config::NameFileSharedData, Config::NameFileBattleData, Config::NameFileMetaData};
  int i = 0;
  for (const auto& entry : *loaded.tracking->SessionTrack->functionProcess) {
    bool passed = entry->functionResult == ZTracking::FuncResult::Passed;
    ok = ok && passed;
    // The index stops at the last name: a fourth entry, with i at 3, is printed under files[2],
    // the metadata file.
    const Str& file = files[i < 3 ? i : 2];
    ++i;
    out << "  " << file.Value() << " (" << entry->functionName.Value() << "): " << (passed ? "loaded" : "FAILED");
    // The test looks in `dir` itself, because LoadFolder has already removed its working copy.
    if (!passed && !fs::exists(fs::path(dir) / file.Value())) out << ", the file is missing";
    out << "\n";
  }
  for (const auto& line : loaded.log) out << "  reason: " << line << "\n";
  return ok;
}

// Argument `i` is optional: past the end of `args` the packaged data folder stands in. Either way
// the folder must exist, or the command ends as a usage error.
std::string FolderArgument(const std::vector<std::string>& args, size_t i) {
  const std::string dir = i < args.size() ? args[i] : std::string(SHOREHOLD_PACKAGED_DATA_DIR);
  if (!fs::is_directory(dir)) throw UsageError(dir + ": not a folder");
  return dir;
}

// Writes through a temporary file so that a failed write never leaves OUT half written.
void WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  // The temporary stands beside the target, so that the rename stays within one folder and swaps
  // the finished file in: for OUT a.bin the bytes go to a.bin.tmp first.
  fs::path target(path);
  fs::path temp = target;
  temp += ".tmp";
  {
    // The enclosing block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw IOError("cannot write " + temp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors that the buffer would still hide, such as a full
    // disk.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp);
      throw IOError("cannot write " + temp.string());
    }
  }
  fs::rename(temp, target);
}

}  // namespace config_tool

using namespace config_tool;

namespace {

constexpr const char* kUsage =
    "usage: shorehold-config COMMAND ...\n"
    "  decode FILE [--type NAME]            print a configuration file as JSON (the type is guessed\n"
    "                                       from the three file names, otherwise give it)\n"
    "  encode --type NAME FILE.json -o OUT  write the protobuf bytes of a JSON record\n"
    "  proto                                print the .proto of every record\n"
    "  check DIR                            load the three configuration files of DIR as the game\n"
    "                                       does and report what loaded and what failed, and every\n"
    "                                       round whose kill table its spawn list cannot meet\n"
    "  check-map NAME [DIR]                 build the battle map NAME from the configuration and\n"
    "                                       maps/NAME.json of DIR (the packaged data by default) and\n"
    "                                       check it for its bots and its player\n"
    "  map-setup OPERATION NAME [DIR]       load the battle map NAME as check-map does and run one\n"
    "                                       of the level designers' set-up operations on it:\n"
    "                                       shorehold (turret positions, napalm strike, tutorial,\n"
    "                                       audio sources), trevasko (house lightning, tutorial\n"
    "                                       manager) or bot-killed (the kill table as JSON); prints\n"
    "                                       each step's message, exit 1 when a step found nothing\n";

// Binary mode keeps the bytes as they are, since the same function reads protobuf records for
// Decode and JSON text for Encode. An empty file gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IOError("cannot read " + path);
  return bytes;
}

// The record type of a configuration file, from its name.
std::optional<std::string> GuessType(const std::string& path) {
  // Only the last part of the path counts and it must match exactly, so a renamed copy gives
  // nullopt and Decode then asks for --type.
  std::string name = fs::path(path).filename().string();
  if (name == Config::NameFileSharedData.Value() || name == Config::NameFileBattleData.Value()) return "GameConfig";
  if (name == Config::NameFileMetaData.Value()) return "MetaFileCollection";
  return std::nullopt;
}

// Any serialisable type of the program, by its schema name ("GameConfig", "list<MetaFile>").
struct ToolType {
  // Not owned; never null in what TypeByName returns.
  const ser::TypeInfo* info;
  std::string name;
};

// A registered type without a `desc` is refused just like an unknown name.
ToolType TypeByName(const std::string& name) {
  const ser::TypeInfo* t = ser::TypeRegistry::Get().ByName(name);
  if (!t || !t->desc) throw UsageError("unknown type: " + name);
  return ToolType{t, name};
}

ser::Json DecodeAs(const ToolType& t, const std::vector<uint8_t>& bytes) {
  ser::ProtoReader reader(bytes.data(), bytes.size());
  try {
    return t.info->toJson(t.info->read(AnyObject(), reader));
  } catch (ser::WireError& e) {
    // Caught by reference and rethrown bare, so the same exception travels on to Decode with the
    // type's name in front, and Decode adds the file's.
    e.Prepend(t.name.c_str());
    throw;
  }
}

ListVec<uint8_t> EncodeAs(const ToolType& t, const ser::Json& json) {
  AnyObject value = t.info->fromJson(json);
  ser::ProtoWriter writer;
  t.info->write(value, writer);
  return writer.Take();
}

int Decode(const std::vector<std::string>& args, std::ostream& out) {
  std::string file;
  std::optional<std::string> type;
  for (size_t i = 0; i < args.size(); ++i) {
    // A --type without a value after it falls through to the unexpected-argument error, as does a
    // second file name. When --type is repeated, the last one wins.
    if (args[i] == "--type" && i + 1 < args.size()) {
      type = args[++i];
    } else if (file.empty() && args[i].rfind("--", 0) != 0) {
      file = args[i];
    } else {
      throw UsageError("unexpected argument: " + args[i]);
    }
  }
  if (file.empty()) throw UsageError("decode needs a FILE");
  if (!type) type = GuessType(file);
  if (!type) throw UsageError(file + ": cannot tell the record type from the file name; give --type NAME");
  // The type is resolved before the file is read, so a misspelt type is a usage error with exit 2
  // even when the file does not exist.
  ToolType t = TypeByName(*type);
  std::vector<uint8_t> bytes = ReadFile(file);
  ser::Json json;
  try {
    json = DecodeAs(t, bytes);
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": not a valid " + *type + ": " + e.what());
  }
  out << json.dump(2) << "\n";
  return 0;
}

int Encode(const std::vector<std::string>& args) {
  std::string file, output;
  std::optional<std::string> type;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--type" && i + 1 < args.size()) {
      type = args[++i];
    } else if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (file.empty() && args[i].rfind("-", 0) != 0) {
      // A single leading dash is enough to refuse a file name here, while decode refuses only a
      // double one; a file called -x.json can be given as ./-x.json.
      file = args[i];
    } else {
      throw UsageError("unexpected argument: " + args[i]);
    }
  }
  if (!type || file.empty() || output.empty()) throw UsageError("encode needs --type NAME FILE.json -o OUT");
  ToolType t = TypeByName(*type);
  std::vector<uint8_t> text = ReadFile(file);
  ListVec<uint8_t> bytes;
  try {
    bytes = EncodeAs(t, ser::Json::parse(text.begin(), text.end()));
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": not a valid " + *type + ": " + e.what());
  }
  // Reached only once the whole record has been converted, so bad JSON leaves an existing OUT as
  // it was.
  WriteFileAtomically(output, bytes);
  return 0;
}

template <class T>
int CountOf(const List<T>& l) {
  return l ? static_cast<int>(l->size()) : 0;
}

// What a loaded configuration holds: every member that is present, with list sizes.
void Summarise(const Ref<Korvane::ConfigData::GameConfig>& config, std::ostream& out) {
  // Going through the JSON form lists the members without naming them here. Null members are
  // neither printed nor counted, but an empty list is present and prints 0 entries.
  ser::Json json = ser::ToJsonValue(config);
  int present = 0;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it.value().is_null()) continue;
    ++present;
    out << "    " << it.key();
    if (it.value().is_array()) out << ": " << it.value().size() << " entries";
    out << "\n";
  }
  out << "    (" << present << " members present)\n";
}

namespace M = Korvane::ConfigData::Models;

// A round clears once its kill table (kills still owed by enemy kind) is empty. Every spawned
// enemy is spawned once, so the kills a round's spawn list gives are all it can ever have; when
// the kills still owed after that sum to one at most, the five-second clear check empties the
// table (not in the tutorial, which has no clear check). Any other round can never clear.
struct StuckRound {
  // Built from positions counted from zero, for example "ShoreHoldConfigs[2] level 0 round 1".
  std::string where;
  std::vector<std::string> kinds;  // "kind K needs N kills, its spawn list gives M"
};

// Adds to `stuck` and `rounds` without resetting them, so one pair can gather the results of many
// levels. A null level, a null round or a round without a kill table is passed over and not
// counted.
void CheckRounds(const Ref<M::FightLevelConfig>& level, const std::string& where, bool tutorial,
                 std::vector<StuckRound>& stuck, int& rounds) {
  if (!level || !level->FightRounds) return;
  for (size_t r = 0; r < level->FightRounds->size(); ++r) {
    const Ref<M::FightRoundConfig>& round = (*level->FightRounds)[r];
    if (!round || !round->BotKilled) continue;
    ++rounds;
    // The spawn list is turned into a table of the same shape as the round's kill table, so the
    // two can be compared kind by kind.
    Map<int32_t, int32_t> given = ConfigDataHelper::BotKilledByBotStatConfig(round->BotStatConfig);
    int32_t owed = 0, killable = 0;
    StuckRound s{where + " round " + std::to_string(r), {}};
    for (auto entry : *given) killable += std::max(0, entry.Value);
    for (auto entry : *round->BotKilled) {
      const int32_t* got = given->Find(entry.Key);
      const int32_t have = got ? *got : 0;
      // Kinds are weighed separately, and a surplus of one does not pay for another: with needs of
      // 5 and 3 and spawns of 9 and 2, one kill is still owed. A kind absent from the spawn list
      // counts as 0.
      if (have >= entry.Value) continue;
      owed += entry.Value - have;
      s.kinds.push_back("kind " + std::to_string(entry.Key) + " needs " + std::to_string(entry.Value) +
                        " kills, its spawn list gives " + std::to_string(have));
    }
    // Outside the tutorial, one kill owed passes if the spawn list gives at least one kill of some
    // kind; two owed do not. In the tutorial a single kill owed already makes the round stuck.
    const bool clears = owed == 0 || (!tutorial && owed <= 1 && killable > 0);
    if (!clears) stuck.push_back(std::move(s));
  }
}

// Every round of the main mode's stage lists and of the tutorial that can never clear.
std::vector<StuckRound> StuckRounds(const Ref<M::BattleConfig>& battle, int& rounds) {
  std::vector<StuckRound> stuck;
  // Reset before the null check, so the caller reads 0 when there is no battle configuration.
  rounds = 0;
  if (!battle) return stuck;
  // Null entries are skipped but still use up their index, so the printed positions match those in
  // the configuration's lists.
  auto stages = [&](const List<Ref<M::ModeShoreHoldConfig>>& list, const std::string& name, bool tutorial) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const Ref<M::ModeShoreHoldConfig>& mode = (*list)[i];
      if (!mode || !mode->FightConfig || !mode->FightConfig->FightLevels) continue;
      const auto& levels = *mode->FightConfig->FightLevels;
      for (size_t l = 0; l < levels.size(); ++l)
        CheckRounds(levels[l], name + "[" + std::to_string(i) + "] level " + std::to_string(l), tutorial, stuck,
                    rounds);
    }
  };
  if (const Ref<M::PVEConfig>& pve = battle->PVEConfig) {
    stages(pve->ShoreHoldConfigs, "ShoreHoldConfigs", false);
    stages(pve->RankShoreHoldConfigs, "RankShoreHoldConfigs", false);
    stages(pve->WeaponShoreHoldConfigs, "WeaponShoreHoldConfigs", false);
    stages(pve->BossShoreHoldConfigs, "BossShoreHoldConfigs", false);
  }
  if (const Ref<M::TutorialConfig>& tutorial = battle->TutorialConfig) {
    // The tutorial has one level of its own beside its stage list; both are checked with the
    // stricter tutorial rule.
    CheckRounds(tutorial->FightLevelConfig, "TutorialConfig level", true, stuck, rounds);
    stages(tutorial->ShoreHoldConfigs, "TutorialConfig.ShoreHoldConfigs", true);
  }
  return stuck;
}

int Check(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() != 1) throw UsageError("check needs one DIR");
  const std::string dir = FolderArgument(args, 0);

  // The folders are settings of a running engine; the tool runs one unless its caller does.
  std::optional<Engine> ownEngine;
  // The optional is declared outside the condition and before `loaded`, so an engine made here
  // lasts through the report and is destroyed after the tracking that `loaded` holds.
  if (!Engine::Exists()) ownEngine.emplace();
  const LoadedFolder loaded = LoadFolder(dir);
  bool ok = PrintLoaded(loaded, dir, out), roundsOk = true;
  // A failed file does not end the report: each part below prints whatever did load.
  if (ConfigDataHelper::data) {
    out << "  shared configuration:\n";
    Summarise(ConfigDataHelper::data, out);
    int rounds = 0;
    const std::vector<StuckRound> stuck = StuckRounds(ConfigDataHelper::data->BattleConfig, rounds);
    out << "  rounds: " << rounds << " checked, " << stuck.size() << " can never clear\n";
    // One line per short kind, so a round short of two kinds prints two lines but counts once in
    // the total above.
    for (const StuckRound& s : stuck)
      for (const std::string& kind : s.kinds) out << "    " << s.where << " can never clear: " << kind << "\n";
    roundsOk = stuck.empty();
  }
  if (ConfigDataHelper::metaData) {
    out << "  manifest version " << ConfigDataHelper::metaData->Version.ValueOr("(none)") << ", "
        << CountOf(ConfigDataHelper::metaData->MetaFiles) << " files\n";
    if (ConfigDataHelper::metaData->MetaFiles) {
      for (const auto& f : *ConfigDataHelper::metaData->MetaFiles) {
        if (f) out << "    " << f->Name.ValueOr("(no name)") << " v" << f->Version << "\n";
      }
    }
  }
  // Loading and rounds are judged apart: "all files loaded" may be followed by the line about
  // rounds, and the exit code is then 1.
  out << (ok ? "all files loaded\n" : "some files failed\n");
  if (!roundsOk) out << "some rounds can never clear\n";
  return ok && roundsOk ? 0 : 1;
}

}  // namespace

// args[0] is the command itself, not the program's name. Normal output goes to `out` and error
// messages to `err`.
int RunConfigToolCommands(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const config_tool::MapCommands& maps) {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    (args.empty() ? err : out) << kUsage;
    // Help that was asked for is a success on `out`; a call without arguments gets the same text
    // on `err` and exit 2.
    return args.empty() ? 2 : 0;
  }
  std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    if (args[0] == "decode") return Decode(rest, out);
    if (args[0] == "encode") return Encode(rest);
    if (args[0] == "proto") {
      if (!rest.empty()) throw UsageError("proto takes no arguments");
      out << kShoreholdProto;
      return 0;
    }
    if (args[0] == "check") return Check(rest, out);
    if (args[0] == "check-map") {
      // An empty callback is a plain failure, not wrong usage, so it exits with 1 and does not
      // print the usage text.
      if (!maps.checkMap) throw std::runtime_error("check-map is not part of this build's encoder");
      return maps.checkMap(rest, out);
    }
    if (args[0] == "map-setup") {
      if (!maps.setupMap) throw std::runtime_error("map-setup is not part of this build's encoder");
      return maps.setupMap(rest, out);
    }
    if (args[0] == "bake-navmesh") {
      if (!maps.bakeNavMesh) throw std::runtime_error("bake-navmesh is not part of this build's encoder");
      return maps.bakeNavMesh(rest, out);
    }
    throw UsageError("unknown command: " + args[0]);
  } catch (const UsageError& e) {
    // This handler stands before the general one, so wrong usage gets the usage text and exit 2,
    // while other exceptions give only their message and exit 1.
    err << "shorehold-config: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    err << "shorehold-config: " << e.what() << "\n";
    return 1;
  }
}

// Passes empty callbacks, so the map commands are still recognised but end with exit 1, while the
// other commands work in full.
int RunConfigToolWithoutMaps(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunConfigToolCommands(args, out, err, {});
}
