#pragma once
// A burst: pieces fly out from the object's centre in a ring of directions, slowing down, shrinking
// and fading over Duration, behind an expanding ring wave. Looped, it starts over every Duration
// (the freeze-all wave); otherwise it plays once per activation and then shows nothing (the worm
// destroyed and win bursts, whose pool objects go back by their lifetime).
//
// Contract: the pieces are made when first shown (and again if Count or the ring changed since) as children
// (shape circles, or the Piece sprite when one is set), in the order of Colors, repeated; directions and
// distances spread by a fixed pattern, never by the world's random source. Distances are in the object's
// local units.
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Color.h"

namespace Engine
{
class Sprite;
}

namespace Nemora
{

class BurstLook : public Engine::Component
{
  public:
    int Count = 12;
    float Duration = 0.7f;
    float Distance = 2.0f;
    float PieceRadius = 0.22f;
    std::vector<Engine::Color> Colors{Engine::Colors::White};
    std::shared_ptr<Engine::Sprite> Piece; // none: round pieces
    float RingRadius = 2.4f;               // 0: no ring
    Engine::Color RingColor{1.0f, 1.0f, 1.0f, 0.8f};
    bool bLoop = false;
    int SortingLayer = 1;

    // Fraction of Duration played at Age seconds since activation (looped: wraps).
    float Progress(float Age) const;
    // Where piece Index sits, in local units, at progress P (0..1).
    Engine::Vector2 PiecePosition(int Index, float P) const;
    float Age() const { return age_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Build();
    void Apply();
    std::vector<Engine::Ref<Engine::GameObject>> pieces_;
    Engine::Ref<Engine::GameObject> ring_;
    float age_ = 0.0f;
};

} // namespace Nemora
