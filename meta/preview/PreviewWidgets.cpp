/*
 * Fills and toggles the small popups of the item screens. A stat row stores its texts in
 * SetAbility and copies them into the shared popup on press, so one popup can serve many rows. The
 * notice bubble opens at once but reacts to taps only after ArmLater has set isShowNotify, which
 * Update then polls.
 */
#include "meta/preview/PreviewWidgets.h"

#include "engine/core/Routine.h"
#include "engine/io/Input.h"
#include "engine/ui/RectTransform.h"
#include "services/GeneralNumber.h"

namespace {
// Gives null both when the child is missing and when it has no Text, so callers need one check;
// root itself must not be null.
Ref<Text> ChildText(const Ref<GameObject>& root, std::string_view name) {
  Ref<Transform> t = root->GetTransform()->Find(name);
  return t ? t->GetComponent<Text>() : nullptr;
}

bool PrimaryPointerWentDown() { return Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began; }
}  // namespace

// ---- tooltip ----

void GetMouseDownEvent::SetAbility(const Ref<GameObject>& popup, const std::string& titleText,
                                   const std::string& detail, float value, const Ref<Transform>& container) {
  newPopup = popup;
  popupContainer = container ? container->GetGameObject() : nullptr;
  // The number is formatted once, so a detail with two "$" shows the same text twice, and one
  // without any is kept as it is.
  std::string number = ::GeneralNumber(static_cast<double>(value)), text;
  for (char ch : detail) {
    if (ch == '$') {
      text += number;
    } else {
      text += ch;
    }
  }
  // OnPointerDown looks the texts up by the same name, so renaming the object after this call
  // would leave its tooltip empty.
  std::string key = GetGameObject()->Name();
  title[key] = titleText;
  content[key] = text;
}

void GetMouseDownEvent::SetNewAbility() {
  if (foreground) foreground->color = newAbilityColor;
}

void GetMouseDownEvent::SetNewProperties() {
  if (levelUp) levelUp->SetActive(true);
}

void GetMouseDownEvent::OnPointerDown(PointerEventData&) {
  std::string key = GetGameObject()->Name();
  if (newPopup) {
    // The count check keeps operator[] from adding an empty entry for a row that was never filled.
    std::string body = content.count(key) ? content[key] : std::string();
    if (Ref<Text> first = newPopup->GetComponentInChildren<Text>(true)) first->SetText(body);
    if (Ref<Text> c = ChildText(newPopup, "Content")) c->SetText(body);
    // The title is written last because the first Text found above may be the title itself and
    // would otherwise keep the body.
    if (Ref<Text> t = ChildText(newPopup, "Title")) t->SetText(title.count(key) ? title[key] : std::string());
  }
  if (popupContainer) popupContainer->SetActive(true);
}

void GetMouseDownEvent::OnPointerUp(PointerEventData&) {
  if (popupContainer) popupContainer->SetActive(false);
}

// ---- widget sets ----

void UIEnableByWeaponMode::SetEnable(bool active1) {
  for (const Ref<Component>& b : behaviour1s)
    if (b) b->SetEnabled(active1);
  for (const Ref<Component>& b : behaviour2s)
    if (b) b->SetEnabled(!active1);
}

// ---- notice bubble ----

void NShowNotify::ShowNotify(const std::string& content, const std::string& addedValue) {
  if (addedValueTxt) addedValueTxt->SetText(addedValue);
  Open(content, 240);
}

void NShowNotify::ShowNotifyOnInventory(const std::string& content) { Open(content, 220); }

// The tap that opened the bubble must not close it: taps count from 0.2 s on.
void NShowNotify::Open(const std::string& content, float height) {
  // A second opening restarts the wait: opened at 0 s and again at 0.1 s, the bubble arms at 0.3
  // s.
  if (arming_) StopCoroutine(arming_);
  arming_ = StartCoroutine(ArmLater());
  if (contentTxt) contentTxt->SetText(content);
  if (notifyObj) {
    float width = 0;
    if (contentTxt && contentTxt->Rect()) width = contentTxt->Rect()->GetRect().height;
    if (RectTransform* rt = RectTransform::Of(notifyObj->GetTransform().Get())) rt->SetSizeDelta({width, height});
    notifyObj->SetActive(true);
  }
}

Routine NShowNotify::ArmLater() {
  co_await WaitForSeconds(0.2f);
  isShowNotify = true;
}

void NShowNotify::Update() {
  // Only a touch that begins in this frame counts; a finger already resting on the screen does not
  // close the bubble.
  if (!isShowNotify || !PrimaryPointerWentDown()) return;
  isShowNotify = false;
  DisableObj();
}

void NShowNotify::DisableObj() {
  if (notifyObj) notifyObj->SetActive(false);
}
