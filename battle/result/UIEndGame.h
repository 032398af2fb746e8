#pragma once
// The end-of-battle screen: disabled during the battle, enabled by the hub when the battle is
// over. It shows victory or defeat, the stars earned and the battle's cash, experience and rank
// points, and leads out of the battle to the menu scene or into a rematch. A way out changes the
// scene only once the battle result is settled: a send in flight is waited for, and a result that
// could not be sent is kept in the offline queue for replay before the scene goes. Main loop only.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class UIEndGame : public Component {
 public:
  static constexpr const char* kMenuScene = "scene_Feature";

  // ---- scene values (the battle screen's template sets them)
  std::vector<Ref<Text>> results;    // [1] shown on a victory, [3] on a defeat
  std::vector<Ref<Text>> rewards;    // cash, experience, rank points
  std::vector<Ref<Image>> starImgs;  // the earned stars
  std::vector<Ref<GameObject>> groups;
  std::vector<Ref<GameObject>> Vic;  // banners and effects by index
  std::vector<Ref<GameObject>> rewardBaseImgs;
  Ref<Button> nextmatchButton, rematchButton, mainmenuButton, admobButton;
  Ref<CanvasGroup> AllBtn;

  bool haveRankPoint = false;
  int32_t CurrentZDScore = 0;
  int32_t CurrentShoreHoldProgress = 0;
  float timeClick = 0;
  bool hasClicked = false;
  bool pass1 = false;
  Ref<GameObject> loadingLayer;

  // The code-built screen of the battle scene, disabled.
  static Ref<GameObject> CreatePanel();
  // A count in the screen's point format: group separators and at least two digits.
  static std::string PointFormat(int32_t value);

  void MainMenuClick();
  void RematchClick();
  // The loading layer closed itself after its longest life: the menu scene loads at once.
  void HideLoadingError();
  // The scene the way out is heading for, once chosen.
  const std::string& PendingScene() const { return pendingScene_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool Won() const;
  void ShowTotals();
  void ShowLoading();
  void HideLoading();
  void BindButtons(bool add);
  // Keeps a result whose send failed in the offline queue for replay.
  void KeepResultForReplay();
  // The send of the result has been answered or has failed.
  static bool ResultSettled();
  void LoadScene(const std::string& sceneName);
  Routine StarSequence(int32_t stars);
  Routine RewardRows();
  Routine DestroyAndLoadScene(std::string sceneName, bool loadScene);
  std::string pendingScene_;
  Coroutine leaving_;
};
