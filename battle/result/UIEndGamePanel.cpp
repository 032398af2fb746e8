// The end screen's code-built layout: the banner and its effects, the time, the map kinds' panels
// (stars and their conditions, the info panel, the rank panel, the tutorial's congratulation), the
// reward rows with the double-reward button beside them, the piggy bank and the ways out. Every
// part lies within 700 of the centre across, so a 4:3 screen shows it whole.
#include <iterator>
#include <string>
#include <utility>

#include "battle/result/UIEndGame.h"
#include "battle/result/UIEndGameItem.h"
#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/UITextContent.h"

namespace {
using T = LayerTemplates;

constexpr int kSortingOrder = 2;
constexpr Color kBackdrop{0.1f, 0.12f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kLoseColour{0.9f, 0.25f, 0.2f, 1};
constexpr Color kButtonColour{0.2f, 0.42f, 0.7f, 1};
constexpr Color kGold{0.95f, 0.76f, 0.2f, 1};
constexpr Color kDim{0.55f, 0.58f, 0.64f, 1};
constexpr Color kPanel{0.16f, 0.19f, 0.25f, 1};
constexpr Color kTick{0.2f, 0.6f, 0.3f, 1};
// The reward rows: each this wide, side by side in the layout the row count spaces.
constexpr float kRowWidth = 180;
constexpr float kRowHeight = 150;
constexpr float kRowsY = 30;

Ref<Text> AddLabel(const Ref<GameObject>& parent, const std::string& name, const Str& text, Vector2 at, Vector2 size,
                   int fontSize, Color colour = kWhite, TextAnchor alignment = TextAnchor::MiddleCenter) {
  Ref<Text> t = T::AddText(parent, name, text);
  T::Place(t->GetGameObject(), at, size);
  T::Style(t, fontSize, colour, alignment);
  return t;
}

Ref<GameObject> AddGroup(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  T::Place(g, at, size);
  g->SetActive(false);
  return g;
}

// A decoration: a coloured shape without text, hidden until its moment.
Ref<GameObject> AddShape(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size,
                         Color colour) {
  Ref<Image> image = T::AddPanel(parent, name, colour);
  T::Place(image->GetGameObject(), at, size);
  image->GetGameObject()->SetActive(false);
  return image->GetGameObject();
}

// A tick: a green mark that says a star condition was met.
Ref<Image> AddTick(const Ref<GameObject>& parent, const std::string& name, Vector2 at, float size) {
  Ref<Image> tick = T::AddPanel(parent, name, kTick);
  T::Place(tick->GetGameObject(), at, {size, size});
  Ref<Text> mark = T::AddText(tick->GetGameObject(), "Mark", Str("\u2713"));
  RectTransform::Of(mark->GetTransform().Get())->Stretch();
  T::Style(mark, static_cast<int>(size * 0.7f), kWhite);
  tick->GetGameObject()->SetActive(false);
  return tick;
}

// The star conditions one under the other, each with its tick on the left; the texts are `labels`.
void AddConditionRows(const Ref<GameObject>& panel, float top, std::vector<Ref<Text>>& labels,
                      std::vector<Ref<Image>>& ticks, const std::string& prefix) {
  for (int i = 0; i < 3; ++i) {
    const float y = top - static_cast<float>(i) * 52;
    ticks.push_back(AddTick(panel, prefix + "Tick" + std::to_string(i), {-290, y}, 40));
    labels.push_back(AddLabel(panel, prefix + "Star" + std::to_string(i), Str(""), {40, y}, {600, 46}, 28, kWhite,
                              TextAnchor::MiddleLeft));
  }
}

// A reward row: its caption over its count, the caption scrolling when it is wider than the row.
Ref<UIEndGameItem> AddRewardRow(const Ref<GameObject>& layout, const std::string& name, const Str& caption) {
  Ref<Image> row = T::AddPanel(layout, name, kPanel);
  RectTransform::Of(row->GetTransform().Get())->SetSizeDelta({kRowWidth, kRowHeight});
  Ref<UIEndGameItem> item = row->GetGameObject()->AddComponent<UIEndGameItem>();
  Ref<GameObject> box = RectTransform::Create("NameBox", row->GetTransform());
  T::Place(box, {0, 45}, {kRowWidth - 16, 40});
  box->AddComponent<RectMask2D>();
  item->ItemName = T::AddText(box, "Name", caption);
  T::Style(item->ItemName, 26, kDim);
  item->ItemName->horizontalOverflow = HorizontalWrapMode::Overflow;
  RectTransform::Of(item->ItemName->GetTransform().Get())->SetSizeDelta({kRowWidth - 16, 40});
  Ref<ContentSizeFitter> fit = item->ItemName->GetGameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  item->ItemCount = AddLabel(row->GetGameObject(), "Value", Str("0"), {0, -20}, {kRowWidth - 10, 70}, 40);
  row->GetGameObject()->SetActive(false);
  return item;
}

Ref<Button> AddWayOut(const Ref<GameObject>& buttons, const std::string& name, const Str& caption, Vector2 at,
                      Vector2 size) {
  Ref<Button> button = T::AddButton(buttons, name, caption);
  T::Place(button->GetGameObject(), at, size);
  button->GetGameObject()->GetComponent<Image>()->color = kButtonColour;
  for (Ref<Text> text : button->GetGameObject()->GetComponentsInChildren<Text>(true)) T::Style(text, 30, kWhite);
  button->GetGameObject()->SetActive(false);
  return button;
}
}  // namespace

Ref<GameObject> UIEndGame::CreatePanel() {
  Ref<GameObject> root = T::Root("UIEndGame");
  Ref<UIEndGame> screen = root->AddComponent<UIEndGame>();
  UIEndGame& s = *screen;
  // Over every canvas of the battle's HUD (the medal column's sorts at 1), which stays up behind it.
  root->GetComponent<::Canvas>()->SetSortingOrder(kSortingOrder);
  // The battle stands still behind the screen; the backdrop keeps it from showing through.
  RectTransform::Of(T::AddPanel(root, "Background", kBackdrop)->GetTransform().Get())->Stretch();
  // All it shows stands on the backdrop in one group, which fades out under the level-up dialog.
  Ref<GameObject> content = RectTransform::Create("Content", root->GetTransform());
  RectTransform::Of(content->GetTransform().Get())->Stretch();
  s.LvupContent = content->AddComponent<CanvasGroup>();

  // Banners behind the title: [0] a victory's (every rank battle's), [1] a defeat's, [2] a normal
  // map's with a star, [3] a rank map's, [4] a boss map's; the victory's sparks [5] to [8]; [9] the
  // end of the reveal, a line over the ways out.
  const std::pair<Vector2, Vector2> vicPlaces[] = {
      {{0, 440}, {1200, 120}}, {{0, 440}, {1200, 120}}, {{0, 372}, {900, 8}},    {{0, 372}, {900, 8}},
      {{0, 372}, {900, 8}},    {{-560, 455}, {50, 50}}, {{-640, 420}, {34, 34}}, {{560, 455}, {50, 50}},
      {{640, 420}, {34, 34}},  {{0, -325}, {1300, 6}}};
  const Color vicColours[] = {{0.3f, 0.26f, 0.1f, 1},
                              {0.32f, 0.1f, 0.1f, 1},
                              kGold,
                              {0.4f, 0.65f, 0.95f, 1},
                              {0.85f, 0.35f, 0.2f, 1},
                              kGold,
                              kGold,
                              kGold,
                              kGold,
                              kGold};
  for (size_t i = 0; i < std::size(vicPlaces); ++i)
    s.Vic.push_back(
        AddShape(content, "Vic" + std::to_string(i), vicPlaces[i].first, vicPlaces[i].second, vicColours[i]));
  // The banners' words share the title's place: one of them is shown at a time.
  for (int i = 0; i < 4; ++i) {
    Str caption = i == 1 ? InGameContent::Win() : i == 3 ? InGameContent::Loser() : Str("");
    s.results.push_back(AddLabel(content, "Result" + std::to_string(i), caption, {0, 440}, {1000, 110}, 72,
                                 i == 3 ? kLoseColour : kWhite));
    s.results.back()->GetGameObject()->SetActive(false);
  }
  // The divider lines: under the title, over the rewards, under them.
  s.Spritelines = {New<UiSprite>(UiSprite{"LineVictory", {}}), New<UiSprite>(UiSprite{"LineDefeat", {}})};
  s.SpriteRewardSources = {New<UiSprite>(UiSprite{"RewardFrameVictory", {}}),
                           New<UiSprite>(UiSprite{"RewardFrameDefeat", {}})};
  for (float y : {390.0f, 125.0f, -85.0f}) {
    Ref<Image> line = T::AddPanel(content, "Line" + std::to_string(s.lines.size()), kDim);
    T::Place(line->GetGameObject(), {0, y}, {1300, 3});
    line->sprite = s.Spritelines[0];
    s.lines.push_back(line);
  }
  // The battle's time under the title, on every map but the tutorial's, its caption going with it.
  s.timeTxt2 = AddLabel(content, "Time", Str(""), {160, 335}, {160, 46}, 34, kWhite, TextAnchor::MiddleLeft);
  AddLabel(s.timeTxt2->GetGameObject(), "Caption", UITextContent::GetI2(Str("ui_endgame_battle_time")), {-260, 0},
           {340, 46}, 30, kDim, TextAnchor::MiddleRight);

  // The map kinds' panels between the title and the rewards.
  for (const char* name : {"TrialOrBoss", "Normal", "StarResult", "Info", "Rank", "TutorialDone"})
    s.groups.push_back(AddGroup(content, name, {0, 0}, {1400, 1080}));
  // [1] the stars earned on the left, each over its place and with the tick of its condition; the
  // info panel opens over them.
  const Ref<UiSprite> starArt = New<UiSprite>(UiSprite{"Star", {}});
  for (int i = 0; i < 3; ++i) {
    const Vector2 at{-500 + static_cast<float>(i) * 125, 225};
    Ref<Image> place = T::AddPanel(s.groups[1], "StarPlace" + std::to_string(i), kPanel);
    T::Place(place->GetGameObject(), at, {105, 105});
    Ref<Image> star = T::AddPanel(s.groups[1], "Star" + std::to_string(i), kGold);
    T::Place(star->GetGameObject(), at, {105, 105});
    star->sprite = starArt;
    star->GetGameObject()->SetActive(false);
    s.starImgs.push_back(star);
    s.ticks3.push_back(AddTick(s.groups[1], "StarTick" + std::to_string(i), at + Vector2{42, -42}, 30));
  }
  // [2] the star conditions with their ticks on the right.
  AddConditionRows(s.groups[2], 277, s.stars, s.ticks, "");
  s.groups[2]->GetTransform().As<RectTransform>()->SetAnchoredPosition({300, 0});
  // [3] the info panel over the stars: the conditions again, each with its tick.
  Ref<Image> info = T::AddPanel(s.groups[3], "Frame", kPanel);
  T::Place(info->GetGameObject(), {-370, 225}, {660, 250});
  AddLabel(s.groups[3], "Title", UITextContent::GetI2(Str("i_information")), {-370, 318}, {620, 44}, 30, kGold);
  std::vector<Ref<Text>> infoLabels;
  Ref<GameObject> infoRows = RectTransform::Create("Rows", s.groups[3]->GetTransform());
  T::Place(infoRows, {-300, 0}, {660, 1080});
  AddConditionRows(infoRows, 262, infoLabels, s.ticks2, "Info");
  for (const Ref<Text>& label : infoLabels) {
    RectTransform::Of(label->GetTransform().Get())->SetSizeDelta({560, 46});
    label->fontSize = 24;
  }
  s.infoStars = std::move(infoLabels);
  // [4] the rank map's: what the ranking asks, and the time it is measured by.
  AddLabel(s.groups[4], "Ranking", UITextContent::GetI2(Str("des_rank")), {0, 270}, {1200, 50}, 32, kWhite);
  s.timeTxt = AddLabel(s.groups[4], "Time", Str(""), {190, 200}, {200, 60}, 48, kGold, TextAnchor::MiddleLeft);
  AddLabel(s.timeTxt->GetGameObject(), "Caption", UITextContent::GetI2(Str("ui_endgame_battle_time")), {-310, 0},
           {400, 60}, 36, kDim, TextAnchor::MiddleRight);
  // [5] the tutorial's congratulation where the stars stand on other maps.
  AddLabel(s.groups[5], "Text", UITextContent::GetI2(Str("ui_endgame_training_done")), {-370, 225}, {620, 80}, 40,
           kGold);

  // The piggy bank between the rewards and the ways out.
  CreatePiggyBank(s, content);

  // The ways out in a row along the bottom, the tutorial's two in the places of next match and
  // main menu; the double-reward button beside the rewards.
  Ref<GameObject> buttons = RectTransform::Create("AllBtn", content->GetTransform());
  RectTransform::Of(buttons->GetTransform().Get())->Stretch();
  s.AllBtn = buttons->AddComponent<CanvasGroup>();
  s.AllBtn->SetAlpha(0);
  const Vector2 wayOut{280, 110};
  s.rematchButton = AddWayOut(buttons, "Rematch", ButtonContent::ReMatch(), {-450, -400}, wayOut);
  s.nextmatchButton = AddWayOut(buttons, "NextMatch", ButtonContent::NextMatch(), {-150, -400}, wayOut);
  // The tutorial's continue plays on into the next battle, as next match does.
  s.mainmenuButton2 = AddWayOut(buttons, "TutorialContinue", ButtonContent::Continue(), {-150, -400}, wayOut);
  s.mainmenuButton = AddWayOut(buttons, "MainMenu", ButtonContent::MainMenu(), {150, -400}, wayOut);
  s.TutorialMainButton = AddWayOut(buttons, "TutorialMainMenu", ButtonContent::MainMenu(), {150, -400}, wayOut);
  s.infoButton = AddWayOut(buttons, "Info", UITextContent::GetI2(Str("i_information")), {450, -400}, wayOut);
  s.admobButton = AddWayOut(buttons, "DoubleReward", Str(""), {405, kRowsY}, {150, 110});
  s.textAdmobDoubleReward = AddLabel(s.admobButton->GetGameObject(), "Caption", Str(""), {0, 0}, {140, 100}, 26);
  s.loadingObj2 = RectTransform::Create("Spinner", s.admobButton->GetTransform());
  T::Place(s.loadingObj2, {0, 0}, {60, 60});
  s.loadingObj2->SetActive(false);

  // The chest tutorial's dimmer over all but the rewards, which stand above it with the buttons.
  s.Dimm = AddShape(content, "Dimm", {0, 0}, {1920, 1080}, Color{0, 0, 0, 0.65f});
  RectTransform::Of(s.Dimm->GetTransform().Get())->Stretch();
  s.RewardParent = RectTransform::Create("RewardParent", content->GetTransform());
  RectTransform::Of(s.RewardParent->GetTransform().Get())->Stretch();
  Ref<GameObject> layout = RectTransform::Create("RewardLayout", s.RewardParent->GetTransform());
  T::Place(layout, {0, kRowsY}, {820, kRowHeight});
  s.rewardLayout = layout->AddComponent<HorizontalLayoutGroup>();
  s.rewardLayout->childAlignment = TextAnchor::MiddleCenter;
  const Str captions[] = {UITextContent::GetI2(Str("ui_shop_tab_cash")), UITextContent::GetI2(Str("ui_shop_tab_exp")),
                          UITextContent::GetI2(Str("ui_endgame_rank_points")), Str("")};
  const char* rowNames[] = {"RewardCash", "RewardExp", "RewardRankPoint", "RewardChest"};
  for (size_t i = 0; i < std::size(rowNames); ++i) {
    Ref<UIEndGameItem> row = AddRewardRow(layout, rowNames[i], captions[i]);
    Ref<Image> frame = row->GetGameObject()->GetComponent<Image>();
    frame->sprite = s.SpriteRewardSources[0];
    s.rewardBaseImgs.push_back(frame);
    if (i < 3) {
      s.rewards.push_back(row->ItemCount);
    } else {
      // The chest row shows the chest's icon and its name in place of a count.
      row->ItemCount->GetGameObject()->SetActive(false);
      Ref<GameObject> icon = RectTransform::Create("RewardIcon", row->GetTransform());
      T::Place(icon, {0, -20}, {80, 80});
      s.rewardIcon = icon->AddComponent<Image>();
      row->ItemIcon = s.rewardIcon;
      s.chestName = row->ItemName;
    }
  }
  // The cash row's effect while the doubled cash counts up.
  Ref<GameObject> efx = AddShape(s.rewardBaseImgs[0]->GetGameObject(), "Efx_x2", {0, 0}, {kRowWidth, kRowHeight},
                                 Color{kGold.r, kGold.g, kGold.b, 0.25f});
  Ref<AudioSource> tick = efx->AddComponent<AudioSource>();
  tick->SetPlayOnAwake(false);
  tick->SetLoop(true);
  tick->SetClip(std::make_shared<AudioClip>("CountUp", 0.1f));
  s.Efx_x2.push_back(efx);

  s.winLoseAudioSource = root->AddComponent<AudioSource>();
  // Enabled by the hub once the battle is over.
  root->SetActive(false);
  return root;
}
