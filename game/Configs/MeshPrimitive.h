#pragma once
// One solid of a cosmetic's procedural mesh (hats, hands, a skin's head extras): an ellipsoid, a
// frustum (cylinder, cone, disc; 4 sides make a box) or a torus, placed and turned in the part's
// frame, coloured solid, in bands along its height or with a bottom-to-top gradient.
//
// Part frame, as recipes are authored: x to the worm's right, y forward (the way the head faces),
// z up (away from the ground, towards the top-down camera); lengths in head radii of 0.5 at scale 1.
// A frustum stands on its centre and rises along its own z; a torus lies in its own xy plane.

#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Nemora
{

enum class EPrimitiveShape
{
    Ellipsoid,
    Frustum,
    Torus
};

enum class EPrimitivePaint
{
    Solid,   // Color
    Bands,   // Color and Color2 alternating, Bands bands from bottom to top
    Gradient // Color at the bottom to Color2 at the top
};

struct MeshPrimitive
{
    EPrimitiveShape Shape = EPrimitiveShape::Ellipsoid;
    Engine::Vector3 Center{0.0f};
    Engine::Vector3 Rotation{0.0f}; // degrees about x, then y, then z
    Engine::Vector3 Radii{0.25f};   // ellipsoid semi-axes
    float Bottom = 0.25f;           // frustum radius at its base
    float Top = 0.25f;              // frustum radius at its top (0: a cone)
    float Height = 0.3f;            // frustum height
    int Sides = 20;                 // frustum sides, 3 to 48
    float Ring = 0.3f;              // torus: radius of the ring
    float Tube = 0.08f;             // torus: radius of the tube
    Engine::Color Color = Engine::Colors::White;
    Engine::Color Color2 = Engine::Colors::White;
    EPrimitivePaint Paint = EPrimitivePaint::Solid;
    int Bands = 2;
};

} // namespace Nemora
