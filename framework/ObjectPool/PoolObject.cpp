#include "framework/ObjectPool/PoolObject.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Time.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"

namespace Corvant
{

void PoolObject::Init(std::string TagToSet, int IDToSet)
{
    PoolTag = std::move(TagToSet);
    PoolID = IDToSet;
}

void PoolObject::SetLifetime(float Seconds)
{
    lifetime_ = Seconds;
    // An object without a lifetime may have left the frame's list; it counts from the next frame.
    if (lifetime_ > 0.0f)
        SetPerFrameUpdate(true);
}

std::string PoolObject::ToString() const
{
    return fmt::format("{} {} Time: {}", PoolTag, PoolID, ActivationTime);
}

void PoolObject::OnEnable()
{
    ActivationTime = Engine::Time::TimeSinceLevelLoad();
    timer_ = 0.0f;
    // Listed again for every activation: its first frame decides whether it counts time.
    SetPerFrameUpdate(true);
}

void PoolObject::Update()
{
    if (lifetime_ <= 0.0f)
    {
        // Most pooled objects (worm segments, food) have no lifetime: they leave the frame's list
        // until their next activation, or until they are given one, instead of being visited every
        // frame.
        SetPerFrameUpdate(false);
        return;
    }
    timer_ += Engine::Time::DeltaTime();
    if (lifetime_ <= timer_)
    {
        PoolExtensionMethods::PoolDestroy(&gameObject());
        timer_ = 0.0f;
    }
}

} // namespace Corvant
