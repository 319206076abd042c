/*
 * Gives UI tests a canvas to place objects on and a component that logs pointer callbacks. The
 * helpers build on one another: MakeImage goes through MakeRect, which falls back to the canvas's
 * root rect when no parent is given. Tests send input through Events and then compare widget state
 * or the journal that Probe fills.
 */
#pragma once
// Fixture for UI tests: a fresh world with a 1280x720 screen and one screen-space canvas at one
// canvas unit per pixel, so rects placed from the canvas's bottom-left read as screen pixels.
// Probe records the pointer events an object receives.

#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "tests/engine/EngineTestUtil.h"

namespace EngineTest
{

class UITest : public WorldTest
{
protected:
    UITest()
    {
        // Set before the canvas is added, so the canvas joins a world that already has its screen
        // size.
        world->GetService<Engine::InputState>().SetScreenSize(Engine::Vector2(1280.0f, 720.0f));
        Engine::GameObject* go = world->CreateGameObject("Canvas");
        canvas = go->AddComponent<Engine::UI::Canvas>();
    }

    // Goes through canvas, so it must not be called once that object is destroyed.
    Engine::UI::RectTransform& Root() { return canvas->GetRectTransform(); }
    Engine::UI::EventSystem& Events() { return world->GetService<Engine::UI::EventSystem>(); }

    // A rect at x, y (from its parent's bottom-left) of w x h, pivot and anchors at the bottom-left.
    Engine::UI::RectTransform& MakeRect(const std::string& name, Engine::Rect r,
                                        Engine::UI::RectTransform* parent = nullptr)
    {
        auto& rt = Engine::UI::RectTransform::Create(name, parent ? *parent : Root());
        // With both anchors on one point the size delta is the rect's full size, and with a zero
        // pivot the anchored position is its bottom-left corner. A rect of 100, 100, 400, 40 under
        // the root thus covers x 100 to 500 and y 100 to 140.
        rt.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(0.0f));
        rt.SetPivot(Engine::Vector2(0.0f));
        rt.SetSizeDelta(r.Size());
        rt.SetAnchoredPosition(r.Min());
        return rt;
    }
    Engine::UI::Image& MakeImage(const std::string& name, Engine::Rect r, Engine::UI::RectTransform* parent = nullptr)
    {
        return *MakeRect(name, r, parent).gameObject().AddComponent<Engine::UI::Image>();
    }
    // Takes any component and goes through its object, which is expected to carry a RectTransform.
    static Engine::UI::RectTransform& RectOf(Engine::Component& c)
    {
        return Engine::UI::RectTransform::Of(c.gameObject());
    }

    Engine::UI::Canvas* canvas = nullptr;
};

class Probe : public Engine::Component,
              public Engine::UI::IPointerEnterHandler,
              public Engine::UI::IPointerExitHandler,
              public Engine::UI::IPointerDownHandler,
              public Engine::UI::IPointerUpHandler,
              public Engine::UI::IPointerClickHandler,
              public Engine::UI::IBeginDragHandler,
              public Engine::UI::IDragHandler,
              public Engine::UI::IEndDragHandler
{
public:
    // The journal belongs to the test: it must not be null, as Note writes to it unchecked, and it
    // must outlive the probe. Several probes may share one, which shows the order of events across
    // objects.
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerEnter(Engine::UI::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Engine::UI::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(Engine::UI::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Engine::UI::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(Engine::UI::PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(Engine::UI::PointerEventData& e) override
    {
        Note("drag");
        // Keeps the latest position, since the journal records that a drag came but not where.
        lastDrag = e.position;
    }
    void OnEndDrag(Engine::UI::PointerEventData&) override { Note("endDrag"); }
    bool UseDragThreshold() const override { return useThreshold; }

    // Read at each UseDragThreshold call, so a test can switch it at any time.
    bool useThreshold = true;
    Engine::Vector2 lastDrag{0.0f};

private:
    // Entries have the form name.event: a Name() of box gives box.down for a press.
    void Note(const char* what) { journal_->push_back(Name() + "." + what); }
    std::vector<std::string>* journal_;
};

} // namespace EngineTest
