/*
 * Keeps the guard against sending a call twice and turns return codes and failures into what the
 * player sees. Start in the header claims a pair of screen and operation, and Pending frees it
 * when the answer or failure arrives, before asking whether the screen still exists. The code's
 * reaction then picks the screen's own handler, a dialog, a notice or nothing.
 */
#include "ui/shell/ServerCall.h"

#include <set>

#include "engine/core/Debug.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"

namespace {

using Code = ::Korvane::API::SharedData::Enums::ReturnCode;

// No lock protects the set, so every use has to stay on the main loop. The screen's address serves
// only as a key and is never followed, so a pair can be freed after its screen is gone.
std::set<std::pair<const VMF_UIComponent*, std::string>>& InFlightCalls() {
  static std::set<std::pair<const VMF_UIComponent*, std::string>> calls;
  return calls;
}

}  // namespace

ServerCall::Reaction ServerCall::ReactionTo(Code code) {
  Reaction r;
  switch (code) {
    case Code::OK:
      r.kind = Reaction::Kind::Answer;
      break;
    case Code::LockedItem:
      r.kind = Reaction::Kind::Confirm;
      r.confirm = PopupConfirmEnum::ItemLocked;
      break;
    case Code::NotEnoughCash:
      r.kind = Reaction::Kind::Confirm;
      r.confirm = PopupConfirmEnum::MoreCash;
      break;
    case Code::NotEnoughGold:
      r.kind = Reaction::Kind::Confirm;
      r.confirm = PopupConfirmEnum::MoreGold;
      break;
    case Code::NotEnoughMaterial:
      r.kind = Reaction::Kind::Confirm;
      r.confirm = PopupConfirmEnum::MoreMaterial;
      break;
    case Code::FullEnergy:
      r.kind = Reaction::Kind::Ok;
      r.text = PopupContent::FullEnergy();
      break;
    case Code::OfflineMode:
      r.kind = Reaction::Kind::Nothing;
      break;
    default:
      // Code 700, for example, has no case above and gives the error label followed by " 700".
      r.kind = Reaction::Kind::Ok;
      r.text = Str(ButtonContent::Error().ValueOr("") + " " + std::to_string(static_cast<int>(code)));
      break;
  }
  return r;
}

bool ServerCall::InFlight(const VMF_UIComponent* screen, const std::string& operation) {
  return InFlightCalls().count({screen, operation}) > 0;
}

bool ServerCall::Claim(const VMF_UIComponent* screen, const std::string& operation) {
  // insert tests and claims in one step: its second value is false when the pair is already there.
  return InFlightCalls().insert({screen, operation}).second;
}

void ServerCall::Release(const VMF_UIComponent* screen, const std::string& operation) {
  InFlightCalls().erase({screen, operation});
}

void ServerCall::ResetForTests() { InFlightCalls().clear(); }

ServerCall::NoOwner::NoOwner(const std::string& operation)
    : std::runtime_error("nothing answers the query of the server call " + operation), operation_(operation) {}

Str ServerCall::NoOwnerNotice(const std::string& operation) {
  return Str(ButtonContent::Error().ValueOr("") + " " + operation);
}

Str ServerCall::FailureNotice(const std::exception_ptr& failure) {
  if (!failure) return Str("");
  try {
    // Rethrowing is the way to learn the exception's type. Any other kind ends in the empty text,
    // for which Pending::Failed shows no notice but still calls onError.
    std::rethrow_exception(failure);
  } catch (const NoOwner& e) {
    Debug::LogError(e.what());
    return NoOwnerNotice(e.Operation());
  } catch (...) {
  }
  return Str("");
}
