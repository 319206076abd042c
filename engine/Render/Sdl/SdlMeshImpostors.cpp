#include "engine/Render/Sdl/SdlMeshImpostors.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Log.h"
#include "engine/Render/Sdl/SdlPictureTarget.h"

namespace Engine
{

namespace
{
// A turn about the view axis (a worm part on the arena floor) is told apart in steps of 7.5
// degrees and drawn at the step's own angle; any other turn by its entries in steps of 1/16. Sizes
// go in steps fine enough that the mesh's outline moves by a third of a pixel at most (the more
// pixels it spans, the more steps to a doubling), drawn at the step's own size.
constexpr int AngleSteps = 48;
constexpr float TurnSteps = 16.0f;
constexpr float OutlineShift = 0.35f;

std::uint32_t Pack(const Color& c)
{
    const Color32 b = Colors::ToColor32(c);
    return (static_cast<std::uint32_t>(b.r) << 24) | (static_cast<std::uint32_t>(b.g) << 16) |
           (static_cast<std::uint32_t>(b.b) << 8) | b.a;
}

std::uint64_t TextureKey(const std::shared_ptr<Texture>& t)
{
    return t ? (t->Id() << 32) ^ t->Version() : 0;
}
} // namespace

std::size_t SdlMeshImpostors::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<const void*>{}(k.mesh);
    auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.meshVersion);
    mix(k.baseTexture);
    mix(k.faceTexture);
    mix(k.color);
    for (std::int8_t t : k.turn)
        mix(static_cast<std::uint8_t>(t));
    mix(static_cast<std::uint16_t>(k.scale));
    mix(static_cast<std::uint8_t>(k.scaleLevel));
    mix(static_cast<std::uint64_t>((k.flipX > 0) | ((k.flipY > 0) << 1) | (k.lit << 2)));
    return h;
}

float SdlMeshImpostors::ReachOf(const std::shared_ptr<Mesh>& mesh)
{
    Reach& r = reach_[mesh.get()];
    if (r.version == mesh->Version() && r.mesh.lock() == mesh)
        return r.reach;
    r.mesh = mesh;
    r.version = mesh->Version();
    r.reach = 0.0f;
    for (const Vector3& p : mesh->positions)
        r.reach = std::max(r.reach, glm::length(p));
    return r.reach;
}

SdlMeshImpostors::~SdlMeshImpostors()
{
    for (auto& [key, e] : entries_)
        if (e.texture)
            SDL_DestroyTexture(e.texture);
}

bool SdlMeshImpostors::Draw(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView,
                            const SDL_Rect* visible)
{
    if (unsupported_ || !item.mesh)
        return false;
    Color color = item.color;
    std::shared_ptr<Texture> base, face;
    if (item.material)
    {
        color *= item.material->MainColor();
        if (Vector3(item.material->GetColor("_AddColor")) != Vector3(0.0f))
            return false;
        base = item.material->MainTexture();
        face = item.material->GetTexture("_Face");
    }
    if (color.a < 0.999f)
        return false;

    // The projection near the mesh's origin: where the origin lands, and how view-space axes map to
    // pixels there. A camera without roll maps view x and y to pixel x and y alone, equally.
    const Vector4 o = toPixels[3];
    if (o.w <= Math::Epsilon)
        return false;
    const glm::mat3 v(toView);
    const float det = glm::determinant(v);
    if (!(std::fabs(det) > 1e-12f))
        return false;
    const float k = std::cbrt(std::fabs(det));
    glm::mat3 turn = v / k;
    const glm::mat3 square = glm::transpose(turn) * turn;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            if (std::fabs(square[c][r] - (c == r ? 1.0f : 0.0f)) > 1e-3f)
                return false; // scaled unevenly: its picture would not turn with it
    Vector2 local[3];
    for (int j = 0; j < 3; ++j)
        local[j] = (Vector2(toPixels[j]) * o.w - Vector2(o) * toPixels[j].w) / (o.w * o.w);
    const glm::mat3 inv = glm::inverse(v);
    Vector2 view[2];
    for (int j = 0; j < 2; ++j)
        view[j] = local[0] * inv[j][0] + local[1] * inv[j][1] + local[2] * inv[j][2];
    const float perUnit = 0.5f * (std::fabs(view[0].x) + std::fabs(view[1].y));
    if (!(perUnit > Math::Epsilon) || std::fabs(view[0].y) > 0.01f * perUnit ||
        std::fabs(view[1].x) > 0.01f * perUnit || std::fabs(std::fabs(view[0].x) - std::fabs(view[1].y)) > 0.01f * perUnit)
        return false;

    // Wholly off the view (most of a big arena's worms): nothing to draw, and no picture to make.
    const float reachPixels = ReachOf(item.mesh) * perUnit * k + 2.0f; // a perspective view shows a little more
    const Vector2 origin(o.x / o.w, o.y / o.w);
    if (visible && (origin.x + reachPixels < static_cast<float>(visible->x) ||
                    origin.x - reachPixels > static_cast<float>(visible->x + visible->w) ||
                    origin.y + reachPixels < static_cast<float>(visible->y) ||
                    origin.y - reachPixels > static_cast<float>(visible->y + visible->h)))
        return true;

    Key key;
    key.mesh = item.mesh.get();
    key.meshVersion = item.mesh->Version();
    key.baseTexture = TextureKey(base);
    key.faceTexture = TextureKey(face);
    key.color = Pack(color);
    if (std::fabs(turn[2].z) > 0.9999f)
    {
        // About the view axis alone: the step's angle, and the same mirror as the item's.
        const int step = static_cast<int>(std::lround(std::atan2(turn[0].y, turn[0].x) / (2.0f * Math::Pi) * AngleSteps));
        const float a = static_cast<float>(step) * 2.0f * Math::Pi / static_cast<float>(AngleSteps);
        const float hand = glm::determinant(turn) > 0.0f ? 1.0f : -1.0f;
        const float z = turn[2].z > 0.0f ? 1.0f : -1.0f;
        turn = glm::mat3(Vector3(std::cos(a), std::sin(a), 0.0f), Vector3(-std::sin(a), std::cos(a), 0.0f) * hand * z,
                         Vector3(0.0f, 0.0f, z));
        key.turn[0] = static_cast<std::int8_t>(((step % AngleSteps) + AngleSteps) % AngleSteps);
        key.turn[1] = static_cast<std::int8_t>(hand * z > 0.0f ? 1 : -1);
        key.turn[2] = static_cast<std::int8_t>(z > 0.0f ? 1 : -1);
        key.turn[3] = 127; // marks the axis form, which entries in steps of 1/16 never reach
    }
    else
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                key.turn[c * 3 + r] = static_cast<std::int8_t>(std::lround(turn[c][r] * TurnSteps));
    // Steps per doubling: a power of two at least ln 2 x reach / (2 x shift).
    int level = 2;
    while (level < 8 && static_cast<float>(1 << level) * 2.0f * OutlineShift < 0.6931f * reachPixels)
        ++level;
    const float steps = static_cast<float>(1 << level);
    const float scaleLog = std::log2(perUnit * k) * steps;
    if (!(std::fabs(scaleLog) < 30000.0f))
        return false;
    key.scale = static_cast<std::int16_t>(std::lround(scaleLog));
    key.scaleLevel = static_cast<std::int8_t>(level);
    key.flipX = view[0].x > 0.0f ? 1 : -1;
    key.flipY = view[1].y > 0.0f ? 1 : -1;
    key.lit = item.lit;

    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.mesh.lock() != item.mesh)
    {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end())
    {
        // A look seen for the first time may be a passing one (a worm's punch when it grows gives
        // its parts a new size every frame): a picture is made only for one seen the frame before
        // too, so passing looks do not use up the budget that lasting ones need.
        // Meanwhile the picture of the same look at a near size, stretched, stands in for it.
        const float scale = std::exp2(static_cast<float>(key.scale) / steps);
        if (!budget_.Admit(key))
            return DrawStretched(key, scale, origin, visible);
        Entry e;
        e.mesh = item.mesh;
        e.scale = scale;
        Key family = key;
        family.scale = 0;
        family.scaleLevel = 0;
        nearest_[family] = key;
        const Matrix4 lens = glm::scale(Matrix4(1.0f), Vector3(key.flipX * scale, key.flipY * scale, 1.0f));
        e.texture = Make(item, lens * Matrix4(turn), Matrix4(turn), e.width, e.height);
        it = entries_.emplace(key, std::move(e)).first;
    }
    Entry& e = it->second;
    e.lastUsed = budget_.Frame();
    if (!e.texture)
        return false; // too big for a picture, or not a valid mesh: its triangles
    const SDL_Rect at{static_cast<int>(std::lround(origin.x)) - e.width / 2,
                      static_cast<int>(std::lround(origin.y)) - e.height / 2, e.width, e.height};
    if (visible && !SDL_HasIntersection(&at, visible))
        return true;
    SDL_RenderCopy(renderer_, e.texture, nullptr, &at);
    return true;
}

bool SdlMeshImpostors::DrawStretched(const Key& key, float scale, Vector2 origin, const SDL_Rect* visible)
{
    Key family = key;
    family.scale = 0;
    family.scaleLevel = 0;
    const auto near = nearest_.find(family);
    if (near == nearest_.end())
        return false;
    const auto it = entries_.find(near->second);
    if (it == entries_.end() || !it->second.texture || it->second.mesh.lock().get() != key.mesh)
        return false;
    Entry& e = it->second;
    const float ratio = scale / e.scale;
    if (ratio < 0.8f || ratio > 1.25f)
        return false;
    e.lastUsed = budget_.Frame();
    const int w = static_cast<int>(std::lround(static_cast<float>(e.width) * ratio));
    const int h = static_cast<int>(std::lround(static_cast<float>(e.height) * ratio));
    const SDL_Rect at{static_cast<int>(std::lround(origin.x)) - w / 2, static_cast<int>(std::lround(origin.y)) - h / 2,
                      w, h};
    if (visible && !SDL_HasIntersection(&at, visible))
        return true;
    SDL_RenderCopy(renderer_, e.texture, nullptr, &at);
    return true;
}

SDL_Texture* SdlMeshImpostors::Make(const DrawItem& item, const Matrix4& linear, const Matrix4& turn, int& w,
                                    int& h)
{
    const Mesh& mesh = *item.mesh;
    if (!mesh.IsValid() || mesh.positions.empty())
        return nullptr;
    Vector2 reach(0.0f);
    for (const Vector3& p : mesh.positions)
    {
        const Vector4 q = linear * Vector4(p, 1.0f);
        reach = glm::max(reach, glm::abs(Vector2(q)));
    }
    // Even sides, so the origin sits on a pixel corner, with a pixel to spare on every side.
    w = 2 * (static_cast<int>(std::ceil(reach.x)) + 1);
    h = 2 * (static_cast<int>(std::ceil(reach.y)) + 1);
    if (w > MaxSide || h > MaxSide)
        return nullptr;
    const Matrix4 toPixels =
        glm::translate(Matrix4(1.0f), Vector3(static_cast<float>(w / 2), static_cast<float>(h / 2), 0.0f)) * linear;
    projector_.Project(item, toPixels, turn, true, 0.0f, projected_);
    if (projected_.base.empty())
        return nullptr;

    SdlPictureTarget target(renderer_, w, h, Color32{0, 0, 0, 0});
    if (!target.Ready())
    {
        unsupported_ = true; // no target textures here: every mesh goes as triangles from now on
        Log::Warning(fmt::format("[Render] Mesh pictures are off: {}", SDL_GetError()));
        return nullptr;
    }
    auto pass = [this](const std::vector<Vertex2D>& from, SDL_Texture* t) {
        vertices_.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
        {
            const Color32 c = Colors::ToColor32(from[i].color);
            vertices_[i] = SDL_Vertex{SDL_FPoint{from[i].position.x, from[i].position.y}, SDL_Color{c.r, c.g, c.b, c.a},
                                      SDL_FPoint{std::clamp(from[i].uv.x, 0.0f, 1.0f), std::clamp(from[i].uv.y, 0.0f, 1.0f)}};
        }
        if (t)
        {
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, t, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    };
    pass(projected_.base, textures_.Get(projected_.baseTexture));
    if (SDL_Texture* overlay = textures_.Get(projected_.overlayTexture))
        pass(projected_.overlay, overlay);
    ++made_;
    return target.Finish();
}

void SdlMeshImpostors::EndFrame()
{
    if (!budget_.EndFrame())
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
    {
        const Entry& e = it->second;
        if (!budget_.Stale(e.lastUsed) && !e.mesh.expired())
        {
            ++it;
            continue;
        }
        if (e.texture)
            SDL_DestroyTexture(e.texture);
        it = entries_.erase(it);
    }
    std::erase_if(reach_, [](const auto& entry) { return entry.second.mesh.expired(); });
    std::erase_if(nearest_, [this](const auto& entry) { return !entries_.contains(entry.second); });
}

} // namespace Engine
