#pragma once
// The reward roller: a component that turns a GachaConfigSO into run-time boxes and draws reward
// lists from them. It never grants anything; callers hand the lists on.
//
// Contract: until Init, there are no boxes (OpenBox and GetPossibleReward answer none, OpenMultiBox
// an empty list). Init rebuilds the boxes from the asset given (one per authored box, duplicates
// kept, so the first of an identifier is the one found) and takes the asset's bundles. Box and bundle
// identifiers are compared exactly; one that matches nothing is not logged.

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Sales/GachaBox.h"
#include "framework/General/Sales/GachaConfigSO.h"
#include "framework/General/Sales/GachaMultiBox.h"

namespace Corvant
{

class Gacha : public Engine::Component
{
  public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<GachaBox> GachaBoxes;

    void Init(const GachaConfigSO& GConfig);

    // The first box with that UID opened Amount times; none when no box has it.
    std::optional<std::vector<Item>> OpenBox(const std::string& BoxUID, int Amount) const;
    // Every box of the bundle opened a count drawn from [Amount, MaxAmount) times, in bundle order.
    std::vector<Item> OpenMultiBox(const std::string& UID) const;
    // The preview of the first box with that UID; none when no box has it.
    std::optional<std::vector<Item>> GetPossibleReward(const std::string& BoxUID) const;

  private:
    const GachaMultiBox* GetMultiBox(const std::string& UID) const;
    const GachaBox* FindBox(const std::string& BoxUID) const;
};

} // namespace Corvant
