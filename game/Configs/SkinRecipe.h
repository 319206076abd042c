#pragma once
// How one skin looks, as its art is generated: four colours, a surface pattern shared by head and
// segments, the head's shape and extras (antennae, ears, horns: solids in the part frame of
// MeshPrimitive, the head's centre at the origin), and the tail's shape.

#include <string>
#include <vector>

#include "engine/Render/Color.h"
#include "game/Configs/MeshPrimitive.h"

namespace Nemora
{

enum class ESkinPattern
{
    Solid,   // Main all over
    Spine,   // a Second stripe along the back
    Twin,    // two Second stripes along the flanks
    Scales,  // a Second band across the front of every segment: a scaly, banded worm
    Spots,   // two Second spots on the back of every segment
    Rim,     // Second round the edge: a chain of outlined beads
    Split,   // left half Main, right half Second
    Checker, // quarters of Main and Second
    Gradient // Main at the front to Second at the back of every segment
};

enum class EHeadShape
{
    Round,
    Long,
    Wide,
    Bean
};

enum class ETailShape
{
    None,  // the skin has no tail
    Taper, // a cone
    Spike, // a long thin cone
    Fin,   // a flat paddle
    Bulb   // a short cone ending in a ball
};

struct SkinRecipe
{
    std::string UID;  // "1".."30"
    std::string Name; // shown to designers, not to players
    Engine::Color Main = Engine::Colors::White;
    Engine::Color Second = Engine::Colors::Gray;
    Engine::Color Belly = Engine::Colors::White;
    Engine::Color Accent = Engine::Colors::Black;
    ESkinPattern Pattern = ESkinPattern::Solid;
    float PatternWidth = 0.2f; // stripe, band, rim or spot size, a fraction of the segment's radius
    EHeadShape Head = EHeadShape::Round;
    ETailShape Tail = ETailShape::Taper;
    std::vector<MeshPrimitive> Extras;
};

} // namespace Nemora
