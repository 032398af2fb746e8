#pragma once
// The OK popup: one message (a "title|body" message shows its two parts apart), an optional
// picture, an OK and a close button. Each button first closes the popup (HideThis) and then runs
// the action it was given, the one in place when it was pressed: the router may show the next
// queued message with that message's own actions inside the close.
#include <string>
#include <string_view>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Image;
class Text;

// `s` without the blanks around it (the popups' texts are shown trimmed).
std::string TrimBlanks(std::string_view s);

class SocketO_LPopupOk : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupOk
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOkRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its one query, GetLayer, is the base set's.
class SocketI_LPopupOK : public SocketI_Layer {};

class C_LPopupOk : public VMF_UIComponent {
 public:
  Ref<SocketO_LPopupOk> SocketO = New<SocketO_LPopupOk>();
  Ref<SocketI_LPopupOK> SocketI = New<SocketI_LPopupOK>();
  Ref<Text> txt_Title;
  Ref<Text> txt_Content;
  Ref<GameObject> obj_Sprite;
  Ref<Image> Image_Sprite;
  Ref<Button> btn_Close;
  Ref<Button> btn_Ok;
  Action OkAction;
  Action CancelAction;

  // The picture holder starts hidden.
  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // An empty message changes nothing; "a|b" shows a as the title and b as the body, each trimmed
  // with only its first letter upper-cased; any other message is the body under "Notification".
  void SetContent(Str message);
  // No picture (or no image to put it in) hides the holder.
  void SetSprite(Ref<UiSprite> sprite);
  void SetOKAction(Action action) { OkAction = std::move(action); }
  void SetCancelAction(Action action) { CancelAction = std::move(action); }
  void OkClicked();
  void CloseClicked();
};

class E_LPopupOk : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupOk> C_LPopupOk;
  void SocketLink() override;
  static void RegisterTemplate();
};
