/*
 * Builds the scenes that put the cosmetics tiles on screen: one per browser tab, driven by
 * scripted taps, and one grid with a tile for each configured item. Both kinds go through Profile
 * first, so the user's items and worn ids are in place before the lobby is built or a tile is
 * bound. In the tab scenes a director walks through three timed steps, each with its own flag,
 * sharing one ScriptedTap. In the grid scene BuildAll sets up only the camera, canvas and layout,
 * and AllTiles fills the grid later, in its Start.
 */
#include "showcase/LobbySkinsShotsScene.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Items/Item.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/General/FUser.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyScene.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/UI/Lobby/LobbyScreen.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Skins/UIAllSkins.h"
#include "game/UI/Lobby/Skins/UIAllSkinsLayout.h"
#include "game/UI/Lobby/Skins/UISkinView.h"
#include "game/UI/Lobby/UILobby.h"
#include "showcase/ScriptedTap.h"

namespace Showcase
{

namespace
{

// The root game manager (made here when no start-up made one) with a profile owning Items and
// wearing skin 9, face 3, hat 3 and hands 2.
void Profile(Engine::World& World, const std::vector<Corvant::Item>& Items)
{
    // LoadProfile runs only for a manager created here, and before the items and worn ids are
    // written, so loading cannot replace them. A manager that already exists keeps its user, and
    // the items are added to it.
    Nemora::NGame* game = Nemora::NGame::Exist() ? Nemora::NGame::I() : nullptr;
    if (game == nullptr)
    {
        game = Nemora::NGame::CreateWithProfile(World);
        game->LoadProfile();
    }
    Nemora::User* user = game->User.Get();
    if (user == nullptr || !user->Data || !user->Inv)
        return;
    for (const Corvant::Item& item : Items)
        user->Inv->Add(item, true);
    Nemora::FUser& profile = *user->Data;
    // The ids are written straight into the data with no ownership check here; the same four items
    // are listed in SkinsOwned, so the tab scenes own what they wear. Save comes last so that it
    // covers both the items and the ids.
    profile.ActiveSkin = "9";
    profile.activeFace = "3";
    profile.activeHat = "3";
    profile.activeHands = "2";
    user->Save();
}

// A finger that taps the preview worm's head, then a tab of the browser, then a tile of the tab.
class SkinsDirector : public Engine::Component
{
  public:
    // Set by the scene's builder after the component is added. It completes the tab object's name
    // and selects the SkinsPreview entry.
    std::string Tab;

    void Update() override
    {
        const float t = Engine::Time::TimeSinceLevelLoad();
        Engine::InputState& input = GetWorld().GetService<Engine::InputState>();
        // A release takes a frame of its own: after a press in frame n, frame n + 1 only lifts, so
        // the next press comes in frame n + 2 at the earliest, even if its time has already
        // passed.
        if (tap_.LiftPending(input))
            return;
        if (!bOpened_ && t >= SkinsOpenAt)
        {
            const std::optional<Engine::Vector2> head = LobbyPreviewHeadOnScreen();
            // Without a head bOpened_ stays false, so the opening tap is tried again next frame
            // and the later steps wait behind it.
            if (!head)
                return;
            tap_.Press(input, *head);
            bOpened_ = true;
            return;
        }
        if (!bTabbed_ && t >= SkinsTabTapAt)
        {
            const std::string name = std::string(Nemora::UIAllSkinsLayout::TabPrefix()) + Tab;
            if (Engine::GameObject* go = GetWorld().FindByName(name))
                tap_.Press(input, CentreOf(*go));
            // Set even when no object has that name: unlike the opening tap, this step gets a
            // single attempt.
            bTabbed_ = true;
            return;
        }
        if (!bPreviewed_ && t >= SkinsPreviewTapAt)
        {
            // Set before the lookups, so a missing screen, browser or tile ends the step without a
            // retry.
            bPreviewed_ = true;
            const Nemora::UILobby* screen =
                Nemora::LobbyGameMode::Exist() ? Nemora::LobbyGameMode::I()->UILobby.Get() : nullptr;
            auto* browser =
                screen != nullptr ? dynamic_cast<Nemora::UIAllSkins*>(screen->AllSkins.Get()) : nullptr;
            if (browser == nullptr)
                return;
            // With Tab "Hat" only the pair {"Hat", "5"} matches, so the tile pressed is the one
            // under "Hat" and "5".
            for (const auto& [type, uid] : SkinsPreview)
                if (Tab == type)
                    if (Nemora::UISkinView* tile = browser->m_views[type][uid].Get())
                        tap_.Press(input, CentreOf(tile->gameObject()));
        }
    }

  private:
    ScriptedTap tap_;
    bool bOpened_ = false;
    bool bTabbed_ = false;
    bool bPreviewed_ = false;
};

std::vector<Corvant::Item> OwnedItems()
{
    std::vector<Corvant::Item> items;
    for (const auto& [type, uid] : SkinsOwned)
        items.emplace_back(type, uid, 1);
    return items;
}

std::vector<Corvant::Item> AllItems()
{
    std::vector<Corvant::Item> items;
    // The order of this list becomes the order of the tiles in the grid. A null list adds nothing
    // and the others still follow.
    for (const auto* list : {Nemora::Configs::GetAllSkins(), Nemora::Configs::GetAllFaces(),
                             Nemora::Configs::GetAllHats(), Nemora::Configs::GetAllHands()})
        if (list != nullptr)
            items.insert(items.end(), list->begin(), list->end());
    return items;
}

// Fills its grid with a tile per cosmetic at its start, once the configuration holder is awake.
class AllTiles : public Engine::Component
{
  public:
    void Start() override
    {
        // The items are added before any tile is bound, so BeginPlay runs against an inventory
        // that already received them.
        Profile(GetWorld(), AllItems());
        for (const Corvant::Item& item : AllItems())
            if (Engine::GameObject* tile = GetWorld().GetService<Engine::Assets>().Instantiate(
                    Nemora::UIAllSkinsLayout::TileAddress, &transform()))
                if (auto* view = tile->GetComponent<Nemora::UISkinView>())
                    view->BeginPlay(item, nullptr);
    }
};

// Every cosmetic in a tile, side by side on the browser's card.
void BuildAll(Engine::World& World)
{
    if (!Nemora::Configs::Exist())
        World.GetService<Engine::Assets>().Instantiate(Nemora::ConfigAssets::ConfigsPrefab, nullptr);
    World.GetService<Engine::UI::EventSystem>(); // the interface's step runs from the first frame
    Engine::GameObject* camGo = World.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Engine::Camera>();

    Engine::GameObject* canvasGo = World.CreateGameObject("AllSkinsCanvas");
    auto* scaler = canvasGo->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution(Engine::Vector2(720.0f, 720.0f));
    scaler->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
    auto* canvas = canvasGo->AddComponent<Engine::UI::Canvas>();
    Engine::UI::RectTransform& root = canvas->GetRectTransform();
    Engine::UI::RectTransform& back = Engine::UI::RectTransform::Create("Card", root);
    back.Stretch();
    back.gameObject().AddComponent<Engine::UI::Image>()->SetColor(Nemora::LobbyWidgets::CardColor);

    // Rounds up: (56 + 8 - 1) / 8 gives 7 rows, and the grid measures 8 * 92 + 7 * 6 = 778 by 7 *
    // 92 + 6 * 6 = 680. The 56 only sizes the rectangle; the tiles come from AllItems, so a change
    // in the number of configured items needs this count changed with it.
    const int rows = (56 + AllColumns - 1) / AllColumns;
    const Engine::Vector2 size(AllColumns * AllCell + (AllColumns - 1) * AllSpacing,
                               rows * AllCell + (rows - 1) * AllSpacing);
    Engine::UI::RectTransform& grid = Engine::UI::RectTransform::Create("AllSkinsGrid", root);
    grid.Place(Engine::Vector2(0.5f), size);
    auto* layout = grid.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
    layout->SetCellSize(Engine::Vector2(AllCell));
    layout->SetSpacing(Engine::Vector2(AllSpacing));
    layout->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount, AllColumns);
    // Has to sit on the grid object itself, because it instantiates the tiles under its own
    // transform, where the layout group arranges them.
    grid.gameObject().AddComponent<AllTiles>();
}

} // namespace

void RegisterLobbySkinsShotsScenes(Engine::World& World)
{
    // Each builder keeps its own string copy of the tab id, since it runs after this loop has
    // ended.
    for (const char* tab : Nemora::UIAllSkins::TabIds)
        World.GetScenes().Register(
            std::string(LobbySkinsScenePrefix) + tab,
            [tab = std::string(tab)](Engine::World& w)
            {
                Profile(w, OwnedItems());
                Nemora::LobbyScene::Build(w);
                w.CreateGameObject("SkinsDirector")->AddComponent<SkinsDirector>()->Tab = tab;
            });
    World.GetScenes().Register(LobbySkinsAllSceneName, [](Engine::World& w) { BuildAll(w); });
}

} // namespace Showcase
