/*
 * Fills the holder's five asset pointers and answers static queries from them. Init runs each
 * empty pointer through LoadOrSafe, which asks the registry of the current world and calls the
 * given factory only if that yields nothing. The queries go through GetInstance and mostly return
 * pointers into the holder or its records, not copies, so a result must not be kept beyond the
 * holder or the record it came from. The catalogues need no asset: they are generated from a type
 * and a highest number, then cached in the holder.
 */
#include "game/Configs/Configs.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/Log.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Task.h"

namespace Nemora
{

namespace
{
// The asset at the address, or the safe record (logged) when the registry cannot give it.
template <class T, class MakeSafe> std::shared_ptr<T> LoadOrSafe(const char* address, MakeSafe makeSafe)
{
    // Without a current world there is no registry to ask, and the function goes straight to the
    // safe record. Exists is asked first so that an address nobody registered never reaches Load.
    Engine::World* world = Engine::World::Current();
    std::shared_ptr<T> loaded;
    if (world && world->GetService<Engine::Assets>().Exists(address))
        loaded = world->GetService<Engine::Assets>().Load<T>(address);
    if (loaded)
        return loaded;
    Engine::Log::Error(fmt::format("[Configs] No usable asset at '{}'; using safe values", address));
    return makeSafe();
}
} // namespace

void Configs::Init()
{
    // Each pointer is tested first so that an asset already assigned to the holder is kept. This
    // record's fallback goes through its own parser with a null JSON value; the other four start
    // from default construction.
    if (!GeneralConfig)
        GeneralConfig = LoadOrSafe<GeneralConfigSO>(
            ConfigAssets::GeneralConfigAddress,
            [] { return GeneralConfigSO::FromJson(nlohmann::json(), "built-in safe values"); });
    if (!HotDealsSettings)
        HotDealsSettings =
            LoadOrSafe<Corvant::GachaConfigSO>(ConfigAssets::HotDealsAddress,
                                               []
                                               {
                                                   auto so = std::make_shared<Corvant::GachaConfigSO>();
                                                   // make_shared only runs the constructor, so the
                                                   // factory calls OnEnable itself before handing the
                                                   // record out. The effects and pawn-skin fallbacks do
                                                   // the same.
                                                   so->OnEnable();
                                                   return so;
                                               });
    if (!PlayConfig)
        PlayConfig = LoadOrSafe<PlaygroundConfigSO>(ConfigAssets::PlaygroundConfigAddress,
                                                    [] { return std::make_shared<PlaygroundConfigSO>(); });
    if (!AllEffects)
        AllEffects = LoadOrSafe<EffectsConfigSO>(ConfigAssets::EffectsConfigAddress,
                                                 []
                                                 {
                                                     auto so = std::make_shared<EffectsConfigSO>();
                                                     so->OnEnable();
                                                     return so;
                                                 });
    if (!PawnSkins)
        PawnSkins = LoadOrSafe<Pawn3dSkinsSO>(ConfigAssets::PawnSkinsAddress,
                                              []
                                              {
                                                  auto so = std::make_shared<Pawn3dSkinsSO>();
                                                  so->OnEnable();
                                                  return so;
                                              });
}

float Configs::GetSizeCoeff()
{
    const Configs* c = GetInstance();
    return c && c->GeneralConfig ? c->GeneralConfig->SizeCoeff : 1.0f;
}

const Corvant::Item* Configs::GetPowerUpPrice()
{
    const Configs* c = GetInstance();
    if (!c || !c->GeneralConfig || !c->GeneralConfig->PowerupPrice)
        return nullptr;
    // Gives the address of the price held in the general record, without a copy. It stops being
    // valid when that record is released or its price is replaced.
    return &*c->GeneralConfig->PowerupPrice;
}

const std::vector<Corvant::BoxData>* Configs::GetHotDealsSettings()
{
    const Configs* c = GetInstance();
    // Null means there is no holder or no record; a record without boxes gives a pointer to an
    // empty list, so callers have to handle both.
    return c && c->HotDealsSettings ? &c->HotDealsSettings->Boxes : nullptr;
}

std::shared_ptr<Task> Configs::GenerateLevelTask(int Coef)
{
    const Configs* c = GetInstance();
    return c && c->GeneralConfig ? c->GeneralConfig->GeneratePlaygroundBoostTask(Coef) : nullptr;
}

// The pointer to member lets one function serve all four lists. The result points at the holder's
// own vector, so later calls return the same address and the items are built once.
std::vector<Corvant::Item>* Configs::Catalogue(std::vector<Corvant::Item> Configs::*list, const char* type,
                                               int maxId)
{
    Configs* c = GetInstance();
    if (!c)
        return nullptr;
    std::vector<Corvant::Item>& cached = c->*list;
    if (cached.empty())
        cached = GetAllItems(type, {1, maxId});
    return &cached;
}

std::vector<Corvant::Item>* Configs::GetAllSkins()
{
    return Catalogue(&Configs::m_allSkins, Constants::Inv::Skin, Constants::Inv::SKINS_MAX_ID);
}
std::vector<Corvant::Item>* Configs::GetAllFaces()
{
    return Catalogue(&Configs::m_allFaces, Constants::Inv::Face, Constants::Inv::FACES_MAX_ID);
}
std::vector<Corvant::Item>* Configs::GetAllHats()
{
    return Catalogue(&Configs::m_allHats, Constants::Inv::Hat, Constants::Inv::HATS_MAX_ID);
}
std::vector<Corvant::Item>* Configs::GetAllHands()
{
    return Catalogue(&Configs::m_allHands, Constants::Inv::Hands, Constants::Inv::HANDS_MAX_ID);
}

std::vector<Corvant::Item> Configs::GetAllItems(const std::string& a_type, glm::ivec2 a_bounds)
{
    std::vector<Corvant::Item> items;
    if (a_bounds.x > a_bounds.y)
        return items;
    // The count and the loop use 64 bits: y - x + 1 can exceed an int, and an int counter could
    // not step past a y of INT_MAX to end the loop. Bounds {3, 5} reserve 3 and give "3", "4" and
    // "5"; equal bounds give one item.
    items.reserve(static_cast<std::size_t>(static_cast<long long>(a_bounds.y) - a_bounds.x + 1));
    for (long long i = a_bounds.x; i <= a_bounds.y; ++i)
        items.emplace_back(a_type, std::to_string(i), 1, 1);
    return items;
}

} // namespace Nemora
