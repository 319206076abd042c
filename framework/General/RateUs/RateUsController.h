#pragma once
// The rate-the-app rule: asks once whether the player likes the game, when the game's condition
// holds and the player has never answered, or refused (no, or closed the panel) at least
// RateUsDelaySec seconds of universal time ago. Yes saves the answer for good and starts the store's
// in-app review; no or close saves a refusal with its time. The panel (UIRateUs) is spawned by
// address under RateUsPanelParent. Subclasses give the condition (ShowRateUsCondition) and may
// override the answers.
//
// Saved (scrambled): "RateUsResult", 0 never answered, 1 yes, -1 refused; "RateUsLastShow", the
// refusal's universal time as ISO 8601 text ("2025-03-01T09:30:15Z"). A refusal time saved by an
// older build in a general date-time format (invariant "MM/dd/yyyy HH:mm:ss", US English
// "M/d/yyyy h:mm:ss AM", Russian "dd.MM.yyyy H:mm:ss") is still read; text that reads as none of
// them counts as an elapsed delay.
//
// Contract: main thread only. A panel whose creation completes after its parent is gone, the
// controller is gone, or CanShowSpawnedPanel says no is released and nothing else happens. A
// failed creation does nothing (no log). A failed review request or launch logs its error code.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"
#include "framework/Utils/DateTime.h"

namespace Engine
{
class GameObject;
}

namespace Corvant
{

class Panel;
class UIRateUs;

class RateUsController : public Engine::Component
{
  public:
    static constexpr const char* RateUsResultSaveKey = "RateUsResult";
    static constexpr const char* RateUsLastShow = "RateUsLastShow";
    static constexpr int AnswerNone = 0;
    static constexpr int AnswerYes = 1;
    static constexpr int AnswerNo = -1;

    float RateUsDelaySec = 259200.0f;
    // Where the panel is created (its transform); set in the scene.
    Engine::Ref<Engine::GameObject> RateUsPanelParent;
    // The panel's template address.
    std::string UIInfoPanelRef;
    Engine::Ref<UIRateUs> UIRateUsInstance;

    virtual void OnYesClick();
    virtual void OnNoClick();
    virtual void OnCloseClick();
    virtual bool ShowRateUsCondition(int IntParam, bool BoolParam, float FloatParam);
    virtual void ShowRateUsPanel();

    // The lobby's entry: shows the panel when the condition holds and the answer allows it.
    void ShowRateUs(int IntParam, bool BoolParam, float FloatParam);
    int GetRateUsResult() const;
    bool IsRateUsDelayElapsed() const;
    // Creates the template under RateUsPanelParent on a later frame; OnSpawned gets its Panel.
    void Spawn(const std::string& Ref, std::function<void(Panel*)> OnSpawned);
    // The store's review flow: request, then launch; errors are logged.
    Engine::Coroutine AskUserForReview();
    // Shows the panel when the refusal's delay has elapsed.
    void ReRateUsRoutine();
    // Starts the review flow alone.
    void PlatformNativeRateUs();

    // The refusal time as it is saved, and as it is read back (ISO 8601 first, then the legacy
    // general formats); none when the text is none of them.
    static std::string FormatRefusalTime(const DateTime& Utc);
    static std::optional<DateTime> ParseRefusalTime(std::string_view Text);

    void OnDestroy() override;

  protected:
    // Whether a panel whose creation has just completed may still be shown (the scene that asked
    // for it is still there); true in the base.
    virtual bool CanShowSpawnedPanel() const { return true; }

  private:
    Engine::Coroutine SpawnRoutine(std::string Ref, std::function<void(Panel*)> OnSpawned);
    void OnPanelSpawned(Panel* P);
    void SaveRefusal();
    void ClosePanel();
};

} // namespace Corvant
