// The constructor, destructor, Dispose and registry of a generated message set. Define
// SHOREHOLD_UI_SET (the set class), SHOREHOLD_UI_BASE (its base set class, or UiMessageSet),
// SHOREHOLD_UI_BASE_REGISTRY (a pointer to the base set's registry, or nullptr) and, for a set in
// one part, SHOREHOLD_UI_ROWS (its rows file); then include this file. A set in parts defines each
// part in a file of its own (MessageSetPart.inl).
#define SHOREHOLD_UI_NAME_OF(x) SHOREHOLD_UI_NAME_OF2(x)
#define SHOREHOLD_UI_NAME_OF2(x) #x
#ifdef SHOREHOLD_UI_ROWS
#define SHOREHOLD_UI_PART 1
#define SHOREHOLD_UI_PART_ROWS SHOREHOLD_UI_ROWS
#include "ui/shell/MessageSetPart.inl"
#endif
// clang-format off
SHOREHOLD_UI_SET::SHOREHOLD_UI_SET() {
  MakePart1();
  if constexpr (kParts >= 2) MakePart2();
  if constexpr (kParts >= 3) MakePart3();
  if constexpr (kParts >= 4) MakePart4();
  if constexpr (kParts >= 5) MakePart5();
  if constexpr (kParts >= 6) MakePart6();
  if constexpr (kParts >= 7) MakePart7();
  if constexpr (kParts >= 8) MakePart8();
}
SHOREHOLD_UI_SET::~SHOREHOLD_UI_SET() = default;
void SHOREHOLD_UI_SET::Dispose() {
  SHOREHOLD_UI_BASE::Dispose();
  DisposePart1();
  if constexpr (kParts >= 2) DisposePart2();
  if constexpr (kParts >= 3) DisposePart3();
  if constexpr (kParts >= 4) DisposePart4();
  if constexpr (kParts >= 5) DisposePart5();
  if constexpr (kParts >= 6) DisposePart6();
  if constexpr (kParts >= 7) DisposePart7();
  if constexpr (kParts >= 8) DisposePart8();
}
const MessageRegistry& SHOREHOLD_UI_SET::Registry() {
  static const MessageRegistry registry = [] {
    std::vector<MessageRow> rows;
    RowsPart1(rows);
    if constexpr (kParts >= 2) RowsPart2(rows);
    if constexpr (kParts >= 3) RowsPart3(rows);
    if constexpr (kParts >= 4) RowsPart4(rows);
    if constexpr (kParts >= 5) RowsPart5(rows);
    if constexpr (kParts >= 6) RowsPart6(rows);
    if constexpr (kParts >= 7) RowsPart7(rows);
    if constexpr (kParts >= 8) RowsPart8(rows);
    return MessageRegistry(SHOREHOLD_UI_NAME_OF(SHOREHOLD_UI_SET), std::move(rows), SHOREHOLD_UI_BASE_REGISTRY);
  }();
  return registry;
}
// clang-format on
#undef SHOREHOLD_UI_NAME_OF
#undef SHOREHOLD_UI_NAME_OF2
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY
