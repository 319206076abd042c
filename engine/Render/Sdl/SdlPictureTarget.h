#pragma once
// Drawing into a new picture for a while: makes a w x h target texture (blended when copied),
// points the renderer at it, unclipped and cleared to `clear`, and on Finish (or destruction)
// puts the renderer's own target and clip back and hands over the picture. The draw blend mode is
// left as the frame draws (blended). Without target textures, Ready() is false and nothing changes.

#include <SDL.h>

#include "Render/Color.h"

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

} // namespace Engine
