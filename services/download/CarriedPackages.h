#pragma once
// Whether the program carries a package, so that nothing needs to fetch it: the start-up's
// download pass, the package download popup and the campaign's map cells all ask here.
//
// A package is carried when its file sits in the packaged folder beside the program, when it is a
// stage's map whose scene the program builds itself (the package is named by the scene's name in
// lower case), or when it is the second enemy package and the program holds the enemies'
// templates. The configuration files are never carried: a server's newer version replaces the
// copy beside the program.
#include "base/Base.h"

namespace CarriedPackages {

// The package, by its name.
bool Carries(const Str& packageName);
// A map by its scene's name: the program builds that scene.
bool Map(const Str& sceneName);
// The enemy package: the program holds a template for an enemy model of the configuration.
bool Bots();

}  // namespace CarriedPackages
