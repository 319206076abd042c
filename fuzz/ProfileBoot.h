#pragma once
// The boot's profile step over a fuzz input stored as one of the profile's records: a fresh store,
// the input stored under the key, a new root manager that loads the profile; then what every load
// promises, whatever was stored: a profile and an inventory exist, a skin is owned, and the equipped
// skin is owned or is the default "1".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/RecordFuzzWorld.h"
#include "game/General/NGame.h"
#include "game/General/User.h"

namespace RecordFuzz
{

struct BootedProfile
{
    StoredInput In;
    Nemora::User* User = nullptr;
};

inline std::optional<BootedProfile> BootOver(const std::string& Key, const std::uint8_t* Data,
                                             std::size_t Size)
{
    ResetStore();
    Nemora::NGame::Destroy(true);
    std::optional<StoredInput> in = StoreInput(Key, Data, Size);
    if (!in)
        return std::nullopt;
    Nemora::NGame* game = Nemora::NGame::CreateWithProfile(World());
    game->LoadProfile();
    Nemora::User* user = game->User.Get();
    Require(user != nullptr && user->Data.has_value() && user->Inv != nullptr &&
            user->Inv->AllItems != nullptr);
    Require(OwnsASkin(*user->Inv));
    const std::string skin = user->Data->ActiveSkin.value_or("");
    Require(skin == "1" || user->Inv->HasItem(skin, 1, "Skin"));
    return BootedProfile{std::move(*in), user};
}

} // namespace RecordFuzz
