#pragma once
// battle/scene: the top of the battle, above every other battle folder. It wires a battle
// together and resets it (BattleScene, BattleContext), registers the bots' and the player's
// templates, runs the headless battle and draws its pictures from the trace. It serves the lower
// folders' seams that reach the wiring itself: a new battle's reset and the player manager's links.
//
// What the battle puts into a map scene: its classes behind the map builder's part names, and
// its templates.
struct BattleScene {
  // Registers the parts and the templates in the running engine, the enemy models' and the
  // enemies' own scene parts through the installed EnemyTemplateSource; safe to call again.
  static void Register();
};
