/*
 * Runs a box with a popup title, an aligned heading and several aligned lines, and registers its
 * template. Titles are set as soon as their message arrives, while the lines go through SetContent
 * to the FillContent routine and appear after a delay. The lines share one alignment and are
 * spread over the slots in contentTxt, whose number is fixed by the template. Texts are trimmed
 * with TrimBlanks from the plain OK popup, and the buttons follow that popup's order of closing
 * first and acting second.
 */
#include "ui/screens/popups/PopupOkSetting.h"

#include <string>

#include "engine/ui/Controls.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/texts/PopupContent.h"

using VelmorFW::EventDriven::Bind;

// The base set's registry is handed in, so the rows here are added to those of SocketO_Layer.
#define SHOREHOLD_UI_SET SocketO_LPopupOkeSetting
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupOkeSettingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#include "ui/texts/UITextContent.h"

// Only a null popup title falls back to the notification label; an empty one is kept. Inside the
// initializers popupTitle means the parameter, not the member, so testing and moving it there is
// sound.
PopupOkeSettingData::PopupOkeSettingData(TextAnchor titleAnchor, TextAnchor contentAnchor, Str titleContent,
                                         Array<Str> messages, Action OkAction, Action cancelAction, Str popupTitle)
    : popupTitle(popupTitle.IsNull() ? PopupLabel::NOTIFICATION() : std::move(popupTitle)),
      titleAnchor(titleAnchor),
      contentAnchor(contentAnchor),
      titleContent(std::move(titleContent)),
      messages(std::move(messages)),
      OkAction(std::move(OkAction)),
      cancelAction(std::move(cancelAction)) {}

namespace {

bool LeftAligned(TextAnchor anchor) {
  return anchor == TextAnchor::UpperLeft || anchor == TextAnchor::MiddleLeft || anchor == TextAnchor::LowerLeft;
}

}  // namespace

// The title and line messages take listeners and the two action messages a registered handler;
// SocketUnlink has to undo each with its own kind of call.
void C_LPopupOkSetting::SocketLink() {
  SocketO->ContentTitle->AddListener(Bind<&C_LPopupOkSetting::SetContentTitle>(this));
  SocketO->Content->AddListener(Bind<&C_LPopupOkSetting::SetContent>(this));
  SocketO->PopupTitle->AddListener(Bind<&C_LPopupOkSetting::SetPopupTitlte>(this));
  SocketO->SetOKAction->Register(Bind<&C_LPopupOkSetting::SetOKAction>(this));
  SocketO->SetCancelAction->Register(Bind<&C_LPopupOkSetting::SetCancelAction>(this));
}

void C_LPopupOkSetting::OnComponentCreate() {
  // shared_from_this needs a component already held by a shared pointer, so this can't move into a
  // constructor.
  Ref<C_LPopupOkSetting> self = std::static_pointer_cast<C_LPopupOkSetting>(shared_from_this());
  if (OkeButton) OkeButton->onClick.AddListener(UiCall<>::Bind<&C_LPopupOkSetting::OkClicked>(self));
  if (closeButton) closeButton->onClick.AddListener(UiCall<>::Bind<&C_LPopupOkSetting::CloseClicked>(self));
}

void C_LPopupOkSetting::SocketUnlink() {
  SocketO->ContentTitle->RemoveAllListener();
  SocketO->Content->RemoveAllListener();
  SocketO->PopupTitle->RemoveAllListener();
  SocketO->SetOKAction->UnRegister();
  SocketO->SetCancelAction->UnRegister();
}

void C_LPopupOkSetting::OnComponentDestroy() {
  if (OkeButton) OkeButton->onClick.RemoveAllListeners();
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  SocketO->Dispose();
}

// Null leaves the present title in place, whereas an empty string clears it.
void C_LPopupOkSetting::SetPopupTitlte(Str title) {
  if (title.IsNull() || !popupTitleTxt) return;
  popupTitleTxt->SetText(Str(TrimBlanks(title.Value())));
}

// A null title also leaves the alignment untouched.
void C_LPopupOkSetting::SetContentTitle(TextAnchor anchor, Str title) {
  if (title.IsNull() || !contentTitleTxt) return;
  contentTitleTxt->alignment = anchor;
  contentTitleTxt->SetText(Str(TrimBlanks(title.Value())));
}

// A null or empty array keeps the lines shown now. Otherwise this returns before any line has
// changed, so a caller can't read the new text back at once.
void C_LPopupOkSetting::SetContent(TextAnchor anchor, Array<Str> lines) {
  if (!lines || lines->empty()) return;
  StartCoroutine(FillContent(anchor, std::move(lines)));
}

// Both parameters are taken by value because the routine outlives the call that started it, across
// the wait. With four slots, two lines fill slots 0 and 1 and hide 2 and 3; with five lines the
// fifth is not shown, since the loop runs over the slots.
Routine C_LPopupOkSetting::FillContent(TextAnchor anchor, Array<Str> lines) {
  // The popup's own routine: it ends with the popup, so a popup closed meanwhile is not filled.
  co_await WaitForSeconds(kFillDelay);
  float width = contentTitleTxt ? RectTransform::Of(contentTitleTxt->GetTransform().Get())->Width() : 0;
  for (size_t i = 0; i < contentTxt.size(); ++i) {
    const Ref<Text>& slot = contentTxt[i];
    if (!slot) continue;
    if (i >= lines->size()) {
      slot->GetGameObject()->SetActive(false);
      continue;
    }
    // Left-aligned lines take the heading's width so that their text starts at its left edge: in
    // this template they grow from 700 to 800. Other alignments keep the size they have.
    if (LeftAligned(anchor)) RectTransform::Of(slot->GetTransform().Get())->SetSizeDelta({width, kLeftLineHeight});
    slot->alignment = anchor;
    const Str& line = (*lines)[i];
    // A null entry blanks its slot but does not hide it, so the lines below keep their places.
    slot->SetText(Str(line.IsNull() ? std::string() : TrimBlanks(line.Value())));
  }
}

void C_LPopupOkSetting::OkClicked() {
  // Taken before the close, so that an action set while HideThis is being handled can't replace
  // the one the player pressed for.
  Action action = OkAction;
  SocketO->HideThis->Publish();
  if (action) action();
}

void C_LPopupOkSetting::CloseClicked() {
  Action action = CloseAction;
  SocketO->HideThis->Publish();
  if (action) action();
}

void E_LPopupOkeSetting::SocketLink() { C_LPopupOkSetting = GetComponent<::C_LPopupOkSetting>(); }

namespace {
constexpr Color kFrameColour{0.12f, 0.16f, 0.24f, 1}, kOkColour{0.1f, 0.55f, 0.2f, 1},
    kCloseColour{0.7f, 0.15f, 0.15f, 1};
// How many lines the popup has room for.
constexpr int kLineSlots = 4;
}  // namespace

// The registered name has no "e" after "Ok", unlike the entity class, so a search for the class
// name won't find it.
void E_LPopupOkeSetting::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupOkSetting");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupOkSetting");
    Ref<::C_LPopupOkSetting> popup = root->AddComponent<::C_LPopupOkSetting>();
    // A box in the middle of the screen: the popup title across its top, the heading below it,
    // the lines under the heading, OK at the bottom and close in the upper right corner.
    LayerTemplates::AddTouchGuard(root);
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", kFrameColour)->GetGameObject(), {0, 0}, {900, 560});
    popup->popupTitleTxt = LayerTemplates::AddText(root, "PopupTitle", PopupLabel::NOTIFICATION());
    LayerTemplates::Place(popup->popupTitleTxt->GetGameObject(), {0, 225}, {820, 60});
    LayerTemplates::Style(popup->popupTitleTxt, 40, Color::White());
    popup->contentTitleTxt = LayerTemplates::AddText(root, "ContentTitle", Str(""));
    LayerTemplates::Place(popup->contentTitleTxt->GetGameObject(), {0, 150}, {800, 56});
    LayerTemplates::Style(popup->contentTitleTxt, 32, Color(0.95f, 0.85f, 0.4f, 1));
    for (int i = 0; i < kLineSlots; ++i) {
      Ref<Text> line = LayerTemplates::AddText(root, "Line" + std::to_string(i), Str(""));
      // Lines sit at 90, 34, -22 and -78: a step of 56 with a height of 52 leaves a gap of 4. More
      // slots would soon reach the OK button, whose centre is at -200.
      LayerTemplates::Place(line->GetGameObject(), {0, 90.0f - 56.0f * static_cast<float>(i)}, {700, 52});
      LayerTemplates::Style(line, 28, Color(0.9f, 0.9f, 0.9f, 1));
      // The order of pushing is the order of display, as FillContent pairs slot i with line i.
      popup->contentTxt.push_back(line);
    }
    popup->OkeButton = LayerTemplates::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    LayerTemplates::Place(popup->OkeButton->GetGameObject(), {0, -200}, {260, 90});
    popup->OkeButton->GetGameObject()->GetComponent<Image>()->color = kOkColour;
    popup->closeButton = LayerTemplates::AddButton(root, "btn_Close", Str("X"));
    LayerTemplates::Place(popup->closeButton->GetGameObject(), {410, 240}, {60, 60});
    popup->closeButton->GetGameObject()->GetComponent<Image>()->color = kCloseColour;
    Ref<E_LPopupOkeSetting> entity = root->AddComponent<E_LPopupOkeSetting>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
