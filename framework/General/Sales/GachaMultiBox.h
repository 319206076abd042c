#pragma once
// A bundle of boxes opened together. Each element of GachaBoxes names a box by its UID; its Amount
// and MaxAmount bound how many times that box is opened, the maximum exclusive (Amount..MaxAmount-1).

#include <string>
#include <vector>

#include "framework/General/Items/Item.h"

namespace Corvant
{

struct GachaMultiBox
{
    std::string UID;
    std::vector<Item> GachaBoxes;

    // The first bundle of the list with that UID; null for an empty UID or none found.
    static const GachaMultiBox* FindIn(const std::vector<GachaMultiBox>& bundles, const std::string& uid)
    {
        if (uid.empty())
            return nullptr;
        for (const GachaMultiBox& m : bundles)
            if (m.UID == uid)
                return &m;
        return nullptr;
    }
};

} // namespace Corvant
