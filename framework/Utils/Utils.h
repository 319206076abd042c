#pragma once
// Range tests and linear remapping, list helpers, whitespace removal, a 16-bit character XOR, and
// loading the configuration holder by address. Main thread only.
//
// Not here yet: opening web and store links and keeping the screen awake need the engine's
// application services, which the engine does not offer so far.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Coroutine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

class Utils
{
  public:
    static constexpr const char* ConfigPrefabAddress = "Assets/_Tolvar/Prefabs/General/Configs.prefab";

    // MinInclusive <= InValue <= MaxInclusive.
    static bool InRange(int InValue, int MinInclusive, int MaxInclusive);
    // (Value - AOld) / (BOld - AOld) * (BNew - ANew) + ANew, not clamped.
    static float Remap(float Value, float AOld, float BOld, float ANew, float BNew);
    // From [From.x, From.y] to [To.x, To.y]; when bClamped a result below To.x becomes To.x, else one
    // above To.y becomes To.y.
    static float Remap(float Value, const Engine::Vector2& From, const Engine::Vector2& To, bool bClamped);

    // Every 16-bit character code XOR-ed with the low 16 bits of Key (twice restores the text); none
    // for a missing or empty text.
    static std::optional<std::u16string> XorEncryption(const std::optional<std::u16string>& EncryptMe,
                                                       int Key);

    // Asks the platform to open the address (the title is not used). Addresses come from settings.
    static void OpenURL(const std::string& url, const std::string& pageTitle = {});
    // The fixed pages of the settings file: terms and privacy, the social page, the store's details
    // page for this application (the store prefix with the application identifier as `id`).
    static void OpenTermsAndPrivacyUrl();
    static void OpenInstagramUrl();
    static void OpenGameStoreUrl();
    // The screen never dims or sleeps; the engine's log is enabled only in a development build.
    static void SleepAndLogDisable();

    // A timed routine: instantiates the configuration holder's template, waits for it, then moves it
    // under Parent (when Parent still exists); on failure logs "Unable to load Confgis!".
    static Engine::Coroutine LoadConfigPrefab(Engine::Ref<Engine::GameObject> Parent);

    template <class T> static T GetRandomFromList(const std::vector<T>& Entries)
    {
        return ExtensionMethods::Random(Entries);
    }

    // "" for an empty list; otherwise "( ", each present element's text followed by a tab, " )".
    template <class T> static std::string ListToString(const std::vector<T>& ListToProceed)
    {
        if (ListToProceed.empty())
            return {};
        std::string out = "( ";
        for (const T& e : ListToProceed)
        {
            if constexpr (std::is_pointer_v<T>)
            {
                if (e != nullptr)
                    out += TextOf(*e) + "\t";
            }
            else if constexpr (IsOptional<T>::value)
            {
                if (e)
                    out += TextOf(*e) + "\t";
            }
            else
                out += TextOf(e) + "\t";
        }
        out += " )";
        return out;
    }

    // Appends the first component of kind TComp on TComp's object, then does the same for each child
    // in order, depth first. Nothing for a missing transform or list.
    template <class TComp>
    static void FindAllComponents(const Engine::Transform* TComp_, std::vector<TComp*>* FoundList)
    {
        if (TComp_ == nullptr || FoundList == nullptr)
            return;
        if (TComp* c = TComp_->gameObject().GetComponent<TComp>())
            FoundList->push_back(c);
        for (const Engine::Transform* child : TComp_->Children())
            FindAllComponents(child, FoundList);
    }

    // Like RemoveNewLinesAndSpaces, but a missing or empty text comes back as it is.
    static std::optional<std::string>
    RemoveAllWhitespacesAndNewLines(const std::optional<std::string>& InString);

  private:
    template <class U> struct IsOptional : std::false_type
    {
    };
    template <class U> struct IsOptional<std::optional<U>> : std::true_type
    {
    };
    template <class U> static std::string TextOf(const U& v)
    {
        if constexpr (requires { v.ToString(); })
            return v.ToString();
        else
            return fmt::format("{}", v);
    }
};

} // namespace Corvant
