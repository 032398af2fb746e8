/*
 * Streams a square grid of map tiles around the main camera and runs small scene effects: random
 * triggers, a turning object and offset paths. On each Update the camera's position becomes a tile
 * index. When the index changes, the grid shifts, the new index is stored, and LoadView starts a
 * LoadTile coroutine per slot, which fills the empty ones. The coroutines share currentIndex,
 * currentBlocks and the two caches with Update, so after an asynchronous load they must work out
 * their slot again.
 */
#include "ui/screens/maps/WorldMap.h"

#include <algorithm>

#include "base/Numeric.h"
#include "base/Random.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/RandomStream.h"

// ---- tile streaming ----

Ref<MapBuilder> MapBuilder::Instance() {
  // The search is repeated on later calls for as long as none is found.
  static Ref<MapBuilder> instance;
  if (!instance) instance = FindObjectOfType<MapBuilder>();
  return instance;
}

// Height plays no part: with Width 100, a position of x 250 and z 399 gives {2, 3}, and
// GetPositionByIndex turns that back into (200, 0, 300).
std::array<int, 2> MapBuilder::GetIndexByPosition(Vector3 position) const {
  return {TruncToInt32(position.x / Width), TruncToInt32(position.z / Width)};
}

Vector3 MapBuilder::GetPositionByIndex(int x, int z) const {
  return {Width * static_cast<float>(x), 0, Width * static_cast<float>(z)};
}

std::string MapBuilder::TileName(int x, int z) { return "Plane" + std::to_string(x) + "_" + std::to_string(z); }

void MapBuilder::Awake() {
  // A negative ViewAmount would turn into a huge size_t, so it becomes an empty grid. ViewAmount
  // must not change after this, because LoadView keeps reading it while the grid keeps its first
  // size.
  const size_t side = ViewAmount > 0 ? static_cast<size_t>(ViewAmount) : 0;
  currentBlocks.assign(side, std::vector<Ref<GameObject>>(side));
}

// Empty slots reach this as null. The tile leaves cacheBlocks before it is destroyed, so LoadTile
// can't find it there by name and put it back in a slot.
void MapBuilder::DestroyTile(const Ref<GameObject>& tile) {
  if (!tile) return;
  std::erase(cacheBlocks, tile);
  Destroy(tile);
}

void MapBuilder::Update() {
  // Nothing is streamed until a main camera exists. The index has to be set before LoadView, which
  // derives every tile from it.
  if (!CameraTranform) {
    if (Ref<Camera> main = Camera::Main()) {
      CameraTranform = main->GetTransform();
      currentIndex = GetIndexByPosition(CameraTranform->Position());
      LoadView();
    }
  }
  if (!CameraTranform) return;
  const std::array<int, 2> next = GetIndexByPosition(CameraTranform->Position());
  if (next == currentIndex) return;
  // However far the camera went, the view moves by one line per axis: the line left behind goes,
  // the others shift a slot, and the emptied line is loaded below.
  const int side = static_cast<int>(currentBlocks.size());
  auto& b = currentBlocks;
  if (side > 0) {
    const size_t last = static_cast<size_t>(side - 1);
    // Moving to a higher x drops column 0, the lowest x. With ViewAmount 3 and the camera going
    // from x 4 to 5, the columns held 3, 4, 5 and now hold 4, 5 and an empty one for 6.
    if (next[0] > currentIndex[0]) {
      for (const Ref<GameObject>& tile : b[0]) DestroyTile(tile);
      for (size_t c = 0; c < last; ++c) b[c] = b[c + 1];
      b[last].assign(b[last].size(), Ref<GameObject>());
    } else if (next[0] < currentIndex[0]) {
      for (const Ref<GameObject>& tile : b[last]) DestroyTile(tile);
      // Counts downward so that each column is copied before it is overwritten.
      for (size_t c = last; c > 0; --c) b[c] = b[c - 1];
      b[0].assign(b[0].size(), Ref<GameObject>());
    }
    // Rows run against z, so a higher z drops the last row and empties row 0, the opposite of the
    // columns.
    if (next[1] > currentIndex[1]) {
      for (std::vector<Ref<GameObject>>& column : b) {
        DestroyTile(column[last]);
        for (size_t r = last; r > 0; --r) column[r] = column[r - 1];
        column[0] = Ref<GameObject>();
      }
    } else if (next[1] < currentIndex[1]) {
      for (std::vector<Ref<GameObject>>& column : b) {
        DestroyTile(column[0]);
        for (size_t r = 0; r < last; ++r) column[r] = column[r + 1];
        column[last] = Ref<GameObject>();
      }
    }
  }
  // Stored before LoadView, since both it and the coroutines place tiles relative to the new
  // index.
  currentIndex = next;
  LoadView();
  Resources::UnloadUnusedAssets();
}

void MapBuilder::LoadView() {
  // Other view sizes load nothing at all.
  if (ViewAmount != 3 && ViewAmount != 5) return;
  const int half = ViewAmount / 2;
  // The sides first, outermost columns first, then the centre; each column from the far edge
  // (highest z) in.
  std::vector<int> columns;
  // For ViewAmount 5 the column order is 0, 1, 4, 3, 2.
  for (int c = 0; c < half; ++c) columns.push_back(c);
  for (int c = ViewAmount - 1; c > half; --c) columns.push_back(c);
  columns.push_back(half);
  for (int c : columns)
    for (int r = 0; r < ViewAmount; ++r)
      StartCoroutine(LoadTile(currentIndex[0] + c - half, currentIndex[1] + half - r, c, r));
}

// The inverse of the index arithmetic in LoadView. With ViewAmount 5 and the camera on (4, 4),
// tile (5, 6) gets column 5 - 4 + 2 = 3 and row 2 - (6 - 4) = 0. The outputs are written even when
// the result is false, so they may be used only after true.
bool MapBuilder::SlotOf(int x, int z, int& column, int& row) const {
  const int half = ViewAmount / 2;
  column = x - currentIndex[0] + half;
  row = half - (z - currentIndex[1]);
  const int side = static_cast<int>(currentBlocks.size());
  return column >= 0 && column < side && row >= 0 && row < side;
}

namespace {
Ref<GameObject> Named(const std::vector<Ref<GameObject>>& objects, const std::string& name) {
  for (const Ref<GameObject>& g : objects)
    if (g && g->Name() == name) return g;
  return Ref<GameObject>();
}
}  // namespace

// The slot must lie inside the grid. The copy goes into both currentBlocks and cacheBlocks, which
// DestroyTile and the lookup by name rely on.
void MapBuilder::Place(const Ref<GameObject>& prefab, int column, int row, int x, int z) {
  Ref<GameObject> tile = Instantiate(prefab, GetPositionByIndex(x, z), prefab->GetTransform()->Rotation());
  tile->SetName(TileName(x, z));
  currentBlocks[static_cast<size_t>(column)][static_cast<size_t>(row)] = tile;
  cacheBlocks.push_back(tile);
}

Routine MapBuilder::LoadTile(int x, int z, int column, int row) {
  // LoadView asks for every slot after each shift; this check leaves only the emptied ones to
  // load.
  if (currentBlocks[static_cast<size_t>(column)][static_cast<size_t>(row)]) co_return;
  // Past the map's edge the slot stays null; valid indices run from 0 to MaxTile - 1.
  if (x < 0 || z < 0 || x >= MaxTile || z >= MaxTile) co_return;
  const std::string name = TileName(x, z);
  // A packaged template is known by its resource path; its copies carry the tile name.
  const std::string path = "Maps/" + MapType + "/" + name;
  if (Ref<GameObject> live = Named(cacheBlocks, name)) {
    currentBlocks[static_cast<size_t>(column)][static_cast<size_t>(row)] = live;
  } else if (Ref<GameObject> prefab = Named(cachePrefabs, path)) {
    Place(prefab, column, row, x, z);
  } else {
    AssetRequestRef request = Resources::LoadAsync(path);
    // The lambda holds a bare pointer, which stays valid because the coroutine's own reference
    // outlives the wait.
    co_await WaitUntil([r = request.get()] { return r->IsDone(); });
    // A failed load leaves the slot empty, so the next LoadView tries it again.
    if (const Ref<GameObject>& loaded = request->Asset()) {
      if (std::find(cachePrefabs.begin(), cachePrefabs.end(), loaded) == cachePrefabs.end())
        cachePrefabs.push_back(loaded);
      // The camera may have changed tiles during the load: the tile goes where it belongs now, and
      // not at all once it has left the view or another load placed it first, so no copy lives on
      // outside the view and no slot is overwritten.
      if (SlotOf(x, z, column, row) && !currentBlocks[static_cast<size_t>(column)][static_cast<size_t>(row)])
        Place(loaded, column, row, x, z);
    }
  }
  // currentIndex is read after any wait, so a tile the camera has since left doesn't raise the
  // event.
  if (!firstLoadDone && currentIndex == std::array<int, 2>{x, z}) {
    firstLoadDone = true;
    OnMapLoaded.Publish();
  }
}

// ---- decorations, clouds and paths ----

void MapDeco::Start() { StartCoroutine(PlayAtRandom()); }

Routine MapDeco::PlayAtRandom() {
  // The delay is built once, so a later change to time has no effect, while randomMax is read anew
  // each round.
  const WaitForSeconds wait(time);
  for (;;) {
    co_await wait;
    const int r = RandomStream::Shared().Range(1, randomMax);
    // The upper bound of Range is excluded: randomMax 5 gives 1 to 4. Values above 10 have no
    // trigger, and such a round passes without an animation.
    if (r < 1 || r > 10 || !animator) continue;
    const int ids[] = {trigger1, trigger2, trigger3, trigger4, trigger5,
                       trigger6, trigger7, trigger8, trigger9, trigger10};
    animator->SetTrigger(ids[r - 1]);
  }
}

void RotaCloudMap6::Update() {
  const Ref<Transform>& t = GetTransform();
  // The step depends on the frame rate: 0.1 degrees a frame is 6 degrees a second at 60 frames.
  t->SetRotation(t->Rotation() * Quaternion::AngleAxis(moveSpeed, Vector3::Up()));
}

std::vector<Vector3> PathCreator::getPoints() const {
  std::vector<Vector3> points;
  points.reserve(List_Points.size());
  const Vector3 at = GetTransform()->Position();
  // Only the object's position is added; its rotation and scale don't affect the points.
  for (const Vector3& offset : List_Points) points.push_back(offset + at);
  return points;
}

void PathCreator::Initialization() {
  // A path without points neither records a position nor moves its object.
  if (List_Points.empty()) return;
  if (!originalPositionTaken_) {
    originalPosition_ = GetTransform()->Position();
    originalPositionTaken_ = true;
  }
  GetTransform()->SetPosition(originalPosition_);
}
