#pragma once
// One tile of the cosmetics browser: the item's icon (loaded by address from its kind's atlas), the
// tile's button and, while the player does not own the item, an advertisement button that unlocks
// it for a rewarded advertisement ("lobby_skin").
//
// Contract: BeginPlay binds the tile to a catalogue item and the browser's callback, starts the
// icon's load and shows or hides the advertisement button by ownership. A tap invokes the callback
// with the item, then the positive haptic. The advertisement button takes no tap while its
// advertisement is asked for or on screen. A rewarded result, in this order: the reward popup is
// asked for (it appears once spawned, on a later frame), the item is granted (the profile saved),
// the advertisement button hidden, and the callback invoked (which equips the item). A result that
// arrives after the tile was destroyed or bound to another item is dropped. The icon loads when the
// tile is first active (a tile in a hidden grid loads when its grid is shown); a failed load leaves
// the icon as built. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine
{
class Sprite;
namespace UI
{
class Button;
class Image;
} // namespace UI
} // namespace Engine

namespace Nemora
{

class UISkinView : public Engine::Component
{
  public:
    static constexpr const char* AdPlacement = "lobby_skin";
    static constexpr const char* DroppedResultLog =
        "A late advertisement result for a cosmetics tile is dropped";

    using OnSkinViewClick = std::function<void(const Corvant::Item&)>;

    Engine::Ref<Engine::UI::Image> SkinIcon;
    Engine::Ref<Engine::UI::Button> MyButton;
    Engine::Ref<Engine::UI::Button> m_adButton;
    // The loaded icon, kept while the tile lives.
    std::shared_ptr<Engine::Sprite> SpriteLoadingHandle;
    OnSkinViewClick CallMeBack;

    void OnEnable() override;

    void BeginPlay(const Corvant::Item& a_item, OnSkinViewClick Callback);
    // The advertisement button's object is active exactly when the player does not own the item.
    void Refresh();

    const Corvant::Item& GetItem() const { return m_item; }

  private:
    void LoadSprite();
    Engine::Coroutine LoadSpriteRoutine(std::string Address);
    bool Has() const;
    void OnClick();
    void OnAdClick();
    void OnAdResult(bool a_result);
    void SetAdButtonInteractable(bool bInteractable);

    Corvant::Item m_item;
    bool bIconWanted = false;
    bool bIconDone = false;
    Engine::RoutineHandle iconLoad_;
};

} // namespace Nemora
