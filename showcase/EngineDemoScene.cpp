/*
 * Builds a scene of 300 circles that drift and bounce inside a square, with a textured sphere
 * turning beside it and a caption on top. The scene builder creates the objects and hands the
 * Director a Ref to every Mover. From then on a Mover moves itself, while the Director gives some
 * of them new velocities and relocates those touched too often. The touch count links the two: the
 * physics callback raises it and the Director resets it.
 */
#include "showcase/EngineDemoScene.h"

#include <cmath>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Render/TextureStore.h"

namespace Showcase
{
using namespace Engine;

namespace
{
constexpr float Half = 50.0f;

class Mover : public Component
{
public:
    Vector2 velocity{0.0f};
    int touches = 0;
    void Update() override
    {
        Vector2 p = transform().Position2D() + velocity * Time::DeltaTime();
        for (int axis = 0; axis < 2; ++axis)
            if (p[axis] < -Half || p[axis] > Half)
            {
                // The clamp matters as much as the flip: a mover left outside could be found there
                // again next frame and be turned back outwards. With x at 50.3 and velocity 6, x
                // becomes 50 and the velocity -6. The test is strict, so 50 itself counts as
                // inside.
                velocity[axis] = -velocity[axis];
                p[axis] = Math::Clamp(p[axis], -Half, Half);
            }
        transform().SetPosition2D(p);
    }
    void OnTriggerEnter2D(Collider2D&) override { ++touches; }
};

class Director : public Component
{
public:
    std::vector<Ref<Mover>> movers;
    // InvokeRepeating in Start asks for the call by this string, so the two names must match.
    Director() { RegisterInvoke("Shuffle", [this] { Shuffle(); }); }
    void Start() override
    {
        StartCoroutine(Respawner());
        InvokeRepeating("Shuffle", 1.0f, 2.0f);
    }
    Coroutine Respawner()
    {
        while (true)
        {
            co_await WaitForSeconds(0.5f);
            for (auto& m : movers)
                if (m && m->touches > 20)
                {
                    // The 21st touch is the first to qualify. Without this reset the same mover
                    // would be relocated on every half-second pass. Its velocity is kept.
                    m->touches = 0;
                    m->transform().SetPosition2D(Random::InsideUnitCircle() * Half);
                }
        }
    }
    void Shuffle()
    {
        for (auto& m : movers)
            if (m && Random::Value() < 0.1f)
                m->velocity = Random::InsideUnitCircle() * 10.0f;
    }
};

// Turns the preview head and lets the camera lens breathe, so both are seen changing frame to frame.
class Spinner : public Component
{
public:
    Ref<FollowCamera> rig;
    void Update() override
    {
        const float t = Time::ScaledTime();
        transform().SetLocalRotation(Math::Euler(10.0f * std::sin(t), 40.0f * std::sin(0.7f * t), 0.0f));
        // The size swings between 54.5 and 57.5, so the top and bottom border lines, 52 from the
        // middle, stay in view.
        if (FollowCamera* r = rig.Get())
            r->GetLens().orthographicSize = 56.0f + 1.5f * std::sin(0.5f * t);
    }
};

// The screen-space caption: a rounded panel with two lines of text, top-left.
class Caption : public Renderer
{
public:
    void Submit(DrawList& list) override
    {
        const Vector2 screen = GetWorld().GetService<Engine::InputState>().ScreenSize();
        // Here y grows upwards, so the panel's top edge lies 16 below the screen's: on a 720-high
        // screen it covers 624 to 704.
        DrawItem panel = DrawItem::MakeRoundedRect(Rect{16.0f, screen.y - 96.0f, 380.0f, 80.0f}, 14.0f,
                                                   Color(0.0f, 0.0f, 0.0f, 0.55f));
        list.Add(panel);
        TextStyle style;
        style.size = 24.0f;
        style.bold = true;
        style.align = TextAlign::Left;
        DrawItem title = DrawItem::MakeText("Engine demo: 300 movers", Vector2(32.0f, screen.y - 30.0f), style,
                                            Colors::White);
        title.pivot = Vector2(0.0f, 1.0f);
        list.Add(title);
        style.size = 18.0f;
        style.bold = false;
        DrawItem sub = DrawItem::MakeText("Привет, it’s drawn", Vector2(32.0f, screen.y - 62.0f), style,
                                          Color(1.0f, 0.85f, 0.3f, 1.0f));
        sub.pivot = Vector2(0.0f, 1.0f);
        list.Add(sub);
    }
};

Color Hue(float h)
{
    // A bright, saturated colour around the hue circle.
    const Vector3 k(0.0f, 2.0f / 3.0f, 1.0f / 3.0f);
    // For h = 0 the channels come to 3, 1 and 1, and the subtraction and clamp turn them into 1, 0
    // and 0, a pure red. The 0.8 mix then lifts the zeros to 0.2, which softens the colour.
    const Vector3 p = glm::abs(glm::fract(Vector3(h) + k) * 6.0f - Vector3(3.0f));
    return Color(glm::mix(Vector3(1.0f), glm::clamp(p - Vector3(1.0f), 0.0f, 1.0f), 0.8f), 1.0f);
}

// Two eyes and a smile on a transparent texture, mapped on the front of the preview head (the
// sphere's u = 0.5 faces the camera; the texture wraps once around it, so features sit mid-width).
std::shared_ptr<Texture> FaceTexture(World& w)
{
    Image face(512, 256);
    auto disc = [&face](Vector2 c, float r, Color col) {
        const int x0 = static_cast<int>(c.x - r - 1.0f), x1 = static_cast<int>(c.x + r + 1.0f);
        const int y0 = static_cast<int>(c.y - r - 1.0f), y1 = static_cast<int>(c.y + r + 1.0f);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const float d = glm::length(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c);
                // Cover falls from 1 to 0 over one pixel around the rim, which smooths it: for r =
                // 17 it is 1 up to d = 16.5, a half at 17 and 0 from 17.5. The extra pixel in the
                // loop bounds makes room for that rim.
                const float cover = Math::Clamp01(r - d + 0.5f);
                if (cover > 0.0f)
                    face.BlendPixel(x, y, Colors::WithAlpha(col, col.a * cover));
            }
    };
    for (float side : {-1.0f, 1.0f})
    {
        disc({256.0f + side * 30.0f, 100.0f}, 17.0f, Colors::White);
        disc({256.0f + side * 27.0f, 103.0f}, 8.0f, Colors::Black);
    }
    for (int i = -24; i <= 24; ++i)
    {
        const float x = static_cast<float>(i);
        // Rows count downwards, so the middle of the smile, at 150, is its lowest point and the
        // ends, 24 pixels out, rise to about 138.5. Discs one pixel apart merge into a single
        // stroke.
        disc({256.0f + x, 150.0f - 0.02f * x * x}, 3.5f, Color(0.15f, 0.05f, 0.05f, 1.0f));
    }
    return w.GetService<TextureStore>().Register("EngineDemo/Face", std::move(face));
}
} // namespace

void RegisterEngineDemoScene(World& world)
{
    world.GetScenes().Register(EngineDemoSceneName, [](World& w) {
        // The movers are given no layer of their own, so contacts between them rest on this pair
        // being enabled.
        w.GetService<Engine::Physics2D>().SetLayerCollision(Layers::Default, Layers::Default, true);

        GameObject* camObj = w.CreateGameObject("Main Camera");
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        auto* cam = camObj->AddComponent<Camera>();
        cam->SetOrthographicSize(56.0f);
        cam->SetBackgroundColor(Color(0.07f, 0.09f, 0.16f, 1.0f));
        auto* rig = camObj->AddComponent<FollowCamera>();

        GameObject* root = w.CreateGameObject("Movers");
        rig->SetFollow(root);
        rig->GetLens().orthographicSize = 56.0f;

        auto* director = w.CreateGameObject("Director")->AddComponent<Director>();
        for (int i = 0; i < 300; ++i)
        {
            GameObject* go = w.CreateGameObject("Mover", &root->transform());
            go->transform().SetPosition2D(Random::InsideUnitCircle() * Half);
            auto* m = go->AddComponent<Mover>();
            m->velocity = Random::InsideUnitCircle() * 10.0f;
            // One radius serves both the collider and the drawn circle, so what touches is what is
            // seen. At the largest, 1.5, a mover on the edge reaches 51.5, just short of the
            // border line's inner side at 51.6.
            const float radius = Random::Range(0.3f, 1.5f);
            go->AddComponent<CircleCollider2D>()->SetRadius(radius);
            auto* shape = go->AddComponent<ShapeRenderer>();
            shape->SetRadius(radius);
            // Steps of 0.618 around the hue circle keep neighbours apart: 0, 0.618, 0.236, 0.854
            // and so on.
            shape->SetColor(Hue(std::fmod(static_cast<float>(i) * 0.618034f, 1.0f)));
            director->movers.emplace_back(m);
        }

        // The arena's edge: four capsule lines just outside the movers' box.
        GameObject* border = w.CreateGameObject("Border");
        const Vector2 corners[4] = {{-Half - 2, -Half - 2}, {Half + 2, -Half - 2}, {Half + 2, Half + 2}, {-Half - 2, Half + 2}};
        for (int i = 0; i < 4; ++i)
        {
            auto* edge = w.CreateGameObject("Edge", &border->transform())->AddComponent<ShapeRenderer>();
            edge->SetShape(ShapeKind::Line);
            // The modulo joins the last corner back to the first, which closes the square.
            edge->SetLine(corners[i], corners[(i + 1) % 4]);
            edge->SetThickness(0.8f);
            edge->SetColor(Color(0.55f, 0.62f, 0.8f, 1.0f));
            edge->SetSortingOrder(-1);
        }

        GameObject* head = w.CreateGameObject("Preview Head");
        // At x = 74 with radius 9 the head spans 65 to 83, clear of the border at 52.
        head->transform().SetPosition(Vector3(Half + 24.0f, Half - 10.0f, 0.0f));
        auto* mesh = head->AddComponent<MeshRenderer>();
        mesh->SetMesh(Mesh::UvSphere(9.0f, 16, 24));
        auto skin = std::make_shared<Material>("Skin");
        skin->SetMainColor(Color(0.35f, 0.8f, 0.45f, 1.0f));
        skin->SetTexture("_Face", FaceTexture(w));
        mesh->SetSharedMaterial(skin);
        mesh->SetSortingOrder(10);
        head->AddComponent<Spinner>()->rig = Ref<FollowCamera>(rig);

        GameObject* label = w.CreateGameObject("Head Label");
        label->transform().SetPosition(Vector3(Half + 24.0f, Half - 23.0f, 0.0f));
        auto* text = label->AddComponent<TextRenderer>();
        text->SetText("Preview");
        text->Style().size = 3.0f;
        text->Style().outline = 2.0f;
        text->SetSortingOrder(11);

        w.CreateGameObject("Caption")->AddComponent<Caption>();
    });
}

} // namespace Showcase
