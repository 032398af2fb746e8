// Time texts and the countdown tasks, stepped on the engine's frame clock against the server clock.
#include <gtest/gtest.h>

#include "config/gen/economy.h"
#include "config/helper/MetaTexts.h"
#include "framework/MainLoopClock.h"
#include "framework/TimeManager.h"
#include "tests/config/helper_meta_fixture.h"

using namespace config_test;

namespace {

// A screen's text element: keeps every text it was given.
class RecordingSound : public CountdownSound {
 public:
  // Set by Play and cleared by Stop, so after a run it tells whether the task switched its sound
  // off, while the play count tells how often it started.
  bool playing = false;
  int plays = 0;
  bool IsPlaying() const override { return playing; }
  void Play() override {
    playing = true;
    ++plays;
  }
  void Stop() override { playing = false; }
};

// Keeps each alpha in the order set, so a test can check that a glow went on and then off: {1, 0}.
class RecordingGroup : public CountdownGroup {
 public:
  std::vector<float> alphas;
  void SetAlpha(float alpha) override { alphas.push_back(alpha); }
};

// A screen's text element on an object of its own: keeps every text it was given.
class RecordingText : public CountdownText {
 public:
  std::vector<std::string> shown;
  std::vector<int> sizes;
  // Setting this makes Exists() false while the test still holds the element, which is how a
  // closed screen is played.
  bool destroyed = false;
  Ref<GameObject> owner = GameObject::Create("text");
  Ref<RecordingSound> sound;
  bool Exists() const override { return !destroyed; }
  Str GetText() const override { return shown.empty() ? Str("") : Str(shown.back()); }
  // A null text is stored as "<null>", so a list that expects "" fails if the task passes null
  // instead of an empty text.
  void SetText(Str text) override { shown.push_back(text.ValueOr("<null>")); }
  // Reports 30 until a size is set. An animation that puts the size back must therefore end on 30.
  int FontSize() const override { return sizes.empty() ? 30 : sizes.back(); }
  void SetFontSize(int size) override {
    // Equal sizes in a row are stored once, so the list holds the changes and not one entry per
    // frame. The first size set is stored even if it is 30.
    if (sizes.empty() || sizes.back() != size) sizes.push_back(size);
  }
  Ref<GameObject> Owner() const override { return owner; }
  Ref<CountdownSound> Sound() const override { return sound; }
};

class RecordingImage : public CountdownImage {
 public:
  // The position starts at -1, which lets a test tell a marker placed at y = 0 from one that was
  // never placed.
  float fill = 1.0f, x = -1.0f, y = -1.0f;
  Ref<GameObject> owner = GameObject::Create("image");
  Ref<RecordingGroup> group;
  bool Exists() const override { return true; }
  float FillAmount() const override { return fill; }
  void SetFillAmount(float amount) override { fill = amount; }
  void SetAnchoredPosition(float ax, float ay) override {
    x = ax;
    y = ay;
  }
  Ref<GameObject> Owner() const override { return owner; }
  Ref<CountdownGroup> GroupUnderParent() const override { return group; }
};

// Runs the tasks and records the callbacks they make.
struct Screen : Component {
  // One list for every callback, so their order relative to each other can be checked, such as the
  // effect coming after the finish.
  std::vector<std::string> calls;
  void Finished() { calls.push_back("finished"); }
  void Refresh() { calls.push_back("refresh"); }
  void Effect() { calls.push_back("effect"); }
  void Told(Str text) { calls.push_back("told " + text.Value()); }
};

class Countdowns : public MetaQueryTest {
 protected:
  const DateTime start = DateTime(2026, 3, 1, 8, 0, 0, 0, DateTimeKind::Utc);
  Ref<Screen> screen;

  // The base set-up comes first because it installs the configuration and the data folders. Game
  // time is put back to 0 before the server time is set, so that both clocks start together in
  // each test.
  void SetUp() override {
    MetaQueryTest::SetUp();
    // The server clock runs on the frames' game time from `start`.
    MainLoopClock::CurrentTime = 0.0f;
    GameObject::Create("clock")->AddComponent<TimeManager>();
    MainLoopClock::SetServerTime(start);
    screen = GameObject::Create("screen")->AddComponent<Screen>();
  }
  // These values are static and outlive a test. An animation left armed, or a time left kept from
  // an earlier run, would make the next test's countdown animate from a value it never showed.
  void TearDown() override {
    MainLoopClock::CurrentTime = 0.0f;
    ConfigDataHelper::TimeCount.Clear();
    ConfigDataHelper::TimeCountTxt.Clear();
    ConfigDataHelper::tempTimeSpan = TimeSpan::Zero();
    ConfigDataHelper::tempAmount = 0.0f;
    MetaQueryTest::TearDown();
  }
  VelmorFW::EventDriven::Delegate<void()> Finished() { return VelmorFW::EventDriven::Bind<&Screen::Finished>(screen); }
};

TEST(TimeTexts, Formats) {
  // Four numbers are days, hours, minutes and seconds; three are hours, minutes and seconds. So
  // h25 is 1 day and 1 hour, which is why the next checks show 01:00:00 with the day dropped or
  // written apart.
  const TimeSpan d1h2m3s4(1, 2, 3, 4), h25(25, 0, 0), s59(0, 0, 59), m3(0, 3, 0), h2m3s4(2, 3, 4), m3s4(0, 3, 4),
      s4(0, 0, 4);
  EXPECT_EQ(ConfigDataHelper::GetTimesFormat(d1h2m3s4), "02:03:04");
  EXPECT_EQ(ConfigDataHelper::GetTimesFormat(h25), "01:00:00");
  // The largest unit that is not zero picks the form: days give "1D-" and the hours, hours give
  // three fields, and anything shorter gives minutes and seconds.
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(h25), "1D-01:00:00");
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(d1h2m3s4), "1D-02:03:04");
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(h2m3s4), "02:03:04");
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(m3), "03:00");
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(s59), "00:59");
  // The sign stays on the seconds field. The countdown tests below meet this same text once a
  // target is more than a second past.
  EXPECT_EQ(ConfigDataHelper::GetDateTimeFormat(-TimeSpan(0, 0, 1)), "00:-01");
  // Each unit is followed by a space, the last one too, and leading units that are zero are left
  // out.
  EXPECT_EQ(ConfigDataHelper::GetTimeFormat(h2m3s4), "2h 3m 4s ");
  EXPECT_EQ(ConfigDataHelper::GetTimeFormat(m3s4), "3m 4s ");
  EXPECT_EQ(ConfigDataHelper::GetTimeFormat(s4), "4s ");
  EXPECT_EQ(ConfigDataHelper::GetTimeFormat(d1h2m3s4), "2h 3m 4s ") << "days are not shown";
  // Shows at most two units behind a minus sign and cuts the seconds off: 3 min 4 s gives "-3m",
  // not a rounded value.
  EXPECT_EQ(ConfigDataHelper::GetTimeFormatNoSecond(TimeSpan(1, 2, 0, 0)), "-1d 2h");
  EXPECT_EQ(ConfigDataHelper::GetTimeFormatNoSecond(h2m3s4), "-2h 3m");
  EXPECT_EQ(ConfigDataHelper::GetTimeFormatNoSecond(m3s4), "-3m");
  EXPECT_EQ(MetaTexts::ToTime(5), "00:00:05");
  // 3725 s is 3600 + 2 * 60 + 5, hence 01:02:05. In the next check 90000 s is 25 h, of which one
  // hour remains after the day is dropped.
  EXPECT_EQ(MetaTexts::ToTime(3725), "01:02:05");
  EXPECT_EQ(MetaTexts::ToTime(90000), "01:00:00") << "days are not shown";

  // The time of day is replaced by the last millisecond of the same date, and the UTC mark of the
  // input is not carried over to the result.
  const DateTime end = ConfigDataHelper::EndOfDay(DateTime(2026, 2, 28, 7, 30, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(end, DateTime(2026, 2, 28, 23, 59, 59, 999));
  EXPECT_EQ(end.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(ConfigDataHelper::GetEndOfDay(DateTime(2024, 12, 31)), DateTime(2024, 12, 31, 23, 59, 59, 999));
}

// Uses the fixture because the words come from the text catalogue. Whole days are counted, so 5
// hours is 0, and both 0 and 1 take the singular.
TEST_F(Countdowns, DayTexts) {
  EXPECT_EQ(ConfigDataHelper::GetDateFormat(TimeSpan(0, 5, 0, 0)), "0 day");
  EXPECT_EQ(ConfigDataHelper::GetDateFormat(TimeSpan(1, 0, 0, 0)), "1 day");
  EXPECT_EQ(ConfigDataHelper::GetDateFormat(TimeSpan(2, 0, 0, 0)), "2 days");
}

TEST_F(Countdowns, PastTargetEmptiesTheTextThenActsOnTheNextTick) {
  auto text = New<RecordingText>();
  Coroutine task =
      screen->StartCoroutine(ConfigDataHelper::CountDown(start.AddSeconds(-0.5), text, Finished(), Str("Ends ")));
  // Starting the task runs it up to its first wait, so both texts are there before any frame. Half
  // a second past the target still cuts to 0 seconds, hence "00:00" without a sign.
  EXPECT_EQ(text->shown, (std::vector<std::string>{"Ends 00:00", ""}));
  EXPECT_TRUE(screen->calls.empty());
  // One tick later the target is about 1.5 s past. That shows "00:-01", empties the text again,
  // and then calls the action and ends the task.
  engine.RunFor(1.0f);
  EXPECT_EQ(text->shown, (std::vector<std::string>{"Ends 00:00", "", "Ends 00:-01", ""}));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"finished"}));
  EXPECT_FALSE(task.IsRunning());
}

TEST_F(Countdowns, OneSecondTicksToTheEnd) {
  auto text = New<RecordingText>();
  Coroutine task = screen->StartCoroutine(ConfigDataHelper::CountDown(start.AddSeconds(2.5), text, Str("")));
  // Ticks fall at about 0, 1, 2 and 3 s, with 2.5, 1.5, 0.5 and -0.5 s left. Fractions are cut
  // off, so "00:00" comes twice, and the tick past the target adds the empty text.
  engine.RunFor(3.5f);
  EXPECT_EQ(text->shown, (std::vector<std::string>{"00:02", "00:01", "00:00", "00:00", ""}));
  EXPECT_TRUE(task.IsRunning());
  // The task ends on the tick after the one that emptied the text, so it needs this further
  // second.
  engine.RunFor(1.0f);
  EXPECT_FALSE(task.IsRunning()) << "the form without an action also ends";
  EXPECT_EQ(text->shown.back(), "");

  auto day = New<RecordingText>(), hours = New<RecordingText>();
  screen->StartCoroutine(ConfigDataHelper::CountDown(
      std::optional<DateTime>(MainLoopClock::ServerUtcNow().AddDays(3).AddHours(2)), day, hours, Finished(), Str("")));
  // With two texts the time left is split: 3 days and 2 hours puts the whole days in one and the
  // rest, as a clock time, in the other.
  EXPECT_EQ(day->shown.back(), "3 days");
  EXPECT_EQ(hours->shown.back(), "02:00:00");
}

TEST_F(Countdowns, CallbackFormTellsTheText) {
  screen->StartCoroutine(ConfigDataHelper::CountDownAction(
      start.AddSeconds(1.5), VelmorFW::EventDriven::Bind<&Screen::Told>(screen), Finished(), Str("in ")));
  // 1.5 s gives ticks at about 1.5, 0.5, -0.5 and -1.5 s left. Past the target this form passes an
  // empty text without the prefix, and the last tick also calls the action.
  engine.RunFor(3.5f);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"told in 00:01", "told in 00:00", "told ", "told ", "finished"}));
}

TEST_F(Countdowns, EnergyPublishesEachTickAndEndsWithoutItsText) {
  auto text = New<RecordingText>();
  // The event is static and shared by all energy counts. A listener left on it would also log the
  // texts of the later counts and upset the call counts checked further down.
  ConfigDataHelper::OnCountDownChange.AddListener(VelmorFW::EventDriven::Bind<&Screen::Told>(screen));
  Coroutine task = screen->StartCoroutine(ConfigDataHelper::CountDownEnergy(start.AddMinutes(4), text, Finished()));
  engine.RunFor(1.0f);
  ConfigDataHelper::OnCountDownChange.RemoveListener(VelmorFW::EventDriven::Bind<&Screen::Told>(screen));
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"told 04:00", "told 03:59"}));
  // A count whose text is gone stops at its next tick and skips the action, so no callback reaches
  // a screen that has closed.
  text->destroyed = true;
  engine.RunFor(1.0f);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(screen->calls.size(), 2u) << "ended without an action";

  auto late = New<RecordingText>();
  screen->StartCoroutine(
      ConfigDataHelper::CountDownEnergy(MainLoopClock::ServerUtcNow().AddSeconds(1.5), late, Finished()));
  engine.RunFor(4.0f);
  // Must be fatal: the next check reads six entries from the start of the list and would run past
  // its end if fewer were shown.
  ASSERT_GE(late->shown.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(late->shown.begin(), late->shown.begin() + 6),
            (std::vector<std::string>{"00:02", "00:01", "00:00", "00:00", "00:-01", "00:00"}))
      << "1.5 s left shows 00:02; below 0 s it shows 00:00; below -1 s it also ends";
  EXPECT_EQ(late->shown.back(), "00:00");
  EXPECT_EQ(screen->calls.back(), "finished");

  // A time long past when the count starts is acted on a second later, never inside the start: the
  // action's answer starts the next count, which would otherwise act again within it.
  auto past = New<RecordingText>();
  // The log already holds calls from the counts above, so the checks below compare against its
  // present size.
  const size_t before = screen->calls.size();
  screen->StartCoroutine(
      ConfigDataHelper::CountDownEnergy(MainLoopClock::ServerUtcNow().AddSeconds(-5), past, Finished()));
  EXPECT_EQ(screen->calls.size(), before) << "acted inside its start";
  engine.RunFor(1.5f);
  ASSERT_EQ(screen->calls.size(), before + 1);
  EXPECT_EQ(screen->calls.back(), "finished");
}

// The next energy point counts down in started seconds, every second once: 90.5 s left shows
// 01:31, and the frames' lateness after each wait never adds up into a skipped second.
TEST_F(Countdowns, EnergyShowsEachStartedSecondOnce) {
  auto text = New<RecordingText>();
  screen->StartCoroutine(ConfigDataHelper::CountDownEnergy(start.AddSeconds(90.5), text, Finished()));
  // Runs past the 90.5 s so that the whole count, down to its last second, is in the list.
  engine.RunFor(92.0f);
  std::vector<std::string> expected;
  // 90.5 s rounds up to 91, so the list runs from 01:31 down to 00:01.
  for (int s = 91; s >= 1; --s) expected.push_back(ConfigDataHelper::GetDateTimeFormat(TimeSpan(0, 0, s)).Value());
  std::vector<std::string> counted;
  for (const std::string& t : text->shown) {
    // The first "00:00" ends the comparison, because the closing ticks may repeat it or show a
    // negative time.
    if (t == "00:00") break;
    // Repeats next to each other are merged, so a second written twice passes, but a skipped
    // second or a step back up does not.
    if (counted.empty() || counted.back() != t) counted.push_back(t);
  }
  EXPECT_EQ(counted, expected);
}

TEST_F(Countdowns, CrateShowsHoursThroughTheDays) {
  auto text = New<RecordingText>();
  auto image = New<RecordingImage>();
  screen->StartCoroutine(
      ConfigDataHelper::CountDownCrate(start.AddHours(25), text, image, Finished(), 100.0f * 3600.0f, true));
  // 25 h stays 25 in the hours field instead of becoming a day and an hour. The whole duration is
  // given in seconds, and the bar shows the share still left: 25 h of 100 h is 0.25.
  EXPECT_EQ(text->shown.back(), "25:00:00 to open");
  EXPECT_FLOAT_EQ(image->fill, 0.25f);

  auto slot = New<RecordingText>();
  auto slotImage = New<RecordingImage>();
  Coroutine task = screen->StartCoroutine(
      ConfigDataHelper::CountDownCrate(start.AddSeconds(0.5), slot, slotImage, Finished(), 10, true));
  EXPECT_FLOAT_EQ(slotImage->fill, 0.05f);
  // After a second the target is half a second past. The tick writes the zero time once more, then
  // the open prompt, and empties the bar; the action waits for the tick after that.
  engine.RunFor(1.0f);
  EXPECT_EQ(slot->shown, (std::vector<std::string>{"00:00:00 to open", "00:00:00 to open", "Tap To Open"}));
  EXPECT_EQ(slotImage->fill, 0.0f);
  engine.RunFor(1.0f);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"finished"}));
}

TEST_F(Countdowns, AdvertTimeTakesAShareOfTheTimeLeft) {
  auto text = New<RecordingText>();
  EXPECT_FALSE(screen->StartCoroutine(ConfigDataHelper::CaculateTime(start.AddMinutes(40), text)).IsRunning())
      << "no feature switches: ends at once";
  config->FeatureConfig = New<M::FeatureConfig>();
  // Half of 40 min is 20 min, or 1200 s. TimeR is a lower bound in seconds, so 1800 wins and 30
  // min is shown.
  config->FeatureConfig->ReduceTimePercent = 0.5f;
  config->FeatureConfig->TimeR = 1800.0f;
  Coroutine task = screen->StartCoroutine(ConfigDataHelper::CaculateTime(start.AddMinutes(40), text));
  EXPECT_EQ(text->shown, (std::vector<std::string>{"-30m"})) << "20 min raised to 1800 s";
  // The running task picks up the change at its next tick. Without the lower bound, half of a
  // little under 40 min is just below 20 min, and the seconds are cut: "-19m".
  config->FeatureConfig->TimeR = 0.0f;
  engine.RunFor(1.0f);
  EXPECT_EQ(text->shown.back(), "-19m");
  // While this is false the task keeps running but writes nothing. The flag is static and not
  // reset by TearDown, so it is set back before the checks.
  ConfigDataHelper::IsCaculateTime = false;
  engine.RunFor(2.0f);
  ConfigDataHelper::IsCaculateTime = true;
  EXPECT_EQ(text->shown.size(), 2u) << "no refresh once a video was asked for";
  EXPECT_TRUE(task.IsRunning()) << "it never ends by itself";
}

TEST_F(Countdowns, UpgradeStartsAtItsDurationAndFinishes) {
  auto text = New<RecordingText>();
  auto bar = New<RecordingImage>(), marker = New<RecordingImage>();
  // The target is 100 s away but the whole duration is 5 s, so the count starts from 5 and is over
  // within the 6 s run below instead of waiting for the target.
  Coroutine task = screen->StartCoroutine(ConfigDataHelper::CountDown(
      start.AddSeconds(100), text, bar, marker, Finished(), VelmorFW::EventDriven::Bind<&Screen::Refresh>(screen),
      VelmorFW::EventDriven::Bind<&Screen::Effect>(screen), 5, 0, false));
  EXPECT_EQ(text->shown, (std::vector<std::string>{"00:00:05"})) << "never more than the whole duration";
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"refresh"}));
  engine.RunFor(0.05f);
  EXPECT_EQ(text->shown.back(), "00:00:04");
  // The bar shows time gone, not time left: 0.05 s of 5 s is 0.01.
  EXPECT_NEAR(bar->fill, 0.01f, 1e-4f);
  EXPECT_NEAR(marker->x, 2.52f, 1e-2f);
  EXPECT_EQ(marker->y, 0.0f);
  engine.RunFor(6.0f);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(text->shown.back(), "00:00:00");
  // The bar grew while counting, and finishing sets it back to empty.
  EXPECT_EQ(bar->fill, 0.0f);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"refresh", "refresh", "refresh", "finished", "effect"}))
      << "the price refresh at the start, then every 60 ticks; the effect after the finish";
}

TEST_F(Countdowns, TextAnimationNeedsADropOfMoreThanTenSeconds) {
  auto text = New<RecordingText>();
  text->sound = New<RecordingSound>();
  ConfigDataHelper::TimeCountTxt.Add(&ConfigDataHelper::ReduceTimeTxt);
  // The new time left comes first, then the old one. 60 s to 50 s is a drop of exactly 10 s, which
  // is not more than the limit, so nothing is shown or played.
  ConfigDataHelper::TimeCountTxt.Invoke(text, TimeSpan(0, 0, 50), TimeSpan(0, 0, 60), 1.0f, nullptr, text->sound,
                                        nullptr, nullptr);
  engine.RunFor(1.0f);
  EXPECT_TRUE(text->shown.empty());
  EXPECT_EQ(text->sound->plays, 0);
  // The handler takes itself off the list when it animates, so a drop that is too small leaves it
  // ready for a later call.
  EXPECT_EQ(ConfigDataHelper::TimeCountTxt.Count(), 1) << "still armed";
}

TEST_F(Countdowns, TextAnimationCountsDownToTheNewTime) {
  auto text = New<RecordingText>();
  text->sound = New<RecordingSound>();
  auto clock = New<RecordingImage>();
  auto glow = New<RecordingGroup>();
  ConfigDataHelper::TimeCountTxt.Add(&ConfigDataHelper::ReduceTimeTxt);
  // A drop from 5 min to 4 min is well over the limit. The handler removes itself, starts the
  // sound and lights the glow within this call, before any frame runs.
  ConfigDataHelper::TimeCountTxt.Invoke(text, TimeSpan(0, 4, 0), TimeSpan(0, 5, 0), 1.0f, Finished(), text->sound,
                                        clock, glow);
  EXPECT_FALSE(ConfigDataHelper::TimeCountTxt.IsArmed()) << "it removes itself";
  EXPECT_EQ(text->sound->plays, 1);
  EXPECT_EQ(glow->alphas, (std::vector<float>{1.0f}));
  engine.RunFor(0.2f);
  EXPECT_NEAR(clock->owner->GetTransform()->LocalScale().x, 1.2f, 1e-4f);
  engine.RunFor(2.0f);
  // The size passes through three steps and ends on 30, the size the element reported before the
  // animation.
  EXPECT_EQ(text->sizes, (std::vector<int>{28, 33, 35, 30}));
  EXPECT_EQ(text->shown.back(), "00:04:00");
  EXPECT_NEAR(clock->owner->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(glow->alphas, (std::vector<float>{1.0f, 0.0f}));
  EXPECT_FALSE(text->sound->playing);
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"finished"}));
}

TEST_F(Countdowns, ClockUpgradePicksUpThePreviousRun) {
  auto text = New<RecordingText>();
  text->sound = New<RecordingSound>();
  auto bar = New<RecordingImage>(), clock = New<RecordingImage>();
  // Matches the first run: with 90 s left of 100 s, a tenth has gone.
  bar->fill = 0.1f;
  // Each run aims at a time counted from the current server time, so its argument is the time left
  // at that moment, whatever the earlier runs used up.
  auto Run = [&](double secondsLeft) {
    return screen->StartCoroutine(ConfigDataHelper::CountDown(MainLoopClock::ServerUtcNow().AddSeconds(secondsLeft),
                                                              text, bar, clock, Finished(), nullptr, nullptr, 100, 0));
  };
  Coroutine first = Run(90.0);
  engine.RunFor(0.5f);
  EXPECT_EQ(text->shown.back(), "00:01:29");
  // The time left is kept in a static value. The next run compares its own time with this one to
  // decide whether to animate.
  EXPECT_NEAR(ConfigDataHelper::tempTimeSpan.TotalSeconds(), 89.5, 0.06);
  EXPECT_TRUE(ConfigDataHelper::TimeCountTxt.IsArmed());
  // Stopping a run leaves the kept time and the armed animation in place, which is what lets the
  // next run continue from it.
  screen->StopCoroutine(first);

  // 5 s less: no animation, straight to the ticks.
  size_t before = text->shown.size();
  Coroutine second = Run(84.5);
  // 89.5 s to 84.5 s is a drop of 5 s, under the limit of 10, so starting writes no text.
  EXPECT_EQ(text->shown.size(), before);
  EXPECT_EQ(text->sound->plays, 0);
  engine.RunFor(0.5f);
  EXPECT_EQ(text->shown.back(), "00:01:24");
  screen->StopCoroutine(second);

  // An advert took 30 s off: the text and the bar animate to the new time left first.
  Coroutine third = Run(54.0);
  // The second run stopped at about 84 s left, so starting at 54 s is a drop of 30 s and the
  // animation plays.
  EXPECT_EQ(text->sound->plays, 1) << "armed once, however many runs armed it";
  engine.RunFor(1.0f);
  // The bar moves to the share gone when the run began: (100 - 54) / 100 = 0.46.
  EXPECT_NEAR(bar->fill, 0.46f, 0.02f);
  engine.RunFor(2.0f);
  // 3 s have passed since the run began with 54 s, so the animation's own time is counted as well
  // and the ticks go on from the true time left.
  EXPECT_EQ(text->shown.back(), "00:00:51");
  EXPECT_TRUE(third.IsRunning());
  EXPECT_TRUE(screen->calls.empty());
}

}  // namespace
