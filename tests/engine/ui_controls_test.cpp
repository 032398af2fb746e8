/*
 * Drives sliders, dropdowns, input fields, toggles and buttons from code and by simulated taps,
 * and checks which events their listeners receive. A listener is a UiCall bound to a method of an
 * EventLog component, which adds a line such as "t1:on", the object's name and what it reported,
 * to the scene's events. Tests compare that list as a whole, so an extra event or a wrong order
 * fails just as a missing one does, and they clear it between parts.
 */
#include <gtest/gtest.h>

#include "UiFixtures.h"

using namespace engine_test;

TEST(UiControls, ValueEventsOnlyOnAChange) {
  UiScene s;
  auto g = UiScene::MakeRect("c", s.canvasObject, {0, 0}, {300, 40});
  Ref<EventLog> log = s.Log(g);
  auto slider = g->AddComponent<Slider>();
  slider->onValueChanged.AddListener(UiCall<float>::Bind<&EventLog::Slid>(log));
  slider->SetMaxValue(10);
  EXPECT_TRUE(s.driver.Set(slider, 25));  // clamped to 10
  slider->SetValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(3.4f);
  slider->SetValueWithoutNotify(7);
  // Slider values are logged in hundredths: 25 clamped to 10 gives c:1000, and 3.4 taken to a
  // whole number gives c:300. Setting 10 again, switching to whole numbers while at 10, and
  // SetValueWithoutNotify add nothing.
  EXPECT_EQ(s.events, (std::vector<std::string>{"c:1000", "c:300"}));

  s.events.clear();
  auto d = RectTransform::Create("d", s.canvasObject->GetTransform())->AddComponent<Dropdown>();
  auto caption = RectTransform::Create("caption", d->GetGameObject()->GetTransform())->AddComponent<Text>();
  // The caption is assigned before the options are added, so AddOptions can show the first one in
  // it.
  d->captionText = caption;
  d->onValueChanged.AddListener(UiCall<int>::Bind<&EventLog::Chose>(s.Log(d->GetGameObject())));
  d->AddOptions({"Asia", "Europe", "America"});
  EXPECT_EQ(caption->GetText(), "Asia");
  s.driver.Set(d, 0);
  s.driver.Set(d, 2);
  s.driver.Set(d, 7);  // clamped to the last option: no change
  EXPECT_EQ(caption->GetText(), "America");
  EXPECT_EQ(s.events, std::vector<std::string>{"d:2"});

  s.events.clear();
  auto field = RectTransform::Create("name", s.canvasObject->GetTransform())->AddComponent<InputField>();
  Ref<EventLog> flog = s.Log(field->GetGameObject());
  field->characterLimit = 4;
  field->onEndEdit.AddListener(UiCall<const Str&>::Bind<&EventLog::Edited>(flog));
  // The letters a and b take one unit each and the emoji two, which fills the limit of 4, so c and
  // d are refused. The literal is split because the escape \x80 would take c and d as further hex
  // digits.
  s.driver.Type(field,
                "ab\xF0\x9F\x98\x80"
                "cd");  // the emoji counts two units
  EXPECT_EQ(field->GetText(), "ab\xF0\x9F\x98\x80");
  s.driver.EndEdit(field);
  EXPECT_EQ(s.events, std::vector<std::string>{"name:ab\xF0\x9F\x98\x80"});
}

TEST(UiControls, ToggleGroupReportsOthersOffFirstAndTheNewOneLast) {
  UiScene s;
  auto groupObject = UiScene::MakeRect("tabs", s.canvasObject, {0, 0}, {900, 100});
  auto group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Ref<Toggle>> tabs;
  for (int i = 0; i < 3; ++i) {
    auto g = UiScene::MakeRect("t" + std::to_string(i), groupObject, {-300.0f + 300 * i, 0}, {200, 80});
    g->AddComponent<Image>();
    auto t = g->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group.Get());
    t->onValueChanged.AddListener(UiCall<bool>::Bind<&EventLog::Toggled>(s.Log(g)));
    // Each tab's mark, drawn while it is chosen.
    auto mark = UiScene::MakeRect("mark", g, {0, -35}, {200, 10})->AddComponent<Image>();
    mark->raycastTarget = false;
    t->graphic = mark;
    tabs.push_back(t);
  }
  auto marked = [&] {
    std::string on;
    for (const Ref<Toggle>& t : tabs) on += t->graphic->Enabled() ? "x" : "-";
    return on;
  };
  s.engine.Step();
  EXPECT_EQ(marked(), "x--") << "the mark follows the state the toggle wakes with";
  // The tabs are centred at x = -300, 0 and 300, so a tap on the middle of the canvas lands on t1.
  s.Tap(UiScene::Screen({0, 0}));
  EXPECT_EQ(s.events, (std::vector<std::string>{"t0:off", "t1:on"}));
  EXPECT_EQ(marked(), "-x-");
  s.events.clear();
  s.driver.Set(tabs[1], true);               // same value: silent
  s.driver.Click(tabs[1]->GetGameObject());  // the one on cannot switch off
  // Until allowSwitchOff is set, the group keeps its last toggle on against code as well as
  // against a click.
  tabs[1]->SetIsOn(false);
  EXPECT_TRUE(s.events.empty());
  EXPECT_TRUE(tabs[1]->IsOn());
  s.driver.Set(tabs[2], true);
  EXPECT_EQ(s.events, (std::vector<std::string>{"t1:off", "t2:on"}));
  group->allowSwitchOff = true;
  s.events.clear();
  s.driver.Click(tabs[2]->GetGameObject());
  EXPECT_EQ(s.events, std::vector<std::string>{"t2:off"});
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(marked(), "---");
}

TEST(UiControls, ListenersMatchByOperationAndObject) {
  UiScene s;
  auto b = s.MakeButton("ok", s.canvasObject, {0, 0});
  Ref<EventLog> log = s.Log(b->GetGameObject());
  // The first removal succeeds because MakeButton has already bound Clicked to this log. The
  // UiCall built here is a new one and still matches, since the operation and the object are what
  // is compared.
  EXPECT_TRUE(b->onClick.RemoveListener(UiCall<>::Bind<&EventLog::Clicked>(log)));
  EXPECT_FALSE(b->onClick.RemoveListener(UiCall<>::Bind<&EventLog::Clicked>(log)));
  b->onClick.AddListener(UiCall<>::Bind<&EventLog::Clicked>(log));
  b->onClick.AddListener(UiCall<>::Bind<&EventLog::Back>(log));
  Destroy(log);
  // The destroy takes effect during this step. Afterwards the click still reaches the button, the
  // calls bound to the dead component are skipped, and both stay in the list until they are
  // removed.
  s.engine.Step();
  EXPECT_TRUE(s.driver.Click(b->GetGameObject()));
  EXPECT_TRUE(s.events.empty());  // the listener's component is gone
  EXPECT_EQ(b->onClick.ListenerCount(), 2);
  b->onClick.RemoveAllListeners();
  EXPECT_EQ(b->onClick.ListenerCount(), 0);
}
