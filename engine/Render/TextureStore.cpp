/*
 * Maps names to shared textures, creating each on first registration; a separate white one is made
 * on first request.
 */
#include "engine/Render/TextureStore.h"

#include "engine/Core/Log.h"

namespace Engine
{

std::shared_ptr<Texture> TextureStore::Register(const std::string& name, Image image)
{
    auto it = textures_.find(name);
    if (it != textures_.end())
    {
        // Same object, new pixels: the id stays and the version rises, so holders need no new
        // pointer.
        it->second->SetImage(std::move(image));
        return it->second;
    }
    auto t = std::make_shared<Texture>(name, std::move(image));
    textures_.emplace(name, t);
    return t;
}

std::shared_ptr<Texture> TextureStore::RegisterSize(const std::string& name, int width, int height)
{
    auto it = textures_.find(name);
    // The requested size is ignored here, even when it differs.
    if (it != textures_.end())
        return it->second;
    auto t = std::make_shared<Texture>(name, width, height);
    textures_.emplace(name, t);
    return t;
}

std::shared_ptr<Texture> TextureStore::Find(const std::string& name) const
{
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

std::shared_ptr<Texture> TextureStore::Get(const std::string& name) const
{
    auto t = Find(name);
    if (!t)
        Log::Error(fmt::format("[Render] No texture named '{}'", name));
    return t;
}

// Registering the name again after this makes a new texture with a new id; old holders keep the
// old one.
bool TextureStore::Remove(const std::string& name) { return textures_.erase(name) != 0; }

std::vector<std::string> TextureStore::Names() const
{
    std::vector<std::string> out;
    out.reserve(textures_.size());
    for (const auto& [name, t] : textures_)
        out.push_back(name);
    return out;
}

std::shared_ptr<Texture> TextureStore::White()
{
    // Kept outside the map, so Count, Names and Remove do not see it.
    if (!white_)
        white_ = std::make_shared<Texture>("White", Image(1, 1, Color32{255, 255, 255, 255}));
    return white_;
}

} // namespace Engine
