/*
 * Builds the battle controls in code: a canvas, one UIControl panel and all the widgets that panel
 * drives, each stored in the matching UIControl field. Small helpers make the recurring shapes
 * (placed rectangle, button, overlay, bar, badge, stick), and Build strings them together. The
 * panel is inactive while it is being filled and is activated last, so UIControl does not start
 * with empty references. Widgets that appear on demand, such as the cast bar, armour bars and
 * badges, are left hidden for UIControl to show.
 */
#include "battle/hud/UIControlScreen.h"

#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/hud/ControlWidgets.h"
#include "battle/hud/UIControl.h"
#include "config/helper/Config.h"
#include "engine/ui/Ui.h"

namespace {

using code_built::MakeRect;

// A control the layout editor places: its own rectangle with a fade group.
Ref<RectTransform> Placed(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  // The returned rectangle is the handle by which a control is moved, and the CanvasGroup fades
  // everything inside it, so a button and its label belong under the same placed object.
  Ref<GameObject> g = MakeRect(name, parent, at, size);
  g->AddComponent<CanvasGroup>();
  return g->GetTransform().As<RectTransform>();
}

Ref<Text> Label(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Str text) {
  return code_built::Caption(name, parent, at, {160, 40}, std::move(text));
}

// The Image on the same object serves as the button's target graphic, so the press tint has
// something to act on.
Ref<Button> Press(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size = {120, 120}) {
  Ref<GameObject> g = MakeRect(name, parent, at, size);
  auto face = g->AddComponent<Image>();
  auto button = g->AddComponent<Button>();
  button->targetGraphic = face;
  return button;
}

// The cooldown overlay over a button, in the button's own place.
Ref<Image> Overlay(const Ref<Button>& button) {
  // The overlay is a sibling of the button and copies its position and size once, so the button
  // must already stand in its final place, and moving it alone later would leave the overlay
  // behind. Moving their common parent carries both.
  auto place = button->GetTransform().As<RectTransform>();
  return code_built::CooldownOverlay(button->GetGameObject()->Name() + "Cooldown", place->Parent()->GetGameObject(),
                                     place->AnchoredPosition(), place->SizeDelta());
}

Ref<Image> Fill(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  auto image = MakeRect(name, parent, at, size)->AddComponent<Image>();
  // Filled horizontally, so the fill amount from 0 to 1 sets the visible share of the width. It
  // takes no presses, which leaves them to whatever lies beneath.
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Horizontal;
  image->raycastTarget = false;
  return image;
}

Ref<ItemValueController> Badge(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  Ref<GameObject> g = MakeRect(name, parent, at, {120, 40});
  auto badge = g->AddComponent<ItemValueController>();
  badge->valueText = Label("Value", g, {0, 0}, "0%");
  // Hidden until UpdatePiercingBadges finds a value to show.
  g->SetActive(false);
  return badge;
}

Ref<ArmorSliderController> ArmorBar(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  Ref<GameObject> g = MakeRect(name, parent, at, {200, 16});
  auto bar = g->AddComponent<ArmorSliderController>();
  bar->fillImage = Fill("Fill", g, {0, 0}, {200, 16});
  // The level marks: small amber bars over the fill.
  for (int i = 0; i < 4; ++i) {
    // The marks stand 20 apart from x = -90, so the four lie at -90, -70, -50 and -30; each is 12
    // wide, which leaves gaps of 8. They are pushed from left to right, and that order is their
    // index in levels.
    Ref<Image> mark = MakeRect("Level" + std::to_string(i), g, {-90.0f + 20 * i, 14}, {12, 8})->AddComponent<Image>();
    mark->color = Color(1, 0.75f, 0.2f, 1);
    mark->raycastTarget = false;
    bar->levels.push_back(mark);
  }
  // OnReliabilityChanged shows the bar once matching armour is reported.
  g->SetActive(false);
  return bar;
}

// The input name is separate from the object's name. The objects Fire, Fire2 and Fire3 all press
// "Fire", which IsAction reads, while FireRocket presses "Fire2"; renaming an object therefore
// does not change what it fires.
Ref<VirtualButton> FireButton(const Ref<RectTransform>& place, const std::string& button) {
  place->GetGameObject()->AddComponent<Image>();
  auto fire = place->GetGameObject()->AddComponent<VirtualButton>();
  fire->name = button;
  return fire;
}

// A movable fire stick inside the area it may be moved in; the area is shown with the stick layout.
Ref<RectTransform> FireStick(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  // The area is 500 square and the stick 220, so a centred stick has 140 of room on each side.
  Ref<GameObject> area = MakeRect(name + "Area", parent, at, {500, 500});
  Ref<RectTransform> place = Placed(name, area, {0, 0}, {220, 220});
  place->GetGameObject()->AddComponent<Image>();
  auto stick = place->GetGameObject()->AddComponent<VirtualJoystick>();
  // The stick feeds the touch axes and also holds the "Fire" button, so one finger can aim and
  // shoot.
  stick->axisX = "Touch X";
  stick->axisY = "Touch Y";
  stick->flexible = true;
  stick->fireButton = "Fire";
  // The area is hidden, not the stick, so showing the stick layout means activating the parent of
  // the returned rectangle.
  area->SetActive(false);
  return place;
}

}  // namespace

// Needs a parent inside a scene; the result is the panel's UIControl, not the canvas. Every object
// made here hangs below the canvas, so destroying that removes the whole screen.
Ref<UIControl> UIControlScreen::Build(const Ref<Transform>& parent) {
  Ref<GameObject> canvasObject = RectTransform::Create("ControlsCanvas", parent);
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  canvasObject->AddComponent<GraphicRaycaster>();

  // Built asleep: the panel starts once every reference is in place.
  Ref<GameObject> panel = MakeRect("UIControl", canvasObject, {0, 0}, {1920, 1080});
  // Must come before AddComponent<UIControl>: on an active object the component could wake before
  // its fields are set.
  panel->SetActive(false);
  auto ui = panel->AddComponent<UIControl>();

  Ref<GameObject> left = MakeRect("LeftHanded", panel, {0, 0}, {1920, 1080});
  Ref<GameObject> right = MakeRect("RightHanded", panel, {0, 0}, {1920, 1080});
  // The order matters to anyone indexing the list: 0 is the left group, 1 the right. Nearly all
  // movable controls sit in the left one, and the right one gets only a fire button to which
  // UIControl keeps no reference.
  ui->ControllGroups = {left, right};
  // The right-handed group holds a second fire button on the other side.
  FireButton(Placed("Fire", right, {-760, -300}, {200, 200}), "Fire");

  // Aim and zoom.
  ui->zooms = Placed("Zoom", left, {780, -100}, {140, 140});
  ui->aimButton = Press("AimButton", ui->zooms->GetGameObject(), {0, 0});
  // The icon lies on top of the button, so it must not take the presses meant for it.
  MakeRect("Icon", ui->aimButton->GetGameObject(), {0, 0}, {80, 80})->AddComponent<Image>()->raycastTarget = false;
  ui->aimText = Label("AimText", ui->zooms->GetGameObject(), {0, -90}, "0X");
  ui->zoomXs = Placed("ZoomX", left, {780, 150}, {60, 300});
  Ref<GameObject> slider = MakeRect("AimSetting", ui->zoomXs->GetGameObject(), {0, 0}, {60, 300});
  slider->AddComponent<Image>();
  ui->aimSetting = slider->AddComponent<Slider>();
  ui->aimSetting->direction = SliderDirection::BottomToTop;
  // The slider's upper end comes from the configuration, so its positions match the range of the
  // stored aim setting.
  ui->aimSetting->SetMaxValue(static_cast<float>(Config::AimSetting));
  slider->SetActive(false);
  ui->crosshair = MakeRect("Crosshair", panel, {0, 0}, {64, 64})->AddComponent<Image>();
  ui->crosshair->raycastTarget = false;

  // Fire buttons, the rocket button and the movable sticks.
  ui->fireControls = Placed("Fire", left, {760, -300}, {200, 200});
  FireButton(ui->fireControls, "Fire");
  ui->fire2Controls = Placed("Fire2", left, {-760, -300}, {200, 200});
  FireButton(ui->fire2Controls, "Fire");
  ui->fire3Controls = Placed("Fire3", left, {560, -420}, {140, 140});
  FireButton(ui->fire3Controls, "Fire");
  ui->fireRocketControls = Placed("FireRocket", left, {560, -200}, {140, 140});
  FireButton(ui->fireRocketControls, "Fire2");
  ui->joystickFire = FireStick("JoystickFire", left, {600, -250});
  ui->joystickFire2 = FireStick("JoystickFire2", left, {-600, -250});

  // Plain buttons.
  ui->crouch = Placed("Crouch", left, {880, -450}, {120, 120});
  // Crouch, weapon change and swap get their click handlers here; the other buttons are only
  // handed to the panel through its fields.
  Press("CrouchButton", ui->crouch->GetGameObject(), {0, 0})
      ->onClick.AddListener(UiCall<>::Bind<&UIControl::CrouchClicked>(ui));
  ui->changeWeapon = Placed("ChangeWeapon", left, {880, 300}, {160, 100});
  Press("ChangeWeaponButton", ui->changeWeapon->GetGameObject(), {0, 0}, {160, 100})
      ->onClick.AddListener(UiCall<>::Bind<&UIControl::ChangeWeaponButtonClicked>(ui));
  ui->SwitchButton = Placed("Switch", left, {880, 420}, {100, 100});
  Press("SwitchButton", ui->SwitchButton->GetGameObject(), {0, 0}, {100, 100})
      ->onClick.AddListener(UiCall<>::Bind<&UIControl::SwapClicked>(ui));
  ui->swapText = Label("SwapText", ui->SwitchButton->GetGameObject(), {0, -60}, "");
  ui->reloadWeapon = Placed("Reload", left, {-175, 35.5f}, {120, 120});
  ui->reloadButton = Press("ReloadButton", ui->reloadWeapon->GetGameObject(), {0, 0});
  ui->settingButton = Press("SettingButton", panel, {900, 480}, {80, 80});
  ui->settingObj = MakeRect("SettingPanel", panel, {0, 0}, {800, 600});
  ui->settingObj->SetActive(false);

  // Kits, finder and the support call.
  ui->healthKits = Placed("Kits", left, {-880, 100}, {140, 420});
  ui->healthKitButton = Press("HealthKitButton", ui->healthKits->GetGameObject(), {0, 140});
  ui->healthKitText = Label("HealthKitText", ui->healthKitButton->GetGameObject(), {0, -70}, "0");
  ui->healthImage = Overlay(ui->healthKitButton);
  ui->bandageButton = Press("BandageButton", ui->healthKits->GetGameObject(), {0, 0});
  ui->bandageKitText = Label("BandageKitText", ui->bandageButton->GetGameObject(), {0, -70}, "0");
  ui->bandageImage = Overlay(ui->bandageButton);
  ui->radarButton = Press("RadarButton", ui->healthKits->GetGameObject(), {0, -140});
  ui->finderText = Label("FinderText", ui->radarButton->GetGameObject(), {0, -70}, "0");
  ui->radarImage = Overlay(ui->radarButton);
  ui->callSupportButton = Press("CallSupportButton", panel, {0, 420}, {160, 100});
  // Hidden until ShowSupportItem has a package to call for; pressing it hides it again.
  ui->callSupportButton->GetGameObject()->SetActive(false);

  // The cast bar.
  ui->ItemLoading = MakeRect("ItemLoading", panel, {0, -200}, {400, 40});
  ui->sp_ItemLoading = Fill("Fill", ui->ItemLoading, {0, 0}, {400, 40});
  ui->txt_Countdown = Label("Countdown", ui->ItemLoading, {0, 40}, "");
  ui->txt_Status = Label("Status", ui->ItemLoading, {0, -40}, "");
  // CoolingDown activates the bar for a cast and treats finding it hidden as a cancelled cast, so
  // it has to begin hidden.
  ui->ItemLoading->SetActive(false);

  // Read-outs.
  Ref<GameObject> hp = MakeRect("HPSlider", panel, {-700, 480}, {300, 30});
  ui->HPSliderController = HPSliderController::Attach(hp, {300, 30});
  // The starting text has the "health/maximum" form that UpdateHealth writes later.
  ui->healthText = Label("HealthText", hp, {0, 0}, "100/100");
  ui->ammoText = Label("AmmoText", panel, {700, -480}, "");
  ui->HASliderController = ArmorBar("HeadArmor", panel, {-700, 440});
  ui->BASliderController = ArmorBar("BodyArmor", panel, {-700, 410});
  ui->PiercingArmor = Badge("PiercingArmor", panel, {-500, 480});
  ui->PiercingWall = Badge("PiercingWall", panel, {-370, 480});
  Ref<GameObject> damage = MakeRect("MoreDamage", panel, {-240, 480}, {160, 40});
  ui->UIMoreDamage = damage->AddComponent<UIMoreDamage>();
  // The badge is a child, so hiding it leaves the object with the UIMoreDamage component active
  // and able to take the next value.
  ui->UIMoreDamage->badge = MakeRect("Badge", damage, {0, 0}, {160, 40});
  ui->UIMoreDamage->statusText = Label("Caption", ui->UIMoreDamage->badge, {0, 10}, "");
  ui->UIMoreDamage->valueText = Label("Value", ui->UIMoreDamage->badge, {0, -10}, "");
  ui->UIMoreDamage->badge->SetActive(false);
  ui->effectObj = MakeRect("HealFlash", panel, {0, 0}, {1920, 1080});
  // This image covers the whole screen; as a raycast target it could swallow presses meant for the
  // controls.
  ui->effectObj->AddComponent<Image>()->raycastTarget = false;

  // The last step: every field above is set by now, and from here on the panel may start.
  panel->SetActive(true);
  return ui;
}
