/*
 * Compares the equipped gear's power texts with the required ones and shows a row for each pair
 * that falls short. OnInit stores the request and parses its texts into currentPower and
 * requirePower. Weak compares those two arrays, first for the rows and later for GoArsenalClicked,
 * so the arsenal click relies on OnInit having run. The button handlers act by publishing on
 * SocketO and each ends with HideThis. RegisterTemplate builds the widgets with the rows hidden
 * until a request arrives.
 */
#include "ui/screens/popups/PopupPower.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "ui/screens/hub/LayerTemplates.h"

// The header expands the same rows file inside the class body, so the declared messages and the
// registered ones come from one list.
#define SHOREHOLD_UI_SET SocketO_LPopupPower
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupPowerRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#include "ui/texts/UITextContent.h"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using VelmorFW::EventDriven::Bind;
using Popup = C_LPopupPower;

void C_LPopupPower::SocketLink() { SocketO->Init->Register(Bind<&Popup::OnInit>(this)); }

void C_LPopupPower::SocketUnlink() { SocketO->Init->UnRegister(); }

// A button may be absent. Those present get a listener bound to a Ref to this popup, which
// OnComponentDestroy takes off again.
void C_LPopupPower::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  if (goArsenalBtn) goArsenalBtn->onClick.AddListener(UiCall<>::Bind<&Popup::GoArsenalClicked>(self));
  if (playBtn) playBtn->onClick.AddListener(UiCall<>::Bind<&Popup::PlayClicked>(self));
  if (DimButton) DimButton->onClick.AddListener(UiCall<>::Bind<&Popup::DimClicked>(self));
}

void C_LPopupPower::OnComponentDestroy() {
  for (const Ref<Button>& b : {goArsenalBtn, playBtn, DimButton})
    if (b) b->onClick.RemoveAllListeners();
}

// The whole trimmed text has to be a number: " +1250 " gives 1250, while "1,250" and "12k" give 0
// because parsing stops before the end. A current power read as 0 is weak against any positive
// requirement.
float C_LPopupPower::ParsePower(const Str& text) {
  const std::string s = text.ValueOr("");
  size_t begin = s.find_first_not_of(" \t");
  size_t end = s.find_last_not_of(" \t");
  // Has to come before the pointers are built: for a blank text begin and end are npos, which is
  // no offset into s.
  if (begin == std::string::npos) return 0;
  float value = 0;
  const char* first = s.data() + begin;
  const char* last = s.data() + end + 1;
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last ? value : 0;
}

void C_LPopupPower::OnInit(PowerRequireData request) {
  powerRequireData = std::move(request);
  const PowerRequireData& r = powerRequireData;
  // Holds references into the members and the stored request, so a Row is good for this call only.
  struct Row {
    const Ref<GameObject>& object;
    const Ref<Text>& currentTxt;
    const Ref<Text>& requireTxt;
    const Str& current;
    const Str& require;
  };
  // The order must stay that of Item: the loop index is cast to Item and also picks the slot in
  // both power arrays.
  const Row rows[3] = {
      {machinePowerOject, currentMPowerTxt, requireMPowerTxt, r.currentMachinePower, r.requireMachinePower},
      {bzkPowerOject, currentBPowerTxt, requireBPowerTxt, r.currentBzkPower, r.requireBzkPower},
      {turretPowerOject, currentTPowerTxt, requireTPowerTxt, r.currentTurretPower, r.requireTurretPower},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Row& row = rows[i];
    if (row.currentTxt) row.currentTxt->SetText(row.current);
    if (row.requireTxt) row.requireTxt->SetText(row.require);
    // Both slots must be filled before Weak reads them. 900 against 1200 shows the row; 1200
    // against 1200 hides it, since equal power is enough.
    currentPower[i] = ParsePower(row.current);
    requirePower[i] = ParsePower(row.require);
    if (row.object) row.object->SetActive(Weak(static_cast<Item>(i)));
  }
}

// One tab is opened even if several items are weak: with bazooka and turret both short, the
// bazooka wins. With none weak the popup just closes.
void C_LPopupPower::GoArsenalClicked() {
  const PowerRequireData& r = powerRequireData;
  if (Weak(kMachineGun))
    SocketO->ShowArsenalNewWithTab->Publish(r.machineId, ArsenalTabType::Machinegun);
  else if (Weak(kBazooka))
    SocketO->ShowArsenalNewWithTab->Publish(r.bzkId, ArsenalTabType::Bazoka);
  else if (Weak(kTurret))
    SocketO->ShowArsenalNewWithTab->Publish(r.turretId, ArsenalTabType::Turret);
  SocketO->HideThis->Publish();
}

void C_LPopupPower::PlayClicked() {
  SocketO->ShowMatchMaking->Publish();
  SocketO->HideTopBar->Publish();
  SocketO->HideLoading->Publish();
  SocketO->HideMainMenu->Publish();
  SocketO->HideThis->Publish();
}

void C_LPopupPower::DimClicked() { SocketO->HideThis->Publish(); }

void E_LPopupPower::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupPower");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupPower");
    Ref<Popup> c = root->AddComponent<Popup>();
    c->DimButton = T::AddButton(root, "DimButton", Str(""));
    RectTransform::Of(c->DimButton->GetTransform().Get())->Stretch();
    Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject();
    T::Place(box, {0, 0}, {900, 560});
    // A row per weapon class: its name, the equipped one's power and the power the stage asks for.
    auto row = [&](const char* name, const char* key, float y, Ref<Text>& current, Ref<Text>& require) {
      Ref<GameObject> g = RectTransform::Create(name, box->GetTransform());
      T::Place(g, {0, y}, {800, 70});
      Ref<Text> kind = T::AddText(g, "Name", UITextContent::GetI2(Str(key)));
      T::Place(kind->GetGameObject(), {-260, 0}, {260, 60});
      T::Style(kind, 28, Color::White());
      current = T::AddText(g, "Current", Str(""));
      T::Place(current->GetGameObject(), {20, 0}, {240, 60});
      // Red suits this figure because a row is shown only when its current power is too low.
      T::Style(current, 28, Color(1, 0.3f, 0.3f, 1));
      require = T::AddText(g, "Require", Str(""));
      T::Place(require->GetGameObject(), {270, 0}, {240, 60});
      T::Style(require, 28, Color::White());
      g->SetActive(false);
      return g;
    };
    // The two figure columns carry their headings: the equipped gear's power, and what the stage asks.
    const auto heading = [&box](const char* name, const char* key, float x) {
      Ref<Text> t = T::AddText(box, name, UITextContent::GetI2(Str(key)));
      T::Place(t->GetGameObject(), {x, 205}, {240, 52});
      T::Style(t, 20, Color(0.75f, 0.8f, 0.9f, 1));
    };
    // The x values repeat those of the Current and Require texts. Rows are centred at x 0 in the
    // box, so the columns line up; move both together.
    heading("PowerHeading", "ui_combat_power", 20);
    heading("RequireHeading", "ui_power_required", 270);
    // Rows are 70 high and 90 apart. Their places are fixed, so a hidden row leaves its space
    // empty.
    c->machinePowerOject = row("machinePowerOject", "ui_machine_gun", 140, c->currentMPowerTxt, c->requireMPowerTxt);
    c->bzkPowerOject = row("bzkPowerOject", "BAZOOKA", 50, c->currentBPowerTxt, c->requireBPowerTxt);
    c->turretPowerOject = row("turretPowerOject", "ui_turret", -40, c->currentTPowerTxt, c->requireTPowerTxt);
    c->goArsenalBtn = T::AddButton(box, "goArsenalBtn", UITextContent::GetI2(Str("Arsenal")));
    T::Place(c->goArsenalBtn->GetGameObject(), {-180, -200}, {300, 90});
    c->playBtn = T::AddButton(box, "playBtn", UITextContent::GetI2(Str("ui_play")));
    T::Place(c->playBtn->GetGameObject(), {180, -200}, {300, 90});
    Ref<E_LPopupPower> entity = root->AddComponent<E_LPopupPower>();
    entity->C_LPopupPower = c;
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
