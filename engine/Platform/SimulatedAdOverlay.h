#pragma once
// What a shown advertisement of the local mediation stand-in looks like in the window: a modal
// overlay on its own topmost canvas, labelled as a simulated advertisement, with its kind, a
// countdown and a close button (the unit's identifier, a setting, is not shown). Its full-screen backdrop takes every pointer event, so the
// game beneath gets none while it is up, and it blocks the game's keys. When the countdown ends it
// tells the stand-in (a rewarded advertisement has then earned its reward); the close button tells
// it the player closed the advertisement, earned or not. The stand-in removes it.
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
namespace UI
{
class Button;
class Label;
} // namespace UI

class World;

class SimulatedAdOverlay : public Component
{
public:
    static constexpr const char* Title = "SIMULATED ADVERTISEMENT";
    static constexpr int SortingOrder = 32000; // above every canvas of the game

    // Builds the overlay (kept across scenes) for a unit; it counts Seconds down in unscaled time.
    static SimulatedAdOverlay* Create(World& World, const std::string& Unit, bool bRewarded, double Seconds,
                                      std::function<void()> OnCompleted, std::function<void()> OnClosed);
    // A banner strip at one of the nine anchors (0 top left ... 8 bottom right, row by row).
    static GameObject* CreateBannerStrip(World& World, const std::string& Unit, int Anchor);

    void Update() override;
    void OnDestroy() override;

    double SecondsLeft() const { return secondsLeft_; }
    bool Completed() const { return bCompleted_; }
    UI::Button* CloseButton() const;
    // The close button's click (what a test or the autopilot may press).
    void Close();

private:
    void ShowCount();

    Ref<UI::Label> countLabel_;
    Ref<UI::Button> closeButton_;
    bool bRewarded_ = false;
    double secondsLeft_ = 0.0;
    bool bCompleted_ = false;
    bool bClosed_ = false;
    std::function<void()> onCompleted_;
    std::function<void()> onClosed_;
};

} // namespace Engine
