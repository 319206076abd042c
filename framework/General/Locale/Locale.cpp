/*
 * Loads one language's texts at a time and answers lookups from them, falling back to the trimmed
 * identifier. Init picks the saved language or else one derived from the device, loads its file
 * with English as fallback, and then publishes the instance that the static GetText uses.
 * ChangeLanguage loads another file and, only on success, saves the choice and refreshes labels
 * and time postfixes. Both run as coroutines sharing one loading step, where an empty LanguageCode
 * in the record means failure.
 */
#include "framework/General/Locale/Locale.h"

#include <cstdint>
#include <vector>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "framework/General/Locale/DeviceLanguage.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/SaveLoadData.h"
#include "framework/UI/Panels/UIManager.h"
#include "framework/Utils/TimerFormat.h"

namespace Corvant
{

namespace
{
constexpr const char* TimeFormatSid = "SID_TIME_FORMAT";

// Works on code points, not bytes, because spaces such as 0xA0 and 0x3000 take several bytes in
// UTF-8.
bool IsWhiteSpace(std::uint32_t cp)
{
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

// Length of the well-formed UTF-8 sequence at the start of s with its code point; 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::uint32_t& cp)
{
    if (s.empty())
        return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t len = 0;
    if (b0 < 0x80)
    {
        cp = b0;
        return 1;
    }
    // The top bits of the first byte give the length and its low bits start the code point. For
    // the bytes C2 A0 that is 0x02, and the loop then makes (0x02 << 6) | 0x20 = 0xA0.
    if ((b0 & 0xE0) == 0xC0)
    {
        len = 2;
        cp = b0 & 0x1F;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        len = 3;
        cp = b0 & 0x0F;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        len = 4;
        cp = b0 & 0x07;
    }
    else
        return 0;
    // Checked before the loop, so a sequence cut off by the end of the text counts as malformed
    // and is not read past its end.
    if (s.size() < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i)
    {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}
} // namespace

Locale::Locale() : DeviceLanguageSource([] { return DeviceLanguage::Code(); })
{
}

void Locale::Init()
{
    StartCoroutine(InitRoutine());
}

void Locale::ChangeLanguage(Constants::Lang NewLanguage)
{
    StartCoroutine(ChangeLanguageRoutine(NewLanguage));
}

Locale* Locale::I()
{
    return instance_.Get();
}

std::string Locale::GetText(std::string_view SID)
{
    if (Locale* locale = I())
        return locale->Get(SID);
    // While there is no instance, the identifier comes back exactly as passed, without the
    // trimming Get does.
    return std::string(SID);
}

std::string Locale::Get(std::string_view SID) const
{
    if (SID.empty())
        return std::string();
    std::string trimmed = TrimIdentifier(SID);
    if (dictionary_)
    {
        const auto it = dictionary_->find(trimmed);
        if (it != dictionary_->end())
            return it->second;
    }
    return trimmed;
}

std::string Locale::TrimIdentifier(std::string_view SID)
{
    std::uint32_t cp = 0;
    while (!SID.empty())
    {
        const std::size_t n = DecodeUtf8(SID, cp);
        // A malformed sequence ends the trimming and stays in the text; going on with n of 0 would
        // loop forever.
        if (n == 0 || !IsWhiteSpace(cp))
            break;
        SID.remove_prefix(n);
    }
    while (!SID.empty())
    {
        // The last code point starts at the last byte that is not a continuation byte.
        std::size_t start = SID.size() - 1;
        // Three steps back are enough, since a UTF-8 sequence has at most four bytes.
        while (start > 0 && SID.size() - start < 4 && (static_cast<unsigned char>(SID[start]) & 0xC0) == 0x80)
            --start;
        const std::size_t n = DecodeUtf8(SID.substr(start), cp);
        // The decoded sequence has to end exactly at the end of the text. A malformed tail gives n
        // of 0, which fails this test too, as the tail has at least one byte.
        if (n != SID.size() - start || !IsWhiteSpace(cp))
            break;
        SID.remove_suffix(n);
    }
    return std::string(SID);
}

void Locale::RegisterBuiltInLanguageFiles(Engine::Assets& assets)
{
    // Relies on the languages being numbered from 0 without gaps, with NUM after the last. The
    // code "en" registers Locale_en as Locale/Locale_en.json.
    for (int i = 0; i < static_cast<int>(Constants::Lang::NUM); ++i)
    {
        const std::string code = Constants::LangCode(static_cast<Constants::Lang>(i));
        assets.RegisterTextFile(ResourceName(code), "Locale/" + ResourceName(code) + ".json");
    }
}

std::string Locale::ResourceName(std::string_view code)
{
    return "Locale_" + std::string(code);
}

std::optional<Constants::Lang> Locale::LangFromCode(std::string_view code)
{
    for (int i = 0; i < static_cast<int>(Constants::Lang::NUM); ++i)
    {
        const auto lang = static_cast<Constants::Lang>(i);
        if (!code.empty() && Constants::LangCode(lang) == code)
            return lang;
    }
    return std::nullopt;
}

bool Locale::ReadLanguageFile(const std::string& code, LocaleData& record)
{
    const std::string name = ResourceName(code);
    // Missing and empty resources are silent here; unreadable ones have been logged with the reason.
    std::optional<LocaleData> data = SaveLoadData::LoadObjectFromJSONRes<LocaleData>(name);
    // This check is what lets both routines dereference LangFromCode on a loaded record without
    // testing it. It also refuses an empty code, which is kept as the sign of failure.
    if (data && !LangFromCode(data->LanguageCode))
    {
        Engine::Log::Error(fmt::format("[ERROR] Language Data {} names no known language: \"{}\"", name,
                                       data->LanguageCode));
        data.reset();
    }
    if (!data)
    {
        Engine::Log::Error("[ERROR] Can't load Language Data with Lang = " + code);
        return false;
    }
    // The record is written only on success, so a caller's empty record stays empty after a failed
    // load.
    record.Data = std::move(data->Data);
    record.LanguageCode = std::move(data->LanguageCode);
    return true;
}

// The code is taken by value so that it lives in the coroutine across the suspension. The record
// is a reference and has to outlive the coroutine; both callers keep it in their own frame while
// they await.
Engine::Coroutine Locale::LoadLanguageFile(std::string code, LocaleData& record)
{
    co_await Engine::WaitForNextFrame{};
    ReadLanguageFile(code, record);
}

Engine::Coroutine Locale::InitRoutine()
{
    if (!Persistence::IsHasSavedLang())
    {
        const std::string device = DeviceLanguageSource ? DeviceLanguageSource() : std::string();
        // A device language other than ru, or none at all, becomes en: "de" gives en. The choice
        // is saved at once, and the device is asked only while no language is saved.
        Persistence::SetLang(device == Constants::LangCode(Constants::Lang::ru) ? Constants::Lang::ru
                                                                                : Constants::Lang::en);
    }
    currentLanguage_ = Persistence::Lang();
    const std::string code = Constants::LangCode(currentLanguage_);

    LocaleData data;
    co_await LoadLanguageFile(code, data);
    // English is not tried a second time when it was the language that failed.
    if (data.LanguageCode.empty() && currentLanguage_ != Constants::Lang::en)
    {
        Engine::Log::Error("Can't load locale " + code + ". Try to load English");
        co_await LoadLanguageFile(Constants::LangCode(Constants::Lang::en), data);
        if (!data.LanguageCode.empty())
            currentLanguage_ = Constants::Lang::en;
    }

    const bool loaded = !data.LanguageCode.empty();
    if (loaded)
    {
        BuildDictionary(data);
        currentLanguage_ = *LangFromCode(data.LanguageCode);
    }
    // Published even when loading failed, so GetText then answers through Get with trimmed
    // identifiers. It comes before OnInitDone so that handlers of that event can already use
    // GetText.
    instance_ = Engine::Ref<Locale>(this);
    SetTimePostfixes();
    OnInitDone.Raise(loaded);
}

Engine::Coroutine Locale::ChangeLanguageRoutine(Constants::Lang NewLanguage)
{
    LocaleData data;
    co_await LoadLanguageFile(Constants::LangCode(NewLanguage), data);
    // After a failed load the old texts, the current language and the saved choice all stay, and
    // the change event is not raised.
    if (data.LanguageCode.empty())
        co_return;
    BuildDictionary(data);
    currentLanguage_ = *LangFromCode(data.LanguageCode);
    Persistence::SetLang(currentLanguage_);
    // The localised labels of the interface, inactive ones included, so a panel opened later
    // already reads in the new language.
    if (Engine::UI::Canvas* canvas = UIManager::I()->MainCanvas())
        for (LocaleText* text : canvas->gameObject().GetComponentsInChildren<LocaleText>(true))
            text->UpdateText(*this);
    else
        Engine::Log::Warning("[Locale] No main canvas: no label was refreshed for the new language");
    // Done before the event, so handlers that format times already get the new postfixes.
    SetTimePostfixes();
    OnLanguageChangedEvent.Raise();
}

void Locale::BuildDictionary(const LocaleData& data)
{
    if (data.Data.empty())
        return;
    Dictionary dictionary;
    for (const auto& entry : data.Data)
        if (entry && !entry->SID.empty())
            dictionary.try_emplace(entry->SID, entry->LString); // the first of an identifier wins
    // Built aside and moved in whole, so no entry of the previous language lingers beside the new
    // ones.
    dictionary_ = std::move(dictionary);
}

void Locale::SetTimePostfixes() const
{
    const std::string format = Get(TimeFormatSid);
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;)
    {
        const std::size_t comma = format.find(',', from);
        // Empty parts are kept so that later ones hold their position: "d,h,,s" gives four parts,
        // the third empty. A text without a comma gives one part, as happens when the identifier
        // itself comes back because no entry was found.
        parts.push_back(format.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    TimerFormat::SetTimePostfixes(parts);
}

} // namespace Corvant
