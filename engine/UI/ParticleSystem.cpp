/*
 * Simulates and draws a pool of short-lived particles held in one vector. Each Update passes a
 * frame's delta to Simulate, which first ages and moves the existing particles through Step, then
 * walks the emission cycle and adds new ones through EmitOne. Drawing reads the same vector,
 * either from Submit or from DrawInCanvas, and both build their items with ParticleItem. Every
 * random draw goes through random_, so the order of draws decides what a given seed produces.
 */
#include "engine/UI/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawContext.h"

namespace Engine::UI
{

void ParticleSystem::Awake()
{
    if (settings_.seed == 0)
    {
        // FNV-1a of the name, mixed with the world's seed: stable from run to run.
        std::uint32_t h = 2166136261u;
        for (unsigned char c : Name())
            h = (h ^ c) * 16777619u;
        random_.seed(h ^ static_cast<std::uint32_t>(GetWorld().GetRandom().SeedValue()));
    }
    else
        random_.seed(settings_.seed);
    seedUsed_ = settings_.seed;
}

void ParticleSystem::Start()
{
    // An explicit Play or Stop made before Start sets started_, so playOnAwake does not override
    // it.
    if (settings_.playOnAwake && !started_)
        Play();
}

void ParticleSystem::Play()
{
    started_ = true;
    // Calling Play while playing leaves the cycle untouched; after a Stop it begins again from
    // zero, dropping any fractional particle owed.
    if (playing_)
        return;
    playing_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear)
{
    started_ = true;
    playing_ = false;
    if (clear)
        particles_.clear();
}

float ParticleSystem::RandomRange(float a, float b)
{
    // Equal bounds consume no random number, so turning a fixed setting into a range shifts all
    // later draws. Reversed bounds are sorted because the distribution requires the lower one
    // first.
    if (a == b)
        return a;
    std::uniform_real_distribution<float> d(std::min(a, b), std::max(a, b));
    return d(random_);
}

void ParticleSystem::EmitOne()
{
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles)
        return;
    // A seed given after the component woke takes effect from the next particle.
    if (settings_.seed != 0 && settings_.seed != seedUsed_)
    {
        random_.seed(settings_.seed);
        seedUsed_ = settings_.seed;
    }
    Particle p;
    // The floor keeps age / lifetime defined in ColorOf and SizeOf.
    p.lifetime = std::max(1e-3f, RandomRange(settings_.lifetime.x, settings_.lifetime.y));
    p.size = RandomRange(settings_.size.x, settings_.size.y);
    // The arc is centred on the direction: 90 degrees with an arc of 60 gives angles from 60 to
    // 120.
    const float angle =
        (settings_.directionDegrees + RandomRange(-0.5f, 0.5f) * settings_.arcDegrees) * Math::Deg2Rad;
    const float speed = RandomRange(settings_.speed.x, settings_.speed.y);
    Vector2 velocity(std::cos(angle) * speed, std::sin(angle) * speed);
    Vector2 offset(0.0f);
    if (settings_.shapeRadius > 0.0f)
    {
        // Uniform by area: the square root of a uniform radius fraction.
        const float r = settings_.shapeRadius * std::sqrt(RandomRange(0.0f, 1.0f));
        const float a = RandomRange(0.0f, 2.0f * Math::Pi);
        offset = Vector2(std::cos(a), std::sin(a)) * r;
    }
    // In world space the offset takes the emitter's full transform, but the velocity is only
    // rotated, so the emitter's scale does not change the speed.
    if (settings_.worldSpace)
    {
        p.position = Math::XY(transform().TransformPoint(Math::XY0(offset)));
        velocity = Math::Rotate(velocity, Math::AngleZ(transform().Rotation()));
    }
    else
        p.position = offset;
    p.velocity = velocity;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::Step(float dt)
{
    // Clamped so that strong drag or a long step stops a particle rather than reversing it: drag 2
    // over 1 second keeps 0, not -1.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (std::size_t i = 0; i < particles_.size();)
    {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime)
        {
            // The last particle fills the gap, so removal is cheap but does not preserve order.
            // The index stays put because the moved particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + settings_.gravity * dt) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Simulate(float dt)
{
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f))
        return;
    // Stepping comes before emission, so particles born in this call start at age zero and first
    // move in the next one.
    Step(dt);
    float remaining = dt;
    const float duration = std::max(settings_.duration, 1e-3f);
    while (playing_ && remaining > 0.0f)
    {
        // A long dt is cut at the cycle's end: with duration 1, cycle time 0.75 and dt 0.5, it
        // runs 0.25 to finish the cycle and 0.25 of the next if looping.
        const float step = std::min(remaining, duration - cycleTime_);
        const float from = cycleTime_;
        const float to = cycleTime_ + step;
        for (const Burst& b : settings_.bursts)
        {
            // Bursts at or past the cycle's end go out as the cycle ends.
            const bool within = b.time >= from && b.time < to;
            const bool atEnd = to >= duration && b.time >= duration;
            if (within || atEnd)
                Emit(b.count);
        }
        // The fraction carries over, even into the next loop. At rate 10, steps of 0.0625 add
        // 0.625: the first emits none, the second reaches 1.25, emits one and keeps 0.25.
        rateCarry_ += settings_.rate * step;
        const int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ = to;
        remaining -= step;
        if (cycleTime_ >= duration)
        {
            if (settings_.looping)
                cycleTime_ = 0.0f;
            else
                playing_ = false;
        }
    }
}

void ParticleSystem::Update()
{
    const FrameTime& t = GetWorld().GetTime();
    Simulate(settings_.unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

Color ParticleSystem::ColorOf(const Particle& p) const
{
    return Colors::Lerp(settings_.startColor, settings_.endColor, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const
{
    return p.size * Math::Lerp(1.0f, settings_.endSizeFactor, p.age / p.lifetime);
}

DrawItem ParticleSystem::ParticleItem(DrawItem item, const Particle& p) const
{
    // World-space particles already hold final coordinates, so the item's own model matrix is
    // replaced instead of being applied on top.
    const Matrix4 base = settings_.worldSpace ? Matrix4(1.0f) : item.model;
    item.model = glm::translate(base, Math::XY0(p.position));
    const float size = SizeOf(p);
    if (settings_.sprite)
    {
        item.sprite = settings_.sprite;
        item.size = Vector2(size);
        item.pivot = Vector2(0.5f);
    }
    else
        item.radius = size * 0.5f;
    return item;
}

void ParticleSystem::Submit(DrawList& list)
{
    if (GetComponentInParent<Canvas>(true))
        return; // drawn by the canvas, in hierarchy order
    const DrawKind kind = settings_.sprite ? DrawKind::Sprite : DrawKind::Circle;
    for (const Particle& p : particles_)
    {
        DrawItem item = MakeItem(kind);
        item.color = ColorOf(p);
        list.Add(ParticleItem(std::move(item), p));
    }
}

void ParticleSystem::DrawInCanvas(const CanvasDrawContext& context)
{
    const DrawKind kind = settings_.sprite ? DrawKind::Sprite : DrawKind::Circle;
    for (const Particle& p : particles_)
        context.Add(ParticleItem(context.MakeItem(kind, *this, ColorOf(p)), p));
}

} // namespace Engine::UI
