/*
 * Registers three lobby scenes whose builders first put the player's state in place and then call
 * LobbyScene::Build. That state is not passed as an argument: it sits in the root game manager's
 * user and, for the counting scene, in a saved loot-box row. The preparation must therefore come
 * before the build in each lambda.
 */
#include "showcase/LobbyShopShotsScene.h"

#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "framework/General/LootBoxes/FLootBoxStore.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/DateTime.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyScene.h"

namespace Showcase
{

namespace
{

// The root game manager of a new player (made here when no start-up made one), with Games matches
// played.
void NewPlayer(Engine::World& World, int Games = 0)
{
    // A manager that already exists is kept with the profile it holds; LoadProfile is called only
    // on one made here.
    Nemora::NGame* game = Nemora::NGame::Exist() ? Nemora::NGame::I() : nullptr;
    if (game == nullptr)
    {
        game = Nemora::NGame::CreateWithProfile(World);
        game->LoadProfile();
    }
    Nemora::User* user = game->User.Get();
    // With Games at 0 the statistics are left alone and nothing is saved.
    if (Games == 0 || user == nullptr || !user->Data)
        return;
    user->Data->StatsData.Update("Games", Games, true);
    user->Save();
}

// The saved row the controller will read: the template's slots with the shop's supply box opened
// CountingElapsed seconds ago.
void SaveOpeningSupplyBox(Engine::World& World)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    // With no config, or no supply box with open conditions in it, no row is written and the scene
    // still goes on to build the lobby.
    if (!assets.Exists(Nemora::ConfigAssets::LootBoxConfigAddress))
        return;
    const std::shared_ptr<Corvant::LootBoxConfigSO> config =
        assets.Load<Corvant::LootBoxConfigSO>(Nemora::ConfigAssets::LootBoxConfigAddress);
    const Corvant::FLootBox* supply = config ? config->GetBox("SUPPLY_SHOP") : nullptr;
    if (supply == nullptr || !supply->OpenConditions)
        return;
    Corvant::FLootBoxStore row;
    row.SimultaneousOpeningBoxesCount = config->StoreSettings.SimultaneousOpeningBoxesCount;
    // One slot for each slot of the template; only the first is filled below, the others stay
    // default-constructed.
    row.Slots.resize(config->StoreSettings.Slots.size());
    Corvant::FLootBox box = *supply;
    box.State = Corvant::FLootBox::EState::OPENING;
    // The label lies in the past by the same 600 that goes into Amount: at 12:10:00 UTC it reads
    // 12:00:00.
    box.TimeLabel = Corvant::DateTime::UtcNow(World).AddSeconds(-CountingElapsed);
    box.OpenConditions->Amount = CountingElapsed;
    row.Slots[0] = box;
    Corvant::Persistence::SaveEncrypted(World, "LootBoxesKey", row);
}

} // namespace

void RegisterLobbyShopShotsScenes(Engine::World& World)
{
    World.GetScenes().Register(LobbyShopReadySceneName,
                               [](Engine::World& w)
                               {
                                   NewPlayer(w);
                                   Nemora::LobbyScene::Build(w);
                               });
    World.GetScenes().Register(LobbyShopCountingSceneName,
                               [](Engine::World& w)
                               {
                                   NewPlayer(w);
                                   SaveOpeningSupplyBox(w);
                                   Nemora::LobbyScene::Build(w);
                               });
    World.GetScenes().Register(LobbyShopRatingSceneName,
                               [](Engine::World& w)
                               {
                                   // RatingGames is 3, so NewPlayer passes its early return and
                                   // saves the match count before the lobby is built.
                                   NewPlayer(w, RatingGames);
                                   Nemora::LobbyScene::Build(w);
                               });
}

} // namespace Showcase
