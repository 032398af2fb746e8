/*
 * Plays a menu script against a MenuDriver, one line at a time: a line is read, split into words,
 * matched on its first word and word count, run, then echoed with the layer stack it left. Two
 * kinds of trouble are kept apart. An expectation or action that fails is reported and the script
 * goes on, while a line that cannot be understood ends the run at once. The mismatch helpers share
 * one convention, returning an empty string when the check holds and the sentence to print when it
 * does not.
 */
#include "ui/headless/MenuScript.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "services/SignalRHub.h"
#include "services/app/AdmobManager.h"
#include "services/data/C_DataManager.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/headless/UiSnapshot.h"
#include "ui/router/C_UIManager.h"
#include "ui/router/MenuRoutes.h"
#include "ui/screens/hub/LoadingMap.h"

namespace {

// The longest await-hub, in real seconds.
constexpr std::chrono::seconds kAwaitLimit{20};

// Splits a line into words; a double-quoted run is one word (with \" for a quote inside).
bool Words(const std::string& line, std::vector<std::string>& out) {
  // A quote opens a quoted word only at the word's start; inside a bare word it is an ordinary
  // character. A closing quote ends the word even with no blank after it, so "ab"cd gives the two
  // words ab and cd.
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Blanks at the end of the line lead here; going on would push an empty last word and upset
    // the word counts that Run matches on.
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    // An empty pair of quotes is pushed as an empty word, which lets a script type or expect an
    // empty text.
    out.push_back(word);
  }
  return true;
}

// A refused press as a player meets it: nothing shown there, or a control that does not answer;
// the toolkit's own reason follows.
std::string RefusedPress(const std::string& path, UiRefusalReason reason) {
  std::string said;
  switch (reason) {
    case UiRefusalReason::Inactive:
    case UiRefusalReason::CanvasDisabled:
      said = path + " is hidden";
      break;
    case UiRefusalReason::Disabled:
    case UiRefusalReason::NotInteractable:
    case UiRefusalReason::GroupNotInteractable:
    case UiRefusalReason::GroupBlocksNoRaycasts:
      said = path + " is not interactable";
      break;
    default:
      // Reasons outside the two groups above get no summary of their own, so the toolkit's
      // description carries the whole message.
      return "the press on " + path + " was refused: " + UiGate::Describe(reason);
  }
  return said + " (" + UiGate::Describe(reason) + ")";
}

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
  // Gives an empty stack something visible in the output, where a blank would look like a missing
  // name.
  return s.empty() ? "(empty)" : s;
}

bool ParseSeconds(const std::string& text, float& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The test is written as !(v >= 0) so that "nan" is refused along with negatives, and the upper
  // bound refuses "inf". The pointer tests refuse text with no number and text with a tail, such
  // as "5s"; `out` is then left as it was.
  if (end == text.c_str() || *end != '\0' || !(v >= 0) || v > 3600) return false;
  out = static_cast<float>(v);
  return true;
}

// A picture's name stays a plain file name inside the picture folder: letters, digits, '-', '_'
// and '.', not starting with a dot, at most 100 characters; ".png" is added when missing.
bool PictureName(const std::string& name, std::string& file) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name) {
    bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  const std::string suffix = ".png";
  // The size test comes first because the subtraction is unsigned and would wrap on a name shorter
  // than the suffix. The match is case-sensitive: "shot" becomes "shot.png" and "shot.PNG" becomes
  // "shot.PNG.png".
  bool hasSuffix = name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
  file = hasSuffix ? name : name + suffix;
  return true;
}

bool ParseWhole(const std::string& text, int64_t& out) {
  // Eighteen characters hold at most 999999999999999999, which fits in 64 bits, so strtoll cannot
  // overflow and no errno check is needed.
  if (text.empty() || text.size() > 18) return false;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // This also refuses text without digits: for "-" strtoll converts nothing and leaves `end` at
  // the start, on the minus sign.
  if (*end != '\0') return false;
  out = v;
  return true;
}

// A control's value as `set` writes it: "true" is "on", and numbers match to four decimals.
bool SameValue(const std::string& have, const std::string& want) {
  // Only the script's side is translated; `have` is expected to say "on" or "off" already.
  const std::string w = want == "true" ? "on" : want == "false" ? "off" : want;
  if (have == w) return true;
  char *endHave = nullptr, *endWant = nullptr;
  const double a = std::strtod(have.c_str(), &endHave), b = std::strtod(w.c_str(), &endWant);
  // Both texts must be numbers to their last character. "0.50004" matches "0.5", being 0.00004
  // apart, while "on" never matches "1". The empty tests matter because an empty text would
  // otherwise parse as 0 and match "0".
  return !have.empty() && !w.empty() && *endHave == '\0' && *endWant == '\0' && std::fabs(a - b) < 1e-4;
}

// Run asks this before AccountMismatch, where an unknown name would leave the compared number at 0
// and could pass by chance.
bool AccountValue(const std::string& what) {
  for (const char* known : {"gold", "cash", "level", "exp", "energy", "tutorial-step", "weapon", "turret"})
    if (what == known) return true;
  return false;
}

// Checks the account the menus hold (the data manager's, or the on-device database's offline):
// "" when it holds, else what it shows instead.
std::string AccountMismatch(MenuDriver& d, const std::string& what, int64_t value) {
  auto answer = d.Router().SocketI->GetAccount ? d.Router().SocketI->GetAccount->Call() : nullptr;
  if (!answer || !answer->Data || !answer->Data->AccountInfo) return "the menus hold no account";
  const auto& account = *answer->Data;
  // For a weapon or turret `value` is an item id to look for among the owned ones; for the other
  // names it is the exact amount expected.
  if (what != "weapon" && what != "turret") {
    const auto& info = *account.AccountInfo;
    int64_t have = 0;
    if (what == "gold") have = info.Gold;
    if (what == "cash") have = info.Cash;
    if (what == "level") have = info.Level;
    if (what == "exp") have = info.Exp;
    if (what == "tutorial-step") have = info.TutStep;
    if (what == "energy") {
      // The energy the top bar shows: the data manager's record of it.
      auto energy = d.Router().SocketI->GetEnergy ? d.Router().SocketI->GetEnergy->Call(false) : nullptr;
      if (!energy || !energy->Data) return "the menus hold no energy record";
      have = energy->Data->Amount;
    }
    return have == value ? ""
                         : "the account has " + std::to_string(have) + " " + what + ", not " + std::to_string(value);
  }
  // A null list or null entries count as not owned, so the check fails with a message instead of
  // dereferencing them.
  bool owned = false;
  if (what == "weapon" && account.WeaponInfos)
    for (const auto& w : *account.WeaponInfos) owned = owned || (w && w->WeaponID == value);
  if (what == "turret" && account.TurretInfos)
    for (const auto& t : *account.TurretInfos) owned = owned || (t && t->TurretID == value);
  return owned ? "" : "the account does not own " + what + " " + std::to_string(value);
}

bool ItemLevelValue(const std::string& what) {
  return what == "weapon-level" || what == "turret-level" || what == "supporter-level";
}

// Checks the level the account stores for an owned weapon, turret or supporter (a timed step
// stores the level it reaches): "" when it holds, else what it shows instead.
std::string ItemLevelMismatch(MenuDriver& d, const std::string& what, int32_t id, int64_t value) {
  auto answer = d.Router().SocketI->GetAccount ? d.Router().SocketI->GetAccount->Call() : nullptr;
  if (!answer || !answer->Data) return "the menus hold no account";
  const auto& account = *answer->Data;
  // Left empty until the id is found, which tells an item that is not owned from one stored at
  // level 0. If an id occurs twice, the later entry's level counts.
  std::optional<int64_t> have;
  if (what == "weapon-level" && account.WeaponInfos)
    for (const auto& w : *account.WeaponInfos)
      if (w && w->WeaponID == id) have = w->Level;
  if (what == "turret-level" && account.TurretInfos)
    for (const auto& t : *account.TurretInfos)
      if (t && t->TurretID == id) have = t->Level;
  if (what == "supporter-level" && account.SupporterInfos)
    for (const auto& s : *account.SupporterInfos)
      if (s && s->Id == id) have = s->Level;
  // Cuts the name at its dash: "weapon-level" with id 7 reads "weapon 7" in the messages.
  const std::string item = what.substr(0, what.find('-')) + " " + std::to_string(id);
  if (!have) return "the account does not own " + item;
  return *have == value ? "" : item + " is at level " + std::to_string(*have) + ", not " + std::to_string(value);
}

// One line of at most MenuScript::kMaxLineBytes into `line`, without its end: false at the end of
// the stream or on a line too long (`tooLong` then set).
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reads from the buffer byte by byte, so an overlong line is stopped at the limit instead of
  // being held in memory whole first.
  std::streambuf* buffer = in.rdbuf();
  if (!buffer || !in.good()) return false;
  bool any = false;
  for (;;) {
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Taking bytes straight from the buffer does not touch the stream's state, so the end is
      // recorded by hand; the next call then stops at the good() test.
      in.setstate(std::ios::eofbit);
      // A last line without a line break still counts as a line; with nothing read since the
      // previous break, the script is over.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Tested after the line break, so a line of exactly the limit is accepted and one byte more is
    // refused.
    if (line.size() >= MenuScript::kMaxLineBytes) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

// Lines run as they are read, so those before a malformed line have already acted on the menus
// when kBadScript comes back, and that result replaces any earlier failure. `battles` may be null;
// a map loading layer is then left to the script.
int MenuScript::Run(std::istream& script, std::ostream& out, MenuDriver& d, const std::string& pictures,
                    Battles* battles) {
  int status = kPassed;
  std::string line;
  int number = 0;
  bool tooLong = false;
  for (;;) {
    bool read = false;
    try {
      read = ReadLine(script, line, tooLong);
    } catch (const std::exception& e) {
      // The line being read is not counted yet, hence the + 1 here and in the other messages about
      // reading.
      out << "line " << number + 1 << ": the script could not be read: " << e.what() << "\n";
      return kBadScript;
    }
    if (tooLong) {
      out << "line " << number + 1 << ": longer than " << kMaxLineBytes << " bytes\n";
      return kBadScript;
    }
    if (!read) break;
    ++number;
    std::vector<std::string> w;
    if (!Words(line, w)) {
      out << "line " << number << ": an unclosed quote\n";
      return kBadScript;
    }
    // Blank and comment lines are counted but neither run nor echoed. When the first word is an
    // empty quoted one, w[0][0] is the terminating null, so the line goes on and is refused as no
    // script line.
    if (w.empty() || w[0][0] == '#') continue;
    const std::string& verb = w[0];
    std::string note;
    const size_t n = w.size();
    // Returns the exit status so that a branch can leave Run in one statement; the line is then
    // not echoed with a stack.
    auto bad = [&](const char* why) {
      out << "line " << number << ": " << why << ": " << line << "\n";
      return kBadScript;
    };
    // Leaves Run going, so one run can report several failures. Nothing sets the status back to
    // kPassed, and the message prints ahead of the line's echo.
    auto fail = [&](const std::string& why) {
      out << "line " << number << ": FAILED: " << why << "\n";
      status = kFailed;
    };
    try {
      if (verb == "command" && n >= 2) {
        // The vector selects the driver's text overload: it matches the typed template equally
        // well, and a non-template function wins such a tie.
        d.Command(w[1], std::vector<std::string>(w.begin() + 2, w.end()));
      } else if (verb == "show" && n == 2) {
        const RouteSpec* route = nullptr;
        for (const RouteSpec* r : MenuRoutes::All())
          if (r && r->name && w[1] == r->name) route = r;
        // A misspelt route is a mistake in the script, not a failed expectation, so it ends the
        // run.
        if (!route) return bad("no screen route of that name");
        d.Router().Show(*route);
      } else if (verb == "publish" && n >= 3) {
        d.Publish(w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
      } else if (verb == "press" && n == 2) {
        if (!d.Press(w[1])) fail(RefusedPress(w[1], d.LastRefusal()));
      } else if (verb == "type" && n == 3) {
        if (!d.Type(w[1], w[2])) fail("typing into " + w[1] + " was refused");
      } else if (verb == "set" && n == 3) {
        if (!d.Set(w[1], w[2])) fail("setting " + w[1] + " was refused");
      } else if (verb == "expect-value" && n == 3) {
        const std::string have = d.Value(w[1]);
        if (!SameValue(have, w[2])) fail(w[1] + " is " + have + ", not " + w[2]);
      } else if (verb == "back" && n == 1) {
        d.Back();
      } else if (verb == "wait" && n == 2) {
        float seconds = 0;
        if (!ParseSeconds(w[1], seconds)) return bad("wait needs seconds from 0 to 3600");
        d.Advance(seconds);
      } else if (verb == "settle" && n == 1) {
        d.Settle();
      } else if (verb == "expect-text" && n == 3) {
        Str text = d.Text(w[1]);
        if (text != Str(w[2])) fail(w[1] + " shows \"" + text.ValueOr("(nothing)") + "\", not \"" + w[2] + "\"");
      } else if (verb == "await-hub" && n == 1) {
        // The hub's connection and its answers come in real time, not on the frame clock: the
        // menus run on, paced, until they are in or the wait gives up.
        const auto until = std::chrono::steady_clock::now() + kAwaitLimit;
        // Fetched once, before the loop: a hub that appears later is not noticed, and the shared
        // pointer keeps this one alive while the menus run.
        std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
        while (hub && !hub->ConnectedAndAnswered() && std::chrono::steady_clock::now() < until) {
          // Each pass sleeps at least 5 ms and asks for 1 ms of game time, so a full 20 s wait is
          // at most about 4000 passes and about 4 s on the frame clock.
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          d.Advance(1e-3f);  // one frame
        }
        if (!hub)
          fail("there is no realtime hub: only an online run has one");
        else if (!hub->ConnectedAndAnswered())
          fail("the realtime hub was not connected with every call answered after " +
               std::to_string(kAwaitLimit.count()) + " s");
      } else if (verb == "expect-hidden" && n == 2) {
        // The control has to exist, so a mistyped path fails instead of passing as hidden.
        if (!d.Find(w[1]))
          fail("nothing at '" + w[1] + "'");
        else if (d.Visible(w[1]))
          fail(w[1] + " is shown");
      } else if (verb == "expect-top" && n == 2) {
        if (d.Top() != w[1]) fail("the top layer is " + (d.Top().empty() ? "none" : d.Top()) + ", not " + w[1]);
      } else if (verb == "expect-stack") {
        // Names go bottom to top and must match the whole stack; with no names, the line expects
        // an empty stack.
        std::vector<std::string> want(w.begin() + 1, w.end());
        if (d.StackNames() != want) fail("the stack is " + Joined(d.StackNames()) + ", not " + Joined(want));
      } else if (verb == "expect-account" && n == 4 && w[1] == "stars") {
        int64_t stage = 0, value = 0;
        // The range is checked before the id is narrowed to 32 bits; otherwise 4294967297 would
        // wrap and ask about stage 1.
        if (!ParseWhole(w[2], stage) || !ParseWhole(w[3], value) || stage < 0 || stage > INT32_MAX)
          return bad("expect-account stars needs a stage id and a whole number");
        const int32_t have = C_DataManager::GetCurrentShoreHoldStar(static_cast<int32_t>(stage));
        if (have != value)
          fail("stage " + w[2] + " has " + std::to_string(have) + " stars, not " + std::to_string(value));
      } else if (verb == "expect-account" && n == 4 && ItemLevelValue(w[1])) {
        int64_t id = 0, value = 0;
        if (!ParseWhole(w[2], id) || !ParseWhole(w[3], value) || id < 0 || id > INT32_MAX)
          return bad(
              "expect-account weapon-level, turret-level or supporter-level needs an item id and a whole number");
        std::string why = ItemLevelMismatch(d, w[1], static_cast<int32_t>(id), value);
        if (!why.empty()) fail(why);
      } else if (verb == "expect-account" && n == 3) {
        int64_t value = 0;
        const std::string& what = w[1];
        // "stars" or an item level given with too few words also lands here, is not a known name,
        // and gets the full usage message.
        if (!AccountValue(what) || !ParseWhole(w[2], value))
          return bad(
              "expect-account needs gold, cash, level, exp, energy, tutorial-step, weapon or turret and a whole "
              "number, or stars, a stage id and a whole number, or weapon-level, turret-level or "
              "supporter-level, an item id and a whole number");
        std::string why = AccountMismatch(d, what, value);
        if (!why.empty()) fail(why);
      } else if (verb == "ads") {
        // The verb is matched without a word count, so that a wrong count gets this message rather
        // than the general one.
        if (n != 3 || w[1] != "rewarded" || (w[2] != "available" && w[2] != "none"))
          return bad("ads needs rewarded available or rewarded none");
        Ref<AdmobManager> ads = AdmobManager::Instance();
        auto scripted = ads ? std::dynamic_pointer_cast<ScriptedAdService>(ads->service) : nullptr;
        if (!scripted)
          fail("the menus have no scripted ad service");
        else
          scripted->SetRewardedAvailable(w[2] == "available");
      } else if (verb == "snap" && n == 2) {
        std::string file;
        if (!PictureName(w[1], file)) return bad("snap needs a plain file name (letters, digits, - _ .)");
        const std::string path = (std::filesystem::path(pictures) / file).string();
        try {
          UiSnapshot::WritePng(path);
          // Set only once the picture is written, so the output never names a file whose writing
          // failed.
          note = "    picture: " + path + "\n";
        } catch (const IOError& e) {
          fail(e.what());
        }
      } else if ((verb == "check-layout" || verb == "list-layout") && n == 1) {
        // The screen on top, read as a player would: every finding is a line; check-layout fails
        // on any, list-layout only lists them (for screens whose layout is still owed).
        const std::string top = d.Top();
        Ref<E_VMF_UI_Layer> layer = d.LayerNamed(top);
        if (!layer) {
          fail("no screen is open to check");
        } else {
          const std::vector<std::string> findings = LayoutCheck::Run(*layer->GetGameObject(), top);
          // Findings are gathered in the note, which prints after the stack; that is why the
          // failure message speaks of findings below.
          for (const std::string& f : findings) note += "    layout: " + f + "\n";
          if (findings.empty()) note += "    layout: " + top + " is legible\n";
          if (!findings.empty() && verb == "check-layout")
            fail(top + " is not legible (" + std::to_string(findings.size()) + " findings below)");
        }
      } else {
        // Reached by a known verb with the wrong number of words as well, such as "press" without
        // a path.
        return bad("not a script line");
      }
    } catch (const ArgumentError& e) {
      // A wrong name, path or argument reported by the driver fails this line only. An exception
      // of an unrelated type leaves Run.
      fail(e.what());
    }
    // Looked at after every line that ran, failed ones included, since any of them may have
    // brought up the map loading. The line is echoed before the battle so that the battle's own
    // output falls beneath it, and again afterwards with the stack the battle left.
    if (battles && d.Layer<E_LLoadingMap>()) {
      out << "[" << number << "] " << line << "\n    the map loading opened: the battle plays\n";
      const std::string why = battles->Play(d, out);
      if (!why.empty()) fail("the battle did not play: " + why);
    }
    out << "[" << number << "] " << line << "\n    stack: " << Joined(d.StackNames()) << "\n" << note;
  }
  // ReadLine returns false both at the end and on a broken stream; this tells them apart, so a
  // broken one is not reported as a pass.
  if (script.bad()) {
    out << "line " << number + 1 << ": the script could not be read\n";
    return kBadScript;
  }
  return status;
}
