#include "battle/result/UIStarInfo.h"

#include <algorithm>
#include <string>

#include "battle/ButtonClicks.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/pool/ObjectPool.h"
#include "battle/result/C_UIFlareImg.h"
#include "battle/result/C_UIKillBot.h"
#include "battle/result/MainModeMessages.h"
#include "battle/result/PlayerStats.h"
#include "battle/result/UITargetIndicator.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::TED_CallMessage;

namespace {
// A tick filled above this counts as won, which spares the comparisons an exact 1.
constexpr float kFull = 0.95f;
// The panel's template: below the top bar's right-hand buttons, a column for the ticks.
constexpr float kDockTop = 300, kPanelWidth = 360, kFrameHeight = 100, kTickColumn = 56, kTickSize = 36,
                kButtonSize = 56;
constexpr const char* kCounter = " ({0}/{1})";

// The leading space lets it be joined straight to a line's text: a count of 2 out of 5 gives "
// (2/5)".
Str Counter(int32_t count, int32_t required) { return UITextContent::StringFormat(Str(kCounter), {count, required}); }

// Texts joined as the lines show them (a null text counts as empty).
Str Join(const Str& a, const Str& b) { return Str(a.ValueOr("") + b.ValueOr("")); }

Ref<Netwrok::GameClient> Client() { return Netwrok::GameClient::Instance(); }

// The (line, amount) of the first configured condition among `ids`; (-1, -1) without one.
std::pair<int32_t, int32_t> LineOf(std::initializer_list<int32_t> ids) {
  // Without a client the line is -1, which LineValid and SetTick turn away, so callers need no
  // test of their own for it.
  Ref<Netwrok::GameClient> client = Client();
  return client ? client->GetStarIndex(std::vector<int32_t>(ids)) : std::pair<int32_t, int32_t>{-1, -1};
}
std::pair<int32_t, int32_t> LineOfRange(int32_t first, int32_t last) {
  std::vector<int32_t> ids;
  // Both ends are included: 47 to 51 asks for five conditions.
  for (int32_t id = first; id <= last; ++id) ids.push_back(id);
  Ref<Netwrok::GameClient> client = Client();
  return client ? client->GetStarIndex(ids) : std::pair<int32_t, int32_t>{-1, -1};
}

// Table 1 holds the enemies counted by gun, table 2 those counted by explosion; the flag picks
// between them throughout.
Map<int32_t, int32_t> KillTable(bool byGun) {
  Ref<Netwrok::GameClient> client = Client();
  if (!client) return nullptr;
  return byGun ? client->GetBotKilled1() : client->GetBotKilled2();
}
bool TableEmpty(bool byGun) {
  Map<int32_t, int32_t> table = KillTable(byGun);
  return !table || table->Empty();
}
// The first key stands for the whole table: the kill line and the notice name only this enemy. 0
// means there is none.
int32_t FirstEnemyId(bool byGun) {
  Map<int32_t, int32_t> table = KillTable(byGun);
  if (!table) return 0;
  for (auto e : *table) return e.Key;
  return 0;
}

// A type or an amount of 0 means that no medal condition is set.
bool MedalConditionSet() {
  Ref<Netwrok::GameClient> client = Client();
  return client && client->GetAchievementType() != 0 && client->GetAchievementAmount() != 0;
}

void SetShown(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}
}  // namespace

Ref<GameObject> UIStarInfo::CreatePanel() {
  using T = LayerTemplates;
  // Its own canvas over the screen: the marks' layer covers it, the panel docks at its right edge.
  Ref<GameObject> root = T::Root("UIStarInfo");
  Ref<UIStarInfo> info = root->AddComponent<UIStarInfo>();
  // The panel's parent has its pivot on the screen's right edge, below the weapon switch, so the
  // panel's local x is its distance from that edge.
  Ref<GameObject> dock = RectTransform::Create("Dock", root->GetTransform());
  RectTransform* dockRect = RectTransform::Of(dock->GetTransform().Get());
  dockRect->SetAnchors({1, 1}, {1, 1});
  dockRect->SetPivot({1, 1});
  dockRect->SetAnchoredPosition({0, -kDockTop});
  info->Panel = RectTransform::Create("Panel", dock->GetTransform());
  RectTransform* panel = RectTransform::Of(info->Panel->GetTransform().Get());
  panel->SetPivot({1, 1});
  panel->SetSizeDelta({kPanelWidth, kFrameHeight});
  // Despite its name this is the closed position: HandleCloseBtnClicked slides the panel back to
  // it.
  info->Panel->GetTransform()->SetLocalPosition({info->openQuestPanelPosition, 0, 0});
  // The frame behind the lines: at least its template height, taller with the lines.
  Ref<Image> frame = T::AddPanel(info->Panel, "Frame", Color(0.08f, 0.1f, 0.14f, 0.8f));
  // Keeps the frame out of the vertical layout, which would otherwise stack it as one more line.
  frame->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* frameRect = RectTransform::Of(frame->GetTransform().Get());
  frameRect->SetAnchors({0, 1}, {1, 1});
  frameRect->SetPivot({0.5f, 1});
  frameRect->SetSizeDelta({0, kFrameHeight});
  info->uiEnemyRemaining = frame->GetTransform().As<RectTransform>();
  // Lines one under the other, each as high as its text wraps in the panel's width.
  info->layoutGroup = info->Panel->AddComponent<VerticalLayoutGroup>();
  info->layoutGroup->padding = {kTickColumn, 16, 14, 14};
  info->layoutGroup->spacing = 10;
  info->layoutGroup->childControlHeight = true;
  // 360 less the 56 of the tick column and the 16 of the right padding leaves 288 for the text.
  const float textWidth = kPanelWidth - kTickColumn - 16;
  for (size_t i = 0; i < 3; ++i) {
    Ref<Text> text = T::AddText(info->Panel, "Line" + std::to_string(i), Str(""));
    T::Style(text, 24, Color::White(), TextAnchor::MiddleLeft);
    text->raycastTarget = false;
    RectTransform::Of(text->GetTransform().Get())->SetSizeDelta({textWidth, 30});
    info->stars[i] = text;
    // The tick in the column left of the text; a flying star lands on its place in the line.
    const Vector2 tickAt{-textWidth / 2 - kTickColumn / 2, 0};
    Ref<Image> back = T::AddPanel(text->GetGameObject(), "TickBack", Color(0.3f, 0.3f, 0.3f, 1));
    T::Place(back->GetGameObject(), tickAt, {kTickSize, kTickSize});
    info->ticks[i] = T::AddPanel(text->GetGameObject(), "Tick", Color(0.98f, 0.78f, 0.16f, 1));
    T::Place(info->ticks[i]->GetGameObject(), tickAt, {kTickSize, kTickSize});
    info->ticks[i]->SetFillAmount(0);
    Ref<Image> fail = T::AddPanel(text->GetGameObject(), "Fail", Color(0.85f, 0.2f, 0.2f, 1));
    T::Place(fail->GetGameObject(), tickAt, {kTickSize / 2, kTickSize / 2});
    info->fails[i] = fail->GetGameObject();
    info->fails[i]->SetActive(false);
    // The line's own transform is the target group of a flying star, since the tick's position is
    // given within it.
    info->starGroups[i] = text->GetTransform();
  }
  // The open tab on the screen's edge, the close button hanging left of the panel's top.
  info->openBtn.push_back(T::AddButton(dock, "OpenButton", Str("")));
  RectTransform* open = RectTransform::Of(info->openBtn.back()->GetTransform().Get());
  open->SetPivot({1, 1});
  open->SetSizeDelta({kButtonSize, kButtonSize});
  info->closeBtn.push_back(T::AddButton(info->Panel, "CloseButton", Str("")));
  RectTransform* close = RectTransform::Of(info->closeBtn.back()->GetTransform().Get());
  close->SetAnchors({0, 1}, {0, 1});
  close->SetPivot({1, 1});
  close->SetSizeDelta({kButtonSize, kButtonSize});
  close->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  // The panel starts closed, so only the open button shows; SlideDone swaps the two buttons.
  info->closeBtn.back()->GetGameObject()->SetActive(false);
  Ref<Image> border = T::AddPanel(dock, "BorderOpen", Color(0.98f, 0.78f, 0.16f, 1));
  RectTransform* borderRect = RectTransform::Of(border->GetTransform().Get());
  borderRect->SetPivot({1, 1});
  borderRect->SetSizeDelta({6, kFrameHeight});
  info->BoderOpen = border->GetGameObject();
  Ref<GameObject> marks = RectTransform::Create("StarMarks", root->GetTransform());
  marks->GetTransform().As<RectTransform>()->SetSizeDelta({1920, 1080});
  info->targetIndicatorParent = marks->GetTransform();
  Ref<GameObject> mark = RectTransform::Create("StarMark", root->GetTransform());
  // Stays inactive as a template; MarkLater makes the marks from it and switches each on.
  mark->SetActive(false);
  Ref<UITargetIndicator> indicator = mark->AddComponent<UITargetIndicator>();
  indicator->myImage = RectTransform::Create("Icon", mark->GetTransform())->AddComponent<Image>();
  indicator->myImage->raycastTarget = false;
  indicator->myText = RectTransform::Create("Mark", mark->GetTransform())->AddComponent<Text>();
  indicator->myText->raycastTarget = false;
  indicator->childObj = RectTransform::Create("Body", mark->GetTransform());
  info->uiTargetIndicatorSource = mark;
  info->starObjSource = C_UIFlareImg::CreateTemplate();
  info->starObjSource->GetTransform()->SetParent(root->GetTransform(), false);
  Ref<Image> lineStar = T::AddPanel(info->stars[2]->GetGameObject(), "StartSource", Color(0.98f, 0.78f, 0.16f, 1));
  T::Place(lineStar->GetGameObject(), {0, 0}, {kTickSize / 2, kTickSize / 2});
  info->startSource = lineStar->GetGameObject();
  info->iconMark = std::make_shared<Sprite>("star_mark", nullptr, Rect(0, 0, 32, 32));
  info->c_UIKillBot = C_UIKillBot::Create(root->GetTransform());
  info->uiKillBotObj = info->c_UIKillBot->GetGameObject();
  return root;
}

// Forwards the bot manager's and the main mode's messages into the panel's own calls. What those
// calls do is registered apart, in LinkEvents and BindOpened. The listeners point at members of
// the panel, so they must be removed before it is destroyed.
void UIStarInfo::Link(const Ref<UIStarInfo>& panel, bool link) {
  if (!panel) return;
  using Void = TED_CallMessage<>;
  using Int = TED_CallMessage<int32_t>;
  using StarSpawn = TED_CallMessage<Ref<BotNetwork>, int32_t>;
  UIStarInfo& p = *panel;
  if (Ref<BotManager> bots = BotManager::Instance()) {
    if (link)
      bots->SocketO_BotRequestStarSpawn.AddListener(Bind<&StarSpawn::Call>(&p.SocketO_BotRequestStarSpawn));
    else
      bots->SocketO_BotRequestStarSpawn.RemoveListener(Bind<&StarSpawn::Call>(&p.SocketO_BotRequestStarSpawn));
  }
  // Only matchEnd is tested, so a mode that supplies it has to supply the other three notices as
  // well.
  if (MainModeMessages::Messages mode = MainModeMessages::Running(); mode.matchEnd) {
    if (link) {
      mode.matchEnd->AddListener(Bind<&Void::Call>(&p.SocketO_MatchEnd));
      mode.timeChange->AddListener(Bind<&Int::Call>(&p.SocketO_TimeChange));
      mode.missionBotKilledChanged1->AddListener(Bind<&Void::Call>(&p.SocketO_MissionBotKilledChanged1));
      mode.missionBotKilledChanged2->AddListener(Bind<&Void::Call>(&p.SocketO_MissionBotKilledChanged2));
    } else {
      mode.matchEnd->RemoveListener(Bind<&Void::Call>(&p.SocketO_MatchEnd));
      mode.timeChange->RemoveListener(Bind<&Int::Call>(&p.SocketO_TimeChange));
      mode.missionBotKilledChanged1->RemoveListener(Bind<&Void::Call>(&p.SocketO_MissionBotKilledChanged1));
      mode.missionBotKilledChanged2->RemoveListener(Bind<&Void::Call>(&p.SocketO_MissionBotKilledChanged2));
    }
  }
}

void UIStarInfo::OnEnable() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  const bool tutorial = player && player->IsTutorialMode();
  if (!player || (!player->IsShoreHoldMode() && !tutorial)) {
    // The panel belongs to the shore-hold mode and the tutorial; elsewhere it switches itself off
    // before anything is bound or counted.
    GetGameObject()->SetActive(false);
    return;
  }
  countBotKilledByGun = countBotKilledByExplosion = 0;
  isHaveBotKiledByGun = isHaveBotKiledByExplosion = false;
  oldNumberBotKilledByGun = oldNumberBotKilledByExplosion = 0;
  if (!bound_) {
    Link(GetComponent<UIStarInfo>(), true);
    LinkEvents(true);
  }
  // In the tutorial the panel stays hidden and is not opened by the timer.
  if (tutorial)
    SetShown(Panel, false);
  else
    autoShow_ = StartCoroutine(AutoShow());
  if (startSource && ticks[2]) {
    // Line 2's place is the layout's: lay the lines out before reading it.
    if (layoutGroup) layoutGroup->CalculateLayout();
    startSource->GetTransform()->SetPosition(ticks[2]->GetTransform()->Position());
    startSource->GetTransform()->SetParent(targetIndicatorParent, true);
  }
  for (int32_t line = 0; line < 3; ++line) SetTick(line, 0);
}

void UIStarInfo::OnDisable() {
  // Nothing is bound when OnEnable turned the panel away.
  if (!bound_) return;
  LinkEvents(false);
  BindOpened(false);
}

void UIStarInfo::OnDestroy() {
  Link(GetComponent<UIStarInfo>(), false);
  slide_.Kill();
}

// Registers what has to listen even before the panel is first opened: the buttons, the match end,
// the star requests and the player's events. The flag set at the end tells OnEnable and OnDisable
// whether this was done.
void UIStarInfo::LinkEvents(bool on) {
  Ref<UIStarInfo> self = GetComponent<UIStarInfo>();
  using Click = UiCall<>;
  for (const Ref<Button>& b : openBtn)
    BindButtonClicks({{b, Click::Bind<&UIStarInfo::HandleOpenBtnClicked>(self)}}, on);
  for (const Ref<Button>& b : closeBtn)
    BindButtonClicks({{b, Click::Bind<&UIStarInfo::HandleCloseBtnClicked>(self)}}, on);
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (on) {
    SocketO_MatchEnd.Register(Bind<&UIStarInfo::OnMatchEnd>(self));
    SocketO_BotRequestStarSpawn.Register(Bind<&UIStarInfo::GenerateTargetIndicator>(self));
    if (player) {
      player->SocketO_AchievementTypeChanged.AddListener(Bind<&UIStarInfo::OnAchievementTypeChanged>(self));
      player->SocketO_PickupRocket.AddListener(Bind<&UIStarInfo::OnPickupRocket>(self));
      player->SocketO_FireRocketNormal.AddListener(Bind<&UIStarInfo::OnFireRocketNormal>(self));
      player->SocketO_FireRocketFollow.AddListener(Bind<&UIStarInfo::OnFireRocketFollow>(self));
      player->SocketO_UsingSuppoter.AddListener(Bind<&UIStarInfo::OnUsingSuppoter>(self));
    }
  } else {
    SocketO_MatchEnd.UnRegister();
    SocketO_BotRequestStarSpawn.UnRegister();
    if (player) {
      player->SocketO_AchievementTypeChanged.RemoveListener(Bind<&UIStarInfo::OnAchievementTypeChanged>(self));
      player->SocketO_PickupRocket.RemoveListener(Bind<&UIStarInfo::OnPickupRocket>(self));
      player->SocketO_FireRocketNormal.RemoveListener(Bind<&UIStarInfo::OnFireRocketNormal>(self));
      player->SocketO_FireRocketFollow.RemoveListener(Bind<&UIStarInfo::OnFireRocketFollow>(self));
      player->SocketO_UsingSuppoter.RemoveListener(Bind<&UIStarInfo::OnUsingSuppoter>(self));
    }
  }
  bound_ = on;
}

// The handlers that listen from the first opening on.
void UIStarInfo::BindOpened(bool on) {
  Ref<UIStarInfo> self = GetComponent<UIStarInfo>();
  if (on) {
    SocketO_TimeChange.Register(Bind<&UIStarInfo::OnTimeChange>(self));
    // The kill handlers are registered only for a table that has enemies to count.
    if (!TableEmpty(true))
      SocketO_MissionBotKilledChanged1.Register(Bind<&UIStarInfo::OnMissionBotKilledChangedByGun>(self));
    if (!TableEmpty(false))
      SocketO_MissionBotKilledChanged2.Register(Bind<&UIStarInfo::OnMissionBotKilledChangedByExplosion>(self));
    // The death condition listens only when no medal condition is set.
    if (!MedalConditionSet()) SocketO_LocalPlayerDead.Register(Bind<&UIStarInfo::OnLocalPlayerDead>(self));
    return;
  }
  // All four are dropped without regard to which were registered, because the conditions above may
  // have changed since.
  SocketO_TimeChange.UnRegister();
  SocketO_MissionBotKilledChanged1.UnRegister();
  SocketO_MissionBotKilledChanged2.UnRegister();
  SocketO_LocalPlayerDead.UnRegister();
}

Routine UIStarInfo::AutoShow() {
  co_await WaitForSeconds(2);
  // OpenArd becomes true when the panel is closed, so a panel the player has already opened and
  // closed within the 2 s does not open again by itself.
  if (!OpenArd && GetGameObject()->ActiveInHierarchy()) ShowPanel();
}

void UIStarInfo::ShowPanel() {
  // autoShow_ holds either the opening or the closing timer, so showing the panel again starts the
  // closing time anew.
  if (autoShow_) StopCoroutine(autoShow_);
  HandleOpenBtnClicked();
  autoShow_ = StartCoroutine(AutoShowClose());
}

Routine UIStarInfo::AutoShowClose() {
  co_await WaitForSeconds(11);
  // Acts only until the first closing; after that closeTimer_ alone closes the panel.
  if (!OpenArd && Panel) HandleCloseBtnClicked();
}

// Opens the panel, by click or through ShowPanel. Calling it on an open panel is the normal way to
// refresh it: the closing time starts again and ShowStar rewrites the lines.
void UIStarInfo::HandleOpenBtnClicked() {
  SetShown(BoderOpen, false);
  if (!Panel) return;
  slide_.Kill();
  if (closeTimer_) StopCoroutine(closeTimer_);
  closeTimer_ = StartCoroutine(CloseAfter());
  // Dropping the handlers first lets a repeated opening start from none, with the conditions in
  // BindOpened tested afresh.
  BindOpened(false);
  BindOpened(true);
  SlideTo(kShownX, true);
  ShowStar();
}

Routine UIStarInfo::CloseAfter() {
  co_await WaitForSeconds(kOpenSeconds);
  // The handle is cleared first, or HandleCloseBtnClicked would stop the very coroutine that is
  // calling it.
  closeTimer_ = Coroutine();
  HandleCloseBtnClicked();
}

void UIStarInfo::HandleCloseBtnClicked() {
  // Marks that the panel has been closed once, which ends the automatic showing and closing.
  OpenArd = true;
  if (Panel) {
    if (closeTimer_) StopCoroutine(closeTimer_);
    closeTimer_ = Coroutine();
    SlideTo(openQuestPanelPosition, false);
  }
  // The time condition rests while the panel is closed and is registered again on the next
  // opening; kills and the player's death are still listened to.
  SocketO_TimeChange.UnRegister();
}

void UIStarInfo::SlideTo(float x, bool shown) {
  slide_.Kill();
  slide_ = Tween::MoveLocalX(Panel, x, kSlideSeconds);
  // Only the last slide may swap the buttons: an opening broken off by a closing would otherwise
  // end its own wait and show the close button on a closed panel.
  if (slideDone_) StopCoroutine(slideDone_);
  slideDone_ = StartCoroutine(SlideDone(shown));
}

Routine UIStarInfo::SlideDone(bool shown) {
  // Waits as long as the tween takes, so the buttons and shown_ change when the panel has arrived.
  co_await WaitForSeconds(kSlideSeconds);
  slideDone_ = Coroutine();
  shown_ = shown;
  // The edge marker returns only after the closing slide, although opening hides it at the first
  // moment.
  if (!shown) SetShown(BoderOpen, true);
  for (const Ref<Button>& b : closeBtn)
    if (b) b->GetGameObject()->SetActive(shown);
  for (const Ref<Button>& b : openBtn)
    if (b) b->GetGameObject()->SetActive(!shown);
}

void UIStarInfo::SetTick(int32_t line, float fill) {
  // A line outside 0 to 2 is ignored, so the -1 of a condition that is not configured may be
  // passed in.
  if (line >= 0 && line < 3 && ticks[static_cast<size_t>(line)]) ticks[static_cast<size_t>(line)]->SetFillAmount(fill);
}

float UIStarInfo::Tick(int32_t line) const {
  if (line < 0 || line >= 3 || !ticks[static_cast<size_t>(line)]) return 0;
  return ticks[static_cast<size_t>(line)]->FillAmount();
}

void UIStarInfo::ShowFailWhenNotFull(int32_t line) {
  // Also takes the mark away again once the tick is full; a fill of exactly 0.95 still counts as
  // failed.
  if (line >= 0 && line < 3) SetShown(fails[static_cast<size_t>(line)], Tick(line) <= kFull);
}

int32_t UIStarInfo::Amount(int32_t line) const {
  Ref<Netwrok::GameClient> client = Client();
  Map<int32_t, int32_t> config = client ? client->GetStarConfig() : nullptr;
  if (!config || line < 1) return 0;
  int32_t position = 1;
  for (auto e : *config) {
    if (position++ == line) return e.Value;
  }
  return 0;
}

// The bare descriptions have to be written first: the progress steps below join their counter to
// the text they find, so without this each opening would add another counter.
void UIStarInfo::ShowStar() {
  if (stars[0]) stars[0]->SetText(UITextContent::ui_quest_star_1());
  Ref<Netwrok::GameClient> client = Client();
  if (client) {
    Array<Ref<Text>> texts = NewArray<Ref<Text>>();
    texts->push_back(stars[1]);
    texts->push_back(stars[2]);
    UITextContent::GetStarDescription(client->GetStarConfig(), texts);
  }
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (stats && client) {
    if (MedalConditionSet()) {
      // Works out AchievementCount for the configured medal, so it must come before the count is
      // read in the next line.
      stats->PassAchievemntStar(client->GetAchievementType(), client->GetAchievementAmount());
      DellayShowProgressQuest(LineOfRange(47, 51).first, stats->AchievementCount, starProgressAchievementNow, 2.4f);
    }
    DellayShowProgressQuest(LineOf({39}).first, stats->NumberOfPickupRocket, starProgressPickUpRocketNow, 1);
    DellayShowProgressQuest(LineOf({40}).first, stats->FireRocketNormal, starProgressRocketNormalNow, 0);
    DellayShowProgressQuest(LineOf({41}).first, stats->FireRocketFollow, starProgressRocketFollowNow, 0);
    for (int32_t id = 42; id <= 46; ++id) {
      const int32_t line = LineOf({id}).first;
      // A supporter that is no condition of this match has no line and is skipped.
      if (line >= 1) DellayShowProgressQuest(line, stats->GetNumberUsingSuppoter(id), starProgressSupporterNow, 1);
    }
  }
  if (LineOfRange(6, 22).first >= 1 && !TableEmpty(true)) UpdateBotMustKillByGun();
  if (LineOfRange(23, 38).first >= 1 && !TableEmpty(false)) UpdateBotMustKillByExplosion();
  // The new texts are laid out in this frame's layout step; the height follows on the next.
  if (resize_) StopCoroutine(resize_);
  // One pending resize is enough, since it measures whatever the lines hold by then.
  resize_ = StartCoroutine(ReCalcuratorSizeNextFrame());
}

Routine UIStarInfo::ReCalcuratorSizeNextFrame() {
  co_await WaitForNextFrame();
  resize_ = Coroutine();
  ReCalcuratorSize();
}

// Sums the padding, the line heights and the gaps. Three lines of 30 give 14 + 14 + 90 + 2 * 10 =
// 138, which is above the frame's 100, so panel and frame both become 138 high.
void UIStarInfo::ReCalcuratorSize() {
  RectTransform* panel = Panel ? RectTransform::Of(Panel->GetTransform().Get()) : nullptr;
  if (!panel || !layoutGroup) return;
  // A text set after this frame's layout step is laid out only in the next one: place the lines now.
  layoutGroup->CalculateLayout();
  float height = layoutGroup->padding.top + layoutGroup->padding.bottom;
  int32_t lines = 0;
  for (const Ref<Text>& text : stars) {
    const RectTransform* rect = text ? RectTransform::Of(text->GetTransform().Get()) : nullptr;
    if (!rect) continue;
    height += rect->Height();
    ++lines;
  }
  if (lines > 1) height += layoutGroup->spacing * static_cast<float>(lines - 1);
  panel->SetSizeDelta({panel->SizeDelta().x, height});
  if (height > kFrameHeight && uiEnemyRemaining)
    uiEnemyRemaining->SetSizeDelta({uiEnemyRemaining->SizeDelta().x, height});
}

// Shows the count of the last opening first and the new one after the delay, so that the player
// sees it move. starProgressNow remembers the number between openings. A count of 0 or one past
// the required amount is written at once.
void UIStarInfo::DellayShowProgressQuest(int32_t starInfo, int32_t starProgressNumber, int32_t& starProgressNow,
                                         float dellayTime) {
  if (!LineValid(starInfo)) return;
  const size_t i = static_cast<size_t>(starInfo);
  const int32_t required = Amount(starInfo);
  Ref<Text> text = stars[i];
  if (starProgressNumber == 0) {
    if (text) text->SetText(Join(text->GetText(), UITextContent::StringFormat(Str(" (0/{0})"), {required})));
    SetTick(starInfo, 0);
    return;
  }
  if (starProgressNumber > required) {
    // Uses the description saved by an earlier call and leaves the tick as it is.
    if (text) text->SetText(Join(progress[i], Counter(starProgressNumber, required)));
    return;
  }
  // Keeps the text without a counter, so that later counters replace each other instead of adding
  // up.
  if (text) progress[i] = text->GetText();
  const float shownFill = required > 0 ? static_cast<float>(starProgressNow) / static_cast<float>(required) : 0;
  if (text) text->SetText(Join(progress[i], Counter(starProgressNow, required)));
  // With 1 shown last time and 2 of 4 reached now, the line reads (1/4) with a fill of 0.25, then
  // (2/4) with 0.5 after the delay.
  SetTick(starInfo, shownFill);
  starProgressNow = starProgressNumber;
  const float fill = required > 0 ? static_cast<float>(starProgressNumber) / static_cast<float>(required) : 0;
  // The later state is handed over complete, because starProgressNow already holds the new number.
  DelayedLine later;
  later.line = starInfo;
  later.text = Join(progress[i], Counter(starProgressNumber, required));
  later.fill = fill;
  StartCoroutine(ShowLineLater(later, dellayTime));
}

Routine UIStarInfo::ShowLineLater(DelayedLine later, float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  const size_t i = static_cast<size_t>(later.line);
  if (stars[i]) stars[i]->SetText(later.text);
  SetTick(later.line, later.fill);
}

void UIStarInfo::UpdateBotMustKillByGun() { StartCoroutine(UpdateKillLine(true)); }
void UIStarInfo::UpdateBotMustKillByExplosion() { StartCoroutine(UpdateKillLine(false)); }

// Finds the line of the table's kill condition among its ids, 6 to 22 for guns and 23 to 38 for
// explosions, and writes the enemy's name with the count. Other ids in the range have no valid
// line and are passed over.
Routine UIStarInfo::UpdateKillLine(bool byGun) {
  if (TableEmpty(byGun)) co_return;
  Ref<Netwrok::GameClient> client = Client();
  if (!client) co_return;
  const int32_t firstId = byGun ? 6 : 23, lastId = byGun ? 22 : 38;
  const int32_t enemy = FirstEnemyId(byGun);
  for (int32_t id = firstId; id <= lastId; ++id) {
    const auto [line, need] = client->GetStarIndex({id});
    if (!LineValid(line)) continue;
    const size_t i = static_cast<size_t>(line);
    const int32_t remaining = byGun ? client->SocketI_NumberMissionBotMustKill1.Call(enemy)
                                    : client->SocketI_NumberMissionBotMustKill2.Call(enemy);
    // The client reports how many are still to be killed: with 10 needed and 7 remaining, 3 are
    // done.
    const int32_t killed = need - remaining;
    // A reference to the member, so the value written after the wait is the starting point of the
    // next update.
    float& old = byGun ? oldNumberBotKilledByGun : oldNumberBotKilledByExplosion;
    const Str name = UITextContent::StringFormat(
        byGun ? UITextContent::GetBotNameByType1(enemy) : UITextContent::GetBotNameByType2(enemy), {need, killed});
    // CountStarKill compares its own count with the amount stored here.
    if (byGun)
      numberBotNeedKillByGun = need;
    else
      numberBotNeedKillByExplosion = need;
    // Until the star is won the line shows the old count, then the new one a second later;
    // afterwards it shows the panel's own count, which may go past the amount.
    if (Tick(line) < 1) {
      if (stars[i]) stars[i]->SetText(Join(name, Counter(TruncToInt32(old), need)));
      SetTick(line, need > 0 ? old / static_cast<float>(need) : 0);
      co_await WaitForSeconds(1);
      if (stars[i]) stars[i]->SetText(Join(name, Counter(killed, need)));
      SetTick(line, need > 0 ? static_cast<float>(killed) / static_cast<float>(need) : 0);
      old = static_cast<float>(killed);
    } else {
      const int32_t own = byGun ? countBotKilledByGun : countBotKilledByExplosion;
      if (stars[i]) stars[i]->SetText(Join(name, Counter(own, need)));
      if (!byGun) old = static_cast<float>(own);
    }
  }
}

// Turns a supporter's number into its condition id and the place its star starts from. Medal types
// 92 to 96 also get an id, but no place.
Ref<Transform> UIStarInfo::GetRectTranform(int32_t idSupport, int32_t& id) const {
  struct Row {
    int32_t support, condition;
    const Ref<Transform> UIStarInfo::*rect;
  };
  static const Row rows[] = {{1, 43, &UIStarInfo::healRect},
                             {2, 44, &UIStarInfo::airdropRect},
                             {3, 45, &UIStarInfo::infantryRect},
                             {4, 46, &UIStarInfo::helicopterRect},
                             {5, 42, &UIStarInfo::napalmRect}};
  for (const Row& row : rows) {
    if (row.support != idSupport) continue;
    // A supporter whose place is not set gives id 0, which OnUsingSuppoter treats as no condition.
    id = (this->*row.rect) ? row.condition : 0;
    return this->*row.rect;
  }
  // Runs backwards: 92 gives 51, 94 gives 49 and 96 gives 47.
  id = idSupport >= 92 && idSupport <= 96 ? 51 - (idSupport - 92) : 0;
  return nullptr;
}

// Refreshes the fail mark and brings the panel up, which rewrites the counts; it does not fill the
// tick itself. An index of -1 means no line and does nothing.
void UIStarInfo::PassStar(int32_t index) {
  if (index == -1) return;
  ShowFailWhenNotFull(index);
  if (index >= 0 && index < 3 && ticks[static_cast<size_t>(index)] && ticks[static_cast<size_t>(index)]->Enabled() &&
      GetGameObject()->ActiveInHierarchy())
    ShowPanel();
  if (Panel) SlideTo(kShownX, true);
}

void UIStarInfo::ShowAndGetStar(int32_t starInfo, int32_t number, const Ref<Transform>& rectTransformStart,
                                bool isAchievement) {
  if (!LineValid(starInfo)) return;
  const size_t i = static_cast<size_t>(starInfo);
  const int32_t amount = Amount(starInfo);
  // The kill or use that reaches the amount still earns its star: with an amount of 3, the third
  // one flies and the fourth only changes the text to (4/3).
  if (number > amount || !starGroups[i]) {
    if (stars[i]) stars[i]->SetText(Join(progress[i], Counter(number, amount)));
    return;
  }
  PassStar(starInfo);
  // Without a starting place the panel still opens, but no star flies. A medal's star waits 1.5 s.
  if (Ref<RectTransform> start = rectTransformStart.As<RectTransform>())
    StartCoroutine(FlyStarLater(start, starInfo, isAchievement ? 1.5f : 0.0f));
}

Routine UIStarInfo::FlyStarLater(Ref<RectTransform> startParent, int32_t line, float delay) {
  if (delay > 0) co_await WaitForSeconds(delay);
  FlyStar(startParent, {0, 0}, line);
}

// Takes a star from the pool and sends it from the start to the tick's place within the line.
// Without a pool, a template or a line nothing flies, and the tick is not touched here.
void UIStarInfo::FlyStar(const Ref<RectTransform>& startParent, Vector2 startPosition, int32_t line) {
  if (!LineValid(line) || !starObjSource) return;
  const size_t i = static_cast<size_t>(line);
  Ref<RectTransform> group = starGroups[i].As<RectTransform>();
  Ref<ObjectPool> pool = ObjectPool::Instance();
  if (!group || !pool) return;
  Ref<GameObject> star = pool->PopFromPool(starObjSource, false, true, startParent);
  Ref<C_UIFlareImg> flare = star ? star->GetComponent<C_UIFlareImg>() : nullptr;
  if (!flare) return;
  Ref<RectTransform> tick = ticks[i] ? ticks[i]->GetTransform().As<RectTransform>() : nullptr;
  // Without a tick the star heads for the origin of the line.
  flare->MovingStar(startParent, startPosition, group, tick ? tick->AnchoredPosition() : Vector2(0, 0));
}

// ---- counted events

void UIStarInfo::OnPickupRocket() {
  Ref<PlayerStats> stats = Config::PlayerStats;
  const int32_t line = LineOf({39}).first;
  if (stats && LineValid(line)) ShowAndGetStar(line, stats->NumberOfPickupRocket, rectUiBubble, false);
}

void UIStarInfo::OnFireRocketNormal() {
  const int32_t line = LineOf({40}).first;
  // Rocket shots open the panel without a flying star, and only until the tick is full.
  if (LineValid(line) && Tick(line) < 1) PassStar(line);
}

void UIStarInfo::OnFireRocketFollow() {
  const int32_t line = LineOf({41}).first;
  if (LineValid(line) && Tick(line) < 1) PassStar(line);
}

void UIStarInfo::OnUsingSuppoter(int32_t supporterType) {
  int32_t id = 0;
  Ref<Transform> rect = GetRectTranform(supporterType, id);
  Ref<PlayerStats> stats = Config::PlayerStats;
  // Id 0 stands for no condition and must not be looked up.
  const int32_t line = id == 0 ? -1 : LineOf({id}).first;
  if (stats && LineValid(line)) ShowAndGetStar(line, stats->GetNumberUsingSuppoter(id), rect, false);
}

void UIStarInfo::OnAchievementTypeChanged(int32_t medalType) {
  Ref<Netwrok::GameClient> client = Client();
  Ref<PlayerStats> stats = Config::PlayerStats;
  if (!client || !stats || !GetGameObject()->ActiveInHierarchy() || !MedalConditionSet()) return;
  const int32_t type = client->GetAchievementType();
  // A medal above the configured type is ignored, while an equal or lower one goes on: with type
  // 94, medal 95 ends here and medal 93 does not.
  if (type < 0 || client->GetAchievementAmount() < 0 || medalType > type) return;
  int32_t id = 0;
  // Only the id is wanted; a medal's star starts from rectAchievement.
  GetRectTranform(type, id);
  const int32_t line = id == 0 ? -1 : LineOf({id}).first;
  if (!LineValid(line)) return;
  // The count must be worked out before AchievementCount is read for the line.
  stats->PassAchievemntStar(type, client->GetAchievementAmount());
  ShowAndGetStar(line, stats->AchievementCount, rectAchievement, true);
}

void UIStarInfo::OnLocalPlayerDead(bool dead) {
  const int32_t line = LineOf({2}).first;
  // The message also comes with false, which changes nothing.
  if (!dead || !LineValid(line)) return;
  PassStar(line);
  SetTick(line, 0);
}

void UIStarInfo::OnTimeChange(int32_t elapsed) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !player->PvEWin) {
    // A time notice that finds no win ends the listening; the next opening of the panel registers
    // it again.
    SocketO_TimeChange.UnRegister();
    return;
  }
  for (int32_t id : {5, 53}) {
    const auto [line, amount] = LineOf({id});
    if (!LineValid(line)) continue;
    // The limit itself still passes: with an amount of 120, an elapsed 120 fills the tick, while
    // 121 empties it and shows the fail mark.
    SetTick(line, amount >= elapsed ? 1.0f : 0.0f);
    ShowFailWhenNotFull(line);
  }
}

void UIStarInfo::OnMatchEnd() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  SetTick(0, player && player->PvEWin ? 1.0f : 0.0f);
  List<int32_t> passed;
  if (Ref<Netwrok::GameClient> client = Client()) passed = client->GetStar().second;
  for (int32_t line = 1; line <= 2; ++line) {
    const bool listed = passed && std::find(passed->begin(), passed->end(), line) != passed->end();
    SetTick(line, listed ? 1.0f : 0.0f);
  }
  bool any = false;
  for (int32_t line = 0; line < 3; ++line) {
    // Must follow the ticks set above, since the fail mark is judged by their fill.
    ShowFailWhenNotFull(line);
    any = any || Tick(line) > kFull;
  }
  // With no star won the panel is not opened for the result.
  if (any && GetGameObject()->ActiveInHierarchy()) ShowPanel();
}

// ---- star enemies: their marks, their kills (counted by the round manager) and the notice

void UIStarInfo::GenerateTargetIndicator(Ref<BotNetwork> remotePlayer, int32_t index) {
  // The index is 1 for the gun table and 2 for the explosion table, which is also the line; once
  // its star is won no further marks are made.
  if (!remotePlayer || index < 1 || index > 2 || !ticks[static_cast<size_t>(index)] || Tick(index) > kFull) return;
  StartCoroutine(MarkLater(remotePlayer, index));
}

Routine UIStarInfo::MarkLater(Ref<BotNetwork> enemy, int32_t index) {
  co_await WaitForSeconds(0.2f);
  if (!enemy || !uiTargetIndicatorSource) co_return;
  std::vector<Ref<UITargetIndicator>>& marks = GetRemoteByIndex(index);
  Ref<UITargetIndicator> mark;
  // A mark that was switched off is used again before a new one is made.
  for (const Ref<UITargetIndicator>& m : marks)
    if (m && !m->GetGameObject()->ActiveSelf()) {
      mark = m;
      break;
    }
  if (!mark) {
    Ref<GameObject> made = Instantiate(uiTargetIndicatorSource, targetIndicatorParent);
    mark = made ? made->GetComponent<UITargetIndicator>() : nullptr;
    if (!mark) co_return;
    marks.push_back(mark);
  }
  mark->GetGameObject()->SetActive(true);
  mark->SetTargetIndicatorData(enemy, targetIndicatorParent.As<RectTransform>(), IndicatorType::StarRequest, iconMark,
                               0);
  // The icon resets the correction; the star sits a unit above its enemy's bar.
  mark->SetIcon(iconMark);
  mark->positionCorrection = {0, 1};
  // The mark reports its place on the screen through this call, and OnMissionBotKilled queues it
  // as the start of a star.
  mark->SocketI_OnOffMark.Register(Bind<&UIStarInfo::OnMissionBotKilled>(GetComponent<UIStarInfo>()));
}

// The queue joins two paths: marks add places at the back and StarLater takes them from the front,
// so stars start in the order in which the marks reported.
void UIStarInfo::OnMissionBotKilled(Vector2 botMarkPos) { starPosition.push_back(botMarkPos); }

// Returns the list itself, which the callers add to and clear.
std::vector<Ref<UITargetIndicator>>& UIStarInfo::GetRemoteByIndex(int32_t index) {
  return index == 1 ? listStarOnBotKillByGun : listStarOnBotKillByExplosion;
}

void UIStarInfo::TurnOffTheStarOnBot(std::vector<Ref<UITargetIndicator>>& listStarOnBot) {
  for (const Ref<UITargetIndicator>& mark : listStarOnBot) {
    if (!mark || !mark->GetGameObject()->ActiveSelf()) continue;
    // Unregistered before the mark is switched off, so hiding it cannot queue a place for a star
    // nobody earned.
    mark->SocketI_OnOffMark.UnRegister();
    mark->GetGameObject()->SetActive(false);
  }
  listStarOnBot.clear();
}

Routine UIStarInfo::TakeDownLater(int32_t index) {
  // Longer than the 0.05 s of StarLater, so the mark of the last kill can still report its place
  // before it is taken down.
  co_await WaitForSeconds(0.1f);
  TurnOffTheStarOnBot(GetRemoteByIndex(index));
}

void UIStarInfo::OnMissionBotKilledChangedByGun() { CountStarKill(true); }
void UIStarInfo::OnMissionBotKilledChangedByExplosion() { CountStarKill(false); }

// Handles one kill of a star enemy: count it, refresh the kill line, and while the star is still
// open send a star and update the notice.
void UIStarInfo::CountStarKill(bool byGun) {
  if (TableEmpty(byGun)) return;
  int32_t& count = byGun ? countBotKilledByGun : countBotKilledByExplosion;
  ++count;
  if (byGun)
    UpdateBotMustKillByGun();
  else
    UpdateBotMustKillByExplosion();
  const int32_t need = byGun ? numberBotNeedKillByGun : numberBotNeedKillByExplosion;
  // Past the amount (or with line 2's star won) only the kill line moves.
  if (byGun ? count > need : Tick(2) > kFull) return;
  // The last kill needed has been made, so the remaining marks of this table come down.
  if (count == need) StartCoroutine(TakeDownLater(byGun ? 1 : 2));
  BotKill& kill = byGun ? botKillByGun : botKillByExplosion;
  float& last = byGun ? countTimeSinceKillBotByGun : countTimeSinceKillBotByExplosion;
  float& left = byGun ? startCountTimeBotKillByGun : startCountTimeBotKillByExplosion;
  const float now = Time::TimeSinceLevelLoad();
  // The combo rises in both branches. Here last is not moved, so the gap runs from the first kill
  // of a burst and not from the previous one.
  if (now - last < kComboGap) {
    ++kill.combo;
  } else {
    // Lengthens the notice by the time since the last counted kill, but by no more than half a
    // second: after 4 s it adds 0.5.
    if (byGun || isHaveBotKiledByExplosion) left += std::min(now - last, 0.5f);
    // Lets Update close the notice again when the lengthened time runs out.
    isStartCloseUIKillBot = false;
    ++kill.combo;
    last = now;
  }
  HandleGetStarOnBot(byGun);
  HandleShowUIKillBot(byGun);
}

void UIStarInfo::HandleGetStarOnBot(bool isByGun) {
  const int32_t line = isByGun ? 1 : 2;
  ShowFailWhenNotFull(line);
  (isByGun ? startCountTimeBotKillByGun : startCountTimeBotKillByExplosion) += 0.5f;
  StartCoroutine(StarLater(line));
}

Routine UIStarInfo::StarLater(int32_t line) {
  // Leaves the mark a moment to queue its place before it is read below.
  co_await WaitForSeconds(0.05f);
  if (Panel && Panel->ActiveInHierarchy()) {
    slide_.Kill();
    ShowPanel();
  }
  // No mark reported a place, so the panel has been refreshed but no star flies.
  if (starPosition.empty()) co_return;
  const Vector2 from = starPosition.front();
  starPosition.pop_front();
  FlyStar(targetIndicatorParent.As<RectTransform>(), from, line);
}

void UIStarInfo::HandleShowUIKillBotByGun() { HandleShowUIKillBot(true); }
void UIStarInfo::HandleShowUIKillBotByExplosion() { HandleShowUIKillBot(false); }

// Both tables share one notice. A table already shown only updates its combo, the first one opens
// the notice, and a second one has to wait for SwitchNotice.
void UIStarInfo::HandleShowUIKillBot(bool byGun) {
  bool& shown = byGun ? isHaveBotKiledByGun : isHaveBotKiledByExplosion;
  const bool otherShown = byGun ? isHaveBotKiledByExplosion : isHaveBotKiledByGun;
  BotKill& kill = byGun ? botKillByGun : botKillByExplosion;
  if (shown) {
    // Table 2 leaves the notice to table 1 while both are shown.
    if (c_UIKillBot && (byGun || !otherShown)) c_UIKillBot->CheckReOpenUIKillBot(kill.combo);
    return;
  }
  kill.botName = UITextContent::GetBotNameByID(FirstEnemyId(byGun));
  shown = true;
  if (!otherShown) {
    HandleShowUIStarInfor(kill);
    return;
  }
  // Stays false until SwitchNotice gives this table its turn, so Update does not count its time
  // down while the other one is shown.
  shown = false;
  StartCoroutine(SwitchNotice(byGun));
}

// The notice goes over to the other table once it has shown the first one a while.
Routine UIStarInfo::SwitchNotice(bool toGun) {
  co_await WaitForSeconds(3);
  if (uiKillBotObj && uiKillBotObj->ActiveSelf()) {
    if (c_UIKillBot) c_UIKillBot->CloseUIKillBot();
    (toGun ? botKillByExplosion : botKillByGun).combo = 0;
    // Leaves time for the closing: HandleShowUIStarInfor does nothing while the notice object is
    // still active.
    co_await WaitForSeconds(0.7f);
  }
  (toGun ? isHaveBotKiledByGun : isHaveBotKiledByExplosion) = true;
  HandleShowUIStarInfor(toGun ? botKillByGun : botKillByExplosion);
}

void UIStarInfo::HandleShowUIStarInfor(const BotKill& botKill) {
  // A notice that is still up is not overwritten.
  if (!uiKillBotObj || uiKillBotObj->ActiveSelf()) return;
  if (c_UIKillBot) {
    c_UIKillBot->SetBotName(botKill.botName);
    c_UIKillBot->SetNumberBotKill(botKill.combo);
  }
  // Both tables start with the full time, whichever of them opened the notice.
  startCountTimeBotKillByGun = startCountTimeBotKillByExplosion = kNoticeSeconds;
  // The name and the number are set before the object is switched on, so it does not come up with
  // those of the last notice.
  uiKillBotObj->SetActive(true);
}

void UIStarInfo::Update() {
  if (!c_UIKillBot) return;
  if (!uiKillBotObj->ActiveInHierarchy() || !c_UIKillBot->OpenUICompleted()) {
    // While the notice is hidden or not yet fully open the flags are down and no time is counted;
    // a kill after it has gone opens it anew.
    isHaveBotKiledByGun = isHaveBotKiledByExplosion = isStartCloseUIKillBot = false;
    return;
  }
  const float dt = Time::DeltaTime();
  for (bool byGun : {true, false}) {
    if (!(byGun ? isHaveBotKiledByGun : isHaveBotKiledByExplosion)) continue;
    float& left = byGun ? startCountTimeBotKillByGun : startCountTimeBotKillByExplosion;
    // The upper bound keeps the time that kills add from growing past 50 s; the lower one makes
    // the test for 0 below exact.
    left = std::clamp(left - dt, 0.0f, 50.0f);
    // The flag is shared by both tables, so the closing starts only once even when both have run
    // out.
    if (left > 0 || isStartCloseUIKillBot) continue;
    isStartCloseUIKillBot = true;
    (byGun ? botKillByGun : botKillByExplosion).combo = 0;
    c_UIKillBot->CloseUIKillBot();
  }
}
