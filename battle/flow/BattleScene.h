#pragma once
// What the battle puts into a map scene: its classes behind the map builder's part names, and
// its templates.
struct BattleScene {
  // Registers the parts and the templates in the running engine, the enemy models' through the
  // installed EnemyTemplateSource; safe to call again.
  static void Register();
};
