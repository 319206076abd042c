/*
 * Flies one icon of a group to a destination: PlaceInGroup sets it up, SetDistort starts a delayed
 * burst, SetStarPath follows with a curved path, and OnStarLanded punches the target, plays the
 * sound and gives the icon back. bFlying marks the time from SetDistort to the landing. An icon
 * holding Bunch also has the duty to return the group; if its flight is cut short, EndFlightEarly
 * passes that duty to another icon still in flight.
 */
#include "framework/UI/UIResVFX/UIResVFX.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "framework/General/Audio/Audio.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Corvant
{

void UIResVFX::PlaceInGroup(Engine::Component& Group, const Engine::Vector3& Position, bool bWorldSpace,
                            float Scale, const std::string& IconAddress)
{
    Engine::Transform& t = transform();
    t.SetParent(&Group.transform(), false);
    if (bWorldSpace)
        t.SetPosition(Position);
    else
        t.SetLocalPosition(Position);
    t.SetLocalScale(Engine::Vector3(Scale));
    if (auto* image = GetComponent<Engine::UI::Image>())
    {
        // Clears the sprite so LateUpdate keeps the image hidden until the load brings the new
        // one.
        image->SetSprite(nullptr);
        image->SetEnabled(false);
        Group.StartCoroutine(
            ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image>(image), IconAddress));
    }
}

void UIResVFX::LateUpdate()
{
    // After the frame's loads have resumed and before anything is drawn.
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetEnabled(image->GetSprite() != nullptr);
}

void UIResVFX::SetDistort(int Index, Engine::GameObject* Destination, Engine::GameObject* BunchToReturn)
{
    Idx = Index;
    Bunch = Engine::Ref<Engine::GameObject>(BunchToReturn);
    destination_ = Engine::Ref<Engine::GameObject>(Destination);
    bFlying = true;
    gameObject().SetActive(false);

    // Index 0 starts at once and index 3 waits three times SmallDelay; the icon stays inactive
    // until its burst starts.
    const float delay = SmallDelay * static_cast<float>(Index);
    Engine::Transform& t = transform();
    const Engine::Vector3 local = t.LocalPosition();
    const Engine::Vector3 burst(local.x + Engine::Random::Range(-DistortRange.x, DistortRange.x),
                                local.y + Engine::Random::Range(-DistortRange.y, DistortRange.y), 0.0f);
    Engine::Tweens::MoveLocal(t, burst, BurstSeconds)
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutSine)
        .OnStart(
            [self = Engine::Ref<UIResVFX>(this)]
            {
                if (self)
                    self->gameObject().SetActive(true);
            });
    // Only x is read because PlaceInGroup scales the axes equally. The end of this growth, not of
    // the burst move, starts the path.
    Engine::Tweens::Scale(t, GrowthFactor * t.LocalScale().x, DistortDuration)
        .SetDelay(delay)
        .SetEase(Engine::Ease::OutCirc)
        .OnComplete(
            [self = Engine::Ref<UIResVFX>(this)]
            {
                if (self)
                    self->SetStarPath();
            });
}

void UIResVFX::SetStarPath()
{
    Engine::Transform& t = transform();
    const Engine::Vector3 from = t.Position();
    // A target gone mid-burst: the icon lands where it is.
    const Engine::GameObject* target = destination_.Get();
    const Engine::Vector3 to = target ? target->transform().Position() : from;
    // From (0, 0, 0) to (4, 2, 0) the path bends through (2, 1, 0) plus MiddlePointOffset.
    const Engine::Vector3 middle = (from + to) * 0.5f + MiddlePointOffset;
    Engine::Tweens::Path(t, {middle, to}, PathDuration, 10).SetEase(Engine::Ease::Linear);
    Engine::Tweens::Scale(t, Engine::Vector3(EndScale), PathDuration)
        .OnComplete(
            [self = Engine::Ref<UIResVFX>(this)]
            {
                if (self)
                    self->OnStarLanded();
            });
}

void UIResVFX::DoPunchScale(Engine::Transform& Target)
{
    Engine::Tweens::Kill(Target);
    // Icons may land in quick succession; without the reset a punch cut off midway would leave its
    // scale as the next one's base.
    Target.SetLocalScale(Engine::Vector3(1.0f));
    Engine::Tweens::PunchScale(Target, Engine::Vector3(0.1f), 0.1f, 10, 1.0f);
}

void UIResVFX::OnStarLanded()
{
    // Cleared before the destroy below, so PoolEndPlay and OnDestroy do not treat this landing as
    // a flight cut short.
    bFlying = false;
    if (Engine::GameObject* target = destination_.Get())
        DoPunchScale(target->transform());
    if (!AudioSound.empty())
        if (Audio* audio = Audio::I())
            audio->PlaySound(AudioSound, -1, Audio::ESFXType::INGAME);
    Engine::GameObject* group = Bunch.Get();
    Bunch.Reset();
    ExtensionMethods::CustomDestroy(&gameObject());
    if (group != nullptr)
        ExtensionMethods::CustomDestroy(group);
}

void UIResVFX::PoolEndPlay()
{
    if (!bFlying)
        return;
    // A pooled icon lives on, so its references stay valid and a running tween would still call
    // back into it.
    Engine::Tweens::Kill(transform());
    EndFlightEarly();
}

void UIResVFX::OnDestroy()
{
    if (bFlying)
        EndFlightEarly();
}

void UIResVFX::EndFlightEarly()
{
    bFlying = false;
    Engine::GameObject* group = Bunch.Get();
    Bunch.Reset();
    if (!Engine::IsAlive(group))
        return;
    // Icons land in index order, so the one in flight with the highest index lands last.
    UIResVFX* last = nullptr;
    // If icon 4 held the group and 0 to 2 have landed, it passes to 3. Icons still waiting out
    // their delay are inactive but flying, so they count.
    for (UIResVFX* icon : group->GetComponentsInChildren<UIResVFX>(true))
        if (icon != this && icon->bFlying && !icon->IsDestroyed() &&
            (last == nullptr || icon->Idx > last->Idx))
            last = icon;
    if (last != nullptr)
        last->Bunch = Engine::Ref<Engine::GameObject>(group);
    else
        ExtensionMethods::CustomDestroy(group);
}

} // namespace Corvant
