// Where the tutorial's pointers sit: the stored button positions and the mirroring that keeps a
// pointer and its text turned towards the button and on screen.
#include <limits>
#include <string>

#include "battle/hud/UIControl.h"
#include "battle/hud/UITutorial.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"

namespace {

// Lets a box stay open on a side: the strict comparisons in Applies hold against it for every
// finite coordinate.
constexpr float kInf = std::numeric_limits<float>::infinity();

// One mirroring rule: it applies with left-hand controls (leftHand) or when the position lies
// strictly inside the open box; a later rule that applies overrides an earlier one.
struct MirrorRule {
  // When true, the four bounds are not read at all.
  bool leftHand;
  float xLo, xHi, yLo, yHi;
  Vector2 pointer, text;
};

// Stands first in each table, so the left-hand scales are only a default that a matching box
// replaces.
constexpr MirrorRule kLeft(Vector2 pointer, Vector2 text) { return {true, -kInf, kInf, -kInf, kInf, pointer, text}; }
constexpr MirrorRule kBox(float xLo, float xHi, float yLo, float yHi, Vector2 pointer, Vector2 text) {
  return {false, xLo, xHi, yLo, yHi, pointer, text};
}

constexpr Vector2 P(float x, float y) { return Vector2(x, y); }

// Positions between the boxes match none: (-1000, 100) fits no row, while (-1450, 250) fits only
// the first box and gives (-1, -1) for both scales. Bounds are strict, so x = -1400 belongs to
// neither neighbour.
const MirrorRule kAimRules[] = {
    kLeft(P(1, 1), P(1, 1)),
    kBox(-kInf, -1400, 200, kInf, P(-1, -1), P(-1, -1)),
    kBox(-500, kInf, 200, kInf, P(1, -1), P(1, -1)),
    kBox(-kInf, -1400, -kInf, -200, P(-1, 1), P(-1, 1)),
    kBox(-500, kInf, -kInf, -200, P(1, 1), P(1, 1)),
    kBox(-kInf, -1400, -200, 200, P(-1, 1), P(-1, 1)),
    kBox(-200, kInf, -200, 200, P(1, 1), P(1, 1)),
    kBox(-1400, -500, 300, kInf, P(-1, -1), P(-1, -1)),
};

// In each row here and in the rocket table the text scale is the pointer scale with both signs
// swapped; keep the two in step when changing a row.
const MirrorRule kFireRules[] = {
    kLeft(P(1, 1), P(-1, -1)),
    kBox(-kInf, 500, 200, kInf, P(1, -1), P(-1, 1)),
    kBox(1500, kInf, 200, kInf, P(-1, -1), P(1, 1)),
    kBox(-kInf, 500, -kInf, -200, P(1, 1), P(-1, -1)),
    kBox(1500, kInf, -kInf, -200, P(-1, 1), P(1, -1)),
    kBox(1500, kInf, -200, 200, P(-1, 1), P(1, -1)),
    kBox(500, 1500, 300, kInf, P(-1, -1), P(1, 1)),
};

const MirrorRule kRocketRules[] = {
    kLeft(P(1, 1), P(-1, -1)),
    kBox(-kInf, 400, 700, kInf, P(1, -1), P(-1, 1)),
    kBox(1500, kInf, 700, kInf, P(-1, -1), P(1, 1)),
    kBox(-kInf, 350, -kInf, 200, P(1, 1), P(-1, -1)),
    kBox(1500, kInf, -kInf, 200, P(-1, 1), P(1, -1)),
    kBox(1500, kInf, 200, 700, P(-1, 1), P(1, -1)),
    kBox(500, 1500, 700, kInf, P(-1, -1), P(1, 1)),
};

bool Applies(const MirrorRule& rule, Vector2 at, bool leftHand) {
  if (rule.leftHand) return leftHand;
  return at.x > rule.xLo && at.x < rule.xHi && at.y > rule.yLo && at.y < rule.yHi;
}

// The stored position of the key; false when the key is absent.
bool StoredPosition(std::string_view key, Vector2& at) {
  // Without this check an absent key would read as empty text, which parses to (1, 1), and the
  // pointer would leave its template place.
  if (!PlayerPrefs::HasKey(key)) return false;
  at = UITutorial::DeserializeVector2(std::string_view(PlayerPrefs::GetString(key).ValueOr("")));
  return true;
}

}  // namespace

// One pointer's fixed data. The field is named through a member pointer, so one static row serves
// any instance; hint indexes tutObjs, text indexes TextCustomControl, and anchors counts only with
// setAnchors.
struct UITutorial::Placement {
  const char* key;
  Ref<RectTransform> UITutorial::*rect;
  int32_t hint, text;
  const MirrorRule* rules;
  size_t ruleCount;
  bool setAnchors;
  Vector2 anchors;
};

namespace {
// Takes the length from the array type, so a row added to a table is counted without a second
// edit.
template <size_t N>
constexpr size_t Count(const MirrorRule (&)[N]) {
  return N;
}
}  // namespace

Vector2 UITutorial::DeserializeVector2(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (parts.size() < 2 && i < text.size()) {
    const size_t blank = text.find(' ', i);
    const size_t end = blank == std::string_view::npos ? text.size() : blank;
    parts.push_back(text.substr(i, end - i));
    // Steps over the blank. After a last part without one, i becomes size + 1, which ends the
    // loop.
    i = end + 1;
  }
  // An empty text or a single number such as "12" ends here; in "12 34 56" the third part is never
  // read.
  if (parts.size() < 2) return Vector2(1, 1);
  return UIControl::ParseStoredPair(std::string(parts[0]) + " " + std::string(parts[1]));
}

// Runs through the whole table instead of stopping at a match, since the last rule that applies
// must win. With no match the earlier scales stay, and with no stored key nothing changes.
void UITutorial::Place(const Placement& p) {
  Vector2 at;
  Ref<RectTransform> rect = this->*p.rect;
  if (!rect || !StoredPosition(p.key, at)) return;
  // ActiveJoyStick may have left the fire pointer anchored to a corner, and the anchored position
  // counts from the anchors, so they are put back first.
  if (p.setAnchors) rect->SetAnchors(p.anchors, p.anchors);
  rect->SetAnchoredPosition(at);
  const bool leftHand = Config::GetLeftControl(true);
  for (size_t r = 0; r < p.ruleCount; ++r) {
    const MirrorRule& rule = p.rules[r];
    if (Applies(rule, at, leftHand)) Mirror(p.hint, p.text, rule.pointer, rule.text);
  }
}

void UITutorial::Mirror(int32_t hint, int32_t text, Vector2 pointer, Vector2 label) {
  auto scale = [](const std::vector<Ref<GameObject>>& objects, int32_t index, Vector2 s) {
    // The negative test comes before the cast, which would turn -1 into a huge index. A short list
    // or an empty entry is skipped.
    if (index < 0 || static_cast<size_t>(index) >= objects.size() || !objects[index]) return;
    objects[index]->GetTransform()->SetLocalScale(Vector3(s.x, s.y, 1));
  };
  scale(tutObjs, hint, pointer);
  scale(TextCustomControl, text, label);
}

const UITutorial::Placement UITutorial::kAimPlacement{"zoomPosition", &UITutorial::AimTut, 1,     0,
                                                      kAimRules,      Count(kAimRules),    false, {}};
const UITutorial::Placement UITutorial::kFirePlacement{
    "fire2ControlPosition", &UITutorial::FireTUT, 2, 1, kFireRules, Count(kFireRules), true, Vector2(0, 0.5f)};
const UITutorial::Placement UITutorial::kRocketPlacement{
    "fireRocketControlPosition", &UITutorial::FireRocketTUT, 8, 2, kRocketRules, Count(kRocketRules), false, {}};

void UITutorial::CustomControlChange() {
  Place(kAimPlacement);
  Place(kRocketPlacement);
  // Gives the fire pointer a place to keep when ActiveJoyStick finds no stored joystick position
  // and returns early.
  Place(kFirePlacement);
  const bool leftHand = Config::GetLeftControl(true);
  ActiveJoyStick(!Config::ToggleMoveableJoystick ? 2 : (leftHand ? 0 : 1));
}

// Modes other than 0, 1 and 2 do nothing. The joystick modes reuse hint 2 and text 1, the fire
// pointer's own pair.
void UITutorial::ActiveJoyStick(int32_t mode) {
  Vector2 at;
  if (mode == 2) {
    Place(kFirePlacement);
  } else if (mode == 1) {
    if (!FireTUT || !StoredPosition("joystick2Position", at)) return;
    FireTUT->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    FireTUT->SetAnchoredPosition(at);
    Mirror(2, 1, Vector2(1, 1), Vector2(-1, -1));
  } else if (mode == 0) {
    // The mode comes from the caller, so the left-hand setting is checked again before the pointer
    // moves.
    if (!FireTUT || !Config::GetLeftControl(true) || !StoredPosition("joystick1Position", at)) return;
    FireTUT->SetAnchors(Vector2(1, 0), Vector2(1, 0));
    FireTUT->SetAnchoredPosition(at);
    // The pointer turns over vertically from 300 upwards: y = 250 gives (-1, 1), y = 300 gives
    // (-1, -1), with the text scaled the opposite way.
    if (at.y < 300)
      Mirror(2, 1, Vector2(-1, 1), Vector2(1, -1));
    else
      Mirror(2, 1, Vector2(-1, -1), Vector2(1, 1));
  }
}
