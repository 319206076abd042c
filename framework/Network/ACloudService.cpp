/*
 * CloudLoad reports false through the virtual OnLoadComplete, so an override sees the failure too.
 */
#include "framework/Network/ACloudService.h"

namespace Corvant
{

void ACloudService::CloudLoad()
{
    OnLoadComplete(false);
}

void ACloudService::OnLoadComplete(bool bResult)
{
    if (!EventOnCloudSaveLoaded.Empty())
        EventOnCloudSaveLoaded.Raise(bResult);
}

} // namespace Corvant
