#pragma once
// The game's component types by name, for scene and template files; and the one place where
// the statics that hold run and race state go back to their defaults (tests use it too).

namespace game {

void RegisterGameTypes();  // also registers the engine's own types
void ResetStatics();

}  // namespace game
