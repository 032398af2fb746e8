// The configuration tool on the packaged configuration: lossless decode and encode, agreement with
// protoc, the check command, refusal of broken input without touching files, and the coherence of
// the packaged content itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ShoreholdConfigTool.h"
#include "base/BuildPaths.h"
#include "config/serializer/Json.h"
#include "tests/config/ProtocCheck.h"

namespace fs = std::filesystem;

namespace {

// Folder of the packaged configuration, fixed when the tests are built. The tests only read from
// it; whatever they change or write goes into a scratch folder.
const fs::path kPackaged = SHOREHOLD_PACKAGED_DATA_DIR;

struct PackagedFile {
  const char* name;
  const char* type;
};
// Each type name is handed both to the tool's --type option and to protoc, so it has to be spelled
// as both know it. The shared and battle files are two separately stored messages of the same
// type.
const PackagedFile kFiles[] = {
    {"shared_data.bytes", "GameConfig"},
    {"battle_data.bytes", "GameConfig"},
    {"meta_collection.bytes", "MetaFileCollection"},
};

struct ToolResult {
  int code;
  std::string out, err;
};

// Runs the tool inside the test process and keeps its two streams apart, so a test can require
// that a refusal puts its text in err and leaves out empty.
ToolResult RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int code = RunConfigTool(args, out, err);
  return {code, out.str(), err.str()};
}

// Binary mode keeps every byte as stored, which the byte comparisons need. A file that cannot be
// opened gives an empty string and no error, so callers that compare contents must first make sure
// there are any.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::string s = ReadText(p);
  return {s.begin(), s.end()};
}

// The stream is a temporary that is destroyed at the end of the statement, so the text is flushed
// and the file closed before the tool opens it. Earlier contents are replaced.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class ConfigToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. The folder is emptied first because an interrupted earlier run may have left one
    // under the same name.
    dir_ = fs::temp_directory_path() / ("shorehold_tool_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The decoded JSON of a file, failing the test when the tool refuses it.
  std::string Decode(const fs::path& file, const std::string& type) {
    ToolResult r = RunTool({"decode", file.string(), "--type", type});
    // An ASSERT cannot be used in a function that returns a value, so after a refusal the test is
    // marked failed but continues with whatever the tool printed.
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
  }

  fs::path dir_;
};

TEST_F(ConfigToolTest, DecodeThenEncodeGivesTheSameBytesAndTheSameJson) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    fs::path packaged = kPackaged / f.name;
    ASSERT_TRUE(fs::exists(packaged)) << packaged;
    std::vector<uint8_t> original = ReadBytes(packaged);
    // Two unreadable or empty files would compare as equal further down, so the round trip means
    // something only when there are bytes to begin with.
    ASSERT_FALSE(original.empty());

    // The type is guessed from the file name when not given.
    ToolResult guessed = RunTool({"decode", packaged.string()});
    ASSERT_EQ(guessed.code, 0) << guessed.err;
    std::string json = Decode(packaged, f.type);
    EXPECT_EQ(guessed.out, json);

    fs::path jsonFile = dir_ / "decoded.json", again = dir_ / "again.bytes";
    WriteText(jsonFile, json);
    ToolResult enc = RunTool({"encode", "--type", f.type, jsonFile.string(), "-o", again.string()});
    ASSERT_EQ(enc.code, 0) << enc.err;
    // Comparing bytes is stricter than comparing JSON: a value lost in decoding, or fields written
    // in another order, would show here even if the second decode looked the same.
    EXPECT_EQ(ReadBytes(again), original);
    EXPECT_EQ(Decode(again, f.type), json);
  }
}

// protoc prints a field it does not know by its number ("74: 1" or "74 {"), never by a name.
TEST_F(ConfigToolTest, ProtocDecodesThePackagedFilesWithoutUnknownFields) {
  if (!config_test::ProtocAvailable()) GTEST_SKIP() << "protoc not found";
  // The pattern is anchored to the line start: "  74 {" matches, while "Id: 74" does not, because
  // a name comes before its number.
  const std::regex unknown(R"(^\s*[0-9]+\s*[:{])");
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    std::string text = config_test::ProtocDecode(f.type, ReadBytes(kPackaged / f.name));
    // Empty output contains no unknown field either and would pass the loop below, so a reasonable
    // amount of text is required first.
    EXPECT_GT(text.size(), 100u);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) EXPECT_FALSE(std::regex_search(line, unknown)) << line;
  }
  // The emitted .proto the tool prints is the one protoc was given.
  ToolResult proto = RunTool({"proto"});
  ASSERT_EQ(proto.code, 0);
  EXPECT_EQ(proto.out, ReadText(fs::path(SHOREHOLD_GEN_DIR) / "shorehold.proto"));
}

TEST_F(ConfigToolTest, CheckLoadsThePackagedFolderAndSeesEveryMember) {
  ToolResult r = RunTool({"check", kPackaged.string()});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  // These are literal pieces of the tool's report, including the member count, the manifest
  // version and its file count. A change to the packaged content or to the report's wording that
  // alters them has to be followed here.
  for (const char* entry : {"shared_data.bytes (ConfigDataHelper_DeserializeSharedData): loaded",
                            "battle_data.bytes (ConfigDataHelper_DeserializeBattleData): loaded",
                            "meta_collection.bytes (ConfigDataHelper_DeserializeMetaData): loaded", "all files loaded",
                            "(72 members present)", "manifest version 1.0.0, 5 files"}) {
    EXPECT_NE(r.out.find(entry), std::string::npos) << entry << "\n" << r.out;
  }
  // The leading space matters: "10 entries" contains "0 entries" but not " 0 entries", so only a
  // count of exactly zero is caught.
  EXPECT_EQ(r.out.find(" 0 entries"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("reason:"), std::string::npos) << r.out;
}

TEST_F(ConfigToolTest, TruncatedFileIsRefusedByNameAndTheFolderIsLeftAlone) {
  std::vector<uint8_t> bytes = ReadBytes(kPackaged / "shared_data.bytes");
  fs::path folder = dir_ / "broken";
  fs::create_directories(folder);
  // All three files are copied and only the shared one is cut afterwards, so any failure in the
  // report comes from that single broken file.
  for (const auto& f : kFiles) fs::copy_file(kPackaged / f.name, folder / f.name);
  // Integer division rounds down, so a file of 1001 bytes would keep its first 500.
  std::string cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  WriteText(folder / "shared_data.bytes", cut);

  ToolResult decode = RunTool({"decode", (folder / "shared_data.bytes").string()});
  EXPECT_EQ(decode.code, 1);
  // A refused decode must not print the part it managed to read, since a caller redirecting the
  // output would take it for a whole document.
  EXPECT_TRUE(decode.out.empty());
  EXPECT_NE(decode.err.find((folder / "shared_data.bytes").string()), std::string::npos) << decode.err;

  ToolResult check = RunTool({"check", folder.string()});
  EXPECT_EQ(check.code, 1);
  EXPECT_NE(check.out.find("shared_data.bytes (ConfigDataHelper_DeserializeSharedData): FAILED"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("reason:"), std::string::npos) << check.out;
  // The battle file is intact in this folder, but it is loaded into the shared configuration, so
  // the loss of the shared file has to be reported for it as well.
  EXPECT_NE(check.out.find("no shared configuration to take the battle settings into"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("some files failed"), std::string::npos) << check.out;
  // The game deletes a broken copy; the tool only reports it.
  EXPECT_EQ(ReadText(folder / "shared_data.bytes"), cut);
  EXPECT_EQ(fs::file_size(folder / "battle_data.bytes"), fs::file_size(kPackaged / "battle_data.bytes"));
}

TEST_F(ConfigToolTest, EncodeOfBadJsonLeavesTheOutputUntouched) {
  const fs::path out = dir_ / "out.bytes";
  struct Case {
    const char* what;
    const char* json;
    const char* message;  // part of the error text
  };
  // Each text breaks at a different point: the JSON ends early, a number stands where a list
  // belongs, 300 does not fit its member, and a member name is unknown. The last message also pins
  // down the path format, with the list index in brackets.
  const Case cases[] = {
      {"cut text", R"({"Weapons": [{"Id": 1, )", "not a valid GameConfig"},
      {"wrong shape", R"({"Weapons": 5})", "expected an array"},
      {"out of range", R"({"Weapons": [{"GunType": 300}]})", "out of range"},
      {"misspelt member", R"({"Weapons": [{"GunTyp": 3}]})", "GameConfig.Weapons[0].GunTyp: unknown member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so that damage done by one case cannot carry over into the next,
    // and known text is there to compare with after the refusal.
    WriteText(out, "previous contents");
    fs::path in = dir_ / "bad.json";
    WriteText(in, c.json);
    ToolResult r = RunTool({"encode", "--type", "GameConfig", in.string(), "-o", out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(in.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(out), "previous contents");
    // The two expected entries are out.bytes and bad.json. Any further file put into the scratch
    // folder by this test would break the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "a temporary file was left";
  }
}

// ---------------------------------------------------------------- the packaged content

ser::Json DecodedJson(const char* name, const char* type) {
  std::ostringstream out, err;
  if (RunConfigTool({"decode", (kPackaged / name).string(), "--type", type}, out, err) != 0) {
    // This marks the test as failed without leaving the caller, which receives an empty value and
    // has to check it before relying on its members.
    ADD_FAILURE() << err.str();
    return {};
  }
  return ser::Json::parse(out.str());
}

std::set<int64_t> IdsOf(const ser::Json& list, const char* key) {
  std::set<int64_t> ids;
  for (const auto& e : list) ids.insert(e.at(key).get<int64_t>());
  return ids;
}

// Calls `f(key, value, path)` for every member of every object under `j`.
void Walk(const ser::Json& j, const std::string& path,
          const std::function<void(const std::string&, const ser::Json&, const std::string&)>& f) {
  // The callback sees a member before its contents are walked, and the path grows on the way down,
  // as in GameConfig.Weapons[0].Id. An array is passed whole under its key; its elements get no
  // call of their own, and plain values end the descent.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = path + "." + it.key();
      f(it.key(), it.value(), p);
      Walk(it.value(), p, f);
    }
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) Walk(j[i], path + "[" + std::to_string(i) + "]", f);
  }
}

// The numbers of a member that holds one id or a list of ids; 0 stands for "none".
std::vector<int64_t> Numbers(const ser::Json& v) {
  std::vector<int64_t> out;
  // Zero is dropped only when it stands alone: 0 gives nothing, 7 gives {7}, but [0, 7] gives both
  // numbers. Lists of tips depend on this, because place 0 is a real tip.
  if (v.is_number_integer() && v.get<int64_t>() != 0) out.push_back(v.get<int64_t>());
  if (v.is_array())
    for (const auto& e : v)
      if (e.is_number_integer()) out.push_back(e.get<int64_t>());
  return out;
}

TEST(PackagedConfiguration, ReferencesBetweenRecordsMatch) {
  ser::Json shared = DecodedJson("shared_data.bytes", "GameConfig");
  ASSERT_TRUE(shared.is_object());
  // The battle settings come from the battle file alone; the game takes them into the shared
  // configuration when it loads.
  ser::Json battleFile = DecodedJson("battle_data.bytes", "GameConfig");
  EXPECT_TRUE(shared["BattleConfig"].is_null());
  // Without this step the walk below would not reach the battle settings, and their references
  // would go unchecked.
  shared["BattleConfig"] = battleFile["BattleConfig"];
  const ser::Json& battle = shared["BattleConfig"];
  std::set<int64_t> weapons = IdsOf(shared["Weapons"], "Id"), armors = IdsOf(shared["Armors"], "Id"),
                    turrets = IdsOf(shared["Turrets"], "Id"), tickets = IdsOf(shared["Tickets"], "Id"),
                    materials = IdsOf(shared["Materials"], "Id"), accessories = IdsOf(shared["Accessories"], "Id"),
                    boosters = IdsOf(shared["Boosters"], "Id"), enemies = IdsOf(shared["BotStats"], "Id"),
                    ais = IdsOf(shared["AIConfigs"], "ID"), chests = IdsOf(shared["ChestConfig"]["ChestItems"], "Id");
  // A stage names its loading tips by their places in the tips list.
  std::set<int64_t> tips;
  // With three tips the known places are 0, 1 and 2, so a stage naming place 3 is reported.
  for (int64_t place = 0; place < static_cast<int64_t>(shared["Tips"].size()); ++place) tips.insert(place);
  // Chests are defined in two lists, and a reference may name one from either, so both go into one
  // set.
  for (int64_t id : IdsOf(shared["BattleChestConfig"]["ChestItems"], "Id")) chests.insert(id);
  std::set<std::string> maps;
  for (const auto& m : battle["MapConfigs"]) maps.insert(m["Name"].get<std::string>());
  ASSERT_FALSE(maps.empty());

  // Members are matched by exact name wherever they occur in the tree, so the spelling must be
  // that of the decoded JSON. A new member that refers to weapons is not checked until its name is
  // added here.
  const std::set<std::string> weaponKeys = {"WeaponRequires",
                                            "Primaries",
                                            "Secondaries",
                                            "Tertiaries",
                                            "Golds",
                                            "ShoreHoldPrimaries",
                                            "ShoreHoldSecondaries",
                                            "SniperHunts",
                                            "Shotguns",
                                            "Bows",
                                            "ShoreHoldNormalPrimaries",
                                            "ShoreHoldNormalSecondaries",
                                            "VipItems",
                                            "WeaponIds",
                                            "WeaponUnlocks",
                                            "UnlockByOtherWeapons",
                                            "Weapon1Id",
                                            "Weapon2Id",
                                            "WeaponID",
                                            "WeaponId",
                                            "TryWeaonId",
                                            "QuestInfoRewardWeapons",
                                            "GunEvents",
                                            "MachineId",
                                            "BzkId"};
  // Mismatches are collected instead of failing at once, so one run shows every broken reference
  // with its path.
  std::vector<std::string> faults;
  auto expectIn = [&faults](const std::set<int64_t>& known, const ser::Json& v, const std::string& path) {
    for (int64_t id : Numbers(v))
      if (!known.count(id)) faults.push_back(path + ": no record with id (or place) " + std::to_string(id));
  };
  auto visit = [&](const std::string& key, const ser::Json& v, const std::string& path) {
    if (weaponKeys.count(key)) expectIn(weapons, v, path);
    if (key == "ArmorRequires" || key == "ArmorID") expectIn(armors, v, path);
    if (key == "TurretRequires" || key == "TurretId" || key == "TurretID") expectIn(turrets, v, path);
    if (key == "EnemyTypes") expectIn(enemies, v, path);
    // The name Tips is used both for the list of texts and for a stage's list of places. The type
    // of the first element tells them apart: only a list starting with a number holds references.
    if (key == "Tips" && v.is_array() && !v.empty() && v[0].is_number()) expectIn(tips, v, path);
    if (key == "StatId") {
      // A StatId may name either a bot's stats or an AI configuration, so it is looked up in the
      // union of both sets.
      std::set<int64_t> spawnable = enemies;
      spawnable.insert(ais.begin(), ais.end());
      expectIn(spawnable, v, path);
    }
    if ((key == "MapName" || key == "DefaultMap") && v.is_string() && !maps.count(v.get<std::string>()))
      faults.push_back(path + ": no map named " + v.get<std::string>());
    if (key == "DefaultMaps" && v.is_array())
      for (const auto& m : v)
        if (!maps.count(m.get<std::string>())) faults.push_back(path + ": no map named " + m.get<std::string>());
    // A reward names a real item of its kind.
    if (v.is_object() && v.contains("RewardType") && v.contains("ItemId")) {
      const ser::Json item = v["ItemId"];
      switch (v["RewardType"].get<int>()) {
        case 1:
          expectIn(weapons, item, path);
          break;
        case 3:
          expectIn(boosters, item, path);
          break;
        case 4:
          expectIn({1, 2, 3}, item, path);
          break;
        case 10:
          expectIn(tickets, item, path);
          break;
        case 11:
          expectIn(turrets, item, path);
          break;
        case 16:
          expectIn(materials, item, path);
          break;
        case 17:
          expectIn(accessories, item, path);
          break;
        case 18:
          expectIn(chests, item, path);
          break;
        default:
          break;
      }
    }
  };
  Walk(shared, "GameConfig", visit);
  // These list names are not among those the visitor looks for, so the lists are checked directly,
  // and a fault carries just the list's name as its path.
  for (const auto& list : {"Sniper", "Shorehold", "Hunting"}) expectIn(tickets, shared["TicketTypeConfig"][list], list);
  for (const auto& list : {"Heads", "Bodys", "All"}) expectIn(armors, shared["ArmorTypeConfig"][list], list);
  for (const auto& [stage, drops] : shared["MaterialDropRateConfig"]["Campaign"].items())
    expectIn(materials, drops, stage);
  // The text is built only when the expectation fails, because the streamed part is not evaluated
  // otherwise.
  EXPECT_TRUE(faults.empty()) << [&faults] {
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    return all;
  }();

  // The packaged battle file carries the battle settings and nothing else.
  for (auto it = battleFile.begin(); it != battleFile.end(); ++it) {
    if (it.key() != "BattleConfig") {
      // The decoded file may still contain the keys of other members; a null value is what counts
      // as absent.
      EXPECT_TRUE(it.value().is_null()) << it.key();
    }
  }

  // The manifest lists the three configuration files.
  ser::Json meta = DecodedJson("meta_collection.bytes", "MetaFileCollection");
  std::set<std::string> listed;
  for (const auto& f : meta["MetaFiles"]) listed.insert(f["Name"].get<std::string>());
  // Only this direction is checked, so the manifest is free to list further files.
  for (const auto& f : kFiles) EXPECT_TRUE(listed.count(f.name)) << f.name;
}

}  // namespace
