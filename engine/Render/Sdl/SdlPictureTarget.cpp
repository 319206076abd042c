/*
 * Redirects a renderer into a fresh target texture for a while: the constructor saves the old
 * target and clip before switching, and Finish puts them back once and releases the picture to its
 * caller.
 */
#include "engine/Render/Sdl/SdlPictureTarget.h"

namespace Engine
{

SdlPictureTarget::SdlPictureTarget(SDL_Renderer* renderer, int w, int h, const Color32& clear) : renderer_(renderer)
{
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture_)
        return;
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_BLEND);
    previous_ = SDL_GetRenderTarget(renderer_);
    clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip_);
    SDL_SetRenderTarget(renderer_, picture_);
    switched_ = true;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlPictureTarget::Finish()
{
    if (switched_)
    {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, previous_);
        // The clip has to follow the target, because SDL changes its clip state when the render
        // target changes.
        SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
        switched_ = false;
    }
    SDL_Texture* out = picture_;
    picture_ = nullptr;
    return out;
}

SdlPictureTarget::~SdlPictureTarget()
{
    // Finish nulls picture_, so a picture already handed over comes back null here and only an
    // unclaimed one is destroyed.
    if (SDL_Texture* left = Finish())
        SDL_DestroyTexture(left);
}

} // namespace Engine
