// The body of a generated message set: its fields and the declarations of what makes, drops and
// registers them. Inside the class body, after "public:", define SHOREHOLD_UI_CLASS (the set's
// class), SHOREHOLD_UI_ROWS (the rows file, a string), SHOREHOLD_UI_BASE (the base set class, or
// UiMessageSet) and, for a set whose rows are compiled in parts, SHOREHOLD_UI_PARTS (their
// number, at most 8), then include this file.
//
// The constructor, destructor, Dispose and registry are defined apart (MessageSetRegistry.inl and
// MessageSetPart.inl), so a file that only uses the set compiles none of the messages' code.
// clang-format off
#define SHOREHOLD_UI_MESSAGE(name, ...) Ref<__VA_ARGS__> name;
#include "ui/shell/MessageSetForms.inl"
#include SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_MESSAGE
#include "ui/shell/MessageSetFormsEnd.inl"
#ifdef SHOREHOLD_UI_PARTS
  static constexpr int kParts = SHOREHOLD_UI_PARTS;
#else
  static constexpr int kParts = 1;
#endif
  SHOREHOLD_UI_CLASS();
  ~SHOREHOLD_UI_CLASS() override;
  static const MessageRegistry& Registry();
  const MessageRegistry& SetRegistry() const override { return Registry(); }
  // Drops the message objects, the base set's as well.
  void Dispose() override;
  // Each part's share: making its messages, dropping them, and its registry rows.
  void MakePart1(); void MakePart2(); void MakePart3(); void MakePart4();
  void MakePart5(); void MakePart6(); void MakePart7(); void MakePart8();
  void DisposePart1(); void DisposePart2(); void DisposePart3(); void DisposePart4();
  void DisposePart5(); void DisposePart6(); void DisposePart7(); void DisposePart8();
  static void RowsPart1(std::vector<MessageRow>& rows); static void RowsPart2(std::vector<MessageRow>& rows);
  static void RowsPart3(std::vector<MessageRow>& rows); static void RowsPart4(std::vector<MessageRow>& rows);
  static void RowsPart5(std::vector<MessageRow>& rows); static void RowsPart6(std::vector<MessageRow>& rows);
  static void RowsPart7(std::vector<MessageRow>& rows); static void RowsPart8(std::vector<MessageRow>& rows);
// clang-format on
#undef SHOREHOLD_UI_CLASS
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_PARTS
