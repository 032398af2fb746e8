#pragma once
// Per-engine state of the UI toolkit (engine internals).
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class Graphic;
class ICanvasRaycastFilter;
class Transform;
class UiCamera;
class BaseRaycaster;
class EventSystem;
class FontFace;
class LayoutGroup;
class ContentSizeFitter;
class UiBehaviour;
class VirtualJoystick;
struct EngineState;
enum class UiRefusalReason : uint8_t;

// Folds layout inputs into one value. Each step (xor, then multiply by an odd number) is a
// bijection of the value so far, so a change to any single input always gives a new value.
struct UiSignature {
  uint64_t value = 0xcbf29ce484222325ull;
  UiSignature& Add(uint64_t v) {
    value = (value ^ v) * 0x100000001b3ull;
    return *this;
  }
  UiSignature& Add(float v) { return Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  UiSignature& Add(Vector2 v) { return Add(v.x).Add(v.y); }
  UiSignature& Add(Vector3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  UiSignature& Add(Quaternion q) { return Add(q.x).Add(q.y).Add(q.z).Add(q.w); }
  UiSignature& Add(int v) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
  UiSignature& Add(bool v) { return Add(static_cast<uint64_t>(v ? 1 : 2)); }
  UiSignature& Add(const void* p) { return Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
};

// Where the draw-order walk stands: the transform reached, the newest change stamp on the path
// from the scene root down to it, and the canvas groups' blocking there. The world pose is worked
// out only when a graphic below needs it, from the nearest ancestor that has it, with the same
// steps as Transform's own (parent rotation times local, normalised; parent matrix times local),
// so it holds the values asking the transform would give.
struct UiWalkPose {
  UiWalkPose(const Transform* t, const UiWalkPose* above, uint64_t newestStamp, bool groupBlocks)
      : at(t), parent(above), newest(newestStamp), blocks(groupBlocks) {}
  const Transform* at;
  const UiWalkPose* parent;  // null at the walk's start
  uint64_t newest;
  bool blocks;
  mutable bool known = false;
  mutable Quaternion rotation;
  mutable Matrix4x4 world;
  void Ensure() const;
};

// What a canvas's layout was last built from, beyond its rects and its tree: a component whose
// settings (public fields) it read, with their signature then. A component that is gone counts
// as a change.
struct UiWatch {
  const UiBehaviour* item;
  std::weak_ptr<const void> alive;
  uint64_t signature;
  bool order = false;  // its settings decide draw order or hit tests, not only sizes
};

// Layout is rebuilt per root canvas (with the canvases nested in it): a root is dirty once any of
// its layout inputs changes, and the frame's layout step rebuilds only dirty roots. Inputs and
// how they mark:
// - rects: every write to a rect transform's pose, parent or sibling place, and a child leaving
//   it (rect transforms hear of these), and its activation; a write that changes no value marks
//   nothing;
// - components: a toolkit component enabled, disabled, added or destroyed;
// - settings held in public fields (layout group and element values, text and image settings read
//   by a layout, canvas, scaler and group settings) and a root's world pose and camera: compared
//   by signature at the start of each layout step;
// - the display size: every root.
// Draw order, canvas-group blocking and raycast filters change only with the tree, activation,
// components and the canvas and group settings: while only poses and rects moved, a rebuild lays
// out and reworks the hit rectangles of the graphics whose path moved, keeping the order.
// Draw order is kept per pass (a root canvas, or a nested one that sorts on its own, with the
// nested canvases that share its sorting), and a change that can reorder marks only the passes it
// reaches: a change at a transform marks the pass holding it; a new parent, or a canvas group
// joining, leaving or changing, marks the passes of every canvas below as well; a canvas joining,
// leaving or taking up or giving up sorting on its own marks the pass around it too. A rebuild
// walks only the marked passes; the others keep their depths and pick order, which are what a
// walk would give them again. Root canvas settings and raycast filters still mark every pass.
// Groups, fitters and graphics outside every canvas form one more unit of their own.
struct UiSystem {
  Vector2 display{1920, 1080};
  // Registries in registration order.
  std::vector<Canvas*> canvases;
  std::unordered_map<const Transform*, Canvas*> canvasAt;  // the first canvas on each transform
  std::vector<CanvasGroup*> groups;
  std::vector<std::pair<const Component*, const ICanvasRaycastFilter*>> filters;
  std::unordered_set<const Component*> attached;  // enabled graphics on active objects
  std::vector<Graphic*> orphans;                  // attached graphics with no canvas above yet
  std::vector<BaseRaycaster*> raycasters;
  std::vector<EventSystem*> eventSystems;  // enabled ones; the last is current
  std::vector<LayoutGroup*> layoutGroups;
  std::vector<ContentSizeFitter*> fitters;
  int registrations = 0;
  // The sticks with a fire button that a finger holds.
  std::vector<const VirtualJoystick*> heldFireSticks;
  // The face texts are measured with; none: the fixed text model.
  std::shared_ptr<const FontFace> textFace;

  struct Refusal {
    std::string object;
    UiRefusalReason reason;
    int frame;
  };
  std::vector<Refusal> refusals;

  // The loose unit: groups, fitters and graphics outside every canvas.
  bool looseDirty = true;
  std::vector<UiWatch> looseWatched;

  // Moves on whenever a canvas joins or leaves the registry: with the transforms' parent changes,
  // it says whether a canvas found above a transform before is still the one found.
  uint64_t canvasEpoch = 0;
  // Moves on whenever a layout group, fitter or canvas group joins or leaves its registry.
  uint64_t partsEpoch = 0;
  // The canvas on `t`'s object, or null (registry lookups, no casts).
  Canvas* CanvasOn(const Transform* t) const;
  // The outermost canvas at or above `t`, or null.
  Canvas* TopCanvas(const Transform* t);
  // The nearest canvas at or above `t`.
  Canvas* NearestCanvas(const Transform* t) const;
  // Something at `t` changed: its root canvas (or the loose unit) needs a rebuild; when `t` lies
  // outside every canvas, so do the roots below it.
  void MarkDirty(const Transform* t) { Mark(t, true); }
  // A pose or rect at `t` changed, nothing else: layout again, draw order stands.
  void MarkMoved(const Transform* t) { Mark(t, false); }
  // Something at `t` changed that reaches everything below it (a new parent, a canvas group): the
  // passes of the canvases below are marked too.
  void MarkSubtree(const Transform* t);
  void MarkAllDirty();
  // Called by layout code for every component whose settings it reads (`order`: they decide draw
  // order or hit tests).
  void Watch(const UiBehaviour* b, bool order = false);
  // Layout groups and fitters, then canvas rects, graphic depths and hit caches: of the dirty
  // roots only, or of all of them.
  void RebuildLayout();
  void RebuildAll();
  // Whether the unit that lays out `t` (its root canvas, or the loose unit) has a layout step
  // owed: something marked it, or a setting its last layout read has changed since.
  bool LayoutPending(const Transform* t);
  // Roots whose kept hit rectangles may lag behind their poses: a rebuild that only moved things
  // leaves the rectangles to the first hit test that reads them, since most frames test no point.
  // The first hit test works out those of every owed root, so the tests after it find none owed.
  std::vector<Canvas*> rectanglesOwed;
  // Roots owed in every engine: a hit test asks for its engine's UI state only while one is.
  static inline std::atomic<size_t> owedAnywhere{0};
  UiSystem() = default;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  ~UiSystem() { owedAnywhere -= rectanglesOwed.size(); }
  void OweRectangles(Canvas& root);
  // A root whose rectangles were all worked out, or that is gone.
  void ForgetRectangles(const Canvas* root);
  // Works the owed rectangles out from the poses as they stand now.
  void SettleRectangles();

 private:
  void Rebuild();
  void Mark(const Transform* t, bool order);
  // Whether a watched setting changed (or its part is gone).
  bool Changed(const std::vector<UiWatch>& watched) const;
  // A root's watched settings: a changed group in the unit marks the passes below it, any other
  // setting that decides order marks every pass of the root.
  void CheckWatched(Canvas& root);
  // A canvas that joined, or took up or gave up sorting on its own since the last look, marks its
  // own pass and the one around it.
  void CheckSorting(Canvas& c);
  // The canvas whose pass draws `c`'s graphics: the nearest at or above it that is a root or sorts
  // on its own.
  Canvas* PassHead(Canvas* c) const;
  void Rehome(Canvas& c);
  void RebuildUnit(Canvas* root);
  void Layout(const std::vector<LayoutGroup*>& groups, const std::vector<ContentSizeFitter*>& fits);
  // What a root's last drive of its rect read, and whether that drive wrote nothing: a drive from
  // the same reads finds the rect where it puts it, so it would write nothing again. Kept for
  // roots laid out as overlays (a camera's reading has no stamp to compare).
  struct RootDrive {
    struct Reads {
      const Transform* rect = nullptr;
      uint64_t tree = 0, canvasEpoch = 0, chain = 0;
      uint32_t display[2] = {0, 0};
      const CanvasScaler* scaler = nullptr;
      bool scalerOn = false;
      uint8_t scaleMode = 0, renderMode = 0;
      uint32_t scaling[4] = {0, 0, 0, 0};  // reference resolution, match, constant factor (bits)
      bool operator==(const Reads&) const = default;
    } reads;
    bool still = false;
    // The activity count when `reads.scaler` was looked up: while it stands, the root (active, as
    // a drive needs) holds the components it held, since a component added to an active object
    // is woken at once and one taken away is destroyed, and both move the count on.
    uint64_t lookedUp = 0;
    bool looked = false;
  };
  // The root's rect placed and sized for the display, unless `drive` says that changes nothing:
  // true then (no code ran, and `drive.reads.scaler` is the root's scaler as it stands).
  bool DriveRoot(Canvas& root, RootDrive& drive);
  // True when nothing ran but the drive's look-up (the scaler it found stands).
  bool RebuildCanvases(Canvas& root, const std::vector<Canvas*>& members, RootDrive& drive);
  // A unit's watches after its layout ran nothing: its members (the root's deciding order), the
  // root's scaler, its groups. When the last recording holds exactly those, in that order, and
  // all alive, recording them again would give the same list: it is taken over as it stands.
  bool TakeLastWatched(const Canvas& root, const std::vector<Canvas*>& members, const CanvasScaler* scaler,
                       const std::vector<CanvasGroup*>& groups);
  // The blocking of the enabled canvas groups on one object: all of them block, and whether one
  // stops the parents from counting.
  struct GroupMark {
    bool blocks = true;
    bool ignoreParents = false;
  };
  void DrawOrder(const UiWalkPose& at, const UiCamera* camera, std::vector<Graphic*>& out);
  // Depths and pick order of the passes headed by `heads` (null: every pass of the members).
  void OrderPasses(Canvas& root, const std::vector<Canvas*>& members, const std::vector<Canvas*>* heads);
  // Draw order kept: reworks the hit rectangles of the drawn graphics whose path moved since.
  void RefreshRectangles(const std::vector<Canvas*>& members, const UiCamera* camera);
  // The parent-change count and canvas epoch the orphans last looked for a canvas at: a search
  // that found none then (or when the graphic was attached) finds none while both stand still.
  uint64_t orphansTree_ = 0, orphansEpoch_ = 0;
  bool orphansSearched_ = false;
  // The unit being rebuilt: its own marks are dropped (the rebuild covers them).
  const Transform* rebuildingRoot_ = nullptr;
  bool rebuildingLoose_ = false;
  bool rebuildChanged_ = false;
  bool rebuildOrder_ = false;  // the rebuild itself changed something that decides draw order
  std::vector<UiWatch>* recording_ = nullptr;
  // What the unit being rebuilt watched last time, in the order it was watched: a rebuild mostly
  // watches the same items in the same order, and takes over the references it still holds.
  std::vector<UiWatch> lastWatched_;
  size_t lastWatchedAt_ = 0;
  uint32_t watchEpoch_ = 0;
  std::unordered_map<const Transform*, GroupMark> groupsAt_;  // filled per canvas rebuild
  // The outermost (and nearest) canvases found above transforms, one slot per transform address:
  // the battle screen writes the same few dozen rects every frame (markers, arrows, the
  // crosshair's arms), and a look-up whose answer is kept is one probe instead of a walk up with a
  // registry look-up at each step. Marks also come in runs over one subtree (a screen switched
  // off marks each of its objects), so a walk keeps the answer for the transform's parent too.
  // An answer holds while no transform changed parent and no canvas joined or left.
  struct TopFound {
    const Transform* at = nullptr;
    uint64_t tree = 0, epoch = 0;
    Canvas* top = nullptr;
    Canvas* nearest = nullptr;
  };
  static constexpr size_t kTopFoundSlots = 256;
  static size_t TopFoundSlot(const Transform* t) {
    const auto a = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
    return static_cast<size_t>((a ^ (a >> 9)) >> 4) & (kTopFoundSlots - 1);
  }
  std::unique_ptr<TopFound[]> topFound_ = std::make_unique<TopFound[]>(kTopFoundSlots);
  Canvas* TopCanvas(const Transform* t, Canvas** nearest);
  std::vector<Canvas*> dirtyHeads_;  // scratch of a rebuild
  std::vector<Canvas*> roots_;       // scratch of a layout step
  // The registered parts that belong to a unit (a root canvas, or null for the loose unit), in
  // registration order, destroyed ones included: which parts a canvas's unit holds changes only
  // with the tree and the registries, while most rebuilds come from poses and rects moving, so
  // they are kept until one of those moves on.
  struct UnitParts {
    uint64_t tree = 0, canvasEpoch = 0, partsEpoch = 0;
    bool known = false;
    std::vector<LayoutGroup*> layouts;
    std::vector<ContentSizeFitter*> fits;
    std::vector<Canvas*> members;
    std::vector<CanvasGroup*> groups;  // in the unit or above its root
    mutable RootDrive drive;
  };
  std::unordered_map<const Canvas*, UnitParts> unitParts_;
  const UnitParts& PartsOf(Canvas* root);
  // The same again, given what an earlier call in this rebuild answered.
  const UnitParts& PartsAgain(Canvas* root, const UnitParts& had);
  // A unit's live parts while it is rebuilt.
  struct UnitScratch {
    std::vector<LayoutGroup*> layouts;
    std::vector<ContentSizeFitter*> fits;
    std::vector<Canvas*> members;
    std::vector<CanvasGroup*> groups;
  };
  UnitScratch scratch_;
};

namespace engine_detail {
UiSystem& Ui(EngineState& s);
UiSystem& CurrentUi();
// Null while no engine runs (objects torn down with it).
UiSystem* TryCurrentUi();
// Works out the running engine's owed hit rectangles before a hit test (one load while no root
// anywhere is owed).
void SettleOwedRectangles();
// Frame steps: pointer input right after the clocks, layout after LateUpdate.
void UiDispatchPointers(EngineState& s);
void UiLayoutStep(EngineState& s);
}  // namespace engine_detail
