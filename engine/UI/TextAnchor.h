#pragma once
// Nine anchor points of a box, row by row from the top: how a label aligns its text and a layout
// group its block of children.

namespace Engine::UI
{

enum class TextAnchor : unsigned char
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace Engine::UI
