// The layouts of the newer hub's upgrade screens: the tabs, price panels, progress labels, stars,
// effects and touch area they share, each screen's attribute table, and the weapon's part buttons.
#include <span>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "meta/items/ItemScreenParts.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/preview/Render3D.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace {

using item_screen::Label;
using item_screen::Part;

Ref<Button> AddButton(const Ref<GameObject>& parent, const char* name, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(""));
  LayerTemplates::Place(b->GetGameObject(), at, {220, 80});
  return b;
}

Ref<GameObject> Hidden(const Ref<GameObject>& parent, const char* name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = Part(parent, name, at, size);
  g->SetActive(false);
  return g;
}

// The parts every upgrade screen has; the table area is returned for the screen's own table.
Ref<GameObject> Shared(NewUpgradeScreen& s, const Ref<GameObject>& root) {
  s.ContentObj = item_screen::Content(root);
  Ref<GameObject> picture = RectTransform::Create("RawImage", s.ContentObj->GetTransform());
  picture->AddComponent<RawImage>()->raycastTarget = false;
  LayerTemplates::Place(picture, {0, 0}, {1200, 900});
  s.rawImage = picture->GetTransform().As<RectTransform>();
  Ref<GameObject> pad = RectTransform::Create("RotatePad", s.ContentObj->GetTransform());
  LayerTemplates::Place(pad, {0, 40}, {900, 700});
  pad->AddComponent<Image>()->color = Color(0, 0, 0, 0);
  s.rotatePad = pad->AddComponent<UISimpleTouchPad>();

  s.weaponInfoGroup = Part(s.ContentObj, "InfoGroup", {-550, 50}, {700, 700});
  s.UpgradeProgress = Part(s.ContentObj, "UpgradeProgress", {500, 300}, {600, 80});
  s.curentLevelTxt = Label(s.UpgradeProgress, "CurrentLevel", {-150, 0});
  s.nextLevelTxt = Label(s.UpgradeProgress, "NextLevel", {150, 0});
  // A slot is a gold star for a level the item has reached; over it the green mark of the level
  // a purchase adds or the gray one of a level beyond the next.
  Ref<GameObject> stars = Part(s.ContentObj, "Stars", {500, 220}, {400, 60});
  const auto mark = [](const Ref<GameObject>& g, Color colour) {
    Ref<Image> image = g->AddComponent<Image>();
    image->color = colour;
    image->raycastTarget = false;
  };
  for (int i = 0; i < NewUpgradeScreen::kStars; ++i) {
    const std::string name = "Star" + std::to_string(i);
    const size_t k = static_cast<size_t>(i);
    s.star[k] = Part(stars, name.c_str(), {-160.0f + 80.0f * static_cast<float>(i), 0}, {60, 60});
    mark(s.star[k], Color(1, 0.8f, 0.1f, 1));
    s.starGreen[k] = Hidden(s.star[k], "Green", {0, 0}, {60, 60});
    mark(s.starGreen[k], Color(0.12f, 1, 0, 1));
    s.starGray[k] = Hidden(s.star[k], "Gray", {0, 0}, {60, 60});
    mark(s.starGray[k], Color(0.4f, 0.4f, 0.4f, 1));
  }

  s.upgradeTabGroup = Part(s.ContentObj, "UpgradeTabs", {500, 120}, {600, 90});
  Ref<ToggleGroup> group = s.upgradeTabGroup->AddComponent<ToggleGroup>();
  const char* tabs[] = {"StepByStep", "UpgradeMax"};
  for (size_t i = 0; i < 2; ++i) {
    Ref<GameObject> g = Part(s.upgradeTabGroup, tabs[i], {-150.0f + 300.0f * static_cast<float>(i), 0}, {280, 80});
    g->AddComponent<Image>();
    Ref<Toggle> toggle = g->AddComponent<Toggle>();
    toggle->SetGroup(group.Get());
    (i == 0 ? s.stepByStepToggle : s.upgradeMaxToggle) = toggle;
    s.selectedBG[i] = Part(g, "Selected", {0, 0}, {280, 80})->AddComponent<Image>();
    // The tab's name over its face: one level at a time, or every level left at once.
    Ref<Text> caption = Label(g, "Caption", {0, 0}, {270, 70}, 20);
    caption->SetText(UITextContent::GetI2(Str(i == 0 ? "ui_upgrade_step_by_step" : "ui_upgrade_all")));
    caption->raycastTarget = false;
    s.upgradeGroup[i] = Part(s.ContentObj, i == 0 ? "StepGroup" : "MaxGroup", {500, -150}, {600, 300});
  }
  // The step tab is open at the start.
  s.selectedBG[1]->SetEnabled(false);
  s.upgradeGroup[1]->SetActive(false);
  s.stepByStepToggle->SetIsOnWithoutNotify(true);
  // Each price stands in its own button, after its currency's icon: a step for cash or gold,
  // every level left for gold.
  auto price = [](const Ref<Button>& button, const char* icon) {
    return LayerTemplates::AddFigure(button->GetGameObject(), "Price", icon, {0, 0}, {200, 50}, 28);
  };
  s.cashUpgradeButton = AddButton(s.upgradeGroup[0], "CashUpgrade", {-150, 0});
  s.cashUpgradePriceTxt = price(s.cashUpgradeButton, "CashIcon");
  s.goldUpgradeButton = AddButton(s.upgradeGroup[0], "GoldUpgrade", {150, 0});
  s.goldUpgradePriceTxt = price(s.goldUpgradeButton, "GoldIcon");
  s.upgradeMaxButton = AddButton(s.upgradeGroup[1], "UpgradeMax", {0, 0});
  s.upgradeMaxPriceTxt = price(s.upgradeMaxButton, "GoldIcon");

  s.skyLineffectUpgrade = Hidden(s.ContentObj, "SkyLineEffect", {0, 0}, {1200, 900});
  s.effectUpgradeSuccess = Hidden(s.ContentObj, "UpgradeSuccessEffect", {0, 0}, {600, 600});
  return s.weaponInfoGroup;
}

// The block of a timed step that stands, where the step buttons stand (the screen hides it on the
// upgrade-max tab, whose button stands there): what it is, the time left over its bar, and the
// finish-now button with its caption and its price in gold.
void RunningStep(NewUpgradeScreen& s) {
  s.upgradeStep = Hidden(s.ContentObj, "UpgradeStep", {500, -150}, {600, 300});
  Label(s.upgradeStep, "Caption", {0, 110}, {560, 40}, 24)
      ->SetText(item_screen::TitleCaption("ui_upgrading", "upgrading"));
  s.timeCountDownTxt = Label(s.upgradeStep, "TimeLeft", {0, 65}, {560, 40}, 28);
  Ref<GameObject> bar = Part(s.upgradeStep, "Bar", {0, 25}, {500, 16});
  bar->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 1);
  s.timeCountDownImg = Part(bar, "Fill", {0, 0}, {500, 16})->AddComponent<Image>();
  s.timeCountDownImg->color = Color(1, 0.68f, 0, 1);
  s.timeCountDownImg->type = ImageType::Filled;
  s.timeCountDownImg->fillMethod = FillMethod::Horizontal;
  s.timeCountDownImg->SetFillAmount(0);
  s.finishNowButton = LayerTemplates::AddButton(s.upgradeStep, "FinishNow", Str(""));
  LayerTemplates::Place(s.finishNowButton->GetGameObject(), {0, -70}, {320, 110});
  Label(s.finishNowButton->GetGameObject(), "Caption", {0, 22}, {300, 40}, 24)
      ->SetText(item_screen::TitleCaption("ui_finish_now", "finish now"));
  s.finishNowPriceTxt = Label(s.finishNowButton->GetGameObject(), "Price", {0, -22}, {300, 40}, 28);
}

// A row of a table: the statistic's name (`term`, a catalogue key) over its bar, its value beside
// it, and the gain's bar under the value's bar.
AttributeN Row(const Ref<GameObject>& parent, const char* name, const char* term, float y,
               Ref<GameObject>* holder = nullptr) {
  AttributeN row;
  Ref<GameObject> g = Part(parent, name, {0, y}, {600, 50});
  if (holder) *holder = g;
  Label(g, "Name", {-150, 12}, {300, 26}, 20, TextAnchor::MiddleLeft)->SetText(UITextContent::GetI2(Str(term)));
  row.valueTxt = Label(g, "Value", {150, 12}, {300, 26}, 20, TextAnchor::MiddleRight);
  row.addedValueFill = Part(g, "Gain", {0, -12}, {600, 10})->AddComponent<Image>();
  row.addedValueFill->color = Color(0.12f, 1, 0, 1);
  row.currentValueFill = Part(g, "Bar", {0, -12}, {600, 10})->AddComponent<Image>();
  row.currentValueFill->color = Color(1, 0.68f, 0, 1);
  for (const Ref<Image>& bar : {row.addedValueFill, row.currentValueFill}) {
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0);
    bar->raycastTarget = false;
  }
  return row;
}

// The item's name, the table's heading, over the rows' names.
Ref<Text> ItemName(const Ref<GameObject>& parent) {
  return Label(parent, "Name", {0, 330}, {600, 50}, 30, TextAnchor::MiddleLeft);
}

// The table's power line, laid as its rows are: the power's caption at the left, the power at
// the value's end, then the gain a step adds, in the gain bars' green after an up arrow of its own
// (a child of the gain, so it goes when the gain is hidden), which reads it as the power's rise
// rather than a second power figure.
struct PowerLine {
  Ref<Text> name, power, gain;
};

PowerLine AddPowerLine(const Ref<GameObject>& parent) {
  constexpr float kY = 270;
  PowerLine line;
  line.name = Label(parent, "PowerName", {-150, kY}, {300, 30}, 20, TextAnchor::MiddleLeft);
  line.power = Label(parent, "Power", {80, kY}, {140, 30}, 20, TextAnchor::MiddleRight);
  line.gain = Label(parent, "PowerGain", {250, kY}, {100, 30}, 20, TextAnchor::MiddleLeft);
  line.gain->color = Color(0.12f, 1, 0, 1);
  Ref<Image> arrow = Part(line.gain->GetGameObject(), "GainIcon", {-70, 0}, {30, 30})->AddComponent<Image>();
  arrow->raycastTarget = false;
  return line;
}

Ref<WeaponUpgradeAttributes> WeaponTable(const Ref<GameObject>& group, bool launcher) {
  Ref<WeaponUpgradeAttributes> t = group->AddComponent<WeaponUpgradeAttributes>();
  t->itemName = ItemName(group);
  const PowerLine power = AddPowerLine(group);
  t->powerName = power.name;
  t->powerValue = power.power;
  t->addedCombatPowerValue = power.gain;
  t->gunLayoutGroup = Part(group, "Gun", {0, 0}, {600, 500});
  t->bazokaLayoutGroup = Part(group, "Bazooka", {0, 0}, {600, 500});
  const Ref<GameObject>& rows = launcher ? t->bazokaLayoutGroup : t->gunLayoutGroup;
  // The rows the kind draws, in its order, one under another; a row of the other kind is not
  // made, so it never stands empty.
  using W = WeaponUpgradeAttributes;
  struct Spec {
    AttributeN W::*row;
    const char* name;
    const char* term;
  };
  static constexpr Spec kGun[] = {{&W::damgeAttribute, "Damage", "ui_stat_damage"},
                                  {&W::fireRateAttribute, "FireRate", "ui_stat_fire_rate"},
                                  {&W::recoilAttribute, "Recoil", "ui_stat_recoil"},
                                  {&W::piercingAttribute, "Piercing", "ui_stat_piercing_armor"},
                                  {&W::magazimAttribute, "Magazine", "ui_stat_magazine"},
                                  {&W::reloadTimeAttribute, "ReloadTime", "ui_stat_reload_time"}};
  static constexpr Spec kLauncher[] = {{&W::damgeAttribute, "Damage", "ui_stat_damage"},
                                       {&W::piercingAttribute, "Piercing", "ui_stat_piercing_armor"},
                                       {&W::fireRateAttribute, "FireRate", "ui_stat_fire_rate"},
                                       {&W::magazimAttribute, "Magazine", "ui_stat_magazine"},
                                       {&W::velocityAttribute, "Velocity", "ui_stat_velocity"},
                                       {&W::magazineRankAttribute, "MagazineRank", "ui_stat_magazine_rank"},
                                       {&W::scanningAngleAttribute, "ScanningAngle", "ui_stat_scanning_angle"}};
  float y = 200;
  for (const Spec& spec : launcher ? std::span<const Spec>(kLauncher) : std::span<const Spec>(kGun)) {
    (*t).*spec.row = Row(rows, spec.name, spec.term, y);
    y -= 55;
  }
  return t;
}

}  // namespace

void E_LArsenalWeaponNew::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalWeapon_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalWeapon_New");
    Ref<C_LArsenalWeaponNew> s = root->AddComponent<C_LArsenalWeaponNew>();
    Ref<GameObject> info = Shared(*s, root);
    s->machineGunAttributeGroup = Part(info, "MachineGunTable", {0, 0}, {700, 700});
    s->bazokaAttributeGroup = Part(info, "BazookaTable", {0, 0}, {700, 700});
    s->machineGunUpgradeAttributes = WeaponTable(s->machineGunAttributeGroup, false);
    s->bazokaUpgradeAttributes = WeaponTable(s->bazokaAttributeGroup, true);
    s->boders[0] = New<UiSprite>();
    s->boders[0]->name = "PartOpen";
    s->boders[1] = New<UiSprite>();
    s->boders[1]->name = "PartLocked";
    s->accessoryTypegroup = Part(s->ContentObj, "Parts", {0, -350}, {1200, 150});
    s->lineGroup = Part(s->ContentObj, "Lines", {0, 0}, {1200, 900});
    for (size_t i = 0; i < C_LArsenalWeaponNew::kParts; ++i) {
      const std::string name = "Part" + std::to_string(i);
      Ref<GameObject> column =
          Part(s->accessoryTypegroup, name.c_str(), {-400.0f + 200.0f * static_cast<float>(i), 0}, {150, 150});
      s->listAccessoryType[i] = column->GetTransform().As<RectTransform>();
      s->listNodeAccessory[i] =
          Part(s->lineGroup, (name + "Node").c_str(), {0, 0}, {10, 10})->GetTransform().As<RectTransform>();
      Ref<GameObject> line = Part(s->lineGroup, (name + "Line").c_str(), {0, 0}, {C_LArsenalWeaponNew::kLineWidth, 0});
      line->AddComponent<Image>()->raycastTarget = false;
      s->listLineAccessory[i] = line->GetTransform().As<RectTransform>();
      s->listAccessoryButton[i] = AddButton(column, "Button", {0, 0});
      s->accessoryBoder[i] = Part(column, "Border", {0, 0}, {150, 150})->AddComponent<Image>();
      s->accessoryIcon[i] = Part(column, "Icon", {0, 0}, {100, 100})->AddComponent<Image>();
      s->equipedImage[i] = Part(column, "Equipped", {50, 50}, {30, 30})->AddComponent<Image>();
      s->equipedImage[i]->SetEnabled(false);
    }
    for (size_t i = 0; i < 2; ++i) {
      const std::string name = "Notify" + std::to_string(i);
      s->NotifyObj[i] = Hidden(s->ContentObj, name.c_str(), {0, 0}, {300, 50});
      s->notifyContent[i] = Label(s->NotifyObj[i], "Text", {0, 0});
    }
    Ref<E_LArsenalWeaponNew> entity = root->AddComponent<E_LArsenalWeaponNew>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}

void E_LArsenalTurretNew::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalTurret_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalTurret_New");
    Ref<C_LArsenalTurretNew> s = root->AddComponent<C_LArsenalTurretNew>();
    Ref<GameObject> info = Shared(*s, root);
    Ref<TurretUpgradeAttributes> t = info->AddComponent<TurretUpgradeAttributes>();
    t->itemName = ItemName(info);
    // The power's caption, as the weapon table's names its kind's power.
    const PowerLine power = AddPowerLine(info);
    power.name->SetText(UITextContent::GetI2(Str("turret_power")));
    t->powerValue = power.power;
    t->addedCombatPowerValue = power.gain;
    t->armorAttribute = Row(info, "Armor", "ui_stat_armor", 200);
    t->durabilityAttribute = Row(info, "Durability", "ui_stat_durability", 145);
    s->turretUpgradeAttributes = t;
    s->PanelTUT = Hidden(s->ContentObj, "PanelTUT", {0, 0}, {1920, 1080});
    s->PanelTop = Part(s->ContentObj, "PanelTop", {0, 450}, {1200, 100})->GetTransform().As<RectTransform>();
    s->Upgradegroup = s->upgradeGroup[0];
    RunningStep(*s);
    Ref<E_LArsenalTurretNew> entity = root->AddComponent<E_LArsenalTurretNew>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}

void E_LArsenalSupporterNew::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LArsenalSupporter_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LArsenalSupporter_New");
    Ref<C_LArsenalSupporterNew> s = root->AddComponent<C_LArsenalSupporterNew>();
    Ref<GameObject> info = Shared(*s, root);
    Ref<SupporterUpgradeAttributes> t = info->AddComponent<SupporterUpgradeAttributes>();
    t->itemName = ItemName(info);
    // The rows the supporter's kind has stand one under another, each value beside its name; the
    // table's side-by-side grid is left out, as columns of a third of the table would cut the
    // names.
    Ref<GameObject> rows = Part(info, "Rows", {0, 0}, {600, 500});
    Ref<VerticalLayoutGroup> stack = rows->AddComponent<VerticalLayoutGroup>();
    stack->spacing = 5;
    stack->childAlignment = TextAnchor::UpperCenter;
    const char* names[] = {"HealthRegen", "Amount", "Cooldown", "Damage", "Quantity", "Explosion", "RocketQuantity"};
    const char* terms[] = {"ui_health_regen", "ui_amount",          "COOLDOWN",   "DAMAGE",
                           "ui_quantity",     "ZDGun_RadiusEffect", "ui_quantity"};
    for (size_t i = 0; i < SupporterUpgradeAttributes::kRowCount; ++i) {
      t->attributes[i] = Row(rows, names[i], terms[i], 200.0f - 55.0f * static_cast<float>(i), &t->listAttributes[i]);
    }
    s->supporterUpgradeAttributes = t;
    RunningStep(*s);
    Ref<E_LArsenalSupporterNew> entity = root->AddComponent<E_LArsenalSupporterNew>();
    LayerTemplates::Finish(entity, {s}, true, 0, false);
    return root;
  });
}
