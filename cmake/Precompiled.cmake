# The precompiled headers of the libraries: for each, the headers that nearly every one of its units
# includes (the engine umbrella for the battle and the enemies, the records and the JSON library for
# the services, the layer and message-set bases for the menus). Parsing them was about a third of a
# unit's compile time; each library compiles them once. The test programs name theirs in tests/.
if(TARGET services)
  shorehold_precompile(services <base/Base.h> <engine/core/Object.h> <engine/core/Debug.h> <config/gen/Records.h>
                       <config/helper/ConfigEvents.h> <nlohmann/json.hpp>)
endif()
if(TARGET ui)
  shorehold_precompile(ui <engine/core/Object.h> <framework/VMF_Component.h> <ui/shell/MessageSet.h> <ui/shell/Layer.h>)
endif()
if(TARGET battle)
  shorehold_precompile(battle <engine/loop/Engine.h> <framework/Delegate.h>)
endif()
if(TARGET enemies)
  shorehold_precompile(enemies <engine/loop/Engine.h> <battle/flow/BotNetwork.h>)
endif()
