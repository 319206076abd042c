#pragma once
// The configuration holder: the general, arena, effect, hot-deal and cosmetics-art assets on one
// manager kept across scenes, and the four cosmetic catalogues built on first request. Made from the
// template "Assets/Nemora/Prefabs/Configs.prefab" (RegisterConfigAssets) or on demand through I().
//
// Contract: on creation the holder takes every asset it does not hold yet from the asset registry;
// one the registry cannot give (not registered, missing or unreadable file) is logged and replaced by
// the record's safe values, so the holder's assets are never null once it is initialised. Every
// static accessor first asks whether a holder exists and answers its neutral value otherwise (1.0,
// null, an empty answer), so code running before the holder exists degrades instead of failing.
// Catalogues are handed out as the cached list itself; callers read it and do not change it (a list
// found empty is rebuilt on the next request).

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "framework/General/AManager.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Sales/BoxData.h"
#include "framework/General/Sales/GachaConfigSO.h"

namespace Nemora
{

class GeneralConfigSO;
class PlaygroundConfigSO;
class EffectsConfigSO;
class Pawn3dSkinsSO;
class Task;

class Configs : public Corvant::AManager<Configs>
{
  public:
    std::shared_ptr<GeneralConfigSO> GeneralConfig;
    std::shared_ptr<Corvant::GachaConfigSO> HotDealsSettings;
    std::shared_ptr<PlaygroundConfigSO> PlayConfig;
    std::shared_ptr<EffectsConfigSO> AllEffects;

  private:
    std::vector<Corvant::Item> m_allSkins;
    std::vector<Corvant::Item> m_allFaces;
    std::vector<Corvant::Item> m_allHats;
    std::vector<Corvant::Item> m_allHands;

  public:
    std::shared_ptr<Pawn3dSkinsSO> PawnSkins;

    // GeneralConfig.SizeCoeff; 1.0 without a holder.
    static float GetSizeCoeff();
    // The stored price item itself; null without a holder or price.
    static const Corvant::Item* GetPowerUpPrice();
    // The hot-deal boxes; null without a holder.
    static const std::vector<Corvant::BoxData>* GetHotDealsSettings();
    // GeneralConfig.GeneratePlaygroundBoostTask(Coef); null without a holder.
    static std::shared_ptr<Task> GenerateLevelTask(int Coef);
    // Skins "1".."30", faces "1".."8", hats "1".."10", hands "1".."8"; null without a holder.
    static std::vector<Corvant::Item>* GetAllSkins();
    static std::vector<Corvant::Item>* GetAllFaces();
    static std::vector<Corvant::Item>* GetAllHats();
    static std::vector<Corvant::Item>* GetAllHands();
    // Item(a_type, decimal i, 1, 1) for every i from a_bounds.x to a_bounds.y inclusive (none when
    // x > y). Needs no holder.
    static std::vector<Corvant::Item> GetAllItems(const std::string& a_type, glm::ivec2 a_bounds);

  protected:
    bool DontDOnLoad() const override { return true; }
    void Init() override;

  private:
    static std::vector<Corvant::Item>* Catalogue(std::vector<Corvant::Item> Configs::*list, const char* type,
                                                 int maxId);
};

} // namespace Nemora
