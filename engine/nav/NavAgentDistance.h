#pragma once
// Distance tests on a navigation agent's path that need not measure all of it.
class NavMeshAgent;

// agent.RemainingDistance() <= limit, without searching the whole path when the corners the agent
// keeps for steering already lie farther than the limit.
bool RemainingDistanceAtMost(const NavMeshAgent& agent, float limit);
