#pragma once
// Plays the menus headless, between frames, on the real engine loop and frame clock: boots the
// menu scene in a temporary data folder, offline against the on-device database or against a game
// server, calls router commands by name, raises a layer's own events, presses and reads controls
// by path, and lets time pass until nothing is pending.
//
//   MenuDriver d({packagedDir});  // engine, folders, configuration; nothing loaded yet
//   Config::IsPlayed = true;      // what a battle left behind, if the test needs it
//   d.Boot();                     // the menu scene, up to its first screen
//   d.Command("ShowPopupPower", {...});
//   EXPECT_EQ(d.Top(), "E_LPopupPower");
//
// Paths: "Child/Button" under the top layer, "layer:E_LName/Child/Button" under the named layer,
// "bar:Child/Button" under the shown top bar, or a path from a scene root. Every press goes through the toolkit's press
// rule; a refused press returns false and LastRefusal() says why.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Network.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UiDriver.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/E_FeatureManager.h"
#include "ui/shell/C_LayerManager.h"

class MenuDriver {
 public:
  struct Options {
    // The packaged configuration and text catalogue.
    std::string packagedDir;
    // The persistent data folder; empty: a fresh temporary folder, removed afterwards.
    std::string dataDir;
    // The game server's address; empty: offline, against the on-device database.
    std::string server;
    // A cold start: the menu scene opens on the download-data screen, which checks the version,
    // decodes the configuration, loads the accounts and routes on; otherwise the menus start as
    // after a battle, with the configuration already decoded.
    bool coldStart = false;
    // Menus after a battle go on with the configuration this process has decoded (the program's
    // start-up took newer content the mirrors published), as the game's do; otherwise, and when
    // none is decoded yet, they decode the packaged one.
    bool keepConfiguration = false;
  };

  explicit MenuDriver(Options options);
  ~MenuDriver();
  MenuDriver(const MenuDriver&) = delete;
  MenuDriver& operator=(const MenuDriver&) = delete;

  // Loads the menu scene and runs frames until the router has chosen the first screen.
  void Boot();
  bool Booted() const { return booted_; }

  Engine& engine() { return *engine_; }
  E_FeatureManager& Root();
  C_UIManager& Router();
  C_LayerManager& Stack();

  // Calls a router command (or publishes a router event) by name with text arguments;
  // ArgumentError when the name or the arguments do not fit.
  void Command(std::string_view name, const std::vector<std::string>& args = {});
  // The same with typed arguments, which must be exactly the message's.
  template <class... A>
  void Command(std::string_view name, const A&... args) {
    MessageHandle m = RouterMessage(name);
    if (m.row->ops->args != TypeListOf<A...>()) {
      throw ArgumentError(std::string(m.row->name) + " takes " + m.row->ops->describe() + ", not those arguments");
    }
    const void* argv[sizeof...(A) + 1] = {static_cast<const void*>(&args)..., nullptr};
    m.row->ops->invoke(m.message.get(), argv);
  }
  // Raises an event of a layer's own set, as its button would.
  void Publish(std::string_view layerName, std::string_view event, const std::vector<std::string>& args = {});

  // The layer names, bottom to top; the top one ("" for an empty stack).
  std::vector<std::string> StackNames();
  std::string Top();
  template <class E>
  Ref<E> Layer() {
    return Router().SocketI->GetLayer->Call(LayerType::Of<E>()).template As<E>();
  }
  Ref<E_VMF_UI_Layer> LayerNamed(std::string_view name);

  Ref<GameObject> Find(std::string_view path);
  // Presses the control at `path`; ArgumentError naming the top layer's pressable paths when
  // nothing is there.
  bool Press(std::string_view path);
  // The paths (under the named layer, the top one by default) of its shown, enabled and
  // interactable buttons, toggles and other controls, in tree order.
  std::vector<std::string> PressablePaths(std::string_view layerName = {});
  Str Text(std::string_view path);
  bool Visible(std::string_view path);
  bool Set(std::string_view path, const std::string& value);
  // What `Set` sets, read back: a toggle's "on" or "off", a slider's value, a drop-down's index.
  std::string Value(std::string_view path);
  bool Type(std::string_view path, std::string_view text);
  // The device's back key (down in one frame, up in the next).
  void Back();
  UiRefusalReason LastRefusal() const { return ui_.LastRefusal(); }

  // Runs the frame clock for `seconds` of game time.
  void Advance(float seconds);
  // Runs frames until no worker job is queued or running and their callbacks have run (with the
  // workers deterministic or free-running), no loading layer is on the stack, the start-up's
  // download-data screen has closed and the main menu's entry queries have run; ArgumentError
  // after `maxSeconds` of game time.
  void Settle(float maxSeconds = 30);

  // The queries the screen that `route` opened on `layer` asks and nothing answers once the Show
  // has linked it, each as "<set>.<query>": the query rows of its component's own sets and of the
  // companions on its layer, less the route's and each companion's `unowned` ones (a name listed
  // there that is no query of those sets comes back as "<name>: listed unowned, no such query").
  // The layer-stack queries every layer's sets inherit count only as far as the component's class
  // lists them as asked (each host's `stackQueries`; a listed name that is no such query comes
  // back as "<name>: listed as asked, no layer-stack query", one the class's code never asks as
  // "<name>: listed as asked, <class> never asks it").
  std::vector<std::string> UnansweredQueries(const RouteSpec& route, const Ref<E_VMF_UI_Layer>& layer);

  // The layer stack as an indented tree: each layer with its canvas order and state, its active
  // top bars, and its texts.
  std::string Dump();

 private:
  MessageHandle RouterMessage(std::string_view name);

  Options options_;
  std::optional<std::string> freshDir_;
  // The network's reachability, which the menus' run sets for the whole process, as it stood
  // before: the driver gives it back when it goes, so that whatever the process runs next
  // (another test among them) finds the network as it left it.
  NetworkReachability reachabilityBefore_;
  std::unique_ptr<Engine> engine_;
  UiDriver ui_;
  bool booted_ = false;
  // The scene's root as last found (an observer: it lets go when the root is destroyed). Every
  // step of a settle asks for it, and finding it walks every loaded object.
  Ref<E_FeatureManager> root_;
};
