// The legibility check on a small screen of our own: each fault it looks for named with the
// screen and the objects, a legible screen passing, and what reads as a bare catalogue key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/shell/Layer.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

class LayoutCheckTest : public ::testing::Test {
 public:
  void SetUp() override {
    UiDisplay::SetSize({400, 200});
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    screen = RectTransform::Create("E_LTest");
    RectTransform::Of(screen->GetTransform().Get())->Stretch();
    screen->AddComponent<Canvas>();
    screen->AddComponent<GraphicRaycaster>();
  }

  // A rect child at (x, y) from the lower left of `parent`, w x h.
  static Ref<GameObject> At(const Ref<GameObject>& parent, const std::string& name, float x, float y, float w,
                            float h) {
    Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
    RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return g;
  }
  static Ref<Text> Label(const Ref<GameObject>& g, const char* text, int size = 20) {
    Ref<Text> t = g->AddComponent<Text>();
    t->fontSize = size;
    t->SetText(Str(text));
    return t;
  }
  // A button with its image and a caption over the whole of it.
  Ref<Button> Pressable(const std::string& name, float x, float y) {
    Ref<GameObject> g = At(screen, name, x, y, 120, 40);
    g->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
    Ref<Button> b = g->AddComponent<Button>();
    Ref<GameObject> caption = RectTransform::Create("Text", g->GetTransform());
    RectTransform::Of(caption->GetTransform().Get())->Stretch();
    Label(caption, "Play")->alignment = TextAnchor::MiddleCenter;
    return b;
  }
  std::vector<std::string> Check() {
    engine.Step();
    return LayoutCheck::Run(*screen, "E_LTest");
  }

  Engine engine;
  Ref<GameObject> screen;
  // A top bar a case shows beside the screen.
  Ref<GameObject> bar;
};

TEST_F(LayoutCheckTest, ALegibleScreenHasNoFindings) {
  Pressable("PlayBtn", 10, 10);
  // Buttons side by side that only touch are two buttons, not one over the other.
  Pressable("ShopBtn", 130, 10);
  Label(At(screen, "Title", 10, 150, 300, 40), "Harbour watch");
  // Scrolled out of its masked view, a text counts for nothing.
  Ref<GameObject> view = At(screen, "View", 200, 10, 100, 100);
  view->AddComponent<RectMask2D>();
  Label(At(view, "Far", 0, 300, 100, 30), "bazooka_power");
  // A row's selection toggle with nothing of its own to press takes its presses through the row.
  Ref<Button> row = Pressable("Row", 10, 60);
  At(row->GetGameObject(), "Toggle", 0, 0, 120, 40)->AddComponent<Toggle>();
  // A marker's name set under its button is the marker's label, and a lock drawn over a button is
  // part of its look.
  Ref<Button> marker = Pressable("Marker", 260, 60);
  Label(At(marker->GetGameObject(), "Name", 0, -30, 120, 30), "Gate");
  Ref<Image> lock = At(marker->GetGameObject(), "Lock", 40, 5, 30, 30)->AddComponent<Image>();
  lock->color = Color(0.9f, 0.7f, 0.1f, 1);
  lock->raycastTarget = false;
  // A row's name and value, each in its own rect.
  Label(At(screen, "Stat", 10, 110, 100, 30), "Damage");
  Label(At(screen, "StatValue", 120, 110, 60, 30), "300");
  EXPECT_EQ(Check(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, EachFaultIsNamedWithTheScreenAndItsObjects) {
  struct Case {
    const char* fault;
    void (*build)(LayoutCheckTest&);
    std::string finding;
  } cases[] = {
      {"raw key", [](LayoutCheckTest& t) { Label(At(t.screen, "Power", 10, 10, 300, 40), "bazooka_power"); },
       "E_LTest: text \"bazooka_power\" at Power is a raw catalogue key"},
      {"runs out across",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 10, 40, 30), "Harbour watch")->horizontalOverflow =
             HorizontalWrapMode::Overflow;
       },
       "E_LTest: text \"Harbour watch\" at Name runs out of its rect across: 125 x 20 in 40 x 30"},
      {"cut off", [](LayoutCheckTest& t) { Label(At(t.screen, "Tip", 10, 10, 60, 30), "Shoot the weak points"); },
       "E_LTest: text \"Shoot the weak points\" at Tip is cut off by its rect: 60 x 80 in 60 x 30"},
      {"no room", [](LayoutCheckTest& t) { Label(At(t.screen, "Lost", 10, 10, 0, 0), "Quest"); },
       "E_LTest: text \"Quest\" at Lost has no room: its rect is 0 x 0"},
      {"overlap",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Price", 10, 10, 200, 30), "80 GOLD");
         Label(At(t.screen, "Name", 20, 15, 200, 30), "VIP GUN");
       },
       "E_LTest: texts \"80 GOLD\" at Price and \"VIP GUN\" at Name overlap"},
      {"a row's values laid in one place, aligned apart",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 10, 300, 30), "Damage")->alignment = TextAnchor::MiddleLeft;
         Label(At(t.screen, "Value", 10, 10, 300, 30), "300")->alignment = TextAnchor::MiddleRight;
       },
       "E_LTest: texts \"Damage\" at Name and \"300\" at Value share one place"},
      {"covered",
       [](LayoutCheckTest& t) {
         t.Pressable("PlayBtn", 10, 100);
         At(t.screen, "Block", 0, 90, 200, 60)->AddComponent<Image>();
       },
       "E_LTest: control PlayBtn is covered by Block"},
      {"covered inside its row",
       [](LayoutCheckTest& t) {
         Ref<GameObject> row = t.Pressable("Row", 10, 100)->GetGameObject();
         Ref<GameObject> toggle = At(row, "Toggle", 0, 0, 60, 40);
         toggle->AddComponent<Image>();
         toggle->AddComponent<Toggle>();
         At(row, "Shade", 0, 0, 120, 40)->AddComponent<Image>();
       },
       "E_LTest: control Row/Toggle is covered by Row/Shade"},
      {"a price beside its button",
       [](LayoutCheckTest& t) {
         // The price's rect is centred in the button and wider, its line at the rect's left.
         Ref<GameObject> gold = t.Pressable("Gold", 100, 100)->GetGameObject();
         Label(At(gold, "Price", -60, 0, 240, 40), "1,500")->alignment = TextAnchor::MiddleLeft;
       },
       "E_LTest: text \"1,500\" at Gold/Price runs out of its button Gold"},
      {"a control under its screen's backdrop, pressed through it",
       [](LayoutCheckTest& t) {
         t.Pressable("TabBtn", 10, 100);
         Ref<Image> backdrop = At(t.screen, "Backdrop", 0, 0, 400, 200)->AddComponent<Image>();
         backdrop->color = Color(0.2f, 0.25f, 0.3f, 1);
         backdrop->raycastTarget = false;
       },
       "E_LTest: control TabBtn lies under Backdrop, drawn over it"},
      {"a title in the band of a top bar drawn below the screen",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Title", 10, 170, 300, 30), "NEW WEAPON");
         Ref<GameObject> bar = RectTransform::Create("E_TopBar");
         RectTransform::Of(bar->GetTransform().Get())->Stretch();
         Ref<Canvas> canvas = bar->AddComponent<Canvas>();
         canvas->overrideSorting = true;
         canvas->SetSortingOrder(-1);
         bar->AddComponent<E_VMF_UI_TopBar>();
         Ref<Image> strip = At(bar, "Strip", 0, 160, 400, 40)->AddComponent<Image>();
         strip->color = Color(0.1f, 0.12f, 0.16f, 1);
         strip->raycastTarget = false;
         t.bar = bar;
       },
       "E_LTest: text \"NEW WEAPON\" at Title lies under (outside) E_TopBar/Strip, drawn over it"},
      {"controls over each other's edges",
       [](LayoutCheckTest& t) {
         // Each centre still takes its own presses; only the corners lie over each other.
         t.Pressable("ResetTab", 10, 100);
         t.Pressable("DefaultBtn", 100, 120);
       },
       "E_LTest: controls ResetTab and DefaultBtn overlap"},
  };
  for (const Case& c : cases) {
    c.build(*this);
    EXPECT_EQ(Check(), std::vector<std::string>{c.finding}) << c.fault;
    for (const Ref<Transform>& child : screen->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
    if (bar) GameObject::Destroy(bar);
    bar = nullptr;
  }
}

// A control held by another (a stage node of an open episode cell) is part of it within it and its
// own wholly apart from it; laid across the holder's edge it covers part of the holder.
TEST_F(LayoutCheckTest, AHeldControlAcrossItsHoldersEdgeIsFound) {
  struct Case {
    const char* layout;
    float y;  // of the node's lower edge, from the cell's
    std::vector<std::string> findings;
  } cases[] = {
      {"within the cell", 10, {}},
      {"hanging below the cell", -80, {}},
      {"across the cell's lower edge",
       -30,
       {"E_LTest: control Cell/Node lies across the edge of Cell, which holds it"}},
  };
  for (const Case& c : cases) {
    Ref<GameObject> cell = At(screen, "Cell", 10, 100, 300, 80);
    cell->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
    cell->AddComponent<Toggle>();
    Ref<GameObject> node = At(cell, "Node", 200, c.y, 60, 60);
    node->AddComponent<Image>()->color = Color(0.8f, 0.2f, 0.2f, 1);
    node->AddComponent<Button>();
    EXPECT_EQ(Check(), c.findings) << c.layout;
    GameObject::Destroy(cell);
  }
}

// A close catcher behind a popup's buttons takes the presses around them; drawn above them, it
// takes theirs too, and a button that runs past the catcher's edge still lies over it. A catcher
// over the whole display is pressed off the panel that stands over its middle; one of less is not.
TEST_F(LayoutCheckTest, ACloseCatcherBehindTheButtonsCoversNone) {
  struct Case {
    const char* layout;
    float width;  // of the catcher, from the lower left corner, the screen's height
    bool above;
    bool panelInTheMiddle;
    std::vector<std::string> findings;
  } cases[] = {
      {"full screen, behind", 400, false, false, {}},
      {"full screen, above",
       400,
       true,
       false,
       {"E_LTest: control PlayBtn is covered by Close", "E_LTest: control ShopBtn is covered by Close"}},
      {"behind, a button over its edge", 260, false, false, {"E_LTest: controls Close and ShopBtn overlap"}},
      {"full screen, a panel over its middle", 400, false, true, {}},
      {"part of the screen, a panel over its middle", 260, false, true, {"E_LTest: control Close is covered by Panel"}},
  };
  for (const Case& c : cases) {
    auto catcher = [&] {
      Ref<GameObject> close = At(screen, "Close", 0, 0, c.width, 200);
      close->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
      close->AddComponent<Button>();
    };
    if (!c.above) catcher();
    if (c.panelInTheMiddle)
      At(screen, "Panel", c.width / 2 - 40, 60, 80, 80)->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 1);
    Pressable("PlayBtn", 10, 10);
    Pressable("ShopBtn", 200, 120);
    if (c.above) catcher();
    EXPECT_EQ(Check(), c.findings) << c.layout;
    for (const Ref<Transform>& child : screen->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
  }
}

// What lies partly past the display's edges is named; what lies wholly past them, or past them
// only under a mask that keeps it on the screen, is not seen and counts for nothing.
TEST_F(LayoutCheckTest, WhatRunsOffTheScreenIsNamed) {
  struct Case {
    const char* layout;
    void (*build)(LayoutCheckTest&);
    std::vector<std::string> findings;
  } cases[] = {
      {"a button past the right edge",
       [](LayoutCheckTest& t) { t.Pressable("ShopBtn", 300, 10); },
       {"E_LTest: control ShopBtn runs off the screen"}},
      {"a text past the bottom edge",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Note", 10, -20, 200, 40), "Harbour watch")->alignment = TextAnchor::MiddleLeft;
       },
       {"E_LTest: text \"Harbour watch\" at Note runs off the screen"}},
      {"a button wholly past the top edge", [](LayoutCheckTest& t) { t.Pressable("Far", 10, 260); }, {}},
      {"a text past the edge under a mask on the screen",
       [](LayoutCheckTest& t) {
         Ref<GameObject> view = At(t.screen, "View", 300, 10, 100, 100);
         view->AddComponent<RectMask2D>();
         Ref<Text> wide = Label(At(view, "Wide", 0, 0, 300, 30), "Harbour watch on the long quay");
         wide->alignment = TextAnchor::MiddleLeft;
       },
       {}},
  };
  for (const Case& c : cases) {
    c.build(*this);
    EXPECT_EQ(Check(), c.findings) << c.layout;
    for (const Ref<Transform>& child : screen->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
  }
}

// A figure says what it counts by a word or an icon: in its button when it is set in one, else on
// its row or right over or under it. A word that another button holds there, and a picture far
// larger than the figure, say nothing of it.
TEST_F(LayoutCheckTest, AFigureNeedsACaptionOrAnIconInItsRowOrButton) {
  struct Case {
    const char* layout;
    void (*build)(LayoutCheckTest&);
    std::vector<std::string> findings;
  } cases[] = {
      {"a figure alone",
       [](LayoutCheckTest& t) { Label(At(t.screen, "Energy", 10, 10, 60, 30), "10"); },
       {"E_LTest: number \"10\" at Energy stands with no caption or icon in its row or button"}},
      {"a price alone in its button",
       [](LayoutCheckTest& t) {
         Ref<GameObject> gold = At(t.screen, "Gold", 10, 10, 120, 40);
         gold->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
         gold->AddComponent<Button>();
         Label(At(gold, "Price", 40, 5, 70, 30), "1,500");
       },
       {"E_LTest: number \"1,500\" at Gold/Price stands with no caption or icon in its row or button"}},
      {"a price beside its currency's icon in its button",
       [](LayoutCheckTest& t) {
         Ref<GameObject> gold = At(t.screen, "Gold", 10, 10, 120, 40);
         gold->AddComponent<Image>()->color = Color(0.2f, 0.3f, 0.4f, 1);
         gold->AddComponent<Button>();
         At(gold, "GoldIcon", 5, 5, 30, 30)->AddComponent<Image>()->raycastTarget = false;
         Label(At(gold, "Price", 40, 5, 70, 30), "1,500");
       },
       {}},
      {"a value at the far end of its row's caption",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 100, 100, 30), "Damage");
         Label(At(t.screen, "Value", 330, 100, 60, 30), "300");
       },
       {}},
      {"an amount under its card's name, and a figure set over a Buy",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 150, 100, 30), "CASH");
         Label(At(t.screen, "Amount", 10, 120, 100, 30), "500");
         Label(At(t.screen, "Price", 200, 100, 60, 30), "50");
         Ref<GameObject> buy = At(t.screen, "Buy", 180, 60, 100, 36);
         buy->AddComponent<Image>()->color = Color(0.2f, 0.6f, 0.2f, 1);
         buy->AddComponent<Button>();
         Label(At(buy, "Text", 0, 0, 100, 36), "BUY");
       },
       {"E_LTest: number \"50\" at Price stands with no caption or icon in its row or button"}},
      {"figures beside a picture of their size and beside a portrait",
       [](LayoutCheckTest& t) {
         At(t.screen, "EnergyIcon", 10, 150, 30, 30)->AddComponent<Image>()->raycastTarget = false;
         Label(At(t.screen, "Energy", 45, 150, 80, 30), "30/30");
         At(t.screen, "Avatar", 10, 10, 110, 110)->AddComponent<Image>()->raycastTarget = false;
         Label(At(t.screen, "Points", 130, 60, 80, 30), "1000");
       },
       {"E_LTest: number \"1000\" at Points stands with no caption or icon in its row or button"}},
      {"a figure whose only neighbour is another figure",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 100, 100, 30), "Stars");
         Label(At(t.screen, "Won", 200, 100, 30, 30), "5");
         Label(At(t.screen, "Count", 240, 100, 60, 30), "0/18");
       },
       {"E_LTest: number \"0/18\" at Count stands with no caption or icon in its row or button"}},
      {"what an item has against what is asked, a slash between, after their caption",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 100, 100, 30), "Required");
         Label(At(t.screen, "Have", 150, 100, 40, 30), "79");
         Label(At(t.screen, "Slash", 200, 100, 20, 30), "/");
         Label(At(t.screen, "Asked", 230, 100, 60, 30), "19005");
       },
       {}},
      {"a figure and the next one with an arrow between",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "Name", 10, 100, 100, 30), "Damage");
         Label(At(t.screen, "Now", 150, 100, 40, 30), "300");
         At(t.screen, "Arrow", 200, 100, 30, 30)->AddComponent<Image>()->raycastTarget = false;
         Label(At(t.screen, "Next", 240, 100, 40, 30), "450");
       },
       {}},
      {"a table's figures under their columns' headings, a short one at its cell's side",
       [](LayoutCheckTest& t) {
         Label(At(t.screen, "PowerHeading", 150, 170, 80, 30), "Power");
         Label(At(t.screen, "RequireHeading", 250, 170, 140, 30), "Required")->alignment = TextAnchor::MiddleCenter;
         for (int row = 0; row < 3; ++row) {
           const float y = 130 - 40 * static_cast<float>(row);
           Label(At(t.screen, "Name" + std::to_string(row), 10, y, 100, 30), "Gun");
           Label(At(t.screen, "Power" + std::to_string(row), 150, y, 80, 30), "300");
           Label(At(t.screen, "Required" + std::to_string(row), 250, y, 140, 30), row == 0 ? "19005" : "0")->alignment =
               TextAnchor::MiddleLeft;
         }
       },
       {}},
  };
  for (const Case& c : cases) {
    c.build(*this);
    EXPECT_EQ(Check(), c.findings) << c.layout;
    for (const Ref<Transform>& child : screen->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
  }
}

// Text the server sent is a catalogue key or the sender's own words, shown as stored: only the
// screens' own keys without a term, and a sent text that reads as a key, are raw keys.
TEST_F(LayoutCheckTest, TheServersOwnWordsAreNoRawKey) {
  struct Case {
    const char* text;
    bool sent;
    std::vector<std::string> findings;
  } cases[] = {
      {"Supply drop 1", true, {}},
      {"Supply drop 2", false, {"E_LTest: text \"Supply drop 2\" at Title is a raw catalogue key"}},
      {"mail_supply_drop_title", true, {"E_LTest: text \"mail_supply_drop_title\" at Title is a raw catalogue key"}},
  };
  for (const Case& c : cases) {
    const Str shown = c.sent ? UITextContent::GetI2Sent(Str(c.text)) : UITextContent::GetI2(Str(c.text));
    EXPECT_EQ(shown, Str(c.text)) << "shown as stored";
    Label(At(screen, "Title", 10, 10, 380, 40), c.text)->SetText(shown);
    EXPECT_EQ(Check(), c.findings) << c.text;
    for (const Ref<Transform>& child : screen->GetTransform()->Children()) GameObject::Destroy(child->GetGameObject());
  }
}

// A row of tabs shows which is chosen: by a mark drawn while it is on, or a look of its own; a
// chosen tab that looks like another is named, whether the tabs share a group or only a parent.
TEST_F(LayoutCheckTest, AChosenTabThatLooksLikeAnotherIsFound) {
  struct Case {
    const char* layout;
    bool grouped;
    void (*mark)(const Ref<Toggle>& chosen);
    std::vector<std::string> findings;
  } cases[] = {
      {"grouped, unmarked",
       true,
       [](const Ref<Toggle>&) {},
       {"E_LTest: tab Tabs/Gold is chosen and looks like tab Tabs/Cash: nothing marks it"}},
      {"side by side, unmarked",
       false,
       [](const Ref<Toggle>&) {},
       {"E_LTest: tab Tabs/Gold is chosen and looks like tab Tabs/Cash: nothing marks it"}},
      {"marked by its toggle's graphic",
       true,
       [](const Ref<Toggle>& chosen) {
         Ref<Image> bar = At(chosen->GetGameObject(), "Chosen", 0, 0, 120, 6)->AddComponent<Image>();
         bar->color = Color(0.93f, 0.67f, 0.13f, 1);
         bar->raycastTarget = false;
         chosen->graphic = bar;
       },
       {}},
      {"lit in a colour of its own",
       false,
       [](const Ref<Toggle>& chosen) {
         chosen->GetGameObject()->GetComponent<Image>()->color = Color(0.9f, 0.6f, 0.1f, 1);
       },
       {}},
  };
  for (const Case& c : cases) {
    Ref<GameObject> tabs = At(screen, "Tabs", 0, 100, 400, 40);
    Ref<ToggleGroup> group = c.grouped ? tabs->AddComponent<ToggleGroup>() : nullptr;
    std::vector<Ref<Toggle>> row;
    for (const char* name : {"Gold", "Cash"}) {
      Ref<GameObject> tab = At(tabs, name, row.empty() ? 10 : 140, 0, 120, 40);
      tab->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      Ref<Toggle> toggle = tab->AddComponent<Toggle>();
      if (group) toggle->SetGroup(group.Get());
      Label(At(tab, "Label", 0, 0, 120, 40), name)->alignment = TextAnchor::MiddleCenter;
      row.push_back(toggle);
    }
    c.mark(row[0]);
    row[0]->SetIsOn(true);
    EXPECT_EQ(Check(), c.findings) << c.layout;
    EXPECT_EQ(row[0]->graphic && row[0]->graphic->Enabled(), row[0]->graphic != nullptr) << "the mark shows while on";
    GameObject::Destroy(tabs);
  }
}

TEST(LayoutCheckKeys, BareKeysAndTexts) {
  struct Case {
    const char* text;
    bool key;
  } cases[] = {{"bazooka_power", true},
               {"CODE_POPUPLABEL_POPUPALERT", true},
               {"UI_UPGRADE_PRE/NEXT", true},
               {"get_star4_1", true},
               {"RT_No1", false},
               {"Daily quests", false},
               {"ROCKET UPGRADE", false},
               {"_x", false},
               {"5/1", false},
               {"x86_64", false}};
  for (const Case& c : cases) EXPECT_EQ(LayoutCheck::LooksLikeKey(c.text), c.key) << c.text;
}

}  // namespace
}  // namespace ui_test
