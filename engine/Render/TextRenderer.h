#pragma once
// A world-space label at its object (names over worms, floating scores): UTF-8 text, a style whose
// size is in world units, a colour and a pivot placing the text block over the object.

#include <string>

#include "engine/Render/Renderer.h"

namespace Engine
{

class TextRenderer : public Renderer
{
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    TextStyle& Style() { return style_; }
    const TextStyle& Style() const { return style_; }
    void SetStyle(const TextStyle& s) { style_ = s; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& p) { pivot_ = p; }

    void Submit(DrawList& list) override;

private:
    std::string text_;
    TextStyle style_{1.0f};
    Color color_{1.0f};
    Vector2 pivot_{0.5f};
};

} // namespace Engine
