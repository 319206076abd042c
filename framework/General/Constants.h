#pragma once
// The framework's fixed names: item types it knows itself, preference keys, the languages and the
// pool tags of the reward fly effect. Values are the texts stored and looked up at run time, so they
// never change once players have saved data under them.

#include <string>

namespace Corvant
{

class Constants
{
  public:
    class ItemTypes
    {
      public:
        static constexpr const char* LootBox = "LootBox";
        static constexpr const char* Resource = "Resource";
    };

    class UserPrefKeys
    {
      public:
        static constexpr const char* User = "USER_PROFILE"; // defined, never used as a key
        static constexpr const char* Lang = "Lang";
        static constexpr const char* VisitedTime = "VisitedTime";
        static constexpr const char* LastActiveTime = "LastActiveTime";
        // Name of the plain entry holding the per-install identifier. It is install key material, so
        // it comes from the framework settings file, not from code; empty when the settings are
        // missing or invalid (scrambled records are then unavailable, see Persistence).
        static std::string UserEKey();
    };

    // Languages; the value names are also the codes of the language files.
    enum class Lang : int
    {
        en = 0,
        ru = 1,
        NUM = 2 // the count
    };
    // "en", "ru"; empty for NUM or a value outside the enumeration.
    static std::string LangCode(Lang lang);

    class VFX
    {
      public:
        static constexpr const char* SoftVFX = "UIResVFX";
        static constexpr const char* SoftVFXBunch = "UIResVFXBunch";
    };
};

} // namespace Corvant
