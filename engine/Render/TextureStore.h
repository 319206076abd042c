#pragma once
// The world's textures by name (a world service: World::GetService<TextureStore>()). Registering
// a name again replaces the pixels of the existing texture in place (its version rises), so sprites
// and materials that point at it see the new pixels without being rebuilt.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render/Texture.h"

namespace Engine
{

class TextureStore
{
public:
    std::shared_ptr<Texture> Register(const std::string& name, Image image);
    // Size only (headless metadata). An existing texture of that name keeps its pixels.
    std::shared_ptr<Texture> RegisterSize(const std::string& name, int width, int height);
    // Null without a log line (a question); Get logs a missing name.
    std::shared_ptr<Texture> Find(const std::string& name) const;
    std::shared_ptr<Texture> Get(const std::string& name) const;
    bool Remove(const std::string& name);
    std::size_t Count() const { return textures_.size(); }
    std::vector<std::string> Names() const;

    // A 1x1 opaque white texture, for untextured geometry that still wants a texture.
    std::shared_ptr<Texture> White();

private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::shared_ptr<Texture> white_;
};

} // namespace Engine
