// Pictures of the widget tree: the OK popup over a screen read back from its PNG by a few pixels
// (never compared byte for byte: a cairo update moves antialiasing), the drawing rules on a small
// canvas of our own, and the script's picture line.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/text/FontFace.h"
#include "engine/ui/Ui.h"
#include "tests/ui/MenuFixture.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/headless/MenuScript.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/shell/GuideMask.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Of(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255), static_cast<int>(argb & 255)};
}

Rgb Of(Color c) {
  auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Within the tolerance a cairo update may move a channel by.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

// A PNG read back with cairo.
struct Png {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;

  explicit Png(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      cairo_surface_flush(s);
      width = cairo_image_surface_get_width(s);
      height = cairo_image_surface_get_height(s);
      const int stride = cairo_image_surface_get_stride(s);
      const unsigned char* data = cairo_image_surface_get_data(s);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    }
    cairo_surface_destroy(s);
  }
  Rgb At(int x, int y) const { return Of(argb[static_cast<size_t>(y) * width + x]); }
  // Pixels in [x0, x1) x [y0, y1) that are nearly white (glyphs of a white text).
  int Bright(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r > 200 && At(x, y).g > 200 && At(x, y).b > 200;
    return n;
  }
};

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "shorehold-snap-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    PastTheMenuTutorial();
    d.Boot();
    d.Command("ShowPopupOk", Str("server NEWS | the shop opens at noon"));
    d.engine().Step();
  }

  TempFolder folder;
  MenuDriver d{Packaged()};
};

TEST_F(Pictures, OkPopupOverTheScreenBelow) {
  EXPECT_EQ(d.Dump(),
            "E_LMainMenu [order 2]\n"
            "  Text: \"Quests\"\n"
            "  Text: \"Mail\"\n"
            "  Text: \"Friends\"\n"
            "  Text: \"Leaderboard\"\n"
            "  Text: \"Settings\"\n"
            "  Text: \"Invite\"\n"
            "  Text: \"Daily gift\"\n"
            "  Text: \"Daily quests\"\n"
            "  Text: \"Backpack\"\n"
            "  Text: \"Arsenal\"\n"
            "  CrateName1: \"Chest 1\"\n"
            "  CrateName2: \"Chest 2\"\n"
            "  CrateName3: \"Chest 3\"\n"
            "  CrateName4: \"Chest 4\"\n"
            "  CrateName5: \"Chest 5\"\n"
            "  FreeCrateCountDown: \"\"\n"
            "  ViewAds: \"\"\n"
            "  Text: \"Remove ads\"\n"
            "  Price: \"\"\n"
            "  Text: \"Remove ads\"\n"
            "  Price: \"\"\n"
            "  Title: \"\"\n"
            "  Sale: \"\"\n"
            "  OldPrice: \"\"\n"
            "  CurrentPrice: \"\"\n"
            "  CountDown: \"\"\n"
            "  Text: \"View\"\n"
            "  Title: \"\"\n"
            "  Content: \"\"\n"
            "  Content2: \"\"\n"
            "  CountDown: \"\"\n"
            "  Text: \"View\"\n"
            "  Price: \"\"\n"
            "  Name: \"\"\n"
            "  Quantity: \"\"\n"
            "  Name: \"\"\n"
            "  Quantity: \"\"\n"
            "  Text: \"Spin\"\n"
            "  Text: \"Campaign\"\n"
            "  Text: \"Rank\"\n"
            "  Text: \"PvE\"\n"
            "  Text: \"PvP\"\n"
            "  NewsLine: \"\"\n"
            "  Caption: \"Campaign\"\n"
            "  Caption: \"Rank\"\n"
            "  RequiredLevel: \"\"\n"
            "  Name: \"Harbour Watch\"\n"
            "  RankName: \"Harbour Watch\"\n"
            "  Amount: \"5\"\n"
            "  Stars27: \"0/18\"\n"
            "  Points: \"\"\n"
            "  Name: \"Sea Wall\"\n"
            "  RankName: \"Sea Wall\"\n"
            "  Amount: \"5\"\n"
            "  Stars27: \"0/18\"\n"
            "  Points: \"\"\n"
            "  Name: \"Rail Yard\"\n"
            "  RankName: \"Rail Yard\"\n"
            "  Amount: \"5\"\n"
            "  Stars27: \"0/18\"\n"
            "  Points: \"\"\n"
            "  Name: \"\"\n"
            "  RankName: \"\"\n"
            "  Amount: \"\"\n"
            "  Stars27: \"\"\n"
            "  Points: \"\"\n"
            "  Text: \"CAMPAIGN MAP\"\n"
            "  Text: \"Start\"\n"
            "  Caption: \"SPECIAL MODE\"\n"
            "  MachinePower: \"79\"\n"
            "  MachineApart: \"/\"\n"
            "  MachineRequire: \"79\"\n"
            "  MachineHeading: \"Combat power\"\n"
            "  BazookaPower: \"52\"\n"
            "  BazookaApart: \"/\"\n"
            "  BazookaRequire: \"52\"\n"
            "  BazookaHeading: \"Combat power\"\n"
            "  TurretPower: \"19004\"\n"
            "  TurretApart: \"/\"\n"
            "  TurretRequire: \"19004\"\n"
            "  TurretHeading: \"Combat power\"\n"
            "E_LPopupOk [order 4]\n"
            "  Title: \"Server news\"\n"
            "  Content: \"The shop opens at noon\"\n"
            "  Text: \"OK\"\n"
            "  Text: \"X\"\n"
            "(top bar) E_TopBar [order 3]\n");

  const std::string path = (folder.Path() / "popup.png").string();
  UiSnapshot::WritePng(path, 0.5f);
  Png png(path);
  ASSERT_EQ(png.width, 960);
  ASSERT_EQ(png.height, 540);
  // The screen below stays drawn around the popup, whose frame, buttons and texts lie over it
  // (half of the display's pixels: the frame is 450 x 250 around the centre).
  EXPECT_PRED2(Near, png.At(20, 500), Of(LayerTemplates::kScreenColour));
  EXPECT_PRED2(Near, png.At(262, 150), Rgb(31, 41, 61)) << "frame";
  EXPECT_PRED2(Near, png.At(425, 340), Rgb(26, 140, 51)) << "OK button";
  EXPECT_PRED2(Near, png.At(672, 152), Rgb(179, 38, 38)) << "close button";
  EXPECT_FALSE(Near(png.At(685, 165), Rgb(179, 38, 38))) << "the close button's X in its middle";
  EXPECT_GT(png.Bright(80, 15, 880, 55), 100) << "the top bar's texts";
  EXPECT_GT(png.Bright(275, 157, 685, 193), 100) << "the popup's title";
  EXPECT_GT(png.Bright(455, 345, 505, 365), 20) << "the OK caption";
  EXPECT_EQ(png.Bright(255, 145, 270, 155), 0) << "no glyph outside the texts";
}

// A link planted where the picture goes is replaced by the picture: what it leads to stays.
TEST_F(Pictures, APlantedLinkAtThePicturesPathIsNotFollowed) {
  const std::filesystem::path theirs = folder.Path() / "theirs.txt", path = folder.Path() / "menu.png";
  std::ofstream(theirs) << "theirs";
  std::filesystem::create_symlink(theirs, path);
  UiSnapshot::WritePng(path.string(), 0.25f);
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  Png png(path.string());
  EXPECT_EQ(png.width, 480);
  std::ifstream in(theirs);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "theirs");
}

TEST_F(Pictures, ScriptLineWritesThePictureAndRefusesNamesOutsideItsFolder) {
  std::ostringstream out;
  std::istringstream good("snap popup\nsnap second.png\n");
  EXPECT_EQ(MenuScript::Run(good, out, d, folder.Path().string()), MenuScript::kPassed) << out.str();
  EXPECT_EQ(Png((folder.Path() / "popup.png").string()).width, 1920);
  EXPECT_EQ(Png((folder.Path() / "second.png").string()).height, 1080);
  EXPECT_NE(out.str().find("picture: " + (folder.Path() / "popup.png").string()), std::string::npos) << out.str();

  for (const char* line : {"snap ../up", "snap .hidden", "snap a/b", "snap", "snap a b", "snap \"\""}) {
    std::istringstream bad(line);
    EXPECT_EQ(MenuScript::Run(bad, out, d, folder.Path().string()), MenuScript::kBadScript) << line;
  }
  std::istringstream missing("snap popup\n");
  EXPECT_EQ(MenuScript::Run(missing, out, d, (folder.Path() / "no-such-folder").string()), MenuScript::kFailed);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

// A line past the longest a script may have, and a stream that fails to read, stop the run as a
// bad script instead of growing without bound or passing.
TEST_F(Pictures, AnOverlongLineOrAFailedReadIsABadScript) {
  std::ostringstream out;
  std::istringstream longest("settle" + std::string(MenuScript::kMaxLineBytes - 6, ' ') + "\nsettle");
  EXPECT_EQ(MenuScript::Run(longest, out, d, folder.Path().string()), MenuScript::kPassed) << "at the cap";
  std::istringstream overlong("settle\n" + std::string(MenuScript::kMaxLineBytes + 1, ' ') + "\n");
  out.str("");
  EXPECT_EQ(MenuScript::Run(overlong, out, d, folder.Path().string()), MenuScript::kBadScript);
  EXPECT_NE(out.str().find("line 2: longer than"), std::string::npos) << out.str();
  std::istringstream failed("settle\n");
  failed.setstate(std::ios::badbit);
  out.str("");
  EXPECT_EQ(MenuScript::Run(failed, out, d, folder.Path().string()), MenuScript::kBadScript);
  EXPECT_NE(out.str().find("could not be read"), std::string::npos) << out.str();
}

// A press on a path that holds nothing names what the top layer offers to press.
TEST_F(Pictures, PressOnNothingNamesThePressablePaths) {
  try {
    d.Press("ButtonOk");
    FAIL() << "the press found something";
  } catch (const ArgumentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("nothing at 'ButtonOk'"), std::string::npos) << what;
    EXPECT_NE(what.find("pressable on E_LPopupOk: btn_Ok btn_Close"), std::string::npos) << what;
  }
  EXPECT_TRUE(d.Press("btn_Ok"));
}

// A press that the control cannot take fails the script line with what a player would see, and
// the control is not offered as pressable meanwhile; back as it was, the press goes through.
TEST_F(Pictures, APressOnAHiddenOrUnansweringControlFailsWithTheReason) {
  struct Case {
    const char* name;
    const char* pressed;
    void (*change)(MenuDriver&, bool undo);
    const char* said;
    bool okOffered;
  };
  const Case cases[] = {
      {"hidden", "btn_Ok", [](MenuDriver& m, bool undo) { m.Find("btn_Ok")->SetActive(undo); },
       "btn_Ok is hidden (the object is not active in the hierarchy)", false},
      {"its caption hidden", "btn_Ok/Text", [](MenuDriver& m, bool undo) { m.Find("btn_Ok/Text")->SetActive(undo); },
       "btn_Ok/Text is hidden", true},
      {"not interactable", "btn_Ok",
       [](MenuDriver& m, bool undo) { m.Find("btn_Ok")->GetComponent<Button>()->interactable = undo; },
       "btn_Ok is not interactable (the control is not interactable)", false},
      {"switched off", "btn_Ok",
       [](MenuDriver& m, bool undo) { m.Find("btn_Ok")->GetComponent<Button>()->SetEnabled(undo); },
       "btn_Ok is not interactable (the control is disabled)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(d, false);
    const std::vector<std::string> offered = d.PressablePaths();
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "btn_Ok") != offered.end(), c.okOffered);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "btn_Close"), offered.end());
    std::ostringstream out;
    std::istringstream line(std::string("press ") + c.pressed + "\n");
    EXPECT_EQ(MenuScript::Run(line, out, d, folder.Path().string()), MenuScript::kFailed);
    EXPECT_NE(out.str().find(std::string("FAILED: ") + c.said), std::string::npos) << out.str();
    EXPECT_EQ(d.Top(), "E_LPopupOk");
    c.change(d, true);
  }
  EXPECT_TRUE(d.Press("btn_Ok"));
}

// expect-hidden holds only for an object that is there and that a player does not see.
TEST_F(Pictures, ExpectHiddenPassesOnlyOnAnObjectThereButNotShown) {
  struct Case {
    const char* path;
    bool hide;
    int result;
    const char* said;  // on a failure
  } cases[] = {{"btn_Ok", true, MenuScript::kPassed, ""},
               {"btn_Ok", false, MenuScript::kFailed, "FAILED: btn_Ok is shown"},
               {"btn_Nowhere", false, MenuScript::kFailed, "FAILED: nothing at 'btn_Nowhere'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.hide ? " hidden" : ""));
    d.Find("btn_Ok")->SetActive(!c.hide);
    std::ostringstream out;
    std::istringstream line(std::string("expect-hidden ") + c.path + "\n");
    EXPECT_EQ(MenuScript::Run(line, out, d, folder.Path().string()), c.result) << out.str();
    EXPECT_NE(out.str().find(c.said), std::string::npos) << out.str();
  }
  d.Find("btn_Ok")->SetActive(true);
}

// The drawing rules on a 200 x 100 display of our own: sorting between canvases, fills, masks,
// canvas groups and hidden canvases.
class DrawingRules : public ::testing::Test {
 protected:
  void SetUp() override { UiDisplay::SetSize({200, 100}); }

  static Ref<Canvas> Screen(const std::string& name, int order) {
    Ref<GameObject> g = RectTransform::Create(name);
    Ref<Canvas> canvas = g->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
  }
  // An image at (x, y) from the lower left of its parent rect, w x h.
  static Ref<Image> Box(const Ref<GameObject>& parent, Color colour, float x, float y, float w, float h) {
    Ref<GameObject> g = RectTransform::Create("box", parent->GetTransform());
    RectTransform* rt = RectTransform::Of(g->GetTransform().Get());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    Ref<Image> image = g->AddComponent<Image>();
    image->color = colour;
    return image;
  }
  // The pixel at display (x, y) from the lower left.
  Rgb At(const UiSnapshot::Pixels& p, int x, int y) { return Of(p.At(x, p.height - 1 - y)); }

  Engine engine;
};

TEST_F(DrawingRules, OrderFillsMasksGroupsAndHiddenCanvases) {
  Ref<Canvas> low = Screen("low", 1), high = Screen("high", 5), hidden = Screen("hidden", 9);
  // Drawn in sorting order, not in the order made: the higher canvas's box covers the lower one's.
  Box(high->GetGameObject(), Color::Red(), 0, 0, 40, 40);
  Box(low->GetGameObject(), Color::Blue(), 20, 0, 40, 40);
  // Half of a left-to-right fill.
  Ref<Image> bar = Box(low->GetGameObject(), Color::Green(), 100, 0, 40, 20);
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  // A mask cuts its child to its own rect.
  Ref<Image> window = Box(low->GetGameObject(), Color::Black(), 100, 50, 20, 20);
  window->GetGameObject()->AddComponent<RectMask2D>();
  Box(window->GetGameObject(), Color(1, 1, 0, 1), 0, 0, 60, 20);
  // A transparent group, and a canvas that is switched off, draw nothing.
  Ref<Image> faded = Box(high->GetGameObject(), Color::White(), 160, 60, 20, 20);
  faded->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  Box(hidden->GetGameObject(), Color::White(), 0, 60, 40, 40);
  hidden->SetEnabled(false);
  // A screen canvas waiting for a camera it does not have is laid out and hit as an overlay, and
  // drawn as one (the menus switch their canvas so while a chest is shown).
  Ref<Canvas> cameraless = Screen("cameraless", 3);
  cameraless->renderMode = RenderMode::ScreenSpaceCamera;
  Box(cameraless->GetGameObject(), Color(0, 1, 1, 1), 60, 60, 20, 20);
  engine.Step();

  UiSnapshot::Pixels p = UiSnapshot::Render();
  ASSERT_EQ(p.width, 200);
  ASSERT_EQ(p.height, 100);
  const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0}, yellow{255, 255, 0}, cyan{0, 255, 255}, black{0, 0, 0};
  struct Case {
    const char* what;
    int x, y;
    Rgb want;
  } cases[] = {
      {"higher canvas on top", 30, 20, red},
      {"lower canvas beside it", 50, 20, blue},
      {"filled half", 105, 10, green},
      {"unfilled half", 135, 10, black},
      {"masked child inside", 110, 60, yellow},
      {"masked child outside", 130, 60, black},
      {"transparent group", 170, 70, black},
      {"disabled canvas", 20, 80, black},
      {"camera canvas without a camera", 70, 70, cyan},
  };
  for (const Case& c : cases) EXPECT_PRED2(Near, At(p, c.x, c.y), c.want) << c.what;
}

// A tutorial's guide mask is drawn as the player sees it: dark all round, and what lies under the
// hole over its target shows through.
TEST_F(DrawingRules, AGuideMaskDarkensAllButTheHoleOverItsTarget) {
  Ref<Canvas> screen = Screen("screen", 1), tutorial = Screen("tutorial", 2);
  Box(screen->GetGameObject(), Color::Blue(), 0, 0, 200, 100);
  Ref<Image> shade = Box(tutorial->GetGameObject(), Color(1, 0, 1, 1), 0, 0, 200, 100);
  Ref<GuideMask> mask = shade->GetGameObject()->AddComponent<GuideMask>();
  Ref<Image> arena = Box(shade->GetGameObject(), Color(0, 0, 0, 0), 0, 0, 10, 10);
  // The target beside the area, in the mask's own space, as the tutorial templates lay them.
  Ref<Image> target = Box(shade->GetGameObject(), Color(0, 0, 0, 0), 120, 40, 40, 20);
  mask->Init(arena->GetTransform().As<RectTransform>());
  mask->Play(target->GetTransform().As<RectTransform>());
  engine.Step();

  UiSnapshot::Pixels p = UiSnapshot::Render();
  const Rgb blue{0, 0, 255}, magenta{255, 0, 255};
  struct Case {
    const char* what;
    int x, y;
    Rgb want;
  } cases[] = {{"inside the hole", 140, 50, blue},      {"left of the hole", 110, 50, magenta},
               {"right of the hole", 170, 50, magenta}, {"above the hole", 140, 70, magenta},
               {"below the hole", 140, 30, magenta},    {"far from it", 20, 80, magenta}};
  for (const Case& c : cases) EXPECT_PRED2(Near, At(p, c.x, c.y), c.want) << c.what;
}

// An image left in the untinted white stands for art that is not here: a grey frame named after
// its object, not a white block; a panel given a colour stays a fill of it.
TEST_F(DrawingRules, AnImageWithoutArtIsANamedFrame) {
  Ref<Canvas> screen = Screen("screen", 1);
  Ref<Image> icon = Box(screen->GetGameObject(), Color::White(), 10, 10, 60, 60);
  icon->GetGameObject()->SetName("AvatarIcon");
  icon->sprite = New<UiSprite>(UiSprite{"avatar_01", {128, 128}});
  Box(screen->GetGameObject(), Color::White(), 100, 10, 60, 60)->GetGameObject()->SetName("Placeholder");
  Box(screen->GetGameObject(), Color::Blue(), 100, 80, 60, 15);
  engine.Step();

  // A frame over the same rect as the placeholder's, as an avatar fills its button.
  Box(screen->GetGameObject(), Color::White(), 100, 10, 60, 60)->GetGameObject()->SetName("Avatar");
  engine.Step();

  std::vector<std::pair<std::string, int>> frames;
  for (const UiSnapshot::Item& item : UiSnapshot::Collect().items) {
    if (item.kind == UiSnapshot::Item::Kind::Outline) frames.emplace_back(item.label, item.labelLine);
  }
  EXPECT_EQ(frames, (std::vector<std::pair<std::string, int>>{{"AvatarIcon", 0}, {"Placeholder", 0}, {"Avatar", 1}}))
      << "frames on one corner stack their names";
  UiSnapshot::Pixels p = UiSnapshot::Render();
  struct Case {
    const char* what;
    int x, y;
    Rgb want;
  } cases[] = {{"inside the sprite's frame", 40, 30, {0, 0, 0}},
               {"inside the plain frame", 130, 30, {0, 0, 0}},
               {"on the plain frame's edge", 100, 40, {158, 163, 173}},
               {"the coloured panel", 130, 87, {0, 0, 255}}};
  for (const Case& c : cases) EXPECT_PRED2(Near, At(p, c.x, c.y), c.want) << c.what;
}

// A frame's name fits its frame: full size where there is room, smaller in a narrow frame, ending
// above a caption inside the frame (a small button's text under its art-less image), and not
// drawn where the caption leaves no room.
TEST_F(DrawingRules, AFramesNameFitsItsFrameAndNeverCrowdsItsCaption) {
  Ref<Canvas> screen = Screen("screen", 1);
  auto frame = [&](const char* name, float x, float y, float w, float h, int captionSize) {
    Ref<Image> box = Box(screen->GetGameObject(), Color::White(), x, y, w, h);
    box->GetGameObject()->SetName(name);
    if (captionSize == 0) return;
    Ref<GameObject> g = RectTransform::Create("Caption", box->GetTransform());
    RectTransform::Of(g->GetTransform().Get())->Stretch();
    Ref<::Text> caption = g->AddComponent<::Text>();
    caption->fontSize = captionSize;
    caption->color = Color::White();
    caption->alignment = TextAnchor::MiddleCenter;
    caption->SetText(Str("Turret"));
  };
  frame("Roomy", 10, 200, 300, 60, 0);
  frame("NarrowFrameName", 10, 120, 80, 60, 0);
  frame("TurretArsenalBtn", 10, 40, 150, 30, 9);
  frame("CrowdedBtn", 200, 40, 150, 16, 14);
  engine.Step();
  std::map<std::string, UiSnapshot::Item> frames;
  const UiSnapshot::DrawList list = UiSnapshot::Collect();
  for (const UiSnapshot::Item& item : list.items)
    if (item.kind == UiSnapshot::Item::Kind::Outline) frames[item.label] = item;
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames["Roomy"].labelSize, 12);
  const double narrow = frames["NarrowFrameName"].labelSize;
  EXPECT_GT(narrow, 0);
  EXPECT_LT(narrow, 12) << "a long name shrinks to its frame's width";
  // The small button's caption is centred on its 30 px: its letters start near 10 px from the
  // frame's top, and the name ends above them.
  const UiSnapshot::Item& button = frames["TurretArsenalBtn"];
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const Vector2& c : button.corners) {
    left = std::min<double>(left, c.x);
    right = std::max<double>(right, c.x);
    top = std::min<double>(top, c.y);
    bottom = std::max<double>(bottom, c.y);
  }
  double captionTop = bottom;
  for (const UiSnapshot::Item& item : list.items)
    if (item.kind == UiSnapshot::Item::Kind::Glyphs && item.glyphBegin < item.glyphEnd) {
      const UiSnapshot::Glyph& g = list.glyphs[item.glyphBegin];
      if (g.x >= left && g.x < right && g.y > top && g.y <= bottom)
        captionTop = std::min(captionTop, g.y - item.fontSize * 0.75);
    }
  ASSERT_LT(captionTop, bottom) << "the button's caption is drawn";
  EXPECT_GE(button.labelSize, 5);
  EXPECT_LE(top + button.labelSize, captionTop) << "the name reaches the caption";
  EXPECT_EQ(frames["CrowdedBtn"].labelSize, 0) << "a caption filling its frame leaves no room for the name";
}

// A text's glyphs are cut at its rect along the axes its settings hold them to: a word longer
// than a wrapped text's width stops at the rect's edge, an overflowing text runs on.
TEST_F(DrawingRules, TextIsCutAtItsRectByItsOverflowSettings) {
  for (HorizontalWrapMode mode : {HorizontalWrapMode::Wrap, HorizontalWrapMode::Overflow}) {
    Ref<Canvas> canvas = Screen("text", 1);
    Ref<Image> box = Box(canvas->GetGameObject(), Color::Black(), 20, 40, 40, 30);
    Ref<::Text> text = box->GetGameObject()->AddComponent<::Text>();
    text->fontSize = 20;
    text->color = Color::White();
    text->alignment = TextAnchor::MiddleLeft;
    text->horizontalOverflow = mode;
    text->SetText(Str("WWWWWWWW"));
    engine.Step();
    UiSnapshot::Pixels p = UiSnapshot::Render();
    GameObject::Destroy(canvas->GetGameObject());
    engine.Step();
    int past = 0, inside = 0;
    for (int y = 40; y < 70; ++y) {
      for (int x = 20; x < 60; ++x) inside += At(p, x, y).r > 128;
      for (int x = 61; x < 200; ++x) past += At(p, x, y).r > 128;
    }
    EXPECT_GT(inside, 20) << static_cast<int>(mode);
    if (mode == HorizontalWrapMode::Wrap) {
      EXPECT_EQ(past, 0) << "wrapped text past its rect";
    } else {
      EXPECT_GT(past, 20) << "overflowing text cut";
    }
  }
}

// A raw image showing a camera's picture carries each model that camera sees as its outline and
// name: two previews render into textures of one name, and each image shows its own camera's.
TEST_F(DrawingRules, APreviewShowsTheModelsItsOwnCameraSees) {
  Ref<Canvas> screen = Screen("screen", 1);
  auto preview = [&](const char* name, float x, float worldX) {
    Ref<GameObject> icon = RectTransform::Create(name, screen->GetTransform());
    RectTransform* rt = RectTransform::Of(icon->GetTransform().Get());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({x, 0});
    rt->SetSizeDelta({80, 80});
    auto texture = std::make_shared<RenderTexture>(64, 64, 24, "Preview");
    icon->AddComponent<RawImage>()->texture = New<UiTexture>(UiTexture{"Preview", 64, 64});
    Ref<Camera> camera = GameObject::Create("camera", icon->GetTransform())->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({worldX, 0, 0});
    camera->SetTargetTexture(texture);
    return texture;
  };
  auto model = [](const char* name, Vector3 at) {
    Ref<MeshRenderer> r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->GetTransform()->SetPosition(at);
  };
  auto a = preview("iconA", 0, 1000), b = preview("iconB", 100, 2000);
  model("Rifle", {1000, 0, 5});
  model("Launcher", {2000, 0, 5});
  model("Behind", {2000, 0, -5});
  engine.Step();

  std::vector<std::pair<std::string, Vector2>> seen;
  for (const UiSnapshot::Item& item : UiSnapshot::Collect().items) {
    if (item.kind != UiSnapshot::Item::Kind::Outline || item.label.empty()) continue;
    Vector2 centre{0, 0};
    for (Vector2 c : item.corners) centre = centre + c * 0.25f;
    seen.emplace_back(item.label, centre);
  }
  ASSERT_EQ(seen.size(), 2u) << "one model per preview, none from behind its camera";
  EXPECT_EQ(seen[0].first, "Rifle");
  EXPECT_EQ(seen[1].first, "Launcher");
  // Centred on their images: (40, 60) and (140, 60) on the picture, y down.
  EXPECT_NEAR(seen[0].second.x, 40, 1);
  EXPECT_NEAR(seen[0].second.y, 60, 1);
  EXPECT_NEAR(seen[1].second.x, 140, 1);
  EXPECT_NEAR(seen[1].second.y, 60, 1);
}

// A line's glyphs stand at the face's own advances (DejaVu Sans: "i" about 0.28 em, "W" about
// 0.99 em), not at the fixed model's half-em pitch, and the line sits in its rect by the alignment.
TEST_F(DrawingRules, TextLinesUseTheFacesAdvancesAndTheAlignment) {
  struct Case {
    const char* text;
    TextAnchor alignment;
    double minPitch, maxPitch;  // em between neighbouring glyphs
  } cases[] = {
      {"iiii", TextAnchor::MiddleLeft, 0.2, 0.35},
      {"WWWW", TextAnchor::MiddleCenter, 0.9, 1.1},
      {"llll", TextAnchor::MiddleRight, 0.2, 0.35},
  };
  for (const Case& c : cases) {
    Ref<Canvas> canvas = Screen(std::string("text ") + c.text, 1);
    Ref<Image> box = Box(canvas->GetGameObject(), Color::Black(), 20, 20, 160, 40);
    Ref<::Text> text = box->GetGameObject()->AddComponent<::Text>();
    text->fontSize = 20;
    text->alignment = c.alignment;
    text->SetText(Str(c.text));
    engine.Step();
    UiSnapshot::DrawList list = UiSnapshot::Collect();
    GameObject::Destroy(canvas->GetGameObject());
    engine.Step();
    ASSERT_EQ(list.glyphs.size(), 4u) << c.text;
    for (size_t i = 1; i < 4; ++i) {
      const double pitch = (list.glyphs[i].x - list.glyphs[i - 1].x) / 20;
      EXPECT_GT(pitch, c.minPitch) << c.text;
      EXPECT_LT(pitch, c.maxPitch) << c.text;
    }
    const double runStart = list.glyphs.front().x;
    const double runEnd = list.glyphs.back().x + (list.glyphs[1].x - list.glyphs[0].x);
    const double expected = c.alignment == TextAnchor::MiddleLeft     ? 20
                            : c.alignment == TextAnchor::MiddleCenter ? 100
                                                                      : 180;
    const double placed = c.alignment == TextAnchor::MiddleLeft     ? runStart
                          : c.alignment == TextAnchor::MiddleCenter ? (runStart + runEnd) / 2
                                                                    : runEnd;
    EXPECT_NEAR(placed, expected, 2) << c.text;
  }
}

// A line mixing scripts draws each character in the face that has it: Latin in the game's face,
// Chinese and Thai in their fallbacks, each a real glyph and inked, never the missing glyph's box.
TEST_F(DrawingRules, CharactersTheGamesFaceLacksAreDrawnInTheirFallbackFaces) {
  Ref<Canvas> canvas = Screen("scripts", 1);
  Ref<Image> box = Box(canvas->GetGameObject(), Color::Black(), 20, 20, 200, 40);
  Ref<::Text> text = box->GetGameObject()->AddComponent<::Text>();
  text->fontSize = 20;
  text->color = Color::White();
  text->alignment = TextAnchor::MiddleLeft;
  text->SetText(Str("A\u4E2D\u0E01"));
  engine.Step();
  UiSnapshot::DrawList list = UiSnapshot::Collect();
  ASSERT_EQ(list.glyphs.size(), 3u);
  EXPECT_EQ(list.glyphs[0].face, 0);
  EXPECT_NE(list.glyphs[1].face, 0) << "the Chinese character in a fallback";
  EXPECT_NE(list.glyphs[2].face, list.glyphs[1].face) << "Thai in a fallback of its own";
  for (const UiSnapshot::Glyph& g : list.glyphs) EXPECT_NE(g.index, 0u);
  UiSnapshot::Pixels p = UiSnapshot::Render();
  // The Chinese character stands between the A's advance and the Thai letter.
  const int from = static_cast<int>(list.glyphs[1].x), to = static_cast<int>(list.glyphs[2].x);
  int inked = 0;
  for (int y = 20; y < 60; ++y)
    for (int x = from; x < to; ++x) inked += At(p, x, y).r > 128;
  EXPECT_GT(inked, 20);
}

TEST_F(DrawingRules, WrappedLinesInTheToolkitsFaceStayInsideTheirRect) {
  // Under the fixed model the first six W and the four after them fit one 160 wide line (105);
  // set in the face they are about 204 wide, so a line the layout passed ran out of the picture.
  TextMetrics::SetFace(FontFace::Default());
  const float w = FontFace::Default()->Advance(U'W') * 20;
  Ref<Canvas> canvas = Screen("wrapped", 1);
  Ref<Image> box = Box(canvas->GetGameObject(), Color::Black(), 20, 10, 160, 80);
  Ref<::Text> text = box->GetGameObject()->AddComponent<::Text>();
  text->fontSize = 20;
  text->SetText(Str("WWWWWW WWWW"));
  engine.Step();
  EXPECT_EQ(text->LineCount(), 2);
  EXPECT_TRUE(LayoutCheck::Run(*canvas->GetGameObject(), "wrapped").empty());
  UiSnapshot::DrawList list = UiSnapshot::Collect();
  ASSERT_EQ(list.glyphs.size(), 10u);
  double right = 0;
  for (const UiSnapshot::Glyph& g : list.glyphs) right = std::max(right, g.x + w);
  EXPECT_LE(right, 180 + 0.01);
  EXPECT_NEAR(list.glyphs[0].x, 20, 0.01);
  EXPECT_NEAR(list.glyphs[6].x, 20, 0.01);  // the second line starts again at the left
  EXPECT_GT(list.glyphs[6].y, list.glyphs[5].y);
  // The picture pens each letter where the toolkit's mesh puts it.
  const std::vector<UiVertex> mesh = text->BuildMesh();
  ASSERT_EQ(mesh.size(), 40u);
  for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(list.glyphs[i].x, mesh[i * 4].position.x + 20, 0.01) << i;
}

}  // namespace
}  // namespace ui_test
