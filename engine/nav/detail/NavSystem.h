#pragma once
// The navigation meshes, agents, obstacles and steering vehicles of the running engine (engine
// internals). The state itself lives in the navigation sources, which keep the mesh library's
// types to themselves.
#include <memory>

struct NavWorld;

struct NavSystem {
  NavSystem();
  ~NavSystem();
  NavSystem(NavSystem&&) noexcept;
  NavSystem& operator=(NavSystem&&) noexcept;
  std::unique_ptr<NavWorld> world;
};

struct EngineState;

namespace engine_detail {
NavSystem& Nav(EngineState& s);
void StepNavigation(EngineState& s, NavSystem& sys);
}  // namespace engine_detail
