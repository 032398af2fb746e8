/*
 * Runs the rating popup and builds its template in code. Its three buttons all lead to one
 * handler, which hides the popup and then publishes SaveRate on the popup's message set. The
 * listeners are added when the component is created and removed when it is destroyed, before that
 * set is disposed. RegisterTemplate only stores a builder; the popup's objects are made when that
 * builder runs.
 */
#include "ui/screens/BattlePopups.h"

#include <string>

#include "engine/ui/Controls.h"
#include "ui/screens/LayerTemplates.h"

using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketO_LPopupRating
#define SHOREHOLD_UI_ROWS "ui/screens/SocketO_LPopupRatingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// Adding and removing go through one place, so both name the same method and object. A button that
// is not set is skipped.
template <auto Op, class C>
void BindClick(const Ref<Button>& button, const Ref<C>& self, bool add) {
  if (!button) return;
  if (add)
    button->onClick.AddListener(UiCall<>::Bind<Op>(self));
  else
    button->onClick.RemoveListener(UiCall<>::Bind<Op>(self));
}
Ref<Button> PlacedButton(const Ref<GameObject>& root, const char* name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(root, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {260, 90});
  return b;
}
constexpr Color kFrameColour{0.12f, 0.16f, 0.24f, 1};
}  // namespace

void C_LPopupRating::OnComponentCreate() {
  Ref<C_LPopupRating> self = SelfRef(this);
  for (const Ref<Button>& b : {btn_Close, btn_Later, btn_Rate}) BindClick<&C_LPopupRating::Answered>(b, self, true);
}

void C_LPopupRating::OnComponentDestroy() {
  Ref<C_LPopupRating> self = SelfRef(this);
  for (const Ref<Button>& b : {btn_Close, btn_Later, btn_Rate}) BindClick<&C_LPopupRating::Answered>(b, self, false);
  SocketO->Dispose();
}

// Whichever button was pressed, SaveRate carries true, and the popup is already inactive when it
// is published.
void C_LPopupRating::Answered() {
  GetGameObject()->SetActive(false);
  SocketO->SaveRate->Publish(true);
}

// The field shares its type's name, so the leading :: is needed to name the type.
void E_LPopupRating::SocketLink() { C_LPopupRating = GetComponent<::C_LPopupRating>(); }

void E_LPopupRating::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupRating");
  // A repeated call leaves the first registration in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupRating");
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", kFrameColour)->GetGameObject(), {0, 0}, {900, 500});
    Ref<::C_LPopupRating> popup = root->AddComponent<::C_LPopupRating>();
    popup->btn_Rate = PlacedButton(root, "btn_Rate", "RATE", {160, -170});
    popup->btn_Later = PlacedButton(root, "btn_Later", "LATER", {-160, -170});
    popup->btn_Close = PlacedButton(root, "btn_Close", "", {410, 210});
    Ref<E_LPopupRating> entity = root->AddComponent<E_LPopupRating>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
