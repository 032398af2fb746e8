/*
 * Carries game events to the listeners registered for their type, and holds one such listener and
 * a few small helpers. TriggerEvent calls the listeners at once; QueueEvent stores the event until
 * Update passes it, in order of arrival, to TriggerEvent. Listeners are grouped in one entry per
 * type, and an entry exists only while it has listeners.
 */
#include "ui/shell/ShellEvents.h"

#include <algorithm>
#include <string>

#include "base/Random.h"
#include "framework/RandomStream.h"

using VelmorFW::EventDriven::Bind;

// ---- the bus ----

namespace {
Ref<EventManager>& Known() {
  static Ref<EventManager> known;
  return known;
}
}  // namespace

Ref<EventManager> EventManager::Instance() {
  Ref<EventManager>& known = Known();
  // A failed search is not remembered: each call looks again until a manager is found.
  if (!known) known = EngineObject::FindObjectOfType<EventManager>(true);
  return known;
}

void EventManager::OnDestroy() {
  // Only the remembered manager clears the reference; destroying another one leaves it in place.
  if (Known().Get() == this) Known() = nullptr;
}

EventManager::Entry* EventManager::Find(const std::type_info& type) {
  for (Entry& e : delegates_)
    if (e.type == std::type_index(type)) return &e;
  return nullptr;
}

const EventManager::Entry* EventManager::Find(const std::type_info& type) const {
  for (const Entry& e : delegates_)
    if (e.type == std::type_index(type)) return &e;
  return nullptr;
}

void EventManager::AddUntyped(const std::type_info& type, std::shared_ptr<Untyped> listener) {
  Entry* entry = Find(type);
  if (!entry) {
    delegates_.push_back(Entry{std::type_index(type), {}});
    // Taken after the push, because growing the vector may move its entries.
    entry = &delegates_.back();
  }
  for (const auto& l : entry->listeners)
    if (l->Same(*listener)) return;
  entry->listeners.push_back(std::move(listener));
}

void EventManager::RemoveUntyped(const std::type_info& type, const Untyped& probe) {
  Entry* entry = Find(type);
  if (!entry) return;
  auto& list = entry->listeners;
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l->Same(probe); }), list.end());
  // Dropping the emptied entry lets TriggerEvent and QueueEvent read a found entry as "somebody
  // listens".
  if (list.empty())
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(),
                                    [&](const Entry& e) { return e.type == std::type_index(type); }),
                     delegates_.end());
}

size_t EventManager::ListenerCount(const std::type_info& type) const {
  const Entry* entry = Find(type);
  return entry ? entry->listeners.size() : 0;
}

void EventManager::TriggerEvent(const GameEvent& e) {
  const Entry* entry = Find(typeid(e));
  if (!entry) {
    Debug::LogWarning(std::string("Event: ") + typeid(e).name() + " has no listeners");
    return;
  }
  // A listener may add or remove listeners: the call walks a copy.
  const std::vector<std::shared_ptr<Untyped>> listeners = entry->listeners;
  // A listener removed during this walk is still called for this event, and one added during it
  // waits for the next.
  for (const auto& l : listeners) l->Call(e);
}

bool EventManager::QueueEvent(std::shared_ptr<GameEvent> e) {
  // This tests the moment of queueing only. If the last listener leaves before Update,
  // TriggerEvent logs a warning and the event is dropped.
  if (!e || !Find(typeid(*e))) {
    Debug::LogWarning(std::string("EventManager: QueueEvent failed due to no listeners for event: ") +
                      (e ? typeid(*e).name() : "null"));
    return false;
  }
  m_eventQueue.push_back(std::move(e));
  return true;
}

void EventManager::Update() {
  float spent = 0;
  while (!m_eventQueue.empty()) {
    if (LimitQueueProcesing && spent > QueueProcessTime) break;
    std::shared_ptr<GameEvent> e = std::move(m_eventQueue.front());
    // The event leaves the queue before its listeners run, so they may queue more. Those join the
    // end and, without the limit, are handled in this same Update.
    m_eventQueue.pop_front();
    TriggerEvent(*e);
    if (LimitQueueProcesing) spent += Time::DeltaTime();
  }
}

// ---- its listener ----

void C_UIEvent::SocketLink() {
  Ref<EventManager> bus = EventManager::Instance();
  if (!bus) return;
  bus->AddListener<AndroidBackEvent>(Bind<&C_UIEvent::OnAndroidBack>(this));
  bus->AddListener<MainThreadEvent>(Bind<&C_UIEvent::OnMainThread>(this));
}

void C_UIEvent::SocketUnlink() {
  Ref<EventManager> bus = EventManager::Instance();
  if (!bus) return;
  // The bindings repeat those of SocketLink, because the bus finds a listener to remove by
  // comparing it with the one given.
  bus->RemoveListener<AndroidBackEvent>(Bind<&C_UIEvent::OnAndroidBack>(this));
  bus->RemoveListener<MainThreadEvent>(Bind<&C_UIEvent::OnMainThread>(this));
}

void C_UIEvent::OnAndroidBack(const AndroidBackEvent&) {}

void C_UIEvent::OnMainThread(const MainThreadEvent& e) {
  if (e.Action != nullptr) e.Action();
}

// ---- utilities ----

void WX_Extension::SetLayerRecursively(const Ref<GameObject>& obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  const Ref<Transform>& t = obj->GetTransform();
  // Covers the children present now; an object attached later keeps its own layer.
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->GetGameObject(), layer);
}

std::optional<Vector3> TCollection::GetRandom(const std::vector<Vector3>* points) {
  if (!points || points->empty()) return std::nullopt;
  // The index relies on Range leaving out its upper bound: three points give Range(0, 3) and an
  // index from 0 to 2.
  return (*points)[static_cast<size_t>(RandomStream::Shared().Range(0, static_cast<int>(points->size())))];
}

void DefaultScript::Awake() {
  if (imgDegfault) imgDegfault->SetActive(false);
}

void DefaultScript::OnPointerDown(PointerEventData&) {
  if (imgDegfault && buttonDefault && buttonDefault->interactable) imgDegfault->SetActive(true);
}

void DefaultScript::OnPointerUp(PointerEventData&) {
  // Hidden whatever the button's state, so disabling it during the press does not leave the image
  // showing.
  if (imgDegfault) imgDegfault->SetActive(false);
}

void DontDestroy::Start() { EngineObject::DontDestroyOnLoad(GetGameObject()); }
