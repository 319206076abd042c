#pragma once
// A named image the renderer can draw, shared (std::shared_ptr) by sprites and materials. Every
// change of the pixels raises Version(), which is how a back end knows its GPU copy is stale.
// A texture may carry only its size (headless runs generate metadata, not pixels).

#include <cstdint>
#include <string>

#include "engine/Render/Image.h"

namespace Engine
{

enum class TextureFilter : std::uint8_t
{
    Point,
    Bilinear
};

class Texture
{
public:
    Texture(std::string name, Image image);
    // Size only, no pixels.
    Texture(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasPixels() const { return !image_.Empty(); }
    const Image& GetImage() const { return image_; }

    // Replaces the pixels (and the size) and raises the version.
    void SetImage(Image image);
    // In-place editing: call MarkChanged() when done so the back end refreshes.
    Image& EditImage() { return image_; }
    void MarkChanged() { ++version_; }
    std::uint32_t Version() const { return version_; }

    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) { filter_ = f; ++version_; }

    // Unique in the process and never reused, so back ends can key caches by it.
    std::uint64_t Id() const { return id_; }

private:
    std::string name_;
    Image image_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t version_ = 1;
    TextureFilter filter_ = TextureFilter::Bilinear;
    std::uint64_t id_;
};

} // namespace Engine
