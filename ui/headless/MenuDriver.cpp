/*
 * Plays the menus from code: it sets up process-wide services, loads the menu scene, finds objects
 * by text paths, works their controls and reads back what they show. The constructor must run
 * first, then Boot; the calls that go through the router or the layer stack throw until the scene
 * has given a root. Paths go through Find, which searches the top layer unless a prefix says
 * otherwise, and the resulting object is handed to ui_. Time moves as engine_ is stepped, so
 * waiting is done by running frames. The settings are statics, so two drivers alive at once would
 * overwrite each other's.
 */
#include "ui/headless/MenuDriver.h"

#include <unistd.h>
#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Application.h"
#include "engine/io/Input.h"
#include "engine/io/Network.h"
#include "engine/io/Workers.h"
#include "engine/text/Culture.h"
#include "engine/text/FontFace.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/api/C_ApiManager.h"
#include "services/data/C_DataManager.h"
#include "services/download/DownloadManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/MainMenu.h"

namespace fs = std::filesystem;

// The reachability is copied in the initializer list, before the body overwrites it, so the
// destructor can put the caller's value back. The data paths are set before the configuration is
// read, and the scene is left for Boot to load.
MenuDriver::MenuDriver(Options options)
    : options_(std::move(options)), reachabilityBefore_(Network::InternetReachability()) {
  std::string data = options_.dataDir;
  if (data.empty()) {
    // mkdtemp replaces the six X's inside the string itself, so `pattern` holds the real folder
    // name afterwards. Only a folder made here goes into freshDir_, which is what later marks it
    // for deletion; a folder the caller named is left in place.
    std::string pattern = (fs::temp_directory_path() / "shorehold-menu-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw IOError("cannot make a temporary data folder");
    freshDir_ = pattern;
    data = pattern;
  }
  fs::create_directories(data);
  engine_ = std::make_unique<Engine>();
  // Texts are measured in the face the pictures draw, so a line the layout wraps is the line the
  // picture shows. Without the font file the menus still play, measured by the fixed model.
  try {
    TextMetrics::SetFace(FontFace::Default());
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Texts are measured by the fixed model: ") + e.what());
  }
  Workers::SetDeterministic(true);
  CultureInfo::SetCurrent(CultureInfo::Invariant());
  Application::SetPersistentDataPath(fs::absolute(data).string());
  Application::SetPackagedDataPath(fs::absolute(options_.packagedDir).string());
  // An empty server name means offline: the menus are then told that the network is not reachable,
  // whatever the machine's own connection.
  const bool online = !options_.server.empty();
  Network::SetInternetReachability(online ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable);
  C_ApiManager::SetServerOverride(options_.server);
  C_LocalDatabaseManager::ResetState();
  C_LocalDatabaseManager::SetPaths();
  C_DataManager::ResetForTests();
  // Reuse needs the caller's wish, no cold start and both data objects present. With `data` set
  // but `metaData` null, `keep` is false, so both are dropped and read again. A cold start drops
  // both and reads neither here, leaving them null.
  const bool keep =
      options_.keepConfiguration && !options_.coldStart && ConfigDataHelper::data && ConfigDataHelper::metaData;
  if (!keep) {
    ConfigDataHelper::data = nullptr;
    ConfigDataHelper::metaData = nullptr;
  }
  if (!options_.coldStart && !keep) {
    ConfigDataHelper::DeserializeSharedData(false);
    ConfigDataHelper::DeserializeBattleData(false);
    ConfigDataHelper::DeserializeMetaData(false);
  }
  Config::PlayerData = New<ExtendedPlayerData>();
  Config::IsPlayed = !options_.coldStart;
  Config::IsBattle = false;
  // A new run of the app: the menus' run-wide values start afresh.
  C_Topbar::ResetClassState();
  C_LMainMenu::ResetClassState();
}

// The order matters: the engine goes before the statics are reset, so the scene is not left
// running on cleared services, and the temporary folder goes last. The error_code overload keeps a
// failed deletion from throwing a filesystem error out of a destructor.
MenuDriver::~MenuDriver() {
  // The app goes away with the menus: what is told of a quit is told before the scene goes.
  if (Ref<DownloadManager> downloads = DownloadManager::Instance()) downloads->OnApplicationQuit();
  engine_.reset();
  C_ApiManager::SetServerOverride("");
  C_LocalDatabaseManager::ResetState();
  C_DataManager::ResetForTests();
  Network::SetInternetReachability(reachabilityBefore_);
  if (freshDir_) {
    std::error_code ec;
    fs::remove_all(*freshDir_, ec);
  }
}

// Steps at most three frames and stops at the first one after which a root exists, so `booted_`
// turns true only with a loaded scene. One more frame is then run before the caller gets control.
void MenuDriver::Boot() {
  MenuScene::Register();
  SceneManager::LoadScene(MenuScene::kName);
  // The scene loads at the frame's end; its first frame runs the router's first-screen choice.
  for (int i = 0; i < 3 && !booted_; ++i) {
    engine_->Step();
    booted_ = static_cast<bool>(MenuScene::Root());
  }
  if (!booted_) throw InvalidOperationError("the menu scene did not load");
  engine_->Step();
}

// The root is looked up once and then kept in root_, so later calls return the same object without
// asking the scene again. Calling it before the scene has loaded throws instead of returning null.
E_FeatureManager& MenuDriver::Root() {
  if (!root_) root_ = MenuScene::Root();
  if (!root_) throw InvalidOperationError("the menu scene is not loaded");
  return *root_;
}

C_UIManager& MenuDriver::Router() { return *Root().UIManager; }
C_LayerManager& MenuDriver::Stack() { return *Root().LayerManager; }

// The outgoing-side set SocketO is searched first, so a name present in both sets resolves to the
// SocketO message. An unknown name throws, which makes a misspelt command fail at once.
MessageHandle MenuDriver::RouterMessage(std::string_view name) {
  MessageHandle m = SetOf(Router().SocketO).Find(name);
  if (!m) m = SetOf(Router().SocketI).Find(name);
  if (!m) throw ArgumentError("the router has no message '" + std::string(name) + "'");
  return m;
}

void MenuDriver::Command(std::string_view name, const std::vector<std::string>& args) {
  InvokeWithText(RouterMessage(name), args);
}

// The loop does not stop at the first match: with two open layers of one name, the later entry
// wins, which is the one nearer the top of the stack.
Ref<E_VMF_UI_Layer> MenuDriver::LayerNamed(std::string_view name) {
  Ref<E_VMF_UI_Layer> found;
  for (const Ref<E_VMF_UI_Layer>& layer : *Stack().Layers)
    if (layer && layer->GetGameObject()->Name() == name) found = layer;
  return found;
}

// Collects the message sets in order of preference: for each route of the layer, its outgoing set
// and then its incoming one, and last the layer's own base SocketO. Only the first set that knows
// the event receives it, so a route's message hides a base message of the same name.
void MenuDriver::Publish(std::string_view layerName, std::string_view event, const std::vector<std::string>& args) {
  Ref<E_VMF_UI_Layer> layer = LayerNamed(layerName);
  if (!layer) throw ArgumentError("no layer '" + std::string(layerName) + "' is open");
  std::vector<SetHandle> sets;
  for (const RouteSpec* route : Router().routes) {
    // A route with no outgoing accessor is passed over entirely, even if it has an incoming one.
    if (route->layerName != layerName || !route->host.outgoing) continue;
    sets.push_back(route->host.outgoing(layer));
    if (route->host.incoming) sets.push_back(route->host.incoming(layer));
  }
  sets.push_back(SetOf(layer->C_VMF_UI_Layer()->SocketO));
  for (const SetHandle& set : sets) {
    MessageHandle m = set.Find(event);
    if (m) return InvokeWithText(m, args);
  }
  throw ArgumentError("layer '" + std::string(layerName) + "' has no message '" + std::string(event) + "'");
}

// Returns one line per problem, empty when all checked queries have an answer. The route's own
// host is checked first, then each router part with the same layer name, each against its own
// `unowned` list. A missing layer gives a single line and ends the check.
std::vector<std::string> MenuDriver::UnansweredQueries(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer) {
  std::vector<std::string> unanswered;
  if (!layer) return {route.name + std::string(": no layer")};
  const MessageRegistry* layerBase[] = {&SocketI_Layer::Registry(), &SocketO_Layer::Registry()};
  auto check = [&](const RouteHost& host, const std::vector<const char*>& unowned) {
    SetHandle out, in;
    if (host.sets) host.sets(layer, out, in);
    if (!out) return;
    // `found` runs parallel to `unowned`: entry i turns true once a query of that name is met.
    // What is still false at the end is reported, so a list cannot keep names of queries that no
    // longer exist.
    std::vector<bool> found(unowned.size(), false);
    auto unownedAt = [&](const char* name) {
      return std::find_if(unowned.begin(), unowned.end(), [&](const char* u) { return std::strcmp(u, name) == 0; });
    };
    for (const SetHandle& set : {out, in}) {
      if (!set) continue;
      for (const MessageRegistry* r = set.registry; r != nullptr; r = r->Base()) {
        // The walk goes from the derived registry towards its bases and stops at the common layer
        // sets. Their queries are judged below, and only those the host lists as asked.
        if (std::find(std::begin(layerBase), std::end(layerBase), r) != std::end(layerBase)) break;
        for (const MessageRow& row : r->OwnRows()) {
          // Compares row addresses, not just names: where a derived registry redeclares a base
          // query, Find yields one row for the name, and any other row of that name is skipped
          // rather than reported twice.
          if (row.kind != MessageKind::Query || set.registry->Find(row.name) != &row) continue;
          auto listed = unownedAt(row.name);
          if (listed != unowned.end()) {
            found[static_cast<size_t>(listed - unowned.begin())] = true;
            continue;
          }
          if (!row.ops->answered(row.get(set.set.get()).get()))
            unanswered.push_back(std::string(set.registry->SetName()) + "." + row.name);
        }
      }
    }
    // The layer-stack queries the component's class lists as asked, each a query of the stack's
    // base set as the component's incoming set holds it, and asked by the class's code; one the
    // route lists unowned is asked knowing that nothing may answer.
    const std::vector<StackQuery> asked =
        host.stackQueries.owner ? StackQueriesAsked(*host.stackQueries.owner) : std::vector<StackQuery>();
    // Each listed name gets one verdict, tested in this order: not a stack query, never asked by
    // the owner's code, listed as unowned, and last unanswered. A name that fails an early test is
    // therefore not also reported as unanswered.
    for (const char* name : host.stackQueries.listed) {
      const MessageRow* row = in ? in.registry->Find(name) : nullptr;
      const bool inCode = std::any_of(asked.begin(), asked.end(),
                                      [&](StackQuery q) { return std::strcmp(StackQueryName(q), name) == 0; });
      // The row must be the very one the common incoming layer set holds. A component's own query
      // that merely shares the name does not pass.
      if (!row || row->kind != MessageKind::Query || SocketI_Layer::Registry().Find(name) != row) {
        unanswered.push_back(std::string(name) + ": listed as asked, no layer-stack query");
      } else if (!inCode) {
        unanswered.push_back(std::string(name) + ": listed as asked, " +
                             shell_detail::DemangledName(host.stackQueries.owner->name()) + " never asks it");
      } else if (auto listed = unownedAt(name); listed != unowned.end()) {
        found[static_cast<size_t>(listed - unowned.begin())] = true;
      } else if (!row->ops->answered(row->get(in.set.get()).get())) {
        unanswered.push_back(std::string(in.registry->SetName()) + "." + name);
      }
    }
    for (size_t i = 0; i < unowned.size(); ++i)
      if (!found[i]) unanswered.push_back(std::string(unowned[i]) + ": listed unowned, no such query");
  };
  check(route.host, route.unowned);
  for (const RoutePart* part : Router().parts)
    if (part && std::strcmp(part->layerName, route.layerName) == 0) check(part->host, part->unowned);
  return unanswered;
}

std::vector<std::string> MenuDriver::StackNames() {
  std::vector<std::string> names;
  for (const Ref<E_VMF_UI_Layer>& layer : *Stack().Layers)
    if (layer) names.push_back(layer->GetGameObject()->Name());
  return names;
}

std::string MenuDriver::Top() {
  std::vector<std::string> names = StackNames();
  return names.empty() ? std::string() : names.back();
}

namespace {

// `path` below `from`, where an object's name may itself hold a slash (a row made from a template
// registered under a folder-like name is named after it): each step takes the child named by the
// longest run of the path's next segments that leads on to the rest.
Ref<Transform> FindBelow(const Ref<Transform>& from, std::string_view path) {
  // An empty path means all segments have been matched, so `from` itself is the result. For
  // "a/b/c" the heads tried are "a/b/c", then "a/b" with tail "c", then "a" with tail "b/c".
  if (path.empty()) return from;
  for (size_t end = path.size();;) {
    const std::string_view head = path.substr(0, end);
    const std::string_view tail = end == path.size() ? std::string_view() : path.substr(end + 1);
    for (const Ref<Transform>& child : from->Children()) {
      if (child->GetGameObject()->Name() != head) continue;
      // A child with the right name but without the rest below it does not end the search: its
      // siblings and then shorter heads are still tried.
      if (Ref<Transform> found = FindBelow(child, tail)) return found;
    }
    // The test for zero guards `end - 1`, which would wrap round to the largest size. It is
    // reached with a path that begins with a slash, whose last head is empty.
    const size_t slash = end == 0 ? std::string_view::npos : path.rfind('/', end - 1);
    if (slash == std::string_view::npos) return nullptr;
    end = slash;
  }
}

}  // namespace

// Takes three forms. "bar:x" searches the active top bars and gives null if none has it.
// "layer:L/x" searches the open layer L, and "layer:L" alone gives the layer's object. A plain
// path starts at the top layer.
Ref<GameObject> MenuDriver::Find(std::string_view path) {
  Ref<GameObject> base;
  std::string_view rest = path;
  if (path.rfind("bar:", 0) == 0) {
    rest = path.substr(4);
    if (Stack()._topBars) {
      for (const Ref<E_VMF_UI_TopBar>& bar : *Stack()._topBars) {
        if (!bar || !bar->GetGameObject()->ActiveInHierarchy()) continue;
        if (Ref<Transform> t = bar->GetGameObject()->GetTransform()->Find(rest)) return t->GetGameObject();
      }
    }
    return nullptr;
  }
  if (path.rfind("layer:", 0) == 0) {
    rest = path.substr(6);
    size_t slash = rest.find('/');
    Ref<E_VMF_UI_Layer> layer = LayerNamed(rest.substr(0, slash));
    if (!layer) return nullptr;
    if (slash == std::string_view::npos) return layer->GetGameObject();
    base = layer->GetGameObject();
    rest = rest.substr(slash + 1);
  } else if (Ref<E_VMF_UI_Layer> top = LayerNamed(Top())) {
    base = top->GetGameObject();
  }
  if (base && !rest.empty()) {
    if (Ref<Transform> t = FindBelow(base->GetTransform(), rest)) return t->GetGameObject();
  }
  // Reached also when a layer is open but has nothing at the path. The search then gets the whole
  // path as given, including any "layer:" prefix.
  return GameObject::Find(path);
}

// Paths are relative to the layer's object, so those of the top layer can be passed to Press as
// they are. Controls that share a path are listed once, and a control on the layer's object itself
// has an empty path and is left out.
std::vector<std::string> MenuDriver::PressablePaths(std::string_view layerName) {
  std::vector<std::string> paths;
  const std::string name = layerName.empty() ? Top() : std::string(layerName);
  Ref<E_VMF_UI_Layer> top = LayerNamed(name);
  if (!top) return paths;
  const Ref<Transform> root = top->GetGameObject()->GetTransform();
  for (const Ref<Selectable>& control : top->GetGameObject()->GetComponentsInChildren<Selectable>(true)) {
    // A control on a hidden object, switched off or made not interactable is not offered: a
    // player sees nothing there to press, or a button that does not answer.
    if (!control->IsActiveAndEnabled() || !control->interactable) continue;
    std::string path;
    // Climbs from the control to the root and puts each name in front: "Buy" becomes "Shop/Buy".
    for (Ref<Transform> t = control->GetGameObject()->GetTransform(); t && t != root; t = t->Parent())
      path = t->GetGameObject()->Name() + (path.empty() ? "" : "/" + path);
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  }
  return paths;
}

// A path that leads nowhere throws, with the top layer's pressable paths in the message even if
// the path named another layer. For an object that exists, the result of the click is returned, so
// callers need to look at it.
bool MenuDriver::Press(std::string_view path) {
  Ref<GameObject> obj = Find(path);
  if (!obj) {
    std::string what = "nothing at '" + std::string(path) + "'";
    std::vector<std::string> pressable = PressablePaths();
    if (pressable.empty()) {
      what += "; the top layer" + (Top().empty() ? std::string() : " " + Top()) + " has nothing to press";
    } else {
      what += "; pressable on " + Top() + ":";
      for (const std::string& p : pressable) what += " " + p;
    }
    throw ArgumentError(what);
  }
  return ui_.Click(obj);
}

// Unlike Press, Set and Value, a missing object is no error here: the result is a default Str.
Str MenuDriver::Text(std::string_view path) {
  Ref<GameObject> obj = Find(path);
  return obj ? ui_.TextOf(obj) : Str();
}

bool MenuDriver::Visible(std::string_view path) {
  Ref<GameObject> obj = Find(path);
  return obj && ui_.Visible(obj);
}

// The kind of control decides how `value` is read. For a toggle, "true" and "on" switch it on and
// any other text switches it off. Sliders and drop-downs parse a number, and text that does not
// start with one makes the standard conversion throw.
bool MenuDriver::Set(std::string_view path, const std::string& value) {
  Ref<GameObject> obj = Find(path);
  if (!obj) throw ArgumentError("nothing at '" + std::string(path) + "'");
  if (Ref<Toggle> toggle = obj->GetComponent<Toggle>()) return ui_.Set(toggle, value == "true" || value == "on");
  if (Ref<Slider> slider = obj->GetComponent<Slider>()) return ui_.Set(slider, std::stof(value));
  if (Ref<Dropdown> dropdown = obj->GetComponent<Dropdown>()) return ui_.Set(dropdown, std::stoi(value));
  throw ArgumentError("'" + std::string(path) + "' is no toggle, slider or drop-down");
}

std::string MenuDriver::Value(std::string_view path) {
  Ref<GameObject> obj = Find(path);
  if (!obj) throw ArgumentError("nothing at '" + std::string(path) + "'");
  if (Ref<Toggle> toggle = obj->GetComponent<Toggle>()) return toggle->IsOn() ? "on" : "off";
  if (Ref<Slider> slider = obj->GetComponent<Slider>()) {
    char text[32];
    // Six significant digits without trailing zeros: 0.5 reads "0.5" and 3 reads "3".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(slider->Value()));
    return text;
  }
  if (Ref<Dropdown> dropdown = obj->GetComponent<Dropdown>()) return std::to_string(dropdown->Value());
  throw ArgumentError("'" + std::string(path) + "' is no toggle, slider or drop-down");
}

bool MenuDriver::Type(std::string_view path, std::string_view text) {
  Ref<GameObject> obj = Find(path);
  Ref<InputField> field = obj ? obj->GetComponent<InputField>() : Ref<InputField>();
  if (!field) throw ArgumentError("'" + std::string(path) + "' is no text input");
  // Editing is ended only if the typing succeeded, and the result is true only if both did.
  return ui_.Type(field, text) && ui_.EndEdit(field);
}

// The key is down for one whole frame and up for the next, so the menus see both the press and the
// release, and a second Back starts from a released key.
void MenuDriver::Back() {
  InputScript::SetKey(KeyCode::Escape, true);
  engine_->Step();
  InputScript::SetKey(KeyCode::Escape, false);
  engine_->Step();
}

void MenuDriver::Advance(float seconds) {
  // Rounds up to whole frames, with a small allowance for float error: a quotient of 5.00001 gives
  // 5 frames, not 6, while 5.2 gives 6. A negative time is clamped to no frames below.
  const int frames = static_cast<int>(std::ceil(seconds / engine_->FrameTime() - 1e-4f));
  engine_->RunFrames(std::max(frames, 0));
}

// Steps frames until two in a row are quiet; a busy frame sets the count back, so quiet, busy,
// quiet, quiet counts 1, 0, 1, 2. The limit is measured on the engine's clock and passing it
// throws, naming the top layer.
void MenuDriver::Settle(float maxSeconds) {
  const float until = Time::TimeSinceStart() + maxSeconds;
  int quiet = 0;
  while (quiet < 2) {
    if (Time::TimeSinceStart() > until) {
      throw ArgumentError("the menus did not settle within " + std::to_string(maxSeconds) + " s (top: " + Top() + ")");
    }
    engine_->Step();
    bool loading = static_cast<bool>(LayerNamed("E_LLoading")) || static_cast<bool>(LayerNamed("E_LDownloadData"));
    // The main menu's entry asks its queries one after another, a frame apart.
    Ref<E_LMainMenu> menu = Layer<E_LMainMenu>();
    const bool entering = menu && menu->C_LMainMenu && !menu->C_LMainMenu->entryDone;
    const bool working = Workers::PendingCount() > 0;
    quiet = (!working && !loading && !entering) ? quiet + 1 : 0;
    // Free-running work takes real time: an HTTP call on a free-running worker and, online,
    // whatever the download screen and the main menu's entry wait for (the mirror's files, the
    // realtime hub), which is no worker's, so deterministic workers do not hold the frames for it.
    // Frames spun meanwhile are paced at the frame clock's own rate, so the wait keeps the menus'
    // clocks (their time-outs and this limit) with the real time the work takes, however fast the
    // build's frames are or loaded the machine is; offline, loading and entering are frame-driven.
    const bool online = Network::InternetReachability() != NetworkReachability::NotReachable;
    if ((working && !Workers::IsDeterministic()) || (online && (loading || entering)))
      std::this_thread::sleep_for(std::chrono::duration<float>(engine_->FrameTime()));
  }
}

std::string MenuDriver::Dump() {
  std::ostringstream out;
  for (const Ref<E_VMF_UI_Layer>& layer : *Stack().Layers) {
    if (!layer) continue;
    const Ref<GameObject>& g = layer->GetGameObject();
    // Gives a heading such as "E_LMainMenu [order 0, hidden]". Order 0 is also printed for a layer
    // without a canvas. "hidden" means the canvas is disabled, "inactive" that the object itself
    // is switched off.
    out << g->Name() << " [order " << (layer->Canvas ? layer->Canvas->SortingOrder() : 0)
        << ((layer->Canvas && !layer->Canvas->Enabled()) ? ", hidden" : "") << (g->ActiveSelf() ? "" : ", inactive")
        << "]\n";
    // Inactive texts are included, so a text in the dump is not necessarily on show. Top bars, by
    // contrast, are listed only while active.
    for (const Ref<::Text>& text : g->GetComponentsInChildren<::Text>(true)) {
      out << "  " << text->GetGameObject()->Name() << ": \"" << text->GetText().ValueOr("") << "\"\n";
    }
  }
  if (Stack()._topBars) {
    for (const Ref<E_VMF_UI_TopBar>& bar : *Stack()._topBars) {
      if (bar && bar->GetGameObject()->ActiveSelf()) {
        out << "(top bar) " << bar->GetGameObject()->Name() << " [order " << bar->Canvas->SortingOrder() << "]\n";
      }
    }
  }
  return out.str();
}
