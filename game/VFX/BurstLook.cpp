/*
 * Plays a burst as child objects whose place, size, turn and opacity are worked out afresh from
 * one clock, age_. OnEnable sets the clock to zero and Update advances it; both end in Apply,
 * which calls Build when the children no longer match the settings and then poses them. Progress
 * turns the age into a fraction, and PiecePosition turns that fraction into a place.
 */
#include "game/VFX/BurstLook.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Tween/Ease.h"

namespace Nemora
{

namespace
{
// A fixed spread in [0, 1) per piece: neighbours differ, runs repeat.
float Spread(int Index, int Salt)
{
    // Unsigned arithmetic wraps on overflow, so a large Index is still well defined. Salt gives
    // one piece several separate values: piece 0 gets 0.158 with Salt 1, 0.316 with 2 and 0.474
    // with 3.
    const unsigned h = static_cast<unsigned>(Index * 2654435761u) ^ static_cast<unsigned>(Salt * 40503u);
    return static_cast<float>((h >> 8) % 1000u) / 1000.0f;
}
} // namespace

float BurstLook::Progress(float Age) const
{
    // A Duration of zero counts as finished, which also keeps it out of the divisions below.
    if (Duration <= 0.0f)
        return 1.0f;
    // With Duration 0.7, an age of 1.75 gives 0.5 when looped and 1 when not.
    if (bLoop)
        return std::fmod(Age, Duration) / Duration;
    return Engine::Math::Clamp01(Age / Duration);
}

Engine::Vector2 BurstLook::PiecePosition(int Index, float P) const
{
    const int n = Count > 0 ? Count : 1;
    // A piece strays over less than 0.6 of its own slice of the circle, so the pieces keep their
    // order and a gap between them. With 12 pieces a slice is 30 degrees, and piece 0 leaves at
    // about 2.8.
    const float angle = 2.0f * Engine::Math::Pi * (static_cast<float>(Index) + 0.6f * Spread(Index, 1)) / n;
    const float reach = Distance * (0.65f + 0.35f * Spread(Index, 2));
    const float d = reach * Engine::Easing::Evaluate(Engine::Ease::OutCubic, Engine::Math::Clamp01(P));
    return Engine::Vector2(std::cos(angle), std::sin(angle)) * d;
}

void BurstLook::Build()
{
    // The old children go first because Apply also calls this to rebuild; left alone, they would
    // stay under the object with nothing moving them.
    for (const auto& piece : pieces_)
        if (Engine::GameObject* go = piece.Get())
            Engine::DestroyImmediate(go);
    pieces_.clear();
    if (Engine::GameObject* go = ring_.Get())
        Engine::DestroyImmediate(go);
    ring_.Reset();
    for (int i = 0; i < Count; ++i)
    {
        Engine::GameObject* go = GetWorld().CreateGameObject("Piece", &transform());
        const Engine::Color colour =
            Colors.empty() ? Engine::Colors::White : Colors[static_cast<std::size_t>(i) % Colors.size()];
        if (Piece)
        {
            auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
            sprite->SetSprite(Piece);
            sprite->SetColor(colour);
            sprite->SetSortingLayer(SortingLayer);
            sprite->SetSortingOrder(1);
        }
        else
        {
            auto* shape = go->AddComponent<Engine::ShapeRenderer>();
            shape->SetShape(Engine::ShapeKind::Circle);
            shape->SetRadius(PieceRadius);
            shape->SetSoftness(0.04f);
            shape->SetColor(colour);
            shape->SetSortingLayer(SortingLayer);
            shape->SetSortingOrder(1);
        }
        pieces_.emplace_back(go);
    }
    if (RingRadius > 0.0f)
    {
        Engine::GameObject* go = GetWorld().CreateGameObject("Ring", &transform());
        auto* ring = go->AddComponent<Engine::ShapeRenderer>();
        ring->SetShape(Engine::ShapeKind::Ring);
        ring->SetThickness(0.18f);
        ring->SetSoftness(0.08f);
        ring->SetColor(RingColor);
        ring->SetSortingLayer(SortingLayer);
        ring_ = Engine::Ref<Engine::GameObject>(go);
    }
}

void BurstLook::OnEnable()
{
    age_ = 0.0f;
    Apply();
}

void BurstLook::Update()
{
    age_ += Engine::Time::DeltaTime();
    Apply();
}

void BurstLook::Apply()
{
    // Made (again) when first shown or when its settings changed since: a burst set up right after
    // it was added outside a build has woken with the defaults.
    if (static_cast<int>(pieces_.size()) != Count || static_cast<bool>(ring_) != (RingRadius > 0.0f))
        Build();
    const bool bDone = !bLoop && Duration > 0.0f && age_ >= Duration;
    const float p = Progress(age_);
    const float fade = bDone ? 0.0f : 1.0f - p * p;
    for (std::size_t i = 0; i < pieces_.size(); ++i)
    {
        Engine::GameObject* go = pieces_[i].Get();
        if (go == nullptr)
            continue;
        const int index = static_cast<int>(i);
        go->transform().SetLocalPosition(Engine::Vector3(PiecePosition(index, p), 0.0f));
        // Sparkles twinkle as they go; every piece shrinks towards the end.
        const float size = (1.0f - 0.6f * p) * (Piece ? PieceRadius * 2.0f : 1.0f);
        // A circle already got its radius in Build, so its scale runs from 1 to 0.4; a sprite is
        // scaled by the diameter, from 0.44 down to 0.176 with PieceRadius 0.22.
        go->transform().SetLocalScale(Engine::Vector3(size));
        if (Piece)
            go->transform().SetLocalRotation(Engine::Math::EulerZ(360.0f * p * (Spread(index, 3) - 0.5f)));
        // The fade starts from Colors each frame, not from the renderer's present colour, or it
        // would multiply onto itself.
        const Engine::Color base = Colors.empty() ? Engine::Colors::White : Colors[i % Colors.size()];
        if (auto* sprite = go->GetComponent<Engine::SpriteRenderer>())
            sprite->SetColor(Engine::Colors::WithAlpha(base, base.a * fade));
        else if (auto* shape = go->GetComponent<Engine::ShapeRenderer>())
            shape->SetColor(Engine::Colors::WithAlpha(base, base.a * fade));
    }
    if (Engine::GameObject* go = ring_.Get())
        if (auto* ring = go->GetComponent<Engine::ShapeRenderer>())
        {
            ring->SetRadius(RingRadius * Engine::Easing::Evaluate(Engine::Ease::OutCubic, p));
            ring->SetColor(Engine::Colors::WithAlpha(RingColor, RingColor.a * (bDone ? 0.0f : (1.0f - p))));
        }
}

} // namespace Nemora
