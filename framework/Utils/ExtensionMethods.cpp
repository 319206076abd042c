/*
 * Holds no state of its own, and its helpers answer many kinds of unusable input with a neutral
 * value such as an empty list, null, false or zero. The camera test projects a point and hands it
 * to the pure screen test, and the item type tests share one check for present, non-empty text.
 * Sprite loading runs as coroutines that keep the image in a Ref and look it up again after the
 * wait, since it may be gone by then. Destruction only chooses between two pool functions by the
 * object's marker.
 */
#include "framework/Utils/ExtensionMethods.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "framework/General/Constants.h"
#include "framework/General/LootBoxes/FLootBox.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/PoolObject.h"

namespace Corvant
{

Engine::Vector2 ExtensionMethods::Rotate(const Engine::Vector2& Vec, float Degrees)
{
    const float a = Degrees * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return Engine::Vector2(Vec.x * c - Vec.y * s, Vec.x * s + Vec.y * c);
}

float ExtensionMethods::Angle(const Engine::Vector2& Vec)
{
    // The arguments are x then y, the reverse of the usual order, which measures from +Y and
    // clockwise. The result is negative for x below 0, so a full turn is added there: (-1, 0)
    // gives -90 and becomes 270.
    float deg = std::atan2(Vec.x, Vec.y) * 57.29578f;
    if (Vec.x < 0.0f)
        deg += 360.0f;
    return deg;
}

std::vector<int> ExtensionMethods::RndNums(int Min, int Max, int Amount)
{
    std::vector<int> out;
    if (Max <= Min)
        return out;
    // Widened before subtracting, because the difference of two ints can overflow: from
    // -2000000000 to 2000000000 the span is 4000000000.
    const std::int64_t span = static_cast<std::int64_t>(Max) - Min;
    // The full range is listed directly, since random draws could run out before finding its last
    // values.
    if (span == Amount)
    {
        out.reserve(static_cast<std::size_t>(span));
        for (std::int64_t v = Min; v < Max; ++v)
            out.push_back(static_cast<int>(v));
        return out;
    }
    if (span < Amount)
        return out;
    // A repeated value uses up a draw as well. With Amount 150 from a span of 1000 the result
    // holds at most 100 values, so callers must go by its size and not by Amount.
    constexpr int MaxDraws = 100;
    for (int draw = 0; draw < MaxDraws; ++draw)
    {
        const int v = Engine::Random::Range(Min, Max);
        if (std::find(out.begin(), out.end(), v) == out.end())
            out.push_back(v);
        if (static_cast<std::int64_t>(out.size()) >= Amount)
            break;
    }
    return out;
}

int ExtensionMethods::RandomNear(int Value, int Delta)
{
    const auto clampInt = [](std::int64_t v)
    {
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    // Sums are made in 64 bits and then clamped, so extreme arguments cannot overflow. Value 10
    // with Delta 3 gives 7 and 13, and 13 itself is not drawn. Value 0 with Delta 0 gives 1 and 2,
    // which leaves 1 as the only result.
    const int lo = clampInt(std::max<std::int64_t>(static_cast<std::int64_t>(Value) - Delta, 1));
    const int hi = clampInt(std::max<std::int64_t>(static_cast<std::int64_t>(Value) + Delta, 2));
    return Engine::Random::Range(lo, hi);
}

Engine::Vector3 ExtensionMethods::NearInCircleRaidus(const Engine::Vector3& InitialPos, float Radius)
{
    const Engine::Vector2 p = Engine::Random::InsideUnitCircle() * Radius;
    return Engine::Vector3(InitialPos.x + p.x, InitialPos.y + p.y, InitialPos.z);
}

bool ExtensionMethods::IsOnScreenPoint(const Engine::Vector2& p, const Engine::Vector2& size,
                                       float WidthOffset, float HeightOffset)
{
    // A point exactly on the widened edge is outside, and a NaN coordinate fails the comparisons.
    // With a width of 1920 and a WidthOffset of -100, x must lie between 100 and 1820.
    return -WidthOffset < p.x && p.x < size.x + WidthOffset && -HeightOffset < p.y &&
           p.y < size.y + HeightOffset;
}

bool ExtensionMethods::IsOnScreen(const Engine::Camera* Cam, const Engine::Vector3& WolrdPos,
                                  float WidthOffset, float HeightOffset)
{
    if (Cam == nullptr)
        return false;
    const Engine::Vector3 p = Cam->WorldToScreenPoint(WolrdPos);
    return IsOnScreenPoint(Engine::Vector2(p.x, p.y), Cam->ScreenSize(), WidthOffset, HeightOffset);
}

Engine::Vector2 ExtensionMethods::WorldToCanvasCoords(const Engine::Vector3& Pos,
                                                      const Engine::Vector2& CanvasSize)
{
    const Engine::Camera* cam = Engine::Camera::Main();
    if (cam == nullptr)
    {
        Engine::Log::Error("[ERROR] No main camera to map a world position onto the canvas");
        return Engine::Vector2(0.0f);
    }
    const Engine::Vector3 screen = cam->WorldToScreenPoint(Pos);
    const Engine::Rect pixels = cam->PixelRect();
    // Written as negated comparisons so that a NaN size is turned away along with zero and
    // negative ones before the division.
    if (!(pixels.width > 0.0f) || !(pixels.height > 0.0f))
        return Engine::Vector2(0.0f);
    // Subtracting the rectangle's origin keeps the result right for a camera that covers only part
    // of the screen. For a 1000 by 500 rectangle at the origin, screen point (750, 250) gives
    // (0.75, 0.5), which on an 800 by 400 canvas becomes (200, 0).
    const Engine::Vector2 v((screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height);
    return Engine::Vector2((v.x - 0.5f) * CanvasSize.x, (v.y - 0.5f) * CanvasSize.y);
}

bool ExtensionMethods::NotNulAndEmpty(const std::optional<std::string>& Str)
{
    return Str && !Str->empty();
}

bool ExtensionMethods::TypeUIDEqual(const Item& I1, const Item& I2)
{
    // One side of each pair is enough to check: an absent optional never equals a present one, and
    // text equal to non-empty text is non-empty too.
    return I1.Type && I2.UID && !I1.Type->empty() && !I2.UID->empty() && I1.Type == I2.Type &&
           I1.UID == I2.UID;
}

const Item* ExtensionMethods::GetFirstWithTypeUID(const std::vector<Item>& List, const Item& Other)
{
    for (const Item& e : List)
        if (TypeUIDEqual(e, Other))
            return &e;
    // A non-null answer points into List, so it is valid only while the list lives and its
    // elements are not moved.
    return nullptr;
}

bool ExtensionMethods::IsEmpty(const FLootBox* LB)
{
    return LB == nullptr || !LB->UID || LB->UID->empty();
}

bool ExtensionMethods::IsLootBox(const Item& I)
{
    // The presence check must come first, because dereferencing an absent optional is undefined.
    return NotNulAndEmpty(I.Type) && *I.Type == Constants::ItemTypes::LootBox;
}

bool ExtensionMethods::IsResource(const Item& I)
{
    return NotNulAndEmpty(I.Type) && *I.Type == Constants::ItemTypes::Resource;
}

Engine::Coroutine ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image> I, std::string UID)
{
    Engine::Assets& assets = Engine::World::Current()->GetService<Engine::Assets>();
    if (!assets.Exists(UID))
    {
        co_await Engine::WaitForNextFrame{}; // a failed load still ends on a later frame
        co_return;
    }
    std::shared_ptr<Engine::Sprite> sprite = co_await assets.LoadAsync<Engine::Sprite>(UID);
    // The image is looked up only after the wait. A null sprite is passed on here, unlike in
    // SetSpriteWhenLoaded, which then leaves the image as it was.
    if (Engine::UI::Image* image = I.Get())
        image->SetSprite(std::move(sprite));
}

namespace
{
// Both parameters are taken by value because the coroutine can outlive the caller's string, and a
// reference would dangle after the first suspension.
Engine::Coroutine SetSpriteWhenLoaded(Engine::Ref<Engine::UI::Image> I, std::string Address)
{
    Engine::Assets& assets = Engine::World::Current()->GetService<Engine::Assets>();
    if (!assets.Exists(Address))
        co_return;
    std::shared_ptr<Engine::Sprite> sprite = co_await assets.LoadAsync<Engine::Sprite>(Address);
    if (Engine::UI::Image* image = I.Get(); image != nullptr && sprite != nullptr)
        image->SetSprite(std::move(sprite));
}
} // namespace

void ExtensionMethods::LoadSpriteAsync(Engine::UI::Image* I, const std::string& Address)
{
    if (!Engine::IsAlive(I))
        return;
    I->StartCoroutine(SetSpriteWhenLoaded(Engine::Ref<Engine::UI::Image>(I), Address));
}

void ExtensionMethods::CustomDestroy(Engine::GameObject* GO)
{
    if (!Engine::IsAlive(GO))
        return;
    const PoolObject* marker = GO->GetComponent<PoolObject>();
    if (marker != nullptr && marker->PoolID >= 0 && !marker->PoolTag.empty())
        PoolExtensionMethods::PoolDestroy(GO);
    else
        PoolExtensionMethods::ADestroy(GO);
}

Engine::Transform* ExtensionMethods::FindTransform(Engine::Transform* T,
                                                   const std::optional<std::string>& Name)
{
    if (T == nullptr || !NotNulAndEmpty(Name))
        return nullptr;
    if (T->gameObject().Name() == *Name)
        return T;
    // The first child's whole subtree is searched before the second child, so a deep match under
    // the first wins over the second child itself.
    for (Engine::Transform* child : T->Children())
        if (Engine::Transform* found = FindTransform(child, Name))
            return found;
    return nullptr;
}

std::string ExtensionMethods::ToPercent(float Value, bool bAddSymbol)
{
    const float scaled = std::floor(Value * 100.0f);
    std::int64_t v = 0;
    // NaN and out-of-range values are sorted out before the cast, which would be undefined for
    // them. A Value of 30000000 scales to 3000000000 and comes out as 2147483647.
    if (std::isnan(scaled))
        v = 0;
    else if (scaled >= 2147483647.0f)
        v = std::numeric_limits<std::int32_t>::max();
    else if (scaled <= -2147483648.0f)
        v = std::numeric_limits<std::int32_t>::min();
    else
        v = static_cast<std::int64_t>(scaled);
    std::string out = std::to_string(v);
    if (bAddSymbol)
        out += '%';
    return out;
}

std::string ExtensionMethods::RemoveNewLinesAndSpaces(const std::optional<std::string>& InStr)
{
    if (!InStr)
        return {};
    std::string out;
    out.reserve(InStr->size());
    for (char c : *InStr)
        if (c != '\n' && c != '\r' && c != ' ')
            out += c;
    return out;
}

} // namespace Corvant
