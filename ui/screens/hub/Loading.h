#pragma once
// The loading overlay that screens put up while a server call runs. It stays invisible for
// LifeTimeMin after its first frame and closes itself (HideThis, once) when LifeTimeMax has passed;
// both run on the engine's frame clock. Invisible or not, it refuses presses on everything below
// it from the moment it is created until it is gone, so a second tap cannot reach the button that
// started the call.
#include <memory>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;

class SocketO_LLoading : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LLoading
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_LLoadingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its queries (GetLayer, GetPreLayer, GetLastLayer) are the base set's.
class SocketI_LLoading : public SocketI_Layer {};

class C_LLoading : public VMF_UIComponent {
 public:
  // What lies below it decides the friends, chat and leaderboard placements.
  using StackAsks = StackQueries<C_LLoading, StackQuery::GetPreLayer>;
  Ref<SocketO_LLoading> SocketO = New<SocketO_LLoading>();
  Ref<SocketI_LLoading> SocketI = New<SocketI_LLoading>();
  float LifeTimeMin = 0.5f;
  float LifeTimeMax = 10;
  Ref<Text> syncTxt;
  Ref<::Canvas> CanvasCompoment;
  Ref<Button> BackBtn;
  Ref<GameObject> Dimmlayer;
  Ref<RectTransform> LoadingIcon;
  // The dimming over the leaderboard and over the chat, in the normal one's place.
  Ref<GameObject> DimmlayerLeaderBoard, DimmlayerFriend;
  float TimeToShow = 0;
  bool isDestroy = false;
  Str syncLabel = Str("Sync data to server");

  // The sync label; the layers below stop taking presses.
  void OnComponentAwake() override;
  void SocketLink() override;
  // Starts hidden; over the friends screen its line says it is loading.
  void OnComponentCreate() override;
  // Shows itself after LifeTimeMin (placed for the chat or the leaderboard below it), closes
  // itself after LifeTimeMax.
  void OnComponentUpdate() override;
  void SocketUnlink() override;
  // The layers below take presses again.
  void OnComponentDestroy() override;

  void ReShow();
  void ShowBackBtn();
  // Over one of the large screens the overlay hides itself.
  void LayerCreate(Ref<E_VMF_UI_Layer> layer);
  void LayerReCreate(Ref<E_VMF_UI_Layer>) {}
  void LayerDestroy(Ref<E_VMF_UI_Layer>) {}
  // The offline replay's progress: "<label> <sent>/<total>".
  void OnSend(int32_t sent, int32_t total);
  void BackClicked();

 private:
  void BlockBelow();
  void UnblockBelow();
  // Whether the layer below the overlay is the named screen.
  bool Below(const char* screen);
  // Over the chat and over the leaderboard: their own dimming, the icon and the line beside them.
  void ApplyPlacements();
  // The groups this overlay blocks (each group's state before any block is kept beside them).
  std::vector<std::weak_ptr<CanvasGroup>> blocked_;
};

class E_LLoading : public E_VMF_UI_Layer {
 public:
  Ref<::C_LLoading> C_LLoading;
  void SocketLink() override;
  static void RegisterTemplate();
};
