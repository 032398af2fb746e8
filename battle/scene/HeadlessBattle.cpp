#include "battle/scene/HeadlessBattle.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/TutorialPupil.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITutorial.h"
#include "battle/map/MapLayout.h"
#include "battle/map/MapScenes.h"
#include "battle/map/MapSidecar.h"
#include "battle/mode/ModeShoreHoldManager.h"
#include "battle/mode/UIGameOverShoreHold.h"
#include "battle/player/LocalPlayer.h"
#include "battle/player/PlayerInventory.h"
#include "battle/player/PlayerShooter.h"
#include "battle/player/ScriptedGunner.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UIEndGame.h"
#include "battle/scene/AccountRules.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/BattlePicture.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/StandstillWatch.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/serializer/Json.h"
#include "engine/io/OutputFolder.h"
#include "engine/io/Storage.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/Delegate.h"
#include "services/SignInNotices.h"
#include "services/data/C_DataManager.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/shell/Layer.h"

namespace fs = std::filesystem;
namespace E = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

namespace {

std::string Table(const Map<int32_t, int32_t>& table) {
  std::ostringstream s;
  bool first = true;
  if (table)
    for (auto e : *table) {
      s << (first ? "" : ", ") << "kind " << e.Key << ": " << e.Value;
      first = false;
    }
  return first ? "none" : s.str();
}

nlohmann::json TableJson(const Map<int32_t, int32_t>& table) {
  nlohmann::json j = nlohmann::json::object();
  if (table)
    for (auto e : *table) j[std::to_string(e.Key)] = e.Value;
  return j;
}

// The battle's files go into their folder whole, through a temporary and a rename, never through
// a link planted there. The trace is kept for the pictures and written with the result.
void WriteTrace(const std::optional<OutputFolder>& output, const std::shared_ptr<MemoryTraceSink>& trace) {
  if (!output || !trace) return;
  std::string text;
  for (const std::string& line : trace->lines) text.append(line).push_back('\n');
  output->Write("trace.jsonl", text);
}

// The picture of the game-over screen, drawn once its buttons have come up: the screen plays its
// stars and reward rows first, and shows its buttons after them.
constexpr const char* kGameOverPicture = "game-over.png";
constexpr float kGameOverSettleSeconds = 6;

// What the player has in front at the end: the game-over screen, or the dialog or tutorial layer
// drawn over it last.
Ref<GameObject> LayerOnTop(const Ref<GameObject>& screen) {
  Ref<Canvas> below = screen->GetComponent<Canvas>();
  int order = below ? below->EffectiveSortingOrder() : 0;
  Ref<GameObject> top = screen;
  for (const Ref<Canvas>& canvas : Component::FindObjectsOfType<Canvas>()) {
    // A layer sorts by its own order when its canvas is a root or overrides its parent's (the battle's
    // tutorial layers stand under the controls canvas).
    if (!(canvas->IsRootCanvas() || canvas->overrideSorting) || !canvas->IsActiveAndEnabled() ||
        !canvas->GetComponent<E_VMF_UI_Layer>())
      continue;
    if (canvas->EffectiveSortingOrder() <= order) continue;
    order = canvas->EffectiveSortingOrder();
    top = canvas->GetGameObject();
  }
  return top;
}

// The game-over screen the battle ended on: its picture beside the battle's and the legibility of
// what is on top, a line per finding. The battle is over and its trace closed, so the frames
// stepped here change neither.
void PictureGameOver(const UIManager& ui, const OutputFolder& output, const std::string& outDir, std::ostream& out) {
  Engine& engine = Engine::Current();
  for (float t = 0; t < kGameOverSettleSeconds; t += std::max(1e-3f, engine.FrameTime())) engine.Step();
  Ref<GameObject> screen;
  if (ui.uiEndGame && ui.uiEndGame->GetGameObject()->ActiveInHierarchy())
    screen = ui.uiEndGame->GetGameObject();
  else if (ui.uiGameOverShoreHold && ui.uiGameOverShoreHold->GetGameObject()->ActiveInHierarchy())
    screen = ui.uiGameOverShoreHold->GetGameObject();
  if (!screen) return;
  // A picture is a view of the battle, not part of it: one that cannot be drawn or written is said.
  const Ref<GameObject> top = LayerOnTop(screen);
  try {
    output.Write(kGameOverPicture, UiSnapshot::EncodePng(0.5f));
    out << "picture: " << (fs::path(outDir) / kGameOverPicture).string() << " (" << screen->Name()
        << (top == screen ? std::string() : " under " + top->Name()) << ")" << std::endl;
  } catch (const std::exception& e) {
    out << "picture: " << kGameOverPicture << " could not be written: " << e.what() << std::endl;
  }
  const std::vector<std::string> findings = LayoutCheck::Run(*top, top->Name());
  for (const std::string& f : findings) out << "layout: " << f << std::endl;
  if (findings.empty()) out << "layout: " << top->Name() << " is legible" << std::endl;
}

// The battle screen with the OK dialog that stopped the battle, as the player sees it before
// answering it: "dialog-N.png" for the battle's N-th.
void PictureDialog(const std::optional<OutputFolder>& output, const std::string& outDir, int number,
                   std::ostream& out) {
  if (!output) return;
  const std::string name = "dialog-" + std::to_string(number) + ".png";
  try {
    output->Write(name, UiSnapshot::EncodePng(0.5f));
    out << "picture: " << (fs::path(outDir) / name).string() << " (the dialog over the battle)" << std::endl;
  } catch (const std::exception& e) {
    out << "picture: " << name << " could not be written: " << e.what() << std::endl;
  }
}

// The OK dialog over the battle or its end screen, as the player answers it: said, pictured
// ("dialog-N.png") and pressed.
void AnswerDialog(UIManager& ui, const std::optional<OutputFolder>& output, const std::string& outDir, int number,
                  std::ostream& out) {
  out << "dialog: " << ui.PopupOkText().ValueOr("") << std::endl;
  PictureDialog(output, outDir, number, out);
  ui.PressPopupOk();
}

// The frames a dialog's action may take to leave the battle's scene (a scene loaded in the
// background comes in a frame or two).
constexpr int kLeaveFrames = 60;
// The frames at most that the hub's calls heard in the battle's last frames may take to be handled.
constexpr int kHubFrames = 10;

// The battles begun on the data folder, kept in its preferences: the number of the one beginning
// now (from 1), which is counted there before it is played.
constexpr const char* kBattlesBegunKey = "BattlesBegun";
int32_t CountBattle() {
  const int32_t before = PlayerPrefs::GetInt(kBattlesBegunKey, 0);
  const int32_t number = before > 0 && before < std::numeric_limits<int32_t>::max() ? before + 1 : 1;
  PlayerPrefs::SetInt(kBattlesBegunKey, number);
  PlayerPrefs::Save();
  return number;
}

// A picture of an earlier battle: "round-N.png", "at-N.png" or "dialog-N.png".
bool IsPictureName(const std::string& name) {
  if (name == kGameOverPicture) return true;
  for (const char* prefix : {"round-", "at-", "dialog-"}) {
    const std::string p = prefix;
    if (name.size() <= p.size() + 4 || name.compare(0, p.size(), p) != 0 ||
        name.compare(name.size() - 4, 4, ".png") != 0)
      continue;
    const std::string digits = name.substr(p.size(), name.size() - p.size() - 4);
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}

}  // namespace

namespace headless_battle {

// Prints a line when a round starts and keeps the battle's rounds for the result.
struct RoundLog {
  std::ostream* out = nullptr;
  // The game time the battle started at, whole: rounded to a float, the battle's times would hang
  // on how long the engine ran before it.
  double begun = 0;
  float Now() const { return static_cast<float>(Time::TimeSinceStartAsDouble() - begun); }
  Ref<ShoreHold::ModeShoreHoldManager> mode;
  nlohmann::json rounds = nlohmann::json::array();
  std::map<int32_t, int32_t> killsByKind;
  void OnBotDie(int32_t kind, int32_t, bool, bool) { ++killsByKind[kind]; }
  void OnNewRound(int32_t round) {
    int32_t count = mode->FightRounds ? static_cast<int32_t>(mode->FightRounds->size()) : 0;
    *out << std::fixed << std::setprecision(1) << "round " << round + 1 << "/" << count << ": kills left "
         << Table(mode->BotKilled) << ", player health " << InfoExtensions::GetHealth() << ", game time " << Now()
         << " s" << std::endl;
    rounds.push_back({{"round", round + 1}, {"start", Now()}, {"kills", TableJson(mode->BotKilled)}});
  }
};

}  // namespace headless_battle

using headless_battle::RoundLog;

namespace {

// The battle modes by the names the runs give them.
constexpr std::pair<const char*, E::ModeType> kModes[] = {{"main", E::ModeType::ShoreHold},
                                                          {"rank", E::ModeType::RankShoreHoldSolo},
                                                          {"trial", E::ModeType::WeaponShoreHold},
                                                          {"boss", E::ModeType::BossShoreHold},
                                                          {"tutorial", E::ModeType::Tutorial}};

E::ModeType ModeOf(const std::string& mode) {
  for (const auto& [name, type] : kModes)
    if (mode == name) return type;
  return E::ModeType::ShoreHold;
}

const char* BoxKind(MapBox::Kind kind) {
  switch (kind) {
    case MapBox::Kind::Ground:
      return "ground";
    case MapBox::Kind::Border:
      return "border";
    case MapBox::Kind::Tower:
      return "tower";
    case MapBox::Kind::Cover:
      return "cover";
    case MapBox::Kind::Building:
      return "building";
    case MapBox::Kind::Obstacle:
      return "obstacle";
    case MapBox::Kind::Water:
      return "water";
  }
  return "obstacle";
}

// The loaded map into the trace, for the pictures: its boxes, the navigation mesh built from
// them, the turret positions (the manned one marked) and the house points of the manned one.
void TraceMap() {
  if (!BattleTrace::On()) return;
  const int32_t manned = ConfigDataHelper::TurretIndex;
  if (Ref<MapGeometry> geometry = MapScenes::Loaded()) {
    // The water first: a picture draws the boxes in this order, the covers on the water.
    std::vector<MapBox> boxes;
    if (std::optional<MapBox> water = MapLayout::WaterArea(geometry->records)) boxes.push_back(*water);
    if (geometry->layout) boxes.insert(boxes.end(), geometry->layout->boxes.begin(), geometry->layout->boxes.end());
    for (const MapBox& box : boxes)
      BattleTrace::Emit(BattleTrace::Line("box")
                            .Text("kind", BoxKind(box.kind))
                            .Point("p", box.center)
                            .Point("size", box.size)
                            .Num("yaw", box.yaw));
    if (geometry->sidecar)
      for (const MapSidecar::Turret& t : geometry->sidecar->turrets)
        BattleTrace::Emit(BattleTrace::Line("turret")
                              .Int("index", t.index)
                              .Point("p", MapLayout::TurretSeat(t))
                              .Bool("manned", t.index == manned));
    for (const MapPoint& point : MapLayout::Points(geometry->records))
      if (point.turretIndex == manned)
        BattleTrace::Emit(BattleTrace::Line("house")
                              .Text("list", point.list)
                              .Int("house", point.house)
                              .Text("role", MapPoint::RoleName(point.role))
                              .Int("hide", point.hide)
                              .Point("p", point.position));
  }
  for (const std::vector<Vector3>& polygon : NavMesh::Polygons())
    BattleTrace::Emit(BattleTrace::Line("navpoly").Points("corners", polygon));
}

// Where the player looks now, into the trace: the eye, the view's compass heading (degrees from
// north, clockwise) and the view's horizontal field, for the picture's aim cone.
void TraceView(const Ref<LocalPlayer>& rig) {
  if (!BattleTrace::On() || !rig || !rig->PlayerShooter || !rig->PlayerShooter->cameraTransform) return;
  const Ref<Transform>& eye = rig->PlayerShooter->cameraTransform;
  const Vector3 forward = eye->Forward();
  float field = 60;
  if (Ref<Camera> camera = eye->GetGameObject()->GetComponent<Camera>()) {
    const float half = camera->FieldOfView() * 0.5f * Mathf::Deg2Rad;
    field = 2 * std::atan(std::tan(half) * camera->Aspect()) * Mathf::Rad2Deg;
  }
  BattleTrace::Emit(BattleTrace::Line("view")
                        .Point("p", eye->Position())
                        .Num("heading", std::atan2(forward.x, forward.z) * Mathf::Rad2Deg)
                        .Num("field", field));
}

// The player mans turret `id` at the account's level of it when that is its equipped turret, else
// at its first level. False when the configuration has no levels for it.
bool ManTurret(ExtendedPlayerData& player, int32_t id) {
  Ref<Korvane::ConfigData::Models::Turret> record = ConfigDataHelper::GetTurretById(id);
  if (!record || !record->UpgradeInfos || record->UpgradeInfos->empty()) return false;
  int32_t level = 0;
  if (player.TurretDatas)
    for (const auto& owned : *player.TurretDatas)
      if (owned && owned->TurretId == id && owned->TurretLevel >= 0 &&
          owned->TurretLevel < static_cast<int32_t>(record->UpgradeInfos->size()))
        level = owned->TurretLevel;
  const auto& info = (*record->UpgradeInfos)[static_cast<size_t>(level)];
  const int32_t reliability = info && info->TurretParam ? info->TurretParam->Reliability : 0;
  player.TurretDatas = NewList<Ref<Korvane::ConfigData::Models::TurretData>>(
      {New<Korvane::ConfigData::Models::TurretData>(id, level, reliability)});
  return true;
}

// How many of the tutorial's checklist tasks are ticked.
int32_t TasksDone(const Ref<UITutorial>& tutorial) {
  int32_t done = 0;
  if (tutorial)
    for (const Ref<GameObject>& tick : tutorial->DoneTUT) done += tick && tick->ActiveSelf() ? 1 : 0;
  return done;
}

// The stage a battle of a mode plays: the mode's record and, for the campaign, why it was chosen.
struct Stage {
  Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> config;
  std::string note;  // said before the battle (a finished campaign's replay)
  std::string why;   // nothing to play, in words
};

using StageList = List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>>;

bool Playable(const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& config) {
  return config && config->FightConfig && config->FightConfig->FightLevels &&
         !config->FightConfig->FightLevels->empty();
}

// The campaign's episode the account stands in; past the last one (every episode won), the furthest
// episode it finished, whose last stage the battle client replays under the replay reward scale.
Stage CampaignStage(ExtendedPlayerData& player) {
  Stage stage;
  stage.config = ConfigDataHelper::GetShoreHoldConfigToPlay(player.CurrentShoreHoldScore);
  if (!stage.config) {
    StageList episodes = ConfigDataHelper::GetShoreHoldConfig();
    stage.why = episodes && !episodes->empty()
                    ? "the account's campaign episode " + std::to_string(player.CurrentShoreHoldScore) +
                          " is not in the configuration, and no earlier episode is there to replay"
                    : "the configuration holds no campaign episode to play";
    return stage;
  }
  if (stage.config->FightConfig->Score != player.CurrentShoreHoldScore)
    stage.note = "the account has finished the campaign: it replays the last stage of " +
                 stage.config->FightConfig->Name.ValueOr("") + "";
  player.CurrentShoreHoldScore = stage.config->FightConfig->Score;
  return stage;
}

// The weapon trials, one an episode at most, in the order of their episodes.
StageList TrialStages(const ExtendedPlayerData& player) {
  StageList list = NewList<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>>();
  for (int32_t episode = 0; episode <= std::max(player.ShoreHoldScore, player.CurrentShoreHoldTryWeaponScore);
       ++episode)
    if (auto config = ConfigDataHelper::GetShoreHoldTryWeaponConfigByScore(episode)) list->push_back(config);
  return list;
}

// The rank, weapon-trial or boss mode's record: the one the account last played when it is still
// configured, else the mode's first.
Stage ModeStage(ExtendedPlayerData& player, const std::string& mode) {
  Stage stage;
  const E::ModeType type = ModeOf(mode);
  const StageList list = type == E::ModeType::RankShoreHoldSolo ? ConfigDataHelper::GetRankShoreHoldConfig()
                         : type == E::ModeType::WeaponShoreHold ? TrialStages(player)
                                                                : ConfigDataHelper::GetBossShoreHoldConfig();
  int32_t& current = type == E::ModeType::RankShoreHoldSolo ? player.CurrentRankShoreHoldScore
                     : type == E::ModeType::WeaponShoreHold ? player.CurrentShoreHoldTryWeaponScore
                                                            : player.CurrentShoreHoldBossScore;
  // The boss is the one of the episode the campaign map shows, the account's, as the map's boss
  // node offers it; the boss last played stands only where that episode has none.
  if (type == E::ModeType::BossShoreHold)
    if (const auto episode = ConfigDataHelper::GetShoreHoldConfigToPlay(player.CurrentShoreHoldScore))
      if (const auto boss = ConfigDataHelper::GetShoreHoldBossConfigByScore(episode->FightConfig->Score);
          Playable(boss))
        stage.config = boss;
  if (list && !stage.config)
    for (const auto& config : *list) {
      if (!Playable(config)) continue;
      if (!stage.config || config->FightConfig->Score == current) stage.config = config;
      if (config->FightConfig->Score == current) break;
    }
  if (!stage.config) {
    stage.why = "the configuration holds no " + mode + "-mode stage to play";
    return stage;
  }
  current = stage.config->FightConfig->Score;
  if (type == E::ModeType::RankShoreHoldSolo) player.PvpMapName = stage.config->FightConfig->MapName;
  return stage;
}

Stage ChooseStage(ExtendedPlayerData& player, const std::string& mode) {
  return ModeOf(mode) == E::ModeType::ShoreHold ? CampaignStage(player) : ModeStage(player, mode);
}

std::string RangeText(const Ref<Korvane::ConfigData::Models::FightLevelConfig>& level) {
  if (!level || !level->Range) return "any";
  return std::to_string(level->Range->Min) + "-" + std::to_string(level->Range->Max);
}

// The account's rules before a battle it starts itself: the due level-up claimed, the refusal the
// menus' Play would give (empty: none), and a line for each testing choice that takes the battle
// outside the account's rules.
std::string AdmitByAccountRules(const HeadlessBattle::Options& options,
                                const Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>& stage,
                                const std::string& map, ExtendedPlayerData& player, Netwrok::GameClient& client,
                                std::ostream& out) {
  const E::ModeType mode = ModeOf(options.mode);
  AccountRules::ClaimDueLevelUp(out);
  // The stars the stages hold, which the campaign map asks for before its Play: a replay pays by
  // them and a boss stage opens by them.
  Ref<C_DataManager> data = Component::FindObjectOfType<C_DataManager>(true);
  const auto progress = data ? data->GetShoreholdProcess() : nullptr;
  if (!progress || !progress->Data)
    out << "battle: the campaign's progress could not be read; the stages count as holding no stars" << std::endl;
  const std::string outside = "battle: outside the account's rules: ";
  const std::string lock = AccountRules::Lock(stage, client.myLevel, mode);
  if (!lock.empty()) {
    // The campaign's stage is the account's own; a rank or boss stage is one the testing choice
    // of the mode asked for.
    if (mode == E::ModeType::ShoreHold) return "refused: " + lock;
    out << outside << "--mode " << options.mode << " plays a stage not open to the account: " << lock << std::endl;
  }
  const std::string energy = AccountRules::ShortOfEnergy(stage, mode);
  if (!energy.empty()) return "refused: " + energy;
  const std::string own = client.myFightConfig->MapName.ValueOr("");
  if (map != own)
    out << outside << "--map plays the stage on " << map << " instead of its own map " << own << std::endl;
  if (options.turret != 0) {
    const int32_t equipped = player.TurretDatas && !player.TurretDatas->empty() && (*player.TurretDatas)[0]
                                 ? (*player.TurretDatas)[0]->TurretId
                                 : 0;
    if (options.turret != equipped)
      out << outside << "--turret mans turret " << options.turret << " instead of the account's turret " << equipped
          << std::endl;
  }
  // A replay pays by the stars the stage already holds, which the campaign map hands the battle.
  if (mode == E::ModeType::ShoreHold) {
    player.ModeType = mode;
    player.CurrentShoreHoldStar = C_DataManager::GetCurrentShoreHoldStar(client.GetShoreHoldId());
  }
  return {};
}

}  // namespace

std::string HeadlessBattle::ModeName(int32_t modeType) {
  for (const auto& [name, type] : kModes)
    if (static_cast<int32_t>(type) == modeType) return name;
  return std::string();
}

// What a battle begun keeps for its play.
struct HeadlessBattle::Begun {
  Options options;
  Outcome outcome;  // a battle that could not begin says why
  Ref<ExtendedPlayerData> player;
  bool tutorial = false;
  std::string mode, map;
  uint64_t seed = 0;
  std::shared_ptr<RoundLog> log = std::make_shared<RoundLog>();
  std::shared_ptr<MemoryTraceSink> trace;
  std::optional<OutputFolder> output;
  // A battle whose scene never came leaves nothing for the next map scene.
  ~Begun() {
    if (outcome.error.empty() && BattleContext::Waiting()) BattleContext::Drop();
  }
};

HeadlessBattle::Outcome HeadlessBattle::Play(const Options& options, std::ostream& out) {
  return Play(Begin(options, out), out);
}

std::shared_ptr<HeadlessBattle::Begun> HeadlessBattle::Begin(const Options& options, std::ostream& out) {
  auto begun = std::make_shared<Begun>();
  begun->options = options;
  Outcome& outcome = begun->outcome;
  Ref<ExtendedPlayerData>& player = begun->player;
  player = Config::PlayerData;
  if (!player) {
    outcome.error = "no account is loaded";
    return begun;
  }
  // The tutorial's loadout belongs to the tutorial battle: another battle carries the account's
  // equipped weapons and turret.
  const bool fromTutorial = player->IsTutorialMode();
  const bool tutorial = begun->tutorial = options.mode == "tutorial";
  // A battle the menus handed over plays in the mode they chose with its stage.
  const std::string& mode = begun->mode =
      options.stageFromClient && !tutorial ? ModeName(static_cast<int32_t>(player->ModeType)) : options.mode;
  if (mode.empty()) {
    outcome.error = "the menus chose mode " + std::to_string(static_cast<int32_t>(player->ModeType)) +
                    ", which is no main-mode battle";
    return begun;
  }
  if (tutorial && !fromTutorial) {
    outcome.error = "the account is not in the tutorial";
    return begun;
  }
  // The battle client outlives the battle scene (it keeps itself across loads).
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Ensure();
  std::string& map = begun->map = options.map;
  if (!tutorial && options.stageFromClient) {
    if (!client->myFightConfig || !client->myMapConfig) {
      outcome.error = "the menus handed the battle client no stage to play";
      return begun;
    }
    map = client->myFightConfig->MapName.ValueOr(client->myMapConfig->MapName.ValueOr(""));
    out << "stage: " << mode << " " << client->myMapConfig->Name.ValueOr("") << " (number "
        << client->myMapConfig->Score << "), stage " << client->myLevel + 1 << "/"
        << (client->myMapConfig->FightLevels ? client->myMapConfig->FightLevels->size() : 0) << ", levels "
        << RangeText(client->myFightConfig)
        << (client->rePlay && mode == "main" ? ", a replay under the replay reward scale" : "") << std::endl;
  } else if (!tutorial) {
    // The stage comes from the account's progress in the mode, chosen here rather than by a
    // stage an earlier battle left behind.
    const Stage stage = ChooseStage(*player, mode);
    if (!stage.why.empty()) {
      outcome.error = stage.why;
      return begun;
    }
    player->CurrentMapPlayed = -1;
    client->myFightConfig = nullptr;
    client->SetMyFightConfig(stage.config, -1, ModeOf(mode));
    if (!client->myFightConfig) {
      outcome.error = "stage " + stage.config->FightConfig->Name.ValueOr("") + " has no fight level";
      return begun;
    }
    if (map.empty()) map = client->myFightConfig->MapName.ValueOr("");
    out << "stage: " << mode << " " << stage.config->FightConfig->Name.ValueOr("") << " (number "
        << stage.config->FightConfig->Score << "), stage " << client->myLevel + 1 << "/"
        << stage.config->FightConfig->FightLevels->size() << ", levels " << RangeText(client->myFightConfig)
        << (client->rePlay && mode == "main" ? ", a replay under the replay reward scale" : "") << std::endl;
    if (!stage.note.empty()) out << "stage: " << stage.note << std::endl;
    if (options.accountRules) {
      outcome.error = AdmitByAccountRules(options, stage.config, map, *player, *client, out);
      if (!outcome.error.empty()) return begun;
    }
  } else {
    client->myFightConfig = nullptr;
    if (map.empty()) map = player->MapName.ValueOr("");
  }
  if (map.empty()) {
    outcome.error = "the account has no map";
    return begun;
  }
  BattleScene::Register();
  MapScenes::RegisterConfigured();
  if (!SceneManager::IsRegistered(map)) {
    outcome.error = MapSidecar::Exists(map) ? "map " + map + " is not in the configuration"
                                            : "map " + map + " has no map file (data/maps/" + map + ".json)";
    return begun;
  }
  player->ModeType = ModeOf(mode);
  // The loadout follows the account and the mode, as every start of a battle rebuilds it once the
  // mode is chosen: past the tutorial's, and in a weapon trial, which lends its weapon (the menus'
  // Play has done so already).
  const bool trial = player->ModeType == E::ModeType::WeaponShoreHold && !options.stageFromClient;
  if (!tutorial && (fromTutorial || trial)) player->Convert(C_DataManager::GetAccountData());
  if (options.turret != 0 && !ManTurret(*player, options.turret)) {
    outcome.error = "turret " + std::to_string(options.turret) + " is not in the configuration";
    return begun;
  }
  // What the stage asks of the gear, as the campaign map shows it before Play, and what the
  // battle carries.
  if (!tutorial && client->myMapConfig) {
    const std::string gear = AccountRules::GearAsked(
        Netwrok::GameClient::ShoreHoldIdOf(player->ModeType, client->myMapConfig->Score, client->myLevel));
    if (!gear.empty()) out << "stage: " << gear << std::endl;
  }
  player->MapName = map;
  player->PvEWin = false;
  const int32_t number = CountBattle();
  const uint64_t seed = begun->seed = options.seed.value_or(static_cast<uint64_t>(number));
  const std::shared_ptr<RoundLog>& log = begun->log;
  log->out = &out;
  std::shared_ptr<MemoryTraceSink>& trace = begun->trace;
  std::optional<OutputFolder>& output = begun->output;
  if (!options.outDir.empty()) {
    try {
      if (options.outWithin.empty())
        output.emplace(options.outDir);
      else
        output.emplace(options.outWithin, fs::path(options.outDir).lexically_relative(options.outWithin).string());
      // The pictures of the battle before this one would pass for this one's.
      for (const std::string& name : output->Names())
        if (IsPictureName(name)) output->Delete(name);
    } catch (const std::exception& e) {
      outcome.error = "the battle's folder " + options.outDir + " cannot be used: " + e.what();
      return begun;
    }
    trace = std::make_shared<MemoryTraceSink>();
  }
  out << "battle: map " << map << ", mode " << mode << ", seed " << seed << " (" << (options.seed ? "chosen; " : "")
      << "the data folder's battle " << number << ")" << std::endl;
  // The seed and the trace take effect as the map scene is built, by the battle or by its caller
  // (the map loading): the scene before it still runs the frame that loads it.
  BattleContext::BeginAtNextScene(seed, trace);
  return begun;
}

HeadlessBattle::Outcome HeadlessBattle::Play(const std::shared_ptr<Begun>& begun, std::ostream& out) {
  if (!begun->outcome.error.empty()) return begun->outcome;
  const Options& options = begun->options;
  Outcome& outcome = begun->outcome;
  const Ref<ExtendedPlayerData>& player = begun->player;
  const bool tutorial = begun->tutorial;
  const std::string& mode = begun->mode;
  const std::string& map = begun->map;
  const uint64_t seed = begun->seed;
  const std::shared_ptr<RoundLog>& log = begun->log;
  log->out = &out;
  const std::shared_ptr<MemoryTraceSink>& trace = begun->trace;
  const std::optional<OutputFolder>& output = begun->output;
  Engine* engine = &Engine::Current();
  // The scene is built here unless the caller has brought it in since the battle began; one built
  // before that (without the battle's seed) is built again.
  if (BattleContext::Waiting() || SceneManager::GetActiveScene().Name() != map) {
    SceneManager::LoadScene(map);
    engine->Step();
  }
  // The battle's times count from its scene's building, as the trace's do: the engine may have
  // run before (the start-up, the menus, an earlier battle).
  log->begun = BattleContext::Waiting() ? Time::TimeSinceStartAsDouble() : BattleContext::Origin();
  if (BattleContext::Waiting()) BattleContext::Drop();
  TraceMap();

  log->mode = ShoreHold::ModeShoreHoldManager::Instance();
  Ref<UIManager> ui = UIManager::Instance();
  if (!log->mode || !ui) {
    BattleTrace::Stop();
    WriteTrace(output, trace);
    outcome.error = "map " + map + " is not a main-mode battle map";
    return outcome;
  }
  log->mode->SocketO_NewRound.AddListener(Bind<&RoundLog::OnNewRound>(log));
  if (Ref<BotManager> bots = BotManager::Instance()) bots->SocketO_BotDie.AddListener(Bind<&RoundLog::OnBotDie>(log));
  // The player stands at the gun position once the battle is joined; its weapons are built in its
  // first frame.
  engine->Step();
  Ref<LocalPlayer> rig = PlayerManager::_localPlayer;
  if (!rig || !rig->PlayerInventory || !rig->PlayerInventory->currentWeapon) {
    BattleTrace::Stop();
    WriteTrace(output, trace);
    outcome.error = rig ? "the account carries no weapon for map " + map : "no player stands on map " + map;
    return outcome;
  }
  rig->GetGameObject()->AddComponent<ScriptedGunner>()->Configure(seed, 0, false);
  // In the tutorial a pupil answers the hints through the battle screen's buttons.
  Ref<TutorialPupil> pupil = tutorial ? rig->GetGameObject()->AddComponent<TutorialPupil>() : nullptr;
  const int32_t pausedLimit = static_cast<int32_t>(options.pausedLimitSeconds / std::max(1e-3f, engine->FrameTime()));
  // round: the round the picture shows, from 1 (a round's end picture comes when the mode has
  // already moved its count on to the next round).
  auto picture = [&](const std::string& name, int round) {
    if (!trace) return;
    TraceView(rig);
    BattlePicture::Legend legend;
    legend.map = map;
    legend.seed = seed;
    legend.rounds = log->mode->FightRounds ? static_cast<int>(log->mode->FightRounds->size()) : 0;
    legend.round = std::min(round, legend.rounds);
    legend.time = log->Now();
    legend.killsLeft = Table(log->mode->BotKilled);
    if (Ref<UIBattleMedalManager> m = UIBattleMedalManager::Instance()) legend.stars = m->GetStar().first;
    legend.health = InfoExtensions::GetHealth();
    // A picture is a view of the battle, not part of it: one that cannot be written (a full disk,
    // a folder that refuses it) is said and the battle goes on to its result.
    try {
      output->Write(name, BattlePicture::Draw(trace->lines, legend, options.pictureSize));
    } catch (const std::exception& e) {
      out << "picture: " << name << " could not be written: " << e.what() << std::endl;
      return;
    }
    out << "picture: " << (fs::path(options.outDir) / name).string() << " (round " << legend.round << "/"
        << legend.rounds << ")" << std::endl;
  };
  // Round 0 was loaded when the battle was joined; its line comes with the first tick.
  int pictured = 0;
  bool atDone = options.pictureAt < 0;
  StandstillWatch standstill(options.standstillSeconds);
  int32_t stoodFrames = 0;  // frames in a row the battle clock stood still
  int dialogs = 0;
  // What the battle had come to in its last frame in its scene: a dialog's action (another device's
  // sign-in) may take the player out of the scene, and its screens with it, once the battle is over.
  bool endShown = false;
  int32_t endStars = 0;
  Ref<PlayerStats> lastStats;
  // Another device's sign-in answered during this battle signed the device out.
  auto signedOutNow = [] {
    std::shared_ptr<SignInNotices> notices = SignInNotices::Current();
    return notices && notices->SignedOutElsewhere();
  };
  const bool signedOutBefore = signedOutNow();
  auto signedOut = [&] { return !signedOutBefore && signedOutNow(); };
  outcome.roundCount = log->mode->FightRounds ? static_cast<int32_t>(log->mode->FightRounds->size()) : 0;
  while (log->Now() < options.limitSeconds) {
    // A dialog's action may take the player out of the battle (another device's sign-in signs
    // this one out and loads the menu): a battle left before its end stops there, neither won nor
    // lost; one left from its end screen keeps its result.
    if (!ui || !log->mode) {
      const std::string scene = SceneManager::GetActiveScene().Name();
      outcome.signedOut = signedOut();
      if (endShown) {
        outcome.left = true;
        out << "battle: the end screen was left for the scene " << scene
            << (outcome.signedOut ? " (signed out: another device signed in to the account)" : "") << std::endl;
        break;
      }
      // Its last round won, a battle still sends its result from the end screen: left before that,
      // the win is not recorded.
      const char* when = player->PvEWin ? "won, but left before its result was sent" : "stopped before its end";
      outcome.error = outcome.signedOut ? std::string("the battle was ") + when +
                                              " by a sign-out: another device signed in to the account"
                                        : "the battle was left for the scene " + scene + " before its end";
      out << std::fixed << std::setprecision(1) << "battle: left at game time " << log->Now() << " s for the scene "
          << scene << (outcome.signedOut ? " (signed out: another device signed in to the account)" : "") << std::endl;
      break;
    }
    if (ui->endGameShown) {
      endShown = true;
      if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance()) endStars = medals->GetStar().first;
    }
    if (Config::PlayerStats) lastStats = Config::PlayerStats;
    if (log->mode->currentRound > pictured) {
      pictured = log->mode->currentRound;
      picture("round-" + std::to_string(pictured) + ".png", pictured);
    }
    if (!atDone && log->Now() >= options.pictureAt) {
      atDone = true;
      std::ostringstream name;
      name << "at-" << static_cast<int>(options.pictureAt) << ".png";
      picture(name.str(), log->mode->currentRound + 1);
    }
    if (!outcome.error.empty()) break;
    Ref<PlayerStats> stats = Config::PlayerStats;
    if (ui->endGameShown && stats && (stats->sendSuccess || stats->sendGivenUp || Application::QuitRequested())) break;
    if (ui->PopupOkOpen()) AnswerDialog(*ui, output, options.outDir, ++dialogs, out);
    if (Application::QuitRequested()) break;
    // A paused battle's clock stands, and with it the battle's time limit and its standstill
    // watch: a pause nothing here answers (a lesson's press the pupil cannot give, a dialog or a
    // panel the run does not know) would hold the run for ever. The tutorial's pauses are the
    // pupil's to count, per hint; any other pause counts in frames the clock stood.
    if (pupil ? pupil->PausedFrames() > pausedLimit : stoodFrames > pausedLimit) {
      const std::string limit = std::to_string(static_cast<int>(options.pausedLimitSeconds));
      outcome.error = pupil ? "the tutorial stood paused on hint " + std::to_string(pupil->Hint()) + " for " + limit +
                                  " s of frames: nothing in the battle answers it"
                            : "the battle stood paused for " + limit + " s of frames: nothing in the battle answers it";
      out << std::fixed << std::setprecision(1) << "battle: stopped at game time " << log->Now()
          << " s: " << outcome.error << std::endl;
      break;
    }
    if (!ui->endGameShown) {
      outcome.error = standstill.Look(log->Now());
      if (!outcome.error.empty()) {
        out << std::fixed << std::setprecision(1) << "battle: stopped at game time " << log->Now()
            << " s: " << outcome.error << std::endl;
        break;
      }
    }
    const double clock = Time::TimeSinceStartAsDouble();
    engine->Step();
    stoodFrames = Time::TimeSinceStartAsDouble() == clock ? stoodFrames + 1 : 0;
  }

  Ref<PlayerStats> stats = Config::PlayerStats ? Config::PlayerStats : lastStats;
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  const bool ended = endShown || (ui && ui->endGameShown);
  outcome.rounds = log->mode ? log->mode->currentRound : pictured;
  outcome.won = player->PvEWin;
  outcome.sent = stats && stats->sendSuccess;
  outcome.resultSent = stats && (stats->haveSend || stats->sendError || stats->sendSuccess);
  outcome.stars = medals ? medals->GetStar().first : endStars;
  if (stats && stats->reqData) {
    outcome.cash = stats->reqData->Cash;
    outcome.exp = stats->reqData->Exp;
  }
  if (tutorial) {
    outcome.tutorialTasks = TasksDone(UITutorial::FindObjectOfType<UITutorial>(true));
    out << "tutorial: tasks done " << outcome.tutorialTasks << "/5" << std::endl;
  }
  // A battle that never reached its end screen was neither won nor lost.
  out << "result: "
      << (outcome.won ? "won"
          : ended     ? "lost"
                      : "stopped")
      << ", rounds " << outcome.rounds << "/" << outcome.roundCount << ", stars " << outcome.stars << ", cash "
      << outcome.cash << ", exp " << outcome.exp << std::endl;
  if (stats && stats->battleResultResponseData) {
    const auto& a = *stats->battleResultResponseData;
    // The answer's own experience figure is the server's business (the offline database leaves it
    // 0): the account's level and experience once the answer is applied are what the player got.
    // Who answered is the answer's own mark: a server that cannot be reached is answered by the
    // device's database while the network still counts as up.
    out << "answer (" << (stats->battleResultAnsweredLocally ? "offline database" : "server") << "): cash " << a.NewCash
        << ", gold " << a.NewGold << ", energy " << a.Energy << (a.LevelNtf ? ", a level-up is due" : "");
    Ref<services_detail::RS::GetAccountResponseData> account = C_DataManager::GetAccountData();
    if (account && account->AccountInfo)
      out << "; account level " << account->AccountInfo->Level << ", exp " << account->AccountInfo->Exp;
    out << std::endl;
    // Online, the device's database queues what it answered in the server's place, for the server
    // to hear when it can; offline its answer is the account's record.
    if (stats->battleResultAnsweredLocally)
      out << (options.online ? "result: kept for replay to the server" : "result: recorded by the offline database")
          << std::endl;
  } else if (stats && (stats->haveSend || stats->sendError)) {
    out << "answer: none, the result was not accepted" << std::endl;
  } else {
    out << "answer: none, no result was sent: "
        << (ended ? std::string("the battle ended without one")
            : log->Now() >= options.limitSeconds
                ? "the battle did not end within its " + std::to_string(static_cast<int>(options.limitSeconds)) + " s"
                : std::string("the battle did not end"))
        << std::endl;
  }

  if (!options.outDir.empty()) {
    nlohmann::json result;
    result["map"] = map;
    result["mode"] = mode;
    result["seed"] = seed;
    result["won"] = outcome.won;
    result["rounds"] = log->rounds;
    result["roundsCleared"] = outcome.rounds;
    result["killsById"] = log->mode ? TableJson(log->mode->TotalBotKilled) : nlohmann::json(nullptr);
    nlohmann::json byKind = nlohmann::json::object();
    for (auto [kind, count] : log->killsByKind) byKind[std::to_string(kind)] = count;
    result["killsByKind"] = byKind;
    result["stars"] = outcome.stars;
    result["request"] = stats && stats->reqData ? nlohmann::json::parse(ser::ToApiJson(stats->reqData)) : nullptr;
    result["answer"] = stats && stats->battleResultResponseData
                           ? nlohmann::json::parse(ser::ToApiJson(stats->battleResultResponseData))
                           : nullptr;
    try {
      output->Write("result.json", result.dump(2) + "\n");
      WriteTrace(output, trace);
      out << "files: " << fs::absolute(options.outDir).string() << " (result.json, trace.jsonl, pictures)" << std::endl;
    } catch (const std::exception& e) {
      if (outcome.error.empty()) outcome.error = std::string("the battle's files could not be written: ") + e.what();
    }
  }
  BattleTrace::Stop();
  if (pictured > 0 || options.pictureAt >= 0) BattlePicture::ReleaseCaches();
  if (output && options.gameOverPicture && ended) PictureGameOver(*ui, *output, options.outDir, out);
  // What the hub told in the battle's last frames waits for a frame of the loop to be handled, and
  // the run ends after this: another device's sign-in among it would be lost, its dialog never
  // shown. The frames run only while such calls wait; a dialog they raise is answered below.
  if (std::shared_ptr<SignInNotices> notices = SignInNotices::Current())
    for (int frame = 0; frame < kHubFrames && notices->HeardUnhandled(); ++frame) engine->Step();
  // A dialog that came once the battle was over (another device's sign-in heard in its last frames
  // or while the game-over screen settled) is answered as one during the battle: its action may
  // sign this device out and take the player to the menus, which the run then waits for.
  if (ui && ui->PopupOkOpen()) {
    AnswerDialog(*ui, output, options.outDir, ++dialogs, out);
    for (int frame = 0; frame < kLeaveFrames && SceneManager::GetActiveScene().Name() == map; ++frame) engine->Step();
    outcome.left = SceneManager::GetActiveScene().Name() != map;
    outcome.signedOut = outcome.signedOut || signedOut();
    if (outcome.left)
      out << "battle: the end screen was left for the scene " << SceneManager::GetActiveScene().Name()
          << (outcome.signedOut ? " (signed out: another device signed in to the account)" : "") << std::endl;
  }
  return outcome;
}
