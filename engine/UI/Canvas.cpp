/*
 * Keeps the rects of a UI tree placed and walks that tree to draw or hit-test it. Nested canvases
 * climb to the root for mode, scale and layout, and leave the drawing to it. Submit lays the tree
 * out, builds the root's context and hands it to Walk, which passes a changed copy down to the
 * children. Enabled canvases are registered with the event system, which walks the same trees for
 * the pointer.
 */
#include "engine/UI/Canvas.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FontLibrary.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/ICanvasElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

Canvas::~Canvas()
{
    // Covers destruction while still registered, since the event system lists canvases by plain
    // pointer.
    if (registered_)
        if (EventSystem* es = GetWorld().FindService<EventSystem>())
            es->UnregisterCanvas(*this);
}

void Canvas::Awake()
{
    RectTransform::Of(gameObject());
    PlaceOnScreen();
    GetWorld().GetService<EventSystem>(); // the UI step runs from now on
}

void Canvas::OnRendererEnable()
{
    GetWorld().GetService<EventSystem>().RegisterCanvas(*this);
    registered_ = true;
}

void Canvas::OnRendererDisable()
{
    if (registered_)
        if (EventSystem* es = GetWorld().FindService<EventSystem>())
            es->UnregisterCanvas(*this);
    registered_ = false;
}

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

Camera* Canvas::EventCamera() const
{
    if (Camera* c = worldCamera_.Get())
        return c;
    return Camera::Main();
}

// The search starts at the node itself, so callers looking for a canvas above pass the parent. The
// static cast relies on the mark, which the Canvas constructor sets.
Canvas* Canvas::NearestFrom(const Transform* node)
{
    // Asked several times a frame per canvas: canvases are told apart by their mark.
    for (; node; node = node->Parent())
        for (const auto& c : node->gameObject().Components())
            if (c->HasUIKind(UICanvas) && !c->IsDestroyed())
                return static_cast<Canvas*>(c.get());
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return NearestFrom(transform().Parent()) == nullptr; }

Canvas* Canvas::RootCanvas()
{
    Canvas* c = this;
    while (Canvas* up = NearestFrom(c->transform().Parent()))
        c = up;
    return c;
}

const Canvas* Canvas::RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }

bool Canvas::IsScreenSpace() const { return RootCanvas()->mode_ == CanvasRenderMode::ScreenSpaceOverlay; }

RectTransform& Canvas::GetRectTransform() { return RectTransform::Of(gameObject()); }

// Only the root's scaler counts; one on a nested canvas has no effect. With a missing or disabled
// scaler one unit is one pixel.
float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    if (root->mode_ != CanvasRenderMode::ScreenSpaceOverlay)
        return 1.0f;
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled())
        return 1.0f;
    return scaler->ScaleFactorFor(GetWorld().GetService<InputState>().ScreenSize());
}

void Canvas::UpdateLayout()
{
    Canvas* root = RootCanvas();
    if (root != this)
    {
        root->UpdateLayout();
        return;
    }
    // The order matters: the layout groups run once the root has its size for the current screen,
    // and the rects are synced after the groups.
    PlaceOnScreen();
    LayoutGroup::LayoutTree(transform());
    RectTransform& rt = GetRectTransform();
    rt.SyncPlacement();
    const Vector2 size = rt.Size();
    for (Transform* child : transform().Children())
        SyncTree(*child, &rt, size);
}

void Canvas::SyncTree(Transform& node, const RectTransform* parent, Vector2 parentSize)
{
    GameObject& go = node.gameObject();
    if (go.IsDestroyed())
        return;
    RectTransform* rt = RectTransform::On(go);
    // A node without a rect hands its children a null parent and a zero size.
    const Vector2 size = rt ? rt->SyncPlacementUnder(parent, parentSize) : Vector2(0.0f);
    for (Transform* child : node.Children())
        SyncTree(*child, rt, size);
}

// Each value is written only when it differs, so a call with nothing changed leaves the transform
// alone. With the default scaler and a 1280 x 720 screen, the scale is 720 / 1920 = 0.375, the
// centre is (640, 360) and the size is about 3413 x 1920 units. The depth is kept.
void Canvas::PlaceOnScreen()
{
    if (mode_ != CanvasRenderMode::ScreenSpaceOverlay || !IsRootCanvas())
        return;
    RectTransform& rt = GetRectTransform();
    const Vector2 screen = GetWorld().GetService<InputState>().ScreenSize();
    const float scale = ScaleFactor();
    Transform& t = transform();
    const Vector3 centre(screen * 0.5f, t.Position().z);
    if (t.Position() != centre)
        t.SetPosition(centre);
    if (t.LocalScale() != Vector3(scale, scale, 1.0f))
        t.SetLocalScale(Vector3(scale, scale, 1.0f));
    if (t.LocalRotation() != Math::Identity())
        t.SetLocalRotation(Math::Identity());
    if (rt.Pivot() != Vector2(0.5f))
        rt.SetPivot(Vector2(0.5f));
    const Vector2 size = screen / scale;
    if (rt.SizeDelta() != size)
        rt.SetSizeDelta(size);
}

CanvasDrawContext Canvas::RootContext() const
{
    CanvasDrawContext c;
    // Mode and scale come from the root, but sorting comes from this canvas. The list and fonts
    // stay null here: Submit fills them in, and hit tests go without.
    c.canvas = RootCanvas();
    c.space = IsScreenSpace() ? DrawSpace::Screen : DrawSpace::World;
    c.layer = SortingLayer();
    c.order = SortingOrder();
    c.scaleFactor = ScaleFactor();
    return c;
}

void Canvas::Walk(Visitor visit, CanvasDrawContext base, bool syncRects) const
{
    const Transform& t = transform();
    const Transform* parent = t.Parent();
    const RectTransform* parentRect = parent ? RectTransform::On(parent->gameObject()) : nullptr;
    WalkNode(t, visit, base, parentRect, parentRect ? parentRect->Size() : Vector2(0.0f), syncRects);
}

void Canvas::WalkNode(const Transform& node, Visitor visit, CanvasDrawContext c, const RectTransform* parent,
                      Vector2 parentSize, bool syncRects) const
{
    GameObject& go = node.gameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy())
        return;
    RectTransform* rt = RectTransform::On(go);
    Vector2 size(0.0f);
    if (rt)
        size = syncRects ? rt->SyncPlacementUnder(parent, parentSize) : rt->SizeUnder(parent, parentSize);
    c.rect = rt;
    for (const auto& comp : go.Components())
    {
        if (comp->IsDestroyed() || !comp->Enabled())
            continue;
        if (comp->HasUIKind(Component::UICanvasGroup))
        {
            const auto* g = static_cast<const CanvasGroup*>(comp.get());
            // Ignoring the parents replaces the inherited state instead of combining with it:
            // under a group of alpha 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its
            // parents.
            if (g->IgnoreParentGroups())
            {
                c.alpha = g->Alpha();
                c.blocksRaycasts = g->BlocksRaycasts();
            }
            else
            {
                c.alpha *= g->Alpha();
                c.blocksRaycasts = c.blocksRaycasts && g->BlocksRaycasts();
            }
        }
        else if (comp->HasUIKind(Component::UICanvas))
        {
            const auto* nested = static_cast<const Canvas*>(comp.get());
            if (nested != this && nested->OverrideSorting())
            {
                c.layer = nested->SortingLayer();
                c.order = nested->SortingOrder();
            }
        }
        else if (rt && c.space == DrawSpace::Screen && comp->HasUIKind(Component::UIRectMask))
        {
            // Nested masks can only narrow the clip. World-space trees skip this, since the clip
            // is in screen pixels.
            const Engine::Rect r = rt->ScreenRect();
            c.clipRect = c.clip ? IntersectRects(c.clipRect, r) : r;
            c.clip = true;
        }
    }
    // Visited after the component loop, so an object's own group, mask or sorting applies to
    // itself whatever the order of its components. The context is passed by value, so siblings
    // don't see each other's changes.
    visit(go, c);
    for (const Transform* child : node.Children())
        WalkNode(*child, visit, c, rt, size, syncRects);
}

void Canvas::Submit(DrawList& list)
{
    if (!IsRootCanvas())
        return; // drawn by its root, in hierarchy order
    UpdateLayout();
    CanvasDrawContext base = RootContext();
    base.list = &list;
    base.fonts = &GetWorld().GetService<FontLibrary>();
    Walk(
        [](GameObject& go, const CanvasDrawContext& c) {
            for (const auto& comp : go.Components())
                if (!comp->IsDestroyed() && comp->Enabled() && comp->HasUIKind(Component::UICanvasElement))
                    if (auto* element = dynamic_cast<ICanvasElement*>(comp.get()))
                        element->DrawInCanvas(c);
        },
        base);
}

} // namespace Engine::UI
