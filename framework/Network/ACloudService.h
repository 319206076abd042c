#pragma once
// The base of a cloud save: CloudLoad asks the service for the saved game and ends in
// OnLoadComplete with the result, which raises EventOnCloudSaveLoaded when anyone listens. This
// base has no service behind it, so its load fails at once.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Corvant
{

class ACloudService : public Engine::Component
{
  public:
    Engine::Event<bool> EventOnCloudSaveLoaded;

    virtual void CloudLoad();
    virtual void OnLoadComplete(bool bResult);
};

} // namespace Corvant
