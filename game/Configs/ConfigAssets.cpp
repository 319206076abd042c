/*
 * Registers configuration records and generated cosmetic art under asset addresses, each with a
 * reader or a loader callback that produces it. The art loaders go back to the same registry for
 * the cosmetic recipes and turn them into meshes, textures or icon sprites, so the 3D art and the
 * icons come from the same data. The pixel option travels with the loaders and decides whether
 * pictures are painted or only given a size. An icon that can't be made loads as null, while a
 * framework record that its reader rejects becomes an empty one.
 */
#include "game/Configs/ConfigAssets.h"

#include "engine/Art/ArtLibrary.h"
#include "engine/Art/ArtPainter.h"
#include "engine/Art/ArtRecipeJson.h"
#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/TextureStore.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Tasks/TaskConfigSO.h"
#include "framework/General/TrophyRoad/TrophyRoadConfig.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "game/Configs/Configs.h"
#include "game/Configs/CosmeticIconPainter.h"
#include "game/Configs/CosmeticMeshBuilder.h"
#include "game/Configs/CosmeticRecipes.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/Configs/HotDealsSettingsJson.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/RandomNames.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

namespace
{
// Paints a picture recipe into the world's textures (size only without pixels) as a sprite.
std::shared_ptr<Engine::Sprite> MakeSprite(const Engine::ArtRecipe& recipe, const ConfigArtOptions& options)
{
    // The texture store is a service of the world, so without a current world there is no sprite;
    // MakeTexture, in contrast, can still build a free-standing texture.
    Engine::World* world = Engine::World::Current();
    if (!world)
        return nullptr;
    // The library registers the sprite too; a scratch registry keeps that away from the lazy entry
    // being loaded.
    Engine::Assets scratch;
    // recipe.name is the sprite's key in the scratch registry only. In the real registry the
    // sprite is found under the address its loader was registered with.
    return Engine::ArtLibrary::RegisterSprite(scratch, world->GetService<Engine::TextureStore>(), recipe.name,
                                              recipe, Engine::ArtOptions{options.generatePixels});
}

std::shared_ptr<Engine::Texture> MakeTexture(const Engine::ArtRecipe& recipe, const ConfigArtOptions& options)
{
    // Sanitize changes the recipe it is given, so it works on a copy and the shared recipe stays
    // as loaded. It runs before the size is read, so a size-only texture has the same width and
    // height as the recipe that Render would get.
    Engine::ArtRecipe r = recipe;
    Engine::ArtPainter::Sanitize(r);
    Engine::World* world = Engine::World::Current();
    if (!options.generatePixels)
        return world ? world->GetService<Engine::TextureStore>().RegisterSize(r.name, r.width, r.height)
                     : std::make_shared<Engine::Texture>(r.name, r.width, r.height);
    Engine::Image image = Engine::ArtPainter::Render(r);
    return world ? world->GetService<Engine::TextureStore>().Register(r.name, std::move(image))
                 : std::make_shared<Engine::Texture>(r.name, std::move(image));
}

// Heads and Bodies get one entry per skin in recipe order, so one index picks the matching pair.
// Tails gets an entry only when the builder returns one: with three skins of which the second has
// no tail, Tails holds two entries and index 1 belongs to the third skin.
std::shared_ptr<Pawn3dSkinsSO> BuildSkinArt(const CosmeticRecipes& recipes, const ConfigArtOptions& options)
{
    auto art = std::make_shared<Pawn3dSkinsSO>();
    for (const SkinRecipe& skin : recipes.Skins)
    {
        art->Heads.push_back(CosmeticMeshBuilder::Head(skin));
        art->Bodies.push_back(CosmeticMeshBuilder::Body(skin));
        if (auto tail = CosmeticMeshBuilder::Tail(skin))
            art->Tails.push_back(std::move(tail));
    }
    for (const PartRecipe& hat : recipes.Hats)
        art->hats.push_back(CosmeticMeshBuilder::Part(hat, "SM_Hat_" + hat.UID));
    for (const PartRecipe& hands : recipes.Hands)
        art->hands.push_back(CosmeticMeshBuilder::Part(hands, "SM_Hands_" + hands.UID));
    // Only the faces depend on the options; the meshes above are built in full even when no pixels
    // are wanted.
    for (const Engine::ArtRecipe& face : recipes.Faces)
        art->faces.push_back(MakeTexture(face, options));
    art->OnEnable();
    return art;
}

// The icon recipe of a catalogue item, or none when the item has no recipe.
std::optional<Engine::ArtRecipe> IconRecipe(const CosmeticRecipes& recipes, const std::string& type,
                                            const std::string& uid)
{
    // Both type and uid go into the name because uids are numbered from 1 within each type; uid
    // alone would give skin 3 and hat 3 the same texture name.
    const std::string name = "T_Icon_" + type + "_" + uid;
    if (type == Constants::Inv::Skin)
    {
        if (const SkinRecipe* s = recipes.FindSkin(uid))
            return CosmeticIconPainter::SkinIcon(*s, name);
    }
    else if (type == Constants::Inv::Hat)
    {
        if (const PartRecipe* p = recipes.FindHat(uid))
            return CosmeticIconPainter::PartIcon(*p, name);
    }
    else if (type == Constants::Inv::Hands)
    {
        if (const PartRecipe* p = recipes.FindHands(uid))
            return CosmeticIconPainter::PartIcon(*p, name);
    }
    else if (type == Constants::Inv::Face)
    {
        if (const Engine::ArtRecipe* f = recipes.FindFace(uid))
            return CosmeticIconPainter::FaceIcon(*f, name);
    }
    // Reached for an unknown type as well as for a uid without a recipe; the icon loader turns
    // both into a null sprite.
    return std::nullopt;
}
// A framework record authored in a file, read with the record's own reader; one that does not read
// is logged, naming the file, and an empty record is used.
template <class T> std::shared_ptr<T> ReadFrameworkRecord(const nlohmann::json& json, const std::string& file)
{
    auto record = std::make_shared<T>();
    std::string error;
    // The conversion gives the record reader the ordered type it takes, but the keys arrive sorted
    // by name, as nlohmann::json holds them, not in the file's order.
    if (!Corvant::RecordJson<T>::Read(nlohmann::ordered_json(json), *record, error))
    {
        Engine::Log::Error(fmt::format("[Configs] {}: {}; an empty configuration is used", file, error));
        // A new object is returned because Read got `record` by reference and may have filled part
        // of it before failing.
        return std::make_shared<T>();
    }
    return record;
}
} // namespace

// The "T_" + implUID part is also the recipe name that the boost icon loader searches for in the
// icon file, so the two must change together.
std::string ConfigAssets::BoostIconAddress(const std::string& implUID)
{
    return "Assets/Nemora/Art/Playground/Boosts/T_" + implUID + ".png";
}

// The whole string, brackets included, is the key of one sprite: uid "7" ends it in
// "Atlas.spriteatlas[7]". No entry is made for the atlas itself, so lookups have to match this
// format exactly.
std::string ConfigAssets::CosmeticIconAddress(const std::string& type, const std::string& uid)
{
    return "Assets/Nemora/_VORTLE/ART/Icons/" + type + "/Atlas.spriteatlas[" + uid + "]";
}

void ConfigAssets::Register(Engine::Assets& assets, const ConfigArtOptions& options)
{
    assets.RegisterPrefab(ConfigsPrefab, "Configs",
                          [](Engine::GameObject& root) { root.AddComponent<Configs>(); });

    assets.RegisterJsonRecord<GeneralConfigSO>(GeneralConfigAddress, GeneralConfigFile,
                                               &GeneralConfigSO::FromJson);
    assets.RegisterJsonRecord<PlaygroundConfigSO>(PlaygroundConfigAddress, PlaygroundConfigFile,
                                                  &PlaygroundConfigSO::FromJson);
    assets.RegisterJsonRecord<EffectsConfigSO>(EffectsConfigAddress, EffectsConfigFile,
                                               &EffectsConfigSO::FromJson);
    assets.RegisterJsonRecord<Corvant::GachaConfigSO>(HotDealsAddress, HotDealsFile,
                                                      &HotDealsSettingsJson::FromJson);
    assets.RegisterJsonRecord<RandomNames>(RandomNames::Address, RandomNamesFile, &RandomNames::FromJson);
    // For these three, content the record reader rejects gives a default-constructed record and a
    // logged error instead of null, so code using them has to cope with empty settings.
    assets.RegisterJsonRecord<Corvant::LootBoxConfigSO>(LootBoxConfigAddress, LootBoxConfigFile,
                                                        &ReadFrameworkRecord<Corvant::LootBoxConfigSO>);
    assets.RegisterJsonRecord<Corvant::TaskConfigSO>(TaskConfigAddress, TaskConfigFile,
                                                     &ReadFrameworkRecord<Corvant::TaskConfigSO>);
    assets.RegisterJsonRecord<Corvant::TrophyRoadConfig>(TrophyRoadConfigAddress, TrophyRoadConfigFile,
                                                         &ReadFrameworkRecord<Corvant::TrophyRoadConfig>);

    // The loaders below keep this raw pointer and use it when they run, so the registry must stay
    // alive and in place for as long as its entries can be loaded.
    Engine::Assets* registry = &assets;
    assets.Register<CosmeticRecipes>(CosmeticRecipesAddress,
                                     [registry] { return CosmeticRecipes::Load(*registry); });
    assets.Register<Pawn3dSkinsSO>(PawnSkinsAddress,
                                   [registry, options]() -> std::shared_ptr<Pawn3dSkinsSO>
                                   {
                                       // Recipes are fetched when the skin art is loaded, not
                                       // during registration. If they are missing, the art is null
                                       // too, not a set of empty lists.
                                       auto recipes = registry->Load<CosmeticRecipes>(CosmeticRecipesAddress);
                                       return recipes ? BuildSkinArt(*recipes, options) : nullptr;
                                   });

    // The maximum is inclusive: a value of 3 registers uids "1", "2" and "3". An id within the
    // range but without a recipe still has an entry, which loads as null; an id above it gets no
    // icon entry here, so adding cosmetics past the maximum means raising the constant as well.
    const std::pair<const char*, int> kinds[] = {{Constants::Inv::Skin, Constants::Inv::SKINS_MAX_ID},
                                                 {Constants::Inv::Face, Constants::Inv::FACES_MAX_ID},
                                                 {Constants::Inv::Hat, Constants::Inv::HATS_MAX_ID},
                                                 {Constants::Inv::Hands, Constants::Inv::HANDS_MAX_ID}};
    for (const auto& [type, maxId] : kinds)
        for (int id = 1; id <= maxId; ++id)
            assets.Register<Engine::Sprite>(CosmeticIconAddress(type, std::to_string(id)),
                                            [registry, options, type = std::string(type),
                                             uid = std::to_string(id)]() -> std::shared_ptr<Engine::Sprite>
                                            {
                                                auto recipes =
                                                    registry->Load<CosmeticRecipes>(CosmeticRecipesAddress);
                                                if (!recipes)
                                                    return nullptr;
                                                const auto icon = IconRecipe(*recipes, type, uid);
                                                return icon ? MakeSprite(*icon, options) : nullptr;
                                            });

    for (const char* boost : Constants::Boosts::All)
    {
        // Every boost in All needs an implementation uid, since the result is dereferenced
        // straight away. That uid, not the boost's own, names the icon and its address.
        const std::string impl = *Constants::GetBoostImplUID(boost);
        assets.Register<Engine::Sprite>(
            BoostIconAddress(impl),
            [registry, options, name = "T_" + impl]() -> std::shared_ptr<Engine::Sprite>
            {
                // The file is read and parsed anew each time one of these loaders runs, and only
                // the matching recipe is painted. If two recipes share a name, the first one wins.
                const auto text = Engine::ReadTextFile(registry->Root() / BoostIconsFile);
                if (!text)
                    return nullptr;
                for (const Engine::ArtRecipe& recipe :
                     Engine::ArtRecipeJson::ParseList(*text, BoostIconsFile))
                    if (recipe.name == name)
                        return MakeSprite(recipe, options);
                // Reached only when the file was read but holds no recipe of that name; an
                // unreadable file has already returned null above without this message.
                Engine::Log::Error(fmt::format("[Configs] {}: no icon recipe \"{}\"", BoostIconsFile, name));
                return nullptr;
            });
        // The reward fly effect asks for a reward's picture by its item ("Powerup/SpeedUp.png"):
        // a power-up's is its boost's icon.
        assets.Register<Engine::Sprite>(
            Corvant::UIResVFXBunch::IconAddress(Corvant::Item(Constants::Inv::Powerup, boost, 1, 0)),
            [registry, address = BoostIconAddress(impl)] { return registry->Load<Engine::Sprite>(address); });
    }
}

void RegisterConfigAssets(Engine::Assets& assets, const ConfigArtOptions& options)
{
    ConfigAssets::Register(assets, options);
}

} // namespace Nemora
