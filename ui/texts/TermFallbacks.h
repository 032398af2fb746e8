#pragma once
// The keys the text catalogue answered in English because the current language has no term for
// them yet (UITextContent::GetI2 and LookupUnshaped log each once per language when first seen).
#include <string>
#include <vector>

namespace TermFallbacks {
// The keys answered in English since the last call, sorted.
std::vector<std::string> Take();
}  // namespace TermFallbacks
