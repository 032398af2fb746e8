#pragma once
// The map loading screen. Opened in the menu, it loads the scene of the player's map (the first map
// and any map whose scene is registered by name, any other from the asset package of that name) while it shows the
// player's equipped main-mode tickets or rotating tips, and holds the new scene back until its progress counter has run
// past 1. A map that cannot be loaded sends the player back to the main menu and closes the screen. A battle puts up
// its own copy as a cover while the battle is prepared: it clears IsLoadBattle before the copy's first frame, so the
// copy loads nothing; the battle fills its bar and closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"

class Image;
class Text;

class SocketO_LoadingMap : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LoadingMap
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LoadingMapRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// A scene load whose activation is held back: the scene replaces the current one only once its
// activation is allowed, and until then its progress stays below 1.
class HeldSceneLoad {
 public:
  explicit HeldSceneLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& Scene() const { return scene_; }
  bool allowSceneActivation() const { return operation_ != nullptr; }
  // Starts replacing the current scene (once).
  void AllowSceneActivation();
  float Progress() const { return operation_ && operation_->IsDone() ? 1.0f : 0.0f; }

 private:
  std::string scene_;
  Ref<AsyncOperation> operation_;
};

class C_LLoadingMap : public VMF_UIComponent {
 public:
  // The first map is part of the application; every other map comes in its own asset package.
  static constexpr const char* kFirstMap = "scene_ShoreHold1";
  static constexpr size_t kTicketSlots = 5;
  static constexpr int32_t kBigTipId = 22;

  Ref<SocketO_LoadingMap> SocketO = New<SocketO_LoadingMap>();
  Ref<GameObject> tipObj;
  Ref<GameObject> ticketObj;
  std::vector<Ref<Transform>> ticketTransforms;
  Ref<Image> centerImage;
  // Element 0: the large illustration shown only with its one tip.
  std::vector<Ref<GameObject>> BigTip;
  // The progress bar (filled 0 to 1); may be absent.
  Ref<Image> loading;
  Ref<Image> iconImg;
  Ref<Text> titleTxt;
  Ref<Text> contentTxt;
  float fakeIncreament = 0.05f;
  float fakeTiming = 0.05f;
  float showTime = 3;
  // Whether the screen loads the map when it is created; a battle's cover clears it.
  bool IsLoadBattle = true;
  std::shared_ptr<HeldSceneLoad> async;

  // The loading stage, 1 to 6; 0 before the load starts.
  int32_t Step() const { return step; }

  // Fills the bar to `value` (0 to 1).
  void SetLoadingProcess(float value);
  // Reports the tutorial step 3000 + Step to the data manager, ignoring its answer.
  void TutorialPlay();

  // The centre picture of the stage in play.
  void OnComponentAwake() override;
  void SocketLink() override;
  // Starts the load, then the tickets or the tips.
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

 protected:
  Routine LoadBattle();

 private:
  // The load could not go on: back to the main menu, the screen closes, the entry is recorded failed.
  void LoadFailed();
  // The equipped main-mode tickets; without one of them, the tips.
  void Show();
  Routine ShowTips();

  int32_t step = 0;
};

class E_LLoadingMap : public E_VMF_UI_Layer {
 public:
  Ref<::C_LLoadingMap> C_LLoadingMap;
  void SocketLink() override;
  static void RegisterTemplate();
};
