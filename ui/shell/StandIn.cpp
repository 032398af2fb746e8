/*
 * Records the calls made on a screen's message sets. Linking walks the rows of both sets and
 * attaches a sink to the commands and values the screen does not serve itself; a sink turns the
 * arguments to text and appends the call to a list under a lock, which readers copy or search.
 * Unlinking undoes the sinks but keeps the recorded calls.
 */
#include "ui/shell/StandIn.h"

#include <cstring>

// A call that reaches a screen already gone is dropped: a worker may still hold the handler.
struct C_StandIn::Recorder final : MessageSink {
  std::weak_ptr<C_StandIn> screen;
  // Borrowed, not copied: the row's name has to outlive the recorder.
  const char* message;
  Recorder(std::weak_ptr<C_StandIn> s, const char* m) : screen(std::move(s)), message(m) {}
  void Receive(const MessageOps& ops, const void* const* argv) override {
    if (std::shared_ptr<C_StandIn> s = screen.lock()) s->Record({message, ops.describeArgs(argv)});
  }
};

void C_StandIn::Record(Call call) {
  std::lock_guard lock(callsLock_);
  calls_.push_back(std::move(call));
}

std::vector<C_StandIn::Call> C_StandIn::Calls() const {
  std::lock_guard lock(callsLock_);
  return calls_;
}

bool C_StandIn::Called(const std::string& message) const {
  std::lock_guard lock(callsLock_);
  for (const Call& c : calls_)
    if (c.message == message) return true;
  return false;
}

bool C_StandIn::Called(const std::string& message, const std::vector<std::string>& args) const {
  std::lock_guard lock(callsLock_);
  for (const Call& c : calls_)
    if (c.message == message && c.args == args) return true;
  return false;
}

bool C_StandIn::ServesItself(const char*) const { return false; }

void C_StandIn::SocketLink() {
  std::weak_ptr<C_StandIn> self = std::static_pointer_cast<C_StandIn>(shared_from_this());
  for (SetHandle set : {Outgoing(), Incoming()}) {
    if (!set) continue;
    for (const MessageRow* row : set.registry->AllRows()) {
      bool recorded = row->kind == MessageKind::Command || row->kind == MessageKind::Value;
      if (!recorded || ServesItself(row->name)) continue;
      MessageHandle message{row, row->get(set.set.get())};
      // A row without a message in this set gives an empty handle and gets no recorder.
      if (!message) continue;
      recorders_.push_back(SinkMessage(message, std::make_shared<Recorder>(self, row->name)));
    }
  }
}

void C_StandIn::SocketUnlink() {
  for (LinkToken& t : recorders_) t.Undo();
  recorders_.clear();
}
