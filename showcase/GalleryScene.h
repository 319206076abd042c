#pragma once
// The "Gallery" scene: the engine's visual test bed. One screen-space canvas laid out for a
// 1280 x 720 window shows every widget kind working (buttons with the synthesised click, slider,
// input field, toggles in a group, a fading canvas group, animated fill amounts, a scroll list of
// procedural icons, the on-screen joystick steering a marker, particles, a music toggle), text in
// English and Russian at several sizes, the art library's shapes and icons, and a turning lit
// sphere with a painted face drawn through the mesh path.
//
// Pictures and sounds are registered when the scene is built, as metadata only; the first frame
// paints the pictures when a drawing back end is installed and generates the samples when a real
// audio back end is open, so headless runs never pay for pixels or samples.
//
// With NEMORA_GALLERY_SCRIPT=1 in the environment a scripted player drives the scene through the
// engine's input path (pointer and text feeds of InputState): it focuses the input field and types,
// presses the burst button, then drags the joystick knob up and to the right and keeps holding it.
// Screenshot tests rely on that script, the object names below and the timings in ScriptTimes.

namespace Engine
{
class World;
}

namespace Showcase
{

inline constexpr const char* GallerySceneName = "Gallery";
inline constexpr const char* GalleryScriptVariable = "NEMORA_GALLERY_SCRIPT";

// Names of the objects a screenshot check looks up (World::FindByName).
namespace GalleryNames
{
inline constexpr const char* EnglishSample = "Text English";
inline constexpr const char* RussianSample = "Text Russian";
inline constexpr const char* FillBar = "Fill Bar";
inline constexpr const char* Joystick = "Joystick";
inline constexpr const char* Head = "Head";
inline constexpr const char* HeadBackdrop = "Head Backdrop";
inline constexpr const char* InputField = "Input Field";
inline constexpr const char* BurstButton = "Burst Button";
} // namespace GalleryNames

// The scripted player's moments (scaled seconds since the scene started).
namespace GalleryScript
{
inline constexpr float FocusField = 0.25f;
inline constexpr float Type = 0.4f;
inline constexpr float Burst = 0.6f;
inline constexpr float GrabStick = 0.9f;
inline constexpr float StickDragSeconds = 0.5f;
// Where the knob is dragged, from the base's centre, in screen pixels.
inline constexpr float StickDragX = 46.0f;
inline constexpr float StickDragY = 34.0f;
inline constexpr float SecondBurst = 1.5f;
inline constexpr const char* TypedText = "Привет, it’s me";
} // namespace GalleryScript

void RegisterGalleryScene(Engine::World& world);

} // namespace Showcase
