#pragma once
// Whether a mesh is a closed shell seen only from outside: every edge is shared by two triangles
// that run it in opposite directions, and the faces turn outwards. The back faces of such a mesh
// are hidden behind its front faces from any eye outside it, so drawing may skip them.
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

bool IsClosedOutwardShell(const Mesh& mesh);

// The mesh's triangles (three vertex indices each) without those that cover no pixel: two corners
// in the very same place (a sphere's poles are full of them), or an index past the vertices.
std::vector<uint32_t> CoveringTriangles(const Mesh& mesh);

}  // namespace engine
