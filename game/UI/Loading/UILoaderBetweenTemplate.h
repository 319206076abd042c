#pragma once
// The curtain's object template, built in code: a full-screen dark picture with a canvas group and
// a localised "loading" line as its normal content. It starts up (opaque and active), as an
// arriving scene expects; the scene's game mode hides it once the scene is ready. A scene places
// it last under its canvas so it draws above everything else.

#include "engine/Assets/Assets.h"

namespace Nemora
{

class UILoaderBetweenTemplate
{
  public:
    static constexpr const char* Address = "Assets/Nemora/Prefabs/UI/UILoaderBetween.prefab";

    static void Build(Engine::GameObject& root);
    static void Register(Engine::Assets& assets);
};

} // namespace Nemora
