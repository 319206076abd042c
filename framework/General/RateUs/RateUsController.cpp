/*
 * Decides whether to ask the player for a rating, puts up the panel and records the answer.
 * ShowRateUs looks at the saved answer and refusal time, then a coroutine creates the panel on a
 * later frame and binds its three buttons to the virtual handlers. Yes, no and close save their
 * result before closing the panel, and that saved state steers the next ShowRateUs. Yes also
 * starts the store's review, a second coroutine that waits for a request and then for a launch.
 */
#include "framework/General/RateUs/RateUsController.h"

#include <cctype>
#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/IStoreReview.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/UI/Panels/UIRateUs.h"

namespace Corvant
{

namespace
{

// Reads 1 to MaxDigits ASCII digits at Pos, moving Pos past them.
bool Number(std::string_view Text, std::size_t& Pos, std::size_t MaxDigits, int& Out)
{
    std::size_t n = 0;
    Out = 0;
    // The cast is needed because std::isdigit is undefined for a negative char. A run longer than
    // MaxDigits is left partly unread, for the caller's next check to refuse; with the limits of 2
    // and 4 used here, Out can't overflow.
    while (Pos < Text.size() && n < MaxDigits && std::isdigit(static_cast<unsigned char>(Text[Pos])))
    {
        Out = Out * 10 + (Text[Pos] - '0');
        ++Pos;
        ++n;
    }
    return n > 0;
}

bool Expect(std::string_view Text, std::size_t& Pos, char C)
{
    if (Pos >= Text.size() || Text[Pos] != C)
        return false;
    ++Pos;
    return true;
}

// The general date-time forms older builds wrote: "M/d/yyyy h:mm:ss AM" (US English),
// "MM/dd/yyyy HH:mm:ss" (invariant) and "dd.MM.yyyy H:mm:ss" (Russian); the whole text.
std::optional<DateTime> ParseGeneral(std::string_view Text)
{
    std::size_t pos = 0;
    int first = 0, second = 0, year = 0, hour = 0, minute = 0, sec = 0;
    if (!Number(Text, pos, 2, first) || pos >= Text.size())
        return std::nullopt;
    // The first separator settles the order of the fields, and the second one must be the same
    // character.
    const char separator = Text[pos];
    if (separator != '/' && separator != '.')
        return std::nullopt;
    ++pos;
    if (!Number(Text, pos, 2, second) || !Expect(Text, pos, separator))
        return std::nullopt;
    // Number also accepts fewer digits than its limit, so the exact width is checked by how far
    // pos moved: a year written "25" is refused. Minutes and seconds are checked the same way,
    // while month, day and hour may have one digit.
    const std::size_t yearStart = pos;
    if (!Number(Text, pos, 4, year) || pos - yearStart != 4 || !Expect(Text, pos, ' '))
        return std::nullopt;
    if (!Number(Text, pos, 2, hour) || !Expect(Text, pos, ':'))
        return std::nullopt;
    std::size_t fieldStart = pos;
    if (!Number(Text, pos, 2, minute) || pos - fieldStart != 2 || !Expect(Text, pos, ':'))
        return std::nullopt;
    fieldStart = pos;
    if (!Number(Text, pos, 2, sec) || pos - fieldStart != 2)
        return std::nullopt;
    // "03/01/2025" is the first of March, "03.01.2025" the third of January.
    const int month = separator == '/' ? first : second;
    const int day = separator == '/' ? second : first;
    if (pos < Text.size())
    {
        // A twelve-hour clock, only in the month-first form.
        const std::string_view rest = Text.substr(pos);
        if (separator != '/' || (rest != " AM" && rest != " PM") || hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon shift: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        hour = hour % 12 + (rest == " PM" ? 12 : 0);
    }
    // The order counts: year and month are checked before DaysInMonth is called with them. The
    // hour needs its test here because the forms without AM or PM have had no range check yet.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || sec > 59)
        return std::nullopt;
    return DateTime::FromCivil(year, month, day, hour, minute, sec);
}

// What the store answered one step of the review flow.
struct ReviewAnswer
{
    bool bDone = false;
    bool bHasInfo = false;
    Engine::IStoreReview::ReviewInfo Info;
    int Error = Engine::IStoreReview::NoError;
};

} // namespace

std::string RateUsController::FormatRefusalTime(const DateTime& Utc)
{
    return Utc.ToIsoText();
}

std::optional<DateTime> RateUsController::ParseRefusalTime(std::string_view Text)
{
    if (Text.empty())
        return std::nullopt;
    if (std::optional<DateTime> iso = DateTime::FromIsoText(Text))
        return iso;
    return ParseGeneral(Text);
}

void RateUsController::OnDestroy()
{
    StopAllCoroutines();
}

bool RateUsController::ShowRateUsCondition(int, bool, float)
{
    return true;
}

void RateUsController::ShowRateUs(int IntParam, bool BoolParam, float FloatParam)
{
    if (!ShowRateUsCondition(IntParam, BoolParam, FloatParam))
        return;
    const int answer = GetRateUsResult();
    // A saved yes fails both tests, so the panel stays away for good. The delay is looked at only
    // after a refusal.
    if (answer == AnswerNone || (answer == AnswerNo && IsRateUsDelayElapsed()))
        ShowRateUsPanel();
}

int RateUsController::GetRateUsResult() const
{
    return Persistence::GetEncrypted<int>(RateUsResultSaveKey, AnswerNone);
}

bool RateUsController::IsRateUsDelayElapsed() const
{
    const std::string saved = Persistence::GetEncrypted<std::string>(RateUsLastShow, std::string());
    const std::optional<DateTime> refused = ParseRefusalTime(saved);
    if (!refused)
        return true;
    // The current time is taken from the world, so without one the delay can't be measured and
    // counts as elapsed.
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return true;
    // The default of 259200 seconds is three days: a refusal on March 1 at 09:30:15 allows the
    // panel again from March 4 at 09:30:15, that second included. A refusal time ahead of the
    // clock gives a negative difference, so the delay still runs.
    return DateTime::UtcNow(*world).SecondsSince(*refused) >= static_cast<double>(RateUsDelaySec);
}

void RateUsController::ShowRateUsPanel()
{
    Spawn(UIInfoPanelRef, [this](Panel* P) { OnPanelSpawned(P); });
}

void RateUsController::Spawn(const std::string& Ref, std::function<void(Panel*)> OnSpawned)
{
    StartCoroutine(SpawnRoutine(Ref, std::move(OnSpawned)));
}

// Both parameters are taken by value so that the coroutine frame owns them. References could
// dangle after the first wait, when the caller has already returned.
Engine::Coroutine RateUsController::SpawnRoutine(std::string Ref, std::function<void(Panel*)> OnSpawned)
{
    // A creation by address completes on a later frame, as the asset loader's does. The parent is
    // looked at only then: holding on to it across the wait could outlive it.
    co_await Engine::WaitForNextFrame{};
    Engine::GameObject* parent = RateUsPanelParent.Get();
    if (parent == nullptr || !CanShowSpawnedPanel())
        co_return;
    Engine::Assets& assets = GetWorld().GetService<Engine::Assets>();
    if (!assets.Exists(Ref))
        co_return;
    Engine::GameObject* instance = assets.Instantiate(Ref, &parent->transform());
    if (instance == nullptr)
        co_return;
    // Set before OnSpawned binds the buttons, so ClosePanel can find the panel from the first
    // click on.
    UIRateUsInstance = instance->GetComponent<UIRateUs>();
    if (OnSpawned)
        OnSpawned(instance->GetComponent<Panel>());
}

void RateUsController::OnPanelSpawned(Panel* P)
{
    // The cast gives null for a null P as well as for another kind of panel; either way nothing is
    // bound or shown.
    auto* panel = dynamic_cast<UIRateUs*>(P);
    if (panel == nullptr)
        return;
    // Through the virtual answers, so a subclass's overrides are the ones bound.
    const Engine::Ref<RateUsController> self(this);
    panel->ToggleListeners(
        true,
        [self]
        {
            if (RateUsController* c = self.Get())
                c->OnYesClick();
        },
        [self]
        {
            if (RateUsController* c = self.Get())
                c->OnNoClick();
        },
        [self]
        {
            if (RateUsController* c = self.Get())
                c->OnCloseClick();
        });
    panel->Show();
}

void RateUsController::ClosePanel()
{
    if (UIRateUs* panel = UIRateUsInstance.Get())
    {
        // The listeners are switched off before Close, so that a further click during closing
        // doesn't run a handler and save another answer.
        panel->ToggleListeners(false, nullptr, nullptr, nullptr);
        panel->Close();
    }
}

void RateUsController::OnYesClick()
{
    // Yes is saved before the store is asked, so a failed request or launch doesn't make
    // ShowRateUs ask again.
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, AnswerYes);
    StartCoroutine(AskUserForReview());
    ClosePanel();
}

void RateUsController::SaveRefusal()
{
    // The two keys belong together: the answer makes ShowRateUs check the delay, and the time is
    // where that delay starts.
    Persistence::SaveEncrypted<int>(RateUsResultSaveKey, AnswerNo);
    Persistence::SaveEncrypted<std::string>(RateUsLastShow, FormatRefusalTime(DateTime::UtcNow(GetWorld())));
}

void RateUsController::OnNoClick()
{
    SaveRefusal();
    ClosePanel();
}

void RateUsController::OnCloseClick()
{
    SaveRefusal();
    ClosePanel();
}

Engine::Coroutine RateUsController::AskUserForReview()
{
    Engine::IStoreReview& store = GetWorld().GetService<Engine::IStoreReview>();
    // The answers land in shared state: the routine may be stopped (its controller destroyed)
    // before the store answers.
    auto request = std::make_shared<ReviewAnswer>();
    store.RequestReviewFlow(
        [request](std::optional<Engine::IStoreReview::ReviewInfo> Info, int Error)
        {
            request->bHasInfo = Info.has_value();
            if (Info)
                request->Info = *Info;
            request->Error = Error;
            // Set last, because the waiting routine goes on to read the other fields as soon as it
            // sees this flag.
            request->bDone = true;
        });
    // The frame keeps the answer alive while it waits; the predicate holds no count of its own, as a
    // counted copy inside the awaited temporary is not released reliably by every compiler.
    const ReviewAnswer* requested = request.get();
    co_await Engine::WaitUntil([requested] { return requested->bDone; });
    // The launch needs the info from the request, so an answer without info ends the flow even
    // when its code is NoError.
    if (request->Error != Engine::IStoreReview::NoError || !request->bHasInfo)
    {
        Engine::Log::Error("[ERROR] Store review request failed with code " + std::to_string(request->Error),
                           gameObject().Name());
        co_return;
    }
    // The second step needs an answer of its own: bDone is already true in the first, and reusing
    // it would end the next wait at once.
    auto launch = std::make_shared<ReviewAnswer>();
    store.LaunchReviewFlow(request->Info,
                           [launch](int Error)
                           {
                               launch->Error = Error;
                               launch->bDone = true;
                           });
    const ReviewAnswer* launched = launch.get();
    co_await Engine::WaitUntil([launched] { return launched->bDone; });
    if (launch->Error != Engine::IStoreReview::NoError)
        Engine::Log::Error("[ERROR] Store review launch failed with code " + std::to_string(launch->Error),
                           gameObject().Name());
}

void RateUsController::ReRateUsRoutine()
{
    // Only the delay is checked here, not the saved answer or ShowRateUsCondition.
    if (IsRateUsDelayElapsed())
        ShowRateUsPanel();
}

void RateUsController::PlatformNativeRateUs()
{
    // No answer is saved on this path, so it doesn't affect what ShowRateUs decides later.
    StartCoroutine(AskUserForReview());
}

} // namespace Corvant
