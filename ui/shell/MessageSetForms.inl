// The row forms of message sets, in terms of SHOREHOLD_UI_MESSAGE (defined by the includer).
// clang-format off
#define SHOREHOLD_UI_EVENT(name, ...) SHOREHOLD_UI_MESSAGE(name, VelmorFW::EventDriven::TED_VoidMessage<__VA_ARGS__>)
#define SHOREHOLD_UI_COMMAND(name, ...) SHOREHOLD_UI_MESSAGE(name, VelmorFW::EventDriven::TED_CallMessage<__VA_ARGS__>)
#define SHOREHOLD_UI_QUERY(name, result, ...) \
  SHOREHOLD_UI_MESSAGE(name, VelmorFW::EventDriven::TED_ReturnMessage<__VA_ARGS__ __VA_OPT__(,) result>)
#define SHOREHOLD_UI_VALUE(name, type) SHOREHOLD_UI_MESSAGE(name, VelmorFW::EventDriven::TED_ValueMessage<type>)
#define SHOREHOLD_UI_STACK(name, key) SHOREHOLD_UI_MESSAGE(name, VelmorFW::EventDriven::TED_StackMessage<key>)
// clang-format on
