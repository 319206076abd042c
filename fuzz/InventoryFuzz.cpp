// Inventory reader against arbitrary stored text. The first byte picks how the rest is stored under
// "Inventory" (even: scrambled, odd: a legacy plain entry); the root manager then loads the profile
// as the boot does.
// Properties: loading never fails; the inventory always holds a skin and the equipped skin is owned;
// a store its reader accepts is loaded item for item (skin "1" added when it held no skin), any
// other text gives the starting inventory and is kept byte for byte under "Inventory_unreadable";
// what the boot saves reads back as the loaded store.

#include <cstdint>
#include <string>

#include "framework/General/Items/ItemStore.h"
#include "fuzz/ProfileBoot.h"
#include "game/General/Inventory.h"
#include "game/General/User.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace RecordFuzz;
    const std::optional<BootedProfile> booted = BootOver(Nemora::Inventory::SaveKey, data, size);
    if (!booted)
        return 0;
    const StoredInput* in = &booted->In;
    const std::string& text = in->Text;
    Nemora::User& user = *booted->User;

    std::optional<Corvant::ItemStore> expected =
        text.empty() ? std::nullopt : ReadAlone<Corvant::ItemStore>(AsRead(in->Raw, in->bScrambled));
    if (expected)
    {
        Nemora::Inventory alone(std::make_shared<Corvant::ItemStore>(*expected));
        if (!OwnsASkin(alone))
            expected->Add(Corvant::Item("Skin", "1", 1, 0), true);
    }
    else
    {
        expected = *Nemora::Inventory::New()->AllItems;
        if (!text.empty())
            Require(Prefs().GetString("Inventory_unreadable") == in->Raw);
    }
    Require(Dump(*user.Inv->AllItems) == Dump(*expected));

    const std::optional<std::string> saved = StoredJson(Nemora::Inventory::SaveKey);
    Require(saved.has_value());
    const std::optional<Corvant::ItemStore> back = ReadAlone<Corvant::ItemStore>(*saved);
    Require(back && Dump(*back) == Dump(*user.Inv->AllItems));
    Require(!Prefs().HasKey(Nemora::Inventory::SaveKey)); // a legacy entry goes with the save
    return 0;
}
