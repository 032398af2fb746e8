#pragma once
// The label of a ticket's model: the ticket's main effect in a few characters ("20%", "45s",
// "+2", "x1.5"), wherever the model is shown (reward cells, the arsenal's ticket list, boss
// rewards).
#include <string>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/core/Object.h"

class Text;

class TicketItem : public Component {
 public:
  Ref<Text> myText;

  // Writes the ticket's main effect into myText; no ticket, no attributes or no effect leave the
  // text as it is.
  void SetInfo(const Ref<Korvane::ConfigData::Models::Ticket>& ticket);
  // The label of those attributes, or "" when none of its effects is set.
  static std::string Label(const Korvane::ConfigData::Models::TicketAttribute& attributes);
};
