#pragma once
// One leaderboard row: a worm's place, name and score. The player's row is the one named after the
// profile; the rows of the computer-driven worms are tinted with EnemyColor and carry a nickname
// drawn once per match (a worm keeps it through its revivals).
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/Color.h"

namespace Engine::UI
{
class Label;
}

namespace Nemora
{

class Pawn;
class PawnController;

class UIWormStat : public Engine::Component
{
  public:
    static constexpr const char* DefaultPlayerName = "Player";

    Engine::Ref<Engine::UI::Label> ScoreText;
    Engine::Ref<Engine::UI::Label> NameText;
    Engine::Ref<Engine::UI::Label> OrderText;
    Engine::Color EnemyColor{1.0f, 1.0f, 1.0f, 1.0f};
    int Score = 0;    // last shown score
    int ID = 0;       // the worm's identifier; 0 is the player's
    int OrderNum = 0; // 0-based place

    // Names the row after the worm (a nickname for a rival, the profile's name for the player, or
    // "Player" without a root game manager) and takes its identifier. Nothing for no worm.
    void Init(Pawn* Worm);
    void SetScore(int NewScore);
    // The controller's cumulative score when it and its worm exist; else the row keeps its score.
    void SetScore(PawnController* Controller);
    // "n + 1. " in the order label.
    void SetOrderNum(int NewOrder);
    // The rival look: name, order and score in EnemyColor.
    void SetWhiteColor();
};

} // namespace Nemora
