/*
 * Keeps the player's row of loot boxes and moves each box through its states. BeginPlay hands the
 * reward data to the roller and restores or builds the row; BoxAction then picks the next step
 * from the box's state. TimeLabel is what a running timer rests on: the tick and SpeedUp recompute
 * Amount from it. The steps report through UpdateEvent, which tells listeners and then saves.
 * Listeners can alter the row, so code that goes on using it after an event checks it again.
 */
#include "framework/General/LootBoxes/LootBoxController.h"

#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

namespace
{
// Seconds rounded half to even, saturated at the 32-bit limits (a timer that never started counts
// from year 1, far beyond them).
int WholeSeconds(double seconds)
{
    const float rounded = std::nearbyint(static_cast<float>(seconds));
    // 2147483648.0f is the first float above the int range, and casting it would be undefined; the
    // largest int itself has no exact float to compare with.
    if (rounded >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (rounded <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

// A saved row's count times a box's reward count could ask the roller for billions of draws.
constexpr std::int64_t MaxRewardsPerOpening = 1000;
} // namespace

void LootBoxController::OnDestroy()
{
    TickCoroutineHandle.Stop();
    StopAllCoroutines();
}

void LootBoxController::BeginPlay()
{
    if (!Data)
    {
        Engine::Log::Error("[ERROR] LootBoxController has no configuration: the slots stay as they are",
                           gameObject().Name());
        return;
    }
    // The roller gets its table before InitPlayerBoxes raises events, so a listener that opens a
    // box at once can draw from it.
    if (Gacha* roller = GACHA.Get())
    {
        if (Data->GACHAData)
            roller->Init(*Data->GACHAData);
    }
    else
        Engine::Log::Error("[ERROR] LootBoxController has no reward roller: opened boxes roll nothing",
                           gameObject().Name());
    InitPlayerBoxes();
}

// A saved row is kept only when it has as many slots as the template, and is then matched to it
// slot by slot. Otherwise a new row is built in which only supply boxes are handed out. Data must
// be set.
void LootBoxController::InitPlayerBoxes()
{
    const FLootBoxStore& templ = Data->StoreSettings;
    std::optional<FLootBoxStore> saved = Load();
    if (saved && saved->Slots.size() == templ.Slots.size())
    {
        PlayerBoxes = std::move(saved);
        for (std::size_t i = 0; i < templ.Slots.size(); ++i)
        {
            const std::optional<FLootBox>& t = templ.Slots[i];
            std::optional<FLootBox>& s = PlayerBoxes->Slots[i];
            // Where the template has no box, a saved ordinary box stays but a supply box is
            // removed. This test must come before the UID is dereferenced below.
            if (!t || ExtensionMethods::IsEmpty(&*t))
            {
                if (s && s->IsSupply())
                    s.reset();
                continue;
            }
            const FLootBox* c = Data->GetBox(*t->UID);
            if (c == nullptr)
            {
                // The template names a box the catalogue lacks: an ordinary slot stays empty, a
                // saved supply box stays as saved.
                Engine::Log::Error("Unable to find loot box by UID: " + *t->UID, gameObject().Name());
                if (!t->IsSupply())
                    s.reset();
                continue;
            }
            if (!s || !t->IsSupply())
                s = *c;
            else if (s->IsSupply())
            {
                // The catalogue's timer length and reward count replace the saved ones, but
                // elapsed time stays: 50 of 100 seconds becomes 50 of 200 if the catalogue now
                // says 200.
                const int elapsed = s->OpenConditions ? s->OpenConditions->Amount : 0;
                s->OpenConditions = c->OpenConditions;
                if (s->OpenConditions)
                    s->OpenConditions->Amount = elapsed;
                s->RewardAmount = c->RewardAmount;
            }
        }
    }
    else
    {
        Engine::Log::Warning("Init new Loot boxes store for player!", gameObject().Name());
        PlayerBoxes = FLootBoxStore();
        for (const std::optional<FLootBox>& t : templ.Slots)
        {
            const FLootBox* c = t && t->IsSupply() ? Data->GetBox(*t->UID) : nullptr;
            if (t && t->IsSupply() && c == nullptr)
                // An empty slot in its place keeps the row as long as the template, so the row is
                // not thrown away again at the next start.
                Engine::Log::Error("Unable to find loot box by UID: " + *t->UID, gameObject().Name());
            PlayerBoxes->Slots.push_back(c ? std::optional<FLootBox>(*c) : std::nullopt);
        }
        const DateTime now = DateTime::UtcNow(GetWorld());
        for (std::size_t i = 0; PlayerBoxes && i < PlayerBoxes->Slots.size(); ++i)
            if (std::optional<FLootBox>& box = PlayerBoxes->Slots[i]; box && box->IsSupply())
            {
                // SpeedUp ignores a zero TimeLabel, so it is set first. Skipping the whole
                // MaxAmount then makes a new supply box ready at once: with 3600 the label moves
                // back an hour, Amount becomes 3600 and the state READY_TO_OPEN.
                box->TimeLabel = now;
                SpeedUp(static_cast<int>(i), box->OpenConditions ? box->OpenConditions->MaxAmount : 0);
            }
    }
    if (!PlayerBoxes)
        return;
    PlayerBoxes->SimultaneousOpeningBoxesCount = templ.SimultaneousOpeningBoxesCount;
    EventOnInitDone.Raise(*PlayerBoxes);
    // Waiting supply boxes start without a player's action. One already OPENING keeps its
    // TimeLabel, so the time since it was saved still counts.
    for (std::size_t i = 0; PlayerBoxes && i < PlayerBoxes->Slots.size(); ++i)
        if (const std::optional<FLootBox>& box = PlayerBoxes->Slots[i];
            box && box->IsSupply() && (box->State == FLootBox::EState::NONE || box->State == FLootBox::EState::IDLE))
            StartOpen(static_cast<int>(i));
    Save();
}

// BeginPlay does not start the tick; it runs only once switched on here. Asking for the state it
// is already in logs an error and changes nothing.
void LootBoxController::ToggleTickCoroutine(bool bNewTickFlag)
{
    // A routine that ended by itself (its object deactivated) no longer counts as kept.
    const bool bRunning = TickCoroutineHandle.IsRunning();
    if (bNewTickFlag)
    {
        if (bRunning)
        {
            Engine::Log::Error("Tick Coroutine is already running!", gameObject().Name());
            return;
        }
        TickCoroutineHandle = StartCoroutine(TickRoutine());
        return;
    }
    if (!bRunning)
    {
        Engine::Log::Error("Unable to stop coroutine: Tick Coroutine is not running!", gameObject().Name());
        return;
    }
    TickCoroutineHandle.Stop();
}

// Refreshes opening boxes once a second. It ends when it finds the object inactive and must then
// be switched on again.
Engine::Coroutine LootBoxController::TickRoutine()
{
    for (;;)
    {
        if (!gameObject().ActiveSelf())
            co_return;
        for (std::size_t i = 0; PlayerBoxes && i < PlayerBoxes->Slots.size(); ++i)
            if (std::optional<FLootBox>& box = PlayerBoxes->Slots[i]; box && box->State == FLootBox::EState::OPENING)
                UpdateBoxTimer(*box);
        co_await Engine::WaitForSeconds{1.0f};
    }
}

// Amount matters only for an OPENING box, as the seconds to skip.
void LootBoxController::BoxAction(int SlotNum, int Amount)
{
    const FLootBox* box = GetMyBox(SlotNum);
    if (ExtensionMethods::IsEmpty(box))
        return;
    switch (box->State)
    {
    case FLootBox::EState::NEW:
        SetIdle(SlotNum);
        break;
    case FLootBox::EState::IDLE:
        StartOpen(SlotNum);
        break;
    case FLootBox::EState::OPENING:
        SpeedUp(SlotNum, Amount);
        break;
    case FLootBox::EState::READY_TO_OPEN:
        OpenSlot(SlotNum);
        break;
    case FLootBox::EState::NONE:
        break;
    }
}

// The pointer leads into the row's own storage and is void once the slot is reset or the row
// replaced. An empty slot gives null without an error.
FLootBox* LootBoxController::GetMyBox(int SlotNum)
{
    if (!PlayerBoxes || SlotNum < 0 || static_cast<std::size_t>(SlotNum) >= PlayerBoxes->Slots.size())
    {
        Engine::Log::Error("GetMyBox -> Bad Parameters!");
        return nullptr;
    }
    std::optional<FLootBox>& slot = PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)];
    return slot ? &*slot : nullptr;
}

void LootBoxController::SetIdle(int SlotNum)
{
    if (FLootBox* box = GetMyBox(SlotNum))
    {
        box->State = FLootBox::EState::IDLE;
        UpdateEvent();
    }
}

// The state is not tested, so a call on a supply box that is already opening restarts its count.
void LootBoxController::StartOpen(int SlotNum)
{
    FLootBox* box = GetMyBox(SlotNum);
    if (box == nullptr)
    {
        Engine::Log::Error(fmt::format("Unablet o fidn box in slot! {}", SlotNum), gameObject().Name());
        return;
    }
    if (!HasTimer(*box))
        return;
    // Supply boxes neither count towards the limit nor are held back by it.
    if (!box->IsSupply() && OpeningLimitReached())
    {
        Engine::Log::Error("Simultaneous opening boxes limit reached!", gameObject().Name());
        return;
    }
    box->TimeLabel = DateTime::UtcNow(GetWorld());
    box->OpenConditions->Amount = 0;
    box->State = FLootBox::EState::OPENING;
    UpdateEvent();
}

// Moves the start back instead of adding to Amount, which UpdateBoxTimer overwrites: after 40
// seconds, skipping 30 leaves 70 counted.
void LootBoxController::SpeedUp(int SlotNum, int Amount)
{
    FLootBox* box = GetMyBox(SlotNum);
    if (box == nullptr || box->TimeLabel.IsZero() || !HasTimer(*box))
        return;
    box->TimeLabel = box->TimeLabel.AddSeconds(-static_cast<double>(Amount));
    UpdateBoxTimer(*box);
    // UpdateBoxTimer saves only when the box becomes ready; a moved TimeLabel has to be saved in
    // the other case too.
    UpdateEvent();
}

// Amount comes from the clock, not from counting ticks, so a late or missed tick loses no time.
// With a MaxAmount of 60, 59 leaves the box opening and 60 makes it ready.
void LootBoxController::UpdateBoxTimer(FLootBox& Box)
{
    if (!HasTimer(Box))
        return;
    Box.OpenConditions->Amount = WholeSeconds(DateTime::UtcNow(GetWorld()).SecondsSince(Box.TimeLabel));
    if (Box.OpenConditions->Amount >= Box.OpenConditions->MaxAmount)
    {
        Box.State = FLootBox::EState::READY_TO_OPEN;
        UpdateEvent();
    }
}

void LootBoxController::OpenSlot(int SlotNum)
{
    const FLootBox* box = GetMyBox(SlotNum);
    if (box == nullptr || !HasTimer(*box))
        return;
    // A copy, because listeners to the reward event can empty or replace the slot while they are
    // still being handed the box.
    const FLootBox opened = *box;
    OpenBox(&opened, 1);
    // The reward's handlers may have changed the row: look the slot up again.
    FLootBox* current = PlayerBoxes && static_cast<std::size_t>(SlotNum) < PlayerBoxes->Slots.size() &&
                                PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)]
                            ? &*PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)]
                            : nullptr;
    if (current == nullptr)
        return;
    if (!current->IsSupply())
    {
        RemoveBoxFromSlot(SlotNum);
        return;
    }
    if (current->OpenConditions)
        current->OpenConditions->Amount = 0;
    // Clearing the state and start time first leaves the box idle, not ready, if StartOpen returns
    // early.
    current->State = FLootBox::EState::IDLE;
    current->TimeLabel = DateTime();
    StartOpen(SlotNum);
}

void LootBoxController::OpenBox(const FLootBox* BoxToOpen, int Amount)
{
    if (BoxToOpen == nullptr)
        return;
    // Multiplied in 64 bits, as 100000 times 100000 would overflow an int; the cap is applied
    // before the cast back.
    std::int64_t count = static_cast<std::int64_t>(Amount) * BoxToOpen->RewardAmount;
    if (count > MaxRewardsPerOpening)
    {
        Engine::Log::Error(fmt::format("[ERROR] Loot box {} asks for {} rewards at once: {} are rolled",
                                       BoxToOpen->UID.value_or(""), count, MaxRewardsPerOpening),
                           gameObject().Name());
        count = MaxRewardsPerOpening;
    }
    // Stays empty without a roller; the event is raised all the same.
    std::optional<std::vector<Item>> rewards;
    if (const Gacha* roller = GACHA.Get())
        rewards = roller->OpenBox(BoxToOpen->GACHAuid.value_or(""), static_cast<int>(count));
    EventOnLootBoxOpenReward.Raise(*BoxToOpen, Amount, rewards);
}

int LootBoxController::AddBox(const std::string& NewBoxUID)
{
    const FLootBox* catalogue = Data ? Data->GetBox(NewBoxUID) : nullptr;
    if (catalogue == nullptr)
    {
        Engine::Log::Error("Unable to find loot box by UID: " + NewBoxUID, gameObject().Name());
        return -1;
    }
    // An index of zero or more also proves that PlayerBoxes exists, which the write below relies
    // on.
    const int index = FreeSlotIndex();
    if (index < 0)
    {
        Engine::Log::Error("There is no free slot!", gameObject().Name());
        return -1;
    }
    FLootBox box = *catalogue;
    box.State = FLootBox::EState::NEW;
    PlayerBoxes->Slots[static_cast<std::size_t>(index)] = std::move(box);
    UpdateEvent();
    return index;
}

void LootBoxController::RemoveBoxFromSlot(int SlotNum)
{
    if (!PlayerBoxes || SlotNum < 0 || static_cast<std::size_t>(SlotNum) >= PlayerBoxes->Slots.size())
        return;
    PlayerBoxes->Slots[static_cast<std::size_t>(SlotNum)].reset();
    UpdateEvent();
}

int LootBoxController::FreeSlotsAmount() const
{
    if (!PlayerBoxes)
        return 0;
    int free = 0;
    for (const std::optional<FLootBox>& box : PlayerBoxes->Slots)
        if (!box)
            ++free;
    return free;
}

int LootBoxController::FreeSlotIndex() const
{
    if (!PlayerBoxes)
        return -1;
    for (std::size_t i = 0; i < PlayerBoxes->Slots.size(); ++i)
        if (ExtensionMethods::IsEmpty(PlayerBoxes->Slots[i] ? &*PlayerBoxes->Slots[i] : nullptr))
            return static_cast<int>(i);
    return -1;
}

int LootBoxController::OpeningBoxAmount(bool bExceptSupply) const
{
    if (!PlayerBoxes)
        return 0;
    int opening = 0;
    for (const std::optional<FLootBox>& box : PlayerBoxes->Slots)
        if (box && !ExtensionMethods::IsEmpty(&*box) && box->State == FLootBox::EState::OPENING &&
            !(bExceptSupply && box->IsSupply()))
            ++opening;
    return opening;
}

bool LootBoxController::OpeningLimitReached() const
{
    // With a limit of 1, one ordinary box opening blocks the next; a limit of zero, or no row,
    // blocks them all.
    return OpeningBoxAmount(true) >= (PlayerBoxes ? PlayerBoxes->SimultaneousOpeningBoxesCount : 0);
}

void LootBoxController::Save() const
{
    if (PlayerBoxes)
        Persistence::SaveEncrypted(GetWorld(), SaveFileKey, *PlayerBoxes);
}

std::optional<FLootBoxStore> LootBoxController::Load() const
{
    // No value makes InitPlayerBoxes build a new row.
    return Persistence::GetEncryptedKeepingUnreadable<FLootBoxStore>(GetWorld(), SaveFileKey);
}

void LootBoxController::UpdateEvent()
{
    if (!PlayerBoxes)
        return;
    if (!EventOnUpdate.Empty())
        EventOnUpdate.Raise(*PlayerBoxes);
    // Saved last, so that changes made by listeners are stored as well.
    Save();
}

// Callers dereference OpenConditions, so they must ask this first; a box without them logs an
// error and is left as it is.
bool LootBoxController::HasTimer(const FLootBox& Box) const
{
    if (Box.OpenConditions)
        return true;
    Engine::Log::Error("[ERROR] Loot box '" + Box.UID.value_or("") + "' has no OpenConditions: it cannot be opened",
                       gameObject().Name());
    return false;
}

} // namespace Corvant
