#pragma once
// The language service: texts by identifier ("SID_...") in the current language, English or
// Russian, read from the built-in text resources "Locale_en" and "Locale_ru".
//
// Contract:
// - Init() (once, at boot) starts a routine: on the first run it saves "Lang" (ru when the device
//   language is Russian, en otherwise); one frame later it reads that language's file, falling back
//   to English when the file is missing or unreadable ("Can't load locale <code>. Try to load
//   English"; "Lang" stays as saved). It then registers I() (whether or not a file loaded), hands
//   the time-unit letters of "SID_TIME_FORMAT" to TimerFormat and raises OnInitDone(loaded) exactly
//   once. A file that is missing, not JSON, not of the file's shape, or whose LanguageCode is empty
//   or names no language counts as not loaded; nothing read from a file can stop the event.
// - Get(sid): an empty identifier comes back unchanged; otherwise the identifier is trimmed of
//   surrounding white space and the text stored under it is answered, or the trimmed identifier
//   when there is none. GetText(sid) asks I(), and answers the identifier unchanged before I()
//   exists.
// - ChangeLanguage(lang) loads that language's file; on success it replaces the texts, saves "Lang",
//   refreshes every LocaleText under the interface manager's main canvas (inactive ones included;
//   labels elsewhere keep their text) and the time-unit letters, and raises
//   OnLanguageChangedEvent; on failure nothing changes.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/Constants.h"
#include "framework/General/Locale/LocaleData.h"

namespace Corvant
{

class Locale : public Engine::Component
{
  public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    // Raised once when Init finishes: whether a language file was loaded.
    Engine::Event<bool> OnInitDone;
    // Raised after ChangeLanguage succeeds.
    Engine::Event<> OnLanguageChangedEvent;

    // The device's language code as DeviceLanguage reads it; replaceable before Init (tests).
    std::function<std::string()> DeviceLanguageSource;

    Locale();

    void Init();
    void ChangeLanguage(Constants::Lang NewLanguage);

    std::string Get(std::string_view SID) const;
    static std::string GetText(std::string_view SID);
    // The registered service, or null before Init finishes (or once its object is gone).
    static Locale* I();
    static Locale* Get() { return I(); }

    Constants::Lang CurrentLanguage() const { return currentLanguage_; }
    // The loaded texts; null until a file has loaded.
    const Dictionary* CurrentLocaleDictionary() const { return dictionary_ ? &*dictionary_ : nullptr; }

    // Registers "Locale_en" and "Locale_ru" as the text files Locale/Locale_<code>.json under the
    // asset root.
    static void RegisterBuiltInLanguageFiles(Engine::Assets& assets);
    // The resource name of a language's file: "Locale_" + code.
    static std::string ResourceName(std::string_view code);
    // The language a file code names ("en", "ru"), exactly; none for anything else.
    static std::optional<Constants::Lang> LangFromCode(std::string_view code);
    // The identifier without leading and trailing white space (ASCII and Unicode spaces in UTF-8).
    static std::string TrimIdentifier(std::string_view SID);

    // Reads and checks the language file of `code` now, copying its code and entries into `record`
    // when it is usable; otherwise logs why, leaves `record` as it was and answers false.
    static bool ReadLanguageFile(const std::string& code, LocaleData& record);

  private:
    Engine::Coroutine InitRoutine();
    Engine::Coroutine ChangeLanguageRoutine(Constants::Lang NewLanguage);
    // Waits a frame (a built-in resource loads no sooner), then ReadLanguageFile.
    Engine::Coroutine LoadLanguageFile(std::string code, LocaleData& record);
    void BuildDictionary(const LocaleData& data);
    void SetTimePostfixes() const;

    std::optional<Dictionary> dictionary_;
    Constants::Lang currentLanguage_ = Constants::Lang::en;

    static inline Engine::Ref<Locale> instance_;
};

} // namespace Corvant
