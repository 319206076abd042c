// Profile reader against arbitrary stored text. The first byte picks how the rest is stored under
// "UserData" (even: scrambled, odd: a legacy plain entry); the root manager then loads the profile
// as the boot does.
// Properties: loading never fails; the profile always exists and wears a skin it owns; a text its
// reader accepts is loaded as it reads (the skin repaired to "1" when not owned), any other text
// gives the new profile and is kept byte for byte under "UserData_unreadable"; what the boot saves
// reads back as the loaded profile.

#include <cstdint>
#include <string>

#include "fuzz/ProfileBoot.h"
#include "game/General/FUser.h"
#include "game/General/User.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace RecordFuzz;
    const std::optional<BootedProfile> booted = BootOver(Nemora::User::SaveKey, data, size);
    if (!booted)
        return 0;
    const StoredInput* in = &booted->In;
    const std::string& text = in->Text;
    Nemora::User& user = *booted->User;

    std::optional<Nemora::FUser> expected =
        text.empty() ? std::nullopt : ReadAlone<Nemora::FUser>(AsRead(in->Raw, in->bScrambled));
    if (expected)
    {
        const std::string want = expected->ActiveSkin.value_or("");
        if (want.empty() || !user.Inv->HasItem(want, 1, "Skin"))
            expected->ActiveSkin = "1";
    }
    else
    {
        expected = Nemora::FUser::New();
        expected->ActiveSkin = "1";
        if (!text.empty())
            Require(Prefs().GetString("UserData_unreadable") == in->Raw);
    }
    Require(Dump(*user.Data) == Dump(*expected));

    const std::optional<std::string> saved = StoredJson(Nemora::User::SaveKey);
    Require(saved.has_value());
    const std::optional<Nemora::FUser> back = ReadAlone<Nemora::FUser>(*saved);
    Require(back && Dump(*back) == Dump(*user.Data));
    Require(!Prefs().HasKey(Nemora::User::SaveKey)); // a legacy entry goes with the save
    return 0;
}
