/*
 * Stands in for arsenal, backpack, buy popup and account screens with components that log what
 * reaches them. FakeScreens::Register builds a template for each layer and hands the menus a route
 * whose layer type and host are the fakes. When a screen links, it hangs a Recorder on the command
 * and value messages of its two sets; each Recorder turns a call into text and adds it to the
 * screen's list, which tests query through Calls and Called. That list is shared between threads
 * and guarded by a mutex. A template and its route must name the same layer type, or the route's
 * casts find nothing.
 */
#include "tests/ui/FakeScreens.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "ui/router/ArsenalRoutes.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/StartupScreenRoutes.h"
#include "ui/screens/hub/LayerTemplates.h"

namespace ui_test {

// A call that reaches a screen already gone is dropped: a worker may still hold the handler.
struct C_FakeScreen::Recorder final : MessageSink {
  // Weak, because the screen holds the links to its recorders: a strong pointer here would let the
  // screen keep itself alive until SocketUnlink.
  std::weak_ptr<C_FakeScreen> screen;
  // Not copied: it points at the name in the message row, which has to outlive the recorder.
  const char* message;
  Recorder(std::weak_ptr<C_FakeScreen> s, const char* m) : screen(std::move(s)), message(m) {}
  void Receive(const MessageOps& ops, const void* const* argv) override {
    // The lock keeps the screen alive for the whole call. The arguments become strings here, so
    // the log never holds the caller's argv pointers.
    if (std::shared_ptr<C_FakeScreen> s = screen.lock()) s->Record({message, ops.describeArgs(argv)});
  }
};

void C_FakeScreen::Record(Call call) {
  std::lock_guard lock(callsLock_);
  calls_.push_back(std::move(call));
}

std::vector<C_FakeScreen::Call> C_FakeScreen::Calls() const {
  std::lock_guard lock(callsLock_);
  // Returns a copy made under the lock, so a test can walk it while further calls are being
  // recorded.
  return calls_;
}

bool C_FakeScreen::Called(const std::string& message) const {
  std::lock_guard lock(callsLock_);
  for (const Call& c : calls_)
    if (c.message == message) return true;
  return false;
}

// Matches the whole argument list, in count, order and text. A call recorded with {"3", "OK"} is
// not found by {"3"} or by {"OK", "3"}. The strings must be written the way describeArgs writes
// them.
bool C_FakeScreen::Called(const std::string& message, const std::vector<std::string>& args) const {
  std::lock_guard lock(callsLock_);
  for (const Call& c : calls_)
    if (c.message == message && c.args == args) return true;
  return false;
}

void C_FakeScreen::SocketLink() {
  std::weak_ptr<C_FakeScreen> self = std::static_pointer_cast<C_FakeScreen>(shared_from_this());
  for (SetHandle set : {Outgoing(), Incoming()}) {
    // C_FakeRegionList returns empty handles for both sets, so it links no recorders and its log
    // stays empty.
    if (!set) continue;
    for (const MessageRow* row : set.registry->AllRows()) {
      // Rows of other kinds get no recorder, so a test that asks Called for one of them gets
      // false.
      if (row->kind != MessageKind::Command && row->kind != MessageKind::Value) continue;
      MessageHandle message{row, row->get(set.set.get())};
      // A row can yield an empty handle for this set; there is nothing to listen to then.
      if (!message) continue;
      recorders_.push_back(SinkMessage(message, std::make_shared<Recorder>(self, row->name)));
    }
  }
}

void C_FakeScreen::SocketUnlink() {
  // The links are undone before the tokens are dropped, and the list ends empty so a later
  // SocketLink starts afresh. The recorded calls stay readable after unlinking.
  for (LinkToken& t : recorders_) t.Undo();
  recorders_.clear();
}

namespace {

using T = LayerTemplates;

// ---- the arsenal ------------------------------------------------------------------------------

bool HubOpen(RouteContext& c) {
  Ref<E_FakeArsenal> open = c.layer.As<E_FakeArsenal>();
  // False unless the layer is the fake hub and its screen field is filled, which happens in the
  // layer's SocketLink.
  return open && open->screen && ArsenalRoutes::HubOpenWith(c, open->screen->SocketO);
}

void HubShown(RouteContext& c) {
  Ref<E_FakeArsenal> hub = c.layer.As<E_FakeArsenal>();
  if (hub && hub->screen) ArsenalRoutes::HubShownWith(c, hub->screen->SocketO);
}

RouteSpec Hub() {
  // Starts from the router's own hub record, so whatever is not replaced below is tested as the
  // menus use it. The two hooks are replaced because they must cast the layer to the fake type.
  RouteSpec r = ArsenalRoutes::Hub();
  r.type = LayerType::Of<E_FakeArsenal>();
  r.host = HostOf<C_FakeArsenal>("C_LArsenal");
  r.reopen = &HubOpen;
  r.afterShow = &HubShown;
  return r;
}

// Swaps only the layer type and host of a route and keeps the rest. The host takes the route's own
// layerName.
template <class E, class C>
void Typed(RouteSpec& r) {
  r.type = LayerType::Of<E>();
  r.host = HostOf<C>(r.layerName);
}

std::vector<RouteSpec> ItemScreens() {
  std::vector<RouteSpec> all = ArsenalRoutes::ItemScreens();
  for (RouteSpec& r : all) {
    // Copied into a std::string so that the comparisons below compare text. A route without a fake
    // ends in the throw, so a newly added item screen fails at registration instead of opening
    // with its usual type.
    const std::string name = r.name;
    if (name == "ArsenalWeapon")
      Typed<E_FakeWeapon, C_FakeWeapon>(r);
    else if (name == "ArsenalWeaponNew")
      Typed<E_FakeWeaponNew, C_FakeWeaponNew>(r);
    else if (name == "ArsenalShield")
      Typed<E_FakeShield, C_FakeShield>(r);
    else if (name == "ArsenalTurret")
      Typed<E_FakeTurret, C_FakeTurret>(r);
    else if (name == "ArsenalTurretUpgrade")
      Typed<E_FakeTurretUpgrade, C_FakeTurretUpgrade>(r);
    else if (name == "ArsenalTurretNew")
      Typed<E_FakeTurretNew, C_FakeTurretNew>(r);
    else if (name == "ArsenalSupporter")
      Typed<E_FakeSupporter, C_FakeSupporter>(r);
    else if (name == "ArsenalSupporterUpgrade")
      Typed<E_FakeSupporterUpgrade, C_FakeSupporterUpgrade>(r);
    else if (name == "ArsenalSupporterNew")
      Typed<E_FakeSupporterNew, C_FakeSupporterNew>(r);
    else if (name == "ArsenalAccessory")
      Typed<E_FakeWeaponParts, C_FakeWeaponParts>(r);
    else
      throw ArgumentError("no fake screen for route " + name);
  }
  return all;
}

void RegisterArsenalTemplates() {
  T::Register<E_FakeArsenal, C_FakeArsenal>("E_LArsenal", true, 0, false);
  T::Register<E_FakeWeapon, C_FakeWeapon>("E_LArsenalWeapon", true, 0, false);
  T::Register<E_FakeWeaponNew, C_FakeWeaponNew>("E_LArsenalWeapon_New", true, 0, false);
  T::Register<E_FakeShield, C_FakeShield>("E_LArsenalShield", true, 0, false);
  T::Register<E_FakeTurret, C_FakeTurret>("E_LArsenalTurret", true, 0, false);
  T::Register<E_FakeTurretUpgrade, C_FakeTurretUpgrade>("E_LArsenalTurretUpgrade", true, 0, false);
  T::Register<E_FakeTurretNew, C_FakeTurretNew>("E_LArsenalTurret_New", true, 0, false);
  T::Register<E_FakeSupporter, C_FakeSupporter>("E_LArsenalSupporter", true, 0, false);
  T::Register<E_FakeSupporterUpgrade, C_FakeSupporterUpgrade>("E_LArsenalSupporterUpgrade", true, 0, false);
  T::Register<E_FakeSupporterNew, C_FakeSupporterNew>("E_LArsenalSupporter_New", true, 0, false);
  // The parts screen carries its weapon-class texts beside it.
  const std::string path = T::PathOf("E_LArsenalAccessory");
  // This template is built by hand, so it needs its own check against registering the path twice.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LArsenalAccessory");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<C_FakeWeaponParts> parts = root->AddComponent<C_FakeWeaponParts>();
    // A second component on the same object. It is passed to Finish along with the parts screen,
    // while the layer's screen field finds only the latter, by type.
    Ref<C_FakeWeaponClass> texts = root->AddComponent<C_FakeWeaponClass>();
    Ref<E_FakeWeaponParts> entity = root->AddComponent<E_FakeWeaponParts>();
    T::Finish(entity, {parts, texts}, true, 0, false);
    return root;
  });
}

// ---- the backpack and the weapon buy popup ---------------------------------------------------

RouteSpec Backpack() {
  RouteSpec r{};
  r.name = "Backpack";
  r.layerName = "E_LBackpack";
  r.type = LayerType::Of<E_FakeBackpack>();
  r.host = HostOf<C_FakeBackpack>("C_LBackpack");
  r.showOperations = {"ShowBackpack"};
  r.hideOperation = "HideBackpack";
  r.layerCreate = true;
  r.layerDestroy = true;
  r.backEntry = true;
  return r;
}

// The popup keeps the layer type the menus match it by.
RouteSpec BuyWeapon() {
  RouteSpec r{};
  r.name = "PopupBuyWeapon";
  r.layerName = "E_LPopupBuyWeapon";
  // The fake is only the host here; the layer type is the same one that Register gives this
  // popup's template.
  r.type = LayerType::Of<E_LPopupBuyWeapon>();
  r.host = HostOf<C_FakeBuyWeapon>("C_LPopupBuyWeapon");
  r.showOperations = {"ShowPopupBuyWeapon"};
  r.hideOperation = "HidePopupBuyWeapon";
  // Pairs each setter with a position in the show arguments: argument 0 goes to SetWeapon, 1 to
  // SetTextButton and 2 to SetOKAction.
  r.passIn = {{"SetWeapon", {0}}, {"SetTextButton", {1}}, {"SetOKAction", {2}}};
  r.layerCreate = true;
  return r;
}

// ---- the account screens ----------------------------------------------------------------------

// The change screen's avatar and border lists: their purchases and loading overlays.
void WireLists(RouteContext& c) {
  Ref<E_FakeUpdateNameRegion> screen = c.layer.As<E_FakeUpdateNameRegion>();
  // Any other layer type gives null here and is left unwired.
  if (!screen) return;
  SetHandle routerIn = SetOf(c.router.SocketI), routerOut = SetOf(c.router.SocketO);
  // Both lists are linked to the same router messages, so the router side cannot tell from the
  // message name which list a purchase came from.
  for (const Ref<C_FakeAvatarList>& list : {screen->avatars, screen->borders}) {
    if (!list) continue;
    SetHandle in = SetOf(list->SocketI), out = SetOf(list->SocketO);
    // Each link is handed to the router together with the layer; no token is kept here to undo
    // later.
    c.router.LinkWhileOpen(c.layer, LinkMessages(LinkMode::Reach, in.Find("BuyAvatar"), routerIn.Find("BuyAvatar")));
    c.router.LinkWhileOpen(
        c.layer, LinkMessages(LinkMode::Reach, out.Find("ShowLoading"), routerOut.Find("ShowLoadingListener")));
    c.router.LinkWhileOpen(
        c.layer, LinkMessages(LinkMode::Reach, out.Find("HideLoading"), routerOut.Find("HideLoadingListener")));
  }
}

void RegisterAccountTemplates() {
  T::Register<E_FakeSelectAccount, C_FakeSelectAccount>("E_LSelectAccount", false, 0, false);
  T::Register<E_FakeSelectServer, C_FakeSelectServer>("E_LSelectServer", false, 0, false);
  if (!Templates::Contains(T::PathOf("E_LCreateNameRegion")))
    Templates::Register(T::PathOf("E_LCreateNameRegion"), [] {
      Ref<GameObject> root = T::Root("E_LCreateNameRegion");
      Ref<C_FakeNameRegion> screen = root->AddComponent<C_FakeNameRegion>();
      Ref<C_FakeRegionList> regions = root->AddComponent<C_FakeRegionList>();
      // This layer fills its two fields itself in SocketLink, by component type, so the template
      // does not set them.
      Ref<E_FakeCreateNameRegion> entity = root->AddComponent<E_FakeCreateNameRegion>();
      T::Finish(entity, {screen, regions}, false, 0, false);
      return root;
    });
  if (!Templates::Contains(T::PathOf("E_LUpdateNameRegion")))
    Templates::Register(T::PathOf("E_LUpdateNameRegion"), [] {
      Ref<GameObject> root = T::Root("E_LUpdateNameRegion");
      Ref<C_FakeNameRegion> screen = root->AddComponent<C_FakeNameRegion>();
      Ref<C_FakeRegionList> regions = root->AddComponent<C_FakeRegionList>();
      // The two lists have the same type and sit on child panels, so a lookup by type on the root
      // could not find or tell them apart.
      Ref<C_FakeAvatarList> avatars =
          RectTransform::Create("AvatarList", root->GetTransform())->AddComponent<C_FakeAvatarList>();
      Ref<C_FakeAvatarList> borders =
          RectTransform::Create("BorderList", root->GetTransform())->AddComponent<C_FakeAvatarList>();
      Ref<E_FakeUpdateNameRegion> entity = root->AddComponent<E_FakeUpdateNameRegion>();
      // E_FakeUpdateNameRegion has no SocketLink of its own; without these four assignments its
      // fields stay null and WireLists returns or skips the lists.
      entity->screen = screen;
      entity->regions = regions;
      entity->avatars = avatars;
      entity->borders = borders;
      T::Finish(entity, {screen, regions, avatars, borders}, false, 0, false);
      return root;
    });
}

}  // namespace

void FakeScreens::Register() {
  RegisterArsenalTemplates();
  T::Register<E_FakeBackpack, C_FakeBackpack>("E_LBackpack", true, 0, false);
  T::Register<E_LPopupBuyWeapon, C_FakeBuyWeapon>("E_LPopupBuyWeapon", false, 0, false);
  RegisterAccountTemplates();
  using S = StartupScreenRoutes;
  // The routes are static because MenuRoutes::Add is given their addresses.
  static const RouteSpec hub = Hub();
  // Const as well as static: the vector never grows, so the element addresses passed on below stay
  // valid.
  static const std::vector<RouteSpec> items = ItemScreens();
  static const RouteSpec account[] = {
      S::SelectAccount(LayerType::Of<E_FakeSelectAccount>(), HostOf<C_FakeSelectAccount>("C_LSelectAccount")),
      S::SelectServer(LayerType::Of<E_FakeSelectServer>(), HostOf<C_FakeSelectServer>("C_SelectServer")),
      S::CreateNameRegion(LayerType::Of<E_FakeCreateNameRegion>(), HostOf<C_FakeNameRegion>("C_CreateNameRegion")),
      S::UpdateNameRegion(LayerType::Of<E_FakeUpdateNameRegion>(), HostOf<C_FakeNameRegion>("C_UpdateNameRegion"),
                          &WireLists)};
  static const RouteSpec backpack = Backpack(), buyWeapon = BuyWeapon();
  MenuRoutes::Add(&hub);
  MenuRoutes::Add(&backpack);
  MenuRoutes::Add(&buyWeapon);
  // The loop variable must be a reference; the address of a copy would dangle after each pass.
  for (const RouteSpec& r : items) MenuRoutes::Add(&r);
  for (const RouteSpec& r : account) MenuRoutes::Add(&r);
}

}  // namespace ui_test
