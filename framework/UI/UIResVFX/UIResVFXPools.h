#pragma once
// The object templates of the reward fly effect, built in code, and their pool entries: icons
// (pool "UIResVFX": a pool marker, a 96 x 96 image and a UIResVFX) and groups (pool
// "UIResVFXBunch": a pool marker, a rect and a UIResVFXBunch). A scene appends the entries to its
// pool manager before it initialises and parents a handed-out group under its canvas.

#include "engine/Assets/Assets.h"
#include "framework/ObjectPool/TheObjectPool.h"

namespace Corvant
{

class UIResVFXPools
{
  public:
    static constexpr float IconSize = 96.0f;

    static Engine::Prefab Icon();
    static Engine::Prefab Group();
    // Both entries; each pool grows when it runs out.
    static void AddTo(TheObjectPool& Pool, int Icons = 24, int Groups = 4);
};

} // namespace Corvant
