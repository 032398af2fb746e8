// The one list of enemy models: every row registers, builds its prototype and builds the same
// components again for each copy (held inactive, so none wakes); a row its family cannot build stops the registration
// with an error naming the model and its family.
#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../battle/BotsFixture.h"
#include "base/Errors.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/registry/EnemyModels.h"
#include "engine/core/TemplateFactories.h"

namespace enemies_test {
namespace {

using namespace battle_test;

std::string TypeName(const Component& c) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 ? name.get() : typeid(c).name();
}

// The components of an object and of everything under it, by type, in tree order.
std::vector<std::string> ComponentsOf(const Ref<GameObject>& root) {
  std::vector<std::string> names;
  std::vector<Ref<GameObject>> open{root};
  while (!open.empty()) {
    Ref<GameObject> at = open.back();
    open.pop_back();
    for (const Ref<Component>& c : at->Components()) names.push_back(TypeName(*c));
    const Ref<Transform>& t = at->GetTransform();
    for (int i = t->ChildCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i)->GetGameObject());
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

using ModelsRegistryTest = BotsFixture;

TEST_F(ModelsRegistryTest, EveryRowBuildsItsPrototypeAndTheSameComponentsForEachCopy) {
  RegisterEnemyTemplates();
  // The copies wait under an inactive holder, as built, without waking.
  Ref<GameObject> holder = GameObject::Create("Copies");
  holder->SetActive(false);
  std::set<std::string> names;
  for (const EnemyModel& row : EnemyModels()) {
    const std::string model = row.name;
    const std::string label = model + " (" + std::string(FamilyName(row.family)) + ")";
    EXPECT_TRUE(names.insert(model).second) << label << " has two rows";
    Ref<GameObject> prototype = Templates::Get("Bot/" + model);
    ASSERT_TRUE(prototype) << label << " registered no template";
    const std::vector<std::string> built = ComponentsOf(prototype);
    EXPECT_GT(prototype->Components().size(), 1u) << label << " is a bare object: " << Joined(built);
    Ref<GameObject> copy = Templates::Instantiate("Bot/" + model, holder->GetTransform());
    EXPECT_EQ(Joined(ComponentsOf(copy)), Joined(built)) << label;
  }
  Destroy(holder);
  // A second registration finds every row in place.
  EXPECT_NO_THROW(RegisterEnemyTemplates());
}

TEST_F(ModelsRegistryTest, ARowItsFamilyCannotBuildNamesTheModelAndTheFamily) {
  const EnemyModel* tank = nullptr;
  const EnemyModel* junkyard = nullptr;
  for (const EnemyModel& row : EnemyModels()) {
    if (std::string(row.name) == "enemy_stug_iv") tank = &row;
    if (std::string(row.name) == "enemy_junkyard_car") junkyard = &row;
  }
  ASSERT_TRUE(tank && junkyard);
  struct Case {
    EnemyModel row;
    const char* message;
  } cases[] = {
      {{"enemy_not_a_tank", EnemyFamily::Tracked, tank->build}, "enemy model 'enemy_not_a_tank' (tracked)"},
      {{"enemy_not_a_car", EnemyFamily::Wheeled, junkyard->build}, "enemy model 'enemy_not_a_car' (wheeled)"},
  };
  for (const Case& c : cases) {
    try {
      RegisterEnemyModels({&c.row, 1});
      ADD_FAILURE() << c.row.name << " was taken";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(Templates::Contains(std::string("Bot/") + c.row.name));
  }
}

// Every model registered in an engine of its own that starts with the templates `first` registers:
// each template's name with the components its prototype is built from.
std::map<std::string, std::string> RegisteredInOwnEngine(void (*first)()) {
  Engine engine;
  first();
  RegisterEnemyTemplates();
  std::map<std::string, std::string> built;
  for (const std::string& name : TemplateFactories::Names()) built[name] = Joined(ComponentsOf(Templates::Get(name)));
  return built;
}

// A later engine over the same templates takes the first registration's factories; over other
// templates it registers in full, so none of the templates the families add themselves is left out.
TEST(ModelsRegistryRepeatTest, ALaterEngineGetsTheTemplatesAFullRegistrationGives) {
  auto marked = [] { Templates::Register("test_marker", [] { return GameObject::Create("Marker"); }); };
  auto markedWithRounds = [] {
    Templates::Register("test_marker", [] { return GameObject::Create("Marker"); });
    ProjectileTemplates::RegisterAll();
  };
  const auto full = RegisteredInOwnEngine(markedWithRounds);
  ASSERT_GT(full.size(), EnemyModels().size());
  EXPECT_EQ(RegisteredInOwnEngine(markedWithRounds), full);
  // Without the rounds registered first the registration adds them itself.
  EXPECT_EQ(RegisteredInOwnEngine(marked), full);
}

}  // namespace
}  // namespace enemies_test
