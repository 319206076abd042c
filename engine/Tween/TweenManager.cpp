#include "Tween/TweenManager.h"

namespace Engine
{
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(float, float) {}
void TweenManager::KillTarget(const Object*, bool) {}
void TweenManager::KillAll() {}
} // namespace Engine
