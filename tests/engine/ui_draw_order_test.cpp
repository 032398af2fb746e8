/*
 * Checks that the incremental rebuild of UI draw order ends in the same state as a full one.
 * LayerScene builds overlapping canvases and can write what they show, depths, pick orders and
 * hits, as lines of text. The test applies a list of tree changes to one scene, and after each it
 * takes a snapshot of what the frames left, forces an update of the canvases and takes another.
 * The two must be equal. The snapshot is also compared with the one from before the change, so
 * that a change with no visible effect cannot pass unnoticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

#include "UiFixtures.h"

using namespace engine_test;

namespace {
// The cast is unchecked, so the object must have a RectTransform, and the reference is good only
// while that object lives.
RectTransform& OrderRT(const Ref<GameObject>& g) { return *static_cast<RectTransform*>(g->GetTransform().Get()); }

// A menu as the layer stack builds it: a root canvas with a backdrop and layers that sort on their
// own, each holding overlapping images, a panel with a canvas group, a nested canvas that shares
// the layer's sorting and one that sorts on its own; and a second root canvas.
struct LayerScene : UiScene {
  // Indexed by creation, not by sibling order: layers[2] stays L2 however the steps move it in the
  // tree.
  std::vector<Ref<GameObject>> layers;
  Ref<GameObject> hud;

  LayerScene() {
    MakeRect("backdrop", canvasObject, {0, 0}, {1900, 1000})->AddComponent<Image>();
    // The layers get the orders 2, 4 and 6, which leaves 3, 5 and 7 free for their badges. Shifts
    // of 0, 60 and 120 make them overlap without covering each other exactly, so a wrong order
    // shows up in the hits.
    for (int i = 0; i < 3; ++i) layers.push_back(MakeLayer("L" + std::to_string(i), 2 * i + 2, 60.0f * i));
    hud = MakeCanvas("hud", 1)->GetGameObject();
    MakeRect("hudImage", hud, {-300, 0}, {400, 400})->AddComponent<Image>();
    // Lets the layout settle, so that the first snapshot does not differ from the next one for
    // reasons other than the first change.
    engine.RunFrames(3);
  }

  Ref<GameObject> MakeLayer(const std::string& name, int order, float shift) {
    Ref<GameObject> layer = MakeRect(name, canvasObject, {0, 0}, {1920, 1080});
    auto canvas = layer->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->SetSortingOrder(order);
    layer->AddComponent<GraphicRaycaster>();
    MakeRect(name + ".back", layer, {shift, 0}, {900, 700})->AddComponent<Image>();
    Ref<GameObject> panel = MakeRect(name + ".panel", layer, {shift - 100, 50}, {500, 400});
    panel->AddComponent<CanvasGroup>();
    // The images are 200 wide and high but only 40 and 30 apart, so neighbours overlap and their
    // order decides which one is hit.
    for (int k = 0; k < 3; ++k)
      MakeRect(name + ".panel." + std::to_string(k), panel, {40.0f * k - 40, 30.0f * k}, {200, 200})
          ->AddComponent<Image>();
    Ref<GameObject> inner = MakeRect(name + ".inner", layer, {shift + 150, -100}, {300, 300});
    // Without overrideSorting this canvas shares the layer's sorting, so its image has to fall
    // between the panel and the front image, as its place among the siblings says.
    inner->AddComponent<Canvas>();
    MakeRect(name + ".inner.image", inner, {0, 0}, {300, 300})->AddComponent<Image>();
    // The badge hangs under the panel, so the panel's CanvasGroup still applies to it although its
    // canvas sorts on its own.
    Ref<GameObject> badge = MakeRect(name + ".badge", panel, {60, -60}, {160, 160});
    auto badgeCanvas = badge->AddComponent<Canvas>();
    badgeCanvas->overrideSorting = true;
    badgeCanvas->SetSortingOrder(order + 1);
    badge->AddComponent<GraphicRaycaster>();
    MakeRect(name + ".badge.image", badge, {0, 0}, {160, 160})->AddComponent<Image>();
    MakeRect(name + ".front", layer, {shift + 50, 100}, {300, 200})->AddComponent<Image>();
    return layer;
  }

  // Paths start below a root canvas, and the first root that has the path wins. They follow the
  // tree as the steps change it. A path that no longer exists throws, so a step cannot quietly act
  // on nothing.
  Ref<GameObject> Find(const std::string& path) const {
    for (const Ref<GameObject>& r : {canvasObject, hud})
      if (Ref<Transform> t = r->GetTransform()->Find(path)) return t->GetGameObject();
    throw std::runtime_error("nothing at " + path);
  }

  // What the order rebuilds leave: every graphic's depth, every canvas's pick order, the topmost
  // pick of each canvas and the event system's first hit on a grid of screen points.
  std::vector<std::string> Snapshot() {
    // The walk goes parent first and then through the children in sibling order. Inactive objects
    // and disabled canvases are listed too, so stale depths on them would also be noticed. The
    // canvas pointers it collects are used only within this call.
    std::vector<std::string> out;
    std::vector<const Canvas*> canvases;
    std::function<void(const Transform&)> visit = [&](const Transform& t) {
      const GameObject& o = *t.GetGameObject();
      std::ostringstream line;
      line << o.Name() << (o.ActiveInHierarchy() ? "" : " (inactive)");
      for (const Ref<Component>& c : o.Components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.Get()))
          line << " depth " << g->Depth() << " on " << (g->GetCanvas() ? g->GetCanvas()->Name() : "-");
        if (auto* cv = dynamic_cast<const Canvas*>(c.Get())) canvases.push_back(cv);
      }
      out.push_back(line.str());
      for (const Ref<Transform>& child : t.Children()) visit(*child);
    };
    for (const Ref<GameObject>& r : {canvasObject, hud}) visit(*r->GetTransform());
    for (const Canvas* c : canvases) {
      std::string line = c->Name() + " picks in order:";
      for (const Graphic* g : c->GraphicsByDepth()) line += " " + g->Name() + "@" + std::to_string(g->Depth());
      out.push_back(line);
      line = c->Name() + " topmost:";
      // The grid has 24 columns, x from 40 to 1880, and 13 rows, y from 40 to 1000, which makes
      // 312 points for one canvas. A point with no hit adds "-", so names in two snapshots line up
      // point by point.
      for (float y = 40; y < 1080; y += 80)
        for (float x = 40; x < 1920; x += 80) {
          const Graphic* hit = GraphicRaycaster::PickTopmost(*c, {x, y});
          line += " " + (hit ? hit->Name() : std::string("-"));
        }
      out.push_back(line);
    }
    std::string hits = "first hits:";
    // PickTopmost looks within one canvas, while FirstHit decides between canvases, so this line
    // is what shows a wrong order among the layers.
    for (float y = 40; y < 1080; y += 80)
      for (float x = 40; x < 1920; x += 80) hits += " " + FirstHit({x, y});
    out.push_back(hits);
    return out;
  }
};

}  // namespace

// Layers open and close, switch off and on, and their trees change one after another: after each
// change the frames' order rebuilds (which walk only the passes a change reaches) leave depths,
// pick orders and hits exactly as rebuilding every canvas gives them.
TEST(UiDrawOrder, EachTreeChangeLeavesTheOrderARebuildOfEveryCanvasGives) {
  // The steps build on each other: each one changes the tree its predecessors left. L2/L0.panel,
  // for instance, exists only after the step that moves L0.panel into L2. Moving, adding or
  // dropping a step can therefore break the paths or the effect of later ones.
  struct Step {
    const char* change;
    std::function<void(LayerScene&)> apply;
    int frames = 1;     // a destroy takes effect at the end of its frame
    bool shows = true;  // whether it changes what the snapshot shows
  } steps[] = {
      {"a layer opens over the others", [](LayerScene& s) { s.layers.push_back(s.MakeLayer("L3", 8, 90)); }},
      {"the layers below it are switched off",
       [](LayerScene& s) {
         // Only the layers' own canvases are switched off. The objects stay active and are still
         // walked by the snapshot.
         for (int i = 0; i < 3; ++i) s.layers[static_cast<size_t>(i)]->GetComponent<Canvas>()->SetEnabled(false);
       }},
      {"the top layer closes and the one below is switched on",
       [](LayerScene& s) {
         // Taking L3 off the list as well leaves the indexes 0 to 2 for L0 to L2, which later
         // steps count on. L0 and L1 stay switched off until the next step.
         EngineObject::Destroy(s.layers.back());
         s.layers.pop_back();
         s.layers[2]->GetComponent<Canvas>()->SetEnabled(true);
       },
       2},
      {"the other layers are switched on",
       [](LayerScene& s) {
         for (int i = 0; i < 2; ++i) s.layers[static_cast<size_t>(i)]->GetComponent<Canvas>()->SetEnabled(true);
       }},
      {"a graphic added in a layer",
       [](LayerScene& s) {
         // At 600 by 600 the new image reaches beyond the 500 by 400 panel, so it alters hits
         // outside it too.
         LayerScene::MakeRect("added", s.Find("L1/L1.panel"), {0, 0}, {600, 600})->AddComponent<Image>();
       }},
      {"a graphic removed", [](LayerScene& s) { EngineObject::Destroy(s.Find("L1/L1.panel/L1.panel.1")); }, 2},
      {"a graphic disabled", [](LayerScene& s) { s.Find("L2/L2.front")->GetComponent<Image>()->SetEnabled(false); }},
      {"siblings reordered in a layer",
       [](LayerScene& s) { s.Find("L1/L1.back")->GetTransform()->SetAsLastSibling(); }},
      {"siblings reordered under a group",
       [](LayerScene& s) { s.Find("L0/L0.panel/L0.panel.0")->GetTransform()->SetAsLastSibling(); }},
      {"layers reordered among themselves", [](LayerScene& s) { s.layers[2]->GetTransform()->SetAsFirstSibling(); }},
      {"the backdrop moved above the layers",
       [](LayerScene& s) { s.Find("backdrop")->GetTransform()->SetAsLastSibling(); }},
      {"a panel deactivated", [](LayerScene& s) { s.Find("L0/L0.panel")->SetActive(false); }},
      {"a layer deactivated", [](LayerScene& s) { s.layers[1]->SetActive(false); }},
      {"the panel and the layer activated again",
       [](LayerScene& s) {
         s.Find("L0/L0.panel")->SetActive(true);
         s.layers[1]->SetActive(true);
       }},
      {"a group stops blocking",
       [](LayerScene& s) { s.Find("L2/L2.panel")->GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a group above it ignored",
       [](LayerScene& s) { s.Find("L2/L2.panel/L2.badge")->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }},
      {"a blocking group disabled",
       [](LayerScene& s) { s.Find("L2/L2.panel")->GetComponent<CanvasGroup>()->SetEnabled(false); }},
      {"a group on a layer stops blocking",
       [](LayerScene& s) { s.layers[0]->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"a nested canvas takes up sorting on its own",
       [](LayerScene& s) { s.Find("L1/L1.inner")->GetComponent<Canvas>()->overrideSorting = true; }},
      {"a nested canvas gives it up",
       [](LayerScene& s) { s.Find("L2/L2.panel/L2.badge")->GetComponent<Canvas>()->overrideSorting = false; }},
      {"a canvas added to a panel", [](LayerScene& s) { s.Find("L1/L1.panel")->AddComponent<Canvas>(); }},
      {"a canvas that sorts on its own added to a panel",
       [](LayerScene& s) {
         auto c = s.Find("L2/L2.panel")->AddComponent<Canvas>();
         c->overrideSorting = true;
         // An order of 20 lifts the panel over the layers, whose orders here run up to 6, with
         // badges one higher.
         c->SetSortingOrder(20);
       }},
      {"a canvas added and made to sort on its own a frame later",
       [](LayerScene& s) {
         auto c = s.Find("L0/L0.front")->AddComponent<Canvas>();
         // This extra frame lets the canvas be built as one that shares its layer's sorting, so
         // the next line changes a canvas the order already knows rather than a new one.
         s.engine.Step();
         c->overrideSorting = true;
       }},
      {"a nested canvas removed",
       [](LayerScene& s) { EngineObject::Destroy(s.Find("L1/L1.panel")->GetComponent<Canvas>()); }, 2},
      {"a canvas that sorts on its own, holding only a nested canvas, added",
       [](LayerScene& s) {
         // The holder has no graphic of its own; the only image below it belongs to the nested
         // canvas. This covers a sorting canvas with nothing to draw directly, and the next step
         // takes that canvas away again.
         auto holder = LayerScene::MakeRect("holder", s.layers[0], {0, 0}, {200, 200});
         holder->AddComponent<Canvas>()->overrideSorting = true;
         auto held = LayerScene::MakeRect("held", holder, {0, 0}, {200, 200});
         held->AddComponent<Canvas>();
         LayerScene::MakeRect("held.image", held, {0, 0}, {200, 200})->AddComponent<Image>();
       }},
      {"the holder's canvas removed",
       [](LayerScene& s) { EngineObject::Destroy(s.Find("L0/holder")->GetComponent<Canvas>()); }, 2},
      {"a layer's canvas removed", [](LayerScene& s) { EngineObject::Destroy(s.layers[1]->GetComponent<Canvas>()); },
       2},
      {"a graphic reparented within its layer",
       [](LayerScene& s) {
         s.Find("L2/L2.back")->GetTransform()->SetParent(s.Find("L2/L2.inner")->GetTransform(), false);
       }},
      {"a panel reparented to another layer",
       [](LayerScene& s) { s.Find("L0/L0.panel")->GetTransform()->SetParent(s.layers[2]->GetTransform(), false); }},
      {"a canvas that sorts on its own reparented to another layer",
       [](LayerScene& s) {
         s.Find("L2/L2.panel/L2.badge")->GetTransform()->SetParent(s.layers[0]->GetTransform(), false);
       }},
      {"a panel reparented under a group that does not block",
       [](LayerScene& s) {
         // An earlier step disabled this group with blocksRaycasts already false. Enabled again,
         // it makes L0.panel stop taking hits once that panel is moved under it.
         s.Find("L2/L2.panel")->GetComponent<CanvasGroup>()->SetEnabled(true);
         s.Find("L2/L0.panel")->GetTransform()->SetParent(s.Find("L2/L2.panel")->GetTransform(), false);
       }},
      {"a layer moved to the other root canvas",
       [](LayerScene& s) { s.layers[2]->GetTransform()->SetParent(s.hud->GetTransform(), false); }},
      {"a layer moved back, then moved among its siblings",
       [](LayerScene& s) {
         // The new parent, the new position and the new sibling index all arrive before a single
         // frame, so one rebuild has to take in all three.
         s.layers[2]->GetTransform()->SetParent(s.canvasObject->GetTransform(), false);
         OrderRT(s.layers[2]).SetAnchoredPosition({-200, 0});
         s.layers[2]->GetTransform()->SetSiblingIndex(1);
       }},
      {"a mask added over a graphic larger than it",
       [](LayerScene& s) { s.Find("L2/L2.inner")->AddComponent<RectMask2D>(); }},
      // Laid out and hit as an overlay: it changes nothing.
      {"the root canvas switched to camera mode without a camera",
       [](LayerScene& s) { s.canvas->renderMode = RenderMode::ScreenSpaceCamera; }, 1, false},
      {"a layer's sorting order changed",
       [](LayerScene& s) { s.layers[0]->GetComponent<Canvas>()->SetSortingOrder(30); }},
      {"every layer closes",
       [](LayerScene& s) {
         // Whatever was moved into a layer by earlier steps goes with it, which leaves the
         // backdrop and the hud.
         for (const Ref<GameObject>& l : s.layers) EngineObject::Destroy(l);
         s.layers.clear();
       },
       2},
  };
  LayerScene s;
  std::vector<std::string> before = s.Snapshot();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    // The change is made between frames, and step.frames then gives it time to take effect: 2 for
    // a destroy, which is carried out only at the end of a frame.
    step.apply(s);
    s.engine.RunFrames(step.frames);
    // What the layout moved lays out once more in the next frame.
    s.engine.Step();
    const std::vector<std::string> after = s.Snapshot();
    if (step.shows) {
      // Without this check a step that did nothing would pass, because the two snapshots compared
      // below would match trivially.
      EXPECT_NE(after, before) << "the change shows nowhere";
    } else {
      EXPECT_EQ(after, before);
    }
    // From here the state comes from the forced update, so the snapshot before this call has to be
    // taken first.
    Canvas::ForceUpdateCanvases();
    const std::vector<std::string> full = s.Snapshot();
    // Comparing inside EXPECT_TRUE keeps a failure short: it prints what Differences returns
    // instead of both snapshots in full.
    EXPECT_TRUE(after == full) << Differences(after, full);
    // The next step is measured against this state, so a failure here does not count as a visible
    // change there.
    before = full;
  }
}
