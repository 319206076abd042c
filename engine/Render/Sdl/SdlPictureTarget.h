#pragma once
// Drawing into a new picture for a while: makes a w x h target texture (blended when copied),
// points the renderer at it, unclipped and cleared to `clear`, and on Finish (or destruction)
// puts the renderer's own target and clip back and hands over the picture. The draw blend mode is
// left as the frame draws (blended). Without target textures, Ready() is false and nothing changes.

#include <SDL.h>

#include <cstdint>
#include <unordered_set>

#include "engine/Render/Color.h"

namespace Engine
{

class SdlPictureTarget
{
public:
    SdlPictureTarget(SDL_Renderer* renderer, int w, int h, const Color32& clear);
    ~SdlPictureTarget();
    SdlPictureTarget(const SdlPictureTarget&) = delete;
    SdlPictureTarget& operator=(const SdlPictureTarget&) = delete;

    bool Ready() const { return picture_ != nullptr; }
    // Back to the renderer's target; the picture is the caller's from now on.
    SDL_Texture* Finish();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* previous_ = nullptr;
    SDL_Rect clip_{};
    bool clipped_ = false;
    bool switched_ = false;
};

// When a look of a picture cache earns its picture: only one seen the frame before too (a passing
// look, such as a size of a growing animation, would waste the work) and only within the frame's
// budget of new pictures. It also keeps the frame count the caches stamp their pictures with and
// tells when a picture has gone unused long enough to drop.
template <class Key, class Hash> class PictureBudget
{
public:
    explicit PictureBudget(int newPerFrame) : newPerFrame_(newPerFrame) {}

    // True when a picture may be made for the look now (and counts it); false remembers the look.
    bool Admit(const Key& key)
    {
        if (!missedBefore_.contains(key) || madeThisFrame_ >= newPerFrame_)
        {
            missedNow_.insert(key);
            return false;
        }
        ++madeThisFrame_;
        return true;
    }
    std::uint64_t Frame() const { return frame_; }
    // Ends the frame; true on the frames a cache should drop its stale pictures.
    bool EndFrame()
    {
        ++frame_;
        madeThisFrame_ = 0;
        missedBefore_.swap(missedNow_);
        missedNow_.clear();
        return frame_ % SweepEvery == 0;
    }
    bool Stale(std::uint64_t lastUsed) const { return lastUsed + KeepFrames < frame_; }

    static constexpr std::uint64_t KeepFrames = 120;
    static constexpr std::uint64_t SweepEvery = 30;

private:
    int newPerFrame_;
    std::unordered_set<Key, Hash> missedBefore_, missedNow_;
    std::uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

} // namespace Engine
