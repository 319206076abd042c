/*
 * Keeps "_Color" and "_MainTex" in their own fields and other colour and texture names in maps, so
 * named and direct access to the main pair reach the same value. Reads go through find and never
 * add an entry.
 */
#include "engine/Render/Material.h"

namespace Engine
{

void Material::SetColor(const std::string& property, const Color& c)
{
    if (property == "_Color")
        color_ = c;
    else
        colors_[property] = c;
}

Color Material::GetColor(const std::string& property) const
{
    if (property == "_Color")
        return color_;
    auto it = colors_.find(property);
    return it == colors_.end() ? Colors::Clear : it->second;
}

bool Material::HasColor(const std::string& property) const
{
    // The main colour has a value from construction on, so it is always present.
    return property == "_Color" || colors_.count(property) != 0;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> t)
{
    if (property == "_MainTex")
        mainTexture_ = std::move(t);
    else
        textures_[property] = std::move(t);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const
{
    if (property == "_MainTex")
        return mainTexture_;
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasTexture(const std::string& property) const
{
    return property == "_MainTex" ? mainTexture_ != nullptr : textures_.count(property) != 0;
}

float Material::GetFloat(const std::string& property, float fallback) const
{
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::CreateInstance() const
{
    // The copy has its own colours and floats but shares the textures, which are held by pointer.
    auto m = std::make_shared<Material>(*this);
    // The suffix is added once: an instance of "Skin (Instance)" keeps that name.
    if (!instance_)
        m->name_ = name_ + " (Instance)";
    m->instance_ = true;
    return m;
}

} // namespace Engine
