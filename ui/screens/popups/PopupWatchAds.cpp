/*
 * Turns one button press into a deferred action. The opener publishes the action through the
 * UpdateContentAction message, which SocketLink wires to the method of the same name. The action
 * then waits in action_ until a press on the watch button takes it out, hides the layer and runs
 * it. The close button hides the layer and leaves the action unrun. RegisterTemplate builds the
 * object tree that carries both the component and its layer entity.
 */
#include "ui/screens/popups/PopupWatchAds.h"

#include <string>
#include <utility>

#include "engine/ui/Controls.h"
#include "framework/Delegate.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

// The included .inl reads these macros, so they stand before it and are undefined after it, which
// leaves the names free for another set.
#define SHOREHOLD_UI_SET SocketO_LPopupWatchAds
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupWatchAdsRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using VelmorFW::EventDriven::Bind;

void C_LPopupWatchAds::SocketLink() {
  SocketO->UpdateContentAction->Register(Bind<&C_LPopupWatchAds::UpdateContentAction>(this));
}

void C_LPopupWatchAds::SocketUnlink() { SocketO->UpdateContentAction->UnRegister(); }

void C_LPopupWatchAds::OnComponentCreate() {
  if (closeButton) closeButton->onClick.AddListener(UiCall<>::Bind<&C_LPopupWatchAds::CloseClicked>(SelfRef(this)));
  BindWatch();
}

void C_LPopupWatchAds::BindWatch() {
  // One listener whenever it is bound: before an action is handed over the button only closes.
  if (!watchAdsButton) return;
  // BindWatch runs at creation and again at each hand-over. Without this clearing, the listeners
  // would pile up and one press would publish HideThis several times.
  watchAdsButton->onClick.RemoveAllListeners();
  watchAdsButton->onClick.AddListener(UiCall<>::Bind<&C_LPopupWatchAds::WatchClicked>(SelfRef(this)));
}

void C_LPopupWatchAds::OnComponentDestroy() {
  for (const Ref<Button>& b : {closeButton, watchAdsButton})
    if (b) b->onClick.RemoveAllListeners();
  // What the action holds is let go together with the popup.
  action_ = nullptr;
  SocketO->Dispose();
}

void C_LPopupWatchAds::UpdateContentAction(Action action) {
  // A second hand-over replaces an action that has not run yet; the two are not queued.
  action_ = std::move(action);
  BindWatch();
}

void C_LPopupWatchAds::CloseClicked() { SocketO->HideThis->Publish(); }

void C_LPopupWatchAds::WatchClicked() {
  // The action is taken first: closing unlinks the popup, and it is run once.
  Action action = std::move(action_);
  // A move need not leave its source empty, so the field is cleared by hand. A second press then
  // finds nothing to run and just hides the layer.
  action_ = nullptr;
  SocketO->HideThis->Publish();
  if (action) action();
}

void E_LPopupWatchAds::SocketLink() { C_LPopupWatchAds = GetComponent<::C_LPopupWatchAds>(); }

void E_LPopupWatchAds::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupWatchAds");
  // Registering again under the same path is a no-op, so the first builder stays in force.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupWatchAds");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
    T::Place(box, {0, 0}, {800, 420});
    Ref<::C_LPopupWatchAds> c = root->AddComponent<::C_LPopupWatchAds>();
    c->watchAdsButton = T::AddButton(box, "watchAdsButton", UITextContent::GetI2(Str("ui_watch")));
    T::Place(c->watchAdsButton->GetGameObject(), {0, -120}, {320, 90});
    c->closeButton = T::AddButton(box, "closeButton", Str("X"));
    T::Place(c->closeButton->GetGameObject(), {360, 170}, {70, 70});
    Ref<E_LPopupWatchAds> entity = root->AddComponent<E_LPopupWatchAds>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
