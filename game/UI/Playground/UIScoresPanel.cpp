/*
 * Builds the leaderboard rows in Init and keeps them sorted from a coroutine. Each pass of Resort
 * pulls scores from the match state, sorts AllPlayers and writes the new order into the rows;
 * GetMyPlace reads the player's place back from its own row, so it is as old as the last pass.
 */
#include "game/UI/Playground/UIScoresPanel.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/UIWormStat.h"

namespace Nemora
{

// Rows are appended and AllPlayers is not emptied first, so a second call would list the player's
// row twice.
void UIScoresPanel::Init(std::shared_ptr<PlaygroundState> State)
{
    Nemora::UIWormStat* mine = UIWormStat.Get();
    if (mine != nullptr)
        AllPlayers.emplace_back(mine);
    NState = std::move(State);
    if (NState)
    {
        for (const Engine::Ref<PawnController>& ref : NState->AllControllers)
        {
            PawnController* c = ref.Get();
            Pawn* worm = c != nullptr ? c->MyPawn.Get() : nullptr;
            // Only worms with an ID above 0 get a row made here; the player's row is the one
            // already placed in the scene.
            if (worm == nullptr || worm->ID <= 0)
                continue;
            Engine::GameObject* go =
                GetWorld().Instantiate(RowTemplate, Parent ? &Parent->transform() : nullptr);
            Nemora::UIWormStat* row =
                go != nullptr ? go->GetComponentInChildren<Nemora::UIWormStat>(true) : nullptr;
            if (row == nullptr)
            {
                Engine::Log::Error("Leaderboard row template has no UIWormStat", gameObject().Name());
                continue;
            }
            row->SetWhiteColor();
            AllPlayers.emplace_back(row);
            row->Init(worm);
        }
    }
    if (mine != nullptr && NState)
        if (PlayerController* player = NState->PController.Get())
            mine->Init(player->MyPawn.Get());
    // Must be set before the coroutine starts, since its loop ends as soon as it finds this false.
    bPlaying = true;
    SortHandle = StartCoroutine(SortPlayersCoroutine());
}

int UIScoresPanel::GetMyPlace() const
{
    const Nemora::UIWormStat* mine = UIWormStat.Get();
    // OrderNum counts from 0, so the top row gives 1; a missing row also gives 1.
    return (mine != nullptr ? mine->OrderNum : 0) + 1;
}

Engine::Coroutine UIScoresPanel::SortPlayersCoroutine()
{
    while (bPlaying)
    {
        Resort();
        co_await Engine::WaitForSeconds{ResortPeriod};
    }
}

void UIScoresPanel::Resort()
{
    // Destroyed rows leave first, because the steps below use each reference without testing it.
    std::erase_if(AllPlayers, [](const Engine::Ref<Nemora::UIWormStat>& r) { return !r; });
    for (const Engine::Ref<Nemora::UIWormStat>& ref : AllPlayers)
        ref->SetScore(NState ? NState->GetController(ref->ID) : nullptr);
    // Highest score first, ties kept in their order.
    std::stable_sort(AllPlayers.begin(), AllPlayers.end(),
                     [](const Engine::Ref<Nemora::UIWormStat>& a, const Engine::Ref<Nemora::UIWormStat>& b) {
                         // Scores of 10, 30 and 10 in rows A, B and C give B, A, C: the tied A and
                         // C keep their order and do not swap on each pass.
                         return a->Score > b->Score;
                     });
    for (std::size_t i = 0; i < AllPlayers.size(); ++i)
    {
        AllPlayers[i]->transform().SetSiblingIndex(i);
        AllPlayers[i]->SetOrderNum(static_cast<int>(i));
    }
}

} // namespace Nemora
