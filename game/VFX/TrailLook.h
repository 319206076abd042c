#pragma once
// The speed trail: a few bright streaks that flicker behind the object (its local −y, the way a
// head leaves), longer and shorter in turn, over a soft glow. The object is expected to follow a
// worm's head, whose rotation and scale it takes.
//
// Contract: the streaks are made on the first activation; their lengths depend only on the time
// since activation, never on the world's random source.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Color.h"

namespace Nemora
{

class TrailLook : public Engine::Component
{
  public:
    int Streaks = 3;
    float Spacing = 0.32f;     // between neighbouring streaks, local units
    float StartBehind = 0.45f; // where the streaks begin behind the centre
    float Length = 1.6f;       // mean streak length
    Engine::Color Colour{1.0f, 0.95f, 0.55f, 0.75f};
    int SortingOrder = 5; // under the worm's body

    // Length of streak Index at Age seconds since activation.
    float StreakLength(int Index, float Age) const;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
    std::vector<Engine::Ref<Engine::GameObject>> streaks_;
    float age_ = 0.0f;
};

} // namespace Nemora
