#pragma once
// What the screens need of the battle, which lives in the layer above: the battle declares
// nothing to the menus, it installs these when its scene loads. Each is null until installed
// (the menu scene before any battle): callers treat null as "no battle".
//
// Install and Current may be called from any thread.
#include <cstdint>
#include <memory>

#include "base/Base.h"
#include "base/Seam.h"
#include "config/gen/Forward.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_VoidMessage.h"

// The battle client: the fight being set up and the choices of mode and map. (The key of the map
// and mode in play is MapModeKey's, config/helper/MapModeKey.h.) Served by the battle's client
// while it lives; its messages are the client's own, so the menus and the battle meet on them.
class IBattleClient : public Seam<IBattleClient> {
 public:
  using ModeShoreHoldConfig = Korvane::ConfigData::Models::ModeShoreHoldConfig;
  using ModeType = Korvane::ConfigData::Enums::ModeType;
  virtual ~IBattleClient() = default;

  // Sets up the next fight on a main-mode or rank stage (the map selection starts the rank stage
  // of its map): the stage, the level to start at (-1 for the stage's own or the one the last battle
  // played; a level given is played as given, as a pressed node asks) and the mode. True when
  // the level was at or past the stage's last and the last one was chosen; false otherwise, and
  // with nothing chosen for a missing stage or a stage without levels.
  virtual bool SetMyStageFightConfig(const Ref<ModeShoreHoldConfig>& stage, int32_t defaultLevel, ModeType mode) = 0;
  // The scene of a random map, for the map pickers' random entry.
  virtual Str GetPVPRandomMap() const = 0;
  // Whether the player's versus map is one of the maps open to the player.
  virtual bool PassMap() const = 0;
  // Chooses mode and map for a main-mode score.
  virtual void ChooseModeAndMap(int32_t score) = 0;
  // The level chosen: whether it is played again (its replay rewards then), its rewards and its
  // star goals (goal id to value).
  virtual bool RePlay() const = 0;
  virtual List<Ref<Korvane::ConfigData::Models::RewardItem>> GetListRewards() const = 0;
  virtual Map<int32_t, int32_t> GetStarConfig() const = 0;

  // Messages the battle client publishes.
  VelmorFW::EventDriven::TED_VoidMessage<Str> ShowPopupOk;
  VelmorFW::EventDriven::TED_VoidMessage<bool> OnJoinedBattle;
  // Whether a room may be joined again: every predicate must agree (the list-button popup says no
  // while it exists).
  VelmorFW::EventDriven::TED_ConditionMessage ConditionRejoinRoom;
};

// The flags a finished battle leaves for the menus.
class IBattleResultFlags : public Seam<IBattleResultFlags> {
 public:
  virtual ~IBattleResultFlags() = default;
  // The next menu start shows only the main menu.
  virtual bool isOnlyShowMainMenu() const = 0;
  virtual void SetOnlyShowMainMenu(bool isOnlyShow) = 0;
  // Whether the result was sent, and how that went.
  virtual bool haveSend() const = 0;
  virtual bool sendSuccess() const = 0;
  virtual bool sendError() const = 0;
  // The failed send will not be offered again: nothing waits for it any more.
  virtual bool sendGivenUp() const { return false; }
  // A result whose send failed is given up as the battle is left (see PlayerStats::GiveUpSend).
  virtual void GiveUpFailedResult() {}
  // The battle forgets its local player as the battle is left (nothing to forget in the menus).
  virtual void ClearLocalPlayer() {}
};

// The replay scale of the battle's medals.
class IMedalScale : public Seam<IMedalScale> {
 public:
  virtual ~IMedalScale() = default;
  virtual float GetScale() const = 0;
  // The installed scale, 1 without a battle.
  static float Scale() {
    std::shared_ptr<IMedalScale> medals = Current();
    return medals ? medals->GetScale() : 1.0f;
  }
};

// The battle-result layer's two actions.
class IBattleResultLayer : public Seam<IBattleResultLayer> {
 public:
  virtual ~IBattleResultLayer() = default;
  virtual void ReMatch() = 0;
  virtual void ShowMainMenu() = 0;
};

// The tutorials of the end-of-battle screen.
class IEndGameTutorials : public Seam<IEndGameTutorials> {
 public:
  virtual ~IEndGameTutorials() = default;
  virtual void ShowChestTutorial() = 0;
  virtual void ShowTurretTutorial() = 0;
  virtual bool IsShowTurretTutorial() const = 0;
  virtual void ShowEnergy() = 0;
};
