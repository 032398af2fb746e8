// The shell's event bus on the engine's frame clock: a listener is added once, an unknown one is
// not removed, a limited queue hands out one event per frame at a zero time budget, and the UI
// event component runs a main-thread event's action while it is linked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Engine.h"
#include "ui/shell/ShellEvents.h"

namespace ui_test {
namespace {

using VelmorFW::EventDriven::Bind;

class Heard : public Component {
 public:
  int backs = 0, actions = 0;
  void Back(const AndroidBackEvent&) { ++backs; }
  void Other(const AndroidBackEvent&) { backs += 10; }
  void Act() { ++actions; }
};

TEST(EventBus, ListenersQueueAndTheUiEventComponent) {
  Engine engine;
  Ref<GameObject> scene = GameObject::Create("EventManager");
  Ref<EventManager> bus = scene->AddComponent<EventManager>();
  ASSERT_EQ(EventManager::Instance(), bus);
  Ref<Heard> heard = scene->AddComponent<Heard>();
  bus->AddListener<AndroidBackEvent>(Bind<&Heard::Back>(heard));
  bus->AddListener<AndroidBackEvent>(Bind<&Heard::Back>(heard));
  bus->RemoveListener<AndroidBackEvent>(Bind<&Heard::Other>(heard));
  EXPECT_EQ(bus->ListenerCount(typeid(AndroidBackEvent)), 1u);
  bus->TriggerEvent(AndroidBackEvent());
  EXPECT_EQ(heard->backs, 1);

  EXPECT_FALSE(bus->QueueEvent(std::make_shared<MainThreadEvent>())) << "no listener for the type";
  bus->LimitQueueProcesing = true;
  bus->QueueProcessTime = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(bus->QueueEvent(std::make_shared<AndroidBackEvent>()));
  engine.Step();
  EXPECT_EQ(heard->backs, 2);
  engine.Step();
  engine.Step();
  EXPECT_EQ(heard->backs, 4);

  Ref<C_UIEvent> ui = scene->AddComponent<C_UIEvent>();
  ui->SocketLink();
  MainThreadEvent run;
  run.Action = Bind<&Heard::Act>(heard);
  bus->TriggerEvent(run);
  EXPECT_EQ(heard->actions, 1);
  ui->SocketUnlink();
  EXPECT_EQ(bus->ListenerCount(typeid(MainThreadEvent)), 0u);
  bus->TriggerEvent(run);
  EXPECT_EQ(heard->actions, 1);
}

}  // namespace
}  // namespace ui_test
