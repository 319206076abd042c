#pragma once
// A text widget: UTF-8 text laid out in its rect, plain or with the rich-text subset (RichText),
// in a font size given in canvas units, aligned at one of nine anchor points, wrapped at the
// rect's width (or not), optionally auto-sized (the largest whole size between the minimum and
// maximum at which the text fits the rect; <size> tags scale with it) and drawn with an outline or
// a shadow. Colour tags choose a run's colour; the label's alpha, state tint and canvas groups
// still apply to every run, so fades work on marked-up text too. An unwrapped label of a fixed
// size may ellipsise: a text wider than its rect is then shown cut to the longest start that fits
// with "…" after it (its markup dropped); Text() stays the whole text.
//
// Layout measures glyphs through the world's FontLibrary (its approximation when no font can be
// opened) and is cached until the text, the style or the rect changes.

#include <string>
#include <vector>

#include "engine/Render/TextStyle.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RichText.h"
#include "engine/UI/TextAnchor.h"

namespace Engine
{
class FontLibrary;
}

namespace Engine::UI
{

class Label : public Graphic
{
public:
    // One laid-out piece: a run's text on one line, its left end and its line's bottom in local
    // coordinates.
    struct Piece
    {
        std::string text;
        std::size_t run = 0;
        Vector2 position{0.0f};
        float width = 0.0f;
    };
    struct TextLayout
    {
        std::vector<Piece> pieces;
        Vector2 size{0.0f};   // block size in local units
        float fontSize = 0.0f; // the size used (auto-size resolved)
        int lines = 0;
    };

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool RichTextEnabled() const { return richText_; }
    void SetRichTextEnabled(bool r);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool Bold() const { return bold_; }
    void SetBold(bool b);
    bool Italic() const { return italic_; }
    void SetItalic(bool i);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool w);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool Ellipsis() const { return ellipsis_; }
    void SetEllipsis(bool e);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on, float minSize = 10.0f, float maxSize = 0.0f);
    float AutoSizeMin() const { return autoMin_; }
    float AutoSizeMax() const { return autoMax_; }

    // Outline width and shadow offset in screen pixels; zero turns them off.
    void SetOutline(float pixels, const Color& color = Colors::Black);
    void SetShadow(const Vector2& offsetPixels, const Color& color = Color(0.0f, 0.0f, 0.0f, 0.5f));
    float OutlineWidth() const { return outline_; }
    Vector2 ShadowOffset() const { return shadowOffset_; }

    // The runs of the current text (one plain run when rich text is off).
    const std::vector<TextRun>& Runs();
    // The text without markup.
    std::string PlainText() const;
    // What is drawn: the text, or its ellipsised start when it does not fit.
    const std::string& ShownText();
    // Layout for the current rect (cached).
    const TextLayout& Layout();
    // Size of the text block unwrapped, or wrapped at the current width when wrapping.
    Vector2 PreferredSize();

protected:
    void Populate(const CanvasDrawContext& context, const Color& color) override;

private:
    void Invalidate() { layoutValid_ = false; }
    TextLayout Compute(float size, float wrapWidth, FontLibrary& fonts, float pixelScale);
    // The layout of the longest start of the plain text that fits the rect's width with "…".
    TextLayout Ellipsised(float size, float width, FontLibrary& fonts, float pixelScale);
    float PixelScale() const;

    std::string text_;
    bool richText_ = true;
    float fontSize_ = 32.0f;
    bool bold_ = false;
    bool italic_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool ellipsis_ = false;
    std::string cut_; // the ellipsised text while it is shown, else empty
    bool autoSize_ = false;
    float autoMin_ = 10.0f;
    float autoMax_ = 0.0f;
    float outline_ = 0.0f;
    Color outlineColor_ = Colors::Black;
    Vector2 shadowOffset_{0.0f};
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.5f};

    bool runsValid_ = false;
    std::vector<TextRun> runs_;
    bool layoutValid_ = false;
    Vector2 layoutRectSize_{-1.0f};
    float layoutPixelScale_ = 0.0f;
    TextLayout layout_;
};

} // namespace Engine::UI
