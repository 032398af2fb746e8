#pragma once
// The seed corpus of one fuzz target, built from real values. The replay binary of each target
// runs it, and writes it out as the target's checked-in corpus.
#include <cstdint>
#include <vector>

std::vector<std::vector<uint8_t>> FuzzSeeds();
