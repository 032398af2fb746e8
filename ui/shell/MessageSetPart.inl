// One part of a generated message set: making, dropping and registering the messages of its rows.
// Define SHOREHOLD_UI_SET (the set class), SHOREHOLD_UI_PART (the part's number) and
// SHOREHOLD_UI_PART_ROWS (its rows file), then include this file.
#define SHOREHOLD_UI_PCAT(a, b) SHOREHOLD_UI_PCAT2(a, b)
#define SHOREHOLD_UI_PCAT2(a, b) a##b
// clang-format off
void SHOREHOLD_UI_SET::SHOREHOLD_UI_PCAT(MakePart, SHOREHOLD_UI_PART)() {
#define SHOREHOLD_UI_MESSAGE(name, ...) name = New<__VA_ARGS__>();
#include "ui/shell/MessageSetForms.inl"
#include SHOREHOLD_UI_PART_ROWS
#undef SHOREHOLD_UI_MESSAGE
#include "ui/shell/MessageSetFormsEnd.inl"
}
void SHOREHOLD_UI_SET::SHOREHOLD_UI_PCAT(DisposePart, SHOREHOLD_UI_PART)() {
#define SHOREHOLD_UI_MESSAGE(name, ...) name.Reset();
#include "ui/shell/MessageSetForms.inl"
#include SHOREHOLD_UI_PART_ROWS
#undef SHOREHOLD_UI_MESSAGE
#include "ui/shell/MessageSetFormsEnd.inl"
}
void SHOREHOLD_UI_SET::SHOREHOLD_UI_PCAT(RowsPart, SHOREHOLD_UI_PART)(std::vector<MessageRow>& rows) {
  (void)rows;
#define SHOREHOLD_UI_MESSAGE(name, ...)                                                                 \
  rows.push_back(MessageRow{#name, MessageTraits<__VA_ARGS__>::kind, MessageTraits<__VA_ARGS__>::Ops(), \
                            &shell_detail::FieldOf<SHOREHOLD_UI_SET, &SHOREHOLD_UI_SET::name>});
#include "ui/shell/MessageSetForms.inl"
#include SHOREHOLD_UI_PART_ROWS
#undef SHOREHOLD_UI_MESSAGE
#include "ui/shell/MessageSetFormsEnd.inl"
}
// clang-format on
#undef SHOREHOLD_UI_PCAT
#undef SHOREHOLD_UI_PCAT2
#undef SHOREHOLD_UI_PART
#undef SHOREHOLD_UI_PART_ROWS
