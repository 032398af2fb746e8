/*
 * Fills and answers a one-message box, and registers the template it is built from. SocketLink
 * ties the outgoing message set to the setters, so a published text, picture or action lands in
 * the component, where the two click handlers later pick the action up. SetContent splits the text
 * into title and body with TrimBlanks before showing it. Handlers are attached in SocketLink and
 * OnComponentCreate and taken off in SocketUnlink and OnComponentDestroy, so an addition to one
 * side needs its match on the other.
 */
#include "ui/screens/popups/PopupOk.h"

#include <string>

#include "engine/ui/Controls.h"
#include "framework/VelmorExtensions.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// These rows are the same .inl file the class body in the header includes, so a row added there
// reaches both the members and this registry.
#define SHOREHOLD_UI_SET SocketO_LPopupOk
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOkRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {

// A template may leave a text out; its part of the message is then skipped.
void Show(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Blanks inside the text stay: in "  a b \n" the first non-blank is at 2 and the last at 4, so 3
// characters, "a b", are kept. A string of blanks alone gives "", and past that check the second
// search can't fail.
std::string TrimBlanks(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t from = s.find_first_not_of(blanks);
  if (from == std::string_view::npos) return "";
  size_t to = s.find_last_not_of(blanks);
  return std::string(s.substr(from, to - from + 1));
}

void C_LPopupOk::OnComponentAwake() {
  if (obj_Sprite) obj_Sprite->SetActive(false);
}

void C_LPopupOk::SocketLink() {
  SocketO->Content->Register(nullptr, Bind<&C_LPopupOk::SetContent>(this));
  SocketO->SetSprite->Register(nullptr, Bind<&C_LPopupOk::SetSprite>(this));
  SocketO->SetOKAction->Register(Bind<&C_LPopupOk::SetOKAction>(this));
  SocketO->SetCancelAction->Register(Bind<&C_LPopupOk::SetCancelAction>(this));
}

void C_LPopupOk::OnComponentCreate() {
  Ref<C_LPopupOk> self = SelfRef(this);
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&C_LPopupOk::CloseClicked>(self));
  if (btn_Ok) btn_Ok->onClick.AddListener(UiCall<>::Bind<&C_LPopupOk::OkClicked>(self));
}

void C_LPopupOk::SocketUnlink() {
  SocketO->Content->UnRegister();
  SocketO->SetSprite->UnRegister();
  SocketO->SetOKAction->UnRegister();
  SocketO->SetCancelAction->UnRegister();
}

void C_LPopupOk::OnComponentDestroy() {
  if (btn_Close) btn_Close->onClick.RemoveAllListeners();
  if (btn_Ok) btn_Ok->onClick.RemoveAllListeners();
  SocketO->Dispose();
}

// In "Error | no gold | x" the bars are at 6 and 16, so the body is the 9 characters from 7, shown
// as "No gold"; whatever follows a second bar is dropped. Without a second bar the body runs to
// the end.
void C_LPopupOk::SetContent(Str message) {
  if (message.IsNullOrEmpty()) return;
  // The views cut below point into this string, which lives as long as the by-value parameter.
  const std::string& text = message.Value();
  size_t bar = text.find('|');
  if (bar == std::string::npos) {
    Show(txt_Title, UITextContent::Notification());
    Show(txt_Content, Str(TrimBlanks(text)));
    return;
  }
  size_t next = text.find('|', bar + 1);
  std::string_view body = std::string_view(text).substr(bar + 1, next == std::string::npos ? next : next - bar - 1);
  Show(txt_Title, VelmorExtensions::ToUpperFirst(Str(TrimBlanks(std::string_view(text).substr(0, bar)))));
  Show(txt_Content, VelmorExtensions::ToUpperFirst(Str(TrimBlanks(body))));
}

void C_LPopupOk::SetSprite(Ref<UiSprite> sprite) {
  if (!obj_Sprite) return;
  if (!sprite || !Image_Sprite) {
    obj_Sprite->SetActive(false);
    return;
  }
  obj_Sprite->SetActive(true);
  Image_Sprite->sprite = sprite;
}

void C_LPopupOk::OkClicked() {
  // Copied before the publish, because showing a queued message inside it can replace OkAction
  // through SetOKAction.
  Action action = OkAction;
  SocketO->HideThis->Publish();
  if (action) action();
}

void C_LPopupOk::CloseClicked() {
  Action action = CancelAction;
  SocketO->HideThis->Publish();
  if (action) action();
}

void E_LPopupOk::SocketLink() { C_LPopupOk = GetComponent<::C_LPopupOk>(); }

namespace {
constexpr Color kFrameColour{0.12f, 0.16f, 0.24f, 1}, kOkColour{0.1f, 0.55f, 0.2f, 1},
    kCloseColour{0.7f, 0.15f, 0.15f, 1};
}  // namespace

// Calling this again is harmless, as a known path returns early. The builder captures nothing and
// asks for its texts when it runs, not when it is registered.
void E_LPopupOk::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupOk");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupOk");
    Ref<::C_LPopupOk> popup = root->AddComponent<::C_LPopupOk>();
    // A box in the middle of the screen: the title across its top, the message (or the picture
    // beside it) in the middle, OK at the bottom and the close button in the upper right corner.
    LayerTemplates::AddTouchGuard(root);
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", kFrameColour)->GetGameObject(), {0, 0}, {900, 500});
    popup->txt_Title = LayerTemplates::AddText(root, "Title", Str(""));
    LayerTemplates::Place(popup->txt_Title->GetGameObject(), {0, 190}, {820, 70});
    LayerTemplates::Style(popup->txt_Title, 40, Color::White());
    popup->txt_Content = LayerTemplates::AddText(root, "Content", Str(""));
    LayerTemplates::Place(popup->txt_Content->GetGameObject(), {0, 30}, {800, 200});
    LayerTemplates::Style(popup->txt_Content, 30, Color(0.9f, 0.9f, 0.9f, 1));
    popup->obj_Sprite = RectTransform::Create("Sprite", root->GetTransform());
    LayerTemplates::Place(popup->obj_Sprite, {-340, 30}, {120, 120});
    popup->Image_Sprite = popup->obj_Sprite->AddComponent<Image>();
    // Shown by a message that brings a picture.
    popup->obj_Sprite->SetActive(false);
    popup->btn_Ok = LayerTemplates::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    LayerTemplates::Place(popup->btn_Ok->GetGameObject(), {0, -170}, {260, 90});
    popup->btn_Ok->GetGameObject()->GetComponent<Image>()->color = kOkColour;
    // The label is reached by name, with no null check on the way: the button needs a child called
    // "Text" that carries a Text component.
    LayerTemplates::Style(
        popup->btn_Ok->GetGameObject()->GetTransform()->Find("Text")->GetGameObject()->GetComponent<Text>(), 36,
        Color::White());
    popup->btn_Close = LayerTemplates::AddButton(root, "btn_Close", Str("X"));
    LayerTemplates::Place(popup->btn_Close->GetGameObject(), {410, 210}, {60, 60});
    popup->btn_Close->GetGameObject()->GetComponent<Image>()->color = kCloseColour;
    // Sits on the same root as the popup component, which is where its SocketLink looks for it.
    Ref<E_LPopupOk> entity = root->AddComponent<E_LPopupOk>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
