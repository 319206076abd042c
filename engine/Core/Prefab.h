#pragma once
// An object template (our prefabs): World::Instantiate creates a root object named `name` and lets
// `build` add its components and children; the whole tree wakes when the build ends. Templates are
// registered by address in Assets.

#include <functional>
#include <string>

namespace Engine
{

class GameObject;

struct Prefab
{
    std::string address;
    std::string name;
    std::function<void(GameObject& root)> build;
};

} // namespace Engine
