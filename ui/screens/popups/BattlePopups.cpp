/*
 * Runs the rating popup, from its star animation to the stored answer, and registers the template
 * it is built from. Waking starts the stars and prepares the store address; creation binds the
 * buttons and fills the text. All three buttons end in Answered, which hides the popup and
 * publishes SaveRate, and the rate button tries to open the store page before that. Destruction
 * unbinds the buttons before the outgoing set is disposed.
 */
#include "ui/screens/popups/BattlePopups.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

// The class body in the header names the same rows file, so the two must keep pointing at one
// list.
#define SHOREHOLD_UI_SET SocketO_LPopupRating
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupRatingRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

namespace {
// Removal builds the binding afresh, so it must be given the same Op and the same self as the add.
// A missing button is skipped.
template <auto Op, class C>
void BindClick(const Ref<Button>& button, const Ref<C>& self, bool add) {
  if (!button) return;
  if (add)
    button->onClick.AddListener(UiCall<>::Bind<Op>(self));
  else
    button->onClick.RemoveListener(UiCall<>::Bind<Op>(self));
}
Ref<Button> PlacedButton(const Ref<GameObject>& root, const char* name, const Str& caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(root, name, caption);
  LayerTemplates::Place(b->GetGameObject(), at, {260, 90});
  return b;
}
constexpr Color kFrameColour{0.12f, 0.16f, 0.24f, 1};
}  // namespace

void C_LPopupRating::OnComponentAwake() {
  StartCoroutine(ShowStars());
  url = AndroidRatingURI;
  const size_t at = url.find("{0}");
  if (at != std::string::npos) url.replace(at, 3, Application::Identifier());
}

void C_LPopupRating::OnComponentCreate() {
  Ref<C_LPopupRating> self = SelfRef(this);
  // Close and Later share one handler, so they count as the same answer.
  for (const Ref<Button>& b : {btn_Close, btn_Later}) BindClick<&C_LPopupRating::Answered>(b, self, true);
  BindClick<&C_LPopupRating::RateClicked>(btn_Rate, self, true);
  if (txtContent)
    txtContent->SetText(UITextContent::StringFormat(UITextContent::GetI2(Str("Thank you for Playing 2")),
                                                    {FormatArg(Str(Application::ProductName()))}));
}

void C_LPopupRating::OnComponentUpdate() {
  for (const Ref<Transform>& f : flare)
    if (f) f->Rotate(Vector3(0, 0, -2));
}

void C_LPopupRating::OnComponentDestroy() {
  Ref<C_LPopupRating> self = SelfRef(this);
  for (const Ref<Button>& b : {btn_Close, btn_Later}) BindClick<&C_LPopupRating::Answered>(b, self, false);
  BindClick<&C_LPopupRating::RateClicked>(btn_Rate, self, false);
  SocketO->Dispose();
}

// The wait comes before each star, so with timedelay 0.2 they appear after about 0.2, 0.4, 0.6,
// 0.8 and 1.0 seconds. Lists shorter than five are allowed, and the delay still runs for missing
// places.
Routine C_LPopupRating::ShowStars() {
  for (size_t i = 0; i < 5; ++i) {
    co_await WaitForSeconds(timedelay);
    if (i < Star.size() && Star[i]) Star[i]->SetActive(true);
    if (i < flare.size() && flare[i]) flare[i]->GetGameObject()->SetActive(true);
  }
}

void C_LPopupRating::RateClicked() {
  // Without an address or a browser service the click still counts as an answer.
  if (!url.empty())
    if (std::shared_ptr<UrlOpener> browser = PlatformServices::Browser()) browser->OpenURL(url);
  Answered();
}

void C_LPopupRating::Answered() {
  GetGameObject()->SetActive(false);
  SocketO->SaveRate->Publish(true);
}

// The lookup works because the template puts the popup component and this entity on the same root.
void E_LPopupRating::SocketLink() { C_LPopupRating = GetComponent<::C_LPopupRating>(); }

void E_LPopupRating::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupRating");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupRating");
    LayerTemplates::Place(LayerTemplates::AddPanel(root, "Frame", kFrameColour)->GetGameObject(), {0, 0}, {900, 500});
    Ref<::C_LPopupRating> popup = root->AddComponent<::C_LPopupRating>();
    popup->btn_Rate = PlacedButton(root, "btn_Rate", UITextContent::GetI2(Str("ui_rate")), {160, -170});
    popup->btn_Later = PlacedButton(root, "btn_Later", UITextContent::GetI2(Str("mail_later")), {-160, -170});
    popup->btn_Close = PlacedButton(root, "btn_Close", Str(""), {410, 210});
    popup->txtContent = LayerTemplates::AddText(root, "txtContent", Str(""));
    LayerTemplates::Place(popup->txtContent->GetGameObject(), {0, 140}, {800, 80});
    for (int i = 0; i < 5; ++i) {
      // The places run -240, -120, 0, 120, 240, centred on the box.
      const Vector2 at{-240.0f + 120.0f * static_cast<float>(i), 20};
      Ref<GameObject> f = RectTransform::Create("flare" + std::to_string(i), root->GetTransform());
      LayerTemplates::Place(f, at, {140, 140});
      // Flares and stars start hidden because ShowStars turns them on. Both are pushed in the
      // order of i, which keeps star and flare of one place at the same index.
      f->SetActive(false);
      popup->flare.push_back(f->GetTransform());
      Ref<GameObject> star =
          LayerTemplates::AddPanel(root, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1))->GetGameObject();
      LayerTemplates::Place(star, at, {90, 90});
      star->SetActive(false);
      popup->Star.push_back(star);
    }
    Ref<E_LPopupRating> entity = root->AddComponent<E_LPopupRating>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
