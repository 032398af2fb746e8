/*
 * On creation the popup asks for the account, looks up the configured rule for the next change and
 * keeps the outcome as a mode, which later decides what the action button does. Texts are not
 * written directly: GetContent and the ad notices push a text state into a queue under a lock, and
 * the popup's update empties that queue and sets the button text, the content and the loading
 * mark. The ad listeners live from creation to destruction. The template at the end builds the
 * layer in code and fills the fields used here.
 */
#include "ui/screens/quests/PopupChangeQuest.h"

#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/ui/Controls.h"
#include "framework/Delegate.h"
#include "services/ApiEnvelopes.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

// These names are the inputs of the registry include below and are undefined after it, so the next
// set can define them again. The class body in the header includes the same rows file, so a row
// added there reaches both.
#define SHOREHOLD_UI_SET SocketO_LPopupChangeQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupChangeQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LPopupChangeQuest
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupChangeQuestRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using namespace services_detail;
using Video = AdmobManager::RewardedVideoType;
using Condition = CE::ChangeQuestCondition;
using VelmorFW::EventDriven::Bind;

namespace {
using Popup = C_LPopupChangeQuest;
}  // namespace

void C_LPopupChangeQuest::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&Popup::CancelButtonClicked>(self));
  if (btn_Action) btn_Action->onClick.AddListener(UiCall<>::Bind<&Popup::ActionButtonClicked>(self));
  // GetContent reads the AccountInfo that GetAccount stores, so the order matters: the other way
  // round, the count would be taken as 0 for an account that has already made changes.
  GetAccount();
  GetContent();
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRequest.AddListener(Bind<&Popup::OnVideoRequest>(self));
    ads->OnVideoLoaded.AddListener(Bind<&Popup::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&Popup::OnVideoFailedToLoad>(self));
    adsSubscribed_ = true;
  }
}

void C_LPopupChangeQuest::OnComponentDestroy() {
  for (const Ref<Button>& b : {btn_Close, btn_Action})
    if (b) b->onClick.RemoveAllListeners();
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Listeners are removed only where they were added. They are bound again to the same object and
  // methods, which is how the ones from creation are named for removal.
  if (ads && adsSubscribed_) {
    Ref<Popup> self = SelfRef(this);
    ads->OnVideoRequest.RemoveListener(Bind<&Popup::OnVideoRequest>(self));
    ads->OnVideoLoaded.RemoveListener(Bind<&Popup::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.RemoveListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  }
  adsSubscribed_ = false;
  SocketO->Dispose();
  SocketI->Dispose();
}

// A failure is logged and goes no further, so the popup still opens. AccountInfo then stays null,
// which GetContent counts as 0 changes made.
void C_LPopupChangeQuest::GetAccount() {
  try {
    auto answer = SocketI->GetAccount->Call();
    AccountInfo = answer ? answer->Data : nullptr;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The change-quest popup's account query failed: ") + e.what());
  }
}

// Rules are looked up from 1, so the next change is n + 1. With 3 rules, an account that made 2
// changes gets rule 3; after 3 changes the test 3 < 3 fails, there is no rule and the mode becomes
// Full.
void C_LPopupChangeQuest::GetContent() {
  const int32_t n = AccountInfo && AccountInfo->AccountInfo ? AccountInfo->AccountInfo->NumberOfTimesChangedQuest : 0;
  Ref<CM::ChangeQuestInfo> rule =
      n < ConfigDataHelper::GetChangeQuestCount() ? ConfigDataHelper::GetChangeQuestInfo(n + 1) : nullptr;
  if (!rule) {
    Queue(Texts::Full);
    PopupChangeQuestEnum = ::PopupChangeQuestEnum::Full;
    return;
  }
  if (rule->Condition == Condition::ViewAds) {
    Ref<AdmobManager> ads = AdmobManager::Instance();
    // With a video ready the button can offer it at once. Otherwise the loading text is queued and
    // a video requested, and OnVideoLoaded or OnVideoFailedToLoad replaces the text later.
    if (ads && ads->RewardVideoIsLoaded()) {
      Queue(Texts::Loaded);
    } else {
      Queue(Texts::Requested);
      if (ads) ads->RequestRewardedVideo(Video::Other);
    }
    PopupChangeQuestEnum = ::PopupChangeQuestEnum::Have;
  } else if (rule->Condition == Condition::Free) {
    Queue(Texts::Free);
    PopupChangeQuestEnum = ::PopupChangeQuestEnum::Free;
  }
}

void C_LPopupChangeQuest::ActionButtonClicked() {
  switch (PopupChangeQuestEnum) {
    case ::PopupChangeQuestEnum::Have:
      if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
      if (Ref<AdmobManager> ads = AdmobManager::Instance()) ads->ShowRewardVideo(Video::Other);
      break;
    case ::PopupChangeQuestEnum::Free:
      // The free change ends like a watched video: the quest screen sends the change.
      if (Ref<AdmobManager> ads = AdmobManager::Instance()) ads->RewardedVideoAdRewardedEvent("");
      break;
    // Full ends here. It is also the mode the popup starts with, so until GetContent chooses
    // another one the button just closes the popup.
    default:
      SocketO->HideThis->Publish();
      break;
  }
}

void C_LPopupChangeQuest::CancelButtonClicked() { SocketO->HideThis->Publish(); }

void C_LPopupChangeQuest::OnVideoRequest() { Queue(Texts::Requested); }
void C_LPopupChangeQuest::OnVideoLoaded() { Queue(Texts::Loaded); }
void C_LPopupChangeQuest::OnVideoFailedToLoad() { Queue(Texts::Failed); }

// Callable from the ad manager's threads as well as the main loop: it touches no control, it only
// appends under the lock.
void C_LPopupChangeQuest::Queue(Texts texts) {
  std::lock_guard lock(queueLock_);
  ExecuteOnMainThread.push_back(texts);
}

void C_LPopupChangeQuest::OnComponentUpdate() {
  std::vector<Texts> due;
  {
    std::lock_guard lock(queueLock_);
    // The swap keeps the lock short and lets Apply run without it, so a notice arriving meanwhile
    // goes into the emptied list and is applied on the next frame.
    due.swap(ExecuteOnMainThread);
  }
  for (Texts t : due) Apply(t);
}

// Sets the three controls together each time, so the last state of a frame wins: Requested
// followed by Loaded ends with the continue text and the loading mark hidden. Only Requested shows
// the mark.
void C_LPopupChangeQuest::Apply(Texts texts) {
  Str action, content;
  bool loading = false;
  switch (texts) {
    case Texts::Requested:
      action = ButtonContent::Loading();
      content = PopupContent::ChangeQuest();
      loading = true;
      break;
    case Texts::Loaded:
      action = ButtonContent::Continue();
      content = PopupContent::ChangeQuest();
      break;
    case Texts::Failed:
      action = ButtonContent::PleaseTryAgain();
      content = PopupContent::ChangeQuest();
      break;
    case Texts::Full:
      action = ButtonContent::Back();
      content = PopupContent::OutOfReroll();
      break;
    case Texts::Free:
      action = ButtonContent::Continue();
      content = PopupContent::ChangeQuestFree();
      break;
  }
  if (txt_Action) txt_Action->SetText(std::move(action));
  if (txt_Content) txt_Content->SetText(std::move(content));
  if (obj_Loading) obj_Loading->SetActive(loading);
}

// The component sits on the same object as the entity; the template below adds both to the root.
void E_LPopupChangeQuest::SocketLink() { C_LPopupChangeQuest = GetComponent<::C_LPopupChangeQuest>(); }

void E_LPopupChangeQuest::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupChangeQuest");
  // A path is registered once; a repeated call leaves the first builder in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupChangeQuest");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
    T::Place(box, {0, 0}, {900, 480});
    Ref<Popup> c = root->AddComponent<Popup>();
    c->txt_Content = T::AddText(box, "txt_Content", Str(""));
    T::Place(c->txt_Content->GetGameObject(), {0, 60}, {800, 200});
    T::Style(c->txt_Content, 30, Color::White());
    c->btn_Action = T::AddButton(box, "btn_Action", Str(""));
    T::Place(c->btn_Action->GetGameObject(), {0, -150}, {320, 90});
    c->txt_Action = T::AddText(c->btn_Action->GetGameObject(), "txt_Action", Str(""));
    RectTransform::Of(c->txt_Action->GetTransform().Get())->Stretch();
    T::Style(c->txt_Action, 28, Color::White());
    c->obj_Loading = RectTransform::Create("obj_Loading", c->btn_Action->GetGameObject()->GetTransform());
    // Starts hidden; Apply switches it on with the Requested texts and off with the others.
    c->obj_Loading->SetActive(false);
    c->btn_Close = T::AddButton(box, "btn_Close", Str("X"));
    T::Place(c->btn_Close->GetGameObject(), {410, 200}, {70, 70});
    Ref<E_LPopupChangeQuest> entity = root->AddComponent<E_LPopupChangeQuest>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
