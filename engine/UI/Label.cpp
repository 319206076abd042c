/*
 * Turns a text and its style into positioned pieces and draws each as one item. Setters only store
 * values and clear flags; the work happens when Layout is next asked for. Layout picks the font
 * size or the ellipsised cut, and has Compute break the result of Runs into lines. Pieces refer to
 * runs by index, so a layout is meaningful only with the runs it was computed from. cut_ ties the
 * two together: while it is set, Runs yields the cut text instead of the full one.
 */
#include "engine/UI/Label.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/FontLibrary.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasDrawContext.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

namespace
{

// Glyphs are measured at the whole pixel size they would be drawn at (screen canvases), or at a
// reference size scaled linearly (world canvases, where pixels depend on the camera).
constexpr float kReferencePixels = 64.0f;

struct Metrics
{
    FontLibrary& fonts;
    float pixelScale; // screen pixels per local unit; 0: unknown

    int Pixels(float size) const
    {
        const float px = pixelScale > 0.0f ? size * pixelScale : kReferencePixels;
        // At least one pixel, since the callers divide by this.
        return std::max(1, static_cast<int>(std::lround(px)));
    }
    float Width(std::string_view text, float size, bool bold, bool italic) const
    {
        if (text.empty() || size <= 0.0f)
            return 0.0f;
        const int px = Pixels(size);
        return fonts.MeasureLine(text, px, bold, italic) * size / static_cast<float>(px);
    }
    float LineHeight(float size, bool bold, bool italic) const
    {
        if (size <= 0.0f)
            return 0.0f;
        const int px = Pixels(size);
        return static_cast<float>(fonts.LineHeight(px, bold, italic)) * size / static_cast<float>(px);
    }
};

} // namespace

void Label::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    // The runs hold copies of the text and style, so they go stale along with the layout.
    runsValid_ = false;
    Invalidate();
}

void Label::SetRichTextEnabled(bool r)
{
    richText_ = r;
    runsValid_ = false;
    Invalidate();
}

void Label::SetFontSize(float size)
{
    fontSize_ = std::max(0.0f, size);
    runsValid_ = false;
    Invalidate();
}

void Label::SetBold(bool b)
{
    bold_ = b;
    runsValid_ = false;
    Invalidate();
}

void Label::SetItalic(bool i)
{
    italic_ = i;
    runsValid_ = false;
    Invalidate();
}

void Label::SetAlignment(TextAnchor a)
{
    // Alignment affects only where pieces are placed, so the runs stay valid.
    alignment_ = a;
    Invalidate();
}

void Label::SetWrap(bool w)
{
    wrap_ = w;
    Invalidate();
}

void Label::SetLineSpacing(float s)
{
    lineSpacing_ = std::max(0.0f, s);
    Invalidate();
}

void Label::SetEllipsis(bool e)
{
    ellipsis_ = e;
    runsValid_ = false;
    Invalidate();
}

void Label::SetAutoSize(bool on, float minSize, float maxSize)
{
    autoSize_ = on;
    autoMin_ = std::max(1.0f, minSize);
    // A maximum of 0 makes the label's font size the upper bound, as Layout reads it.
    autoMax_ = std::max(0.0f, maxSize);
    Invalidate();
}

void Label::SetOutline(float pixels, const Color& color)
{
    // Outline and shadow play no part in measuring and are read when drawing, so the cached layout
    // stays valid.
    outline_ = std::max(0.0f, pixels);
    outlineColor_ = color;
}

void Label::SetShadow(const Vector2& offsetPixels, const Color& color)
{
    shadowOffset_ = offsetPixels;
    shadowColor_ = color;
}

const std::vector<TextRun>& Label::Runs()
{
    if (runsValid_)
        return runs_;
    TextRun base;
    base.bold = bold_;
    base.italic = italic_;
    base.size = fontSize_;
    // A cut text is already free of markup, so it becomes a single run in the label's own style
    // and is never parsed.
    if (!cut_.empty())
    {
        runs_.clear();
        base.text = cut_;
        runs_.push_back(base);
    }
    else if (richText_)
        runs_ = RichText::Parse(text_, base);
    else
    {
        runs_.clear();
        // An empty plain text gives no runs at all, which Compute answers with an empty layout.
        if (!text_.empty())
        {
            base.text = text_;
            runs_.push_back(base);
        }
    }
    runsValid_ = true;
    return runs_;
}

std::string Label::PlainText() const { return richText_ ? RichText::Strip(text_) : text_; }

const std::string& Label::ShownText()
{
    // Layout decides whether there is a cut, so it has to run before cut_ is read. The reference
    // is to a member, and a later change of text or layout can alter what it shows.
    Layout();
    return cut_.empty() ? text_ : cut_;
}

// Tries cuts by writing each into cut_ and laying it out without wrapping. The caller relies on
// that side effect: cut_ must end up holding the very text of the returned layout.
Label::TextLayout Label::Ellipsised(float size, float width, FontLibrary& fonts, float pixelScale)
{
    static const std::string ellipsis = "\xE2\x80\xA6";
    const std::string plain = PlainText();
    std::vector<std::size_t> starts; // where each character begins: cuts never split one
    for (std::size_t i = 0; i < plain.size(); ++i)
        if ((static_cast<unsigned char>(plain[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    const auto layoutOf = [&](std::size_t kept)
    {
        std::string start = plain.substr(0, kept < starts.size() ? starts[kept] : plain.size());
        // Keeping 6 characters of "Hello world" shows "Hello…", with no gap before the dots.
        while (!start.empty() && start.back() == ' ')
            start.pop_back();
        cut_ = start + ellipsis;
        runsValid_ = false;
        return Compute(size, 0.0f, fonts, pixelScale);
    };
    // The width grows with the characters kept: halve the range for the most that fit.
    std::size_t lo = 0, hi = starts.empty() ? 0 : starts.size() - 1;
    while (lo < hi)
    {
        // Rounds up so that lo = mid always advances. With lo 3 and hi 4, rounding down would try
        // 3 again for ever.
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (layoutOf(mid).size.x <= width + 0.01f)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Laid out once more because the last try may have been one that was too wide, leaving its
    // text in cut_. With nothing kept, the ellipsis stands alone, even if it is wider than the
    // rect.
    return layoutOf(lo);
}

float Label::PixelScale() const
{
    const Canvas* canvas = GetRectTransform().GetRootCanvas();
    // Zero tells Metrics that the scale is unknown, so it measures at the reference size.
    if (canvas && !canvas->IsScreenSpace())
        return 0.0f;
    // A mirrored label has a negative scale, but its glyphs still need a positive size.
    return std::fabs(transform().LossyScale().y);
}

// Works in two passes: first words are gathered into lines, then each line is measured and placed
// by the alignment. It returns its result without storing it in layout_, so callers can try
// several sizes.
Label::TextLayout Label::Compute(float size, float wrapWidth, FontLibrary& fonts, float pixelScale)
{
    const std::vector<TextRun>& runs = Runs();
    const Metrics m{fonts, pixelScale};
    // Scales each run along with the label: at size 16 for a font size of 32, k is 0.5 and a run
    // of size 48 is laid out at 24.
    const float k = fontSize_ > 0.0f ? size / fontSize_ : 0.0f;

    struct Line
    {
        std::vector<Piece> pieces;
        float width = 0.0f; // running, trailing spaces included
        float height = 0.0f;
    };
    std::vector<Line> lines(1);
    auto append = [&](std::size_t run, std::string_view text, float width) {
        Line& line = lines.back();
        // Neighbouring words of one run share a piece, so a line has one piece per run instead of
        // one per word.
        if (!line.pieces.empty() && line.pieces.back().run == run)
            line.pieces.back().text.append(text);
        else
            line.pieces.push_back(Piece{std::string(text), run, Vector2(0.0f), 0.0f});
        line.width += width;
    };

    for (std::size_t ri = 0; ri < runs.size(); ++ri)
    {
        const TextRun& r = runs[ri];
        const float rs = r.size * k;
        std::string_view rest = r.text;
        while (true)
        {
            const std::size_t nl = rest.find('\n');
            const std::string_view segment = rest.substr(0, nl);
            std::size_t i = 0;
            while (i < segment.size())
            {
                // Each step takes a word with the spaces after it: "ab  cd" splits into "ab  " and
                // "cd". Leading spaces form a step with an empty word.
                std::size_t wordEnd = segment.find(' ', i);
                if (wordEnd == std::string_view::npos)
                    wordEnd = segment.size();
                std::size_t spacesEnd = segment.find_first_not_of(' ', wordEnd);
                if (spacesEnd == std::string_view::npos)
                    spacesEnd = segment.size();
                const std::string_view word = segment.substr(i, wordEnd - i);
                const std::string_view withSpaces = segment.substr(i, spacesEnd - i);
                const float wordWidth = m.Width(word, rs, r.bold, r.italic);
                // The word is tested without its trailing spaces, so those may hang over the edge.
                // At wrap width 100, a line of 80 and a word of 30 break. An empty line never
                // breaks, so a word wider than the rect gets a line to itself with no blank one
                // before it.
                if (wrapWidth > 0.0f && lines.back().width > 0.0f && lines.back().width + wordWidth > wrapWidth)
                    lines.emplace_back();
                append(ri, withSpaces, m.Width(withSpaces, rs, r.bold, r.italic));
                lines.back().height = std::max(lines.back().height, m.LineHeight(rs, r.bold, r.italic));
                i = spacesEnd;
            }
            // A blank line has no words to give it a height, so it takes that of the run holding
            // it, as for the middle line of "a\n\nb".
            if (segment.empty())
                lines.back().height = std::max(lines.back().height, m.LineHeight(rs, r.bold, r.italic));
            if (nl == std::string_view::npos)
                break;
            rest = rest.substr(nl + 1);
            // Every line break opens a line, even at the very end: "a\n" counts as two lines.
            lines.emplace_back();
        }
    }

    TextLayout out;
    out.fontSize = size;
    if (runs.empty())
        return out;
    const float baseHeight = m.LineHeight(size, bold_, italic_);
    std::vector<float> widths;
    float blockHeight = 0.0f;
    for (Line& line : lines)
    {
        if (line.height <= 0.0f)
            line.height = baseHeight;
        // Applied before the heights are added up, so block size and line positions use the same
        // spacing.
        line.height *= lineSpacing_;
        float w = 0.0f;
        for (std::size_t p = 0; p < line.pieces.size(); ++p)
        {
            Piece& piece = line.pieces[p];
            const TextRun& r = runs[piece.run];
            // Measured again as a whole, because the piece may have been joined from several
            // words.
            piece.width = m.Width(piece.text, r.size * k, r.bold, r.italic);
            piece.position.x = w;
            // The line's last piece counts without its trailing spaces, so they do not push
            // centred or right-aligned text aside. For a piece of only spaces, find_last_not_of
            // gives npos, and adding 1 wraps to 0, an empty view. piece.width still includes them.
            w += p + 1 == line.pieces.size()
                     ? m.Width(std::string_view(piece.text).substr(0, piece.text.find_last_not_of(' ') + 1),
                               r.size * k, r.bold, r.italic)
                     : piece.width;
        }
        widths.push_back(w);
        out.size.x = std::max(out.size.x, w);
        blockHeight += line.height;
    }
    out.size.y = blockHeight;
    out.lines = static_cast<int>(lines.size());

    const Rect rect = GetRectTransform().GetRect();
    // Relies on the anchors being numbered in rows of three, left to right and top to bottom:
    // value 5 gives column 2 and row 1, the right edge at middle height.
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    float top = rect.y + rect.height;
    // For a rect from 0 to 100 and a block of 40, the top is at 70 here and at 40 for the bottom
    // row.
    if (row == 1)
        top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
    else if (row == 2)
        top = rect.y + blockHeight;
    float y = top;
    for (std::size_t li = 0; li < lines.size(); ++li)
    {
        Line& line = lines[li];
        // y runs downwards from the top and is lowered first, because a piece's position is its
        // line's bottom.
        y -= line.height;
        float x0 = rect.x;
        if (column == 1)
            x0 = rect.x + (rect.width - widths[li]) * 0.5f;
        else if (column == 2)
            x0 = rect.x + rect.width - widths[li];
        for (Piece& piece : line.pieces)
        {
            // Until here, position.x was only the offset within the line.
            piece.position = Vector2(x0 + piece.position.x, y);
            out.pieces.push_back(std::move(piece));
        }
    }
    return out;
}

const Label::TextLayout& Label::Layout()
{
    const Vector2 rectSize = GetRectTransform().Size();
    const float pixelScale = PixelScale();
    // Rect size and pixel scale can change without any setter of this class being called, so they
    // are compared on each call.
    if (layoutValid_ && rectSize == layoutRectSize_ && pixelScale == layoutPixelScale_)
        return layout_;
    FontLibrary& fonts = GetWorld().GetService<FontLibrary>();
    const float wrapWidth = wrap_ ? std::max(rectSize.x, 0.0f) : 0.0f;
    if (!cut_.empty())
    {
        // Laid out anew for this rect: the whole text first.
        cut_.clear();
        runsValid_ = false;
    }
    if (!autoSize_)
    {
        layout_ = Compute(fontSize_, wrapWidth, fonts, pixelScale);
        // The small tolerance keeps rounding in the measured widths from cutting a text that just
        // fits.
        if (ellipsis_ && !wrap_ && layout_.size.x > rectSize.x + 0.01f)
            layout_ = Ellipsised(fontSize_, std::max(rectSize.x, 0.0f), fonts, pixelScale);
    }
    else
    {
        // Largest whole size that fits; the text at the minimum when none does.
        const int lo = static_cast<int>(std::ceil(autoMin_));
        // Only whole sizes inside the bounds are tried: 10.5 to 20.7 becomes 11 to 20.
        const int hi = static_cast<int>(std::floor(autoMax_ > 0.0f ? autoMax_ : fontSize_));
        auto fits = [&](const TextLayout& l) {
            return l.size.x <= rectSize.x + 0.01f && l.size.y <= rectSize.y + 0.01f;
        };
        int a = lo;
        int b = hi;
        int best = -1;
        // Halves the range, taking it that a size too large rules out all larger ones. From 10 to
        // 32 it tries 21 first; if that fits, 27 is next.
        while (a <= b)
        {
            const int mid = a + (b - a) / 2;
            if (fits(Compute(static_cast<float>(mid), wrapWidth, fonts, pixelScale)))
            {
                best = mid;
                a = mid + 1;
            }
            else
                b = mid - 1;
        }
        // Computed again, since the last size tried need not be the best one. best stays -1 when
        // nothing fits or the maximum lies below the minimum, and the minimum is used then.
        layout_ = Compute(static_cast<float>(best > 0 ? best : lo), wrapWidth, fonts, pixelScale);
    }
    layoutRectSize_ = rectSize;
    layoutPixelScale_ = pixelScale;
    layoutValid_ = true;
    return layout_;
}

Vector2 Label::PreferredSize()
{
    FontLibrary& fonts = GetWorld().GetService<FontLibrary>();
    const float wrapWidth = wrap_ ? std::max(GetRectTransform().Size().x, 0.0f) : 0.0f;
    // Uses the set font size even when auto-size is on, and leaves the cached layout untouched.
    return Compute(fontSize_, wrapWidth, fonts, PixelScale()).size;
}

void Label::Populate(const CanvasDrawContext& context, const Color& color)
{
    // Must come before Runs: laying out may set or clear cut_, and with it replace the runs that
    // the pieces index.
    const TextLayout& layout = Layout();
    const std::vector<TextRun>& runs = Runs();
    const float k = fontSize_ > 0.0f ? layout.fontSize / fontSize_ : 0.0f;
    const RectTransform& rt = GetRectTransform();
    for (const Piece& piece : layout.pieces)
    {
        if (piece.run >= runs.size())
            continue;
        const TextRun& r = runs[piece.run];
        Color c = color;
        if (r.customColor)
        {
            c = r.color * StateTint();
            // A run's own colour replaces the one passed in, so the label's alpha is multiplied in
            // again: at label alpha 0.5, an opaque run is drawn at 0.5 under an opaque tint.
            c.a *= GetColor().a;
        }
        DrawItem item = context.MakeItem(DrawKind::Text, rt, c);
        item.model = glm::translate(item.model, Vector3(piece.position, 0.0f));
        item.pivot = Vector2(0.0f);
        item.text = piece.text;
        // The same factor as in Compute, so the text is drawn at the size it was measured at.
        item.textStyle.size = r.size * k;
        item.textStyle.bold = r.bold;
        item.textStyle.italic = r.italic;
        // The alignment is already part of the piece's position, which marks its left end.
        item.textStyle.align = TextAlign::Left;
        item.textStyle.outline = outline_;
        item.textStyle.outlineColor = outlineColor_;
        item.textStyle.shadowOffset = shadowOffset_;
        item.textStyle.shadowColor = shadowColor_;
        context.Add(std::move(item));
    }
}

} // namespace Engine::UI
