#pragma once
// The framework's small shared functions: 2D vector maths, random choices, on-screen tests, item
// tests, safe list access, a search of the scene tree by name, text helpers, and the one way of
// taking any scene object out of the scene (pooled ones go back to their pool). Main thread only;
// random draws come from the current world's generator.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/Core/Random.h"
#include "framework/General/Items/Item.h"

namespace Engine
{
class Camera;
class GameObject;
class Transform;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Corvant
{

class FLootBox;

class ExtensionMethods
{
  public:
    // Counter-clockwise by Degrees: (x cos a - y sin a, x sin a + y cos a), a = Degrees * 0.017453292.
    static Engine::Vector2 Rotate(const Engine::Vector2& Vec, float Degrees);
    // Heading in degrees clockwise from +Y in [0, 360): (0,1) 0, (1,0) 90, (0,-1) 180, (-1,0) 270;
    // the zero vector 0.
    static float Angle(const Engine::Vector2& Vec);

    // An element at a uniform index in [0, size), or T{} for an empty list.
    template <class T> static T Random(const std::vector<T>& ChooseFrom)
    {
        if (ChooseFrom.empty())
            return T{};
        return ChooseFrom[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(ChooseFrom.size())))];
    }
    // Distinct integers of [Min, Max): none when Max <= Min or the range is smaller than Amount; the
    // whole range ascending when it equals Amount; else up to Amount values in drawing order from at
    // most 100 draws (so possibly fewer).
    static std::vector<int> RndNums(int Min, int Max, int Amount);
    // A uniform integer in [max(Value - Delta, 1), max(Value + Delta, 2)).
    static int RandomNear(int Value, int Delta);
    // InitialPos plus a uniform point of the unit disc times Radius on x and y; z unchanged.
    static Engine::Vector3 NearInCircleRaidus(const Engine::Vector3& InitialPos, float Radius);

    // True when Cam's screen point of the position lies strictly inside the screen widened by the
    // margins (a negative margin narrows it); depth is not tested. False without a camera.
    static bool IsOnScreen(const Engine::Camera* Cam, const Engine::Vector3& WolrdPos, float WidthOffset,
                           float HeightOffset);
    // The same test on a screen point already projected, for a screen of the given size.
    static bool IsOnScreenPoint(const Engine::Vector2& ScreenPoint, const Engine::Vector2& ScreenSize,
                                float WidthOffset, float HeightOffset);
    // ((v.x - 0.5) * w, (v.y - 0.5) * h) with v the main camera's viewport point of Pos: coordinates
    // relative to the centre of a canvas of that size. Without a main camera: the zero vector, logged.
    static Engine::Vector2 WorldToCanvasCoords(const Engine::Vector3& Pos, const Engine::Vector2& CanvasSize);

    static bool NotNulAndEmpty(const std::optional<std::string>& Str);

    // Both items have Type and UID, I1's Type and I2's UID are non-empty, and both texts are equal.
    static bool TypeUIDEqual(const Item& I1, const Item& I2);
    // The first element, in list order, for which TypeUIDEqual(element, Other) holds; null if none.
    static const Item* GetFirstWithTypeUID(const std::vector<Item>& List, const Item& Other);
    static bool IsLootBox(const Item& I);
    // A loot box that is absent or has no (or an empty) identifier: an empty slot.
    static bool IsEmpty(const FLootBox* LB);
    static bool IsResource(const Item& I);

    // The element at Index, or T{} (none, 0, a transparent colour, the zero vector) outside [0, size).
    template <class T> static T GetSafe(const std::vector<T>& SomeList, int Index)
    {
        if (Index < 0 || static_cast<std::size_t>(Index) >= SomeList.size())
            return T{};
        return SomeList[static_cast<std::size_t>(Index)];
    }
    template <class T, std::size_t N> static T GetSafe(const std::array<T, N>& SomeArray, int Index)
    {
        if (Index < 0 || static_cast<std::size_t>(Index) >= N)
            return T{};
        return SomeArray[static_cast<std::size_t>(Index)];
    }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>* SomeList)
    {
        return SomeList == nullptr || SomeList->empty();
    }
    template <class T> static bool IsNullOrEmpty(const std::vector<T>& SomeList) { return SomeList.empty(); }

    // A timed routine (the caller starts it on one of its components): loads the sprite at address
    // UID, waiting a frame at a time, then gives it to the image (none when the asset is not a
    // sprite). A missing address changes nothing and logs nothing. Loaded sprites stay loaded.
    static Engine::Coroutine LoadSprite(Engine::Ref<Engine::UI::Image> I, std::string UID);
    // Starts the same load on the image itself and sets the sprite only when a sprite was loaded.
    static void LoadSpriteAsync(Engine::UI::Image* I, const std::string& Address);

    // Takes any scene object out of the scene: a destroyed one is left alone; one carrying a pool
    // marker with a slot (PoolID >= 0) and a tag goes back to its pool; any other is released as an
    // instance made from a template and destroyed.
    static void CustomDestroy(Engine::GameObject* GO);

    // T itself when its object's name equals Name, else the first match among the children, depth
    // first; null for a missing or empty Name or no match.
    static Engine::Transform* FindTransform(Engine::Transform* T, const std::optional<std::string>& Name);

    // floor(Value * 100) (single precision) as decimal text, followed by "%" when bAddSymbol:
    // 0.256 -> "25%", -0.001 -> "-1%". NaN counts as 0; values beyond the 32-bit range are clamped.
    static std::string ToPercent(float Value, bool bAddSymbol);
    // Every "\n", "\r" and blank removed (tabs stay); a missing string gives "".
    static std::string RemoveNewLinesAndSpaces(const std::optional<std::string>& InStr);
};

} // namespace Corvant
