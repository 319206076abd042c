#pragma once
// Generates the cosmetics' meshes from their recipes: a skin's head (its shape and extras), its
// round body segment and its tail, and the meshes of hats and hands. Colours are vertex colours
// (a worm's parts share one material, so a skin can only colour its geometry).
//
// Mesh frame: x right, y forward (the head faces +y), z towards the viewer is -z (recipes say "up"
// as +z; the builder turns it round). Sizes: a head and a segment have a radius of about 0.5, so the
// worm's scale is its width. Every solid faces outwards (counter-clockwise seen from outside) and
// the meshes carry smooth normals. Names follow the art keys: "SK_Head_<uid>", "SK_Body_<uid>",
// "SK_Tail_<uid>", and whatever name a part is given ("SM_Hat_<uid>", "SM_Hands_<uid>").

#include <memory>
#include <string>

#include "engine/Render/Mesh.h"
#include "game/Configs/MeshPrimitive.h"
#include "game/Configs/PartRecipe.h"
#include "game/Configs/SkinRecipe.h"

namespace Nemora
{

class CosmeticMeshBuilder
{
  public:
    static std::shared_ptr<Engine::Mesh> Head(const SkinRecipe& skin);
    static std::shared_ptr<Engine::Mesh> Body(const SkinRecipe& skin);
    // Null for a skin without a tail.
    static std::shared_ptr<Engine::Mesh> Tail(const SkinRecipe& skin);
    static std::shared_ptr<Engine::Mesh> Part(const PartRecipe& part, std::string name);

    // One solid appended to the mesh (mirrored: x -> -x).
    static void AppendPrimitive(Engine::Mesh& mesh, const MeshPrimitive& primitive, bool mirrored = false);
    // The solids a tail shape is made of, in the recipe frame (the tail hangs towards -y).
    static std::vector<MeshPrimitive> TailSolids(const SkinRecipe& skin);
    // The head's semi-axes for its shape, in the recipe frame.
    static Engine::Vector3 HeadRadii(EHeadShape shape);
    static constexpr Engine::Vector3 BodyRadii{0.5f, 0.5f, 0.42f};
    // A skin's surface colour at a direction from the centre of a head or segment (recipe frame).
    static Engine::Color SkinColour(const SkinRecipe& skin, Engine::Vector3 direction);
    // Recipe frame (z up) to mesh frame (z towards the viewer negative).
    static Engine::Vector3 ToMesh(Engine::Vector3 recipe) { return {recipe.x, recipe.y, -recipe.z}; }
};

} // namespace Nemora
