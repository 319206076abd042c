/*
 * Binds a tile to an item and keeps its icon, ownership display and clicks in line with it.
 * BeginPlay may be called again to rebind the tile, so it first clears what the former item left
 * behind. Two flags record whether an icon is wanted and whether its load has ended, which lets
 * OnEnable resume an interrupted load. An advertisement's result comes back through a callback
 * that checks the binding before anything is granted.
 */
#include "game/UI/Lobby/Skins/UISkinView.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

void UISkinView::OnEnable()
{
    // A load stopped by a deactivation (or wanted while inactive) starts again once active.
    if (bIconWanted && !bIconDone)
        LoadSprite();
}

void UISkinView::BeginPlay(const Corvant::Item& a_item, OnSkinViewClick Callback)
{
    m_item = a_item;
    if (Engine::UI::Button* button = MyButton.Get())
    {
        // Removing before adding keeps a rebound tile at one handler, so one tap does not run
        // OnClick twice.
        button->EventOnClick.Remove(this, &UISkinView::OnClick);
        button->EventOnClick.Add(this, &UISkinView::OnClick);
    }
    if (Engine::UI::Button* ad = m_adButton.Get())
    {
        ad->EventOnClick.Remove(this, &UISkinView::OnAdClick);
        ad->EventOnClick.Add(this, &UISkinView::OnAdClick);
    }
    // A new binding has no advertisement of its own under way.
    SetAdButtonInteractable(true);
    CallMeBack = std::move(Callback);
    bIconWanted = true;
    bIconDone = false;
    // A load for the former item must end first: LoadSprite returns early while one is running,
    // and the old icon could land on the new item.
    iconLoad_.Stop();
    LoadSprite();
    Refresh();
}

void UISkinView::Refresh()
{
    if (Engine::UI::Button* ad = m_adButton.Get())
        ad->gameObject().SetActive(!Has());
}

// Without a game, user or inventory the item counts as not owned, so the advertisement button
// shows.
bool UISkinView::Has() const
{
    if (!NGame::Exist())
        return false;
    const User* user = NGame::GetUser();
    return user != nullptr && user->Inv && user->Inv->HasItem(m_item);
}

void UISkinView::LoadSprite()
{
    if (iconLoad_.IsRunning() || !m_item.Type || !m_item.UID || !gameObject().ActiveInHierarchy())
        return;
    iconLoad_ =
        StartCoroutine(LoadSpriteRoutine(ConfigAssets::CosmeticIconAddress(*m_item.Type, *m_item.UID)));
}

// The address is taken by value because the caller's temporary is gone by the time the coroutine
// resumes.
Engine::Coroutine UISkinView::LoadSpriteRoutine(std::string Address)
{
    std::shared_ptr<Engine::Sprite> sprite =
        co_await GetWorld().GetService<Engine::Assets>().LoadAsync<Engine::Sprite>(Address);
    // Set before the result is checked, so a failed load is not tried again at each activation.
    bIconDone = true;
    if (!sprite)
        co_return;
    SpriteLoadingHandle = sprite;
    if (Engine::UI::Image* icon = SkinIcon.Get())
    {
        icon->SetSprite(std::move(sprite));
        // The template keeps the icon clear until there is a picture to show.
        icon->SetAlpha(1.0f);
    }
}

void UISkinView::OnClick()
{
    if (!CallMeBack)
        return;
    CallMeBack(m_item);
    NGame::PlayHapticPositive();
}

void UISkinView::SetAdButtonInteractable(bool bInteractable)
{
    if (Engine::UI::Button* ad = m_adButton.Get())
        ad->SetInteractable(bInteractable);
}

void UISkinView::OnAdClick()
{
    // Disabled before the request, so a second tap cannot ask for another advertisement; it is
    // enabled again below if none is shown.
    SetAdButtonInteractable(false);
    // The result belongs to this tile as bound now: a tile destroyed meanwhile, or bound to another
    // item, must not grant what was asked for.
    const Engine::Ref<UISkinView> self(this);
    const Corvant::Item asked = m_item;
    const bool bShowing = NGame::ShowAD(
        Ostrel::AdsManager::EAdType::REWARDED, &gameObject(),
        [self, asked](bool a_result)
        {
            UISkinView* view = self.Get();
            // Kind and identifier must both match. If hat 2 was asked for and the tile now holds
            // hat 3, the result is dropped.
            if (view == nullptr || view->m_item.Type != asked.Type || view->m_item.UID != asked.UID)
            {
                Engine::Log::Warning(fmt::format("{}: {}", DroppedResultLog, asked.ToString()));
                return;
            }
            view->OnAdResult(a_result);
        },
        AdPlacement);
    if (!bShowing)
        SetAdButtonInteractable(true);
}

void UISkinView::OnAdResult(bool a_result)
{
    SetAdButtonInteractable(true);
    if (!a_result)
        return;
    if (UILobby* screen = UILobby::Current())
        screen->ShowNewRewardPanel({m_item});
    // The grant comes before Refresh, which reads the inventory to hide the button, and before the
    // callback, whose handler then finds the item owned.
    if (User* user = NGame::GetUser(); user != nullptr && user->Inv)
        user->Inv->Add(m_item, true);
    Refresh();
    if (CallMeBack)
        CallMeBack(m_item);
}

} // namespace Nemora
