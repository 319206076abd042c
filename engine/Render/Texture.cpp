/*
 * Creates textures with unique ids and swaps their pixels, keeping size and version in step.
 */
#include "engine/Render/Texture.h"

#include <atomic>

namespace Engine
{

namespace
{
std::uint64_t NextTextureId()
{
    // Atomic, so textures created on several threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

// The size is read from the member, as the parameter has been moved from by then.
Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), image_(std::move(image)), width_(image_.Width()), height_(image_.Height()),
      id_(NextTextureId())
{
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), id_(NextTextureId())
{
}

void Texture::SetImage(Image image)
{
    image_ = std::move(image);
    width_ = image_.Width();
    height_ = image_.Height();
    ++version_;
}

} // namespace Engine
