#pragma once
// A fresh world with known scrambling key material, for the player's profile: a root game manager
// with its User made as the boot scene holds it, and the stored records read back as plain JSON
// text so their saved shapes can be asserted byte for byte.

#include <optional>
#include <string>

#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace GameTest
{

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
