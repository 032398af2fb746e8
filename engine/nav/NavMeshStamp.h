#pragma once
// A mark of the state of a navigation mesh, for callers that keep answers of its queries.
#include <cstdint>

// Moves on whenever the mesh of the agent type changes: built, rebuilt, or its tiles cut or
// restored by obstacles. No two states of any mesh, in any engine, share a stamp; 0 is no mesh.
// While the stamp holds, SamplePosition gives the same answer to the same question.
uint64_t NavMeshStamp(int agentTypeID = 0);
