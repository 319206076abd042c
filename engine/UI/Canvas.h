#pragma once
// The root of a UI tree. A screen-space overlay canvas covers the screen: it places its own
// RectTransform at the screen's centre, scaled by its CanvasScaler (when the object has one), so
// that the tree's world units are screen pixels, and it draws on top of every camera. A world-space
// canvas is placed by its Transform like any object (its rect size is its sizeDelta) and draws
// among the world's items, seen through the cameras; the pointer reaches it through its event
// camera (set, or the main camera).
//
// Once per rendered frame the root canvas brings its layout up to date (layout groups, then every
// rect) and submits its tree's items in hierarchy order: parents first, siblings in order, so later
// siblings draw on top. Screen items sort by the canvas's sorting layer and order (higher on top);
// a nested canvas with override sorting gives its subtree its own. The event system walks the same
// tree in the same order to find the topmost graphic under the pointer.

#include "engine/Core/FunctionRef.h"
#include <functional>

#include "engine/Core/Object.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/CanvasDrawContext.h"

namespace Engine
{
class Camera;
}

namespace Engine::UI
{

class RectTransform;

enum class CanvasRenderMode : unsigned char
{
    ScreenSpaceOverlay,
    WorldSpace
};

class Canvas : public Renderer
{
public:
    // Give the mode at creation for world-space canvases (AddComponent<Canvas>(WorldSpace)): a
    // screen-space canvas places its Transform on the screen as soon as it wakes.
    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay) : mode_(mode) { MarkUIKind(UICanvas); }
    ~Canvas() override;
    void Awake() override;

    CanvasRenderMode RenderMode() const { return mode_; }
    void SetRenderMode(CanvasRenderMode m) { mode_ = m; }
    // The root canvas's mode decides for the whole tree.
    bool IsScreenSpace() const;
    // A nested canvas with override sorting draws its subtree at its own sorting layer and order.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool o) { overrideSorting_ = o; }

    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    // The camera that maps the pointer into a world-space canvas: the world camera, else the main.
    Camera* EventCamera() const;

    bool IsRootCanvas() const;
    // The nearest canvas on the node or above it (inactive ones included), or null.
    static Canvas* NearestFrom(const Transform* node);
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    RectTransform& GetRectTransform();
    // Canvas units to screen pixels (the scaler's factor for screen-space roots, else 1).
    float ScaleFactor() const;

    // Places a screen-space root on the screen, runs the layout groups and syncs every rect.
    // A nested canvas forwards to its root.
    void UpdateLayout();
    // Only the first part: a screen-space root's placement, size and scale for the current screen
    // (cheap; every world read of a rect in the tree does it).
    void PlaceOnScreen();

    // Visits every active object of the tree in drawing order with the state inherited from above,
    // syncing each rect on the way; a caller that has just run UpdateLayout with nothing run since
    // may skip that (syncRects false).
    using Visitor = FunctionRef<void(GameObject&, const CanvasDrawContext&)>;
    void Walk(Visitor visit, CanvasDrawContext base, bool syncRects = true) const;
    // The context at the root: space, sorting and scale of this canvas.
    CanvasDrawContext RootContext() const;

    void Submit(DrawList& list) override;

protected:
    void OnRendererEnable() override;
    void OnRendererDisable() override;

private:
    // Every rect of the subtree writes its placement, inactive ones included (game code reads them).
    // Both go top-down carrying the parent's rect and its size, so no rect measures its chain.
    static void SyncTree(Transform& node, const RectTransform* parent, Vector2 parentSize);
    void WalkNode(const Transform& node, Visitor visit, CanvasDrawContext context, const RectTransform* parent,
                  Vector2 parentSize, bool syncRects) const;

    CanvasRenderMode mode_ = CanvasRenderMode::ScreenSpaceOverlay;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    bool registered_ = false;
};

} // namespace Engine::UI
