#pragma once
// Keeps the preview worm's pieces drawn far to near as it turns: our renderer sorts the triangles
// of one mesh by depth, but separate meshes by their sorting order. After every frame's updates
// each piece (the head with its face, mouth, hands and hat; each body segment) gets an order from
// its distance to the main camera, the parts of a piece keeping their order among themselves.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class MeshRenderer;
}

namespace Nemora
{

class LobbyPreviewDepth : public Engine::Component
{
  public:
    // The first order given, and the room each piece takes.
    static constexpr int BaseOrder = 100;
    static constexpr int PieceStep = 10;

    struct Part
    {
        Engine::Ref<Engine::MeshRenderer> Renderer;
        int Offset = 0; // order within its piece
    };
    struct Piece
    {
        Engine::Ref<Engine::GameObject> Anchor; // whose position is the piece's depth
        std::vector<Part> Parts;
    };
    std::vector<Piece> Pieces;

    // A piece made of every mesh renderer under Anchor (itself included), each keeping the order
    // it has now relative to the anchor's own renderer.
    void AddPiece(Engine::GameObject& Anchor);
    void LateUpdate() override;

  private:
    // Kept between frames so the per-frame sort allocates nothing.
    std::vector<float> depth_;
    std::vector<std::size_t> order_;
};

} // namespace Nemora
