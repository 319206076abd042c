#pragma once
// One thing to draw this frame. Renderers fill items and add them to the frame's DrawList; the back
// end draws them in sorted order (space: world before screen; then layer, then order, then the
// order of submission).
//
// Coordinates: `model` maps the item's local coordinates to world units (World space, seen through
// the cameras) or to screen pixels with origin bottom-left and y up (Screen space, on top of every
// camera). Per kind, in local coordinates:
//   Sprite       a quad of `size` placed by `pivot` (0,0 bottom-left .. 1,1 top-right) over the
//                origin, showing the part `uv` (normalised, u0 v0 u1 v1 with v down) of the sprite's
//                rect, mirrored by flipX / flipY; tinted by `color`.
//   Circle       filled disc of `radius` at the origin.
//   Ring         annulus of outer `radius` and width `thickness`.
//   RoundedRect  rectangle of `size` placed by `pivot`, corner `radius` (0: square corners).
//   Line         capsule from `a` to `b`, `thickness` wide, round caps.
//   Text         `text` (UTF-8) in `textStyle`, its block placed by `pivot`.
//   Mesh         `mesh` with `material` (main colour times `color`; texture "_Face" or the main
//                texture), 3D, depth-sorted within the item, lit when `lit`.
//   Geometry     `vertices`/`indices` triangles (2D), textured by `texture` when set.
// Shapes fade to transparent over `softness` local units at their edges (0: a one-pixel
// anti-aliased edge). With `clip` set, drawing is limited to `clipRect` (screen pixels).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Color.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Rect.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/TextStyle.h"

namespace Engine
{

enum class DrawKind : std::uint8_t
{
    Sprite,
    Circle,
    Ring,
    RoundedRect,
    Line,
    Text,
    Mesh,
    Geometry
};

enum class DrawSpace : std::uint8_t
{
    World,
    Screen
};

struct Vertex2D
{
    Vector2 position{0.0f};
    Color color{1.0f};
    Vector2 uv{0.0f};
};

struct DrawItem
{
    DrawKind kind = DrawKind::Sprite;
    DrawSpace space = DrawSpace::World;
    int layer = 0;             // sorting layer
    int order = 0;             // order within the layer
    std::uint64_t sequence = 0; // submission order, set by DrawList::Add
    int objectLayer = 0;       // the submitting object's layer, matched against camera culling masks
    Matrix4 model{1.0f};
    Color color{1.0f};

    // Sprite, RoundedRect, Text
    std::shared_ptr<Sprite> sprite;
    Vector2 size{1.0f};
    Vector2 pivot{0.5f};
    Vector4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;

    // Shapes
    float radius = 0.5f;
    float thickness = 0.1f;
    float softness = 0.0f;
    Vector2 a{0.0f};
    Vector2 b{0.0f};

    // Text
    std::string text;
    TextStyle textStyle;

    // Mesh
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool lit = true;

    // Geometry
    std::shared_ptr<Texture> texture;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;

    bool clip = false;
    Rect clipRect;

    // Builders for the common cases (model = translation to the position).
    static DrawItem MakeSprite(std::shared_ptr<Sprite> sprite, Vector2 position, Color tint = Colors::White,
                               DrawSpace space = DrawSpace::World);
    static DrawItem MakeCircle(Vector2 centre, float radius, Color color, DrawSpace space = DrawSpace::World);
    static DrawItem MakeRing(Vector2 centre, float radius, float thickness, Color color,
                             DrawSpace space = DrawSpace::World);
    static DrawItem MakeRoundedRect(Rect rect, float cornerRadius, Color color, DrawSpace space = DrawSpace::Screen);
    static DrawItem MakeLine(Vector2 a, Vector2 b, float thickness, Color color, DrawSpace space = DrawSpace::World);
    static DrawItem MakeText(std::string text, Vector2 position, const TextStyle& style, Color color,
                             DrawSpace space = DrawSpace::Screen);
};

} // namespace Engine
