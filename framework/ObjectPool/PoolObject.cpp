#include "ObjectPool/PoolObject.h"

#include <spdlog/fmt/fmt.h>

#include "Core/Time.h"
#include "ObjectPool/PoolExtensionMethods.h"

namespace Corvant
{

void PoolObject::Init(std::string TagToSet, int IDToSet)
{
    PoolTag = std::move(TagToSet);
    PoolID = IDToSet;
}

std::string PoolObject::ToString() const
{
    return fmt::format("{} {} Time: {}", PoolTag, PoolID, ActivationTime);
}

void PoolObject::OnEnable()
{
    ActivationTime = Engine::Time::TimeSinceLevelLoad();
    timer_ = 0.0f;
}

void PoolObject::Update()
{
    if (Lifetime <= 0.0f)
        return;
    timer_ += Engine::Time::DeltaTime();
    if (Lifetime <= timer_)
    {
        PoolExtensionMethods::PoolDestroy(&gameObject());
        timer_ = 0.0f;
    }
}

} // namespace Corvant
