/*
 * Draws circles and rings by copying a cached white texture and letting SDL's colour and alpha
 * modulation tint it. Draw turns an item into a key of rounded pixel sizes, looks it up in
 * entries_, and on a miss asks budget_ whether Make may build the picture now. A false answer
 * means nothing was drawn, so the caller has to draw the shape itself. EndFrame belongs at the end
 * of each frame: it moves budget_ on and drops stale pictures.
 */
#include "engine/Render/Sdl/SdlShapePictures.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Render/Sdl/SdlPictureTarget.h"

namespace Engine
{

namespace
{
// Near sizes share a picture: radius 10.1 at 2 pixels per unit is 20.2 px, times 4 is 80.8, kept
// as 81 and drawn as 20.25 px.
constexpr float Steps = 4.0f; // quarter pixels
} // namespace

SdlShapePictures::~SdlShapePictures()
{
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

bool SdlShapePictures::Draw(const DrawItem& item, Vector2 centre, float pixelsPerUnit)
{
    if (unsupported_ || item.clip || (item.kind != DrawKind::Circle && item.kind != DrawKind::Ring))
        return false;
    Key key;
    key.kind = item.kind;
    key.radius = static_cast<int>(std::lround(item.radius * pixelsPerUnit * Steps));
    key.thickness = item.kind == DrawKind::Ring ? static_cast<int>(std::lround(item.thickness * pixelsPerUnit * Steps)) : 0;
    key.softness = static_cast<int>(std::lround(item.softness * pixelsPerUnit * Steps));
    // Sizes adding up to 126 px still pass (126 * 2 + 4 = 256); Make then gives a side of 2 * (127
    // + 1) = 256.
    if (key.radius <= 0 || (item.radius + item.softness + item.thickness) * pixelsPerUnit * 2.0f + 4.0f > MaxSide)
        return false;
    auto it = entries_.find(key);
    if (it == entries_.end())
    {
        if (!budget_.Admit(key))
            return false;
        Entry e;
        // A failed Make is stored too, with a null texture, so the size is not built again on each
        // draw.
        e.texture = Make(key, e.side);
        it = entries_.emplace(key, e).first;
    }
    Entry& e = it->second;
    e.lastUsed = budget_.Frame();
    if (!e.texture)
        return false;
    const SDL_Rect at{static_cast<int>(std::lround(centre.x)) - e.side / 2,
                      static_cast<int>(std::lround(centre.y)) - e.side / 2, e.side, e.side};
    const Color32 c = Colors::ToColor32(item.color);
    // The modulation stays on the texture, which items of other colours share, so it is set before
    // each copy.
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    SDL_RenderCopy(renderer_, e.texture, nullptr, &at);
    return true;
}

SDL_Texture* SdlShapePictures::Make(const Key& key, int& side)
{
    DrawItem shape;
    shape.kind = key.kind;
    shape.radius = static_cast<float>(key.radius) / Steps;
    shape.thickness = static_cast<float>(key.thickness) / Steps;
    shape.softness = static_cast<float>(key.softness) / Steps;
    shape.color = Colors::White;
    vertices_.clear();
    indices_.clear();
    // In pixels: one local unit is one pixel.
    if (!tessellator_.Tessellate(shape, 1.0f, vertices_, indices_))
        return nullptr;
    const float reach = shape.radius + shape.thickness + shape.softness + 1.0f;
    // Even, so the centre falls exactly on side / 2: a reach of 13 gives 2 * (13 + 1) = 28, centre
    // at 14.
    side = 2 * (static_cast<int>(std::ceil(reach)) + 1);
    const float half = static_cast<float>(side / 2);
    sdl_.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i)
    {
        const Color32 c = Colors::ToColor32(vertices_[i].color);
        sdl_[i] = SDL_Vertex{SDL_FPoint{half + vertices_[i].position.x, half - vertices_[i].position.y},
                             SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{0.0f, 0.0f}};
    }
    sdlIndices_.assign(indices_.begin(), indices_.end());

    SdlPictureTarget target(renderer_, side, side, Color32{255, 255, 255, 0});
    if (!target.Ready())
    {
        // Nothing clears this flag: Draw answers false from here on, so the warning is logged
        // once.
        unsupported_ = true;
        Log::Warning(fmt::format("[Render] Shape pictures are off: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Written, not blended: the picture keeps the coverage as its alpha, and white as its colour,
    // so the tint of each copy gives it its colour without a darker rim.
    SDL_RenderGeometry(renderer_, nullptr, sdl_.data(), static_cast<int>(sdl_.size()), sdlIndices_.data(),
                       static_cast<int>(sdlIndices_.size()));
    ++made_;
    return target.Finish();
}

void SdlShapePictures::EndFrame()
{
    if (!budget_.EndFrame())
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
    {
        if (!budget_.Stale(it->second.lastUsed))
        {
            ++it;
            continue;
        }
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

} // namespace Engine
