#include "game/VFX/WormNameTags.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Label.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UIWormStat.h"

namespace Nemora
{

namespace
{
// Frames between two readings of the leaderboard while a living worm has no name yet.
constexpr std::uint64_t RefreshFrames = 30;
const std::string NoName;
} // namespace

const std::string& WormNameTags::NameOf(int ID) const
{
    return ID >= 0 && static_cast<std::size_t>(ID) < names_.size() ? names_[static_cast<std::size_t>(ID)] : NoName;
}

float WormNameTags::HeadRadius(const Pawn& Worm)
{
    const Engine::Transform* head = Worm.TRANS();
    if (head == nullptr)
        return 0.0f;
    const Engine::Vector3 scale = glm::abs(head->LossyScale());
    const PawnHead* h = Worm.Head.Get();
    const auto* circle = h != nullptr ? dynamic_cast<const Engine::CircleCollider2D*>(h->MyCollider.Get()) : nullptr;
    const float radius = circle != nullptr ? circle->Radius() : PawnTemplates::HeadRadius;
    return radius * std::max(scale.x, scale.y);
}

void WormNameTags::RefreshNames()
{
    const UIScoresPanel* board = GetWorld().FindObjectOfType<UIScoresPanel>(true);
    if (board == nullptr)
        return;
    for (const Engine::Ref<UIWormStat>& ref : board->AllPlayers)
    {
        const UIWormStat* row = ref.Get();
        const Engine::UI::Label* label = row != nullptr ? row->NameText.Get() : nullptr;
        if (label == nullptr || label->Text().empty() || row->ID < 0)
            continue;
        const auto id = static_cast<std::size_t>(row->ID);
        if (names_.size() <= id)
            names_.resize(id + 1);
        names_[id] = label->Text();
    }
}

void WormNameTags::SubmitMarker(Engine::DrawList& list, const Pawn& Worm, float Radius)
{
    const Engine::Transform* head = Worm.TRANS();
    const Engine::Vector3 at = head->Position();
    // A soft glow under every body, and a ring over the bodies but under the head.
    Engine::DrawItem glow = Engine::DrawItem::MakeCircle(Engine::Vector2(at), Radius * 2.6f, GlowColour);
    glow.softness = Radius * 1.2f;
    glow.order = PawnTemplates::BodyOrder - 1;
    glow.objectLayer = head->gameObject().Layer();
    list.Add(std::move(glow));
    Engine::DrawItem ring =
        Engine::DrawItem::MakeRing(Engine::Vector2(at), Radius * 1.95f, Radius * 0.3f, MarkerColour);
    ring.softness = Radius * 0.12f;
    ring.order = PawnTemplates::HeadOrder - 1;
    ring.objectLayer = head->gameObject().Layer();
    list.Add(std::move(ring));
}

void WormNameTags::Submit(Engine::DrawList& list)
{
    if (!Playground::Exist())
        return;
    const Playground* game = Playground::I();
    const PlaygroundState* state = game->NState.get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (state == nullptr || camera == nullptr)
        return;
    const Engine::CameraView view = camera->MakeView();
    const Engine::Rect& screen = view.pixelRect;
    const std::uint64_t frame = GetWorld().GetTime().frameCount;

    Engine::TextStyle rival;
    rival.size = TextSize;
    rival.bold = true;
    rival.outline = 1.5f;
    rival.outlineColor = Engine::Color(0.05f, 0.05f, 0.08f, 0.85f);
    Engine::TextStyle player = rival;
    player.size = PlayerTextSize;
    player.outline = 2.0f;
    player.outlineColor = Engine::Color(0.22f, 0.12f, 0.0f, 0.95f);

    bool missing = false;
    for (const Engine::Ref<PawnController>& ref : state->AllControllers)
    {
        const PawnController* controller = ref.Get();
        const Pawn* worm = controller != nullptr ? controller->MyPawn.Get() : nullptr;
        const Engine::Transform* head = worm != nullptr ? worm->TRANS() : nullptr;
        if (head == nullptr || !worm->bAlive || !head->gameObject().ActiveInHierarchy())
            continue;
        const float radius = HeadRadius(*worm);
        const bool mine = worm->ID == 0;
        if (mine)
            SubmitMarker(list, *worm, radius);
        const std::string& name = NameOf(worm->ID);
        if (name.empty())
        {
            missing = true;
            continue;
        }
        const Engine::Vector3 top = view.WorldToScreen(head->Position() + Engine::Vector3(0.0f, radius, 0.0f));
        if (top.z <= 0.0f || top.x < screen.x - OffScreenMargin || top.x > screen.x + screen.width + OffScreenMargin ||
            top.y < screen.y - OffScreenMargin || top.y > screen.y + screen.height + OffScreenMargin)
            continue;
        Engine::DrawItem tag =
            Engine::DrawItem::MakeText(name, Engine::Vector2(std::round(top.x), std::round(top.y + Gap)),
                                       mine ? player : rival, mine ? PlayerColour : RivalColour);
        tag.pivot = Engine::Vector2(0.5f, 0.0f);
        tag.layer = TagLayer;
        tag.order = mine ? 1 : 0; // the player's name over the rivals'
        tag.objectLayer = gameObject().Layer();
        list.Add(std::move(tag));
    }
    if (missing && (!refreshed_ || frame >= lastRefresh_ + RefreshFrames))
    {
        refreshed_ = true;
        lastRefresh_ = frame;
        RefreshNames();
    }
}

} // namespace Nemora
