/*
 * Builds the download manager's layer in code: three tab toggles with marks, three package lists,
 * two network toggles, the download-all button and one row template. The builder creates each
 * object and stores it in the screen component's fields, which is how the screen reaches them.
 * Positions and sizes are fixed numbers, so moving one element means checking its neighbours. The
 * entity comes last and is given the finished screen.
 */
#include "ui/screens/hub/DownloadManager.h"

#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace {

using T = LayerTemplates;

// The caption is a child named "Text", stretched over the whole toggle. The layer's builder relies
// on that child later, when it fetches the captions of the two network toggles.
Ref<Toggle> AddToggle(const Ref<GameObject>& parent, const std::string& name, const Str& caption, Vector2 at,
                      Vector2 size) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  T::Place(g, at, size);
  g->AddComponent<Image>();
  Ref<Toggle> toggle = g->AddComponent<Toggle>();
  Ref<Text> label = T::AddText(g, "Text", caption);
  RectTransform::Of(label->GetTransform().Get())->Stretch();
  T::Style(label, 28, Color::White());
  return toggle;
}

// A package row: icon, name, sizes, state, the "downloaded" mark, the progress bar with its
// pulsing background, and the five action buttons. Kept inactive inside the layer; the screen
// makes its rows from it.
Ref<GameObject> RowTemplate(const Ref<GameObject>& parent) {
  Ref<GameObject> g = RectTransform::Create("FileItemScrollViewRow", parent->GetTransform());
  g->SetActive(false);
  // The parts below are placed from the row's centre, so x runs from -700 to 700. The icon at
  // -640, 90 wide, covers -685 to -595; the loading image covers -565 to -515; the name, 500 wide
  // at -250, covers -500 to 0.
  T::Place(g, {0, 0}, {1400, 110});
  Ref<C_FileItemScrollViewRow> row = g->AddComponent<C_FileItemScrollViewRow>();
  row->iconImg = T::AddPanel(g, "Icon", Color::White());
  T::Place(row->iconImg->GetGameObject(), {-640, 0}, {90, 90});
  row->downloadImg = T::AddPanel(g, "Loading", Color::White());
  T::Place(row->downloadImg->GetGameObject(), {-540, 0}, {50, 50});
  // Left-aligned, so that texts of different length start at the same edge. The two text lines sit
  // at 25 and -25 with a height of 40, which leaves a gap of 10 between them.
  const auto text = [&](const char* name, Vector2 at, Vector2 size) {
    Ref<Text> t = T::AddText(g, name, Str(""));
    T::Place(t->GetGameObject(), at, size);
    T::Style(t, 26, Color::White(), TextAnchor::MiddleLeft);
    return t;
  };
  row->nameTxt = text("Name", {-250, 25}, {500, 40});
  row->sizeTxt = text("Size", {-250, -25}, {500, 40});
  row->stateTxt = text("State", {200, -25}, {300, 40});
  row->DownloadedTxt = text("Downloaded", {200, 25}, {300, 40});
  row->slideObj = RectTransform::Create("Slide", g->GetTransform());
  T::Place(row->slideObj, {100, -45}, {700, 16});
  Ref<Image> pulse = T::AddPanel(row->slideObj, "BgDownload", Color::Gray());
  RectTransform::Of(pulse->GetTransform().Get())->Stretch();
  // The group is on the background panel alone, so fading it leaves the bar untouched: TotalBar is
  // its sibling, not its child.
  row->canvasBGDownload = pulse->GetGameObject()->AddComponent<CanvasGroup>();
  row->totalBar = T::AddPanel(row->slideObj, "TotalBar", Color::Green())->GetGameObject();
  RectTransform::Of(row->totalBar->GetTransform().Get())->Stretch();
  // All five buttons share one spot and size and so cover each other; the row reads properly only
  // with at most one of them active. The template itself hides none.
  const auto button = [&](const char* name, const char* caption) {
    Ref<Button> b = T::AddButton(g, name, Str(caption));
    T::Place(b->GetGameObject(), {600, 0}, {160, 80});
    return b;
  };
  row->downloadBtn = button("DownloadBtn", "Download");
  row->pauseBtn = button("PauseBtn", "Pause");
  row->resumeBtn = button("ResumeBtn", "Resume");
  row->queueBtn = button("QueueBtn", "Queue");
  row->doneBtn = button("DoneBtn", "Done");
  g->AddComponent<E_FileItemScrollViewRow>();
  return g;
}

}  // namespace

void E_LDownloadManager::RegisterTemplate() {
  const std::string path = T::PathOf("E_LDownloadManager");
  // Keeps the template registered first when this is called again.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = T::Root("E_LDownloadManager");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<::C_LDownloadManager> screen = root->AddComponent<::C_LDownloadManager>();
    screen->MapsToggle = AddToggle(root, "MapsToggle", UITextContent::GetI2(Str("ui_maps")), {-500, 380}, {300, 70});
    screen->ArsenalToggle =
        AddToggle(root, "ArsenalToggle", UITextContent::GetI2(Str("Arsenal")), {-180, 380}, {300, 70});
    screen->OtherToggle = AddToggle(root, "OtherToggle", UITextContent::GetI2(Str("ui_other")), {140, 380}, {300, 70});
    // Maps is the tab the layer opens on, which must agree with the one list created as shown
    // below. Setting it without notifying keeps change listeners from running while the screen is
    // half built.
    screen->MapsToggle->SetIsOnWithoutNotify(true);
    // The marks are children of their toggles, so they move and hide with them. At {130, 25} and
    // 20 wide, a mark covers 120 to 140 of a toggle that ends at 150, in its upper right corner.
    // They start hidden.
    screen->Icon_Maps = T::AddPanel(screen->MapsToggle->GetGameObject(), "Mark", Color::Red())->GetGameObject();
    screen->Icon_Arsenal = T::AddPanel(screen->ArsenalToggle->GetGameObject(), "Mark", Color::Red())->GetGameObject();
    screen->Icon_Other = T::AddPanel(screen->OtherToggle->GetGameObject(), "Mark", Color::Red())->GetGameObject();
    for (const Ref<GameObject>& mark : {screen->Icon_Maps, screen->Icon_Arsenal, screen->Icon_Other}) {
      T::Place(mark, {130, 25}, {20, 20});
      mark->SetActive(false);
    }
    screen->WifiToggle = AddToggle(root, "WifiToggle", UITextContent::GetI2(Str("ui_wifi")), {-500, -440}, {260, 70});
    screen->CellularToggle =
        AddToggle(root, "CellularToggle", UITextContent::GetI2(Str("ui_mobile_data")), {-200, -440}, {260, 70});
    // Finds the caption AddToggle made; `true` includes inactive objects in the search.
    screen->WifiTxt = screen->WifiToggle->GetGameObject()->GetComponentInChildren<Text>(true);
    screen->CellularTxt = screen->CellularToggle->GetGameObject()->GetComponentInChildren<Text>(true);
    screen->DownloadTxt = T::AddText(root, "DownloadTxt", Str(""));
    T::Place(screen->DownloadTxt->GetGameObject(), {200, -440}, {500, 60});
    T::Style(screen->DownloadTxt, 28, Color::White());
    screen->DownloadTxt->GetGameObject()->SetActive(false);
    screen->DownloadAllBtn = T::AddButton(root, "DownloadAllBtn", UITextContent::GetI2(Str("ui_download_all")));
    T::Place(screen->DownloadAllBtn->GetGameObject(), {700, -440}, {300, 80});
    screen->ContentObj = RectTransform::Create("Content", root->GetTransform());
    // At -20 and 720 high, the content covers -380 to 340, between the tabs, whose lower edge is
    // 345, and the network toggles, whose upper edge is -405.
    T::Place(screen->ContentObj, {0, -20}, {1500, 720});
    // Makes one list: returns the view, which is shown or hidden as a whole, and writes the "Rows"
    // object inside it to `parent`, the screen's field for where rows go. The views are all
    // stretched over the same content area, so only one should be active at a time.
    const auto list = [&](const char* name, bool shown, Ref<GameObject>& parent) {
      Ref<GameObject> view = RectTransform::Create(name, screen->ContentObj->GetTransform());
      RectTransform::Of(view->GetTransform().Get())->Stretch();
      parent = RectTransform::Create("Rows", view->GetTransform());
      RectTransform::Of(parent->GetTransform().Get())->Stretch();
      view->SetActive(shown);
      return view;
    };
    screen->ScrollView_Maps = list("ScrollView_Maps", true, screen->MapScrollViewRowParent);
    screen->ScrollView_Arsenal = list("ScrollView_Arsenal", false, screen->ArsenalScrollViewRowParent);
    screen->ScrollView_Other = list("ScrollView_Other", false, screen->OtherScrollViewRowParent);
    // Hangs from the layer's root and not from a "Rows" object, so the template belongs to no
    // single list and is not found among the rows of one.
    screen->FileItemScrollViewRow = RowTemplate(root);
    Ref<E_LDownloadManager> entity = root->AddComponent<E_LDownloadManager>();
    // The entity gets its screen here, from the same Ref that is passed to Finish.
    entity->C_LDownloadManager = screen;
    T::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}
