// Stat-bag reader against arbitrary stored text. The first byte picks how the rest is stored under
// the bag's key (even: scrambled, odd: a legacy plain entry); the stat component then starts on it,
// changes a few values and saves.
// Properties: starting never fails; a bag its reader accepts is loaded value for value, any other
// text gives a new bag; what is saved reads back as the bag.

#include <cstdint>
#include <string>

#include "engine/Core/GameObject.h"
#include "framework/General/Stats/Stats.h"
#include "fuzz/RecordFuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace RecordFuzz;
    ResetStore();
    const std::optional<StoredInput> in = StoreInput("FuzzBag", data, size);
    if (!in)
        return 0;
    Engine::GameObject* go = World().CreateGameObject("Stats");
    Corvant::Stats& stats = *go->AddComponent<Corvant::Stats>();
    stats.BeginPlay("FuzzBag");
    Require(stats.MyStats.has_value());
    const std::optional<Corvant::FStats> read =
        in->Text.empty() ? std::nullopt : ReadAlone<Corvant::FStats>(AsRead(in->Raw, in->bScrambled));
    if (read)
        Require(Dump(*stats.MyStats) == Dump(*read));
    else
        Require(stats.Get_FLOAT("SomeNumber") == 123.0f);

    const std::string name = size > 1 ? std::string(1, static_cast<char>(data[1])) : "n";
    stats.Set_INT(name, static_cast<int>(size) * 977);
    stats.MyStats->DeltaStat(name, 0.5f);
    stats.Set_DT("When", Corvant::DateTime::UtcNow());
    stats.Set_STRING(name + "s", in->Text.substr(0, 16));
    stats.Save();
    const std::optional<std::string> saved = StoredJson("FuzzBag");
    Require(saved.has_value());
    const std::optional<Corvant::FStats> back = ReadAlone<Corvant::FStats>(*saved);
    Require(back && Dump(*back) == Dump(*stats.MyStats));
    Require(stats.Get_DT("When") == Corvant::DateTime::UtcNow());
    World().DestroyImmediate(go);
    return 0;
}
