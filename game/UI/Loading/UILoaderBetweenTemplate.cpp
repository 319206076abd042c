/*
 * Builds the curtain's object tree: a stretched root with the UILoaderBetween component, a
 * picture, and the loading text as normal content. The references are wired at the end. HintObject
 * and UIWaitForPlayersText stay unset, which the curtain's checks allow.
 */
#include "game/UI/Loading/UILoaderBetweenTemplate.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Locale/LocaleText.h"
#include "game/UI/Loading/UILoaderBetween.h"

namespace Nemora
{

void UILoaderBetweenTemplate::Build(Engine::GameObject& root)
{
    using namespace Engine::UI;
    RectTransform& rect = RectTransform::Of(root);
    rect.Stretch();
    auto* curtain = root.AddComponent<UILoaderBetween>();

    RectTransform& pictureRect = RectTransform::Create("Picture", rect);
    // Made before Normal, so it comes earlier among the siblings and the text draws over it.
    pictureRect.Stretch();
    auto* picture = pictureRect.gameObject().AddComponent<Image>();
    picture->SetColor(Engine::Colors::FromBytes(16, 19, 28));

    RectTransform& normal = RectTransform::Create("Normal", rect);
    normal.Stretch();
    RectTransform& textRect = RectTransform::Create("Loading", normal);
    textRect.Place(Engine::Vector2(0.5f, 0.5f), Engine::Vector2(600.0f, 80.0f));
    auto* text = textRect.gameObject().AddComponent<Label>();
    text->SetFontSize(40.0f);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Engine::Colors::FromBytes(232, 236, 244));
    text->SetRaycastTarget(false);
    text->SetText("SID_UI_LOADING");
    auto* localised = textRect.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = "SID_UI_LOADING";
    localised->SetLabel(text);

    // Only the picture is faded by its own alpha; the text has no entry here and fades with the
    // root's canvas group.
    curtain->LoaderBcgrImages = {picture};
    curtain->CanvasGroup = root.AddComponent<CanvasGroup>();
    // With no hint object, a request with bHint true shows the bare picture.
    curtain->NormalObject = &normal.gameObject();
}

void UILoaderBetweenTemplate::Register(Engine::Assets& assets)
{
    assets.RegisterPrefab(Address, "UILoaderBetween", Build);
}

} // namespace Nemora
