#pragma once
// The names over the worms and the player's marker: every living rival of the match carries the
// name the leaderboard shows for it just above its head, small, outlined and over every body; the
// player's worm wears a soft gold ring round its head (its name is on the leaderboard, and its own
// score numbers fly out of its head, where a name would be in their way), so a new player finds it
// at once in a crowd.
//
// Contract: one renderer in the arena scene. Each frame it places a tag for each rival's worm that
// is alive (its object active) and named, above the head's top as the main camera sees it, in
// screen pixels, and leaves out the tags that fall outside the screen. A tag never covers another
// text of the world: the player's score numbers in flight keep their room, and rivals nearer the
// player place their names first; a name that would touch one already placed is left out for that
// frame. Names are taken from the leaderboard's rows by the worm's identifier, read again now and
// then while a living worm still lacks one; the marker goes with the worm of identifier 0 only.
// Without a running match, a main camera or a leaderboard it draws nothing (no name) or the marker
// alone. The text of a tag does not change from frame to frame, so the back end's text cache
// rasterises each name once.
#include <string>
#include <vector>

#include "engine/Render/Color.h"
#include "engine/Render/Rect.h"
#include "engine/Render/Renderer.h"

namespace Nemora
{

class Pawn;

class WormNameTags : public Engine::Renderer
{
  public:
    // Screen items sort by layer: under the HUD's canvases (layer 0), over the world.
    static constexpr int TagLayer = -1;
    float TextSize = 14.0f;       // pixels
    float Gap = 4.0f;             // pixels between the head's top and the name
    float OffScreenMargin = 40.0f;
    float Outline = 1.5f;         // pixels
    Engine::Color RivalColour{0.96f, 0.96f, 0.98f, 0.92f};
    Engine::Color MarkerColour{1.0f, 0.84f, 0.31f, 0.95f};
    Engine::Color GlowColour{1.0f, 0.84f, 0.31f, 0.3f};

    void Submit(Engine::DrawList& list) override;

    // The name a worm's tag shows ("" while the leaderboard has none for it).
    const std::string& NameOf(int ID) const;
    // The head's radius in world units (its trigger circle's, at the head's scale).
    static float HeadRadius(const Pawn& Worm);
    // The screen boxes (pixels, origin bottom-left) of the tags placed in the last frame drawn.
    const std::vector<Engine::Rect>& PlacedTags() const { return placed_; }

  private:
    void RefreshNames();
    void SubmitMarker(Engine::DrawList& list, const Pawn& Worm, float Radius);
    std::vector<std::string> names_; // by worm identifier
    std::vector<Engine::Rect> placed_;
    std::uint64_t lastRefresh_ = 0;
    bool refreshed_ = false;
};

} // namespace Nemora
