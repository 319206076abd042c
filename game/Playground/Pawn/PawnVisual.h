#pragma once
// The drawn part of a worm piece (head, segment or tail): the renderer that holds the piece's mesh
// and material. Our renderer keeps the mesh itself, so it is both the mesh holder and the renderer.
// Found on the visual object (or its children) on creation when not set beforehand.
#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Engine
{
class Material;
class Mesh;
class MeshRenderer;
} // namespace Engine

namespace Nemora
{

class PawnVisual : public Engine::Component
{
public:
    Engine::Ref<Engine::MeshRenderer> meshRenderer;

    void Awake() override;

    // With a mesh: the renderer shows it and, when Mat is given too, draws with Mat (shared, not
    // copied). Without a mesh nothing changes, the material included.
    virtual void SetNewMesh(const std::shared_ptr<Engine::Mesh>& NewMesh, const std::shared_ptr<Engine::Material>& Mat);
};

} // namespace Nemora
