#pragma once
// The code-built template of the soldiers' container, registered as "Bot/enemy_container": two
// colour variants each with its two door wings, two places inside and two attack places in front
// of the doors, the soldiers' animator controller and the rocket its rocket soldiers fire.
#include <string>

struct ContainerTemplates {
  // Registers one of the models above; ArgumentError naming it when it is not one of them or its
  // built template is not sound.
  static void RegisterModel(const std::string& model);
};
