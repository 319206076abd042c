/*
 * Turns a frame's sorted draw list into SDL_Renderer calls. Draw clears the target, runs the list
 * once per camera for world items inside that camera's viewport, then once more for screen items,
 * which therefore lie on top. DrawOne applies an item's own clip, counts it and passes it to the
 * method for its kind. Text and sprites that land as rectangles go down as texture copies, shapes
 * and meshes may be answered by a cached picture, and the rest reaches Submit as triangle lists.
 * The frame clip, scale and target height are set by Draw and read by those methods, so Draw must
 * have prepared them first.
 */
#include "engine/Render/Sdl/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Log.h"
#include "engine/Render/FontLibrary.h"

namespace Engine
{

namespace
{
SDL_Color ToSdl(const Color& c)
{
    const Color32 b = Colors::ToColor32(c);
    return SDL_Color{b.r, b.g, b.b, b.a};
}


// Colour and alpha modulation stay on the texture after the copy, and cached textures are shared
// between items, so every draw has to set its own tint first or it would inherit the last one.
void Tint(SDL_Texture* t, const Color& c)
{
    const Color32 b = Colors::ToColor32(c);
    SDL_SetTextureColorMod(t, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(t, b.a);
}

// A sprite's tint, and no blending when both the copy and the tint are fully opaque (a background
// tile): the same pixels, drawn as a plain copy.
void TintSprite(SDL_Texture* t, const Color& c, const SdlTextureCache& cache)
{
    Tint(t, c);
    const bool solid = cache.IsOpaque(t) && Colors::ToColor32(c).a == 255;
    // The blend mode sticks to the texture too, so both cases are set: a tile drawn solid may be
    // drawn translucent by the next item.
    SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) { return SDL_IntersectRect(&a, &b, &out); }

} // namespace

// Maps a point of the local z = 0 plane to target pixels with the perspective divide. A point at
// or behind the camera plane (w not above epsilon) answers false and leaves `out` untouched;
// dividing there would mirror it or blow it up.
bool SdlRenderBackend::Project(const Matrix4& m, Vector2 p, Vector2& out)
{
    const Vector4 v = m * Vector4(p, 0.0f, 1.0f);
    if (v.w <= Math::Epsilon)
        return false;
    out = Vector2(v.x / v.w, v.y / v.w);
    return true;
}

// Picks the raster size for a wanted text height: whole pixels up to 40, then the nearest multiple
// of 4, kept within 1 to 512. So 49 gives 51 / 4 * 4 = 48 and 50 gives 52 / 4 * 4 = 52. The
// coarser steps let a label that changes size share rasters; DrawText makes up the difference by
// stretching.
int SdlRenderBackend::SnapTextSize(float pixels)
{
    int px = std::max(1, static_cast<int>(std::lround(pixels)));
    if (px > 40)
        px = (px + 2) / 4 * 4;
    return std::min(px, 512);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer), text_(renderer)
{
    SDL_RendererInfo info{};
    // When the query fails the texture cache simply keeps its default setting.
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        textures_.SetSoftware((info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::SetClip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }

// Closes the running time slice and opens one for `kind`. The elapsed time belongs to the kind
// that was active until now, not to the new one; negative kinds are booked as clearing. Does
// nothing while profiling is off or the kind stays the same, so runs of equal items cost no flush.
void SdlRenderBackend::ProfileSwitch(int kind)
{
    if (!profiling_ || kind == profiledKind_)
        return;
    // SDL queues draw commands. Without the flush the queued work of the old kind would run later
    // and be timed under another one.
    SDL_RenderFlush(renderer_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double s = static_cast<double>(now - profileStart_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (profiledKind_ < 0)
        stats_.clearSeconds += s;
    else
        stats_.seconds[static_cast<std::size_t>(profiledKind_)] += s;
    profiledKind_ = kind;
    profileStart_ = now;
}

void SdlRenderBackend::Draw(const FrameDrawData& frame)
{
    stats_.items.fill(0);
    stats_.seconds.fill(0.0);
    stats_.clearSeconds = 0.0;
    stats_.triangles = 0;
    ++stats_.frames;
    profiledKind_ = -1;
    profileStart_ = SDL_GetPerformanceCounter();

    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A frame without a usable screen size is taken as one screen pixel per target pixel, which
    // also keeps the divisions below away from a zero size.
    const Vector2 screen = frame.screenSize.x > 0.0f && frame.screenSize.y > 0.0f
                               ? frame.screenSize
                               : Vector2(static_cast<float>(ow), static_cast<float>(oh));
    const float sx = static_cast<float>(ow) / screen.x;
    const float sy = static_cast<float>(oh) / screen.y;
    targetHeight_ = static_cast<float>(oh);
    scale_ = Vector2(sx, sy);
    // Screen pixels (origin bottom-left) to target pixels (origin top-left).
    Matrix4 screenToTarget(1.0f);
    screenToTarget[0][0] = sx;
    screenToTarget[1][1] = -sy;
    screenToTarget[3][1] = static_cast<float>(oh);
    // Turns a bottom-left based screen rectangle into a top-left based target one, rounded
    // outwards so that partly covered pixels are included. With a 600 pixel high target and sy =
    // 2, y = 10 and height = 20 give a top of 600 - 60 = 540 and a bottom of 600 - 20 = 580.
    auto targetRect = [&](const Rect& r) {
        const int x0 = static_cast<int>(std::floor(r.x * sx));
        const int y0 = static_cast<int>(std::floor(static_cast<float>(oh) - (r.y + r.height) * sy));
        const int x1 = static_cast<int>(std::ceil((r.x + r.width) * sx));
        const int y1 = static_cast<int>(std::ceil(static_cast<float>(oh) - r.y * sy));
        return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    };

    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const auto& sorted = frame.list.Sorted();
    bool anyWorld = false;
    for (const DrawItem* d : sorted)
        anyWorld = anyWorld || d->space == DrawSpace::World;
    if (anyWorld && frame.cameras.empty() && !warnedNoCamera_)
    {
        warnedNoCamera_ = true;
        Log::Warning("[Render] No camera is enabled: world-space items are not drawn");
    }

    for (const CameraView& cam : frame.cameras)
    {
        // The viewport is kept as a member as well as set on the renderer: the draw methods test
        // against it to skip items outside, and DrawOne returns to it after an item's own clip.
        frameClip_ = targetRect(cam.pixelRect);
        hasFrameClip_ = true;
        SetClip(&frameClip_);
        if (cam.clearColor)
        {
            const SDL_Color bg = ToSdl(cam.background);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            // The background goes down with full alpha and no blending, so nothing drawn earlier
            // in this viewport, such as an overlapping camera's picture, shines through.
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            ProfileSwitch(-1);
            SDL_RenderFillRect(renderer_, &frameClip_);
        }
        // Untextured geometry blends with the draw blend mode: shapes' soft rims need it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const Rect& r = cam.pixelRect;
        // Spreads clip space over the viewport: -1 lands on r.x and +1 on r.x + r.width, likewise
        // for y. Read right to left, the product below goes from world to clip space, to screen
        // pixels, to target pixels.
        Matrix4 ndcToScreen = glm::translate(Matrix4(1.0f), Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f)) *
                              glm::scale(Matrix4(1.0f), Vector3(r.width * 0.5f, r.height * 0.5f, 1.0f));
        const Matrix4 camToPixels = screenToTarget * ndcToScreen * cam.viewProjection;
        // The whole list is walked again for each camera, so an item seen by two cameras is drawn,
        // and counted in the statistics, twice.
        for (const DrawItem* d : sorted)
        {
            if (d->space != DrawSpace::World || !cam.Sees(d->objectLayer))
                continue;
            DrawOne(*d, camToPixels * d->model, cam.view * d->model, &cam, frame.fonts);
        }
    }
    // Must be cleared before the screen pass, or screen items would be culled and clipped against
    // the last camera's viewport.
    hasFrameClip_ = false;
    SetClip(nullptr);
    for (const DrawItem* d : sorted)
        if (d->space == DrawSpace::Screen)
            DrawOne(*d, screenToTarget * d->model, d->model, nullptr, frame.fonts);
    SetClip(nullptr);
    // -2 differs from every value used during the frame, so this call always closes the last
    // slice, even when only clearing (-1) took place.
    ProfileSwitch(-2);
    // The caches age by frames, so they are ended once here, after all cameras and the screen
    // pass, and not per camera.
    text_.EndFrame();
    textures_.EndFrame();
    impostors_.EndFrame();
    shapes_.EndFrame();
}

// Narrows the clip to the item's clip rectangle, which is in screen pixels, within the camera's
// viewport if there is one. An empty result returns before the clip is touched and before the item
// is counted. Otherwise the clip set here has to be undone at the end, or the next item would be
// cut by it.
void SdlRenderBackend::DrawOne(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView,
                               const CameraView* camera, FontLibrary& fonts)
{
    const bool clipped = item.clip;
    if (clipped)
    {
        const Rect& c = item.clipRect;
        const float x0 = std::floor(c.x * scale_.x), x1 = std::ceil((c.x + c.width) * scale_.x);
        const float y0 = std::floor(targetHeight_ - (c.y + c.height) * scale_.y);
        const float y1 = std::ceil(targetHeight_ - c.y * scale_.y);
        SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
        if (hasFrameClip_ && !Intersect(r, frameClip_, r))
            return;
        if (r.w <= 0 || r.h <= 0)
            return;
        SetClip(&r);
    }
    ++stats_.items[static_cast<std::size_t>(item.kind)];
    ProfileSwitch(static_cast<int>(item.kind));
    switch (item.kind)
    {
    case DrawKind::Sprite: DrawSprite(item, toPixels); break;
    case DrawKind::Circle:
    case DrawKind::Ring:
    case DrawKind::RoundedRect:
    case DrawKind::Line: DrawShape(item, toPixels); break;
    case DrawKind::Text: DrawText(item, toPixels, fonts); break;
    case DrawKind::Mesh: DrawMesh(item, toPixels, toView, camera); break;
    case DrawKind::Geometry: DrawGeometry(item, toPixels); break;
    }
    if (clipped)
        SetClip(hasFrameClip_ ? &frameClip_ : nullptr);
}

// Projects the sprite's four corners and picks the cheapest way to draw what results: an unrotated
// whole-pixel copy, a rotated or mirrored copy, or two triangles when perspective or shear leaves
// no rectangle. A sprite with a corner behind the camera is not drawn at all.
void SdlRenderBackend::DrawSprite(const DrawItem& item, const Matrix4& toPixels)
{
    if (!item.sprite || !item.sprite->texture || !item.sprite->texture->HasPixels())
        return;
    const Sprite& s = *item.sprite;
    const Vector4 full = s.UvRect();
    // item.uv selects a part of the sprite's own rectangle, not of the texture: a sprite spanning
    // u 0.5 to 1 with item.uv from 0.25 to 0.5 shows u 0.625 to 0.75.
    const float ua = full.x + (full.z - full.x) * item.uv.x;
    const float ub = full.x + (full.z - full.x) * item.uv.z;
    const float va = full.y + (full.w - full.y) * item.uv.y;
    const float vb = full.y + (full.w - full.y) * item.uv.w;

    const float x0 = -item.pivot.x * item.size.x, x1 = x0 + item.size.x;
    const float y0 = -item.pivot.y * item.size.y, y1 = y0 + item.size.y;
    // Flips mirror the quad about the local origin; corners are named by the image corner they show.
    const float xl = item.flipX ? -x0 : x0, xr = item.flipX ? -x1 : x1;
    const float yb = item.flipY ? -y0 : y0, yt = item.flipY ? -y1 : y1;
    Vector2 bl, br, tr, tl;
    if (!Project(toPixels, {xl, yb}, bl) || !Project(toPixels, {xr, yb}, br) || !Project(toPixels, {xr, yt}, tr) ||
        !Project(toPixels, {xl, yt}, tl))
        return;
    // Wholly outside the camera's viewport (most tiles of a big tiled floor): nothing to hand SDL.
    if (hasFrameClip_)
    {
        const float x0 = std::min({bl.x, br.x, tr.x, tl.x}), x1 = std::max({bl.x, br.x, tr.x, tl.x});
        const float y0 = std::min({bl.y, br.y, tr.y, tl.y}), y1 = std::max({bl.y, br.y, tr.y, tl.y});
        if (x1 < static_cast<float>(frameClip_.x) || x0 > static_cast<float>(frameClip_.x + frameClip_.w) ||
            y1 < static_cast<float>(frameClip_.y) || y0 > static_cast<float>(frameClip_.y + frameClip_.h))
            return;
    }

    const Vector2 eu = br - bl; // image +u on the target
    const Vector2 ev = bl - tl; // image +v (downwards in the image) on the target
    const float lu = glm::length(eu), lv = glm::length(ev);
    if (lu < 1e-3f || lv < 1e-3f)
        return;
    // A rectangle needs perpendicular edges, tested relative to their lengths, and a fourth corner
    // within 0.05 pixels of where the other three put it. The second test catches perspective,
    // which bends the parallelogram.
    const bool rectangle = std::fabs(glm::dot(eu, ev)) <= 1e-3f * lu * lv && glm::length(tr - (br - ev)) < 0.05f;
    if (rectangle)
    {
        const float tw = static_cast<float>(s.texture->Width()), th = static_cast<float>(s.texture->Height());
        // SDL wants a source rectangle of positive size, so it is built from the smaller and
        // larger coordinate; a reversed uv range is put back as a flip below.
        SDL_Rect src{static_cast<int>(std::lround(std::min(ua, ub) * tw)),
                     static_cast<int>(std::lround(std::min(va, vb) * th)), 0, 0};
        src.w = static_cast<int>(std::lround(std::max(ua, ub) * tw)) - src.x;
        src.h = static_cast<int>(std::lround(std::max(va, vb) * th)) - src.y;
        if (src.w <= 0 || src.h <= 0)
            return;
        const float angle = std::atan2(eu.y, eu.x);
        const Vector2 down(-std::sin(angle), std::cos(angle));
        int flip = SDL_FLIP_NONE;
        // Rotation follows the image's u edge, so a mirrored quad shows up as a v edge pointing
        // against the rotated down direction. With flipX alone, eu points left, the angle is 180
        // degrees and this adds a vertical flip; half a turn and a vertical flip together make the
        // horizontal mirror.
        if (glm::dot(ev, down) < 0.0f)
            flip |= SDL_FLIP_VERTICAL;
        if (ub < ua)
            flip ^= SDL_FLIP_HORIZONTAL;
        // Toggled rather than set, so a reversed v range on an already mirrored quad cancels out.
        if (vb < va)
            flip ^= SDL_FLIP_VERTICAL;
        const Vector2 c = (bl + tr) * 0.5f;
        const SDL_FRect dst{c.x - lu * 0.5f, c.y - lv * 0.5f, lu, lv};
        const double degrees = static_cast<double>(angle * Math::Rad2Deg);
        if (flip == SDL_FLIP_NONE && std::fabs(degrees) < 1e-3)
        {
            // Whole-pixel placement of a pre-scaled copy keeps the software renderer on its
            // unscaled path; elsewhere the renderer scales.
            // Edges rounded outwards (within a small tolerance): tiles that share an edge computed
            // from two centres may overlap by a pixel but never leave a gap between them.
            constexpr float Tolerance = 1e-2f;
            // The tolerance absorbs rounding noise: a left edge at 9.996 gives floor(10.006) = 10,
            // not 9, and a right edge at 20.004 gives ceil(19.994) = 20, not 21. A true fraction
            // still widens the tile: 10.4 to 20.6 becomes 10 to 21.
            const int x0 = static_cast<int>(std::floor(c.x - lu * 0.5f + Tolerance));
            const int y0 = static_cast<int>(std::floor(c.y - lv * 0.5f + Tolerance));
            const int w = static_cast<int>(std::ceil(c.x + lu * 0.5f - Tolerance)) - x0;
            const int h = static_cast<int>(std::ceil(c.y + lv * 0.5f - Tolerance)) - y0;
            if (w <= 0 || h <= 0)
                return;
            const SDL_Rect at{x0, y0, w, h};
            if (SDL_Texture* scaled = textures_.GetScaled(s.texture, src, w, h))
            {
                TintSprite(scaled, item.color, textures_);
                SDL_RenderCopy(renderer_, scaled, nullptr, &at);
                return;
            }
            // Without a pre-scaled copy the full texture is stretched onto the same whole-pixel
            // rectangle, so the tiles still meet.
            if (SDL_Texture* tex = textures_.Get(s.texture))
            {
                TintSprite(tex, item.color, textures_);
                SDL_RenderCopy(renderer_, tex, &src, &at);
            }
        }
        else if (SDL_Texture* tex = textures_.Get(s.texture))
        {
            TintSprite(tex, item.color, textures_);
            SDL_RenderCopyExF(renderer_, tex, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    SDL_Texture* tex = textures_.Get(s.texture);
    if (!tex)
        return;
    scratch_.clear();
    // v grows downwards in the image, so the bottom corners take vb. The corners are already in
    // target pixels, which is why Submit gets no matrix.
    scratch_.push_back(Vertex2D{bl, Colors::White, {ua, vb}});
    scratch_.push_back(Vertex2D{br, Colors::White, {ub, vb}});
    scratch_.push_back(Vertex2D{tr, Colors::White, {ub, va}});
    scratch_.push_back(Vertex2D{tl, Colors::White, {ua, va}});
    scratchIndices_.assign({0, 1, 2, 0, 2, 3});
    Submit(tex, scratch_, &scratchIndices_, nullptr, item.color);
}

// Measures how many pixels one local unit covers by projecting the origin and both unit points.
// That scale serves for culling, for choosing a cached picture and for the tessellator, which gets
// its inverse, the size of one pixel in local units.
void SdlRenderBackend::DrawShape(const DrawItem& item, const Matrix4& toPixels)
{
    Vector2 o, x, y;
    if (!Project(toPixels, {0.0f, 0.0f}, o) || !Project(toPixels, {1.0f, 0.0f}, x) ||
        !Project(toPixels, {0.0f, 1.0f}, y))
        return;
    // The larger axis counts, so an unevenly scaled shape is tessellated finely enough for its
    // longer direction and the culling reach is not too small.
    const float ppl = std::max(glm::length(x - o), glm::length(y - o));
    if (ppl <= Math::Epsilon)
        return;
    // Wholly outside the camera's viewport: not tessellated at all. The reach bounds every kind
    // (centre to farthest edge, in local units, rim and soft edge included).
    if (hasFrameClip_)
    {
        const float rim = item.thickness + item.softness;
        float reach = item.radius + rim;
        if (item.kind == DrawKind::RoundedRect)
            reach = glm::length(item.size) * 0.5f + rim;
        else if (item.kind == DrawKind::Line)
            reach = std::max(glm::length(item.a), glm::length(item.b)) + rim;
        const float r = reach * ppl;
        if (o.x + r < static_cast<float>(frameClip_.x) || o.x - r > static_cast<float>(frameClip_.x + frameClip_.w) ||
            o.y + r < static_cast<float>(frameClip_.y) || o.y - r > static_cast<float>(frameClip_.y + frameClip_.h))
            return;
    }
    // An even scale without a turn-dependent look: its picture.
    if (meshPictures_ && std::fabs(glm::length(x - o) - glm::length(y - o)) < 1e-3f * ppl &&
        std::fabs(glm::dot(x - o, y - o)) < 1e-3f * ppl * ppl && shapes_.Draw(item, o, ppl))
        return;
    scratch_.clear();
    scratchIndices_.clear();
    if (tessellator_.Tessellate(item, 1.0f / ppl, scratch_, scratchIndices_))
        Submit(nullptr, scratch_, &scratchIndices_, &toPixels, Colors::White);
}

void SdlRenderBackend::DrawText(const DrawItem& item, const Matrix4& toPixels, FontLibrary& fonts)
{
    Vector2 o, px, py;
    if (!Project(toPixels, {0.0f, 0.0f}, o) || !Project(toPixels, {1.0f, 0.0f}, px) ||
        !Project(toPixels, {0.0f, 1.0f}, py))
        return;
    const float pplX = glm::length(px - o), pplY = glm::length(py - o);
    const float wanted = item.textStyle.size * pplY;
    // Written as a negated comparison so that a NaN size is rejected along with text under one
    // pixel.
    if (!(wanted >= 1.0f) || pplX <= Math::Epsilon)
        return;
    const TextStyle& st = item.textStyle;
    const int size = SnapTextSize(wanted);
    const float k = wanted / static_cast<float>(size); // target pixels per raster pixel
    // Wrap width is in local units and becomes raster pixels, because the text is laid out at the
    // snapped size and stretched by k afterwards. The outline is divided by k only, so its width
    // is meant in target pixels; one that is asked for never rounds down to nothing.
    const int wrap = st.wrapWidth > 0.0f ? static_cast<int>(std::lround(st.wrapWidth * pplX / k)) : 0;
    const int outline = st.outline > 0.0f ? std::max(1, static_cast<int>(std::lround(st.outline / k))) : 0;
    const bool blackOutline = st.outlineColor.r <= 0.0f && st.outlineColor.g <= 0.0f && st.outlineColor.b <= 0.0f &&
                              st.outlineColor.a >= 1.0f;
    const SdlTextCache::Entry* e =
        text_.Get(fonts, item.text, size, st.bold, st.italic, st.align, wrap, outline, blackOutline);
    if (!e)
        return;
    const Vector2 xdir = (px - o) / pplX;
    const Vector2 up = (py - o) / std::max(pplY, Math::Epsilon);
    const float bw = static_cast<float>(e->width) * k, bh = static_cast<float>(e->height) * k;
    // The pivot is a fraction of the text box: at 0 the box centre lies half a width along the
    // text from the origin, at 0.5 right on it. Using the projected axes keeps this true for
    // turned text.
    const Vector2 centre = o + xdir * ((0.5f - item.pivot.x) * bw) + up * ((0.5f - item.pivot.y) * bh);
    const double degrees = static_cast<double>(std::atan2(xdir.y, xdir.x) * Math::Rad2Deg);
    const bool upright = std::fabs(degrees) < 1e-3;
    // Drawn at its rasterised size (the usual case), a label goes down as an unscaled copy on whole
    // pixels: the software renderer's fast path, and crisp glyphs.
    const bool native = upright && std::fabs(k - 1.0f) < 0.02f;
    auto blit = [&](SDL_Texture* t, Vector2 c, float w, float h, const Color& color) {
        Tint(t, color);
        if (native)
        {
            // The texture's own size replaces w and h here, since a difference of even one pixel
            // would force a scaled copy.
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            const SDL_Rect dst{static_cast<int>(std::lround(c.x - static_cast<float>(tw) * 0.5f)),
                               static_cast<int>(std::lround(c.y - static_cast<float>(th) * 0.5f)), tw, th};
            SDL_RenderCopy(renderer_, t, nullptr, &dst);
            return;
        }
        const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
        if (upright)
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
    };
    const float alpha = item.color.a;
    // The outline sticks out on both sides, hence twice: 2 raster pixels at k = 1 make the box 4
    // pixels larger.
    const float grow = 2.0f * static_cast<float>(e->outlinePixels) * k;
    // A baked fill carries its outline, so it is as large as the outline.
    const float fw = e->baked ? bw + grow : bw, fh = e->baked ? bh + grow : bh;
    // Shadow, outline and fill are painted in that order, each over the last. The shadow offset is
    // added in target pixels, so it does not turn or scale with the text, and both undercoats fade
    // with the item's alpha.
    if (st.shadowOffset != Vector2(0.0f))
        blit(e->fill, centre + st.shadowOffset, fw, fh, Colors::WithAlpha(st.shadowColor, st.shadowColor.a * alpha));
    if (e->outline)
        blit(e->outline, centre, bw + grow, bh + grow, Colors::WithAlpha(st.outlineColor, st.outlineColor.a * alpha));
    blit(e->fill, centre, fw, fh, item.color);
}

// Tries the ready-drawn picture first, and only for camera items, since the picture depends on a
// view. Otherwise the projector produces vertices already in target pixels. Screen items have no
// camera and are projected orthographically with a near distance of 0.
void SdlRenderBackend::DrawMesh(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView,
                                const CameraView* camera)
{
    if (meshPictures_ && camera != nullptr &&
        impostors_.Draw(item, toPixels, toView, hasFrameClip_ ? &frameClip_ : nullptr))
        return;
    const bool ortho = camera ? camera->orthographic : true;
    // Meshes wholly outside the camera's viewport (most of a big arena's worms) cost one pass over
    // their points.
    const Rect visible{static_cast<float>(frameClip_.x), static_cast<float>(frameClip_.y),
                       static_cast<float>(frameClip_.w), static_cast<float>(frameClip_.h)};
    projector_.Project(item, toPixels, toView, ortho, camera ? camera->nearClip : 0.0f, projected_,
                       hasFrameClip_ ? &visible : nullptr);
    if (projected_.base.empty())
        return;
    SDL_Texture* base = textures_.Get(projected_.baseTexture);
    Submit(base, projected_.base, nullptr, nullptr, Colors::White);
    // The overlay repeats over the base, so it has to be submitted second.
    if (SDL_Texture* face = textures_.Get(projected_.overlayTexture))
        Submit(face, projected_.overlay, nullptr, nullptr, Colors::White);
}

// Hands over the item's own triangles in local units; Submit projects each vertex and multiplies
// in the item's colour. Without indices, every three consecutive vertices form a triangle.
void SdlRenderBackend::DrawGeometry(const DrawItem& item, const Matrix4& toPixels)
{
    if (item.vertices.empty())
        return;
    Submit(textures_.Get(item.texture), item.vertices, item.indices.empty() ? nullptr : &item.indices, &toPixels,
           item.color);
}

// The common end of everything drawn as triangles. Vertices are local units when `toPixels` is
// given and target pixels when it is null; a null texture means plain coloured geometry. The list
// is drawn whole or not at all: one vertex behind the camera or one index out of range drops it
// before SDL sees anything. The member buffers are refilled on each call, so their contents last
// only until the next one.
void SdlRenderBackend::Submit(SDL_Texture* texture, const std::vector<Vertex2D>& vertices,
                              const std::vector<std::uint32_t>* indices, const Matrix4* toPixels, const Color& tint)
{
    sdlVertices_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Vertex2D& v = vertices[i];
        Vector2 p = v.position;
        if (toPixels && !Project(*toPixels, v.position, p))
            return;
        // SDL rejects the whole list when one coordinate leaves [0, 1], so a rounding error upstream
        // would make a shape vanish; clamping costs nothing and keeps it on screen.
        const SDL_FPoint uv{std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        sdlVertices_[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(v.color * tint), uv};
    }
    const int* idx = nullptr;
    int count = static_cast<int>(vertices.size());
    if (indices)
    {
        sdlIndices_.resize(indices->size());
        for (std::size_t i = 0; i < indices->size(); ++i)
        {
            if ((*indices)[i] >= vertices.size())
                return;
            sdlIndices_[i] = static_cast<int>((*indices)[i]);
        }
        idx = sdlIndices_.data();
        count = static_cast<int>(sdlIndices_.size());
    }
    if (count < 3)
        return;
    if (texture)
    {
        // The tint is already in the vertex colours, so modulation left by an earlier sprite or
        // text draw has to be reset or it would colour the triangles a second time.
        Tint(texture, Colors::White);
        // Vertex colours may be translucent: geometry always blends, whatever a sprite draw set.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_RenderGeometry(renderer_, texture, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), idx,
                           idx ? count : 0) != 0 &&
        !geometryErrorLogged_)
    {
        geometryErrorLogged_ = true; // once: a per-frame failure would flood the log
        Log::Error(fmt::format("[Render] A triangle list was refused: {}", SDL_GetError()));
    }
    stats_.triangles += static_cast<std::uint64_t>(count / 3);
}

// Copies the current render target into an image of the renderer's output size, as bytes in R, G,
// B, A order. A zero-sized output or a failed read gives an empty image, so callers should test
// for that.
Image SdlRenderBackend::ReadPixels() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Image img(w, h);
    if (img.Empty())
        return img;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.MutablePixels().data(), img.PitchBytes()) !=
        0)
    {
        Log::Error(fmt::format("[Render] Cannot read the frame back: {}", SDL_GetError()));
        return {};
    }
    return img;
}

} // namespace Engine
