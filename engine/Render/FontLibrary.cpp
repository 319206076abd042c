/*
 * Opens DejaVu fonts on demand and measures and wraps text with them. Font is the hub: it starts
 * SDL_ttf at the first request, reads the file bytes into files_, opens the font over that memory
 * and keeps the result in fonts_. LineHeight and MeasureLine ask Font and turn to fixed ratios
 * when it answers null; Layout breaks lines by MeasureLine, and Measure sizes the lines Layout
 * returns. The bytes in files_ have to outlive the fonts opened over them.
 */
#include "engine/Render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/Core/Log.h"

namespace Engine
{

namespace
{
// Bold is bit 0 and italic bit 1, so the result runs from 0 to 3.
int StyleBits(bool bold, bool italic) { return (bold ? 1 : 0) | (italic ? 2 : 0); }

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): the two bytes C3 A9 count as
// one character.
std::size_t CodePoints(std::string_view s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// A file that cannot be opened gives an empty vector, which Font treats as a missing face.
std::vector<unsigned char> ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

FontLibrary::FontLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

FontLibrary::~FontLibrary()
{
    // Failed opens are stored as null, hence the test. Fonts are closed while files_ is still
    // alive and before TTF_Quit, since both must be there for a font that is open.
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    fonts_.clear();
    if (ttfReady_)
        TTF_Quit();
}

std::filesystem::path FontLibrary::DefaultDirectory()
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("NEMORA_FONT_DIR"); env && *env)
        return env;
    return "/usr/share/fonts/truetype/dejavu";
}

bool FontLibrary::EnsureInit()
{
    // One attempt per library: after a failure later calls answer false without trying or logging
    // again.
    if (!triedInit_)
    {
        triedInit_ = true;
        ttfReady_ = TTF_Init() == 0;
        if (!ttfReady_)
            Log::Error(fmt::format("[Render] SDL_ttf did not start: {}", TTF_GetError()));
    }
    return ttfReady_;
}

std::filesystem::path FontLibrary::FileFor(bool bold, bool italic) const
{
    const char* name = bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                            : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
    return directory_ / name;
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold, bool italic)
{
    // Clamping comes before the key, so sizes 0 and -5 share the entry of size 1.
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    // Four keys per size: 16 bold italic gives 16 * 4 + 3 = 67, and 17 regular starts at 68.
    const int key = pixelSize * 4 + StyleBits(bold, italic);
    // A stored null is a hit too, so a size and style that failed once is not tried again.
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = nullptr;
    if (EnsureInit())
    {
        // A missing bold or oblique file falls back to the regular face with a synthetic style.
        int style = StyleBits(bold, italic);
        // The buffer stays in the map, and std::map does not move its elements when others are
        // added, so open fonts can go on pointing into it.
        auto& bytes = files_[style];
        if (bytes.empty())
            bytes = ReadFile(FileFor(bold, italic));
        int synthetic = 0;
        const std::vector<unsigned char>* data = &bytes;
        if (bytes.empty() && style != 0)
        {
            auto& regular = files_[0];
            if (regular.empty())
                regular = ReadFile(FileFor(false, false));
            data = &regular;
            synthetic = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        }
        if (!data->empty())
        {
            // SDL reads this memory in place without copying it. Changing or erasing the buffer
            // while the font is open would leave the font reading freed bytes.
            SDL_RWops* rw = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
            // The 1 hands rw over to SDL_ttf, which closes it with the font or when opening fails.
            font = TTF_OpenFontRW(rw, 1, pixelSize);
            if (font && synthetic)
                TTF_SetFontStyle(font, synthetic);
            if (!font)
                Log::Error(fmt::format("[Render] Cannot open a font of size {}: {}", pixelSize, TTF_GetError()));
        }
        else if (!loggedMissing_)
        {
            loggedMissing_ = true;
            Log::Warning(fmt::format("[Render] No DejaVu font in '{}': text is measured approximately and not drawn",
                                     directory_.string()));
        }
    }
    fonts_[key] = font;
    return font;
}

bool FontLibrary::Available()
{
    // Only success is remembered here; after a failure the answer comes from the null that Font
    // has stored.
    if (!available_)
        available_ = Font(16, false, false) != nullptr;
    return available_;
}

int FontLibrary::LineHeight(int pixelSize, bool bold, bool italic)
{
    if (TTF_Font* f = Font(pixelSize, bold, italic))
        return TTF_FontLineSkip(f);
    // At size 20 this is 1.17 * 20 = 23.4, rounded to 23.
    return static_cast<int>(std::lround(1.17 * (pixelSize < 1 ? 1 : pixelSize)));
}

float FontLibrary::MeasureLine(std::string_view utf8, int pixelSize, bool bold, bool italic)
{
    if (utf8.empty())
        return 0.0f;
    if (TTF_Font* f = Font(pixelSize, bold, italic))
    {
        // SDL_ttf needs a terminating zero, which a string_view does not promise.
        const std::string s(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0)
            return static_cast<float>(w);
    }
    // Also reached when SDL_ttf fails to size the text. Five characters at size 10 give 0.6 * 10 *
    // 5 = 30 pixels.
    return 0.6f * static_cast<float>(pixelSize < 1 ? 1 : pixelSize) * static_cast<float>(CodePoints(utf8));
}

std::vector<std::string> FontLibrary::Layout(std::string_view utf8, int pixelSize, bool bold, bool italic,
                                             float wrapWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass adds at least one line, so empty text gives one empty line and a final '\n' gives
    // an empty last line.
    while (true)
    {
        const std::size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrapWidth <= 0.0f || MeasureLine(para, pixelSize, bold, italic) <= wrapWidth)
            lines.emplace_back(para);
        else
        {
            // Greedy word wrap: take words while the line fits.
            std::string line;
            std::size_t i = 0;
            // The <= admits one last empty word when the paragraph ends in a space; both find and
            // substr accept a position equal to the size.
            while (i <= para.size())
            {
                std::size_t sp = para.find(' ', i);
                if (sp == std::string_view::npos)
                    sp = para.size();
                const std::string_view word = para.substr(i, sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // At 6 pixels per character and a width of 45, "one two" (42) fits and "one two
                // six" (66) does not, so "one two" is pushed and "six" starts the next line. The
                // test for an empty line keeps an overlong first word from pushing a blank line
                // before it.
                if (!line.empty() && MeasureLine(candidate, pixelSize, bold, italic) > wrapWidth)
                {
                    lines.push_back(std::move(line));
                    line = std::string(word);
                }
                else
                    line = std::move(candidate);
                i = sp + 1;
            }
            // The loop pushes a line only when the next word overflows, so the last one is still
            // pending here.
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

Vector2 FontLibrary::Measure(std::string_view utf8, int pixelSize, bool bold, bool italic, float wrapWidth)
{
    const auto lines = Layout(utf8, pixelSize, bold, italic, wrapWidth);
    // The width comes from the lines themselves and can exceed wrapWidth when a single word is too
    // long.
    float w = 0.0f;
    for (const auto& l : lines)
        w = std::max(w, MeasureLine(l, pixelSize, bold, italic));
    return Vector2(w, static_cast<float>(lines.size() * static_cast<std::size_t>(LineHeight(pixelSize, bold, italic))));
}

} // namespace Engine
