#pragma once
// Whether a mesh is a closed shell seen only from outside: every edge is shared by two triangles
// that run it in opposite directions, and the faces turn outwards. The back faces of such a mesh
// are hidden behind its front faces from any eye outside it, so drawing may skip them.
#include "engine/render/Mesh.h"

namespace engine {

bool IsClosedOutwardShell(const Mesh& mesh);

}  // namespace engine
