#pragma once
// Message sets with a registry by name.
//
// A message set is a class whose fields are messages (Ref<TED_...>), declared as rows in a .inl
// file. Each set also has a registry: for every field its name, its kind (event, command, query,
// value, stack), the operations of its type and how to reach it in an instance. Routes, the
// wiring and the screen driver link and call messages through the registry.
//
// Signatures: two messages may be linked only when their argument types (and, for queries, their
// result types) are the same; MessageOps carries both as identities. A link puts on the source a
// hop that hands the arguments, by address, to the target's own operation, so each message type
// compiles only the operations of its own kind. A link is undone by its LinkToken, which removes
// exactly the listener it added or clears the registration it made.
//
// Rows (see MessageSetBody.inl for how a set is declared):
//   SHOREHOLD_UI_EVENT(Name, Args...)           TED_VoidMessage<Args...>
//   SHOREHOLD_UI_COMMAND(Name, Args...)         TED_CallMessage<Args...>
//   SHOREHOLD_UI_QUERY(Name, Result, Args...)   TED_ReturnMessage<Args..., Result>
//   SHOREHOLD_UI_VALUE(Name, Type)              TED_ValueMessage<Type>
//   SHOREHOLD_UI_STACK(Name, Key)               TED_StackMessage<Key>
//   SHOREHOLD_UI_MESSAGE(Name, MessageType)     any message type
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Base.h"
#include "framework/IDisposable.h"
#include "framework/TED_CallMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_StackMessage.h"
#include "framework/TED_ValueMessage.h"
#include "framework/TED_VoidMessage.h"

enum class MessageKind : uint8_t { Event, Command, Query, Value, Stack };
const char* KindName(MessageKind kind);

namespace shell_detail {
template <class... T>
struct TypeListTag {
  static constexpr char id = 0;
};
}  // namespace shell_detail

// Identity of a list of types.
using TypeListId = const void*;
template <class... T>
constexpr TypeListId TypeListOf() {
  return &shell_detail::TypeListTag<T...>::id;
}

// What undoes one link: removes the listener it added, or clears the registration it made.
struct LinkToken {
  void (*undo)(LinkToken& token) = nullptr;
  std::shared_ptr<void> source;
  std::shared_ptr<void> payload;
  void Undo() {
    if (undo) undo(*this);
    undo = nullptr;
    source.reset();
    payload.reset();
  }
  explicit operator bool() const { return undo != nullptr; }
};

enum class LinkMode : uint8_t {
  // Publishing, calling or asking the source reaches the target.
  Reach,
  // The same, but the target is held weakly: once nothing else holds it, the link does nothing.
  WeakReach,
};

struct MessageOps;
namespace shell_detail {
struct Hop;
}

// Receives the arguments of a message it serves, by address.
struct MessageSink {
  virtual ~MessageSink() = default;
  virtual void Receive(const MessageOps& ops, const void* const* argv) = 0;
};

// Where a source's hop delivers: a message of the same signature (through its own operation),
// or a sink.
struct HopTarget {
  std::shared_ptr<void> strong;
  std::weak_ptr<void> weak;
  // For event and command sources: the target's delivery (publish or call).
  void (*deliver)(void* target, const void* const* argv) = nullptr;
  // For query sources: the target query's answer, written to `result`, and whether asking the
  // target reaches an owner.
  void (*ask)(void* target, const void* const* argv, void* result) = nullptr;
  bool (*answered)(const void* target) = nullptr;
  // Instead of a message: a sink (the source's operations are handed to it).
  std::shared_ptr<MessageSink> sink;
};

// The operations of one message type.
struct MessageOps {
  MessageKind kind;
  TypeListId args;
  TypeListId result;  // of a query; TypeListOf<void>() for the other kinds
  int argCount;
  const TypeListId* argTypes;  // each argument's own identity
  std::string (*describe)();   // "(Str, int)" or "(int) -> bool"
  // Puts `hop` on `source` (a listener of an event, the handler of a command, the owner of a
  // query, the setter of a value); the token removes it. Empty for stacks. One hop may sit on
  // many sources of its type at once.
  LinkToken (*attach)(std::shared_ptr<void> source, const std::shared_ptr<shell_detail::Hop>& hop);
  // Publishes, calls or sets with one argument per address, each of its own type (a query's
  // answer is dropped; a stack publishes).
  void (*invoke)(void* message, const void* const* argv);
  // A query's answer, written to `result` (null for the other kinds).
  void (*ask)(void* message, const void* const* argv, void* result);
  // Whether asking a query reaches an owner, following the links on the way: a query linked to one
  // that nobody owns, or to one that is gone, is not answered; one served by a sink is (null for
  // the other kinds).
  bool (*answered)(const void* message);
  // Invoke with the arguments written as text; false and the reason when one does not read.
  bool (*invokeText)(void* message, const std::vector<std::string>& argv, std::string* error);
  // Invoke with default arguments.
  void (*invokeDefault)(void* message);
  // The arguments given by address, each written as text ("7", "true", "none", or its type's name).
  std::vector<std::string> (*describeArgs)(const void* const* argv);
};

struct MessageRow {
  const char* name;
  MessageKind kind;
  const MessageOps* ops;
  // The message of an instance of the set (null once the set is disposed).
  std::shared_ptr<void> (*get)(const void* set);
};

class MessageRegistry {
 public:
  MessageRegistry(const char* setName, std::vector<MessageRow> rows, const MessageRegistry* base);
  const char* SetName() const { return setName_; }
  // The row of that name, the set's own rows before its base sets'; null when none.
  const MessageRow* Find(std::string_view name) const;
  const std::vector<MessageRow>& OwnRows() const { return rows_; }
  const MessageRegistry* Base() const { return base_; }
  // Every row, base sets first; a name a derived set declares again is listed once, as its own.
  // Worked out on first use (a registry may be made before its base) and kept: the router and
  // the wiring by name walk it on every Show.
  const std::vector<const MessageRow*>& AllRows() const;

 private:
  const char* setName_;
  std::vector<MessageRow> rows_;
  const MessageRegistry* base_;
  // The own rows by name (the first of a name), made once: routes and the driver look names up
  // on every Show.
  std::unordered_map<std::string_view, const MessageRow*> byName_;
  mutable std::once_flag allOnce_;
  mutable std::vector<const MessageRow*> all_;
};

// One message of a live set.
struct MessageHandle {
  const MessageRow* row = nullptr;
  std::shared_ptr<void> message;
  explicit operator bool() const { return row != nullptr && message != nullptr; }
  const char* Name() const { return row ? row->name : ""; }
};

// A live set with its registry.
struct SetHandle {
  std::shared_ptr<const void> set;
  const MessageRegistry* registry = nullptr;
  MessageHandle Find(std::string_view name) const;
  explicit operator bool() const { return set != nullptr && registry != nullptr; }
};

// Whether two messages have one signature.
bool SameSignature(const MessageOps& a, const MessageOps& b);
// Links `source` to `target`: an event to a command or event, a command to a command or event, a
// query to a query, all of one signature; ArgumentError naming both otherwise.
LinkToken LinkMessages(LinkMode mode, const MessageHandle& source, const MessageHandle& target);
// Makes `sink` a listener of an event, the handler of a command, the owner of a query (which
// then answers the default), or the setter of a value.
LinkToken SinkMessage(const MessageHandle& message, std::shared_ptr<MessageSink> sink);

// A link checked and made once, to be put on any number of sources of one row's type: what
// LinkMessages and SinkMessage put on their source, kept (a route links the same messages of
// every layer it opens).
struct PreparedLink {
  const MessageRow* sourceRow = nullptr;
  std::shared_ptr<shell_detail::Hop> hop;
  explicit operator bool() const { return sourceRow != nullptr && hop != nullptr; }
};
// The link from messages of `sourceRow` to `target`, checked as LinkMessages checks it.
PreparedLink PrepareLink(LinkMode mode, const MessageRow& sourceRow, const MessageHandle& target);
// `sink` serving messages of `row`, as SinkMessage makes it.
PreparedLink PrepareSink(const MessageRow& row, std::shared_ptr<MessageSink> sink);
// Puts the prepared link on `source`, a message of its row in a live set; ArgumentError when the
// set no longer holds the message.
LinkToken AttachPrepared(const PreparedLink& link, std::shared_ptr<void> source);
// Counts the publications or calls of a message (its handler or owner replaced while linked).
LinkToken SpyMessage(const MessageHandle& message, const std::shared_ptr<int>& count);
// Calls, publishes or sets with text arguments; ArgumentError with the reason when they do not fit.
void InvokeWithText(const MessageHandle& message, const std::vector<std::string>& args);

// Base of every generated set.
class UiMessageSet : public VelmorFW::EventDriven::IDisposable {
 public:
  // The registry of the set's most derived class.
  virtual const MessageRegistry& SetRegistry() const = 0;
  void Dispose() override {}
};

template <class S>
requires std::is_base_of_v<UiMessageSet, S> SetHandle SetOf(const Ref<S>& set) {
  std::shared_ptr<S> shared = set.Shared();
  if (!shared) return {};
  const MessageRegistry* registry = &shared->SetRegistry();
  return {std::move(shared), registry};
}

// ---- the operations of each message type ----------------------------------------------------

namespace shell_detail {

std::string DemangledName(const char* mangled);
template <class T>
std::string TypeName() {
  return DemangledName(typeid(T).name());
}
bool ParseInteger(const std::string& text, int64_t& out);
bool ParseNumber(const std::string& text, double& out);

// Arguments written as text: texts as they stand, numbers, "true"/"false", enumerations by
// number, and "none" for an empty reference, list or callable.
template <class T>
bool ParseArg(const std::string& text, T& out) {
  if constexpr (std::is_same_v<T, Str>) {
    out = Str(text);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (text != "true" && text != "false") return false;
    out = text == "true";
    return true;
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    int64_t v = 0;
    if (!ParseInteger(text, v)) return false;
    out = static_cast<T>(v);
    return static_cast<int64_t>(out) == v;
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!ParseNumber(text, v)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_default_constructible_v<T> && std::is_constructible_v<bool, const T&>) {
    if (text != "none") return false;
    out = T();
    return true;
  } else {
    (void)text;
    (void)out;
    return false;
  }
}

std::string NumberText(int64_t v);
std::string NumberText(double v);
template <class T>
std::string ArgText(const T& v) {
  if constexpr (std::is_same_v<T, Str>) {
    return v.IsNull() ? "null" : v.Value();
  } else if constexpr (std::is_same_v<T, bool>) {
    return v ? "true" : "false";
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return NumberText(static_cast<int64_t>(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return NumberText(static_cast<double>(v));
  } else if constexpr (std::is_constructible_v<bool, const T&>) {
    return static_cast<bool>(v) ? TypeName<T>() : "none";
  } else {
    return TypeName<T>();
  }
}

template <class T>
using ParamOf = VelmorFW::EventDriven::framework_detail::Param<T>;

// Delivers a hop's arguments: to the sink, or to the target while it lives.
void Deliver(const HopTarget& target, const MessageOps& source, const void* const* argv);
void DeliverQuery(const HopTarget& target, const MessageOps& source, const void* const* argv, void* result);
// Whether a query hop reaches an owner: its sink, or its target while it lives and is answered.
bool HopAnswered(const HopTarget& target);

// What a link puts on its source: one class for every signature, so only its two small member
// templates are made per signature.
struct Hop {
  HopTarget target;
  const MessageOps* source = nullptr;
  template <class... A>
  void Run(ParamOf<A>... args) {
    const void* argv[sizeof...(A) + 1] = {static_cast<const void*>(&args)..., nullptr};
    Deliver(target, *source, argv);
  }
  template <class R, class... A>
  R Ask(ParamOf<A>... args) {
    const void* argv[sizeof...(A) + 1] = {static_cast<const void*>(&args)..., nullptr};
    R result{};
    DeliverQuery(target, *source, argv, &result);
    return result;
  }
};

// What a kind of message does with its arguments.
template <MessageKind K, class R, class... A>
struct KindOps;

template <class... A>
struct KindOps<MessageKind::Event, void, A...> {
  using Message = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  template <size_t... I>
  static void Invoke(void* m, const void* const* argv, std::index_sequence<I...>) {
    (void)argv;
    static_cast<Message*>(m)->Publish(*static_cast<const std::decay_t<A>*>(argv[I])...);
  }
};
template <class... A>
struct KindOps<MessageKind::Command, void, A...> {
  using Message = VelmorFW::EventDriven::TED_CallMessage<A...>;
  template <size_t... I>
  static void Invoke(void* m, const void* const* argv, std::index_sequence<I...>) {
    (void)argv;
    static_cast<Message*>(m)->Call(*static_cast<const std::decay_t<A>*>(argv[I])...);
  }
};
template <class R, class... A>
struct KindOps<MessageKind::Query, R, A...> {
  using Message = VelmorFW::EventDriven::TED_ReturnMessage<A..., R>;
  template <size_t... I>
  static R Ask(void* m, const void* const* argv, std::index_sequence<I...>) {
    (void)argv;
    return static_cast<Message*>(m)->Call(*static_cast<const std::decay_t<A>*>(argv[I])...);
  }
  template <size_t... I>
  static void Invoke(void* m, const void* const* argv, std::index_sequence<I...> s) {
    (void)Ask(m, argv, s);
  }
};
template <class T>
struct KindOps<MessageKind::Value, void, T> {
  using Message = VelmorFW::EventDriven::TED_ValueMessage<T>;
  template <size_t... I>
  static void Invoke(void* m, const void* const* argv, std::index_sequence<I...>) {
    static_cast<Message*>(m)->Set(*static_cast<const std::decay_t<T>*>(argv[0]));
  }
};
template <class... A>
struct KindOps<MessageKind::Stack, void, A...> {
  using Message = VelmorFW::EventDriven::TED_StackMessage<A...>;
  template <size_t... I>
  static void Invoke(void* m, const void* const*, std::index_sequence<I...>) {
    if constexpr (sizeof...(A) == 1) static_cast<Message*>(m)->Publish();
  }
};

template <MessageKind K, class R, class... A>
struct Operations {
  using Kind = KindOps<K, R, A...>;
  using Message = typename Kind::Message;
  using Seq = std::index_sequence_for<A...>;

  static inline const std::array<TypeListId, sizeof...(A)> argTypes{TypeListOf<A>()...};

  static std::string Describe() {
    std::string s = "(";
    bool first = true;
    ((s += (first ? "" : ", ") + TypeName<A>(), first = false), ...);
    s += ")";
    if constexpr (!std::is_void_v<R>) s += " -> " + TypeName<R>();
    return s;
  }

  static void Invoke(void* m, const void* const* argv) { Kind::Invoke(m, argv, Seq()); }

  static void Ask(void* m, const void* const* argv, void* result) {
    if constexpr (K == MessageKind::Query) *static_cast<R*>(result) = Kind::Ask(m, argv, Seq());
  }

  // An owner that is a link's hop answers only when what the hop reaches does; any other owner
  // answers.
  static bool Answered(const void* m) {
    if constexpr (K == MessageKind::Query) {
      using Owner = typename Message::Owner;
      const Owner owner = static_cast<const Message*>(m)->CurrentOwner();
      if (!owner) return false;
      Hop* hop = static_cast<Hop*>(const_cast<void*>(owner.Target()));
      if (hop == nullptr || !(owner == Owner(VelmorFW::EventDriven::Bind<&Hop::template Ask<R, A...>>(hop)))) {
        return true;
      }
      return HopAnswered(hop->target);
    } else {
      (void)m;
      return false;
    }
  }

  static LinkToken Attach(std::shared_ptr<void> source, const std::shared_ptr<Hop>& hop) {
    using VelmorFW::EventDriven::Bind;
    LinkToken token;
    token.source = std::move(source);
    token.payload = hop;
    if constexpr (K == MessageKind::Event) {
      // The listener is made again to remove it: one made afresh on the same hop equals it (and
      // need not hold the hop, which the token holds).
      using Listener = VelmorFW::EventDriven::Delegate<void(A...)>;
      static_cast<Message*>(token.source.get())->AddListener(Listener(Bind<&Hop::template Run<A...>>(hop)));
      token.undo = [](LinkToken& t) {
        static_cast<Message*>(t.source.get())
            ->RemoveListener(Listener(Bind<&Hop::template Run<A...>>(static_cast<Hop*>(t.payload.get()))));
      };
    } else if constexpr (K == MessageKind::Command) {
      static_cast<Message*>(token.source.get())->Register(Bind<&Hop::template Run<A...>>(hop));
      token.undo = [](LinkToken& t) { static_cast<Message*>(t.source.get())->UnRegister(); };
    } else if constexpr (K == MessageKind::Query) {
      static_cast<Message*>(token.source.get())->Register(Bind<&Hop::template Ask<R, A...>>(hop));
      token.undo = [](LinkToken& t) { static_cast<Message*>(t.source.get())->UnRegister(); };
    } else if constexpr (K == MessageKind::Value) {
      // A value's setter (its getter stays empty).
      static_cast<Message*>(token.source.get())->Register(nullptr, Bind<&Hop::template Run<A...>>(hop));
      token.undo = [](LinkToken& t) { static_cast<Message*>(t.source.get())->UnRegister(); };
    } else {
      return {};
    }
    return token;
  }

  template <size_t I>
  static bool ParseOne(const std::vector<std::string>& argv, std::tuple<std::decay_t<A>...>& out, std::string* error) {
    using T = std::tuple_element_t<I, std::tuple<std::decay_t<A>...>>;
    if (ParseArg(argv[I], std::get<I>(out))) return true;
    if (error) *error = "argument " + std::to_string(I + 1) + " ('" + argv[I] + "') is no " + TypeName<T>();
    return false;
  }
  template <size_t... I>
  static bool ParseAll(const std::vector<std::string>& argv, std::tuple<std::decay_t<A>...>& out, std::string* error,
                       std::index_sequence<I...>) {
    (void)argv;
    (void)out;
    (void)error;
    return (ParseOne<I>(argv, out, error) && ...);
  }
  template <size_t... I>
  static void InvokeTuple(void* m, const std::tuple<std::decay_t<A>...>& values, std::index_sequence<I...>) {
    (void)values;
    const void* argv[sizeof...(A) + 1] = {static_cast<const void*>(&std::get<I>(values))..., nullptr};
    Invoke(m, argv);
  }
  static bool InvokeText(void* m, const std::vector<std::string>& argv, std::string* error) {
    if (argv.size() != sizeof...(A)) {
      if (error)
        *error = "takes " + std::to_string(sizeof...(A)) + " argument(s) " + Describe() + ", " +
                 std::to_string(argv.size()) + " given";
      return false;
    }
    std::tuple<std::decay_t<A>...> values;
    if (!ParseAll(argv, values, error, Seq())) return false;
    InvokeTuple(m, values, Seq());
    return true;
  }
  static void InvokeDefault(void* m) {
    std::tuple<std::decay_t<A>...> values;
    InvokeTuple(m, values, Seq());
  }

  template <size_t... I>
  static std::vector<std::string> DescribeAll(const void* const* argv, std::index_sequence<I...>) {
    (void)argv;
    return {ArgText(*static_cast<const std::decay_t<A>*>(argv[I]))...};
  }
  static std::vector<std::string> DescribeArgs(const void* const* argv) { return DescribeAll(argv, Seq()); }

  static inline const MessageOps ops{K,
                                     TypeListOf<A...>(),
                                     TypeListOf<R>(),
                                     int(sizeof...(A)),
                                     argTypes.data(),
                                     &Describe,
                                     &Attach,
                                     &Invoke,
                                     K == MessageKind::Query ? &Ask : nullptr,
                                     K == MessageKind::Query ? &Answered : nullptr,
                                     &InvokeText,
                                     &InvokeDefault,
                                     &DescribeArgs};
};

}  // namespace shell_detail

// The kind and operations of a message type.
template <class M>
struct MessageTraits;
template <class... A>
struct MessageTraits<VelmorFW::EventDriven::TED_VoidMessage<A...>> {
  static constexpr MessageKind kind = MessageKind::Event;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, void, A...>::ops; }
};
template <class... A>
struct MessageTraits<VelmorFW::EventDriven::TED_CallMessage<A...>> {
  static constexpr MessageKind kind = MessageKind::Command;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, void, A...>::ops; }
};
template <class R>
struct MessageTraits<VelmorFW::EventDriven::TED_ReturnMessage<R>> {
  static constexpr MessageKind kind = MessageKind::Query;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, R>::ops; }
};
template <class T, class R>
struct MessageTraits<VelmorFW::EventDriven::TED_ReturnMessage<T, R>> {
  static constexpr MessageKind kind = MessageKind::Query;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, R, T>::ops; }
};
template <class T, class A, class R>
struct MessageTraits<VelmorFW::EventDriven::TED_ReturnMessage<T, A, R>> {
  static constexpr MessageKind kind = MessageKind::Query;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, R, T, A>::ops; }
};
template <class T, class A, class B, class R>
struct MessageTraits<VelmorFW::EventDriven::TED_ReturnMessage<T, A, B, R>> {
  static constexpr MessageKind kind = MessageKind::Query;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, R, T, A, B>::ops; }
};
template <class T>
struct MessageTraits<VelmorFW::EventDriven::TED_ValueMessage<T>> {
  static constexpr MessageKind kind = MessageKind::Value;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, void, T>::ops; }
};
template <class... A>
struct MessageTraits<VelmorFW::EventDriven::TED_StackMessage<A...>> {
  static constexpr MessageKind kind = MessageKind::Stack;
  static const MessageOps* Ops() { return &shell_detail::Operations<kind, void, A...>::ops; }
};

namespace shell_detail {
template <class S, auto Field>
std::shared_ptr<void> FieldOf(const void* set) {
  return (static_cast<const S*>(set)->*Field).Shared();
}

// The message type of a member that is a message or a Ref to one.
template <class M>
struct Unref {
  using type = M;
};
template <class M>
struct Unref<Ref<M>> {
  using type = M;
};
template <class M>
using MessageOf = typename Unref<std::remove_cvref_t<M>>::type;

// A command with the arguments of an event or command (what a notice of that shape calls).
template <class M>
struct CommandWith;
template <template <class...> class K, class... A>
struct CommandWith<K<A...>> {
  using type = VelmorFW::EventDriven::TED_CallMessage<A...>;
};
template <class M>
using CommandLike = typename CommandWith<MessageOf<M>>::type;
// An event with the arguments of a command or event.
template <class M>
struct EventWith;
template <template <class...> class K, class... A>
struct EventWith<K<A...>> {
  using type = VelmorFW::EventDriven::TED_VoidMessage<A...>;
};
template <class M>
using EventLike = typename EventWith<MessageOf<M>>::type;
}  // namespace shell_detail

// The handle of a message of known type.
template <class M>
MessageHandle HandleOf(const std::shared_ptr<M>& message) {
  static const MessageRow row{"", MessageTraits<M>::kind, MessageTraits<M>::Ops(), nullptr};
  return {&row, message};
}
// The handle of `message` when it has the type `Known` of `known`'s message: it reuses that row's
// operations, so that linking a message to one of its own type makes nothing new of the type.
template <class Known, class M>
MessageHandle HandleLike(const MessageHandle& known, const std::shared_ptr<M>& message) {
  if constexpr (std::is_same_v<Known, M>) {
    return {known.row, message};
  } else {
    return HandleOf(message);
  }
}
// Links two messages of known types.
template <class S, class T>
LinkToken LinkTyped(LinkMode mode, const std::shared_ptr<S>& source, const std::shared_ptr<T>& target) {
  return LinkMessages(mode, HandleOf(source), HandleOf(target));
}
// A message that lives elsewhere (a static, or a member of an object kept alive by others), held
// without ownership.
template <class M>
std::shared_ptr<M> Unowned(M& message) {
  return std::shared_ptr<M>(std::shared_ptr<void>(), &message);
}
// A message that is a plain member of a set held by `owner`.
template <class M, class O>
std::shared_ptr<M> MemberOf(const Ref<O>& owner, M O::*member) {
  std::shared_ptr<O> o = owner.Shared();
  if (!o) return {};
  return std::shared_ptr<M>(o, &((*o).*member));
}
// Adds `listener` to an event; the token removes exactly that listener.
template <class... A>
LinkToken ListenWith(const std::shared_ptr<VelmorFW::EventDriven::TED_VoidMessage<A...>>& event,
                     std::type_identity_t<VelmorFW::EventDriven::Delegate<void(A...)>> listener) {
  using Listener = VelmorFW::EventDriven::Delegate<void(A...)>;
  using Event = VelmorFW::EventDriven::TED_VoidMessage<A...>;
  event->AddListener(listener);
  LinkToken token;
  token.source = event;
  token.payload = std::make_shared<Listener>(std::move(listener));
  token.undo = [](LinkToken& t) {
    static_cast<Event*>(t.source.get())->RemoveListener(*std::static_pointer_cast<Listener>(t.payload));
  };
  return token;
}
