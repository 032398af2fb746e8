#pragma once
// The menus booted by the screen driver on the packaged configuration, offline, in a temporary
// data folder; with helpers to read the router's and the layers' messages by name.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "ui/BattleHooks.h"
#include "ui/headless/MenuDriver.h"
#include "ui/screens/hub/DownloadData.h"
#include "ui/screens/hub/Loading.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/popups/PopupConfirm.h"
#include "ui/screens/popups/PopupEnergy.h"
#include "ui/screens/popups/PopupListButton.h"
#include "ui/screens/popups/PopupNewFeed.h"
#include "ui/screens/popups/PopupOffer.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PopupWatchAds.h"
#include "ui/screens/quests/PopupChangeQuest.h"
#include "ui/screens/quests/PopupDailyGift.h"
#include "ui/screens/quests/PopupDailyQuest.h"
#include "ui/screens/tutorials/MenuTutorial.h"
#include "ui/shell/ScreenSets.h"

namespace ui_test {

inline MenuDriver::Options Packaged() { return {SHOREHOLD_PACKAGED_DATA_DIR, "", ""}; }

// Starts the new account of a driver not yet booted past the menu tutorial (at the step its
// tutorial weapon's upgrade stores), for a test whose subject is another screen: no level check
// then raises the tutorial over the screens the test walks.
inline void PastTheMenuTutorial() {
  Ref<Korvane::ConfigData::Models::PlayerDefaultConfig> start = ConfigDataHelper::GetPlayerDefaultConfigWithBool();
  ASSERT_TRUE(start && Config::PlayerData);
  start->TutStep = ConfigDataHelper::GetUpgradeAllStepId();
  Config::PlayerData->TutStep = start->TutStep;
}

// A player past the tutorial meets today's gift over the main menu on its own; closed by its
// button as the player would, so a test starts on the menu it drives.
inline void CloseTheDailyGift(MenuDriver& d) {
  if (d.Top() != "E_LPopupDailyGift_New") return;
  ASSERT_TRUE(d.Press("layer:E_LPopupDailyGift_New/Box/hideBtn"));
  d.Settle();
  ASSERT_NE(d.Top(), "E_LPopupDailyGift_New");
}

// A router or layer message by name (the test fails when there is none).
inline MessageHandle Message(const SetHandle& set, std::string_view name) {
  MessageHandle m = set.Find(name);
  EXPECT_TRUE(m) << "no message " << name << " in " << (set.registry ? set.registry->SetName() : "?");
  return m;
}

// Counts the calls of a message while it lives; undone on destruction.
struct Spy {
  std::shared_ptr<int> count = std::make_shared<int>(0);
  LinkToken token;
  explicit Spy(const MessageHandle& m) : token(SpyMessage(m, count)) {}
  ~Spy() { token.Undo(); }
  int Count() const { return *count; }
};

// Takes the place of a message's handler or owner (or listens to an event) and records each call
// with its arguments as text; undone on destruction. Calls may come from any thread.
class Recording {
 public:
  explicit Recording(const MessageHandle& m) : sink_(std::make_shared<Sink>()), token_(SinkMessage(m, sink_)) {}
  ~Recording() { token_.Undo(); }
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  std::vector<std::vector<std::string>> Calls() const {
    std::lock_guard lock(sink_->m);
    return sink_->calls;
  }

 private:
  struct Sink final : MessageSink {
    std::mutex m;
    std::vector<std::vector<std::string>> calls;
    void Receive(const MessageOps& ops, const void* const* argv) override {
      std::vector<std::string> args = ops.describeArgs(argv);
      std::lock_guard lock(m);
      calls.push_back(std::move(args));
    }
  };
  std::shared_ptr<Sink> sink_;
  LinkToken token_;
};

// The flags a finished battle leaves, installed for the menus to read.
class ResultFlags final : public IBattleResultFlags {
 public:
  bool onlyMainMenu = false;
  bool isOnlyShowMainMenu() const override { return onlyMainMenu; }
  void SetOnlyShowMainMenu(bool v) override { onlyMainMenu = v; }
  bool haveSend() const override { return false; }
  bool sendSuccess() const override { return false; }
  bool sendError() const override { return false; }
};

}  // namespace ui_test
