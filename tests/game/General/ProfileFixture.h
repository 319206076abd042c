#pragma once
// Root game managers with a profile, for the tests of the game that reads it; and, for the profile
// itself, a fresh world with known scrambling key material whose root manager is made as the boot
// scene holds it, the stored records read back as plain JSON text so their saved shapes can be
// asserted byte for byte.

#include <memory>
#include <optional>
#include <string>

#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace GameTest
{

// A root game manager with its User as the boot leaves it on the world's store (on a fresh one: the
// first-run profile and the starting inventory, both saved).
inline Nemora::User& StandInRootManager(Engine::World& World)
{
    Nemora::NGame* game = Nemora::NGame::CreateWithProfile(World);
    game->LoadProfile();
    return *game->User;
}

// A root game manager whose profile is a new one named Name holding exactly Store's items (nothing
// read from the store; the inventory passes its changes on as a loaded one does).
inline Nemora::User& StandInRootManager(Engine::World& World, std::shared_ptr<Corvant::ItemStore> Store,
                                        const std::string& Name = "Player")
{
    Nemora::User& user = *Nemora::NGame::CreateWithProfile(World)->User;
    user.Data = Nemora::FUser::New();
    user.Data->Name = Name;
    user.Data->ActiveSkin = "1";
    user.Inv = std::make_shared<Nemora::Inventory>(std::move(Store));
    user.Inv->BeginPlay();
    return user;
}

class ProfileTest : public FrameworkTest::PersistenceTest
{
  protected:
    // The root manager with its User, nothing loaded yet.
    Nemora::NGame* MakeRoot() { return Nemora::NGame::CreateWithProfile(*world); }
    // The root manager after the boot's profile step (first run unless records were stored first).
    Nemora::User& BootedUser()
    {
        Nemora::NGame* game = MakeRoot();
        game->LoadProfile();
        return *game->User;
    }
    // The plain JSON of the scrambled record under Key; none when nothing is stored.
    std::optional<std::string> Stored(const std::string& Key)
    {
        const std::string scrambled = prefs().GetString(Key + "_cr");
        if (scrambled.empty())
            return std::nullopt;
        return Corvant::XOREncryption::Decrypt(scrambled, TestKey());
    }
    // Stores JSON text as the scrambled record under Key.
    void Store(const std::string& Key, const std::string& Json)
    {
        prefs().SetString(Key + "_cr", Corvant::XOREncryption::Encrypt(Json, TestKey()));
    }
};

} // namespace GameTest
