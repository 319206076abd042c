/*
 * AddPiece records each part's order relative to its anchor once; LateUpdate then ranks the
 * anchors by view-space depth and writes absolute orders from that rank. The orders it overwrites
 * are never read back, so they cannot drift from frame to frame.
 */
#include "game/Lobby/LobbyPreviewDepth.h"

#include <algorithm>
#include <numeric>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"

namespace Nemora
{

void LobbyPreviewDepth::AddPiece(Engine::GameObject& Anchor)
{
    Piece piece;
    piece.Anchor = &Anchor;
    const Engine::MeshRenderer* own = Anchor.GetComponent<Engine::MeshRenderer>();
    const int base = own != nullptr ? own->SortingOrder() : 0;
    for (Engine::MeshRenderer* r : Anchor.GetComponentsInChildren<Engine::MeshRenderer>(true))
        piece.Parts.push_back(Part{r, r->SortingOrder() - base});
    Pieces.push_back(std::move(piece));
}

void LobbyPreviewDepth::LateUpdate()
{
    const Engine::Camera* cam = Engine::Camera::Main();
    if (cam == nullptr || Pieces.empty())
        return;
    const Engine::Matrix4 view = cam->ViewMatrix();
    depth_.assign(Pieces.size(), 0.0f);
    for (std::size_t i = 0; i < Pieces.size(); ++i)
        if (const Engine::GameObject* anchor = Pieces[i].Anchor.Get())
            depth_[i] = (view * Engine::Vector4(anchor->transform().Position(), 1.0f)).z;
    order_.resize(Pieces.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // Farthest first; equal depths keep the build order.
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b)
              { return depth_[a] != depth_[b] ? depth_[a] > depth_[b] : a < b; });
    // Each rank has a band of ten orders: the farthest piece starts at 100, the next at 110, so a
    // part with offset 2 in the fourth piece gets 100 + 30 + 2 = 132. Offsets outside 0 to 9 would
    // reach into a neighbouring band.
    for (std::size_t rank = 0; rank < order_.size(); ++rank)
        for (const Part& part : Pieces[order_[rank]].Parts)
            if (Engine::MeshRenderer* r = part.Renderer.Get())
                r->SetSortingOrder(BaseOrder + static_cast<int>(rank) * PieceStep + part.Offset);
}

} // namespace Nemora
