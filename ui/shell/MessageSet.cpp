/*
 * Finds a set's messages by name and joins them, so that publishing, calling or asking one reaches
 * another message or a sink. A lookup pairs a registry row with the live message. Linking checks
 * both rows, builds a hop pointing at the target, and lets the source's operations attach it. When
 * the source fires, the hop comes back through Deliver or DeliverQuery, which choose between sink
 * and target. Prepared links make the check and the hop once and attach them later.
 */
#include "ui/shell/MessageSet.h"

#include <cxxabi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

const char* KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Event:
      return "event";
    case MessageKind::Command:
      return "command";
    case MessageKind::Query:
      return "query";
    case MessageKind::Value:
      return "value";
    case MessageKind::Stack:
      return "stack";
  }
  return "message";
}

MessageRegistry::MessageRegistry(const char* setName, std::vector<MessageRow> rows, const MessageRegistry* base)
    : setName_(setName), rows_(std::move(rows)), base_(base) {
  byName_.reserve(rows_.size());
  // The loop must read rows_, since the parameter has been moved from. Keys and pointers refer
  // into rows_, which must not change afterwards.
  for (const MessageRow& row : rows_) byName_.emplace(row.name, &row);
}

const MessageRow* MessageRegistry::Find(std::string_view name) const {
  for (const MessageRegistry* r = this; r != nullptr; r = r->base_) {
    auto it = r->byName_.find(name);
    if (it != r->byName_.end()) return it->second;
  }
  return nullptr;
}

const std::vector<const MessageRow*>& MessageRegistry::AllRows() const {
  std::call_once(allOnce_, [this] {
    std::vector<const MessageRegistry*> chain;
    for (const MessageRegistry* r = this; r != nullptr; r = r->base_) chain.push_back(r);
    std::unordered_set<std::string_view> listed;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      for (const MessageRow& row : (*it)->rows_) {
        // Find starts at the most derived set, so a redeclared row fails this test in its base.
        // With base rows Show, Hide and own rows Hide, Close, the list is the base's Show, then
        // the own Hide and Close.
        if (Find(row.name) != &row || !listed.insert(row.name).second) continue;
        all_.push_back(&row);
      }
    }
  });
  return all_;
}

MessageHandle SetHandle::Find(std::string_view name) const {
  if (!registry || !set) return {};
  const MessageRow* row = registry->Find(name);
  if (!row) return {};
  // On a disposed set the message is null but the row stays, so the handle tests false yet can
  // still name itself in errors.
  return {row, row->get(set.get())};
}

// Identities are addresses, one per type list, so comparing pointers is enough. An event and a
// command with equal arguments match here; Linkable judges the kinds.
bool SameSignature(const MessageOps& a, const MessageOps& b) { return a.args == b.args && a.result == b.result; }

namespace {

std::string Describe(const MessageRow& row) {
  return std::string(KindName(row.kind)) + " '" + row.name + "' " + row.ops->describe();
}

// Values and stacks link in neither direction.
bool Linkable(MessageKind source, MessageKind target) {
  if (source == MessageKind::Event || source == MessageKind::Command) {
    return target == MessageKind::Event || target == MessageKind::Command;
  }
  return source == MessageKind::Query && target == MessageKind::Query;
}

struct CountingSink final : MessageSink {
  std::shared_ptr<int> count;
  explicit CountingSink(std::shared_ptr<int> c) : count(std::move(c)) {}
  void Receive(const MessageOps&, const void* const*) override { ++*count; }
};

}  // namespace

namespace {

// The checks of a link from messages of `source` to `target` (present, one signature, a kind
// that can reach the other).
void CheckLink(const MessageRow& source, const MessageHandle& target) {
  // Delivery casts argument addresses without checking them, so a mismatch has to be stopped here.
  if (!SameSignature(*source.ops, *target.row->ops)) {
    throw ArgumentError("cannot link " + Describe(source) + " to " + Describe(*target.row) + ": the signatures differ");
  }
  if (!Linkable(source.kind, target.row->kind)) {
    throw ArgumentError("cannot link " + Describe(source) + " to " + Describe(*target.row) + ": no such link");
  }
}

// Only one of strong and weak is filled. With Reach the hop shares ownership, so the target lives
// at least as long as the hop.
std::shared_ptr<shell_detail::Hop> HopTo(LinkMode mode, const MessageRow& source, const MessageHandle& target) {
  auto hop = std::make_shared<shell_detail::Hop>();
  if (mode == LinkMode::Reach) {
    hop->target.strong = target.message;
  } else {
    hop->target.weak = target.message;
  }
  hop->target.deliver = target.row->ops->invoke;
  hop->target.ask = target.row->ops->ask;
  hop->target.answered = target.row->ops->answered;
  hop->source = source.ops;
  return hop;
}

std::shared_ptr<shell_detail::Hop> HopToSink(const MessageRow& row, std::shared_ptr<MessageSink> sink) {
  auto hop = std::make_shared<shell_detail::Hop>();
  hop->target.sink = std::move(sink);
  hop->source = row.ops;
  return hop;
}

}  // namespace

LinkToken LinkMessages(LinkMode mode, const MessageHandle& source, const MessageHandle& target) {
  if (!source || !target) {
    throw ArgumentError(std::string("cannot link '") + source.Name() + "' to '" + target.Name() +
                        "': a message is missing");
  }
  CheckLink(*source.row, target);
  // Attaching comes after every check, so a refused link leaves the source as it was.
  return source.row->ops->attach(source.message, HopTo(mode, *source.row, target));
}

LinkToken SinkMessage(const MessageHandle& message, std::shared_ptr<MessageSink> sink) {
  if (!message) throw ArgumentError(std::string("no message '") + message.Name() + "' to serve");
  return message.row->ops->attach(message.message, HopToSink(*message.row, std::move(sink)));
}

PreparedLink PrepareLink(LinkMode mode, const MessageRow& sourceRow, const MessageHandle& target) {
  if (!target) {
    throw ArgumentError(std::string("cannot link '") + sourceRow.name + "' to '" + target.Name() +
                        "': a message is missing");
  }
  CheckLink(sourceRow, target);
  return {&sourceRow, HopTo(mode, sourceRow, target)};
}

PreparedLink PrepareSink(const MessageRow& row, std::shared_ptr<MessageSink> sink) {
  return {&row, HopToSink(row, std::move(sink))};
}

LinkToken AttachPrepared(const PreparedLink& link, std::shared_ptr<void> source) {
  if (!link) throw ArgumentError("an empty link cannot be attached");
  if (!source) {
    throw ArgumentError(std::string("cannot link '") + link.sourceRow->name + "': the message is missing");
  }
  // The operations cast this untyped pointer to the row's message type, so a message of another
  // type must never be passed.
  return link.sourceRow->ops->attach(std::move(source), link.hop);
}

LinkToken SpyMessage(const MessageHandle& message, const std::shared_ptr<int>& count) {
  return SinkMessage(message, std::make_shared<CountingSink>(count));
}

void InvokeWithText(const MessageHandle& message, const std::vector<std::string>& args) {
  if (!message) throw ArgumentError(std::string("no message '") + message.Name() + "'");
  std::string error;
  // All arguments are parsed before the message is invoked. For one int given "7x", the error ends
  // "argument 1 ('7x') is no int".
  if (!message.row->ops->invokeText(message.message.get(), args, &error)) {
    throw ArgumentError(std::string(message.row->name) + ": " + error);
  }
}

namespace shell_detail {

void Deliver(const HopTarget& target, const MessageOps& source, const void* const* argv) {
  if (target.sink) {
    target.sink->Receive(source, argv);
    return;
  }
  // Holding the target keeps it alive through the call, even if its handler drops the last other
  // reference.
  std::shared_ptr<void> held = target.strong ? target.strong : target.weak.lock();
  if (held && target.deliver) target.deliver(held.get(), argv);
}

// Hop::Ask starts the result at its default, so a sink or a vanished target leaves an int query
// answering 0.
void DeliverQuery(const HopTarget& target, const MessageOps& source, const void* const* argv, void* result) {
  if (target.sink) {
    target.sink->Receive(source, argv);
    return;
  }
  std::shared_ptr<void> held = target.strong ? target.strong : target.weak.lock();
  if (held && target.ask) target.ask(held.get(), argv, result);
}

bool HopAnswered(const HopTarget& target) {
  if (target.sink) return true;
  std::shared_ptr<void> held = target.strong ? target.strong : target.weak.lock();
  // For a linked target, answered calls back into HopAnswered, so a chain is followed to its last
  // query.
  return held && target.answered && target.answered(held.get());
}

std::string DemangledName(const char* mangled) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && out ? out : mangled;
  // The demangler allocates its buffer with malloc, so it is freed here, after the copy into name.
  std::free(out);
  return name;
}

bool ParseInteger(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  // strtoll sets errno on overflow but never clears it; a stale value would reject a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // Trailing characters fail and leave out unchanged. Narrower types are checked in ParseArg:
  // "300" passes here but is refused for uint8_t, where it becomes 44.
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (*end != '\0') return false;
  out = v;
  return true;
}

std::string NumberText(int64_t v) { return std::to_string(v); }

std::string NumberText(double v) {
  char buffer[32];
  // %g keeps six significant digits, so 1234567 becomes "1.23457e+06"; the buffer has ample room.
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace shell_detail
