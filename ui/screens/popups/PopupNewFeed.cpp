/*
 * Walks a list of weapon ids one page at a time, passes over the pages that have nothing to offer,
 * and closes itself at the end. SetWeaponIds is the way in: it stores the list, fetches the
 * account and calls Init, which either fills the page at currentDataIndex or hands over to
 * NextEvent, which raises the index and calls Init again. The buttons end in NextEvent too, so the
 * paging rests on that one index. The list may arrive before the first frame, and created_ with
 * closeOnCreate_ settles a close asked for that early. The template at the end builds the widgets
 * and fills the component's fields with them.
 */
#include "ui/screens/popups/PopupNewFeed.h"

#include <algorithm>
#include <cmath>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Culture.h"
#include "framework/VMF_Helper.h"
#include "services/ApiEnvelopes.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/Pictures.h"
#include "ui/shell/StorePrices.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

// The rows file named here is the one the class body in the header includes, so the registry and
// the members come from the same list. The macros are undefined after the include because the next
// set uses the same names.
#define SHOREHOLD_UI_SET SocketO_LPopupNewFeed
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPopupNewFeedRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LPopupNewFeed
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketI_LPopupNewFeedRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

namespace {

// Tab numbers of the arsenal, cast to ArsenalTab when the buy button publishes them, so they have
// to stay in step with that enum.
constexpr int32_t kSniper = 1, kMachine = 8, kRocketLauncher = 9, kVipItems = 17;

void Write(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// The price text of a configured real-money product: the store's, else "$" and its store price.
std::optional<Str> PriceOf(int32_t id) {
  // An id with no configured product gives nullopt, which lets UpdatePrice tell "no price" from an
  // empty text.
  Ref<CM::IAPProduct> product = ConfigDataHelper::GetIAPProductByID(id);
  if (!product) return std::nullopt;
  Str text = StorePrices::TextOf(product->ProductID);
  if (!text.IsNullOrEmpty()) return text;
  // The invariant culture keeps the point and two decimals in any language: a price of 5 reads
  // "$5.00".
  if (Ref<CM::StoreProduct> store = ConfigDataHelper::GetStoreProductById(id))
    return Str("$" + NumberFormat::Format(static_cast<double>(store->AndroidPrice), "F2", CultureInfo::Invariant()));
  return std::nullopt;
}

int32_t PercentOf(int32_t id) {
  return static_cast<int32_t>(std::trunc(ConfigDataHelper::GetDiscountWeaponNoelEvent(id) * 100));
}

}  // namespace

void C_LPopupNewFeed::Close() {
  // HideThis is published only once OnComponentCreate has run. A close asked for earlier, for
  // example by an empty list, is remembered and published there.
  if (created_)
    SocketO->HideThis->Publish();
  else
    closeOnCreate_ = true;
}

std::string C_LPopupNewFeed::Key(int32_t weaponId) { return "new_feed" + std::to_string(weaponId); }

void C_LPopupNewFeed::SocketLink() { SocketO->SetWeaponIds->Register(Bind<&C_LPopupNewFeed::SetWeaponIds>(this)); }

void C_LPopupNewFeed::SocketUnlink() {
  if (SocketO && SocketO->SetWeaponIds) SocketO->SetWeaponIds->UnRegister();
}

void C_LPopupNewFeed::OnComponentCreate() {
  Ref<C_LPopupNewFeed> self = SelfRef(this);
  for (const Ref<Button>& b : {btn_Close, btn_Ok})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&C_LPopupNewFeed::CancelButtonClicked>(self));
  if (btn_Buy) btn_Buy->onClick.AddListener(UiCall<>::Bind<&C_LPopupNewFeed::HandleBtnBuyClicked>(self));
  created_ = true;
  if (closeOnCreate_) SocketO->HideThis->Publish();
  // The popup stays visible: a popup that took its pages' presses while its own canvas was off
  // would show the player nothing of what the buttons do.
}

void C_LPopupNewFeed::OnComponentDestroy() {
  for (const Ref<Button>& b : {btn_Close, btn_Ok, btn_Buy})
    if (b) b->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

// Fetches the account before the first page, because Init needs the owned weapons to decide what
// to skip. A failed call and an answer without data take the same way out: the throw lands in the
// catch below, which logs it and closes the popup.
void C_LPopupNewFeed::SetWeaponIds(List<int32_t> list) {
  weaponIds = std::move(list);
  try {
    auto answer = SocketI->GetAccount->Call();
    if (!answer || !answer->Data) throw std::runtime_error("no account");
    AccountInfo = answer->Data;
    Init();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("error") + e.what());
    Close();
  }
}

// Gives 0 when there is no list or the index is past its end, so callers need no bounds check of
// their own.
int32_t C_LPopupNewFeed::CurrentId() const {
  return weaponIds && VMF_Helper::InBounds(currentDataIndex, static_cast<int32_t>(weaponIds->size()))
             ? (*weaponIds)[static_cast<size_t>(currentDataIndex)]
             : 0;
}

// Shows the current page or moves on. Init and NextEvent call each other, which ends because each
// round raises the index: with ids 7, 8 and 9, where 7 is marked as hidden and 8 is owned, the
// index goes from 0 to 2 and the page of 9 is shown.
void C_LPopupNewFeed::Init() {
  if (!weaponIds || weaponIds->empty()) return Close();
  const int32_t id = CurrentId();
  if (Config::GetBool(Key(id), false)) return NextEvent();
  // A weapon the account owns has nothing to sell: its page is skipped.
  if (HandleWeaponError(id)) return NextEvent();
  StartCoroutine(LoadPicture(id));
  CheckIsEventNoel(currentDataIndex);
  UpdatePrice();
}

Routine C_LPopupNewFeed::LoadPicture(int32_t weaponId) {
  co_await WaitForEndOfFrame{};
  // The popup can be destroyed during the wait above, so this is tested before any widget is
  // touched. The id comes in as a parameter, since the page may have turned meanwhile.
  if (IsDestroyed() || !rawImage) co_return;
  Ref<AssetsManager> assets = AssetsManager::Instance();
  rawImage->sprite = PictureOf(assets ? assets->GetSpriteByName("Noel/Noel" + std::to_string(weaponId)) : nullptr);
}

void C_LPopupNewFeed::NextEvent() {
  ++currentDataIndex;
  if (!weaponIds || !VMF_Helper::InBounds(currentDataIndex, static_cast<int32_t>(weaponIds->size()))) return Close();
  if (cotentObj) {
    cotentObj->SetActive(false);
    cotentObj->SetActive(true);
  }
  Init();
}

void C_LPopupNewFeed::CancelButtonClicked() {
  // The key is made before NextEvent raises the index, or the mark would go to the following
  // weapon.
  if (tgl_Again && tgl_Again->IsOn()) Config::SetBool(Key(CurrentId()), true);
  NextEvent();
}

void C_LPopupNewFeed::HandleBtnBuyClicked() {
  const int32_t id = CurrentId();
  // The VIP test comes first, so a VIP weapon opens the VIP tab whatever the later tests would
  // say. A weapon that matches none of them opens the sniper tab.
  int32_t tab = kSniper;
  if (ConfigDataHelper::IsShoreHoldVipWeapon(id))
    tab = kVipItems;
  else if (ConfigDataHelper::IsShoreHoldNormalPrimaryWeapon(id))
    tab = kMachine;
  else if (ConfigDataHelper::IsShoreHoldNormalSecondaryWeapon(id))
    tab = kRocketLauncher;
  SocketO->ShowArsenalWithTab->Publish(id, static_cast<ArsenalTab>(tab));
  NextEvent();
}

bool C_LPopupNewFeed::HandleWeaponError(int32_t itemId) const {
  // Without an account or a weapon list, no weapon counts as owned and no page is skipped for it.
  if (!AccountInfo || !AccountInfo->WeaponInfos) return false;
  return std::any_of(AccountInfo->WeaponInfos->begin(), AccountInfo->WeaponInfos->end(),
                     [itemId](const auto& w) { return w && w->WeaponID == itemId; });
}

void C_LPopupNewFeed::CheckIsEventNoel(int32_t dataIndex) {
  // Hidden before the tests, so a weapon outside the sale does not keep the block of the page
  // before. It comes back only when the event is on and the weapon is in its gun list.
  if (saleObj) saleObj->SetActive(false);
  if (!ConfigDataHelper::GetNoelHolidayEvent(true) || !weaponIds ||
      !VMF_Helper::InBounds(dataIndex, static_cast<int32_t>(weaponIds->size())))
    return;
  const int32_t id = (*weaponIds)[static_cast<size_t>(dataIndex)];
  List<int32_t> guns = ConfigDataHelper::GetNoelGun();
  if (!guns || std::find(guns->begin(), guns->end(), id) == guns->end()) return;
  if (saleObj) saleObj->SetActive(true);
  const int32_t p = PercentOf(id);
  Write(salePercent, Str(std::to_string(p)));
  Write(percentTxt, Str(std::to_string(p) + "%"));
  Write(titleTxt, UITextContent::StringFormat(UITextContent::ui_weapon_event_Christmas(),
                                              {ConfigDataHelper::GetWeaponNameById(id)}));
  // One count-down for the popup: the first holiday page's sale day.
  if (ConfigDataHelper::GetNoelHolidayEventData() && !counting_) {
    counting_ = true;
    _countNoelEvent = StartCoroutine(ConfigDataHelper::CountDown(ConfigDataHelper::GetDateDiscountWeaponNoelEvent(id),
                                                                 New<UiTextCountdown>(timeSale), Str("")));
  }
}

void C_LPopupNewFeed::UpdatePrice() {
  const int32_t id = CurrentId();
  if (auto old = PriceOf(id)) Write(oldPriceTxt, *old);
  // The sale version of a product has its own id: the weapon id plus ten times the percent. Weapon
  // 7 at 25 percent is looked up as 7 + 250 = 257; at 0 percent both prices come from the same
  // product.
  const int32_t discounted = id + 10 * PercentOf(id);
  if (auto now = PriceOf(discounted)) Write(currentPriceTxt, *now);
}

void E_LPopupNewFeed::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupNewFeed");
  // A second call leaves the stored template alone. The lambda given to Register builds one new
  // popup tree each time it is run.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupNewFeed");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<::C_LPopupNewFeed> c = root->AddComponent<::C_LPopupNewFeed>();
    Ref<Image> box = T::AddPanel(root, "Content", Color(0.25f, 0.08f, 0.1f, 1));
    T::Place(box->GetGameObject(), {0, 0}, {900, 620});
    c->cotentObj = box->GetGameObject();
    auto text = [&](const Ref<GameObject>& under, const char* name, const char* initial, Vector2 at, int font) {
      Ref<Text> t = T::AddText(under, name, Str(initial));
      T::Place(t->GetGameObject(), at, {600, 50});
      T::Style(t, font, Color::White());
      return t;
    };
    c->titleTxt = text(c->cotentObj, "Title", "Special Offer", {0, 250}, 40);
    c->rawImage = T::AddPanel(c->cotentObj, "Picture", Color(0.5f, 0.5f, 0.5f, 1));
    T::Place(c->rawImage->GetGameObject(), {-180, 40}, {360, 240});
    Ref<Image> sale = T::AddPanel(c->cotentObj, "Sale", Color(0.9f, 0.2f, 0.2f, 1));
    T::Place(sale->GetGameObject(), {300, 180}, {140, 80});
    sale->GetGameObject()->SetActive(false);
    c->saleObj = sale->GetGameObject();
    c->salePercent = text(c->saleObj, "Percent", "", {0, 15}, 28);
    c->percentTxt = text(c->saleObj, "PercentText", "", {0, -20}, 22);
    c->timeSale = text(c->cotentObj, "TimeSale", "", {180, 100}, 26);
    c->oldPriceTxt = text(c->cotentObj, "OldPrice", "", {180, 40}, 26);
    c->currentPriceTxt = text(c->cotentObj, "CurrentPrice", "", {180, -10}, 32);
    Ref<GameObject> again = RectTransform::Create("tgl_Again", c->cotentObj->GetTransform());
    T::Place(again, {-250, -170}, {300, 50});
    again->AddComponent<Image>();
    c->tgl_Again = again->AddComponent<Toggle>();
    c->tgl_Again->SetIsOnWithoutNotify(false);
    text(again, "Label", "Don't show again", {0, 0}, 22);
    c->btn_Close = T::AddButton(c->cotentObj, "btn_Close", Str("X"));
    T::Place(c->btn_Close->GetGameObject(), {410, 270}, {70, 70});
    c->btn_Ok = T::AddButton(c->cotentObj, "btn_Ok", UITextContent::GetI2(Str("ui_ok")));
    T::Place(c->btn_Ok->GetGameObject(), {-150, -250}, {240, 80});
    c->btn_Buy = T::AddButton(c->cotentObj, "btn_Buy", UITextContent::GetI2(Str("ui_shop_buy")));
    T::Place(c->btn_Buy->GetGameObject(), {150, -250}, {240, 80});
    Ref<E_LPopupNewFeed> entity = root->AddComponent<E_LPopupNewFeed>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
