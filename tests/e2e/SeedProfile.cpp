// Writes a saved player profile into a data directory, as the game itself saves one, for the
// end-to-end test of a profile kept across runs: the nickname "Seeded", no games yet, skin 7 with
// face 3, hat 5 and hands 2 equipped (all owned), 500 soft currency and three of each boost the
// bar offers. Usage: e2e_seed_profile DATA_DIR

#include <cstdio>
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/Persistence.h"
#include "game/General/FUser.h"
#include "game/General/Inventory.h"
#include "game/General/User.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    Engine::WorldOptions options;
    options.prefs = std::make_unique<Engine::Prefs>(argv[1]);
    Engine::World world(std::move(options));
    world.GetService<Engine::Assets>().SetRoot(Engine::Paths::AssetRoot());

    Nemora::FUser user = Nemora::FUser::New();
    user.Name = "Seeded";
    user.ActiveSkin = "7";
    user.activeFace = "3";
    user.activeHat = "5";
    user.activeHands = "2";
    Corvant::ItemStore stock;
    const Corvant::Item items[] = {
        {"Skin", "1", 1, 0},
        {"Skin", "7", 1, 0},
        {"Face", "1", 1, 0},
        {"Face", "3", 1, 0},
        {"Hat", "5", 1, 0},
        {"Hands", "2", 1, 0},
        {"Resource", "SOFT", 500, 0},
        {"Powerup", "SpeedUp", 3, 0},
        {"Powerup", "CameraFOVInc", 3, 0},
        {"Powerup", "PickupRadiusInc", 3, 0},
        {"Powerup", "Invulnerability", 3, 0},
        {"Powerup", "FreezeAll", 3, 0},
    };
    for (const Corvant::Item& item : items)
        stock.Add(item, true);
    Corvant::Persistence::SaveEncrypted(world, Nemora::User::SaveKey, user);
    Corvant::Persistence::SaveEncrypted(world, Nemora::Inventory::SaveKey, stock);
    if (!world.GetService<Engine::Prefs>().Save() || Engine::Log::ErrorCount() != 0)
    {
        std::fprintf(stderr, "the profile could not be saved\n");
        return 1;
    }
    return 0;
}
