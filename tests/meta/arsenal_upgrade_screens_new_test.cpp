// The newer hub's upgrade screens of a weapon, a turret and a supporter, opened by the router in the
// booted menus on the packaged configuration, their calls answered by a loopback game server
// through the real data manager: what each button sends, what each answer code shows, the prices,
// stars and levels, and the maximum state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/net/Gzip.h"
#include "engine/render/Render.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/items/UpgradeScreensNew.h"
#include "meta/preview/PreviewNodes.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "tests/meta/ArsenalBoot.h"
#include "tests/meta/ArsenalFixture.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/MenuFixture.h"
#include "ui/texts/UITextContent.h"

namespace meta_test {
namespace {

namespace CM = Korvane::ConfigData::Models;
using ui_test::Message;
using ui_test::Packaged;
using ui_test::Recording;
using ui_test::Spy;

// Recording keeps arguments as text, so the kind is turned into the same number text for
// comparison.
std::string NewScreenKind(PopupConfirmEnum kind) { return std::to_string(static_cast<int>(kind)); }
std::string TextOf(const Ref<Text>& t) { return t ? t->GetText().ValueOr("") : "<none>"; }
bool Shown(const Ref<GameObject>& o) { return o && o->ActiveSelf(); }
std::string LevelText(int32_t level) {
  return UITextContent::GetI2(Str("Level")).ValueOr("") + " " + std::to_string(level);
}

// Cuts one weapon, one turret and one supporter of the shared configuration down to three levels
// with round prices, and points the API at a loopback server. A test scripts the codes with
// Answer, opens a screen with one of the Open helpers, presses and settles, then reads the
// requests with Sent. The originals are kept by value and written back in TearDown.
class NewUpgradeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    BootArsenalHidden(d);
    Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
    ASSERT_TRUE(prices && prices->LevelUpradeTree);
    savedPrices_ = *prices;
    // Copying the price system copies just the reference to this map, and the lines below edit the
    // map in place, so the saved copy needs a map of its own to bring the old rows back.
    savedPrices_.LevelUpradeTree = New<OrderedMap<int32_t, List<float>>>(*prices->LevelUpradeTree);
    // Three steps cost a quarter, a quarter and half of the price; the turret's paid sum reads
    // the four-entry row.
    for (int32_t key : {3, 4}) prices->LevelUpradeTree->Remove(key);
    prices->LevelUpradeTree->Add(3, NewList<float>({0.25f, 0.25f, 0.5f}));
    // The row for four entries starts with 0 for the base level, which costs nothing; the other
    // three shares match the three-step row, so both ways of looking up a step agree.
    prices->LevelUpradeTree->Add(4, NewList<float>({0.0f, 0.25f, 0.25f, 0.5f}));

    // Takes the first weapon with no ammunition kinds and at least one level entry, so the test
    // does not rest on a certain id in the packaged data.
    for (const Ref<CM::Weapon>& w : *ConfigDataHelper::GetAllWeapon())
      if (w && !w->AmmoInfos && w->LevelUpgradeInfos && !w->LevelUpgradeInfos->empty()) {
        weapon_ = w;
        break;
      }
    ASSERT_TRUE(weapon_);
    // Copied before the first change. The list below is replaced and not edited, so the copy still
    // refers to the original one.
    savedWeapon_ = *weapon_;
    auto step = weapon_->LevelUpgradeInfos->front();
    // The same entry three times: the levels differ in price share alone, and the maximum level is
    // the list's length.
    weapon_->LevelUpgradeInfos = NewList<decltype(step)>({step, step, step});
    weapon_->UpgradeGoldPrice = 1000;
    weapon_->UpgradeCashPrice = 100;
    // Upgrade max costs this share of what is still unpaid: 0.5 x 1000 = 500 at level 0, and 0.5 x
    // (1000 - 250) = 375 at level 1.
    weapon_->UnlockFullUpgradeScale = 0.5f;
    weapon_->UnlockAccessoryType = nullptr;

    List<Ref<CM::Turret>> turrets = ConfigDataHelper::GetAllTurret();
    ASSERT_TRUE(turrets && !turrets->empty() && turrets->front() && turrets->front()->UpgradeInfos &&
                !turrets->front()->UpgradeInfos->empty());
    turret_ = turrets->front();
    savedTurret_ = *turret_;
    auto level = turret_->UpgradeInfos->front();
    // Four references to one entry. A test that changes one level must copy that entry and its
    // UpgradeInfo first, or it would change the other three with it.
    turret_->UpgradeInfos = NewList<decltype(level)>({level, level, level, level});
    // With the shares above, the steps cost 225, 225 and 450 gold.
    turret_->UpgradeGoldPrice = 900;
    turret_->UpgradeCashPrice = 100;

    List<Ref<CM::Supporter>> supporters = ConfigDataHelper::GetAllSupporter();
    ASSERT_TRUE(supporters && !supporters->empty() && supporters->front() && supporters->front()->UpgradeInfos &&
                !supporters->front()->UpgradeInfos->empty());
    supporter_ = supporters->front();
    savedSupporter_ = *supporter_;
    auto entry = supporter_->UpgradeInfos->front();
    supporter_->UpgradeInfos = NewList<decltype(entry)>({entry, entry, entry, entry});
    supporter_->UpgradeGoldPrice = 1000;
    supporter_->UpgradeCashPrice = 100;

    // The token is served before the device goes online, so a call that first asks for one gets an
    // answer.
    server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      res.set_content("\"tok-1\"", "application/octet-stream");
    });
    // The connection and the override come after the boot and the configuration changes, so the
    // menus start without the loopback server.
    Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
    C_ApiManager::SetServerOverride(server.Url("/"));
  }
  // googletest runs this even when SetUp stopped at an ASSERT, hence the null checks: an item that
  // was not reached has no saved copy to write back. For the prices, a filled map in the saved
  // copy shows that the save took place.
  void TearDown() override {
    C_ApiManager::SetServerOverride("");
    Network::SetInternetReachability(reachability_);
    if (weapon_) *weapon_ = savedWeapon_;
    if (turret_) *turret_ = savedTurret_;
    if (supporter_) *supporter_ = savedSupporter_;
    if (Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem(); prices && savedPrices_.LevelUpradeTree)
      *prices = savedPrices_;
  }

  // Answers a path with a bare return code, compressed, and no data, so a level that rises
  // afterwards was raised by the screen itself. A later call for the same path sets the code for
  // the presses that follow.
  void Answer(const std::string& path, int code) {
    server.On(path, [code](const httplib::Request&, httplib::Response& res) {
      res.status = 200;
      const std::string body = "{\"ReturnCode\":" + std::to_string(code) + ",\"Message\":null}";
      res.set_content(Gzip::Compress(body), "application/octet-stream");
    });
  }
  // Gives the bodies in order of arrival since the fixture began. A test that opens several
  // screens on one path has to note the count first and compare against it.
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> bodies;
    for (const services_test::SeenRequest& r : server.Requests())
      if (r.path == path) bodies.push_back(r.body);
    return bodies;
  }

  // The cell is made here and not taken from the hub, so the level shown is the one asked for,
  // whatever the account holds. Null is returned after a reported failure, and the caller must
  // check for it.
  Ref<C_LArsenalWeaponNew> OpenWeapon(int32_t level) {
    auto cell = New<WeaponCellDto>();
    cell->ID = weapon_->Id;
    cell->IsPurchase = true;
    cell->Level = level;
    d.Command("ShowArsenalWeaponNew", cell, weapon_);
    d.Settle();
    Ref<E_LArsenalWeaponNew> layer = d.Layer<E_LArsenalWeaponNew>();
    EXPECT_TRUE(layer && layer->C_LArsenalWeapon) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalWeapon : nullptr;
  }
  // The turret at `level`; a step running until `minutesLeft` from now shows one level less.
  Ref<C_LArsenalTurretNew> OpenTurret(int32_t level, double minutesLeft = -60) {
    auto cell = New<TurretCellDto>();
    cell->ID = turret_->Id;
    cell->IsPurchase = true;
    cell->TurretLevel = level;
    // Counted on the server's clock, the one the screen compares with. The default of -60 puts the
    // end an hour back, so the step is done and the full level counts.
    cell->UpgradeTime = RequestResponeHandler::UtcNow().AddMinutes(minutesLeft);
    d.Command("ShowArsenalTurretNew", cell, turret_);
    d.Settle();
    Ref<E_LArsenalTurretNew> layer = d.Layer<E_LArsenalTurretNew>();
    EXPECT_TRUE(layer && layer->C_LArsenalTurret) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalTurret : nullptr;
  }
  // The supporter at `level`; a step running until `minutesLeft` from now shows one level less.
  Ref<C_LArsenalSupporterNew> OpenSupporter(int32_t level, double minutesLeft = -60) {
    auto cell = New<SupporterCellDto>(supporter_->Id, level, RequestResponeHandler::UtcNow().AddMinutes(minutesLeft));
    d.Command("ShowArsenalSupporterNew", cell, supporter_);
    d.Settle();
    Ref<E_LArsenalSupporterNew> layer = d.Layer<E_LArsenalSupporterNew>();
    EXPECT_TRUE(layer && layer->C_LArsenalSupporter) << ::testing::PrintToString(d.StackNames());
    return layer ? layer->C_LArsenalSupporter : nullptr;
  }
  // Hides whichever of the three screens is open, so a loop over different kinds can end each
  // round the same way, and confirms that none is left to be found by the next Open.
  void Close() {
    if (d.Layer<E_LArsenalWeaponNew>()) d.Command("HideArsenalWeaponNew");
    if (d.Layer<E_LArsenalTurretNew>()) d.Command("HideArsenalTurretNew");
    if (d.Layer<E_LArsenalSupporterNew>()) d.Command("HideArsenalSupporterNew");
    d.Settle();
    EXPECT_FALSE(d.Layer<E_LArsenalWeaponNew>() || d.Layer<E_LArsenalTurretNew>() || d.Layer<E_LArsenalSupporterNew>());
  }
  // One flag for each of the five marks, in order, so a failure shows the whole pattern and not
  // just one star.
  static std::vector<bool> Stars(const std::array<Ref<GameObject>, 5>& marks) {
    std::vector<bool> shown;
    for (const Ref<GameObject>& m : marks) shown.push_back(Shown(m));
    return shown;
  }

  // Read before the menu driver below is built, as members are initialised in the order they are
  // declared.
  NetworkReachability reachability_ = Network::InternetReachability();
  MenuDriver d{Packaged()};
  services_test::LoopbackServer server;
  Ref<CM::Weapon> weapon_;
  // Held by value, so that writing it back refills the very object the configuration and the
  // screens refer to.
  CM::Weapon savedWeapon_;
  Ref<CM::Turret> turret_;
  CM::Turret savedTurret_;
  Ref<CM::Supporter> supporter_;
  CM::Supporter savedSupporter_;
  CM::GunPriceSystem savedPrices_;
};

// For each code the table checks one request, one HideLoading and at most one dialog. A refused
// step must leave the level, the labels and the price as they were.
TEST_F(NewUpgradeScreens, AWeaponStepSendsOneCallAndEachCodeShowsItsOutcome) {
  struct Case {
    const char* name;
    bool byCash;
    int code;
    const char* dialog;  // the confirm dialog's kind, none when empty
  };
  // These strings have to outlive the table, which keeps pointers into them.
  const std::string locked = NewScreenKind(PopupConfirmEnum::ItemLocked),
                    cash = NewScreenKind(PopupConfirmEnum::MoreCash), gold = NewScreenKind(PopupConfirmEnum::MoreGold);
  const Case cases[] = {
      {"a cash step", true, 200, ""},
      {"a gold step", false, 200, ""},
      {"a locked weapon", false, 602, locked.c_str()},
      {"not enough cash", true, 627, cash.c_str()},
      {"not enough gold", false, 628, gold.c_str()},
      {"a code the screen does not tell apart", false, 603, ""},
  };
  const std::string path = "/api/weapon/UpgradeWeaponLevel/";
  // A new screen at level 1 is opened for each case, as an accepted step moves the open one to
  // level 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(path, c.code);
    const size_t before = Sent(path).size();
    Ref<C_LArsenalWeaponNew> s = OpenWeapon(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(TextOf(s->goldUpgradePriceTxt), "250");
    EXPECT_EQ(TextOf(s->cashUpgradePriceTxt), "25");
    // 1000 less the first step's 250 is 750, and the scale of 0.5 makes it 375.
    EXPECT_EQ(TextOf(s->upgradeMaxPriceTxt), "375") << "half of what the first step left unpaid";
    EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(1));
    Recording confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
    Spy hides(Message(SetOf(s->SocketO), "HideLoading"));
    const Ref<Button>& button = c.byCash ? s->cashUpgradeButton : s->goldUpgradeButton;
    button->onClick.Invoke();
    // The second press comes before Settle lets the answer in, so the guard that stops it must be
    // set at the moment of sending.
    button->onClick.Invoke();
    d.Settle();
    const std::vector<std::string> sent = Sent(path);
    ASSERT_EQ(sent.size(), before + 1) << "a second press before the answer sends nothing";
    // Both buttons use the same path; this flag in the body is what tells the server which
    // currency to charge.
    EXPECT_NE(sent.back().find(c.byCash ? "\"CashBy\":true" : "\"CashBy\":false"), std::string::npos) << sent.back();
    // Loading must be hidden on refusals too, or the menus would stay covered.
    EXPECT_EQ(hides.Count(), 1);
    const bool ok = c.code == 200;
    ASSERT_EQ(confirms.Calls().size(), std::string(c.dialog).empty() ? 0u : 1u);
    if (!confirms.Calls().empty()) {
      EXPECT_EQ(confirms.Calls()[0][0], c.dialog);
    }
    EXPECT_EQ(s->currentLevel, ok ? 2 : 1);
    EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(ok ? 2 : 1));
    EXPECT_EQ(TextOf(s->nextLevelTxt), LevelText(ok ? 3 : 2));
    // After the step the next one is the third, with a share of one half: 500.
    EXPECT_EQ(TextOf(s->goldUpgradePriceTxt), ok ? "500" : "250");
    EXPECT_EQ(Shown(s->effectUpgradeSuccess), ok);
    // During the effect the tabs are away, so no further step can be started from them; a refusal
    // has no effect and leaves them in place.
    EXPECT_EQ(Shown(s->upgradeTabGroup), !ok);
    // Just past the end of the effect. Level 2 of 3 leaves a step to buy, so the tabs must return
    // here.
    d.Advance(NewUpgradeScreen::kEffectSeconds + 0.1f);
    EXPECT_FALSE(Shown(s->effectUpgradeSuccess));
    EXPECT_TRUE(Shown(s->upgradeTabGroup)) << "levels are left to buy";
    Close();
  }
}

// Upgrade max goes from level 0 to 3 with one call. The locked code opens no dialog on the weapon
// screen, while the turret and supporter screens show one for the same code.
TEST_F(NewUpgradeScreens, UpgradeMaxReachesTheMaximumStateOrShowsItsDialog) {
  struct Case {
    const char* name;
    int code;
    bool maximum;
    int dialogs;
  };
  const Case cases[] = {{"done", 200, true, 0}, {"not enough gold", 628, false, 1}, {"a locked weapon", 602, false, 0}};
  const std::string path = "/api/weapon/UpgradeAllWeapon/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(path, c.code);
    Ref<C_LArsenalWeaponNew> s = OpenWeapon(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(TextOf(s->upgradeMaxPriceTxt), "500") << "half of the whole price, nothing paid";
    // Switching the tab changes the stars: the green marks now show what upgrade max would add,
    // instead of the one level a step adds.
    s->upgradeMaxToggle->SetIsOn(true);
    EXPECT_EQ(Stars(s->starGreen), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(Stars(s->star), (std::vector<bool>{true, true, true, false, false})) << "three levels, three slots";
    Spy confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
    Spy success(Message(SetOf(s->SocketO), "UnlockUpgradeWeaponSuccess"));
    s->upgradeMaxButton->onClick.Invoke();
    d.Settle();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(Sent(path).empty());
    EXPECT_NE(Sent(path).back().find("\"WeaponID\":" + std::to_string(weapon_->Id)), std::string::npos);
    EXPECT_EQ(confirms.Count(), c.dialogs);
    // The success message is announced for the accepted code alone, so listeners are not told of a
    // refused purchase.
    EXPECT_EQ(success.Count(), c.maximum ? 1 : 0);
    EXPECT_EQ(s->currentLevel, c.maximum ? 3 : 0);
    EXPECT_EQ(Shown(s->upgradeGroup[1]), !c.maximum);
    d.Advance(NewUpgradeScreen::kEffectSeconds + 0.1f);
    EXPECT_EQ(Shown(s->upgradeTabGroup), !c.maximum) << "the maximum state never shows the tabs again";
    Close();
  }
}

TEST_F(NewUpgradeScreens, AWeaponAtItsLastLevelOpensInTheMaximumState) {
  Ref<C_LArsenalWeaponNew> s = OpenWeapon(3);
  ASSERT_TRUE(s);
  EXPECT_FALSE(Shown(s->upgradeTabGroup));
  EXPECT_FALSE(Shown(s->upgradeGroup[0]));
  EXPECT_FALSE(Shown(s->upgradeGroup[1]));
  const size_t before = Sent("/api/weapon/UpgradeWeaponLevel/").size();
  // The handler is invoked directly, past the hidden button, so it is the screen's own check on
  // the level that keeps a call from being sent.
  s->goldUpgradeButton->onClick.Invoke();
  d.Settle();
  EXPECT_EQ(Sent("/api/weapon/UpgradeWeaponLevel/").size(), before) << "nothing is left to buy";
  Close();
}

TEST_F(NewUpgradeScreens, TheHubsUpgradeButtonOpensTheScreenOverTheHubsView) {
  // Opens the hub on a tab with -1 as the item id, the value the hub also goes back to once the
  // upgrade screen is closed.
  d.Command("ShowArsenalNewWithTab", int32_t{-1}, ArsenalTabType::Machinegun);
  d.Settle();
  Ref<E_LArsenal_New> hubLayer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hubLayer && hubLayer->C_LArsenal_New);
  Ref<C_LArsenal_New> hub = hubLayer->C_LArsenal_New;
  ASSERT_TRUE(hub->cellMachineGun && !hub->cellMachineGun->empty());
  Ref<WeaponCellDto> cell = hub->cellMachineGun->front();
  // This is the hub's own first weapon, not necessarily the one the fixture cut down, so its level
  // is read from the cell and no price is checked.
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(cell->ID);
  ASSERT_TRUE(weapon && weapon->LevelUpgradeInfos && !weapon->LevelUpgradeInfos->empty());
  // The hub must have the item selected before the screen opens, as its current cell and weapon
  // are compared with the screen's after the step.
  hub->SetWeaponItemId(cell->ID);
  hub->ShowWeaponUpgrade(cell, weapon);
  d.Settle();
  Ref<E_LArsenalWeaponNew> layer = d.Layer<E_LArsenalWeaponNew>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  Ref<C_LArsenalWeaponNew> s = layer->C_LArsenalWeapon;
  EXPECT_EQ(s->C_LArsenal, hub);
  EXPECT_FALSE(Shown(hub->ContentObj)) << "the hub's lists and panel are hidden under the screen";
  // The group that renders the model is moved from one parent to the other, not duplicated, so it
  // has to be handed back when the screen closes.
  if (hub->RendererGroup) {
    EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent(), s->ContentObj->GetTransform());
  }

  Answer("/api/weapon/UpgradeWeaponLevel/", 200);
  s->goldUpgradeButton->onClick.Invoke();
  d.Settle();
  // `cell` is the object from before the step, so it still gives the old level; the hub has built
  // new cells since.
  EXPECT_EQ(s->currentLevel, cell->GetLevel(RequestResponeHandler::UtcNow()) + 1);
  bool fresh = false;
  // Compares by identity: a screen that kept the old cell would show the right number now and go
  // out of step with the hub at the next change.
  for (const Ref<WeaponCellDto>& c : *hub->cellMachineGun) fresh = fresh || c == s->currentItemData;
  EXPECT_TRUE(fresh) << "the screen holds the hub's rebuilt cell";
  EXPECT_EQ(hub->GetCurrentWeaponCellDto(), s->currentItemData) << "and the hub selects it, at the new level";
  EXPECT_EQ(hub->GetCurrentWeapon(), s->weapon);

  d.Command("HideArsenalWeaponNew");
  d.Settle();
  EXPECT_FALSE(d.Layer<E_LArsenalWeaponNew>());
  // Closing undoes what opening did: the selection is cleared, the lists return and the render
  // group goes back under the hub's content.
  EXPECT_EQ(hub->GetWeaponItemId(), -1);
  EXPECT_TRUE(Shown(hub->ContentObj));
  if (hub->RendererGroup) {
    EXPECT_EQ(hub->RendererGroup->GetTransform()->Parent(), hub->ContentObj->GetTransform());
  }
}

TEST_F(NewUpgradeScreens, ThePartButtonsAndTheirLinesFollowTheModelsPartNodesForFiveSeconds) {
  d.Command("ShowArsenalNewWithTab", int32_t{-1}, ArsenalTabType::Machinegun);
  d.Settle();
  Ref<E_LArsenal_New> hubLayer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hubLayer && hubLayer->C_LArsenal_New);
  Ref<C_LArsenal_New> hub = hubLayer->C_LArsenal_New;
  ASSERT_TRUE(hub->cellMachineGun && !hub->cellMachineGun->empty());
  Ref<WeaponCellDto> cell = hub->cellMachineGun->front();
  Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(cell->ID);
  ASSERT_TRUE(weapon);
  // The hub's weapon as one that takes parts (no ammunition kinds), put back at the end.
  struct Restore {
    Ref<CM::Weapon> weapon;
    CM::Weapon saved;
    // Written back from a destructor, so it also happens when an ASSERT leaves the test early. The
    // fixture does not restore this weapon, which may be another than its own.
    ~Restore() { *weapon = saved; }
  } restore{weapon, *weapon};
  weapon->AmmoInfos = nullptr;
  // The hub's model camera renders into the screen's picture, at the picture's own size.
  ASSERT_TRUE(hub->GetCameraRenderer());
  // Set before the screen opens, because the screen takes the width and height for its conversions
  // from the texture.
  hub->GetCameraRenderer()->SetTargetTexture(std::make_shared<RenderTexture>(1200, 900, 0, "ModelView"));
  hub->SetWeaponItemId(cell->ID);
  hub->ShowWeaponUpgrade(cell, weapon);
  d.Settle();
  Ref<E_LArsenalWeaponNew> layer = d.Layer<E_LArsenalWeaponNew>();
  ASSERT_TRUE(layer && layer->C_LArsenalWeapon);
  Ref<C_LArsenalWeaponNew> s = layer->C_LArsenalWeapon;
  ASSERT_TRUE(s->cameraRender);
  ASSERT_GT(s->widthTargetTexture, 0);
  {
    // The model's path: five part nodes spread in front of the hub's camera.
    Ref<GameObject> model = GameObject::Create("Model");
    Ref<C_TPSAccessoryPath> path = model->AddComponent<C_TPSAccessoryPath>();
    // The addresses of the path's five slots, so that one loop can fill them in the order the part
    // buttons use.
    Ref<Transform>* nodes[] = {&path->_suppessor, &path->_magazine, &path->_flashLight, &path->_specialAccessories,
                               &path->_charm};
    // A point three units along the camera's view direction, so the nodes are in front of it
    // wherever the hub has turned it.
    const Vector3 ahead =
        s->cameraRender->GetTransform()->Position() + s->cameraRender->GetTransform()->Rotation() * Vector3{0, 0, 3};
    // Spaces the nodes 0.3 apart from -0.6 to 0.6, so each lands at another screen x and a mix-up
    // of two parts shows.
    for (int i = 0; i < 5; ++i) {
      *nodes[i] = GameObject::Create("Node" + std::to_string(i), model->GetTransform())->GetTransform();
      (*nodes[i])->SetPosition(ahead + Vector3{-0.6f + 0.3f * static_cast<float>(i), 0.2f, 0});
    }
    // The order matters: the path and its nodes must be in place before the screen collects them,
    // and following starts its time when it is switched on last.
    s->centerItemFollow = path;
    s->SetValueToViewAccessory();
    s->SetHaveMoveNode(true);
  }
  // Fatal, since the checks below index the list by part.
  ASSERT_EQ(s->listNodeAccessoryTrans.size(), C_LArsenalWeaponNew::kParts);

  // Where a node's button column and line end must stand, from its screen point.
  auto expected = [&](const Ref<Transform>& node) {
    const Vector3 p = s->cameraRender->WorldToScreenPoint(node->Position());
    return Vector2{p.x - s->widthRawImage * 0.5f, p.y - s->heightRawImage * 0.5f};
  };
  // The line runs from the column's centre to the node's end: centred between them, as long as
  // the distance, its length axis turned onto the direction.
  auto lineJoins = [&](size_t k) {
    const Ref<RectTransform>& line = s->listLineAccessory[k];
    const Vector3 a = s->listAccessoryType[k]->LocalPosition(), b = s->listNodeAccessory[k]->LocalPosition();
    const Vector3 mid = line->LocalPosition();
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    EXPECT_NEAR(mid.x, (a.x + b.x) * 0.5f, 1e-3f);
    EXPECT_NEAR(mid.y, (a.y + b.y) * 0.5f, 1e-3f);
    EXPECT_NEAR(line->SizeDelta().y, length, 1e-3f);
    const Vector3 up = line->LocalRotation() * Vector3{0, 1, 0};
    // A line without length has no direction, and dividing by the length would give no number, so
    // the turn is checked just for lines that have one.
    if (length > 1e-3f) {
      EXPECT_NEAR(up.x, (b.x - a.x) / length, 1e-3f);
      EXPECT_NEAR(up.y, (b.y - a.y) / length, 1e-3f);
    }
  };

  // A reference to the slot in the screen's list, not a node of the test's own, so moving it moves
  // what the screen follows.
  const Ref<Transform>& moved = s->listNodeAccessoryTrans[0];
  ASSERT_TRUE(moved);
  moved->SetPosition(moved->Position() + Vector3{0.05f, 0.08f, 0});
  d.Advance(0.1f);
  for (size_t k = 0; k < C_LArsenalWeaponNew::kParts; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(s->listLineAccessory[k] && s->listNodeAccessory[k] && s->listAccessoryType[k]);
    const Vector2 at = expected(s->listNodeAccessoryTrans[k]);
    EXPECT_NEAR(s->listNodeAccessory[k]->AnchoredPosition().x, at.x, 1e-2f);
    EXPECT_NEAR(s->listNodeAccessory[k]->AnchoredPosition().y, at.y, 1e-2f);
    // The column takes the node's x alone and keeps its own height; the difference in height is
    // what the line spans.
    EXPECT_NEAR(s->listAccessoryType[k]->AnchoredPosition().x, at.x, 1e-2f);
    lineJoins(k);
  }
  const float columnY = s->listAccessoryType[0]->AnchoredPosition().y;
  // Makes sure that for the first part the direction check in lineJoins was not skipped for want
  // of length.
  EXPECT_GT(std::abs(columnY - s->listNodeAccessory[0]->AnchoredPosition().y), 1.0f) << "a line with a length";

  // Together with the 0.1 above this goes beyond five seconds since following was switched on.
  d.Advance(5.0f);
  const Vector2 rested = s->listNodeAccessory[0]->AnchoredPosition();
  const float restedLength = s->listLineAccessory[0]->SizeDelta().y;
  // The same shift as before, which moved the button then, so a button that stays put shows that
  // following has stopped.
  moved->SetPosition(moved->Position() + Vector3{0.05f, 0.08f, 0});
  d.Advance(0.1f);
  EXPECT_EQ(s->listNodeAccessory[0]->AnchoredPosition(), rested) << "after 5 s nothing follows";
  // Exact equality is right here: a value that is not written keeps its bits.
  EXPECT_EQ(s->listLineAccessory[0]->SizeDelta().y, restedLength);

  s->SetHaveMoveNode(true);
  d.Advance(0.1f);
  EXPECT_NE(s->listNodeAccessory[0]->AnchoredPosition(), rested) << "set again, the buttons follow again";
  // The line has to catch up with the moved node along with the button.
  lineJoins(0);
  Close();
}

TEST_F(NewUpgradeScreens, ADragOnTheTurretScreenTurnsTheHubsCameraAndDiesOut) {
  d.Command("ShowArsenalNewWithTab", int32_t{-1}, ArsenalTabType::Turret);
  d.Settle();
  Ref<E_LArsenal_New> hubLayer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hubLayer && hubLayer->C_LArsenal_New);
  Ref<C_LArsenal_New> hub = hubLayer->C_LArsenal_New;
  ASSERT_TRUE(hub->cellTurretData && !hub->cellTurretData->empty() && hub->cameraRotation);
  Ref<TurretCellDto> cell = hub->cellTurretData->front();
  // Opened through the hub and not with OpenTurret, because the camera and the look-at flags under
  // test are shared with the hub.
  hub->ShowTurretUpgrade(cell, ConfigDataHelper::GetTurretById(cell->ID));
  d.Settle();
  Ref<E_LArsenalTurretNew> layer = d.Layer<E_LArsenalTurretNew>();
  ASSERT_TRUE(layer && layer->C_LArsenalTurret);
  Ref<C_LArsenalTurretNew> s = layer->C_LArsenalTurret;
  ASSERT_EQ(s->cameraRotation, hub->cameraRotation);
  // While the screen is over it, the hub must not take a tap on the model for its own.
  EXPECT_FALSE(hub->isTapToGun);
  s->TpdRotateCharacterListener({20, 0});
  // Both flags drop together: if either side still looked at its target, it would pull the camera
  // back against the finger.
  EXPECT_FALSE(s->isLookAt);
  EXPECT_FALSE(hub->isLookAt);
  EXPECT_FLOAT_EQ(s->_xRotation, 20);
  d.Advance(0.1f);
  // After one frame a quarter of 20 is left, which is 5; the bound of 5.1 allows for rounding, and
  // further frames bring it lower.
  EXPECT_LT(s->_xRotation, 5.1f) << "three quarters of the turn die out each frame";
  s->OnDragEnd();
  EXPECT_TRUE(s->isLookAt);
  EXPECT_TRUE(hub->isLookAt);
  // With the finger lifted, the remaining turn is neither applied nor reduced, so the value stays
  // where the last frame of the drag left it.
  const float rested = s->_xRotation;
  d.Advance(0.1f);
  EXPECT_FLOAT_EQ(s->_xRotation, rested) << "a resting finger leaves the camera to the hub";
}

TEST_F(NewUpgradeScreens, APartButtonOpensItsTabOrShowsTheLevelThatUnlocksIt) {
  // The fixture sets this map to null, which locks nothing. The key is the part's number counted
  // from 1, so key 1 belongs to button 0; button 1 has no entry and is open at level 1.
  weapon_->UnlockAccessoryType = NewMap<int32_t, int32_t>();
  weapon_->UnlockAccessoryType->Set(1, 2);  // the first part opens at level 2
  Ref<C_LArsenalWeaponNew> s = OpenWeapon(1);
  ASSERT_TRUE(s);
  Recording tabs(Message(SetOf(s->SocketO), "ShowArsenalAccessoryWithTab"));
  s->listAccessoryButton[1]->onClick.Invoke();
  ASSERT_EQ(tabs.Calls().size(), 1u);
  EXPECT_EQ(tabs.Calls()[0][0], std::to_string(static_cast<int>(AccessoryTabType::FlashLight)));

  // The screen is at level 1 and the map asks for 2, and the number in the notice is the one from
  // the map.
  s->listAccessoryButton[0]->onClick.Invoke();
  EXPECT_EQ(tabs.Calls().size(), 1u) << "a locked part opens nothing";
  EXPECT_TRUE(Shown(s->NotifyObj[1]));
  EXPECT_EQ(TextOf(s->notifyContent[1]), "Yêu cầu nâng cấp level 2");
  // The taps are at 0 and 2 seconds and the checks at 4 and 5.5. A notice timed from the first tap
  // would be gone at 4; timed from the second, it is two seconds old there and over by 3.5.
  d.Advance(2.0f);
  s->listAccessoryButton[0]->onClick.Invoke();
  d.Advance(2.0f);
  EXPECT_TRUE(Shown(s->NotifyObj[1])) << "a second tap restarts the notice";
  d.Advance(1.5f);
  EXPECT_FALSE(Shown(s->NotifyObj[1]));
  Close();
}

// The stored level is 1 but its step has not ended, so the screen starts from level 0 and the next
// price is the first share, 0.25 x 900 = 225. After the accepted step the label shows level 1.
TEST_F(NewUpgradeScreens, TheTurretStepAnnouncesItselfAndCountsTheLevelBeforeTheServerTimePasses) {
  const std::string step = "/api/armor/UpgradeTurret/", all = "/api/armor/UpgradeAllTurret/";
  Answer(step, 200);
  // Level 1 stored with its step running for an hour: the screen shows level 0.
  Ref<C_LArsenalTurretNew> s = OpenTurret(1, 60);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->maxLevel, 3) << "four entries, the first the base level";
  EXPECT_EQ(TextOf(s->goldUpgradePriceTxt), "225");
  // Nothing counts as paid while the step runs.
  EXPECT_EQ(TextOf(s->upgradeMaxPriceTxt), "900");
  // Despite its name, the message is also sent for a step paid in gold, and listeners depend on
  // hearing both.
  Spy announced(Message(SetOf(s->SocketO), "UpgradeTurretWithCash"));
  s->goldUpgradeButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(Sent(step).size(), 1u);
  EXPECT_EQ(announced.Count(), 1) << "the gold step is announced too";
  EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(1));
  // One slot has lost its grey mark, which fits the one level reached.
  EXPECT_EQ(Stars(s->starGray), (std::vector<bool>{false, true, true, true, true}))
      << "the stars follow the held record's level at the server time";

  // The code that the weapon screen passes over in silence on upgrade max.
  Answer(all, 602);
  Recording confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
  s->upgradeMaxButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(Sent(all).size(), 1u);
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], NewScreenKind(PopupConfirmEnum::ItemLocked)) << "unlike the weapon screen";
  Close();
}

// A timed step that stands: the turret screen shows its count-down and its finish-now price in
// place of the step buttons (which would charge for the level after it), sends the finish-now
// call for gold and shows its refusal; once the time has run the new level counts and the next
// step is offered.
TEST_F(NewUpgradeScreens, WhileATimedStepStandsTheTurretScreenCountsDownAndOffersToFinishItNow) {
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  // The share of the step's gold price that finishing it now costs before any time has run. It is
  // part of the price system that TearDown writes back.
  prices->DownTimePercent = 0.5f;
  // The step to level 2 lasts an hour.
  auto timed = New<CM::TurretUpgradeInfo>(*(*turret_->UpgradeInfos)[2]);
  // The inner record is copied as well; copying the outer one alone would leave the time shared
  // with the other three entries.
  timed->UpgradeInfo = New<CM::UpgradeInfo>(*timed->UpgradeInfo);
  timed->UpgradeInfo->Time = 3600;
  (*turret_->UpgradeInfos)[2] = timed;
  const std::string finish = "/api/armor/UnlockUpgradeTurretLevel/";
  // The refusal keeps the step standing and lets the dialog be checked with the same answer.
  Answer(finish, 628);
  // Stored level 2 with 30 of the 60 minutes left, so level 1 is shown and the step to 2 stands.
  Ref<C_LArsenalTurretNew> s = OpenTurret(2, 30);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Shown(s->upgradeStep));
  EXPECT_FALSE(Shown(s->cashUpgradeButton->GetGameObject()));
  EXPECT_FALSE(Shown(s->goldUpgradeButton->GetGameObject()));
  // The time left is rounded up to the second.
  EXPECT_EQ(TextOf(s->timeCountDownTxt), "00:30:00");
  // Half of the step's 225 gold is 112; the 30 of its 60 minutes run take half of that off.
  EXPECT_EQ(TextOf(s->finishNowPriceTxt), "56 GOLD");
  // 225 x 0.5 is 112.5, cut to 112, and half the hour gone leaves 56. The number and the label are
  // checked separately, since the number is what decides whether the button is offered.
  EXPECT_EQ(s->FinishNowPrice(), 56);
  Recording confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
  s->finishNowButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(Sent(finish).size(), 1u);
  EXPECT_NE(Sent(finish)[0].find("\"ItemID\":" + std::to_string(turret_->Id)), std::string::npos) << Sent(finish)[0];
  // Finishing by video would use the same path, so the flag must say that gold pays.
  EXPECT_NE(Sent(finish)[0].find("\"AdmobBy\":false"), std::string::npos) << Sent(finish)[0];
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], NewScreenKind(PopupConfirmEnum::MoreGold));
  Close();

  // A step with seconds left: when they have run, the block goes and the step to level 3 is offered.
  s = OpenTurret(2, 0.05);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Shown(s->upgradeStep));
  EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(1));
  // 0.05 minutes are three seconds, so after four the screen must have noticed the end by itself,
  // with no press and no reopening.
  d.Advance(4);
  EXPECT_FALSE(Shown(s->upgradeStep));
  EXPECT_TRUE(Shown(s->cashUpgradeButton->GetGameObject()));
  EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(2));
  EXPECT_EQ(TextOf(s->goldUpgradePriceTxt), "450") << "the step to level 3 costs half of the 900";
  // Two levels count now, and the third slot is no longer grey because it carries the mark of the
  // step on offer.
  EXPECT_EQ(Stars(s->starGray), (std::vector<bool>{false, false, false, true, true}));
  Close();
}

// The supporter screen shows a timed step that stands as the turret screen does: its count-down
// and finish-now price in place of the step buttons, and finish now sends the early unlock for gold.
TEST_F(NewUpgradeScreens, WhileATimedStepStandsTheSupporterScreenCountsDownAndOffersToFinishItNow) {
  Ref<CM::GunPriceSystem> prices = ConfigDataHelper::GetGunPriceSystem();
  prices->DownTimePercent = 0.5f;
  // Copied on both levels like the turret's entry, since the fixture puts one supporter entry in
  // all four places.
  auto timed = New<CM::SupporterUpgradeInfo>(*(*supporter_->UpgradeInfos)[2]);
  timed->UpgradeInfo = New<CM::UpgradeInfo>(*timed->UpgradeInfo);
  timed->UpgradeInfo->Time = 3600;
  (*supporter_->UpgradeInfos)[2] = timed;
  const std::string finish = "/api/supporter/UnlockUpgradeSupporterLevel/";
  Answer(finish, 628);
  Ref<C_LArsenalSupporterNew> s = OpenSupporter(2, 30);
  ASSERT_TRUE(s);
  EXPECT_TRUE(Shown(s->upgradeStep));
  EXPECT_FALSE(Shown(s->cashUpgradeButton->GetGameObject()));
  EXPECT_FALSE(Shown(s->goldUpgradeButton->GetGameObject()));
  EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(1));
  EXPECT_EQ(TextOf(s->timeCountDownTxt), "00:30:00");
  // Half of the step's 250 gold is 125; the 30 of its 60 minutes run take 62 off.
  EXPECT_EQ(TextOf(s->finishNowPriceTxt), "63 GOLD");
  Recording confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
  s->finishNowButton->onClick.Invoke();
  d.Settle();
  ASSERT_EQ(Sent(finish).size(), 1u);
  EXPECT_NE(Sent(finish)[0].find("\"ItemID\":" + std::to_string(supporter_->Id)), std::string::npos) << Sent(finish)[0];
  // The supporter's call names the currency with a flag of its own, true for gold, where the
  // turret's sets its video flag to false.
  EXPECT_NE(Sent(finish)[0].find("\"GoldBy\":true"), std::string::npos) << Sent(finish)[0];
  ASSERT_EQ(confirms.Calls().size(), 1u);
  EXPECT_EQ(confirms.Calls()[0][0], NewScreenKind(PopupConfirmEnum::MoreGold));
  Close();
}

// What the turret and the supporter screens share for a timed step that stands: their opening
// with the step to level 2 lasting an hour, and their calls.
struct StandingStepKind {
  // Used for the trace and also to choose the turret branch in OpenWithStandingStep, so renaming
  // "turret" here without changing the comparison there would open the supporter instead.
  const char* name;
  const char* finishPath;
  const char* upgradeMaxPath;
};
constexpr StandingStepKind kStandingStepKinds[] = {
    {"turret", "/api/armor/UnlockUpgradeTurretLevel/", "/api/armor/UpgradeAllTurret/"},
    {"supporter", "/api/supporter/UnlockUpgradeSupporterLevel/", "/api/supporter/UpgradeAllSupporter/"},
};

// Runs the same expectations over the turret and the supporter through their common base screen,
// on top of the configuration and the server of NewUpgradeScreens.
class StandingStepScreens : public NewUpgradeScreens {
 protected:
  // The kind's screen at stored level 2, its step to level 2 standing `minutesLeft` more.
  Ref<NewUpgradeScreen> OpenWithStandingStep(const StandingStepKind& kind, double minutesLeft) {
    const bool turret = std::string(kind.name) == "turret";
    if (turret) {
      // Replaces entry 2 before the screen is opened, so that the block is built with the
      // hour-long step. A repeated call copies the copy, which changes nothing further.
      auto timed = New<CM::TurretUpgradeInfo>(*(*turret_->UpgradeInfos)[2]);
      timed->UpgradeInfo = New<CM::UpgradeInfo>(*timed->UpgradeInfo);
      timed->UpgradeInfo->Time = 3600;
      (*turret_->UpgradeInfos)[2] = timed;
      return OpenTurret(2, minutesLeft);
    }
    auto timed = New<CM::SupporterUpgradeInfo>(*(*supporter_->UpgradeInfos)[2]);
    timed->UpgradeInfo = New<CM::UpgradeInfo>(*timed->UpgradeInfo);
    timed->UpgradeInfo->Time = 3600;
    (*supporter_->UpgradeInfos)[2] = timed;
    return OpenSupporter(2, minutesLeft);
  }
  // Takes the parents into account, unlike Shown: a button whose own flag is on is out of view
  // while its tab is hidden, and that is what the tab tests need to tell.
  static bool InView(const Ref<Button>& b) { return b && b->GetGameObject()->ActiveInHierarchy(); }
};

// A finish-now price below 1 (a share of 0) is no price: the block counts down without the button,
// and nothing is sent for it.
TEST_F(StandingStepScreens, AFinishNowPricedBelowOneGoldIsNotOffered) {
  // With a share of 0 the price is 0 at whatever time is left, which is below the 1 gold needed
  // for an offer.
  ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = 0;
  for (const StandingStepKind& kind : kStandingStepKinds) {
    SCOPED_TRACE(kind.name);
    Ref<NewUpgradeScreen> s = OpenWithStandingStep(kind, 30);
    ASSERT_TRUE(s);
    EXPECT_TRUE(Shown(s->upgradeStep));
    EXPECT_EQ(TextOf(s->timeCountDownTxt), "00:30:00");
    EXPECT_EQ(s->FinishNowPrice(), 0);
    EXPECT_FALSE(InView(s->finishNowButton));
    // Pressed in spite of being hidden, to show that the handler itself refuses a price of 0 and
    // does not just rely on the button being out of sight.
    s->finishNowButton->onClick.Invoke();
    d.Settle();
    // Each kind has a path of its own, so the log for it starts empty and no earlier count is
    // needed.
    EXPECT_TRUE(Sent(kind.finishPath).empty());
    Close();
  }
}

// While a step stands, the step tab holds its block in place of the step buttons and the
// upgrade-max tab only its own button; upgrade max buys the standing step with the rest, and its
// block and count-down go.
TEST_F(StandingStepScreens, UpgradeMaxOverAStandingStepEndsItsBlockAndNoTwoButtonsShareAPlace) {
  ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = 0.5f;
  for (const StandingStepKind& kind : kStandingStepKinds) {
    SCOPED_TRACE(kind.name);
    Answer(kind.upgradeMaxPath, 200);
    Ref<NewUpgradeScreen> s = OpenWithStandingStep(kind, 30);
    ASSERT_TRUE(s);
    using Seen = std::vector<bool>;
    // Read as cash step, gold step, finish now and upgrade max. Comparing the four at once catches
    // a button that appears as well as one that is missing.
    auto buttons = [&] {
      return Seen{InView(s->cashUpgradeButton), InView(s->goldUpgradeButton), InView(s->finishNowButton),
                  InView(s->upgradeMaxButton)};
    };
    EXPECT_EQ(buttons(), (Seen{false, false, true, false})) << "the step tab: finish now alone";
    s->upgradeMaxToggle->SetIsOn(true);
    EXPECT_EQ(buttons(), (Seen{false, false, false, true})) << "the upgrade-max tab: upgrade max alone";
    // Asked through the hierarchy, since the block may keep its own flag while the tab that holds
    // it is hidden.
    EXPECT_FALSE(s->upgradeStep->ActiveInHierarchy());
    s->upgradeMaxButton->onClick.Invoke();
    d.Settle();
    ASSERT_EQ(Sent(kind.upgradeMaxPath).size(), 1u);
    // The answer carries no record, so the screen has to take the level to the maximum and drop
    // the standing step by itself.
    EXPECT_EQ(s->currentLevel, s->maxLevel);
    d.Advance(NewUpgradeScreen::kEffectSeconds + 0.1f);
    EXPECT_FALSE(Shown(s->upgradeStep)) << "no step is left standing";
    EXPECT_EQ(buttons(), (Seen{false, false, false, false}));
    // Going back to the step tab must not bring the block up again: the time it counted down for
    // has been bought along with the rest.
    s->stepByStepToggle->SetIsOn(true);
    EXPECT_FALSE(s->upgradeStep->ActiveInHierarchy());
    EXPECT_FALSE(InView(s->finishNowButton));
    Close();
  }
}

// The last step bought here with cash runs on a clock: the screen counts its level at once and the
// maximum state hides the tabs, while its block stands with its count-down and finish-now offer
// until the step is done.
TEST_F(StandingStepScreens, ATimedLastStepBoughtHereStandsWithItsBlockInTheMaximumState) {
  // The server runs the step for an hour, and the hub hands the screen the cell it rebuilds from
  // the account the answer updated.
  ConfigDataHelper::GetGunPriceSystem()->DownTimePercent = 0.5f;
  // Entry 3 is the last of the four, so buying it leads to the maximum state while its hour is
  // still running.
  auto timed = New<CM::TurretUpgradeInfo>(*(*turret_->UpgradeInfos)[3]);
  timed->UpgradeInfo = New<CM::UpgradeInfo>(*timed->UpgradeInfo);
  timed->UpgradeInfo->Time = 3600;
  // No player level and no required item, so nothing but the purse can stand in the way of the
  // step.
  timed->UpgradeInfo->LevelUnlock = 0;
  timed->UpgradeInfo->ItemRequires = nullptr;
  (*turret_->UpgradeInfos)[3] = timed;
  // The turret is stored at level 2 with its time a day past, so no step is running at the start
  // and exactly one is left. This is done before the hub opens, because the hub builds its cells
  // from the account.
  for (auto* a : BothAccounts(d)) {
    a->AccountInfo->Cash = 100000;
    for (const Ref<CM::TurretInfo>& t : *a->TurretInfos)
      if (t && t->TurretID == turret_->Id) {
        t->Level = 2;
        t->UpgradeTime = DateTime::UtcNow().AddDays(-1);
      }
  }
  d.Command("ShowArsenalNewWithTab", int32_t{-1}, ArsenalTabType::Turret);
  d.Settle();
  Ref<E_LArsenal_New> hubLayer = d.Layer<E_LArsenal_New>();
  ASSERT_TRUE(hubLayer && hubLayer->C_LArsenal_New && hubLayer->C_LArsenal_New->cellTurretData);
  Ref<C_LArsenal_New> hub = hubLayer->C_LArsenal_New;
  Ref<TurretCellDto> cell;
  for (const Ref<TurretCellDto>& c : *hub->cellTurretData)
    if (c && c->ID == turret_->Id) cell = c;
  // Without a cell for this turret the hub has nothing to open the screen with, so the test ends
  // here.
  ASSERT_TRUE(cell);
  hub->ShowTurretUpgrade(cell, turret_);
  d.Settle();
  Ref<E_LArsenalTurretNew> layer = d.Layer<E_LArsenalTurretNew>();
  ASSERT_TRUE(layer && layer->C_LArsenalTurret);
  Ref<C_LArsenalTurretNew> s = layer->C_LArsenalTurret;
  ASSERT_EQ(s->currentLevel, 2);
  EXPECT_FALSE(Shown(s->upgradeStep));
  // Taken from the server's clock, which the count-down is read against; the device's own time
  // could be off from it and move the figure checked at the end.
  const std::string ends = RequestResponeHandler::UtcNow().AddHours(1).ToIsoString();
  const std::string record = "{\"TurretInfo\":{\"TurretID\":" + std::to_string(turret_->Id) +
                             ",\"Level\":3,\"TurretState\":2,\"UpgradeTime\":\"" + ends + "\"}}";
  // A handler of its own instead of Answer, because this answer must bring the record with level 3
  // and the end time; the block has nothing to count down to without it.
  server.On("/api/armor/UpgradeTurret/", [record](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content(Gzip::Compress("{\"ReturnCode\":200,\"Message\":null,\"Data\":" + record + "}"),
                    "application/octet-stream");
  });
  s->cashUpgradeButton->onClick.Invoke();
  d.Settle();
  d.Advance(NewUpgradeScreen::kEffectSeconds + 0.1f);
  // The level on the screen is ahead of the clock: the bought step counts here although its hour
  // has barely begun.
  EXPECT_EQ(s->currentLevel, 3) << "the step's level counts at once";
  EXPECT_FALSE(Shown(s->upgradeTabGroup)) << "no level is left to buy";
  EXPECT_TRUE(s->upgradeStep->ActiveInHierarchy()) << "the last step still stands";
  EXPECT_TRUE(InView(s->finishNowButton));
  // The fixed width of hours, minutes and seconds makes the order of the texts the order of the
  // times, so plain string comparison gives the range. The minute of room covers the frames run
  // since the answer.
  const std::string left = TextOf(s->timeCountDownTxt);
  // Close to the hour the server gave, read on its clock.
  EXPECT_TRUE(left >= "00:59:00" && left <= "01:00:00") << left;
  Close();
}

// Each screen draws its level stars from its first frame, each slot and mark an image of its own
// colour (none is art that is not there); the turret's power, like the weapon's, says what it is.
TEST_F(NewUpgradeScreens, EachScreenDrawsItsLevelStarsAndCaptionsItsPower) {
  struct Case {
    const char* kind;
    // A function and not an opened screen, so each one is opened in its own round, after the one
    // before it has been closed.
    std::function<Ref<NewUpgradeScreen>()> open;  // at level 1 of three
    const char* powerCaption;                     // the catalogue key of the power's caption, if any
  };
  const Case cases[] = {
      {"weapon", [&] { return Ref<NewUpgradeScreen>(OpenWeapon(1)); }, "machinegun_power"},
      {"turret", [&] { return Ref<NewUpgradeScreen>(OpenTurret(1)); }, "turret_power"},
      {"supporter", [&] { return Ref<NewUpgradeScreen>(OpenSupporter(1)); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Ref<NewUpgradeScreen> s = c.open();
    ASSERT_TRUE(s);
    // At level 1 of 3 there are three slots; the mark at index 1 is green for the level on offer,
    // and grey covers the places from index 2 on, including the two without a slot.
    EXPECT_EQ(Stars(s->star), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(Stars(s->starGreen), (std::vector<bool>{false, true, false, false, false})) << "the level a step adds";
    EXPECT_EQ(Stars(s->starGray), (std::vector<bool>{false, false, true, true, true}));
    for (const auto* marks : {&s->star, &s->starGreen, &s->starGray})
      for (const Ref<GameObject>& m : *marks) {
        Ref<Image> image = m->GetComponent<Image>();
        ASSERT_TRUE(image) << m->Name();
        // An image left without a colour of its own is plain white, so one that is white in all
        // three channels counts as not drawn.
        EXPECT_FALSE(image->color.r > 0.99f && image->color.g > 0.99f && image->color.b > 0.99f) << m->Name();
      }
    if (c.powerCaption) {
      // The caption is either directly under the group or one table further down, depending on the
      // screen, so both places are tried before the test gives up.
      Ref<Transform> caption = s->weaponInfoGroup->GetTransform()->Find("PowerName");
      if (!caption) caption = s->weaponInfoGroup->GetTransform()->Find("MachineGunTable/PowerName");
      ASSERT_TRUE(caption);
      // The fallback "?" differs from what TextOf returns for an empty or missing label, so a key
      // lacking in the catalogue cannot match a blank caption.
      EXPECT_EQ(TextOf(caption->GetGameObject()->GetComponent<Text>()),
                UITextContent::GetI2(Str(c.powerCaption)).ValueOr("?"));
    }
    Close();
  }
}

// The supporter's rows stand one under another inside its table, each value on its name's line.
TEST_F(NewUpgradeScreens, TheSupporterTableStandsOneRowUnderAnother) {
  Ref<C_LArsenalSupporterNew> s = OpenSupporter(1);
  ASSERT_TRUE(s && s->supporterUpgradeAttributes);
  // The corners are measured straight away, so the layout is worked out now instead of at the next
  // frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate();
  // World corners: lower left, upper left, upper right, lower right.
  auto corners = [](const Ref<GameObject>& g) { return RectTransform::Of(g->GetTransform().Get())->WorldCorners(); };
  const auto table = corners(s->weaponInfoGroup);
  std::vector<float> tops;
  for (const Ref<GameObject>& row : s->supporterUpgradeAttributes->listAttributes) {
    // Rows that this supporter does not use are hidden and may keep any position, so they take no
    // part in the order.
    if (!row->ActiveSelf()) continue;
    const auto r = corners(row);
    EXPECT_GE(r[0].x, table[0].x - 0.5f) << row->Name();
    EXPECT_LE(r[2].x, table[2].x + 0.5f) << row->Name();
    const auto name = corners(row->GetTransform()->Find("Name")->GetGameObject());
    const auto value = corners(row->GetTransform()->Find("Value")->GetGameObject());
    EXPECT_FLOAT_EQ(name[1].y, value[1].y) << row->Name() << ": the value on its name's line";
    if (!tops.empty()) {
      // World y grows upwards, so a row further down has a smaller top. The distance of 40 also
      // rules out rows that just overlap a little less.
      EXPECT_LE(r[1].y, tops.back() - 40) << row->Name() << " stands under the row before it";
    }
    tops.push_back(r[1].y);
  }
  // With fewer than two visible rows the comparison above would not have run at all.
  EXPECT_GE(tops.size(), 2u);
  Close();
}

TEST_F(NewUpgradeScreens, TheTurretTutorialMovesOnlyOnItsCodes) {
  Ref<C_LArsenalTurretNew> s = OpenTurret(0);
  ASSERT_TRUE(s);
  // These codes come before the one that opens the panel, and the screen must not react to them.
  for (int code : {123, 127, 128}) s->SocketO->TutEvent2->Call(code);
  EXPECT_FALSE(Shown(s->PanelTUT));
  s->SocketO->TutEvent2->Call(124);
  EXPECT_TRUE(Shown(s->PanelTUT));
  // The position is noted after the panel is open, so the move seen next is the work of code 126
  // alone.
  const Vector2 top = s->PanelTop->AnchoredPosition();
  s->SocketO->TutEvent2->Call(126);
  EXPECT_NE(s->PanelTop->AnchoredPosition().x, top.x);
  EXPECT_FLOAT_EQ(s->PanelTop->AnchoredPosition().x, 106.0329f);
  EXPECT_FLOAT_EQ(s->PanelTop->AnchoredPosition().y, -43.86996f);
  // Ends the tutorial from whichever step it is at, here straight after 126.
  s->SocketO->TutEvent2->Call(99);
  EXPECT_FALSE(Shown(s->PanelTUT));
  Close();
}

// The supporter counterpart of the weapon's tables, from level 1 of 3. Accepted, a step gives
// level 2 and upgrade max gives 3; each refusal opens one dialog and keeps level 1, the locked one
// on upgrade max included.
TEST_F(NewUpgradeScreens, SupporterAnswersTable) {
  struct Case {
    const char* name;
    bool upgradeMax;
    int code;
    int dialogs;
    int32_t level;  // the level shown after the answer
  };
  const Case cases[] = {
      {"a cash step", false, 200, 0, 2},
      {"a step without the cash", false, 627, 1, 1},
      {"upgrade max", true, 200, 0, 3},
      {"upgrade max of a locked supporter", true, 602, 1, 1},
      {"upgrade max without the gold", true, 628, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.upgradeMax ? "/api/supporter/UpgradeAllSupporter/" : "/api/supporter/UpgradeSupporter/";
    Answer(path, c.code);
    // Several cases share a path and the log runs through the test, so one more than this is what
    // a single press must give.
    const size_t before = Sent(path).size();
    Ref<C_LArsenalSupporterNew> s = OpenSupporter(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->maxLevel, 3);
    Spy confirms(Message(SetOf(s->SocketO), "ShowPopupConfirm"));
    (c.upgradeMax ? s->upgradeMaxButton : s->cashUpgradeButton)->onClick.Invoke();
    d.Settle();
    ASSERT_EQ(Sent(path).size(), before + 1);
    EXPECT_EQ(confirms.Count(), c.dialogs);
    EXPECT_EQ(s->currentLevel, c.level);
    // The label is compared for single steps; for upgrade max the level field and the tabs are
    // what is checked.
    if (!c.upgradeMax) {
      EXPECT_EQ(TextOf(s->curentLevelTxt), LevelText(c.level));
    }
    d.Advance(NewUpgradeScreen::kEffectSeconds + 0.1f);
    // The tabs come back while a level is left to buy, so after upgrade max to level 3 they have
    // to stay hidden even when the effect is over.
    EXPECT_EQ(Shown(s->upgradeTabGroup), c.level < 3);
    Close();
  }
}

}  // namespace
}  // namespace meta_test
