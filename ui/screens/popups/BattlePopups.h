#pragma once
// The two small dialogs the battle's end screens open over themselves: the rating popup, which
// asks once for a rating and stores that it was answered whatever the answer, and the in-battle
// energy popup (PopupEnergy.h), whose energy calls and dialogs its host answers.
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/ServiceTypes.h"
#include "services/SocialSignIn.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"
// The in-battle energy popup is the menus' energy popup on a layer of its own.
#include "ui/screens/popups/PopupEnergy.h"

class Button;
class GameObject;
class Transform;
class Text;

class SocketO_LPopupRating : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupRating
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupRatingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupRating : public VMF_UIComponent {
 public:
  // The app's store page; "{0}" is the application's identifier.
  static constexpr const char* AndroidRatingURI = "market://details?id={0}";

  Ref<SocketO_LPopupRating> SocketO = New<SocketO_LPopupRating>();
  Ref<Button> btn_Close, btn_Later, btn_Rate;
  Ref<Text> txtContent;
  // Five stars, shown one after another, each with the flare of its place; the flares turn.
  std::vector<Ref<GameObject>> Star;
  std::vector<Ref<Transform>> flare;
  float timedelay = 0.2f;
  std::string url;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override;
  void SocketUnlink() override {}
  void OnComponentDestroy() override;
  // Every answer hides the popup and stores that the player answered, so it is not asked again.
  void Answered();
  // Opens the store page first, when there is one.
  void RateClicked();

 private:
  Routine ShowStars();
};

class E_LPopupRating : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupRating> C_LPopupRating;
  void SocketLink() override;
  static void RegisterTemplate();
};
