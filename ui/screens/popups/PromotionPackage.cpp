/*
 * Shows one purchasable bundle and turns a press on its buy button into a store request. The
 * product arrives by the SetIAPProduct message, which fills the reward row and starts the
 * count-down. The price caption is written at creation from the product held by then. The title
 * and description are filled earlier, on awake, straight from the configuration. A purchase looks
 * the product up in the store list and publishes the store's own id, and the component does
 * nothing further with the result.
 */
#include "ui/screens/popups/PromotionPackage.h"

#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Layout.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/StorePrices.h"
#include "ui/shell/UiCountdowns.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

#define SHOREHOLD_UI_SET SocketO_LPromotionPackage
#define SHOREHOLD_UI_ROWS "ui/screens/popups/SocketO_LPromotionPackageRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

void C_LPromotionPackage::OnComponentAwake() {
  // The title and description are the configuration's first promotion's, whatever product the
  // popup is given.
  List<Ref<CM::IAPProduct>> packs = ConfigDataHelper::GetPromotionPacks();
  // With no promotion configured the template's texts stay: "Promotion" as the title and an empty
  // description.
  if (!packs || packs->empty() || !packs->front()) return;
  Ref<CM::PromotionPack> detail = ConfigDataHelper::GetPromotionPackDetail(packs->front()->ItemID);
  if (!detail) return;
  if (TitleTxt) TitleTxt->SetText(UITextContent::GetI2(detail->Name));
  if (DescriptionTxt) DescriptionTxt->SetText(UITextContent::GetI2(detail->Detail));
}

void C_LPromotionPackage::SocketLink() {
  SocketO->SetIAPProduct->Register(nullptr, Bind<&C_LPromotionPackage::SetIAPProduct>(this));
}

void C_LPromotionPackage::SocketUnlink() {
  if (SocketO && SocketO->SetIAPProduct) SocketO->SetIAPProduct->UnRegister();
}

void C_LPromotionPackage::SetIAPProduct(Ref<CM::IAPProduct> product) {
  IAPProduct = std::move(product);
  InitPromotionReward();
  InitTimeCountDown();
}

void C_LPromotionPackage::InitPromotionReward() {
  // The product, its rewards, the cell template and the row are all needed; if one is missing, the
  // row is left as it is.
  if (!IAPProduct || !IAPProduct->Rewards || !ItemReward || !ItemRewardParent) return;
  for (const Ref<CM::RewardItem>& reward : *IAPProduct->Rewards) {
    if (!reward) continue;
    // The cell is a copy of the template, put straight under the reward row. Its local position,
    // rotation and scale are then reset, so the row's layout starts from neutral values whatever
    // the template had.
    Ref<GameObject> cell = EngineObject::Instantiate(ItemReward, ItemRewardParent, false);
    cell->GetTransform()->SetLocalPosition(Vector3::Zero());
    cell->GetTransform()->SetLocalRotation(Quaternion::Identity());
    cell->GetTransform()->SetLocalScale(Vector3::One());
    cell->SetActive(true);
    // The widget gets a new reward item built from the configured one, not the configured object
    // itself.
    if (Ref<C_ItemReward> widget = cell->GetComponent<C_ItemReward>())
      widget->SetItemValue(New<CM::RewardItem>(reward));
  }
}

void C_LPromotionPackage::InitTimeCountDown() {
  if (!IAPProduct) return;
  Ref<CM::PromotionPack> detail = ConfigDataHelper::GetPromotionPackDetail(IAPProduct->ItemID);
  // Both checks come before the stop below, so a call that fails them leaves a running count-down
  // alone. While the popup is inactive in the hierarchy no routine is started.
  if (!detail || !GetGameObject()->ActiveInHierarchy()) return;
  // A previous count-down is stopped first; otherwise two routines would write different remaining
  // times into the same text.
  if (countDown_) StopCoroutine(countDown_);
  // The end is the start plus the lifetime in hours: a promotion starting on Monday at 08:00 with
  // a lifetime of 48 runs out on Wednesday at 08:00.
  countDown_ = StartCoroutine(ConfigDataHelper::CountDown(detail->TimeStart.AddHours(detail->LifeTimeHour),
                                                          New<UiTextCountdown>(CountDownTxt), Str("")));
}

void C_LPromotionPackage::OnComponentCreate() {
  Ref<C_LPromotionPackage> self = SelfRef(this);
  if (btn_Close) btn_Close->onClick.AddListener(UiCall<>::Bind<&C_LPromotionPackage::CancelButtonClicked>(self));
  if (btn_Action) btn_Action->onClick.AddListener(UiCall<>::Bind<&C_LPromotionPackage::ByClicked>(self));
  InitPrices();
}

void C_LPromotionPackage::InitPrices() {
  // Without a product the caption stays the general buy label that the template gave it.
  if (IAPProduct && ActionTxt) ActionTxt->SetText(StorePrices::TextOf(IAPProduct->ProductID));
}

void C_LPromotionPackage::CancelButtonClicked() { SocketO->HideThis->Publish(); }

// Translates the promotion's product into a store entry. The promotion's ProductID is compared
// with the entry's IndipendentID, and the request then carries the entry's ID in both of its id
// fields. The first match ends the search; with no store list or no match, nothing is published.
void C_LPromotionPackage::ByClicked() {
  if (!IAPProduct) return;
  List<Ref<CM::StoreProduct>> store = ConfigDataHelper::GetStoreProduct();
  if (!store) return;
  for (const Ref<CM::StoreProduct>& p : *store) {
    if (!p || p->IndipendentID != IAPProduct->ProductID) continue;
    auto item = New<ShopItemInfo>();
    item->ProductID = p->ID;
    item->ID = p->ID;
    item->Type = ShopType::Gold;
    SocketO->RequestBuyItem->Publish(item);
    return;
  }
}

void C_LPromotionPackage::OnComponentDestroy() {
  // The count-down goes first, as it writes to a text of this popup. The sockets go last, after
  // the buttons whose handlers publish on them have lost their listeners.
  StopAllCoroutines();
  for (const Ref<Button>& b : {btn_Close, btn_Action})
    if (b) b->onClick.RemoveAllListeners();
  SocketO->Dispose();
  SocketI->Dispose();
}

// The lookup works because the template adds the component and this entity to the same root
// object.
void E_LPromotionPackage::SocketLink() { C_LPromotionPackage = GetComponent<::C_LPromotionPackage>(); }

void E_LPromotionPackage::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPromotionPackage");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPromotionPackage");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<Image> box = T::AddPanel(root, "Box", Color(0.16f, 0.2f, 0.3f, 1));
    T::Place(box->GetGameObject(), {0, 0}, {900, 620});
    Ref<::C_LPromotionPackage> c = root->AddComponent<::C_LPromotionPackage>();
    // The texts share this helper: it creates one under the box, places it from the box's centre
    // and makes it white.
    auto text = [&](const char* name, const char* initial, Vector2 at, Vector2 size, int font) {
      Ref<Text> t = T::AddText(box->GetGameObject(), name, Str(initial));
      T::Place(t->GetGameObject(), at, size);
      T::Style(t, font, Color::White());
      return t;
    };
    c->TitleTxt = text("Title", "Promotion", {0, 250}, {800, 60}, 40);
    c->DescriptionTxt = text("Description", "", {0, 180}, {800, 60}, 26);
    c->CountDownTxt = text("CountDown", "", {0, 120}, {600, 40}, 26);
    Ref<GameObject> rewards = RectTransform::Create("Rewards", box->GetGameObject()->GetTransform());
    T::Place(rewards, {0, -20}, {800, 200});
    Ref<HorizontalLayoutGroup> row = rewards->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    c->ItemRewardParent = rewards->GetTransform();
    // The cell template lives under a holder that is switched off, so it is never drawn itself,
    // while InitPromotionReward can still copy it.
    Ref<GameObject> holder = RectTransform::Create("Templates", root->GetTransform());
    Ref<C_ItemReward> cell = E_ItemReward::Create(holder->GetTransform(), "ItemReward", 0);
    T::Place(cell->GetGameObject(), {0, 0}, {160, 160});
    holder->SetActive(false);
    c->ItemReward = cell->GetGameObject();
    c->btn_Close = T::AddButton(box->GetGameObject(), "btn_Close", Str("X"));
    T::Place(c->btn_Close->GetGameObject(), {410, 270}, {70, 70});
    c->btn_Action = T::AddButton(box->GetGameObject(), "btn_Action", Str(""));
    T::Place(c->btn_Action->GetGameObject(), {0, -240}, {320, 90});
    c->ActionTxt = T::AddText(c->btn_Action->GetGameObject(), "Text", UITextContent::GetI2(Str("ui_shop_buy")));
    T::Style(c->ActionTxt, 30, Color::White());
    Ref<E_LPromotionPackage> entity = root->AddComponent<E_LPromotionPackage>();
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
