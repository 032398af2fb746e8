#pragma once
// The skill-info panel of the weapon-parts screen: one name line per weapon skill with the medals
// that unlock it in PvP and in PvE, a description line with the skill's effect values, and a
// marker that is bright when the shown weapon has the skill and faded when it does not.
#include <vector>

#include "config/gen/Forward.h"
#include "engine/ui/Ui.h"
#include "framework/VMF_Component.h"

class C_SkillInfo : public VMF_UIComponent {
 public:
  // The skills listed, in skill-type order from Head (1) to Wall (11).
  static constexpr int kSkills = 11;
  static constexpr float kFaded = 0.3f;
  std::vector<Ref<Text>> skillNameTxt;
  std::vector<Ref<Text>> skillDesTxt;
  std::vector<Ref<CanvasGroup>> skillTypes;

  // Marks the skills the weapon has (none without a weapon or its skill list).
  void ShowItem(const Ref<Korvane::ConfigData::Models::Weapon>& weapon);
  static void SetActive(const Ref<CanvasGroup>& obj, bool value);
  // Fills the name and description lines from the PvP and PvE skill configurations; a line whose
  // data is missing keeps its text.
  void Init();

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override {}
};
