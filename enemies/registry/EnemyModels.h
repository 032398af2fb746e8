#pragma once
// The registry of the enemy models: one row per model of enemies/Models.def (the statistics'
// Model, the family it belongs to and the builder that registers its template "Bot/" + name),
// and the one call that registers them all in the running engine.
#include <span>
#include <string>
#include <string_view>

enum class EnemyFamily { Infantry, Wheeled, Tracked, Mechs, Rotor, Planes, Boats };

std::string_view FamilyName(EnemyFamily family);

struct EnemyModel {
  const char* name;
  EnemyFamily family;
  // Registers the row's template (and the effects it needs) unless it is registered already;
  // ArgumentError when the data or the built template is not sound.
  void (*build)(const std::string& name);
};

// Every row of Models.def, in its order.
std::span<const EnemyModel> EnemyModels();

// Registers `rows` in order. A row that fails raises ArgumentError naming the model and its family
// with the builder's reason; the rows before it stay registered.
void RegisterEnemyModels(std::span<const EnemyModel> rows);

// Registers the projectiles the enemies fire and every model of Models.def, once per engine (a
// second call finds them registered). The first registration in a process over a given set of
// templates checks every model by building its prototype; later engines holding the same set get
// the same factories again and build prototypes as they are used.
void RegisterEnemyTemplates();
