/*
 * Fills one leaderboard row from a worm and its controller; Init sets the name and identifier, and
 * the setters store their value before writing it to a label, so it is kept even when the label is
 * unset.
 */
#include "game/UI/Playground/UIWormStat.h"

#include <string>

#include "engine/UI/Label.h"
#include "game/Configs/RandomNames.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"

namespace Nemora
{

void UIWormStat::Init(Pawn* Worm)
{
    if (Worm == nullptr)
        return;
    std::string name;
    // The branches fall through in order: rival nickname, profile name, default. A missing user,
    // missing data or an unset name all end at the default.
    if (Worm->ID != 0)
        name = RandomNames::GetName();
    else if (const User* user = NGame::GetUser(); user != nullptr && user->Data && user->Data->Name)
        name = *user->Data->Name;
    else
        name = DefaultPlayerName;
    if (Engine::UI::Label* label = NameText.Get())
    {
        // A player's nickname is plain text, markup and all.
        label->SetRichTextEnabled(false);
        label->SetText(std::move(name));
    }
    ID = Worm->ID;
}

void UIWormStat::SetScore(int NewScore)
{
    Score = NewScore;
    if (Engine::UI::Label* label = ScoreText.Get())
        label->SetText(std::to_string(NewScore));
}

void UIWormStat::SetScore(PawnController* Controller)
{
    // A controller whose worm is gone changes nothing, so the row keeps its last score.
    if (Controller == nullptr || !Controller->MyPawn)
        return;
    SetScore(Controller->CummulativeWormScore);
}

void UIWormStat::SetOrderNum(int NewOrder)
{
    OrderNum = NewOrder;
    // Place 0 is shown as "1. ".
    if (Engine::UI::Label* label = OrderText.Get())
        label->SetText(std::to_string(NewOrder + 1) + ". ");
}

void UIWormStat::SetWhiteColor()
{
    for (const Engine::Ref<Engine::UI::Label>& ref : {NameText, OrderText, ScoreText})
        if (Engine::UI::Label* label = ref.Get())
            label->SetColor(EnemyColor);
}

} // namespace Nemora
