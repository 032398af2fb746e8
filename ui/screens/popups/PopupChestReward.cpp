/*
 * Shows the contents of an opened chest, first as large cards one at a time, then as a summary of
 * small ones. In an active popup SetReward starts two coroutines: one waits out the opening time
 * chosen by SetModel and calls InitCardModel, the other builds the hidden summary meanwhile. Each
 * large card frees the next button after its reveal, and a click calls InitCardModel again until
 * countReward reaches totalReward; the claim button is then signalled and the summary appears.
 * Apart from the popup, ValidateChestReward prepares reward lists and ChestRewardBatches lets a
 * numbered batch be claimed once per run.
 */
#include "ui/screens/popups/PopupChestReward.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_set>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/text/Culture.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/ChestRewardPopupRows.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/ChestNames.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
namespace CM = services_detail::CM;
using RewardType = services_detail::CE::RewardType;

// These macros are the input of the include below them, so they have to be defined before it.
#define SHOREHOLD_UI_SET SocketO_LPopupChestReward_New
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupChestReward_NewRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"

// ---- batches -------------------------------------------------------------------------------

namespace {

// Next increments before it returns, so the first batch is 1 and 0 stays free to mean a reward
// without a batch.
std::atomic<int64_t> nextBatch{0};
std::mutex appliedLock;
// One set for the whole process. Hold appliedLock for as long as the returned reference is in use.
std::unordered_set<int64_t>& Applied() {
  static std::unordered_set<int64_t> applied;
  return applied;
}

// Dereferences the item unchecked, so callers must rule out null first.
Ref<CM::RewardItem> Copy(const Ref<CM::RewardItem>& item) {
  Ref<CM::RewardItem> c = New<CM::RewardItem>();
  *c = *item;
  return c;
}

void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

}  // namespace

int64_t ChestRewardBatches::Next() { return ++nextBatch; }

// True for the first claim of a number and false for repeats: the first Claim(7) inserts 7, the
// second finds it there. Batch 0 is not recorded and can be claimed again and again. The lock
// makes the test and the insertion one step, so of two threads claiming the same number only one
// gets true.
bool ChestRewardBatches::Claim(int64_t batch) {
  if (batch == 0) return true;
  std::lock_guard lock(appliedLock);
  return Applied().insert(batch).second;
}

// Null stays null; any other list gives a new list, which can be empty. Its entries are copies, so
// changing them leaves the input alone. Null entries drop out, and so do entries with a quantity
// below 1 unless they are levels or convertible weapons.
ChestRewardList ValidateChestReward(const ChestRewardList& list) {
  if (!list) return nullptr;
  ChestRewardList out = NewList<Ref<CM::RewardItem>>();
  for (const Ref<CM::RewardItem>& item : *list) {
    if (!item) continue;
    if (item->Quantity >= 1 || item->RewardType == RewardType::Level) {
      out->push_back(Copy(item));
      continue;
    }
    // A weapon with a quantity below 1 is paid out in its converted form: with a QuantityMin of
    // 500 and a quantity of -2 the new entry holds 500 * 2 = 1000.
    if (item->RewardType != RewardType::Weapon) continue;
    Ref<CM::RewardItem> cash = ConfigDataHelper::ConvertRewardItem(ConfigDataHelper::GetWeaponById(item->ItemId));
    if (!cash) continue;
    // Copied before Quantity is written, so the record the look-up returned keeps its own value.
    cash = Copy(cash);
    cash->Quantity = cash->QuantityMin * std::abs(item->Quantity);
    out->push_back(cash);
  }
  return out;
}

// ---- cards ---------------------------------------------------------------------------------

void ChestCard_Info::SetRewardInfo(const Ref<CM::RewardItem>& item) {
  // Stored before ShowIcon runs, because ShowIcon finds its sprites through this field and not
  // through its argument.
  reward = item;
  if (!item) {
    GetGameObject()->SetActive(false);
    return;
  }
  ShowIcon(*item);
  if (nameTxt) {
    Str name;
    try {
      if (item->RewardType == RewardType::Ticket) {
        name = UITextContent::GetI2New(Str("TICKET"), Str("TICKET"));
      } else if (item->RewardType == RewardType::Accessory) {
        // The reward-name look-up leaves accessories nameless: the card names the accessory as
        // the arsenal does, by its record.
        if (auto accessory = ConfigDataHelper::GetAccessoryItemById(item->ItemId)) name = accessory->Name;
      } else {
        name = ConfigDataHelper::GetNameItemByRewardItem(item);
      }
    } catch (const std::exception&) {
      // An item the configuration does not name still gets its card, without a name.
    }
    nameTxt->SetText(name.IsNull() ? Str("") : InvariantCase::ToUpper(name));
  }
  SetText(quantityTxt, ConfigDataHelper::GetCurrencyFormat(item->Quantity));
  const bool accessory = item->RewardType == RewardType::Accessory;
  // The badge of the reward's own quality: 1 the first (common), 4 the last (legendary).
  const int32_t index = std::max(0, item->Quality - 1);
  if (starGroup) starGroup->SetActive(accessory);
  // An accessory of level 3 lights stars 0, 1 and 2. Other rewards light none.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(accessory && static_cast<int32_t>(i) < item->Level);
  if (qualityIconGroup) {
    qualityIconGroup->SetActive(accessory);
    const Ref<Transform> icons = qualityIconGroup->GetTransform();
    // Matches badges by child position, so it depends on the order in which MakeCard adds them.
    // Quality 3 gives index 2, the third badge; quality 0 falls back to the first, and a quality
    // above 4 leaves all four off.
    for (int32_t i = 0; i < icons->ChildCount(); ++i) icons->GetChild(i)->GetGameObject()->SetActive(i == index);
  }
}

void ChestCard_Info::ShowIcon(const CM::RewardItem& item) {
  if (!iconImg) return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  if (item.RewardType == RewardType::Ticket) {
    iconImg->SetEnabled(false);
    // Without a ticketParent the ticket's object goes under the icon, where only the image has
    // been disabled.
    const Ref<Transform> parent = ticketParent ? ticketParent : iconImg->GetTransform();
    if (Ref<CM::Ticket> ticket = ConfigDataHelper::GetTicketById(item.ItemId); ticket && assets && parent) {
      // Emptied first, so a repeated call replaces the ticket's object instead of stacking a
      // second one on it.
      VMF_Helper::Clear(parent);
      assets->GetGameObjectTicketBy(ticket, parent);
    }
    return;
  }
  iconImg->SetEnabled(true);
  RectTransform* rect = RectTransform::Of(iconImg->GetTransform().Get());
  if (item.RewardType == RewardType::Weapon) {
    AssetsManager::SpriteRef sprite = assets ? assets->GetSpriteItemByRewardItem(reward, 1) : nullptr;
    if (!sprite && assets) sprite = assets->GetSpriteItemByRewardItem(reward, 0);
    iconImg->sprite = PictureOf(sprite);
    // Both sizes keep the weapon's picture about twice as wide as high; typeCard picks the large
    // or the small one.
    if (rect) rect->SetSizeDelta(typeCard != 0 ? Vector2{305.82f, 152.9f} : Vector2{134.53f, 67.27f});
    return;
  }
  iconImg->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(reward, 0) : nullptr);
  // Only the small card is resized here. A large one keeps the 150 by 150 that MakeCard gave its
  // icon.
  if (rect && typeCard == 0) rect->SetSizeDelta({100, 100});
}

// The popup hears this through the listener InitCardModel adds, so 1 unlocks the next button and
// any other value locks it.
void ChestCard_Info::ActiveButtonNextCard(int32_t a) { ButtonActive.Publish(a == 1); }

void ChestCard_Info::ActiveInfomation(int32_t a) {
  if (cardInfoObj) cardInfoObj->SetActive(a == 1);
}

Routine ChestCard_Info::Reveal() {
  co_await WaitForSeconds(revealSeconds);
  ActiveInfomation(1);
  ActiveButtonNextCard(1);
}

// InitCardModel deactivates the old card before it shows the next one. Dropping the listeners here
// means a card that was put away can no longer switch the popup's button.
void ChestCard_Info::OnDisable() { ButtonActive.RemoveAllListener(); }

// ---- popup ---------------------------------------------------------------------------------

float C_LPopupChestReward_New::OpeningSeconds(const Str& model) {
  // A null name reads as an empty one and gets the 4.5 seconds of the models not listed.
  const std::string name = model.ValueOr("");
  if (name == "LegendaryChest") return 4.3f;
  if (name == "BigLegendaryChest") return 3.3f;
  if (name == "KingOfWarChest") return 3.8f;
  if (name == "QuestChest") return 4.7f;
  return 4.5f;
}

void C_LPopupChestReward_New::SocketLink() { ChestRewardPopupRows::Link(this); }

void C_LPopupChestReward_New::OnComponentCreate() {
  Ref<C_LPopupChestReward_New> self = SelfRef(this);
  if (btn_Ok) btn_Ok->onClick.AddListener(UiCall<>::Bind<&C_LPopupChestReward_New::CancelButtonClicked>(self));
  if (nextCardBtn) {
    // Locked until the first card's Reveal frees it; a click before that would bring up a card
    // while the chest is still opening.
    nextCardBtn->interactable = false;
    nextCardBtn->onClick.AddListener(UiCall<>::Bind<&C_LPopupChestReward_New::InitCardModel>(self));
  }
  if (RewardRemainTxt) RewardRemainTxt->GetGameObject()->SetActive(false);
}

void C_LPopupChestReward_New::SocketUnlink() { ChestRewardPopupRows::Unlink(*SocketO); }

void C_LPopupChestReward_New::OnComponentDestroy() {
  if (btn_Ok) btn_Ok->onClick.RemoveAllListeners();
  if (nextCardBtn) nextCardBtn->onClick.RemoveAllListeners();
  StopAllCoroutines();
  SocketO->Dispose();
  SocketI->Dispose();
}

void C_LPopupChestReward_New::SetNote(Str note) { SetText(contentText, note); }

void C_LPopupChestReward_New::SetModel(Str name) {
  chestModel = name;
  // InitCardsReward reads timeStart 0.2 s after it starts, so the model has to be set by then to
  // affect the wait.
  timeStart = OpeningSeconds(name);
  // The model stands for the chest the player opened: it is named as the chest is named elsewhere.
  SetText(modelText, name.IsNullOrEmpty() ? Str("") : ChestNameOfModel(name));
}

void C_LPopupChestReward_New::SetReward(ChestRewardList list) {
  // A null or empty list is ignored and the previous reward stays in place, along with its
  // handedOver_ flag.
  if (!list || list->empty()) return;
  Reward = list;
  handedOver_ = false;
  InitReward(list);
}

void C_LPopupChestReward_New::InitReward(const ChestRewardList& list) {
  // Has to come before the clearing below: a summary coroutine left over from the previous list
  // would go on adding its cards to the emptied rows.
  StopAllCoroutines();
  countReward = 0;
  totalReward = static_cast<int32_t>(list->size());
  summaryShown = false;
  shownCard = nullptr;
  listCardInfo.clear();
  if (summaryRow0) VMF_Helper::Clear(summaryRow0);
  if (summaryRow1) VMF_Helper::Clear(summaryRow1);
  if (nextCardBtn) nextCardBtn->interactable = false;
  // An inactive popup starts no coroutines. Its summary cards are built in one go and stay hidden,
  // since summaryShown was just reset.
  if (GetGameObject()->ActiveInHierarchy()) {
    StartCoroutine(InitCardsUIReward(list));
    StartCoroutine(InitCardsReward(list));
  } else {
    for (size_t i = 0; i < list->size(); ++i) AddSummaryCard(*list, i);
  }
}

void C_LPopupChestReward_New::AddSummaryCard(const ListVec<Ref<CM::RewardItem>>& list, size_t i) {
  // Up to six in the first row, otherwise the first four (7 or 8 cards) or five (9 or more) there
  // and the rest below; hidden until the last large card has been seen.
  const size_t n = list.size();
  // Counts the whole list, not the cards built so far, so a card's row is settled even while the
  // cards arrive one by one: 7 cards split into 4 and 3, 9 into 5 and 4.
  const size_t firstRow = n <= 6 ? n : (n <= 8 ? 4 : 5);
  Ref<ChestCard_Info> card = MakeCard(i < firstRow ? summaryRow0 : summaryRow1, list[i], kSummaryCard);
  if (!card) return;
  // A card built after ShowUIReward has begun is visible at once; earlier ones wait for that
  // routine to switch them on.
  card->GetGameObject()->SetActive(summaryShown);
  listCardInfo.push_back(card);
}

// The list is taken by value so that the coroutine keeps its own reference across the waits.
Routine C_LPopupChestReward_New::InitCardsUIReward(ChestRewardList list) {
  // The summary is laid out while the chest opens, one card every 0.2 s from 0.2 s on, rather than
  // all at once: a popup closed right away (OK during the chest's opening) builds none of it. It
  // runs on the popup, so a new reward list or the popup's end stops it.
  co_await WaitForSeconds(0.2f);
  for (size_t i = 0; list && i < list->size(); ++i) {
    AddSummaryCard(*list, i);
    co_await WaitForSeconds(0.2f);
  }
}

// Builds a card for either use and returns null without a parent. The size decides everything
// else: positions and text sizes are fractions of the height, so a card 450 high gets 50 for the
// amount and 32 for the name.
Ref<ChestCard_Info> C_LPopupChestReward_New::MakeCard(const Ref<Transform>& parent, const Ref<CM::RewardItem>& item,
                                                      Vector2 size) {
  if (!parent) return nullptr;
  // A card is drawn at its own size whatever holds it: the large card stands alone in the middle,
  // the summary's cards are lined up by their row.
  Ref<GameObject> g = RectTransform::Create("Card", parent);
  LayerTemplates::Place(g, {0, 0}, size);
  g->AddComponent<Image>()->color = Color(0.16f, 0.18f, 0.23f, 1);
  Ref<ChestCard_Info> card = g->AddComponent<ChestCard_Info>();
  const float w = size.x - 20, h = size.y;
  const int big = static_cast<int>(h / 9), small = static_cast<int>(h / 14);
  // The exact float comparison holds because callers pass kLargeCard itself. It must precede
  // SetRewardInfo, which sizes the picture by typeCard.
  card->typeCard = size.y == kLargeCard.y ? 1 : 0;
  // The reward's picture at the top; its name right over the amount it names.
  card->iconImg = LayerTemplates::AddPanel(g, "Icon", Color::White());
  LayerTemplates::Place(card->iconImg->GetGameObject(), {0, h * 0.32f},
                        card->typeCard != 0 ? Vector2{150, 150} : Vector2{100, 100});
  card->iconImg->raycastTarget = false;
  card->ticketParent = RectTransform::Create("TicketParent", g->GetTransform())->GetTransform();
  LayerTemplates::Place(card->ticketParent->GetGameObject(), {0, h * 0.32f}, {100, 100});
  card->nameTxt = LayerTemplates::AddText(g, "Name", Str(""));
  LayerTemplates::Place(card->nameTxt->GetGameObject(), {0, h * 0.06f}, {w, h * 0.12f});
  LayerTemplates::Style(card->nameTxt, small, Color::White());
  card->quantityTxt = LayerTemplates::AddText(g, "Quantity", Str(""));
  LayerTemplates::Place(card->quantityTxt->GetGameObject(), {0, -h * 0.09f}, {w, h * 0.16f});
  LayerTemplates::Style(card->quantityTxt, big, Color(1, 0.85f, 0.3f, 1));
  // The quality's badge: art of its own per quality, named after it.
  card->qualityIconGroup = RectTransform::Create("Quality", g->GetTransform());
  LayerTemplates::Place(card->qualityIconGroup, {0, -h * 0.24f}, {w, h * 0.12f});
  // This order is the quality order that SetRewardInfo counts on. The badges share one place, so
  // no more than one may be on.
  for (const char* quality : {"Common", "Rare", "Epic", "Legendary"}) {
    Ref<Image> badge = LayerTemplates::AddPanel(card->qualityIconGroup, quality, Color::White());
    LayerTemplates::Place(badge->GetGameObject(), {0, 0}, {w * 0.6f, h * 0.12f});
  }
  card->qualityIconGroup->SetActive(false);
  card->starGroup = RectTransform::Create("Stars", g->GetTransform());
  LayerTemplates::Place(card->starGroup, {0, -h * 0.38f}, {w, h * 0.12f});
  Ref<HorizontalLayoutGroup> starRow = card->starGroup->AddComponent<HorizontalLayoutGroup>();
  starRow->childAlignment = TextAnchor::MiddleCenter;
  starRow->spacing = 4;
  // Five stars and four gaps of 4 have to fit the width, hence the 16. For a card 200 by 300, w is
  // 180, the width allows 32.8 and the height 30, so the stars are 30 wide and the row takes 166.
  const float star = std::min(h * 0.1f, (w - 16) / 5);
  for (int i = 0; i < 5; ++i) {
    Ref<GameObject> s = RectTransform::Create("Star", card->starGroup->GetTransform());
    LayerTemplates::Place(s, {0, 0}, {star, star});
    card->stars.push_back(s);
  }
  card->cardInfoObj = RectTransform::Create("Info", g->GetTransform());
  card->cardInfoObj->SetActive(false);
  // Comes last, since it fills the parts created above and skips those that are still null.
  card->SetRewardInfo(item);
  return card;
}

Routine C_LPopupChestReward_New::InitCardsReward(ChestRewardList list) {
  co_await WaitForSeconds(0.2f);
  if (!list || list->empty()) co_return;
  if (cardParent) VMF_Helper::Clear(cardParent);
  // Together with the waits of 0.2 s on either side, a LegendaryChest with 4.3 s shows its first
  // card after about 4.7 s.
  co_await WaitForSeconds(timeStart);
  if (RewardRemainTxt) RewardRemainTxt->GetGameObject()->SetActive(true);
  co_await WaitForSeconds(0.2f);
  InitCardModel();
}

// Called once by InitCardsReward and then by each click on the next button. Earlier cards are only
// hidden here; they are removed when the next reward list starts. Three rewards take four calls:
// three show a card, and the fourth finds countReward equal to totalReward and moves on to the
// summary.
void C_LPopupChestReward_New::InitCardModel() {
  if (cardParent)
    for (int32_t i = 0; i < cardParent->ChildCount(); ++i) cardParent->GetChild(i)->GetGameObject()->SetActive(false);
  if (countReward >= totalReward) {
    ActiveNextCardButtion(false);
    SocketO->ShowClaimButton->Call();
    if (!summaryShown) StartCoroutine(ShowUIReward());
    return;
  }
  if (RewardRemainTxt) {
    Str remain = InvariantCase::ToUpper(UITextContent::GetI2New(Str("ui_reward_remain"), Str("REWARD REMAINING")));
    // Leaves out the card about to be shown: with three rewards the text counts 2, 1, 0.
    RewardRemainTxt->SetText(Str(remain.ValueOr("") + " : " + std::to_string(totalReward - countReward - 1)));
  }
  Ref<ChestCard_Info> card = MakeCard(cardParent, (*Reward)[static_cast<size_t>(countReward)], kLargeCard);
  // Returns before countReward rises, so a card that could not be made is not counted as shown.
  if (!card) return;
  ActiveNextCardButtion(false);
  // Added before Reveal starts, so the card's signal finds the popup listening.
  card->ButtonActive.AddListener(Bind<&C_LPopupChestReward_New::ActiveNextCardButtion>(this));
  shownCard = card;
  card->StartCoroutine(card->Reveal());
  ++countReward;
}

void C_LPopupChestReward_New::ActiveNextCardButtion(bool on) {
  if (nextCardBtn) nextCardBtn->interactable = on;
}

Routine C_LPopupChestReward_New::ShowUIReward() {
  // Set before the first wait: cards built from here on start visible, and another InitCardModel
  // call does not start this routine twice.
  summaryShown = true;
  if (RewardRemainTxt) RewardRemainTxt->GetGameObject()->SetActive(false);
  co_await WaitForSeconds(0.2f);
  // By position: a summary card still being laid out joins the list meanwhile.
  for (size_t i = 0; i < listCardInfo.size(); ++i) {
    // With the wait above, the first card appears after 0.4 s and the others follow 0.2 s apart.
    co_await WaitForSeconds(0.2f);
    if (i < listCardInfo.size() && listCardInfo[i]) listCardInfo[i]->GetGameObject()->SetActive(true);
  }
}

// SetReward clears the flag for every list it accepts, so the state passed on here belongs to the
// current reward.
void C_LPopupChestReward_New::CancelButtonClicked() { ChestRewardPopupRows::HandOverAndClose(*this, handedOver_); }

void C_LPopupChestReward_New::OnTutEvent(int32_t step) {
  // The tutorial's panel for event 8 is the tutorial layer's: that layer stands over this popup and
  // leaves only the OK button's place uncovered, so a panel of the popup's own, with the card and
  // OK lifted over it, would dim what the layer dims already. The popup only keeps its buttons
  // usable.
  if (step == 999 && nextCardBtn) nextCardBtn->interactable = countReward < totalReward;
}

// ---- entity and template -------------------------------------------------------------------

void E_LPopupChestReward_New::SocketLink() { C_LPopupChestReward_New = GetComponent<::C_LPopupChestReward_New>(); }

void E_LPopupChestReward_New::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupChestReward_New");
  // Makes repeated calls harmless: a path that is already registered is left as it is.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupChestReward_New");
    // The leading :: is needed because the entity has a field of the same name, which hides the
    // class inside its methods.
    Ref<::C_LPopupChestReward_New> c = root->AddComponent<::C_LPopupChestReward_New>();
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    c->contentText = LayerTemplates::AddText(root, "Content", Str(""));
    // Below the top bar's band, which a shown bar keeps for itself.
    LayerTemplates::Place(c->contentText->GetGameObject(), {0, 400}, {1400, 60});
    c->modelText = LayerTemplates::AddText(root, "Chest", Str(""));
    LayerTemplates::Place(c->modelText->GetGameObject(), {0, 340}, {800, 50});
    c->RewardRemainTxt = LayerTemplates::AddText(root, "RewardRemain", Str(""));
    LayerTemplates::Place(c->RewardRemainTxt->GetGameObject(), {0, 280}, {800, 60});
    Ref<GameObject> cards = RectTransform::Create("Cards", root->GetTransform());
    LayerTemplates::Place(cards, {0, -20}, ::C_LPopupChestReward_New::kLargeCard);
    c->cardParent = cards->GetTransform();
    // The summary's two rows: six cards fit one, between the chest's name and OK.
    auto row = [&root](const char* name, float y) {
      Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
      LayerTemplates::Place(g, {0, y}, {1600, ::C_LPopupChestReward_New::kSummaryCard.y});
      Ref<HorizontalLayoutGroup> layout = g->AddComponent<HorizontalLayoutGroup>();
      layout->childAlignment = TextAnchor::MiddleCenter;
      layout->spacing = 20;
      return g->GetTransform();
    };
    c->summaryRow0 = row("Row0", 160);
    c->summaryRow1 = row("Row1", -160);
    c->nextCardBtn = LayerTemplates::AddButton(root, "nextCardBtn", Str(">"));
    LayerTemplates::Place(c->nextCardBtn->GetGameObject(), {600, 0}, {120, 120});
    c->btn_Ok = LayerTemplates::AddButton(root, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    LayerTemplates::Place(c->btn_Ok->GetGameObject(), {0, -420}, {260, 90});
    // Put on the same object as the popup component, because the entity's SocketLink finds that
    // component with GetComponent.
    Ref<E_LPopupChestReward_New> entity = root->AddComponent<E_LPopupChestReward_New>();
    LayerTemplates::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
