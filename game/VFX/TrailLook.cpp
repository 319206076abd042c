/*
 * Draws flickering streaks as child line shapes behind the object. The first OnEnable creates
 * them, and each later activation reuses them with the clock back at zero. Update advances the
 * clock, and Apply then redraws each line with its length from StreakLength.
 */
#include "game/VFX/TrailLook.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/ShapeRenderer.h"

namespace Nemora
{

float TrailLook::StreakLength(int Index, float Age) const
{
    // Each streak flickers on its own beat; the middle one is the longest.
    const float beat = 9.0f + 2.3f * static_cast<float>(Index);
    // An even count has its middle between two streaks, hence the float.
    const float middle = (static_cast<float>(Streaks) - 1.0f) * 0.5f;
    const float side = 1.0f - 0.25f * std::fabs(static_cast<float>(Index) - middle);
    // The flicker runs from 0.6 to 1, so Length is the middle streak's peak. With the defaults the
    // middle one spans 0.96 to 1.6 and its neighbours 0.72 to 1.2.
    return Length * side * (0.8f + 0.2f * std::sin(beat * Age + static_cast<float>(Index)));
}

void TrailLook::OnEnable()
{
    if (streaks_.empty())
        for (int i = 0; i < Streaks; ++i)
        {
            Engine::GameObject* go = GetWorld().CreateGameObject("Streak", &transform());
            auto* line = go->AddComponent<Engine::ShapeRenderer>();
            line->SetShape(Engine::ShapeKind::Line);
            line->SetThickness(0.16f);
            line->SetSoftness(0.1f);
            line->SetColor(Colour);
            line->SetSortingOrder(SortingOrder);
            streaks_.emplace_back(go);
        }
    age_ = 0.0f;
    Apply();
}

void TrailLook::Update()
{
    age_ += Engine::Time::DeltaTime();
    Apply();
}

void TrailLook::Apply()
{
    // Streaks must not change after the first activation: the centring reads it here, while the
    // children stay as built.
    const float middle = (static_cast<float>(Streaks) - 1.0f) * 0.5f;
    for (std::size_t i = 0; i < streaks_.size(); ++i)
        if (Engine::GameObject* go = streaks_[i].Get())
            if (auto* line = go->GetComponent<Engine::ShapeRenderer>())
            {
                const int index = static_cast<int>(i);
                const float x = (static_cast<float>(index) - middle) * Spacing;
                const float y0 = -StartBehind - 0.15f * std::fabs(static_cast<float>(index) - middle);
                line->SetLine(Engine::Vector2(x, y0), Engine::Vector2(x, y0 - StreakLength(index, age_)));
            }
}

} // namespace Nemora
