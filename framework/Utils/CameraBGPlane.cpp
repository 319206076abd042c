/*
 * Builds a quad in front of the camera's far plane and works out its corner colours on the CPU.
 * InitBackground reads the lens, makes a marked mesh, resolves the marks against a copy of the
 * material into a second mesh, and hangs a renderer with that mesh under the camera. Nothing
 * follows later lens changes; each build replaces the last.
 */
#include "framework/Utils/CameraBGPlane.h"

#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

namespace Corvant
{

void CameraBGPlane::Awake()
{
    InitBackground();
}

void CameraBGPlane::InitBackground()
{
    const Engine::Camera* cam = GetComponent<Engine::Camera>();
    if (cam == nullptr)
    {
        Engine::Log::Error("[ERROR] CameraGradientBackground must be attached to the Camera!", Name());
        return;
    }
    // Comes after the camera check, so a call that fails leaves the previous plane in place.
    if (Engine::GameObject* old = plane_.Get())
        Engine::DestroyImmediate(old);

    const float aspect = cam->Aspect();
    const float far = cam->FarClipPlane();
    float a = 0.0f;
    float b = 0.0f;
    if (bOrtho)
    {
        a = cam->OrthographicSize();
        // An aspect of 0 or less gives a flat plane instead of a division by zero.
        b = aspect > 0.0f ? cam->OrthographicSize() / aspect : 0.0f;
    }
    else
    {
        // Half the view height at distance far - 1, where the corners end up: with far 100 the
        // plane's origin sits at 98 and the corners 1 further, at 99.
        b = (far - 1.0f) * std::tan(cam->FieldOfView() * Engine::Math::Deg2Rad * 0.5f);
        a = aspect * b;
    }

    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = "Gradient Plane";
    mesh->positions = {{-a, b, 1.0f}, {a, b, 1.0f}, {-a, -b, 1.0f}, {a, -b, 1.0f}};
    mesh->colors = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    mesh->uvs = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    mesh->indices = {0, 1, 2, 1, 3, 2};
    planeMesh_ = mesh;

    // Works on a copy because the colours set below would otherwise change the shared BGPlaneMat.
    auto material = BGPlaneMat ? std::make_shared<Engine::Material>(*BGPlaneMat) : std::make_shared<Engine::Material>();
    material->SetColor("_SecondTextureUV", Engine::Color(aspect * 2.8f, 2.0f, 0.0f, 0.0f));

    // Each corner mark picks its corner's colour; the material's main colour then tints nothing.
    auto drawn = std::make_shared<Engine::Mesh>(*mesh);
    // The mark's channels act as weights: the top left mark (1, 0, 0, 0) takes _TopLeftColor once
    // and the other three zero times.
    for (Engine::Color& c : drawn->colors)
    {
        Engine::Color picked(0.0f);
        for (int corner = 0; corner < 4; ++corner)
            picked += c[corner] * (material->HasColor(CornerColors[corner]) ? material->GetColor(CornerColors[corner])
                                                                             : material->MainColor());
        c = picked;
    }
    // Must follow the loop, which still reads the main colour as the fallback for unset corners.
    material->SetMainColor(Engine::Colors::White);

    Engine::GameObject* plane = GetWorld().CreateGameObject(PlaneName);
    plane->SetLayer(0);
    auto* renderer = plane->AddComponent<Engine::MeshRenderer>();
    renderer->SetMesh(drawn);
    renderer->SetSharedMaterial(material);
    renderer->SetLit(false);
    // The lowest possible layer sorts the plane behind everything else.
    renderer->SetSortingLayer(std::numeric_limits<int>::min());
    plane->transform().SetParent(&transform(), false);
    plane->transform().SetLocalPosition(Engine::Vector3(0.0f, 0.0f, far - 2.0f));
    // Scaling also moves the corners, to far - 2 + Scale, so a value above 2 pushes them beyond
    // the far clip plane.
    if (Scale > 0.0f)
        plane->transform().SetLocalScale(Engine::Vector3(Scale));
    plane_ = plane;
}

} // namespace Corvant
