#pragma once
// A material: a main colour and texture plus named colours ("_AddColor"), textures ("_Face") and
// floats. Renderers share one material by std::shared_ptr; asking a renderer for its own material
// makes a per-renderer instance (a copy) on first request, after which edits touch only that
// renderer. The names "_Color" and "_MainTex" address the main colour and texture.

#include <map>
#include <memory>
#include <string>

#include "engine/Render/Color.h"
#include "engine/Render/Texture.h"

namespace Engine
{

class Material
{
public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    const Color& MainColor() const { return color_; }
    void SetMainColor(const Color& c) { color_ = c; }
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }

    // A colour never set answers transparent black, as game engines do.
    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    bool HasTexture(const std::string& property) const;
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;

    // A copy named "<name> (Instance)" that remembers it is an instance.
    std::shared_ptr<Material> CreateInstance() const;
    bool IsInstance() const { return instance_; }

private:
    std::string name_;
    Color color_{1.0f};
    std::shared_ptr<Texture> mainTexture_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, float> floats_;
    bool instance_ = false;
};

} // namespace Engine
