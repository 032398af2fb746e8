#pragma once
// The shell's type-keyed event bus with the component that listens on it, and small shared
// utilities: a recursive layer setter, a random pick from a list of points, a pressed-state
// overlay, self-destroying and scene-surviving objects, and the placement record of an accessory
// model. Main loop only.
#include <deque>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/Delegate.h"
#include "framework/VMF_Component.h"

// Base of every event sent on the bus.
class GameEvent {
 public:
  virtual ~GameEvent() = default;
};
class AndroidBackEvent : public GameEvent {};
class MainThreadEvent : public GameEvent {
 public:
  VelmorFW::EventDriven::Delegate<void()> Action;
};

// One bus per scene: listeners by event type, called at once by TriggerEvent or, for queued
// events, from the bus's frame step (with LimitQueueProcesing, only until QueueProcessTime of
// frame time has been spent in a frame).
class EventManager : public Component {
 public:
  template <class T>
  using Listener = VelmorFW::EventDriven::Delegate<void(const T&)>;

  bool LimitQueueProcesing = false;
  float QueueProcessTime = 0;

  // The scene's bus, found among the loaded objects and kept; null when there is none.
  static Ref<EventManager> Instance();

  // A listener already added is not added again.
  template <class T>
  void AddListener(const Listener<T>& listener) {
    AddUntyped(typeid(T), std::make_shared<Typed<T>>(listener));
  }
  // An unknown listener is ignored.
  template <class T>
  void RemoveListener(const Listener<T>& listener) {
    Typed<T> probe(listener);
    RemoveUntyped(typeid(T), probe);
  }
  // Calls the listeners of the event's type; with none, logs a warning.
  void TriggerEvent(const GameEvent& e);
  // Queues the event when its type has listeners; false (and a warning) otherwise.
  bool QueueEvent(std::shared_ptr<GameEvent> e);
  size_t ListenerCount(const std::type_info& type) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Untyped {
    virtual ~Untyped() = default;
    virtual void Call(const GameEvent& e) const = 0;
    virtual bool Same(const Untyped& other) const = 0;
  };
  template <class T>
  struct Typed final : Untyped {
    explicit Typed(Listener<T> l) : listener(std::move(l)) {}
    void Call(const GameEvent& e) const override { listener(static_cast<const T&>(e)); }
    bool Same(const Untyped& other) const override {
      auto* o = dynamic_cast<const Typed<T>*>(&other);
      return o && o->listener == listener;
    }
    Listener<T> listener;
  };
  struct Entry {
    std::type_index type;
    std::vector<std::shared_ptr<Untyped>> listeners;
  };
  void AddUntyped(const std::type_info& type, std::shared_ptr<Untyped> listener);
  void RemoveUntyped(const std::type_info& type, const Untyped& probe);
  Entry* Find(const std::type_info& type);
  const Entry* Find(const std::type_info& type) const;

  std::vector<Entry> delegates_;
  std::deque<std::shared_ptr<GameEvent>> m_eventQueue;
};

// Listens on the scene's bus between its SocketLink and SocketUnlink: a main-thread event runs
// its action; the back event does nothing.
class C_UIEvent : public VMF_UIComponent {
 public:
  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override {}

  void OnAndroidBack(const AndroidBackEvent& e);
  void OnMainThread(const MainThreadEvent& e);
};

struct WX_Extension {
  // The render layer of the object and every descendant, parents before children.
  static void SetLayerRecursively(const Ref<GameObject>& obj, int layer);
};

struct TCollection {
  // One point chosen uniformly at random; none for a missing or empty list.
  static std::optional<Vector3> GetRandom(const std::vector<Vector3>* points);
};

// Shows an overlay while its button is held down, when the button takes presses.
class DefaultScript : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Ref<GameObject> imgDegfault;
  Ref<Button> buttonDefault;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 protected:
  void Awake() override;
};

// Destroys its object lifeTime seconds after its first frame.
class AutoDestroy : public Component {
 public:
  float lifeTime = 5;

 protected:
  void Start() override { EngineObject::Destroy(GetGameObject(), lifeTime); }
};

// Keeps its object through scene loads.
class DontDestroy : public Component {
 protected:
  void Start() override;
};

// Where an accessory model sits on its weapon.
struct TransData {
  int32_t ID = 0;
  Ref<GameObject> objSource;
  Vector3 Pos;
  Quaternion Rota = Quaternion::Identity();
  Vector3 Scale;
};
