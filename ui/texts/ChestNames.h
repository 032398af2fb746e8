#pragma once
// The name a chest model goes by ("LegendaryChest" reads as the legendary chest), shared by the
// text catalogue's chest names and the screens that show a chest by its model.
#include "base/Base.h"

Str ChestNameOfModel(const Str& model);
