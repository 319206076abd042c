/*
 * Builds the curtain's object tree and wires its parts into the UILoaderBetween component on the
 * root. Register puts Build under the template's address, so the tree is made by code whenever
 * that prefab is built. The fade time is left unset here, which makes the curtain fall back to its
 * default.
 */
#include "UI/Loading/UILoaderBetweenTemplate.h"

#include "Core/GameObject.h"
#include "General/Locale/LocaleText.h"
#include "UI/CanvasGroup.h"
#include "UI/Image.h"
#include "UI/Label.h"
#include "UI/Loading/UILoaderBetween.h"
#include "UI/RectTransform.h"

namespace Nemora
{

void UILoaderBetweenTemplate::Build(Engine::GameObject& root)
{
    using namespace Engine::UI;
    RectTransform& rect = RectTransform::Of(root);
    rect.Stretch();
    auto* curtain = root.AddComponent<UILoaderBetween>();

    // The picture is created before the text, so the text, as the later sibling, draws over it.
    RectTransform& pictureRect = RectTransform::Create("Picture", rect);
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
    // The text is kept out of hit testing, so it never takes a tap itself.
    text->SetRaycastTarget(false);
    text->SetText("SID_UI_LOADING");
    // The LocaleText gets the same identifier the label starts with, and the label it works on.
    auto* localised = textRect.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = "SID_UI_LOADING";
    localised->SetLabel(text);

    // The fades reach only what is listed here: the picture's own alpha, and the root's group,
    // which covers the text as well. HintObject and UIWaitForPlayersText stay unset, which the
    // curtain's methods allow for.
    curtain->LoaderBcgrImages = {picture};
    curtain->CanvasGroup = root.AddComponent<CanvasGroup>();
    curtain->NormalObject = &normal.gameObject();
}

void UILoaderBetweenTemplate::Register(Engine::Assets& assets)
{
    assets.RegisterPrefab(Address, "UILoaderBetween", Build);
}

} // namespace Nemora
