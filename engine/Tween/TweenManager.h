#pragma once
// The world's tweens. (Being written: the full API lands with the tween work; the world only relies
// on the two calls below.)

namespace Engine
{

class Object;

class TweenManager
{
public:
    TweenManager();
    ~TweenManager();
    // Frame step 7: advance every live tween by the scaled or unscaled delta it runs on.
    void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween whose target is this object (without completing); the world calls it when
    // an object is destroyed.
    void KillTarget(const Object* target, bool complete = false);
    // Kills everything (scene switch of a whole world teardown).
    void KillAll();
};

} // namespace Engine
