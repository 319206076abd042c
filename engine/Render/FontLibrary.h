#pragma once
// The fonts text is drawn and measured with: DejaVu Sans (regular, bold, oblique, bold oblique)
// from the system font folder, opened on demand per pixel size through SDL_ttf. Works without a
// window, so headless layout measures real glyphs. When no font can be opened (one log line says
// so) measurement falls back to an approximation (0.6 em per character, 1.17 em per line) and text
// draws nothing. A world service: World::GetService<FontLibrary>().
//
// Layout used by both measurement and drawing: lines split at '\n'; with a wrap width, lines break
// at spaces (a word longer than the width stands alone on its line).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine
{

class FontLibrary
{
public:
    // The folder holding the DejaVu files (NEMORA_FONT_DIR overrides the system one).
    explicit FontLibrary(std::filesystem::path directory = DefaultDirectory());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static std::filesystem::path DefaultDirectory();
    // False when the regular face cannot be opened (measurement approximates).
    bool Available();

    // Pixel sizes are whole pixels, at least 1; the caller rounds.
    int LineHeight(int pixelSize, bool bold = false, bool italic = false);
    float MeasureLine(std::string_view utf8, int pixelSize, bool bold = false, bool italic = false);
    // Lines after splitting and wrapping (wrapWidth in pixels, 0 none).
    std::vector<std::string> Layout(std::string_view utf8, int pixelSize, bool bold, bool italic, float wrapWidth);
    // Size of the laid-out block in pixels: widest line by lines x line height.
    Vector2 Measure(std::string_view utf8, int pixelSize, bool bold = false, bool italic = false,
                    float wrapWidth = 0.0f);

    // The open font, or null when unavailable. Owned by the library.
    TTF_Font* Font(int pixelSize, bool bold, bool italic);

private:
    bool EnsureInit();
    std::filesystem::path FileFor(bool bold, bool italic) const;

    std::filesystem::path directory_;
    bool triedInit_ = false;
    bool ttfReady_ = false;
    bool available_ = false;
    bool loggedMissing_ = false;
    std::map<int, TTF_Font*> fonts_;                 // key: size * 4 + style bits
    std::map<int, std::vector<unsigned char>> files_; // font file bytes per style, shared by sizes
};

} // namespace Engine
