#pragma once
// Every screen of the meta layer registered with the menus' router at once: the arsenal, chests,
// shops, buy popups, character, backpack and recommended-gear screens. The program and the tests
// that check the menus as the program builds them register the same set through it.
struct MetaScreens {
  static void Register();
};
