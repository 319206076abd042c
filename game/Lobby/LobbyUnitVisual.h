#pragma once
// The lobby's preview worm: a head (with its face, hat and hands) and a row of body segments,
// dressed from the profile's equipped look and redressed as the player browses cosmetics. A new
// skin puts its head and body meshes on (the face, hat and hands shown so far go back on the head
// with it) and sends a punch down the worm, head first, each segment 0.15 s after the one before.
// A face, hat or hands change only that part, without the punch. Sits on the preview's root
// object, beside the drag-to-rotate control.
//
// Contract: an empty skin identifier, or the skin already shown, changes nothing; art the
// configuration holder lacks leaves the part as it was (a hat or hands without a mesh is hidden, a
// face without a texture shows the first face). BeginPlay dresses it from the profile and needs
// the lobby's game mode. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Nemora
{

class PawnVisual;
class PawnVisualHead;

class LobbyUnitVisual : public Engine::Component
{
  public:
    static constexpr float WaveStepSeconds = 0.15f;

    Engine::Ref<PawnVisualHead> HeadVisual;
    std::vector<Engine::Ref<PawnVisual>> BodyVisuals;
    Engine::Vector3 PunchScaleFX{1.25f, 1.25f, 1.25f};
    float PunchScaleDuration = 0.5f;
    std::optional<std::string> CurrentSkinUID;
    std::optional<std::string> currentHatUID;
    std::optional<std::string> currentHandsID;
    std::optional<std::string> currentExpression;

    // Skin, face, hat and hands of the profile, in this order; only while the lobby's game mode
    // exists.
    void BeginPlay();
    void SwitchSkin(const std::string& SkinUID);
    void SwitchFace(const std::string& a_id);
    void SwitchHat(const std::string& a_id);
    void SwitchHands(const std::string& a_id);

  private:
    void SwitchSkinRoutine(const std::string& SkinUID);
    void SwitchVisualFX();
};

} // namespace Nemora
