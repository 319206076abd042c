#pragma once
// Cheap particles for pops and sparkles: discs (or a sprite) emitted at a rate and in bursts over
// a cycle of `duration` seconds (looping or once), each living a random lifetime, leaving in a
// random direction within an arc at a random speed, pulled by gravity and slowed by drag, its size
// and colour blended from their start to their end values over its life. Particles live in world
// coordinates (they stay behind when the emitter moves) or in the emitter's local ones. Under a
// canvas the canvas draws them in hierarchy order (units are the canvas's); elsewhere the system
// draws itself as a world renderer. Randomness comes from the system's own generator (its seed, or
// one made from the object's name and the world's seed), so effects never disturb the game's
// random draws. Playing starts at Start when playOnAwake, so settings made right after adding the
// component apply.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/Render/Renderer.h"
#include "engine/UI/ICanvasElement.h"

namespace Engine::UI
{

class ParticleSystem : public Renderer, public ICanvasElement
{
public:
    ParticleSystem() { MarkUIKind(UICanvasElement); }
    struct Burst
    {
        float time = 0.0f; // seconds into the cycle
        int count = 10;
    };
    struct Settings
    {
        float duration = 1.0f;
        bool looping = true;
        bool playOnAwake = true;
        Vector2 lifetime{1.0f, 1.0f}; // min, max seconds
        Vector2 speed{1.0f, 1.0f};    // min, max units per second
        Vector2 size{0.1f, 0.1f};     // min, max diameter at birth
        float endSizeFactor = 1.0f;   // size at death over size at birth
        Color startColor{1.0f};
        Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float rate = 10.0f; // particles per second while playing
        std::vector<Burst> bursts;
        float shapeRadius = 0.0f;        // emitted uniformly inside a disc of this radius
        float directionDegrees = 90.0f;  // centre of the emission arc (90: up)
        float arcDegrees = 360.0f;       // width of the arc
        Vector2 gravity{0.0f};
        float drag = 0.0f;               // fraction of speed lost per second
        int maxParticles = 500;
        bool worldSpace = true;
        bool unscaledTime = false;
        std::shared_ptr<Sprite> sprite;  // null: discs
        std::uint32_t seed = 0;          // 0: from the object's name and the world's seed
    };
    struct Particle
    {
        Vector2 position{0.0f};
        Vector2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
    };

    void Awake() override;
    void Start() override;
    void Update() override;

    Settings& Main() { return settings_; }
    const Settings& Main() const { return settings_; }

    void Play();
    // Stops emitting; particles already out live on unless cleared.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances emission and particles by dt seconds (Update does it with the frame's delta).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour and diameter of a particle now.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Submit(DrawList& list) override;
    void DrawInCanvas(const CanvasDrawContext& context) override;

private:
    void EmitOne();
    void Step(float dt);
    float RandomRange(float a, float b);
    DrawItem ParticleItem(DrawItem item, const Particle& p) const;

    Settings settings_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    std::uint32_t seedUsed_ = 0;
    bool playing_ = false;
    bool started_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
};

} // namespace Engine::UI
