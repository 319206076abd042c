/*
 * Builds a full-screen simulated advertisement or a banner strip out of UI objects, each on its
 * own canvas that outlives scene changes. Create wires the countdown label, close button and two
 * callbacks into one component; Update then counts down and reports completion, while Close
 * reports the player's dismissal. Neither path destroys the overlay: removal is left to whoever
 * holds the returned pointer. Keys are blocked from Create until OnDestroy, so they stay blocked
 * after Close until the object is destroyed.
 */
#include "engine/Platform/SimulatedAdOverlay.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"

namespace Engine
{

namespace
{
using UI::RectTransform;

const Color Backdrop(0.04f, 0.05f, 0.09f, 0.94f);
const Color Stripe(1.0f, 0.78f, 0.2f, 1.0f);
const Color Ink(0.08f, 0.09f, 0.13f, 1.0f);
const Color Paper(0.95f, 0.96f, 0.98f, 1.0f);

// Text is never a raycast target, so a caption such as the one on the close button does not come
// between the pointer and the block beneath it.
UI::Label& AddLabel(RectTransform& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset,
                    float fontSize, const Color& color, std::string text)
{
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, size, offset);
    auto* label = rect.gameObject().AddComponent<UI::Label>();
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(true);
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetText(std::move(text));
    return *label;
}

// bTakesPointer decides whether the block catches the pointer or is only painted: true for the
// backdrop, close button and banner strip, false for the title band.
UI::Image& AddBlock(RectTransform& rect, const Color& color, bool bTakesPointer)
{
    auto* image = rect.gameObject().AddComponent<UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(bTakesPointer);
    return *image;
}

RectTransform& OwnCanvas(World& World, const char* name)
{
    World.GetService<UI::EventSystem>();
    GameObject* go = World.CreateGameObject(name);
    World.KeepAcrossScenes(go);
    auto* scaler = go->AddComponent<UI::CanvasScaler>();
    // Sizes and offsets in this file are in units of this 1280 x 720 reference, for instance the
    // 1280-wide title band.
    scaler->SetReferenceResolution(Vector2(1280.0f, 720.0f));
    scaler->SetMatchMode(UI::ScreenMatchMode::Expand);
    auto* canvas = go->AddComponent<UI::Canvas>();
    canvas->SetSortingOrder(SimulatedAdOverlay::SortingOrder);
    return canvas->GetRectTransform();
}
} // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Create(World& World, const std::string& /*Unit*/, bool bRewarded,
                                               double Seconds, std::function<void()> OnCompleted,
                                               std::function<void()> OnClosed)
{
    RectTransform& root = OwnCanvas(World, "SimulatedAdOverlay");
    RectTransform& backdrop = RectTransform::Create("Backdrop", root);
    backdrop.Stretch();
    AddBlock(backdrop, Backdrop, true);
    RectTransform& band = RectTransform::Create("Band", root);
    // The offset is half the height of 96, which sets the band flush with the top edge.
    band.Place(Vector2(0.5f, 1.0f), Vector2(1280.0f, 96.0f), Vector2(0.0f, -48.0f));
    AddBlock(band, Stripe, false);
    AddLabel(band, "Title", Vector2(0.5f), Vector2(1200.0f, 80.0f), Vector2(0.0f), 48.0f, Ink, Title);
    AddLabel(root, "Kind", Vector2(0.5f), Vector2(1000.0f, 60.0f), Vector2(0.0f, 120.0f), 36.0f, Paper,
             bRewarded ? "Rewarded video - watch to the end for your reward" : "Interstitial");
    AddLabel(root, "Note", Vector2(0.5f), Vector2(1000.0f, 40.0f), Vector2(0.0f, 60.0f), 24.0f, Stripe,
             "a local stand-in: nothing is shown from outside, nothing is sent");
    UI::Label& count = AddLabel(root, "Countdown", Vector2(0.5f), Vector2(400.0f, 160.0f), Vector2(0.0f, -60.0f),
                                120.0f, Paper, "");
    RectTransform& close = RectTransform::Create("CloseButton", root);
    close.Place(Vector2(1.0f, 1.0f), Vector2(180.0f, 64.0f), Vector2(-110.0f, -200.0f));
    AddBlock(close, Paper, true);
    auto* button = close.gameObject().AddComponent<UI::Button>();
    AddLabel(close, "Label", Vector2(0.5f), Vector2(170.0f, 60.0f), Vector2(0.0f), 30.0f, Ink, "Close X");

    auto* overlay = root.gameObject().AddComponent<SimulatedAdOverlay>();
    overlay->countLabel_ = &count;
    overlay->closeButton_ = button;
    overlay->bRewarded_ = bRewarded;
    // Zero or less does not complete here; the first Update does that, so onCompleted_ never runs
    // before Create has returned.
    overlay->secondsLeft_ = Seconds;
    overlay->onCompleted_ = std::move(OnCompleted);
    overlay->onClosed_ = std::move(OnClosed);
    button->EventOnClick.Add(overlay, &SimulatedAdOverlay::Close);
    World.GetService<InputState>().SetKeysBlocked(true);
    // The label was created empty, so this shows the starting number without waiting for the first
    // Update.
    overlay->ShowCount();
    return overlay;
}

GameObject* SimulatedAdOverlay::CreateBannerStrip(World& World, const std::string& /*Unit*/, int Anchor)
{
    RectTransform& root = OwnCanvas(World, "SimulatedBanner");
    const int column = Anchor % 3;
    const int row = Anchor / 3; // 0 top, 1 middle, 2 bottom
    // Anchor 5 gives column 2, row 1 and so (1.0, 0.5); the row is subtracted from 1 because y
    // grows upwards.
    const Vector2 anchor(0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row));
    const Vector2 size(640.0f, 64.0f);
    // Pulls the strip inward by half its size at an edge and not at all in the middle: anchor 0 at
    // (0, 1) gives (320, -32), anchor 4 gives (0, 0).
    const Vector2 offset((0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y);
    RectTransform& strip = RectTransform::Create("Strip", root);
    strip.Place(anchor, size, offset);
    AddBlock(strip, Stripe, true);
    AddLabel(strip, "Label", Vector2(0.5f), Vector2(620.0f, 56.0f), Vector2(0.0f), 24.0f, Ink, "SIMULATED BANNER");
    return &root.gameObject();
}

UI::Button* SimulatedAdOverlay::CloseButton() const { return closeButton_.Get(); }

// Rounds up, so 4.2 seconds reads "5" and a running countdown does not reach "0" before it is
// done.
void SimulatedAdOverlay::ShowCount()
{
    if (UI::Label* label = countLabel_.Get())
        label->SetText(bCompleted_ ? (bRewarded_ ? "Reward earned" : "Done")
                                   : std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
}

void SimulatedAdOverlay::Update()
{
    // Closing early stops the countdown for good, so onCompleted_ cannot follow onClosed_, and a
    // finished countdown does not report twice.
    if (bCompleted_ || bClosed_)
        return;
    secondsLeft_ -= Time::UnscaledDeltaTime();
    // The small tolerance absorbs rounding left by repeated subtraction, which would otherwise
    // round up to "1" for another frame.
    if (secondsLeft_ <= 1e-6)
    {
        secondsLeft_ = 0.0;
        // Set before the callback, so code it calls already sees Completed() as true. ShowCount
        // still uses this object afterwards, so the callback must not free it on the spot.
        bCompleted_ = true;
        if (onCompleted_)
            onCompleted_();
    }
    ShowCount();
}

void SimulatedAdOverlay::Close()
{
    if (bClosed_)
        return;
    // Set before the callback, so a second click or a nested Close returns early and onClosed_
    // runs at most once.
    bClosed_ = true;
    if (onClosed_)
        onClosed_();
}

// Undoes the key block made in Create, however the overlay came to be destroyed; with no current
// world or input service there is nothing to release.
void SimulatedAdOverlay::OnDestroy()
{
    if (World* world = World::Current())
        if (InputState* input = world->FindService<InputState>())
            input->SetKeysBlocked(false);
}

} // namespace Engine
