#pragma once
// The member forms of the services' message sets (the API client's and the data manager's), so
// that each set's rows expand to the same types: a query (Return), a command (CallMessage), a
// notice (Void) and the two usual answers.
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_VoidMessage.h"
#include "services/ServiceTypes.h"

namespace services_detail {

struct MessageSetTypes {
  template <class... P>
  using Return = VelmorFW::EventDriven::TED_ReturnMessage<P...>;
  template <class... A>
  using CallMessage = VelmorFW::EventDriven::TED_CallMessage<A...>;
  template <class... A>
  using Void = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <class R>
  using RecordAnswer = services_detail::RecordAnswer<R>;
  using CodeAnswer = services_detail::CodeAnswer;
};

}  // namespace services_detail
