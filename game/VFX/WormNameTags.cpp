/*
 * Draws a glow and ring at the head of worm 0 and name tags above the other living worms. Submit
 * does the whole pass: it gathers the heads, sorts the rivals by screen distance from worm 0, and
 * places each tag only where no score number or nearer tag already stands. Names come from the
 * leaderboard's rows through RefreshNames and stay in names_, indexed by worm ID. The boxes of the
 * tags drawn are left in placed_.
 */
#include "game/VFX/WormNameTags.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FontLibrary.h"
#include "engine/UI/Label.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/UI/Playground/DeltaScoreVisual.h"
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"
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

// Returns a reference into names_, which a resize in RefreshNames can leave dangling. An unknown
// ID gets NoName, which Submit reads as a name still to be found.
const std::string& WormNameTags::NameOf(int ID) const
{
    return ID >= 0 && static_cast<std::size_t>(ID) < names_.size() ? names_[static_cast<std::size_t>(ID)] : NoName;
}

float WormNameTags::HeadRadius(const Pawn& Worm)
{
    const Engine::Transform* head = Worm.TRANS();
    if (head == nullptr)
        return 0.0f;
    // The absolute value keeps a mirrored head's radius positive, and the larger axis wins: a
    // circle of 0.5 under a scale of (-2, 1) gives 1.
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
        // A row without text is skipped, so a name learned earlier is kept. A negative ID must not
        // reach the cast below, where it would become a huge index.
        if (label == nullptr || label->Text().empty() || row->ID < 0)
            continue;
        const auto id = static_cast<std::size_t>(row->ID);
        // Rows may come in any order of ID. Storing ID 5 first makes six entries, and the five
        // others stay empty until their rows are read.
        if (names_.size() <= id)
            names_.resize(id + 1);
        names_[id] = label->Text();
    }
}

// The head must not be null here; Submit has checked it. All sizes scale with Radius, so a head of
// 0.5 gets a glow of 1.3 and a ring of 0.975.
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
    // Cleared before the early returns, so a frame that draws nothing leaves no boxes from the one
    // before.
    placed_.clear();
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
    Engine::FontLibrary& fonts = GetWorld().GetService<Engine::FontLibrary>();

    Engine::TextStyle style;
    style.size = TextSize;
    style.bold = true;
    style.outline = Outline;
    style.outlineColor = Engine::Color(0.05f, 0.05f, 0.08f, 0.85f);

    // The room the player's numbers in flight take.
    std::vector<Engine::Rect> taken;
    if (Corvant::TheObjectPool::Exist())
        if (const Corvant::TheObjectPool::GOPool* numbers =
                Corvant::TheObjectPool::I()->FindPool(PlayerDeltaScoreEffect::PoolTag))
            for (const Engine::Ref<Corvant::PoolObject>& ref : numbers->ObjectsInUse)
                if (const Corvant::PoolObject* pooled = ref.Get())
                    if (auto* number = pooled->gameObject().GetComponent<DeltaScoreVisual>())
                        if (const std::optional<Engine::Rect> box = number->ScreenBox(view))
                            taken.push_back(*box);

    struct Tag
    {
        const std::string* name;
        Engine::Vector3 top;
        float distance;
    };
    std::vector<Tag> tags;
    // The middle of the screen stands in when worm 0 is not alive to measure from.
    Engine::Vector3 mine(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f, 0.0f);
    bool missing = false;
    for (const Engine::Ref<PawnController>& ref : state->AllControllers)
    {
        const PawnController* controller = ref.Get();
        const Pawn* worm = controller != nullptr ? controller->MyPawn.Get() : nullptr;
        const Engine::Transform* head = worm != nullptr ? worm->TRANS() : nullptr;
        if (head == nullptr || !worm->bAlive || !head->gameObject().ActiveInHierarchy())
            continue;
        const float radius = HeadRadius(*worm);
        if (worm->ID == 0)
        {
            SubmitMarker(list, *worm, radius);
            mine = view.WorldToScreen(head->Position());
            continue;
        }
        const std::string& name = NameOf(worm->ID);
        if (name.empty())
        {
            // Only a living, nameless rival asks for a refresh, so the leaderboard is not read
            // again once all of them are named.
            missing = true;
            continue;
        }
        // The anchor is the top of the head. The margin in the test below keeps a tag whose anchor
        // is just off the screen, as part of its text may still show.
        const Engine::Vector3 top = view.WorldToScreen(head->Position() + Engine::Vector3(0.0f, radius, 0.0f));
        if (top.z <= 0.0f || top.x < screen.x - OffScreenMargin || top.x > screen.x + screen.width + OffScreenMargin ||
            top.y < screen.y - OffScreenMargin || top.y > screen.y + screen.height + OffScreenMargin)
            continue;
        tags.push_back(Tag{&name, top, 0.0f});
    }
    // Distances wait for a second pass because worm 0 can come anywhere in AllControllers, and
    // mine is final only after the whole loop.
    for (Tag& t : tags)
        t.distance = glm::length(Engine::Vector2(t.top) - Engine::Vector2(mine));
    // Nearer rivals get their space first. The stable sort keeps equal distances in controller
    // order, so tied tags do not swap priority.
    std::stable_sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.distance < b.distance; });

    const int pixels = std::max(1, static_cast<int>(std::lround(TextSize)));
    const float rim = std::max(1.0f, std::round(Outline));
    for (const Tag& t : tags)
    {
        const Engine::Vector2 at(std::round(t.top.x), std::round(t.top.y + Gap));
        const float width = fonts.MeasureLine(*t.name, pixels, true) + 2.0f * rim;
        const float height = static_cast<float>(fonts.LineHeight(pixels, true)) + 2.0f * rim;
        // Matches the bottom-centre pivot set on the text below, plus the outline. At (100, 200)
        // with a rim of 2 and text 56 wide, the box runs from x 70 to 130 and starts at y 198.
        const Engine::Rect box{at.x - width * 0.5f, at.y - rim, width, height};
        const auto touches = [&box](const Engine::Rect& r)
        {
            // Strict comparisons let two boxes share an edge without counting as touching.
            return box.x < r.x + r.width && r.x < box.x + box.width && box.y < r.y + r.height &&
                   r.y < box.y + box.height;
        };
        // A tag that does not fit is left out for this frame, not moved aside.
        if (std::any_of(taken.begin(), taken.end(), touches))
            continue;
        taken.push_back(box);
        placed_.push_back(box);
        Engine::DrawItem tag = Engine::DrawItem::MakeText(*t.name, at, style, RivalColour);
        tag.pivot = Engine::Vector2(0.5f, 0.0f);
        tag.layer = TagLayer;
        tag.objectLayer = gameObject().Layer();
        list.Add(std::move(tag));
    }
    // This stays last because the tags above point into names_, which the refresh may reallocate;
    // new names therefore show from the next call. The first refresh runs at once, and later ones
    // wait: after one at frame 100, the next can come at 130.
    if (missing && (!refreshed_ || frame >= lastRefresh_ + RefreshFrames))
    {
        refreshed_ = true;
        lastRefresh_ = frame;
        RefreshNames();
    }
}

} // namespace Nemora
