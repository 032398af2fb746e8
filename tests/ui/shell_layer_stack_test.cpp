// The layer stack on the real engine loop: orders, canvases and top bars as one table of
// operation sequences, the removal notice, the cache, and the right-to-left fix of new layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/loop/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/C_LayerManager.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

// Runs a layer manager through short text operations and compares what is left with expected
// strings. Stack registers the templates, builds the manager on a root canvas and records its two
// notices; Run sends each operation through the manager's socket, and Layers and Bars turn the
// resulting stack and top bars into text. Every test makes its own Stack, so state carries over
// between operations but not between managers. Several names share one entity class, so the
// helpers tell layers apart by object name.
class E_LScreenA : public E_VMF_UI_Layer {};
class E_LScreenB : public E_VMF_UI_Layer {};
class E_LScreenC : public E_VMF_UI_Layer {};
class E_LPopup : public E_VMF_UI_Layer {};

// A template of entity E under `name`.
template <class E>
void AddLayer(const std::string& name, bool showTopBar = false, int index = 0, bool background = false) {
  // The lambda copies name and the flags: it can run after this function has returned, when a
  // reference to the caller's string would dangle.
  Templates::Register(LayerTemplates::PathOf(name), [=] {
    Ref<GameObject> root = LayerTemplates::Root(name);
    LayerTemplates::AddText(root, "Title", Str(name));
    LayerTemplates::Finish(root->AddComponent<E>(), {}, showTopBar, index, background);
    return root;
  });
}

void AddTopBar(const std::string& name) {
  Templates::Register(LayerTemplates::PathOf(name), [=] {
    Ref<GameObject> root = LayerTemplates::Root(name);
    root->SetActive(false);  // shown by the stack when a layer asks for it
    Ref<E_VMF_UI_TopBar> bar = root->AddComponent<E_VMF_UI_TopBar>();
    bar->Canvas = root->GetComponent<Canvas>();
    // The bar has no components, which is given as an empty array instead of an unset reference.
    bar->Components = NewArray<Ref<VMF_UIComponent>>();
    return root;
  });
}

// The engine is declared first, so it is built before the manager's reference and destroyed after
// it.
struct Stack {
  Engine engine;
  Ref<C_LayerManager> stack;
  // Names in the order the notices came; repeats are kept, so a test can check order and count
  // together.
  std::vector<std::string> lastLayers, removed;

  void OnLastLayer(Str name) { lastLayers.push_back(name.ValueOr("")); }
  // Reads the name during the notice, while the object is still there; it is destroyed at the end
  // of the frame.
  void OnRemoved(Ref<E_VMF_UI_Layer> layer) { removed.push_back(layer->GetGameObject()->Name()); }

  explicit Stack(bool useResource = true) {
    AddLayer<E_LScreenA>("A");
    AddLayer<E_LScreenB>("B");
    AddLayer<E_LScreenC>("C");
    AddLayer<E_LScreenA>("Bar0", true, 0);
    AddLayer<E_LScreenB>("Bar1", true, 1);
    AddLayer<E_LScreenC>("Back", false, 0, true);
    AddLayer<E_LPopup>("E_LPopupOk");
    AddLayer<E_LScreenC>("E_LLoadingMap", true, 0);
    AddLayer<E_LPopup>("E_LPopupChest");
    // One template more than the stack holds, so the seventeenth is refused for lack of room and
    // not for lack of a template.
    for (int i = 1; i <= 17; ++i) AddLayer<E_LScreenA>("S" + std::to_string(i));
    AddTopBar("TopBar0");
    AddTopBar("TopBar1");
    Ref<GameObject> root = RectTransform::Create("E_FeatureManager");
    Ref<Canvas> canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    stack = root->AddComponent<C_LayerManager>();
    stack->canvas = canvas;
    stack->UseResource = useResource;
    stack->TopBars = NewArray<Str>({Str("TopBar0"), Str("TopBar1")});
    // Called by hand once canvas, UseResource and TopBars are set, so the awake step finds them
    // filled.
    stack->OnComponentAwake();
    stack->SocketLink();
    stack->SocketO->OnLastLayerChange->AddListener(Bind<&Stack::OnLastLayer>(this));
    stack->SocketO->OnLayerRemoved->AddListener(Bind<&Stack::OnRemoved>(this));
  }
  ~Stack() {
    // Undoes the constructor in reverse. The listeners are bound to this object, so they have to
    // go before it does.
    stack->SocketO->OnLastLayerChange->RemoveListener(Bind<&Stack::OnLastLayer>(this));
    stack->SocketO->OnLayerRemoved->RemoveListener(Bind<&Stack::OnRemoved>(this));
    stack->SocketUnlink();
    stack->OnComponentDestroy();
  }

  // Runs one operation written as text: "show A", "hideT B", "hide 2", "hideAll", "last A".
  void Run(const std::string& op) {
    // Splits at the blank; a verb without an argument, such as "hideAll", leaves arg empty.
    std::istringstream in(op);
    std::string verb, arg;
    in >> verb >> arg;
    auto& o = *stack->SocketO;
    if (verb == "show") {
      o.ShowLayer->Call(Str(arg));
    } else if (verb == "hideT") {
      // When no layer has the name, the call is made with null, and the table expects the stack to
      // stay as it was.
      o.HideLayerT->Call(Find(arg), false);
    } else if (verb == "hide") {
      o.HideLayer->Call(std::stoi(arg), false);
    } else if (verb == "hideAll") {
      o.HideAllLayer->Call();
    } else if (verb == "last") {
      o.SetAsLastSibling->Call(Find(arg));
    } else {
      // FAIL also returns from Run, so a misspelt verb in a table cannot pass as an operation that
      // did nothing.
      FAIL() << op;
    }
  }
  Ref<E_VMF_UI_Layer> Find(const std::string& name) {
    // Walks from the bottom, so of two layers with the same name the lower one is returned.
    for (const auto& l : *stack->Layers)
      if (l->GetGameObject()->Name() == name) return l;
    return nullptr;
  }
  // "A:2 B:4-" (name, order, '-' for a disabled canvas), bottom first.
  std::string Layers() const {
    std::string s;
    for (const auto& l : *stack->Layers) {
      s += (s.empty() ? "" : " ") + l->GetGameObject()->Name() + ":" + std::to_string(l->Canvas->SortingOrder()) +
           (l->Canvas->Enabled() ? "" : "-");
    }
    return s;
  }
  // The active top bars with their orders: "TopBar0:3".
  std::string Bars() const {
    std::string s;
    if (!stack->_topBars) return s;
    for (const auto& bar : *stack->_topBars) {
      // A slot is empty when its bar's template was not found, so the reference is tested before
      // the object behind it.
      if (!bar || !bar->GetGameObject()->ActiveSelf()) continue;
      s += (s.empty() ? "" : " ") + bar->GetGameObject()->Name() + ":" + std::to_string(bar->Canvas->SortingOrder());
    }
    return s;
  }
};

// A layer's order is twice its place from the bottom, so the third gets 6, and a bar sits one
// above the layer that asked for it: Bar1 at 4 puts TopBar1 at 5. A full screen turns off the
// canvases below it except a background's, while a popup leaves them as they are.
TEST(LayerStack, OrdersCanvasesAndTopBarsFollowTheStack) {
  struct Case {
    const char* name;
    std::vector<std::string> ops;
    const char* layers;
    const char* bars;
    // The name written last, which need not be on the stack: "hide 1" with A alone leaves "A", and
    // "hideAll" with A and B leaves "B".
    const char* last;
  } cases[] = {
      {"orders 2, 4, 6", {"show A", "show B", "show C"}, "A:2- B:4- C:6", "", "C"},
      {"a middle removal renumbers", {"show A", "show B", "show C", "hideT B"}, "A:2- C:4", "", "C"},
      {"a popup over a full screen disables nothing",
       {"show A", "show B", "show E_LPopupOk"},
       "A:2- B:4 E_LPopupOk:6",
       "",
       "E_LPopupOk"},
      {"removing the popup leaves the lower screen off",
       {"show A", "show B", "show E_LPopupOk", "hideT E_LPopupOk"},
       "A:2- B:4",
       "",
       "B"},
      {"a background stays on", {"show Back", "show A", "show B"}, "Back:2 A:4- B:6", "", "B"},
      {"the name shown last is refused", {"show A", "show A"}, "A:2", "", "A"},
      {"a type not on the stack removes nothing",
       {"show A", "show C", "hideT C", "show B", "hideT C"},
       "A:2- B:4",
       "",
       "B"},
      {"hide one of one", {"show A", "hide 1"}, "", "", "A"},
      {"a count above the size empties the stack", {"show A", "show B", "hide 5"}, "", "", "A"},
      {"bar 1 over bar 0 keeps both", {"show Bar0", "show Bar1"}, "Bar0:2- Bar1:4", "TopBar0:3 TopBar1:5", "Bar1"},
      {"a layer without a bar leaves the bars",
       {"show Bar0", "show E_LPopupOk"},
       "Bar0:2 E_LPopupOk:4",
       "TopBar0:3",
       "E_LPopupOk"},
      {"no bar over the map loading screen",
       {"show Bar0", "show E_LLoadingMap", "show E_LPopupOk", "hideT E_LPopupOk"},
       "Bar0:2- E_LLoadingMap:4",
       "",
       "E_LLoadingMap"},
      {"moving to the top renumbers", {"show A", "show B", "show C", "last A"}, "B:2- C:4 A:6", "", "A"},
      {"an empty stack after all layers", {"show A", "show B", "hideAll"}, "", "", "B"},
  };
  for (const Case& c : cases) {
    // A new manager per row, so orders, bars and the last name start afresh.
    Stack s;
    for (const std::string& op : c.ops) s.Run(op);
    EXPECT_EQ(s.Layers(), c.layers) << c.name;
    EXPECT_EQ(s.Bars(), c.bars) << c.name;
    EXPECT_EQ(s.stack->LastLayer(), Str(c.last)) << c.name;
    for (const auto& l : *s.stack->Layers) EXPECT_TRUE(l->Canvas->overrideSorting) << c.name;
  }
}

TEST(LayerStack, SixteenLayersFitAndTheSeventeenthIsRefused) {
  Stack s;
  // These layers share one entity class, so a class may repeat and it is the count that sets the
  // limit.
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(s.stack->ShowLayer(Str("S" + std::to_string(i)))) << i;
  EXPECT_FALSE(s.stack->ShowLayer(Str("S17")));
  EXPECT_EQ(s.stack->Layers->size(), 16u);
  // Sixteen layers at 2 apiece: the refused one has not changed the top.
  EXPECT_EQ(s.stack->GetCurrentLayer()->Canvas->SortingOrder(), 32);
}

TEST(LayerStack, RemovalsAreAnnouncedAndLastLayerWritesArePublished) {
  Stack s;
  for (const char* op : {"show A", "show B", "show C"}) s.Run(op);
  // Drops the names written by the three shows, leaving those of "hideAll" to compare. It works
  // from the bottom up and writes each removed layer's name.
  s.lastLayers.clear();
  s.Run("hideAll");
  EXPECT_EQ(s.lastLayers, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(s.removed, (std::vector<std::string>{"A", "B", "C"}));
  // Destroyed at the frame's end; nothing is reused.
  s.engine.Step();
  s.Run("show A");
  EXPECT_EQ(s.Layers(), "A:2");
  s.Run("hideT A");
  EXPECT_EQ(s.removed.back(), "A");
  // Taking the sole layer off with "hideT" leaves an empty name, unlike "hide 1" in the table,
  // which leaves "A".
  EXPECT_EQ(s.stack->LastLayer(), Str(""));
}

// The fixture's canvas starts in camera mode, so the last check shows the return to it once the
// chest layer has gone and A is on top again.
TEST(LayerStack, ChestLayersSwitchTheRootCanvasToOverlay) {
  Stack s;
  s.Run("show A");
  s.Run("show E_LPopupChest");
  EXPECT_EQ(s.stack->canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  s.Run("hideT E_LPopupChest");
  EXPECT_EQ(s.stack->canvas->renderMode, RenderMode::ScreenSpaceCamera);
}

TEST(LayerStack, MissingTemplatesAreRetriedAndFoundOnesCached) {
  Stack s(false);
  EXPECT_TRUE(s.stack->_topBars.IsNull());  // built with the first layer asked of the asset manager
  // With UseResource false the bars are looked up under this path; the copies the fixture
  // registered through PathOf do not count, so TopBar1 stays unfound.
  Templates::Register("UI/Layers/TopBar0", [] {
    Ref<GameObject> root = LayerTemplates::Root("TopBar0");
    root->SetActive(false);
    Ref<E_VMF_UI_TopBar> bar = root->AddComponent<E_VMF_UI_TopBar>();
    bar->Canvas = root->GetComponent<Canvas>();
    return root;
  });
  EXPECT_FALSE(s.stack->ShowLayer(Str("Later")));
  // A miss is not stored, so the same name can be found once its template is registered, as
  // happens below.
  EXPECT_FALSE(s.stack->prefabLayerCaches->ContainsKey(Str("Later")));
  // The second bar's template is missing: its slot stays empty for good.
  ASSERT_FALSE(s.stack->_topBars.IsNull());
  EXPECT_TRUE((*s.stack->_topBars)[0]);
  EXPECT_FALSE((*s.stack->_topBars)[1]);
  Templates::Register("UI/Layers/Later", [] {
    Ref<GameObject> root = LayerTemplates::Root("Later");
    LayerTemplates::Finish(root->AddComponent<E_LScreenA>(), {}, false, 0, false);
    return root;
  });
  EXPECT_TRUE(s.stack->ShowLayer(Str("Later")));
  EXPECT_TRUE(s.stack->prefabLayerCaches->ContainsKey(Str("Later")));
  // Only the packaged copy of "A" exists; resource layers come from there whatever UseResource says.
  EXPECT_FALSE(s.stack->ShowLayer(Str("A")));
  EXPECT_TRUE(s.stack->ShowLayer(Str("E_LPopupOk")));
}

// A layer shown in Arabic or Persian has its template texts shaped once, at creation, whether the
// template holds a raw text or a term it took from the catalogue (shaped already); what the router
// sets afterwards (shaped by the catalogue) is not shaped again on the layer's first frame. Both
// ways a layer is made, the stack and a hub's own spawn, read the same.
TEST(LayerStack, RightToLeftTemplateTextsAreShapedOnceBeforeTheLayerIsWired) {
  // A random suffix keeps runs at the same time from sharing a directory.
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("shorehold-ui-rtl-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const std::string salam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
  const std::string kheili = "\xD8\xAE\xDB\x8C\xD9\x84\xDB\x8C \xD8\xAE\xD9\x88\xD8\xA8";  // Persian yeh
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the catalogue is loaded.
  std::ofstream(dir / Localization::kCatalogueFile)
      << "Key\tEnglish {United States}\t" << UITextContent::kArabic << "\tPersian\n"
      << "hello\tHi\t" << salam << "\t" << salam << "\nterm\tGood\t" << salam << " 12\t" << kheili << "\n";
  struct Case {
    const char* language;
    const char* name;
    std::string term;  // the catalogue's "term" in the language
  };
  const Case cases[] = {{UITextContent::kArabic, "RtlArabic", salam + " 12"},
                        {UITextContent::kPersian, "RtlPersian", kheili}};
  {
    // The inner block ends the Stack before the directory is removed.
    Stack s;
    Application::SetPackagedDataPath(dir.string());
    Application::SetPersistentDataPath(dir.string());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Set before the layer is made, because the template asks the catalogue for "term" while it
      // is being built.
      ASSERT_TRUE(Localization::SetCurrentLanguage(Str(c.language)));
      Templates::Register(LayerTemplates::PathOf(c.name), [name = std::string(c.name), salam] {
        Ref<GameObject> root = LayerTemplates::Root(name);
        LayerTemplates::AddText(root, "Title", Str(salam));
        LayerTemplates::AddText(root, "Term", UITextContent::GetI2(Str("term")));
        LayerTemplates::AddText(root, "Body", Str(""));
        LayerTemplates::Finish(root->AddComponent<E_LScreenA>(), {}, false, 0, false);
        return root;
      });
      const Str shownTerm = RtlShaper::Fix(Str(c.term));
      ASSERT_TRUE(RtlShaper::IsFixed(shownTerm.Value()));
      const auto text = [](const Ref<GameObject>& layer, const char* child) {
        return layer->GetTransform()->Find(child)->GetGameObject()->GetComponent<Text>();
      };
      Ref<E_VMF_UI_Layer> layer = s.stack->ShowLayer(Str(c.name));
      ASSERT_TRUE(layer);
      // This copy hangs under the manager but does not pass through ShowLayer, so the test
      // destroys it itself further down.
      Ref<GameObject> spawned =
          LayerTemplates::Spawn(Templates::Get(LayerTemplates::PathOf(c.name)), s.stack->GetTransform());
      ASSERT_TRUE(spawned);
      for (const Ref<GameObject>& made : {layer->GetGameObject(), spawned}) {
        EXPECT_EQ(text(made, "Title")->GetText(), RtlShaper::Fix(Str(salam)));
        EXPECT_EQ(text(made, "Term")->GetText(), shownTerm);
      }
      Ref<Text> body = text(layer->GetGameObject(), "Body");
      // Body was empty when the layer was made, so its text first arrives here, already shaped.
      // The two frames that follow would reveal a second shaping.
      body->SetText(UITextContent::GetI2(Str("hello")));
      s.engine.RunFrames(2);
      EXPECT_EQ(text(layer->GetGameObject(), "Title")->GetText(), RtlShaper::Fix(Str(salam)));
      EXPECT_EQ(text(layer->GetGameObject(), "Term")->GetText(), shownTerm);
      EXPECT_EQ(body->GetText(), RtlShaper::Fix(Str(salam)));
      GameObject::Destroy(spawned);
    }
    // The language outlives the Stack, so it goes back to English for later tests while the
    // catalogue still exists.
    ASSERT_TRUE(Localization::SetCurrentLanguage(Str("English {United States}")));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ui_test
