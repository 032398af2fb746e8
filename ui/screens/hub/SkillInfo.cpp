/*
 * Fills a panel that lists weapon skills, with a name, a description and a marker for each. A
 * static table holds one row per skill: where its texts come from, how its medals are worded, and
 * a callback that takes the description's numbers from the skill's effect. Init walks the table
 * against the PvP and PvE configurations and writes the texts. ShowItem only brightens or dims the
 * markers for one weapon, so the two may run in either order. Both work by position: table row i,
 * text entry i and marker i stand for the skill with value i + 1.
 */
#include "ui/screens/hub/SkillInfo.h"

#include <algorithm>
#include <functional>
#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/ConfigDataHelper.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

namespace {

namespace M = Korvane::ConfigData::Models;
using SkillType = Korvane::ConfigData::Enums::SkillType;
using MedalType = Korvane::ConfigData::Enums::MedalType;

// The first level of a skill in a configuration, or none.
Ref<M::WeaponSkillRequire> Level(const Ref<M::WeaponSkillConfig>& config, SkillType type) {
  if (!config || !config->SkillConfigs) return nullptr;
  List<Ref<M::WeaponSkillRequire>> levels;
  // A skill may be missing, mapped to a null list or mapped to an empty one; these end in null
  // alike, so front() is not asked of an empty list.
  if (!config->SkillConfigs->TryGetValue(type, levels) || !levels || levels->empty()) return nullptr;
  return levels->front();
}

// The first effect of a skill's first PvP level, or none.
Ref<M::SkillEffect> Effect(const Ref<M::WeaponSkillRequire>& level) {
  return level && level->SkillEffects && !level->SkillEffects->empty() ? level->SkillEffects->front() : nullptr;
}

// Gives the member's declared identifier, not a translated caption. A value outside the member
// table comes back as its decimal digits.
std::string MedalName(MedalType medal) {
  for (const ser::EnumMember& m : ser::EnumInfo<MedalType>::members)
    if (m.value == static_cast<int64_t>(medal)) return m.name;
  return std::to_string(static_cast<int>(medal));
}

// The count and medal of a level's first requirement; none without one.
bool Requirement(const Ref<M::WeaponSkillRequire>& level, int32_t& count, std::string& medal) {
  if (!level || !level->Requires || level->Requires->Count() == 0) return false;
  bool found = false;
  // The callback returns nothing that could end the walk, so `found` turns the later entries into
  // no-ops. Which entry is first is up to the map's own order.
  level->Requires->ForEachEntry([&](MedalType key, int32_t value) {
    if (found) return;
    found = true;
    count = value;
    medal = MedalName(key);
  });
  return found;
}

// Builds the arguments in place: a braced list would copy each argument's variant, whose text
// alternative g++ at -O3 cannot prove unused and warns about.
template <class... T>
void Set(std::vector<FormatArg>& args, T... values) {
  args.clear();
  args.reserve(sizeof...(T));
  (args.emplace_back(values), ...);
}

// A row of the skill table. The two texts are kept as function pointers, so they are looked up
// when Init runs and not when the static table is built.
struct Line {
  SkillType type;
  Str (*name)();
  Str (*description)();
  // The name's {1} to {4}: the medals of PvP and PvE, a fixed medal name, or a fixed phrase.
  enum { Medals, Revenger, Phrase } kind;
  const char* phrase;
  // The description's arguments; false when the configuration lacks their data.
  std::function<bool(const Ref<M::SkillEffect>&, const Ref<M::WeaponSkillConfig>&, std::vector<FormatArg>&)> args;
};

const std::vector<Line>& Lines() {
  using A = std::vector<FormatArg>;
  using E = const Ref<M::SkillEffect>&;
  using C = const Ref<M::WeaponSkillConfig>&;
  static const std::vector<Line> lines{
      {SkillType::Head, &InGameContent::SkillHeadShot, &InGameContent::SkillHeadShotDes, Line::Medals, nullptr,
       [](E e, C, A& a) {
         Set(a, e->DamageScale);
         return true;
       }},
      {SkillType::Eye, &InGameContent::SkillEyeShot, &InGameContent::SkillEyeShotDes, Line::Medals, nullptr,
       [](E e, C, A& a) {
         Set(a, e->ReloadTime, e->Time);
         return true;
       }},
      {SkillType::Bird, &InGameContent::SkillBirdShot, &InGameContent::SkillBirdShotDes, Line::Medals, nullptr,
       [](E e, C, A& a) {
         Set(a, e->AmmoBonus);
         return true;
       }},
      {SkillType::Heart, &InGameContent::SkillHeartShot, &InGameContent::SkillHeartShotDes, Line::Medals, nullptr,
       [](E e, C, A& a) {
         Set(a, e->HealthBonus, e->Time);
         return true;
       }},
      {SkillType::Revenger, &InGameContent::SkillRevenger, &InGameContent::SkillRevengerDes, Line::Revenger, nullptr,
       [](E e, C, A& a) {
         // The nested block is optional in the data. False makes Init skip the whole row, so its
         // name line stays unchanged too.
         if (!e->SkillExplosion) return false;
         Set(a, e->SkillExplosion->Scale, e->SkillExplosion->Ammo);
         return true;
       }},
      {SkillType::Multi, &InGameContent::SkillKill, &InGameContent::SkillKillDes, Line::Phrase, "Multi kill ",
       [](E e, C, A& a) {
         if (!e->SkillPoison) return false;
         Set(a, e->SkillPoison->Health, e->SkillPoison->Time);
         return true;
       }},
      {SkillType::Top1, &InGameContent::SkillTop1, &InGameContent::SkillTop1Des, Line::Phrase, "Top 1 killed",
       [](E e, C pvp, A& a) {
         if (!e->SkillSlow) return false;
         // Level() is dereferenced without a test because Init has already drawn `e` from this
         // same level. The type named here must therefore stay the row's own.
         Set(a, Level(pvp, SkillType::Top1)->Amount, e->SkillSlow->Time);
         return true;
       }},
      {SkillType::Top2, &InGameContent::SkillTop2, &InGameContent::SkillTop2Des, Line::Phrase, "Top 2 killed",
       [](E e, C pvp, A& a) {
         if (!e->SkillSlow) return false;
         // A Down of 0.75 is passed as (1 - 0.75) * 100 = 25, a percentage.
         Set(a, Level(pvp, SkillType::Top2)->Amount, (1 - e->SkillSlow->Down) * 100, e->SkillSlow->Time);
         return true;
       }},
      {SkillType::Top3, &InGameContent::SkillTop3, &InGameContent::SkillTop3Des, Line::Phrase, "Top 3 killed",
       [](E e, C pvp, A& a) {
         Set(a, Level(pvp, SkillType::Top3)->Amount, e->Time);
         return true;
       }},
      {SkillType::Hit3, &InGameContent::SkillHit3, &InGameContent::SkillHit3Des, Line::Medals, nullptr,
       [](E e, C, A& a) {
         Set(a, e->DamageScale);
         return true;
       }},
      {SkillType::Wall, &InGameContent::SkillWall, &InGameContent::SkillWallDes, Line::Phrase, "Wallshot kill",
       [](E e, C, A& a) {
         Set(a, e->Time);
         return true;
       }},
  };
  return lines;
}

}  // namespace

void C_SkillInfo::SetActive(const Ref<CanvasGroup>& obj, bool value) {
  if (obj) obj->SetAlpha(value ? 1.0f : kFaded);
}

void C_SkillInfo::ShowItem(const Ref<M::Weapon>& weapon) {
  if (skillTypes.empty()) return;
  const size_t n = std::min<size_t>(skillTypes.size(), kSkills);
  for (size_t i = 0; i < n; ++i) {
    // Skill values start at 1 and list positions at 0: marker 0 is Head (1), marker 10 is Wall
    // (11).
    const auto type = static_cast<SkillType>(i + 1);
    const bool has =
        weapon && weapon->SkillTypes &&
        std::find(weapon->SkillTypes->begin(), weapon->SkillTypes->end(), type) != weapon->SkillTypes->end();
    SetActive(skillTypes[i], has);
  }
}

void C_SkillInfo::Init() {
  const Ref<M::WeaponSkillConfig> pvp = ConfigDataHelper::GetPVPWeaponSkillConfig();
  const Ref<M::WeaponSkillConfig> pve = ConfigDataHelper::GetPVEWeaponSkillConfig();
  const std::vector<Line>& lines = Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    const Ref<M::WeaponSkillRequire> pvpLevel = Level(pvp, line.type), pveLevel = Level(pve, line.type);
    const Ref<M::SkillEffect> effect = Effect(pvpLevel);
    if (!effect) continue;
    std::vector<FormatArg> name{FormatArg(line.name())};
    if (line.kind == Line::Phrase) {
      // The name format takes a count and a medal for PvP, then the same pair for PvE. A phrase
      // has no count, so it goes into the first place of both pairs.
      name.insert(name.end(), {FormatArg(line.phrase), FormatArg(""), FormatArg(line.phrase), FormatArg("")});
    } else {
      int32_t pvpCount = 0, pveCount = 0;
      std::string pvpMedal, pveMedal;
      // Both modes must supply a requirement; a skill with only a PvP one is skipped before either
      // of its lines is written.
      if (!Requirement(pvpLevel, pvpCount, pvpMedal) || !Requirement(pveLevel, pveCount, pveMedal)) continue;
      // The counts still come from the configuration; only the medal names are replaced.
      if (line.kind == Line::Revenger) pvpMedal = pveMedal = "Revenger";
      name.insert(name.end(), {FormatArg(pvpCount), FormatArg(pvpMedal), FormatArg(pveCount), FormatArg(pveMedal)});
    }
    std::vector<FormatArg> description;
    if (!line.args(effect, pvp, description)) continue;
    if (i < skillNameTxt.size() && skillNameTxt[i])
      skillNameTxt[i]->SetText(UITextContent::StringFormat(InGameContent::SkillNameFormat(), name));
    if (i < skillDesTxt.size() && skillDesTxt[i])
      skillDesTxt[i]->SetText(UITextContent::StringFormat(line.description(), description));
  }
}
