#pragma once
// The OK-setting popup: a popup title, a heading and a few lines of text, each with a chosen
// alignment, an OK and a close button. Unlike the OK popup it has no queue: every request opens
// its own popup. Each button first closes the popup (HideThis) and then runs its action.
#include <vector>

#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class Text;

// A request for the OK-setting popup, built by the caller.
struct PopupOkeSettingData {
  Str popupTitle;
  TextAnchor titleAnchor = TextAnchor::UpperLeft;
  TextAnchor contentAnchor = TextAnchor::UpperLeft;
  Str titleContent;
  Array<Str> messages;
  Action OkAction;
  Action cancelAction;

  // A missing popup title is the upper-case "NOTIFICATION" of the player's language.
  PopupOkeSettingData(TextAnchor titleAnchor, TextAnchor contentAnchor, Str titleContent, Array<Str> messages,
                      Action OkAction, Action cancelAction, Str popupTitle);
};

class SocketO_LPopupOkeSetting : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupOkeSetting
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOkeSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupOkSetting : public VMF_UIComponent {
 public:
  // The height a left-aligned line is given (its width is the heading's).
  static constexpr float kLeftLineHeight = 48;
  // How long after the request the lines are filled.
  static constexpr float kFillDelay = 0.2f;

  Ref<SocketO_LPopupOkeSetting> SocketO = New<SocketO_LPopupOkeSetting>();
  Ref<Text> popupTitleTxt;
  Ref<Text> contentTitleTxt;
  std::vector<Ref<Text>> contentTxt;
  Ref<Button> OkeButton;
  Ref<Button> closeButton;
  Action OkAction;
  Action CloseAction;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // A missing title keeps the template's.
  void SetPopupTitlte(Str title);
  // A missing heading changes nothing.
  void SetContentTitle(TextAnchor anchor, Str title);
  // At least one line: after kFillDelay the line slots take the lines in order (left-aligned ones
  // as wide as the heading) and the slots beyond the last line hide. No lines change nothing.
  void SetContent(TextAnchor anchor, Array<Str> lines);
  void SetOKAction(Action action) { OkAction = std::move(action); }
  void SetCancelAction(Action action) { CloseAction = std::move(action); }
  void OkClicked();
  void CloseClicked();

 private:
  Routine FillContent(TextAnchor anchor, Array<Str> lines);
};

class E_LPopupOkeSetting : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupOkSetting> C_LPopupOkSetting;
  void SocketLink() override;
  static void RegisterTemplate();
};
