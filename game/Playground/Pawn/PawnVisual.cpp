/*
 * Finds a piece's renderer on creation and puts new meshes and materials on it.
 */
#include "game/Playground/Pawn/PawnVisual.h"

#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

namespace Nemora
{

void PawnVisual::Awake()
{
    if (!meshRenderer)
        meshRenderer = GetComponentInChildren<Engine::MeshRenderer>(true);
}

void PawnVisual::SetNewMesh(const std::shared_ptr<Engine::Mesh>& NewMesh, const std::shared_ptr<Engine::Material>& Mat)
{
    Engine::MeshRenderer* r = meshRenderer.Get();
    // Leaving before the material is touched keeps the old mesh and its material together as a
    // pair.
    if (r == nullptr || !NewMesh)
        return;
    r->SetMesh(NewMesh);
    if (Mat)
        r->SetSharedMaterial(Mat);
}

} // namespace Nemora
