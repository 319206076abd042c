#pragma once
// The player's loot boxes in their row of slots: merges the saved row with the configuration's
// template (BeginPlay), applies the slot actions (acknowledge, start opening, speed up, open),
// advances opening boxes from a one-second tick on the universal wall clock (so a box also advances
// while the game is closed), saves the whole row (scrambled, under "LootBoxesKey") after every
// change, and raises events for the screens. Supply boxes ("SUPPLY..." identifiers) start again at
// once when opened and do not count against the simultaneous-opening limit.
//
// Contract: main thread only. Every slot change raises EventOnUpdate (when it has subscribers) and
// saves at once; the per-second elapsed count of an opening box lives in memory until the next
// save. A box without OpenConditions is logged and cannot be started, sped up, advanced or opened.
// An elapsed time beyond the 32-bit range saturates. The tick ends by itself when the controller's
// object is not active, and can then be started again. Destroying the controller stops its tick;
// the saved row stays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"
#include "framework/General/LootBoxes/FLootBox.h"
#include "framework/General/LootBoxes/FLootBoxStore.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/Sales/Gacha.h"

namespace Corvant
{

class LootBoxController : public Engine::Component
{
  public:
    using OnLootBoxUpdate = std::function<void(FLootBoxStore& PlayerBoxes)>;
    using OnLootBoxReward =
        std::function<void(const FLootBox& Box, int Amount, const std::optional<std::vector<Item>>& Rewards)>;

  private:
    std::string SaveFileKey = "LootBoxesKey";

  public:
    Engine::Event<FLootBoxStore&> EventOnInitDone;
    Engine::Event<FLootBoxStore&> EventOnUpdate;
    Engine::Event<const FLootBox&, int, const std::optional<std::vector<Item>>&> EventOnLootBoxOpenReward;
    std::shared_ptr<const LootBoxConfigSO> Data;
    // The player's slots; none until BeginPlay (or set on the object); the screens read it directly.
    std::optional<FLootBoxStore> PlayerBoxes;
    Engine::Ref<Gacha> GACHA;

  private:
    Engine::RoutineHandle TickCoroutineHandle;

  public:
    void OnDestroy() override;

    // Initialises the reward roller with the configuration's data, then merges the saved row with
    // the template.
    void BeginPlay();
    // true starts the tick ("Tick Coroutine is already running!" when it runs); false stops it
    // ("Unable to stop coroutine: Tick Coroutine is not running!" when it does not).
    void ToggleTickCoroutine(bool bNewTickFlag);
    // The slot's one-button action by its box's state: NEW acknowledges, IDLE starts opening,
    // OPENING speeds up by Amount seconds, READY_TO_OPEN opens; NONE or an empty slot does nothing.
    void BoxAction(int SlotNum, int Amount);
    // The slot's box (possibly none); "GetMyBox -> Bad Parameters!" and none outside the row.
    FLootBox* GetMyBox(int SlotNum);
    void StartOpen(int SlotNum);
    // Moves the timer's start Amount seconds into the past; nothing for a timer never started.
    void SpeedUp(int SlotNum, int Amount);
    // Opens the slot's box once whatever its state (the reward event first); an ordinary box
    // leaves its slot, a supply box starts again from now.
    void OpenSlot(int SlotNum);
    // Rolls Amount x RewardAmount rewards from the box's roller box and raises the reward event
    // (the list is none when the roller has no such box).
    void OpenBox(const FLootBox* BoxToOpen, int Amount);
    // A copy of the catalogue box, NEW, in the first free slot; its index, or -1 (logged).
    int AddBox(const std::string& NewBoxUID);
    void RemoveBoxFromSlot(int SlotNum);
    // Absent slots (a box with an empty identifier is not counted).
    int FreeSlotsAmount() const;
    // The first slot whose box is empty (absent or without identifier), or -1.
    int FreeSlotIndex() const;
    int OpeningBoxAmount(bool bExceptSupply) const;
    bool OpeningLimitReached() const;
    void Save() const;

  private:
    void InitPlayerBoxes();
    std::optional<FLootBoxStore> Load() const;
    void SetIdle(int SlotNum);
    void UpdateBoxTimer(FLootBox& Box);
    void UpdateEvent();
    // Logs and answers false for a box that has no timer.
    bool HasTimer(const FLootBox& Box) const;
    Engine::Coroutine TickRoutine();
};

} // namespace Corvant
