/*
 * Shows a badge for a medal: it picks the pictures, sounds and animation numbers of the grade,
 * writes the bonuses on the badge and books them with the battle's medal manager. One table,
 * kGrades, ties a grade to its place in the resource lists, so table and lists have to stay in
 * step. The achievement manager calls in through two sockets linked in Start. ShowMedal also
 * notifies the listeners of KillMarkShow, while ShowMedalQueue goes straight to Show, which uses
 * the badge nodes in turn.
 */
#include "battle/hud/UIKillmarkManager.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/CodeBuiltRects.h"
#include "battle/flow/KillMarkNotice.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/hud/AchievementManager.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "framework/Delegate.h"

using VelmorFW::EventDriven::Bind;
namespace E = Korvane::ConfigData::Enums;

namespace {
using MedalType = E::MedalType;

// The medal column's listener on the scene's badge notice.
class KillMarks final : public KillMarkNotice {
 public:
  // False means that there is no manager and nothing was linked or unlinked.
  bool Link(const VelmorFW::EventDriven::TED_VoidMessage<>::Listener& listener, bool link) override {
    Ref<UIKillmarkManager> marks = UIKillmarkManager::Instance();
    if (!marks) return false;
    if (link)
      marks->KillMarkShow.AddListener(listener);
    else
      marks->KillMarkShow.RemoveListener(listener);
    return true;
  }
};
// Served from the program's start: a program that has the badges links this file.
[[maybe_unused]] const bool g_served = (KillMarkNotice::Install(std::make_shared<KillMarks>()), true);

// The grade table: resource slot, wing slot (-1 none) and the two animation numbers.
struct Grade {
  MedalType medal;
  int slot, wing, hh, type;
};
// The rows run from the best grade down while the slots count up, so slot s belongs to row 4 - s;
// CreatePanel relies on this. Great, for example, takes entry 2 of the lists and wing 0, and
// animates with hh 3 and type 1.
constexpr Grade kGrades[] = {{MedalType::Perfect, 4, 2, 5, 2},
                             {MedalType::Excellent, 3, 1, 4, 1},
                             {MedalType::Great, 2, 0, 3, 1},
                             {MedalType::Welldone, 1, -1, 2, 0},
                             {MedalType::Goodjob, 0, -1, 1, 0}};

// A medal outside the five grades gives null, which the callers turn into no sprite, the number 0
// or silence.
const Grade* GradeOf(MedalType t) {
  for (const Grade& g : kGrades)
    if (g.medal == t) return &g;
  return nullptr;
}

template <class T>
T At(const std::vector<T>& list, int index) {
  // An index outside the list, such as the wing slot -1 of Welldone and Goodjob, gives an empty
  // value, not a read out of bounds.
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : T();
}

const char* GradeName(MedalType t) {
  switch (t) {
    case MedalType::Perfect:
      return "Perfect";
    case MedalType::Excellent:
      return "Excellent";
    case MedalType::Great:
      return "Great";
    case MedalType::Welldone:
      return "Welldone";
    case MedalType::Goodjob:
      return "Goodjob";
    default:
      return "None";
  }
}

void SetSprite(const Ref<Image>& image, const Ref<UiSprite>& sprite) {
  if (!image) return;
  // Without a sprite the image keeps the picture it had. The colour returns to opaque white either
  // way, which removes any tint or fade left on a reused image.
  if (sprite) image->sprite = sprite;
  image->color = Color(1, 1, 1, 1);
}

// Writes an amount and shows its sub-panel only when the unscaled amount is not 0.
void SetBonus(const Ref<Text>& text, int32_t shown, int32_t amount) {
  if (!text) return;
  text->SetText(Str(std::to_string(shown)));
  if (Ref<Transform> panel = text->GetTransform()->Parent()) panel->GetGameObject()->SetActive(amount != 0);
}

bool Tutorial() {
  // Missing player data counts as no tutorial, so it does not stop the rewards from being booked.
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && p->IsTutorialMode();
}

Ref<Image> AddImage(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Vector2 size) {
  Ref<Image> image = code_built::MakeRect(name, parent, at, size)->AddComponent<Image>();
  image->raycastTarget = false;
  return image;
}

// A text inside a sub-panel of its own.
Ref<Text> AddBonus(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  // SetBonus switches the text's parent on and off, so each amount needs a panel that holds
  // nothing else. Directly under the medal node, an amount of 0 would hide the whole badge.
  Ref<GameObject> panel = code_built::MakeRect(name, parent, at, {120, 30});
  return code_built::Caption("Amount", panel, {0, 0}, {120, 30}, Str("0"));
}
}  // namespace

// These names must match the parameters CreatePanel adds to the controller, since Show addresses
// them only by hash.
UIKillmarkManager::UIKillmarkManager()
    : hh(Animator::StringToHash("hh")),
      type(Animator::StringToHash("type")),
      replay(Animator::StringToHash("replay")) {}

Ref<UIKillmarkManager> UIKillmarkManager::Instance() {
  // The search covers a call that comes before Awake has stored the instance. The result can still
  // be null, so callers have to check it.
  if (!_instance) _instance = FindObjectOfType<UIKillmarkManager>();
  return _instance;
}

void UIKillmarkManager::Awake() { _instance = GetComponent<UIKillmarkManager>(); }

// The achievement manager hands its badges to this layer.
void UIKillmarkManager::Start() {
  Ref<AchievementManager> achievements = AchievementManager::Instance();
  // Without an achievement manager linked_ stays false, and OnDestroy then leaves the sockets
  // alone.
  if (!achievements) return;
  Ref<UIKillmarkManager> self = GetComponent<UIKillmarkManager>();
  achievements->SocketI_DisableAllMedal.Register(Bind<&UIKillmarkManager::DisableAllMedal>(self));
  achievements->SocketI_ShowMedal.Register(Bind<&UIKillmarkManager::ShowMedal>(self));
  linked_ = true;
}

void UIKillmarkManager::OnDestroy() {
  if (linked_) {
    if (Ref<AchievementManager> achievements = AchievementManager::Instance()) {
      achievements->SocketI_DisableAllMedal.UnRegister();
      achievements->SocketI_ShowMedal.UnRegister();
    }
    linked_ = false;
  }
  // Another manager may have stored itself here in its own Awake, so the entry is cleared only if
  // it is this one.
  if (_instance.Get() == this) _instance = nullptr;
}

Ref<GameObject> UIKillmarkManager::CreatePanel() {
  Ref<GameObject> root = RectTransform::Create("UIKillmarkManager");
  Ref<UIKillmarkManager> marks = root->AddComponent<UIKillmarkManager>();
  marks->uiKillMarkCanvasGroup = root->AddComponent<CanvasGroup>();
  for (int slot = 0; slot < 5; ++slot) {
    // Slot 0 takes row 4, Goodjob, and slot 4 takes row 0, Perfect. All five lists are filled in
    // the same pass, so one slot number fits each of them.
    const std::string grade = GradeName(kGrades[4 - slot].medal);
    marks->iconFxs.push_back(New<UiSprite>(UiSprite{"fx_" + grade, {256, 256}}));
    marks->iconSources.push_back(New<UiSprite>(UiSprite{"medal_" + grade, {200, 200}}));
    marks->textSources.push_back(New<UiSprite>(UiSprite{"text_" + grade, {300, 80}}));
    marks->audioClips.push_back(std::make_shared<AudioClip>("medal_" + grade, 1.5f));
    marks->voiceAudioClips.push_back(std::make_shared<AudioClip>("voice_" + grade, 1.2f));
  }
  for (int wing = 0; wing < 3; ++wing)
    marks->wingSources.push_back(New<UiSprite>(UiSprite{"wing_" + std::to_string(wing), {120, 200}}));
  auto controller = std::make_shared<AnimatorController>("Killmark");
  controller->AddInt("hh");
  controller->AddInt("type");
  controller->AddTrigger("replay");
  for (int i = 0; i < 2; ++i) {
    Ref<GameObject> node = code_built::MakeRect("Medal" + std::to_string(i), root, {0, 120}, {400, 300});
    node->AddComponent<Animator>()->SetRuntimeController(controller);
    UIMedal medal;
    medal.RectTransform = node->GetTransform();
    medal.ImageFx = AddImage("Fx", node, {0, 0}, {256, 256});
    medal.ImageMedal = AddImage("Medal", node, {0, 0}, {200, 200});
    medal.Image2Medal = AddImage("Text", node, {0, -90}, {300, 80});
    medal.TextCashBonus = AddBonus("Cash", node, {-130, -140});
    medal.TextExpBonus = AddBonus("Exp", node, {0, -140});
    medal.TextRankBonus = AddBonus("Rank", node, {130, -140});
    medal.WingImgs = {AddImage("WingLeft", node, {-160, 0}, {120, 200}),
                      AddImage("WingRight", node, {160, 0}, {120, 200})};
    // The nodes start hidden; Show switches on the one it uses, and DisableAllMedal switches both
    // off.
    node->SetActive(false);
    marks->uiMedals.push_back(medal);
  }
  marks->soundSource = GameObject::Create("Sound", root->GetTransform())->AddComponent<AudioSource>();
  marks->voiceSource = GameObject::Create("Voice", root->GetTransform())->AddComponent<AudioSource>();
  for (const Ref<AudioSource>& source : {marks->soundSource, marks->voiceSource}) source->SetPlayOnAwake(false);
  return root;
}

void UIKillmarkManager::ShowMedal(MedalType t) {
  // Sent before Show and without a condition, so listeners hear of the medal even when Show
  // returns early for lack of pictures.
  KillMarkShow.Publish();
  Show(t);
}

void UIKillmarkManager::ShowMedalQueue(MedalType t) { Show(t); }

void UIKillmarkManager::DisableAllMedal() {
  for (size_t i = 0; i < 2 && i < uiMedals.size(); ++i)
    if (uiMedals[i].RectTransform) uiMedals[i].RectTransform->GetGameObject()->SetActive(false);
}

void UIKillmarkManager::ShowAlpha(float alpha) {
  if (uiKillMarkCanvasGroup) uiKillMarkCanvasGroup->SetAlpha(alpha);
}

Ref<UiSprite> UIKillmarkManager::GetMedalFxByType(MedalType t) const {
  const Grade* g = GradeOf(t);
  return g ? At(iconFxs, g->slot) : nullptr;
}
Ref<UiSprite> UIKillmarkManager::GetMedalSymbolByType(MedalType t) const {
  const Grade* g = GradeOf(t);
  return g ? At(iconSources, g->slot) : nullptr;
}
Ref<UiSprite> UIKillmarkManager::GetMedalTextByType(MedalType t) const {
  const Grade* g = GradeOf(t);
  return g ? At(textSources, g->slot) : nullptr;
}
Ref<UiSprite> UIKillmarkManager::GetWingSpriteByMedalType(MedalType t) const {
  const Grade* g = GradeOf(t);
  return g ? At(wingSources, g->wing) : nullptr;
}
int32_t UIKillmarkManager::GetHHByMedal(MedalType t) {
  const Grade* g = GradeOf(t);
  return g ? g->hh : 0;
}
int32_t UIKillmarkManager::GetTypeByMedal(MedalType t) {
  const Grade* g = GradeOf(t);
  return g ? g->type : 0;
}

void UIKillmarkManager::PlaySoundByMedalType(MedalType t) {
  const Grade* g = GradeOf(t);
  if (!soundSource || !g) return;
  if (AudioClipRef clip = At(audioClips, g->slot)) soundSource->PlayOneShot(clip, 1);
}

void UIKillmarkManager::PlayVoiceByMedalType(MedalType t) {
  const Grade* g = GradeOf(t);
  if (!voiceSource || !g) return;
  if (AudioClipRef clip = At(voiceAudioClips, g->slot)) voiceSource->PlayOneShot(clip, 1);
}

void UIKillmarkManager::Show(MedalType t) {
  // Without its player or its images the badge is not shown and earns nothing.
  if (!soundSource || textSources.empty() || iconSources.empty() || iconFxs.empty() || uiMedals.empty()) return;
  if (ShowDebug) Debug::Log(std::string("<color=magenta>Showing medal ") + GradeName(t) + "</color>");
  // With two nodes the badges go to 0, 1, 0, 1 and so on, so a third badge takes over the first
  // one's node even if that is still playing.
  UIMedal& medal = uiMedals[static_cast<size_t>(uiMedalIndex) % uiMedals.size()];
  ++uiMedalIndex;
  if (medal.RectTransform) {
    medal.RectTransform->GetGameObject()->SetActive(true);
    medal.RectTransform->SetLocalPosition({0, 0, 0});
  }
  SetSprite(medal.ImageFx, GetMedalFxByType(t));
  SetSprite(medal.ImageMedal, GetMedalSymbolByType(t));
  SetSprite(medal.Image2Medal, GetMedalTextByType(t));
  if (medal.WingImgs.size() == 2) {
    // Assigned directly and not through SetSprite: Welldone and Goodjob have no wings, and their
    // null has to replace the wings an earlier Great badge left on this node.
    const Ref<UiSprite> wing = GetWingSpriteByMedalType(t);
    for (const Ref<Image>& image : medal.WingImgs)
      if (image) image->sprite = wing;
  }
  const int32_t cash = ConfigDataHelper::GetCashRewardByMedalType(t);
  const int32_t exp = ConfigDataHelper::GetExpRewardByMedalType(t);
  const int32_t rank = ConfigDataHelper::GetRankpointRewardByMedalType(t);
  Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance();
  float scale = medals ? medals->GetScale() : 1.0f;
  // Without a medal manager the scale is 1, and offline it is halved. Cash 5 at scale 1 offline is
  // 2.5, which rounds up to 3 on the badge. The rank bonus is shown unscaled.
  if (ConfigDataHelper::NoInternet()) scale /= 2;
  SetBonus(medal.TextCashBonus, TruncToInt32(std::ceil(scale * static_cast<float>(cash))), cash);
  SetBonus(medal.TextExpBonus, TruncToInt32(std::ceil(scale * static_cast<float>(exp))), exp);
  SetBonus(medal.TextRankBonus, rank, rank);
  medal.BirthTime = Time::TimeSinceStart();
  if (medal.RectTransform)
    if (Ref<Animator> animator = medal.RectTransform->GetGameObject()->GetComponent<Animator>()) {
      // Both numbers are set before the trigger, so the animation it starts already sees the new
      // grade.
      animator->SetInteger(hh, GetHHByMedal(t));
      animator->SetInteger(type, GetTypeByMedal(t));
      animator->SetTrigger(replay);
    }
  PlaySoundByMedalType(t);
  PlayVoiceByMedalType(t);
  // The replay scale is applied to the booked amounts at the end of the battle.
  if (Tutorial() || !medals) return;
  // The unscaled amounts are booked: 5 in the example above, not the 3 on the badge. In the
  // tutorial the badge has been shown and heard by now, but nothing is booked.
  if (cash != 0) medals->AddFarmCash(cash);
  if (exp != 0) medals->AddFarmExp(exp);
  if (rank != 0) medals->AddFarmRankPoint(rank);
}
