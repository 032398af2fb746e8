// The battle settings panel's own sliders and switches: what each stores and shows, and their
// filling from the stored settings.
#include <sstream>
#include <string>

#include "battle/hud/UISetting.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

namespace {
// Fallbacks that LoadControlSetting hands to Config for settings nothing has stored yet.
constexpr float kDefaultFps = 60, kDefaultFriction = 15, kDefaultAccelerationMax = 0.4f;

// A value as its label shows it: no trailing zeros ("60", "2.5").
void Show(const Ref<Text>& label, float value) {
  if (!label) return;
  std::ostringstream text;
  text << value;
  label->SetText(Str(text.str()));
}

// Filling without notifying keeps the change handlers out, so loading the panel doesn't write the
// values back to Config.
void Fill(const Ref<Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

void Fill(const Ref<Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

void UISetting::HandleFPSChange(float value) {
  Config::SetFPS(value);
  Show(fpsTxt, value);
}

void UISetting::HandleSensitivityChange(float value) {
  Config::SetSensitive(value);
  // The label shows a fifth of the stored value: 25 reads as "5". LoadControlSetting repeats this
  // formula, as it does those of the scope, the friction and the acceleration, so each pair has to
  // change together.
  Show(sensitivityTxt, value * 10 / 50);
}

void UISetting::HandleSensitivityScopeChange(float value) {
  Config::SetSensitiveScope(value);
  // The scope has its own divisor: a stored 25 reads as "10" here.
  Show(sensitivityScopeTxt, value * 10 / 25);
}

void UISetting::HandleSensitivityGyroscopeChange(float value) { Config::SetSensitiveGyroscope(value); }

void UISetting::HandleFrictionChange(float value) {
  Config::SetFriction(value);
  // The default friction of 15 reads as "3".
  Show(frictionTxt, value * 10 / 50);
}

void UISetting::HandleAccelerationMinChange(float value) { Config::SetAccelerationMin(value); }

void UISetting::HandleAccelerationMaxChange(float value) {
  Config::SetAccelerationMax(value);
  // The default of 0.4 reads as "4".
  Show(accelerationMaxTxt, value * 10);
}

void UISetting::HandleMinAimSensChange(float value) { Config::SetMinAimSens(value); }
void UISetting::HandleMaxAimSensChange(float value) { Config::SetMaxAimSens(value); }
void UISetting::HandleMusicChange(float value) { Config::SetMusic(value); }
void UISetting::HandleSoundChange(float value) { Config::SetSoundFX(value); }
void UISetting::HandleFPSSettingChange(bool on) { Config::SetToggleFPSSetting(on); }
// Answers Config's event, linked in Awake, and stores nothing; the player's own switch goes
// through HandleFPSSettingChange.
void UISetting::HandleEnableFPSChange(bool on) { SetShown(fpsObject, on); }
void UISetting::HandleBulletTrailSettingChange(bool on) { Config::SetToggleBulletTrailSetting(on); }
void UISetting::HandleMoveableJoystickChange(bool on) { Config::SetToggleFixedJoystick(on); }
void UISetting::HandleGyroscopeSettingChange(bool on) { Config::SetToggleGyroScopeSetting(on); }
void UISetting::HandleAntiAlisingChange(bool on) { Config::SetAntiAliasing(on); }

void UISetting::HandleAdvanceSettingChange(bool on) {
  Config::SetToggleAdvanceSetting(on);
  ShowAdvanced(on);
}

// The two objects are opposites, so exactly one of them is meant to show for either state.
void UISetting::ShowAdvanced(bool on) {
  SetShown(advanceSettingOnObject, on);
  SetShown(advanceSettingOffObject, !on);
}

void UISetting::LoadControlSetting() {
  const float fps = Config::GETFPS(kDefaultFps);
  if (fpsSlider && ConfigDataHelper::data && ConfigDataHelper::data->BattleConfig) {
    // The limits are set before the value is filled in: a slider that clamps would otherwise cut
    // the value to its old range, for example 90 down to an old maximum of 60.
    if (Ref<Korvane::ConfigData::Models::FPSConfig> range = ConfigDataHelper::data->BattleConfig->FPSConfig) {
      fpsSlider->SetMinValue(static_cast<float>(range->Min));
      // A maximum of 0 counts as not configured and leaves the slider's own maximum in place; the
      // minimum is taken over even when it is 0.
      if (range->Max != 0) fpsSlider->SetMaxValue(static_cast<float>(range->Max));
    }
  }
  Fill(fpsSlider, fps);
  Show(fpsTxt, fps);
  SetShown(fpsObject, Config::ToggleFPSSetting);
  Fill(fpsSetting, Config::ToggleFPSSetting);
  const float aim = Config::GetSensitive(), scope = Config::GetSensitiveScope();
  const float rub = Config::GetFriction(kDefaultFriction), speed = Config::GetAccelerationMax(kDefaultAccelerationMax);
  Fill(sensitivity, aim);
  Show(sensitivityTxt, aim * 10 / 50);
  Fill(sensitivityScope, scope);
  Show(sensitivityScopeTxt, scope * 10 / 25);
  Fill(friction, rub);
  Show(frictionTxt, rub * 10 / 50);
  Fill(accelerationMax, speed);
  Show(accelerationMaxTxt, speed * 10);
  Fill(bulletTrailSetting, Config::ToggleBulletTrailSetting);
  Fill(advanceSetting, Config::ToggleAdvanceSetting);
  Fill(antialiasing, Config::GetActiveAntiAliasing());
  // The gyroscope row only on a device whose gyroscope works.
  const bool gyroscope = Input::GyroEnabled();
  SetShown(gyroscopeObject, gyroscope);
  // With the row hidden, its switch is left as it was.
  if (gyroscope) Fill(gyroscopeSetting, Config::ToggleGyroscopeSetting);
}
