// The menu shell's cost of a screen: opening and closing the power popup through the router (the
// layer stack's cached template, the route's four links, its data passed in, the stack's orders
// and canvases, then the Hide undoing the links and removing the layer), beside the same template
// instantiated and destroyed by hand with the same four listeners and the same data call.
// And every route pair of the menus that opens its screen with default arguments, opened and closed
// once each through the router's commands, beside the power popup's links written by hand as many
// times over.
// And a picture of a screen of 200 graphics (rects, 60 texts, 2 fills): the snapshot walking the
// tree and drawing it, beside cairo drawing the same list of shapes and glyph runs, worked out
// beforehand, into the same picture.
// And one entry into the main menu after a battle (the menu scene loaded, its first screen, the top
// bar and the menu's entry queries answered by the offline database, one frame at a time) beside
// the same data-manager queries asked in the same order with no screen, from a data manager that
// holds no more answers than the scene's new one.
// And an episode switch on the campaign map (its nodes, the episode cell's reward panel and the
// star tally redrawn from the progress record) beside the same node states worked out from the
// same record and written to the same kinds of texts and images of a bare object tree.
// And the quest screen's recycling list of 200 quests stepping its viewport one record a frame
// (the cells leaving reused for the records entering), beside the same visible cells' content and
// position updates called directly.
// And the settings screen opened and closed through the router (its seven tab buttons and twenty
// language toggles cloned, about thirty stored settings read into its controls, its account calls
// answered by the offline database) beside the same settings read into the same kinds and number of
// controls of a bare object tree, written silently.
#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "base/BuildPaths.h"
#include "bench/RatioReporter.h"
#include "config/gen/Records.h"
#include "config/gen/root.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "services/data/C_DataManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "ui/headless/MenuDriver.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/router/MenuRoutes.h"
#include "ui/router/MenuScene.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupPower.h"
#include "ui/screens/quests/Quest.h"
#include "ui/screens/quests/QuestCells.h"
#include "ui/screens/settings/Setting.h"
#include "ui/shell/Switch.h"

namespace {

using VelmorFW::EventDriven::Bind;

// The deferred destroys of both sides are flushed by a frame every this many cycles, untimed.
constexpr int kCyclesPerFrame = 32;

// The booted menus both sides run in (made in main, gone before exit).
MenuDriver* menus = nullptr;

MenuDriver& Menus() { return *menus; }

void Flush(benchmark::State& state, MenuDriver& d, int64_t cycle) {
  if ((cycle + 1) % kCyclesPerFrame != 0) return;
  state.PauseTiming();
  d.engine().Step();
  state.ResumeTiming();
}

// The router's commands as a screen reaches them: through messages linked once, not found by name
// in the scene on every call (the driver's way, which would be timed with the router).
void BM_RouterPopup(benchmark::State& state) {
  MenuDriver& d = Menus();
  SocketO_UIManager& commands = *d.Router().SocketO;
  const PowerRequireData data{};
  int64_t cycle = 0;
  for (auto _ : state) {
    commands.ShowPopupPower->Call(data);
    commands.HidePopupPower->Call();
    Flush(state, d, cycle++);
  }
  if (!d.StackNames().empty()) state.SkipWithError("the popup stayed open");
}

// What the hand-wired peer's four listeners call.
struct Receiver {
  int calls = 0;
  void Hide() { ++calls; }
  void Arsenal(int32_t, ArsenalTabType) { ++calls; }
  void Match() { ++calls; }
};

void BM_HandWiredPopup(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<GameObject> prefab = Templates::Get(LayerTemplates::PathOf("E_LPopupPower"));
  Ref<Transform> parent = d.Stack().GetTransform();
  Receiver receiver;
  const PowerRequireData data{};
  int64_t cycle = 0;
  for (auto _ : state) {
    Ref<GameObject> g =
        EngineObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), parent);
    Ref<C_LPopupPower> popup = g->GetComponent<C_LPopupPower>();
    Ref<C_VMF_UI_Layer> base = g->GetComponent<C_VMF_UI_Layer>();
    popup->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
    base->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
    popup->SocketO->ShowArsenalNewWithTab->AddListener(Bind<&Receiver::Arsenal>(&receiver));
    popup->SocketO->ShowMatchMaking->AddListener(Bind<&Receiver::Match>(&receiver));
    popup->SocketO->Init->Call(data);
    popup->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
    base->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
    popup->SocketO->ShowArsenalNewWithTab->RemoveListener(Bind<&Receiver::Arsenal>(&receiver));
    popup->SocketO->ShowMatchMaking->RemoveListener(Bind<&Receiver::Match>(&receiver));
    GameObject::Destroy(g);
    Flush(state, d, cycle++);
  }
  benchmark::DoNotOptimize(receiver.calls);
}

// The route pairs that open their screen with default arguments and close it again: the Show's
// command and the Hide's, as screens reach them. The main menu is left out (its entry is a
// benchmark of its own).
struct RoutePair {
  MessageHandle show;
  MessageHandle hide;
};

std::vector<RoutePair>& RoutePairs() {
  static std::vector<RoutePair> pairs;
  return pairs;
}

struct Registration {
  const char* command;
  const char* operation;
};

constexpr Registration kRegistrations[] = {
#define SHOREHOLD_UI_REGISTER(command, operation) {#command, #operation},
#include "ui/router/RouterRegistrationRows.inl"
#undef SHOREHOLD_UI_REGISTER
};

const char* CommandOf(const char* operation) {
  for (const Registration& r : kRegistrations)
    if (operation && std::string(r.operation) == operation) return r.command;
  return nullptr;
}

void FindRoutePairs(MenuDriver& d) {
  SetHandle commands = SetOf(d.Router().SocketO);
  for (const RouteSpec* route : MenuRoutes::All()) {
    if (route->showOperations.empty() || std::string(route->name) == "MainMenu") continue;
    const char* show = CommandOf(route->showOperations.front());
    const char* hide = CommandOf(route->hideOperation);
    if (!show || !hide) continue;
    RoutePair pair{commands.Find(show), commands.Find(hide)};
    if (!pair.show || !pair.hide) continue;
    d.Command("HideAllLayer");
    d.Stack().SetLastLayer(Str(""));
    d.engine().Step();
    pair.show.row->ops->invokeDefault(pair.show.message.get());
    const bool opened = d.Top() == route->layerName;
    pair.hide.row->ops->invokeDefault(pair.hide.message.get());
    d.engine().Step();
    if (opened && d.StackNames().empty()) RoutePairs().push_back(pair);
  }
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.engine().Step();
}

void BM_EveryRoutePair(benchmark::State& state) {
  MenuDriver& d = Menus();
  int64_t cycle = 0;
  for (auto _ : state) {
    for (const RoutePair& pair : RoutePairs()) {
      pair.show.row->ops->invokeDefault(pair.show.message.get());
      pair.hide.row->ops->invokeDefault(pair.hide.message.get());
      Flush(state, d, cycle++);
    }
  }
  state.counters["pairs"] = static_cast<double>(RoutePairs().size());
  if (RoutePairs().empty()) state.SkipWithError("no route pair opens its screen");
  if (!d.StackNames().empty()) state.SkipWithError("a screen stayed open");
}

// The power popup's four links and its data, by hand, once for each route pair.
void BM_HandWiredPairs(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<GameObject> prefab = Templates::Get(LayerTemplates::PathOf("E_LPopupPower"));
  Ref<Transform> parent = d.Stack().GetTransform();
  Receiver receiver;
  const PowerRequireData data{};
  const size_t times = RoutePairs().size();
  int64_t cycle = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < times; ++i) {
      Ref<GameObject> g =
          EngineObject::Instantiate(prefab, Vector3::Zero(), prefab->GetTransform()->LocalRotation(), parent);
      Ref<C_LPopupPower> popup = g->GetComponent<C_LPopupPower>();
      Ref<C_VMF_UI_Layer> base = g->GetComponent<C_VMF_UI_Layer>();
      popup->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
      base->SocketO->HideThis->AddListener(Bind<&Receiver::Hide>(&receiver));
      popup->SocketO->ShowArsenalNewWithTab->AddListener(Bind<&Receiver::Arsenal>(&receiver));
      popup->SocketO->ShowMatchMaking->AddListener(Bind<&Receiver::Match>(&receiver));
      popup->SocketO->Init->Call(data);
      popup->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
      base->SocketO->HideThis->RemoveListener(Bind<&Receiver::Hide>(&receiver));
      popup->SocketO->ShowArsenalNewWithTab->RemoveListener(Bind<&Receiver::Arsenal>(&receiver));
      popup->SocketO->ShowMatchMaking->RemoveListener(Bind<&Receiver::Match>(&receiver));
      GameObject::Destroy(g);
      Flush(state, d, cycle++);
    }
  }
  benchmark::DoNotOptimize(receiver.calls);
}

// A screen of 200 graphics on its own canvas: 60 panels, each with a text and a badge, 18 more
// rects, a horizontal bar and a radial timer; gone when the benchmark ends.
class BusyScreen {
 public:
  BusyScreen() {
    root_ = LayerTemplates::Root("BenchScreen");
    root_->GetComponent<Canvas>()->SetSortingOrder(50);
    for (int i = 0; i < 60; ++i) {
      const float x = -840 + static_cast<float>(i % 6) * 330, y = 420 - static_cast<float>(i / 6) * 90;
      Ref<Image> panel = LayerTemplates::AddPanel(root_, "Panel", Color(0.2f, 0.3f, 0.4f + 0.005f * i, 1));
      LayerTemplates::Place(panel->GetGameObject(), {x, y}, {300, 80});
      Ref<Text> text =
          LayerTemplates::AddText(panel->GetGameObject(), "Label", Str("Item " + std::to_string(i) + " x 250"));
      LayerTemplates::Place(text->GetGameObject(), {0, 0}, {280, 40});
      LayerTemplates::Style(text, 24, Color::White());
      Ref<Image> badge = LayerTemplates::AddPanel(panel->GetGameObject(), "Badge", Color(0.9f, 0.6f, 0.1f, 1));
      LayerTemplates::Place(badge->GetGameObject(), {130, 25}, {24, 24});
    }
    for (int i = 0; i < 18; ++i) {
      Ref<Image> rect = LayerTemplates::AddPanel(root_, "Rect", Color(0.5f, 0.1f, 0.1f + 0.04f * i, 0.8f));
      LayerTemplates::Place(rect->GetGameObject(), {-850 + static_cast<float>(i) * 100, -480}, {80, 60});
    }
    Ref<Image> bar = LayerTemplates::AddPanel(root_, "Bar", Color(0.1f, 0.8f, 0.2f, 1));
    LayerTemplates::Place(bar->GetGameObject(), {-300, -400}, {600, 30});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.7f);
    Ref<Image> timer = LayerTemplates::AddPanel(root_, "Timer", Color(0.9f, 0.9f, 0.2f, 1));
    LayerTemplates::Place(timer->GetGameObject(), {300, -400}, {80, 80});
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->SetFillAmount(0.4f);
    Menus().engine().Step();
  }
  ~BusyScreen() {
    GameObject::Destroy(root_);
    Menus().engine().Step();
  }

 private:
  Ref<GameObject> root_;
};

void BM_ScreenSnapshot(benchmark::State& state) {
  BusyScreen screen;
  UiSnapshot::Pixels picture;
  for (auto _ : state) {
    UiSnapshot::Paint(UiSnapshot::Collect(), picture);
    benchmark::DoNotOptimize(picture.argb.data());
  }
}

// The peer's own face from the same file, with the same options.
class PeerFont {
 public:
  PeerFont() {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, UiSnapshot::FontPath(), 0, &face_);
    cairo_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
  }
  ~PeerFont() {
    cairo_font_face_destroy(cairo_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  cairo_font_face_t* Face() const { return cairo_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairo_ = nullptr;
};

void BM_DirectCairo(benchmark::State& state) {
  using Kind = UiSnapshot::Item::Kind;
  struct Shape {
    Kind kind;
    UiSnapshot::Item item;
    std::vector<cairo_glyph_t> glyphs;
  };
  std::vector<Shape> shapes;
  int width = 0, height = 0;
  {
    BusyScreen screen;
    UiSnapshot::DrawList list = UiSnapshot::Collect();
    width = list.width;
    height = list.height;
    for (const UiSnapshot::Item& item : list.items) {
      Shape& s = shapes.emplace_back(Shape{item.kind, item, {}});
      for (size_t i = item.glyphBegin; i < item.glyphEnd; ++i)
        s.glyphs.push_back({list.glyphs[i].index, list.glyphs[i].x, list.glyphs[i].y});
      if (item.kind != Kind::Fill && item.kind != Kind::Sector && item.kind != Kind::Glyphs)
        state.SkipWithError("the screen holds a shape the peer does not draw");
    }
  }
  PeerFont font;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_font_face(cr, font.Face());
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    for (const Shape& s : shapes) {
      const UiSnapshot::Item& it = s.item;
      cairo_set_source_rgba(cr, it.color.r, it.color.g, it.color.b, it.color.a);
      if (s.kind == Kind::Glyphs) {
        cairo_set_font_size(cr, it.fontSize);
        cairo_show_glyphs(cr, s.glyphs.data(), static_cast<int>(s.glyphs.size()));
        continue;
      }
      if (s.kind == Kind::Sector) {
        cairo_save(cr);
        cairo_rectangle(cr, it.corners[1].x, it.corners[1].y, it.corners[3].x - it.corners[1].x,
                        it.corners[3].y - it.corners[1].y);
        cairo_clip(cr);
        cairo_move_to(cr, it.centre.x, it.centre.y);
        cairo_arc(cr, it.centre.x, it.centre.y, 2 * (it.corners[3].x - it.corners[1].x), it.from, it.from + it.sweep);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        continue;
      }
      cairo_rectangle(cr, it.corners[1].x, it.corners[1].y, it.corners[3].x - it.corners[1].x,
                      it.corners[3].y - it.corners[1].y);
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(pixels.data());
  }
}

// The menu scene loaded again and stepped until its main menu has asked and heard all of its
// entry queries; the stack is left as the other benchmarks expect it.
void BM_MenuEntry(benchmark::State& state) {
  MenuDriver& d = Menus();
  for (auto _ : state) {
    SceneManager::LoadScene(MenuScene::kName);
    Ref<E_LMainMenu> menu;
    for (int frame = 0; frame < 6000; ++frame) {
      d.engine().Step();
      menu = d.Layer<E_LMainMenu>();
      if (menu && menu->C_LMainMenu && menu->C_LMainMenu->entryDone) break;
    }
    if (!menu || !menu->C_LMainMenu || !menu->C_LMainMenu->entryDone) {
      state.SkipWithError("the main menu did not finish its entry");
      break;
    }
    if (menu->C_LMainMenu->asked.size() != 5) {
      state.SkipWithError("the entry asked other queries");
      break;
    }
  }
  // Past the loop the clock has stopped: putting the stack back is not timed. The popups the entry
  // opened by itself (the daily gift) go too.
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.Command("OnHideMainMenu");
  d.Settle();
}

// The entry's queries of a menu after a battle, in the same order, straight to the data manager.
// The entry meets a data manager made with its scene, which holds none of the answers that live
// with the component (the profile, the offers, the daily quests): they are dropped before each
// cycle, untimed, so that here too those queries reach the offline database.
void BM_EntryQueries(benchmark::State& state) {
  MenuDriver& d = Menus();
  C_DataManager& data = *d.Root().DataManager;
  for (auto _ : state) {
    state.PauseTiming();
    data.DropAnswers();
    state.ResumeTiming();
    benchmark::DoNotOptimize(data.GetAccount());
    benchmark::DoNotOptimize(data.GetProfile());
    benchmark::DoNotOptimize(data.GetPlayerOffer());
    benchmark::DoNotOptimize(data.GetDailyGift());
    benchmark::DoNotOptimize(data.GetDailyQuest());
  }
}

// ---- the campaign map's episode switch -----------------------------------------------------------

// Episodes 0 and 1 fully played (27 stars each, the boss of 0 beaten), the campaign map open.
Ref<C_LShoreHold> OpenCampaign(MenuDriver& d) {
  auto account = d.Router().SocketI->GetAccount->Call();
  auto record = d.Router().SocketI->GetShoreholdProcess->Call();
  if (!account || !account->Data || !account->Data->AccountInfo || !record || !record->Data) return nullptr;
  account->Data->AccountInfo->Progress = NewMap<int32_t, int32_t>();
  account->Data->AccountInfo->Progress->Set(0, 9);
  account->Data->AccountInfo->Progress->Set(1, 9);
  record->Data->Star = NewMap<int32_t, int32_t>();
  for (int32_t e = 0; e < 2; ++e)
    for (int32_t id = 1; id <= 9; ++id) record->Data->Star->Set(e * 10 + id, 3);
  record->Data->Star->Set(1000, 3);
  const Ref<ExtendedPlayerData>& player = Config::PlayerData;
  player->ShoreHoldScore = 2;
  player->AccountLevel = 30;
  player->ModeIndex = 0;
  player->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  player->LastStep = true;
  d.Stack().SetLastLayer(Str(""));
  d.Command("ShowCampaign");
  d.Settle();
  Ref<E_LCampaign> layer = d.Layer<E_LCampaign>();
  return layer ? layer->C_LShoreHold : nullptr;
}

// The popups the map opened by itself (the special-stage notice) go with it.
void CloseCampaign(MenuDriver& d) {
  d.Command("HideCampaign");
  d.Command("HideAllLayer");
  d.Stack().SetLastLayer(Str(""));
  d.Settle();
}

void BM_EpisodeSwitch(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<C_LShoreHold> map = OpenCampaign(d);
  if (!map || map->RewardPanels().size() < 2) {
    state.SkipWithError("the campaign map did not open");
    return;
  }
  int32_t episode = 0;
  int64_t cycle = 0;
  for (auto _ : state) {
    episode ^= 1;
    map->ChangeMission(episode);
    map->RebuildNodes();
    map->RewardPanels()[static_cast<size_t>(episode)]->CheckAndShowMapReward();
    benchmark::DoNotOptimize(map->missionNameTxt->GetText());
    // The rebuild the switch also queued runs untimed with the frame.
    Flush(state, d, cycle++);
  }
  CloseCampaign(d);
}

// The bare tree: per node a button object, three star images, lock, chest and state images and a
// name; the tally text; the reward panel's two lines and its button.
struct BareNode {
  Ref<GameObject> root;
  std::array<Ref<Image>, 3> stars;
  Ref<Image> lock, chest, state;
  Ref<Text> name;
};

void BM_BareEpisode(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<C_LShoreHold> map = OpenCampaign(d);
  if (!map) {
    state.SkipWithError("the campaign map did not open");
    return;
  }
  const Map<int32_t, int32_t> process = map->Process;
  const Map<int32_t, int32_t> stars = map->Star;
  const Map<int32_t, bool> claimed = map->ClaimShoreholdId;
  CloseCampaign(d);
  Ref<GameObject> root = RectTransform::Create("BareEpisode");
  std::vector<BareNode> nodes(C_LShoreHold::kStageNodes);
  for (size_t i = 0; i < nodes.size(); ++i) {
    BareNode& n = nodes[i];
    n.root = RectTransform::Create("Node" + std::to_string(i), root->GetTransform());
    auto image = [&](const std::string& name) {
      Ref<GameObject> g = RectTransform::Create(name, n.root->GetTransform());
      return g->AddComponent<Image>();
    };
    for (size_t s = 0; s < 3; ++s) n.stars[s] = image("Star" + std::to_string(s));
    n.lock = image("Lock");
    n.chest = image("Chest");
    n.state = image("State");
    Ref<GameObject> label = RectTransform::Create("Name", n.root->GetTransform());
    n.name = label->AddComponent<Text>();
  }
  Ref<Text> tally = root->AddComponent<Text>();
  std::array<Ref<Text>, 2> lines;
  std::array<Ref<Image>, 2> icons;
  for (size_t l = 0; l < 2; ++l) {
    Ref<GameObject> g = RectTransform::Create("Line" + std::to_string(l), root->GetTransform());
    lines[l] = g->AddComponent<Text>();
    Ref<GameObject> i = RectTransform::Create("Icon" + std::to_string(l), root->GetTransform());
    icons[l] = i->AddComponent<Image>();
  }
  Ref<GameObject> button = RectTransform::Create("Claim", root->GetTransform());
  auto find = [](const auto& m, int32_t k, auto fallback) {
    const auto* v = m ? m->Find(k) : nullptr;
    return v ? *v : fallback;
  };
  const Color earned{1, 1, 1, 1}, missing{0, 0, 0, 0.5f};
  int32_t episode = 0;
  for (auto _ : state) {
    episode ^= 1;
    Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig> config = ConfigDataHelper::GetShoreHoldConfigByScore(episode);
    const size_t levels = config && config->FightConfig && config->FightConfig->FightLevels
                              ? config->FightConfig->FightLevels->size()
                              : 0;
    const int32_t done = find(process, episode, 0);
    int32_t total = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
      BareNode& n = nodes[i];
      const int32_t node = static_cast<int32_t>(i);
      n.root->SetActive(i < levels);
      if (i >= levels) continue;
      const int32_t id = node + episode * 10 + 1;
      const bool open = done >= node;
      const int32_t star = node <= done - 1 ? find(stars, id, 0) : 0;
      total += find(stars, id, 0);
      for (size_t s = 0; s < 3; ++s) {
        n.stars[s]->SetEnabled(open);
        n.stars[s]->color = static_cast<int32_t>(s) < star ? earned : missing;
      }
      n.lock->GetGameObject()->SetActive(!open);
      n.state->GetGameObject()->SetActive(open);
      n.chest->GetGameObject()->SetActive(i == 2 || i == 5 || i == 8);
      n.chest->color = find(claimed, id, false) ? earned : missing;
      n.name->SetText(Str(std::to_string(node + 1)));
    }
    tally->SetText(Str(std::to_string(total) + "/27"));
    const bool boss = find(stars, (episode + 1) * 1000, 0) > 0;
    lines[0]->color = boss ? earned : missing;
    icons[0]->color = boss ? earned : missing;
    lines[1]->color = total == 27 ? earned : missing;
    icons[1]->color = total == 27 ? earned : missing;
    button->SetActive(boss || total == 27);
    benchmark::DoNotOptimize(tally->GetText());
  }
  EngineObject::Destroy(root);
  d.engine().Step();
}

// The quest screen open on 200 quests of the configuration's first main quest group.
class QuestList {
 public:
  QuestList() {
    MenuDriver& d = Menus();
    d.Command("ShowQuest");
    d.Settle();
    Ref<E_LQuest> e = d.Layer<E_LQuest>();
    screen_ = e ? e->C_LQuest : nullptr;
    if (!screen_) return;
    const Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data;
    auto quests = NewList<Ref<Korvane::ConfigData::Models::QuestPlayer>>();
    for (int i = 0; i < 200; ++i)
      quests->push_back(New<Korvane::ConfigData::Models::QuestPlayer>(1, 1, 1, i, false, false, false));
    if (config && config->MainQuestAttributes && !config->MainQuestAttributes->empty())
      for (auto& q : *quests) q->QuestAttributeID = config->MainQuestAttributes->front()->Id;
    std::vector<MainQuestCellDto> records;
    for (const auto& q : *quests) records.emplace_back(q);
    screen_->mainQuestScrollView->UpdateData(std::move(records), screen_->mainQuestContext);
  }
  ~QuestList() {
    Menus().Command("HideQuest");
    Menus().Settle();
  }
  MainQuestScrollView* List() const { return screen_ ? screen_->mainQuestScrollView.Get() : nullptr; }

 private:
  Ref<C_LQuest> screen_;
};

void BM_QuestListScroll(benchmark::State& state) {
  QuestList quests;
  MainQuestScrollView* list = quests.List();
  if (!list) return state.SkipWithError("the quest screen did not open");
  int64_t step = 0;
  for (auto _ : state) {
    list->UpdatePosition(static_cast<float>(step++ % 190));
    Flush(state, Menus(), step);
  }
}

void BM_QuestCellsDirect(benchmark::State& state) {
  QuestList quests;
  MainQuestScrollView* list = quests.List();
  if (!list) return state.SkipWithError("the quest screen did not open");
  list->UpdatePosition(0);
  const std::vector<MainQuestScrollView::Cell*> cells = list->VisibleCells();
  const std::vector<MainQuestCellDto>& items = list->Items();
  int64_t step = 0;
  for (auto _ : state) {
    const size_t first = static_cast<size_t>(step++ % 190);
    for (size_t i = 0; i < cells.size(); ++i) {
      cells[i]->UpdateContent(items[first + i]);
      cells[i]->UpdatePosition(static_cast<float>(i) * list->cellInterval);
    }
    Flush(state, Menus(), step);
  }
}

// The settings screen's first frame is the one that loads it: each cycle opens it, runs that
// frame, closes it and runs the frame that removes it.
void BM_SettingsOpen(benchmark::State& state) {
  MenuDriver& d = Menus();
  SocketO_UIManager& commands = *d.Router().SocketO;
  for (auto _ : state) {
    commands.ShowSetting->Call();
    d.engine().Step();
    commands.HideSetting->Call();
    d.engine().Step();
  }
  if (!d.StackNames().empty()) state.SkipWithError("the settings screen stayed open");
}

// The same stored settings read into as many bare controls (12 sliders, 12 switches, 11 toggles, 7
// tab buttons, 20 language toggles in one group), written without notice, with the same two frames.
void BM_BareSettingControls(benchmark::State& state) {
  MenuDriver& d = Menus();
  Ref<Transform> parent = d.Stack().GetTransform();
  for (auto _ : state) {
    Ref<GameObject> root = RectTransform::Create("bare", parent);
    auto add = [&root](const char* name) { return RectTransform::Create(name, root->GetTransform()); };
    std::vector<Ref<Slider>> sliders;
    for (int i = 0; i < 12; ++i) sliders.push_back(add("slider")->AddComponent<Slider>());
    std::vector<Ref<Switch>> switches;
    for (int i = 0; i < 12; ++i) switches.push_back(add("switch")->AddComponent<Switch>());
    std::vector<Ref<Toggle>> toggles;
    for (int i = 0; i < 11; ++i) toggles.push_back(add("toggle")->AddComponent<Toggle>());
    for (int i = 0; i < 7; ++i) add("tab")->AddComponent<Button>();
    Ref<ToggleGroup> group = add("languages")->AddComponent<ToggleGroup>();
    for (int i = 0; i < 20; ++i) add("language")->AddComponent<Toggle>()->SetGroup(group.Get());
    const float volumes[] = {Config::GetSensitive(),
                             Config::GetSensitiveScope(),
                             Config::GetSensitiveGyroscope(0.135f),
                             Config::GetFriction(15),
                             Config::GetAccelerationMin(0.04f),
                             Config::GetAccelerationMax(0.4f),
                             Config::GetSound(0.8f),
                             Config::GetMusic(0.8f),
                             Config::GetEnviroment(0.8f),
                             Config::GetBattleMusic(0.5f),
                             Config::GETFPS(60),
                             0};
    for (size_t i = 0; i < sliders.size(); ++i) sliders[i]->SetValueWithoutNotify(volumes[i]);
    const bool flags[] = {Config::ToggleAutoAim,
                          Config::ToggleMoveableJoystick,
                          Config::ToggleBulletTrailSetting,
                          Config::ToggleAdvanceSetting,
                          Config::ToggleGyroscopeSetting,
                          Config::GetBool("bool_battlemusicsetting", true),
                          Config::GetActiveAntiAliasing(),
                          Config::GetToggleFPSSetting(false),
                          Config::GetLeftControl(true),
                          Config::GetToogleAimAssist(false),
                          Config::GetToggleFixedJoystick(false),
                          false};
    for (size_t i = 0; i < switches.size(); ++i) switches[i]->Set(flags[i], false);
    const int32_t level = Config::TryGetInt("graphic", 1);
    const bool mutes[] = {Config::GetSoundMute(false),
                          Config::GetMusicMute(false),
                          Config::GetEnviromentMute(false),
                          Config::GetBattleMusicMute(false),
                          level == 0,
                          level == 1,
                          level == 2};
    for (size_t i = 0; i < toggles.size(); ++i) toggles[i]->SetIsOnWithoutNotify(i < std::size(mutes) && mutes[i]);
    benchmark::DoNotOptimize(Config::ServerSelected);
    d.engine().Step();
    EngineObject::Destroy(root);
    d.engine().Step();
  }
}

BENCHMARK(BM_RouterPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_HandWiredPopup)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_EveryRoutePair)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_HandWiredPairs)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ScreenSnapshot)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_DirectCairo)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MenuEntry)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_EntryQueries)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_EpisodeSwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareEpisode)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_QuestListScroll)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_QuestCellsDirect)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SettingsOpen)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BareSettingControls)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  MenuDriver driver({SHOREHOLD_PACKAGED_DATA_DIR, "", ""});
  driver.Boot();
  driver.Settle();
  // An account past the tutorial, whose menu asks all of its entry queries (the menu's account
  // load brings the device account's step into the player data).
  C_LocalDatabaseManager::NeedAccount()->AccountInfo->TutStep = ConfigDataHelper::GetMaxStep();
  Config::PlayerData->TutStep = ConfigDataHelper::GetMaxStep();
  // The menu as entered after a battle: the mail, chest and friend queries are left out.
  Config::IsPlayed = true;
  driver.Command("OnHideMainMenu");
  driver.Settle();
  menus = &driver;
  FindRoutePairs(driver);
  int status = bench::RunWithRatios(
      argc, argv,
      "Menu shell / hand-wired peer (aims: popup at most 1.3x, every route pair at most 1.2x, picture at most 1.5x, "
      "menu entry at most 2x, episode switch at most 1.5x, quest list at most 1.3x, settings screen at most 1.5x)",
      {{"popup open and close through the router / by hand", "BM_RouterPopup", "BM_HandWiredPopup"},
       {"every route pair through the router / one pair by hand as often", "BM_EveryRoutePair", "BM_HandWiredPairs"},
       {"picture of a 200-graphic screen: snapshot / cairo on a ready list", "BM_ScreenSnapshot", "BM_DirectCairo"},
       {"main menu entry after a battle / its queries with no screen", "BM_MenuEntry", "BM_EntryQueries"},
       {"campaign episode switch / the same node states on a bare tree", "BM_EpisodeSwitch", "BM_BareEpisode"},
       {"200-quest list, one viewport step / the visible cells updated directly", "BM_QuestListScroll",
        "BM_QuestCellsDirect"},
       {"settings screen open and close / its stored settings into bare controls", "BM_SettingsOpen",
        "BM_BareSettingControls"}});
  menus = nullptr;
  return status;
}
