// Fuzz target for the language-file loader: any bytes as the Russian language file, read through
// the language service's real start-up path (saved language ru, English fallback available).
// Properties checked on every input:
//   - start-up always finishes: OnInitDone is raised exactly once, with true (English is there);
//   - when the Russian bytes were unusable the service says so and serves English;
//   - every lookup answers either a stored text or the identifier trimmed of white space, and an
//     empty identifier unchanged; no stored identifier is empty;
//   - the duration units table always has its four entries.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/TimerFormat.h"

namespace
{
using Corvant::Locale;

constexpr const char* English =
    R"({"LanguageCode":"en","Data":[{"SID":"SID_FUZZ_PROBE","LString":"english probe"},)"
    R"({"SID":"SID_TIME_FORMAT","LString":"d,h,m,s"}]})";

void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "LocaleFileFuzz: property violated: %s\n", what);
        std::abort();
    }
}

// Identifiers to look up: fixed ones, every quoted piece of the input (its would-be identifiers),
// and each of those wrapped in white space.
std::vector<std::string> Probes(std::string_view input)
{
    std::vector<std::string> probes = {"",
                                       " ",
                                       "SID_FUZZ_PROBE",
                                       "  SID_FUZZ_PROBE\t",
                                       "SID_TIME_FORMAT",
                                       "SID_LANGUAGE_NAME",
                                       "\xC2\xA0SID_FUZZ_PROBE"};
    std::size_t from = 0;
    while (probes.size() < 64)
    {
        const std::size_t open = input.find('"', from);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = input.find('"', open + 1);
        if (close == std::string_view::npos)
            break;
        const std::string piece(input.substr(open + 1, close - open - 1));
        probes.push_back(piece);
        probes.push_back(" " + piece + "\n");
        from = close + 1;
    }
    return probes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Engine::World world; // one world for the run; each input gets a fresh service object
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    world.GetService<Engine::Assets>().RegisterText("Locale_en", English);
    world.GetService<Engine::Assets>().RegisterText("Locale_ru", std::string(input));
    Corvant::Persistence::SetLang(Corvant::Constants::Lang::ru);

    Engine::LogCapture log;
    Engine::GameObject* go = world.CreateGameObject("Locale");
    auto* locale = go->AddComponent<Locale>();
    int raised = 0;
    bool loaded = false;
    locale->OnInitDone.Add(
        [&](bool l)
        {
            ++raised;
            loaded = l;
        });
    locale->Init();
    for (int i = 0; i < 3; ++i)
        world.Tick(1.0f / 64.0f);

    Require(raised == 1, "OnInitDone raised exactly once");
    Require(loaded, "a usable English file means a loaded language");
    Require(Locale::I() == locale, "the service is registered");
    if (log.Contains("Can't load locale ru. Try to load English"))
    {
        Require(locale->CurrentLanguage() == Corvant::Constants::Lang::en, "fallback language is English");
        Require(Locale::GetText("SID_FUZZ_PROBE") == "english probe", "fallback serves the English texts");
    }

    const Locale::Dictionary* dictionary = locale->CurrentLocaleDictionary();
    if (dictionary)
        for (const auto& [sid, text] : *dictionary)
            Require(!sid.empty(), "no empty identifier is stored");
    for (const std::string& probe : Probes(input))
    {
        const std::string answer = Locale::GetText(probe);
        if (probe.empty())
        {
            Require(answer.empty(), "an empty identifier comes back unchanged");
            continue;
        }
        const std::string trimmed = Locale::TrimIdentifier(probe);
        const auto it = dictionary ? dictionary->find(trimmed) : Locale::Dictionary::const_iterator();
        if (dictionary && it != dictionary->end())
            Require(answer == it->second, "a known identifier answers its text");
        else
            Require(answer == trimmed, "an unknown identifier answers itself trimmed");
    }
    Require(Corvant::TimerFormat::TimeIds().size() >= 4, "four duration units");

    world.DestroyImmediate(go);
    return 0;
}
