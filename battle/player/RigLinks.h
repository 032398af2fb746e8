#pragma once
// The link kinds that connect the rig's messages to each other and to the battle screen. A link
// holds the target message by address: both ends belong to objects of the same battle, and the
// rig's own links join components of one object that go away together.
#include "framework/TED_CallMessage.h"
#include "framework/TED_ConditionMessage.h"
#include "framework/TED_ReturnMessage.h"
#include "framework/TED_ValueMessage.h"
#include "framework/TED_VoidMessage.h"

namespace RigLinks {

using namespace VelmorFW::EventDriven;

// Publishing `from` runs the command `to` with the same arguments.
template <class... A>
void Event(TED_VoidMessage<A...>& from, TED_CallMessage<A...>& to) {
  from.AddListener(Bind<&TED_CallMessage<A...>::Call>(&to));
}
template <class... A>
void Unlink(TED_VoidMessage<A...>& from, TED_CallMessage<A...>& to) {
  from.RemoveListener(Bind<&TED_CallMessage<A...>::Call>(&to));
}

// Asking `from` asks the owner of `to`.
template <class R, class... A>
void Query(framework_detail::ReturnMessage<R, A...>& from, framework_detail::ReturnMessage<R, A...>& to) {
  from.Register(Bind<&framework_detail::ReturnMessage<R, A...>::Call>(&to));
}

// `from` reads through `to`'s getter (and, with `setter`, writes through its setter).
template <class T>
void Value(TED_ValueMessage<T>& from, TED_ValueMessage<T>& to, bool setter = false) {
  if (setter)
    from.Register(Bind<&TED_ValueMessage<T>::Get>(&to), Bind<&TED_ValueMessage<T>::Set>(&to));
  else
    from.Register(Bind<&TED_ValueMessage<T>::Get>(&to), {});
}

// `to`'s answer becomes one more predicate of the condition `from`.
inline void Condition(TED_ConditionMessage& from, framework_detail::ReturnMessage<bool>& to) {
  from.AddListener(Bind<&framework_detail::ReturnMessage<bool>::Call>(&to));
}

}  // namespace RigLinks
