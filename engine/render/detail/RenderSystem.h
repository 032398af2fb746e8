#pragma once
// Screen, cameras, renderers, particle systems, shaders and scene settings of the running engine
// (internals).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/detail/SequencedList.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleCollision.h"
#include "engine/render/Render.h"

class Camera;
class Renderer;
class ParticleSystem;
class Shader;

// The flight of a particle system with collisions: its module, its particles and the strikes of the
// last render step.
struct ParticleFlight {
  struct Particle {
    Vector3 position, velocity;
    double age = 0;
  };
  ParticleCollision::Module module;
  std::vector<Particle> particles;
  double emitCarry = 0;
  std::vector<ParticleCollisionEvent> strikes;
  // The struck objects, in first-struck order.
  std::vector<Ref<GameObject>> struck;
};

struct RenderSystem {
  int screenWidth = 1920, screenHeight = 1080;
  bool fullScreen = true;
  float dpi = 326;
  SequencedList<Camera> cameras;
  SequencedList<Renderer> renderers;
  // The visibility pass's world box of each listed renderer, with the transform chain's version
  // and the local box it came from: most renderers stand still, and the box stays the same while
  // nothing up the chain was written and the local box is as it was.
  struct KeptBounds {
    uint64_t stamp = 0;
    Bounds local, world;
  };
  std::unordered_map<const Renderer*, KeptBounds> keptBounds;
  // What each camera sees, for the visibility pass: kept from frame to frame for its storage.
  struct CullView {
    std::array<Plane, 6> planes;
    int mask;
    Vector3 position;
    std::array<float, 32> cull;
  };
  std::vector<CullView> cullViews;
  SequencedList<ParticleSystem> particles;
  std::map<const ParticleSystem*, ParticleFlight> flights;
  int64_t nextSeq = 0;
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  bool fog = false;
  Color fogColor = Color::Gray(), ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
  std::vector<LightmapData> lightmaps;
  LightmapsMode lightmapsMode = LightmapsMode::CombinedDirectional;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  std::vector<Rect> cutouts;
};

struct EngineState;

namespace engine_detail {
RenderSystem& Renders(EngineState& s);
// Particle clocks and the renderers' visibility pass.
void StepRender(EngineState& s, RenderSystem& sys);
}  // namespace engine_detail
