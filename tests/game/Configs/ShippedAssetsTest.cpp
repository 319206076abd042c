// Loads every configuration, name, recipe and language file the game ships and checks what the rest
// of the game relies on them for.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Render/Sprite.h"
#include "framework/General/Locale/LocaleData.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/Tasks/TaskConfigSO.h"
#include "framework/General/TrophyRoad/TrophyRoadConfig.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "game/Configs/Configs.h"
#include "game/Configs/CosmeticRecipes.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/Configs/HotDealsSettingsJson.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/RandomNames.h"
#include "game/General/Constants/Constants.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using namespace Nemora;

class ShippedAssetsTest : public NemoraTest::ConfigTest
{
};

TEST_F(ShippedAssetsTest, EveryFileLoadsWithoutASingleComplaint)
{
    Configs* c = Holder();
    ASSERT_TRUE(c);
    // The name itself is thrown away. The call is made because drawing one reads the nickname
    // table, whose complaints would then show in the log.
    RandomNames::GetName();
    world->GetService<Engine::Assets>().Load<CosmeticRecipes>(ConfigAssets::CosmeticRecipesAddress);
    EXPECT_TRUE(world->GetService<Engine::Assets>().Load<Corvant::LootBoxConfigSO>(
        ConfigAssets::LootBoxConfigAddress));
    // Comes last, as every load above may add to the log. Printing the texts makes a failure name
    // the file at fault.
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(ShippedAssetsTest, GeneralTuningKeepsItsDesignValuesAndSafeRewards)
{
    // Holder() gives the loaded configuration that the tests below read from as well.
    const GeneralConfigSO& g = *Holder()->GeneralConfig;
    // A minute a goal: the first goal's 2000 points are within reach of a player who keeps eating.
    EXPECT_EQ(g.BaseTime, 60);
    EXPECT_EQ(g.BasePoints, 1000);
    EXPECT_EQ(g.SizeCoeff, 2.0f);
    ASSERT_FALSE(g.AvailableBoosts.empty());
    for (const std::string& boost : g.AvailableBoosts)
    {
        // A reward is granted by its identifier, so one that maps to no implementation would be a
        // reward without an effect.
        EXPECT_TRUE(Constants::GetBoostImplUID(boost)) << boost;
        EXPECT_NE(boost, Constants::Boosts::FREEZE) << "a goal reward must not freeze its owner";
    }
    // Stops the test here if there is no price, since the lines below dereference it.
    ASSERT_TRUE(g.PowerupPrice);
    EXPECT_EQ(g.PowerupPrice->Type, std::optional<std::string>("Resource"));
    EXPECT_EQ(g.PowerupPrice->UID, std::optional<std::string>("SOFT"));
    EXPECT_GT(g.PowerupPrice->Amount, 0);
    EXPECT_LE(g.PowerupPrice->Amount, 250) << "affordable from the starting soft currency";
}

TEST_F(ShippedAssetsTest, ArenaIsSquareLivelyAndGrowsAsDesigned)
{
    const PlaygroundConfigSO& p = *Holder()->PlayConfig;
    EXPECT_EQ(p.ArenaSize.x, p.ArenaSize.y);
    EXPECT_GE(p.WormCount, 8);
    EXPECT_LE(p.WormCount, 16);
    EXPECT_FALSE(p.AvailableBGs.empty());
    EXPECT_LE(p.InitialRoomScoreRange.x, p.InitialRoomScoreRange.y);
    EXPECT_LE(p.NewAIRespawnScoreRange.x, p.NewAIRespawnScoreRange.y);
    const WormPointsSO& w = *p.WormPointsConfig;
    // Compares each score with the one 25 points on, from 0 up to 200000. Equal neighbours are
    // allowed, because a length is a whole number and stays the same over many steps, and a curve
    // may level off at its end.
    for (int score = 0; score < 200000; score += 25)
    {
        EXPECT_LE(w.GetLength(score), w.GetLength(score + 25)) << score;
        EXPECT_LE(w.GetScale(score), w.GetScale(score + 25)) << score;
        EXPECT_GE(w.GetRotationSpeed(score), w.GetRotationSpeed(score + 25)) << score;
        EXPECT_LE(w.GetCamFOV(score), w.GetCamFOV(score + 25)) << score;
        EXPECT_GE(w.GetCamFOV(score), 20.0f) << score;
        EXPECT_LE(w.GetCamFOV(score), 90.0f) << score;
    }
    // Small and nimble at first, long, broad and slower to turn when big, with a wider view.
    EXPECT_LT(w.GetScale(0) * 2.0f, w.GetScale(100000));
    // The loop above would also accept curves that never change, so these lines demand real
    // growth: over 10 times the length, for example, between a score of 0 and 100000.
    EXPECT_LT(w.GetLength(0) * 10, w.GetLength(100000));
    EXPECT_GT(w.GetRotationSpeed(0), 2.0f * w.GetRotationSpeed(100000));
    EXPECT_LT(w.GetCamFOV(0) + 30.0f, w.GetCamFOV(100000));
}

TEST_F(ShippedAssetsTest, EveryEffectRowTheGameAppliesIsThereAndPositive)
{
    const EffectsConfigSO& e = *Holder()->AllEffects;
    for (const std::string& uid : EffectsConfigSO::RequiredUIDs())
    {
        // The list of required identifiers comes from EffectsConfigSO itself, so a new one added
        // there is checked here without a change to this test.
        const auto row = e.Get(uid);
        ASSERT_TRUE(row) << uid;
        EXPECT_GT(row->Duration, 0.0f) << uid;
        // A multiplier takes its factor from FVals[0], so the list must hold something. The ASSERT
        // guards the index on the line after it, and a factor of 0 would wipe out whatever it
        // multiplies.
        if (EffectsConfigSO::IsMultiplier(row->ImplUID))
        {
            ASSERT_FALSE(row->FVals.empty()) << uid;
            EXPECT_GT(row->FVals[0], 0.0f) << uid;
        }
        // Not every effect is a boost, so this applies only where the lookup finds something. The
        // implementation is then named in two places, the row and the constants, and the two must
        // agree.
        if (const auto impl = Constants::GetBoostImplUID(uid))
        {
            EXPECT_EQ(row->ImplUID, *impl) << uid;
        }
    }
    EXPECT_EQ(e.Get("SpeedUpButton")->ImplUID, "SPEED_MF");
    EXPECT_TRUE(e.Get("Invulnerability")->bUnique);
    // Being positive isn't enough here: a factor of 0.5 would pass the loop above and slow the
    // worm down.
    EXPECT_GT(e.Get("SpeedUp")->FVals[0], 1.0f);
}

TEST_F(ShippedAssetsTest, HotDealsSellOnlyUsefulPowerUps)
{
    // Uses the constant, so the test follows if the name of the deal box changes.
    const Corvant::BoxData* box = Holder()->HotDealsSettings->Get(HotDealsSettingsJson::DealBox);
    ASSERT_TRUE(box);
    std::int64_t total = 0;
    for (const Corvant::GachaItem& entry : box->RewardsList)
    {
        // The item and its UID are optional, so each is asserted before it is dereferenced.
        ASSERT_TRUE(entry.Item);
        EXPECT_EQ(entry.Item->Type, std::optional<std::string>("Powerup"));
        ASSERT_TRUE(entry.Item->UID);
        EXPECT_TRUE(Constants::GetBoostImplUID(*entry.Item->UID)) << *entry.Item->UID;
        EXPECT_NE(*entry.Item->UID, Constants::Boosts::FREEZE);
        EXPECT_GE(entry.Item->Amount, 1);
        EXPECT_GE(entry.Item->MaxAmount, entry.Item->Amount);
        EXPECT_GT(entry.Weight, 0);
        total += entry.Weight;
    }
    // The sum starts at 0, so this line also fails for an empty list, for which the loop checks
    // nothing.
    EXPECT_GT(total, 0);
}

// The slots the lobby's shop and the reminders read: the supply boxes "SUPPLY_SHOP" and "SUPPLY_1"
// in the template, "CommonBox" in the catalogue; every box complete, authored as NONE, and rolled
// from a box of the configuration's own reward table that grants what an inventory holds.
TEST_F(ShippedAssetsTest, LootBoxesAreCompleteAndRollKnownRewards)
{
    const auto config = world->GetService<Engine::Assets>().Load<Corvant::LootBoxConfigSO>(
        ConfigAssets::LootBoxConfigAddress);
    ASSERT_TRUE(config);
    std::set<std::string> templated;
    for (const auto& slot : config->StoreSettings.Slots)
        if (slot && slot->UID)
        {
            // A set keeps each identifier once and ignores order, so the comparison below is about
            // which boxes the slots name and not about how many slots name them. Slots without an
            // identifier are passed over.
            templated.insert(*slot->UID);
            EXPECT_TRUE(config->GetBox(*slot->UID)) << *slot->UID;
        }
    EXPECT_EQ(templated, (std::set<std::string>{"SUPPLY_SHOP", "SUPPLY_1"}));
    EXPECT_GE(config->StoreSettings.SimultaneousOpeningBoxesCount, 1);
    ASSERT_TRUE(config->GetBox("CommonBox"));
    // The two kinds must stay apart: the catalogue box isn't a supply box, while the one opened
    // for an advertisement is.
    EXPECT_FALSE(config->GetBox("CommonBox")->IsSupply());
    EXPECT_TRUE(config->GetBox(Constants::Ads::AdsLootBoxShop)->IsSupply());
    ASSERT_TRUE(config->GACHAData);
    for (const Corvant::FLootBox& box : config->LootBoxes)
    {
        // Used to label failures, so a box without an identifier can still be reported without
        // dereferencing an empty optional.
        const std::string uid = box.UID.value_or("");
        EXPECT_EQ(box.State, Corvant::FLootBox::EState::NONE) << uid;
        // A box that already carried a state or a time would start out as if a player had begun to
        // open it.
        EXPECT_TRUE(box.TimeLabel.IsZero()) << uid;
        ASSERT_TRUE(box.OpenConditions) << uid;
        EXPECT_GT(box.OpenConditions->MaxAmount, 0) << uid;
        EXPECT_GE(box.RewardAmount, 1) << uid;
        // Ties the box to the reward table: the name it gives must exist there, or opening it
        // would have nothing to roll from.
        const Corvant::BoxData* rolled = config->GACHAData->Get(box.GACHAuid.value_or(""));
        ASSERT_TRUE(rolled) << uid;
        for (const Corvant::GachaItem& entry : rolled->RewardsList)
        {
            ASSERT_TRUE(entry.Item) << uid;
            const bool bSoft = entry.Item->Type == std::optional<std::string>(Constants::Inv::ResType) &&
                               entry.Item->UID == std::optional<std::string>(Constants::Inv::Soft);
            // The order of the conditions matters, because the UID must be known to exist before
            // it is dereferenced. FREEZE is left out even though it has an implementation, as it
            // isn't a reward.
            const bool bBoost = entry.Item->Type == std::optional<std::string>(Constants::Inv::Powerup) &&
                                entry.Item->UID && Constants::GetBoostImplUID(*entry.Item->UID) &&
                                *entry.Item->UID != Constants::Boosts::FREEZE;
            EXPECT_TRUE(bSoft || bBoost) << uid << ": " << entry.Item->ToString();
            EXPECT_GT(entry.Weight, 0) << uid;
            // Equal amounts are allowed here, which describes a reward of fixed size.
            EXPECT_LE(entry.Item->Amount, entry.Item->MaxAmount) << uid;
        }
    }
}

// The sample daily tasks: every prototype complete with a bounded target and reward that an
// inventory holds, a multiplier for every difficulty, a first pack and a blueprint that only draw
// what exists, and a reward road that climbs.
TEST_F(ShippedAssetsTest, DailyTasksAreCompleteAndTheirRoadClimbs)
{
    const auto config =
        world->GetService<Engine::Assets>().Load<Corvant::TaskConfigSO>(ConfigAssets::TaskConfigAddress);
    ASSERT_TRUE(config);
    ASSERT_FALSE(config->AllTasks.empty());
    for (const Corvant::FTask& task : config->AllTasks)
    {
        const std::string uid = task.UID.value_or("");
        EXPECT_TRUE(task.Valid()) << uid;
        EXPECT_FALSE(task.ImplUID.value_or("").empty()) << uid;
        ASSERT_TRUE(task.Reward) << uid;
        // Strict, because the maximum itself is never drawn: 5 with a maximum of 6 passes, while 5
        // with a maximum of 5 would leave nothing to draw. The reward on the next check follows
        // the same rule.
        EXPECT_LT(task.Progress->Amount, task.Progress->MaxAmount)
            << uid << ": the target is drawn below the maximum";
        EXPECT_LT(task.Reward->Amount, task.Reward->MaxAmount) << uid;
        EXPECT_GE(task.Progress->Amount, 1) << uid;
        // One of the two kinds must fit, soft currency or a boost with an implementation; a type
        // with the wrong UID fits neither.
        const bool bSoft = task.Reward->Type == std::optional<std::string>(Constants::Inv::ResType) &&
                           task.Reward->UID == std::optional<std::string>(Constants::Inv::Soft);
        const bool bBoost = task.Reward->Type == std::optional<std::string>(Constants::Inv::Powerup) &&
                            task.Reward->UID && Constants::GetBoostImplUID(*task.Reward->UID);
        EXPECT_TRUE(bSoft || bBoost) << uid;
    }
    EXPECT_EQ(config->DifficultyMultipliers.size(), 4u);
    for (const std::string& uid : config->FirstTasksPack)
    {
        // A name in the first pack that matches no task stops the test before the next line
        // dereferences the result.
        ASSERT_TRUE(config->Get(uid)) << uid;
        EXPECT_NE(config->Get(uid)->State, Corvant::FTask::EState::DISABLED) << uid;
    }
    EXPECT_FALSE(config->TasksDifficultiesBlueprint.empty());
    // Runs the generator on the shipped data, which shows that the blueprint can be filled from
    // the tasks there are, something the checks on single tasks can't tell.
    EXPECT_TRUE(config->GenerateNewTasks());
    ASSERT_TRUE(config->RewardRoadConfig);
    EXPECT_FALSE(config->RewardRoadConfig->Key.empty());
    const auto& levels = config->RewardRoadConfig->Levels;
    // With fewer than two levels the loop below would compare nothing and pass.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels.front().Required, 0);
    // Starts at 1, since each level is compared with the one before. Level 0 needs 0 points and
    // isn't asked for a reward.
    for (std::size_t i = 1; i < levels.size(); ++i)
    {
        EXPECT_GT(levels[i].Required, levels[i - 1].Required) << i;
        EXPECT_TRUE(levels[i].Reward) << i;
    }
}

// The sample trophy road: a key, a reward an inventory holds for every level past the first, and a
// requirement that starts at 0 and climbs faster level by level.
TEST_F(ShippedAssetsTest, TheTrophyRoadClimbsAndRewardsEveryLevel)
{
    const auto config = world->GetService<Engine::Assets>().Load<Corvant::TrophyRoadConfig>(
        ConfigAssets::TrophyRoadConfigAddress);
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->SaveKey.empty());
    ASSERT_TRUE(config->Rewards);
    // The bounds hold the start of a level in x and its end in y, so the first level must begin at
    // 0 points.
    EXPECT_EQ(config->GetLevelBounds(0).x, 0);
    // Starting at 0 makes the first level need a positive width as well.
    int lastStep = 0;
    // Stops one short of the number of rewards, because each pass reads the reward of the next
    // level. The cast keeps the comparison between signed numbers.
    for (int level = 0; level + 1 < static_cast<int>(config->Rewards->size()); ++level)
    {
        const glm::ivec2 bounds = config->GetLevelBounds(level);
        // Compares the widths of the levels and not just their ends: widths of 100 and 150 pass,
        // while 100 and 100 fail although the total still rises.
        EXPECT_GT(bounds.y - bounds.x, lastStep) << level;
        lastStep = bounds.y - bounds.x;
        const Corvant::Item* reward = config->GetRewardForLevel(level + 1);
        ASSERT_TRUE(reward) << level + 1;
        EXPECT_GT(reward->Amount, 0) << level + 1;
        EXPECT_TRUE(reward->UID == std::optional<std::string>(Constants::Inv::Soft) ||
                    (reward->UID && Constants::GetBoostImplUID(*reward->UID)))
            << level + 1;
    }
}

TEST_F(ShippedAssetsTest, EveryCatalogueItemHasArtAndAnIcon)
{
    Configs* c = Holder();
    const Pawn3dSkinsSO& art = *c->PawnSkins;
    // Holds one text for each skin seen so far, built from its colours, so that a repeated look
    // can be found.
    std::set<std::string> looks;
    for (const Corvant::Item& skin : *Configs::GetAllSkins())
    {
        const std::string uid = *skin.UID;
        const auto head = art.GetHead(uid);
        const auto body = art.GetBody(uid);
        // Both pieces are dereferenced from here on, so a skin that lacks one ends the test with
        // its identifier in the message.
        ASSERT_TRUE(head && body) << "skin " << uid;
        EXPECT_TRUE(head->IsValid() && body->IsValid()) << uid;
        EXPECT_GT(body->TriangleCount(), 100u) << uid;
        // One colour for each vertex, which the colouring below relies on.
        EXPECT_EQ(body->colors.size(), body->positions.size()) << uid;
        // Distinct looks: no two skins share their body's colouring.
        std::string look;
        // Samples the vertices 0, 7, 14 and so on, which keeps the text short. A difference that
        // falls only on the vertices in between doesn't count as a distinct look.
        for (std::size_t i = 0; i < body->colors.size(); i += 7)
        {
            // Compares in 8 bits a channel, so colours that differ by less than one such step
            // count as the same. Pure red adds "ff0000"; alpha plays no part.
            const auto b = Engine::Colors::ToColor32(body->colors[i]);
            look += fmt::format("{:02x}{:02x}{:02x}", b.r, b.g, b.b);
        }
        // The insertion reports false if the text is already in the set, which means an earlier
        // skin has the same look.
        EXPECT_TRUE(looks.insert(look).second) << "skin " << uid << " looks like another";
        // A skin may come without a tail, but one that it has must be usable.
        if (const auto tail = art.GetTail(uid))
        {
            EXPECT_TRUE(tail->IsValid()) << uid;
        }
    }
    for (const Corvant::Item& hat : *Configs::GetAllHats())
        EXPECT_TRUE(art.GetHat(*hat.UID) && art.GetHat(*hat.UID)->IsValid()) << "hat " << *hat.UID;
    for (const Corvant::Item& hands : *Configs::GetAllHands())
        EXPECT_TRUE(art.GetHands(*hands.UID) && art.GetHands(*hands.UID)->IsValid())
            << "hands " << *hands.UID;
    // GetFace answers an unknown identifier with the first face, so a non-null result proves
    // nothing. The name is compared for that reason, and the set counts how many different
    // textures came back.
    std::set<const Engine::Texture*> faces;
    for (const Corvant::Item& face : *Configs::GetAllFaces())
    {
        const auto texture = art.GetFace(*face.UID);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Name(), "T_Face_" + *face.UID);
        faces.insert(texture.get());
    }
    EXPECT_EQ(faces.size(), 8u);

    // The lists are walked through pointers, so none of them is copied.
    for (const auto* list :
         {Configs::GetAllSkins(), Configs::GetAllFaces(), Configs::GetAllHats(), Configs::GetAllHands()})
        for (const Corvant::Item& item : *list)
        {
            const auto icon = world->GetService<Engine::Assets>().Load<Engine::Sprite>(
                ConfigAssets::CosmeticIconAddress(*item.Type, *item.UID));
            ASSERT_TRUE(icon) << *item.Type << " " << *item.UID;
            // The icon test further down takes the pixel at 64 as the middle, which depends on
            // this width.
            EXPECT_EQ(icon->texture->Width(), 128);
        }
    for (const char* boost : Constants::Boosts::All)
        EXPECT_TRUE(world->GetService<Engine::Assets>().Load<Engine::Sprite>(
            ConfigAssets::BoostIconAddress(*Constants::GetBoostImplUID(boost))))
            << boost;
    // Comes at the end, so that it covers the art and icon loads of the whole test.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The reward fly effect asks for a power-up reward's picture by its item: every boost a goal or a
// box can grant answers with its own icon, the one its slot in the boosts bar shows.
TEST_F(ShippedAssetsTest, EveryPowerUpRewardFliesWithItsBoostsIcon)
{
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    for (const char* boost : Constants::Boosts::All)
    {
        // Goes through the address the fly effect builds from an item, not one put together here,
        // so a change in that scheme is noticed.
        const auto reward = assets.Load<Engine::Sprite>(
            Corvant::UIResVFXBunch::IconAddress(Corvant::Item(Constants::Inv::Powerup, boost, 1, 0)));
        ASSERT_TRUE(reward) << boost;
        // Compares the two loaded results and not merely that both exist, so an icon filed under
        // the wrong boost fails.
        EXPECT_EQ(reward, assets.Load<Engine::Sprite>(ConfigAssets::BoostIconAddress(*Constants::GetBoostImplUID(boost))))
            << boost;
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(ShippedAssetsTest, IconsArePaintedWithPixelsWhenAsked)
{
    // Starts from a fresh set of assets, so nothing registered or loaded earlier without pixels
    // can answer the request below. The root and the registration are lost with the old one and
    // have to be set again before the first load.
    world->GetService<Engine::Assets>() = Engine::Assets();
    world->GetService<Engine::Assets>().SetRoot(NemoraTest::SourceAssets());
    RegisterConfigAssets(world->GetService<Engine::Assets>(), ConfigArtOptions{true});
    const auto icon = world->GetService<Engine::Assets>().Load<Engine::Sprite>(ConfigAssets::CosmeticIconAddress("Hat", "3"));
    ASSERT_TRUE(icon && icon->texture->HasPixels());
    // Transparent corners, painted middle.
    const Engine::Image& image = icon->texture->GetImage();
    EXPECT_EQ(image.GetPixel(0, 0).a, 0);
    // Alpha runs up to 255, so more than 200 means that the middle is nearly opaque while soft
    // shading is still allowed.
    EXPECT_GT(image.GetPixel(64, 64).a, 200);
}

TEST_F(ShippedAssetsTest, NicknamesHaveTheDesignedShape)
{
    const auto table = RandomNames::Table();
    const std::vector<std::string>& names = table->Names;
    ASSERT_EQ(names.size(), RandomNames::ExpectedCount);
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    int underscores = 0, hyphens = 0, signs = 0, typical = 0;
    for (const std::string& n : names)
    {
        EXPECT_TRUE(RandomNames::IsValidName(n)) << n;
        // Each comparison adds 1 if it holds and 0 if not, so every counter ends as a number of
        // names. A name with both an underscore and a hyphen counts in both.
        underscores += n.find('_') != std::string::npos;
        hyphens += n.find('-') != std::string::npos;
        // The curly apostrophe takes three bytes in UTF-8 and is searched for as one sequence.
        // Inside find_first_of each byte would count as a match by itself.
        signs += n.find_first_of("%.@") != std::string::npos || n.find("\xE2\x80\x99") != std::string::npos;
        // The size is in bytes, so a name with a curly apostrophe counts as two longer than it
        // looks.
        typical += n.size() >= 8 && n.size() <= 13;
    }
    // Allows 240 to 280 names, so the table can be edited a little without breaking the test.
    EXPECT_NEAR(underscores, 260, 20);
    EXPECT_GE(hyphens, 3);
    EXPECT_LE(hyphens, 20);
    EXPECT_GE(signs, 3);
    EXPECT_LE(signs, 12);
    // Means more than half: of 469 names at least 235 must fit, as 234 doubled is 468.
    EXPECT_GT(typical * 2, static_cast<int>(names.size())) << "most are 8 to 13 characters";
}

// A rival's name beside the player's on the leaderboard must never pass for the player's own
// default name ("Player") or for "AI": compared without case, digits read as the letters they
// look like, and other signs left out.
TEST_F(ShippedAssetsTest, NoNicknameReadsAsThePlayersDefaultNameOrAsAI)
{
    // Reduces a name to how it reads at a glance. "P1ayer" becomes "player" and "A_I" becomes
    // "ai", while digits other than 0 and 1 are dropped.
    const auto reading = [](const std::string& name) {
        std::string letters;
        for (const char ch : name)
        {
            // The cast is needed because tolower is undefined for negative values, and the bytes
            // of a curly apostrophe are negative where char is signed.
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (c == '1' || c == '|')
                letters += 'l';
            else if (c == '0')
                letters += 'o';
            else if (c >= 'a' && c <= 'z')
                letters += c;
        }
        return letters;
    };
    const auto table = RandomNames::Table();
    std::vector<std::string> names = table->Names;
    // The built-in names stand in when the table can't be read, so they must obey the same rule.
    names.insert(names.end(), RandomNames::BuiltIn().begin(), RandomNames::BuiltIn().end());
    for (const std::string& n : names)
    {
        const std::string r = reading(n);
        // Searches anywhere in the reading, so "xP1ayer7" is caught as well.
        EXPECT_EQ(r.find("player"), std::string::npos) << n;
        // Compares the whole reading, since "ai" inside a longer name such as "Snail" is harmless.
        // "al" covers "A1" and "Al", where a small l looks like a capital I, and "a" covers names
        // such as "A7".
        EXPECT_TRUE(r != "ai" && r != "al" && r != "a") << n;
    }
}

// ---- language files

std::map<std::string, std::string> ReadLanguage(const std::string& code)
{
    // Reads one language file into a map from identifier to text. The checks are EXPECTs because a
    // googletest ASSERT can't be used in a function that returns a value, so a failure is recorded
    // and reading goes on with whatever there is.
    const auto text =
        Engine::ReadTextFile(NemoraTest::SourceAssets() / "Locale" / ("Locale_" + code + ".json"));
    EXPECT_TRUE(text) << code;
    const auto json = Engine::ParseOrderedJson(text ? *text : "", code);
    EXPECT_TRUE(json) << code;
    Corvant::LocaleData data;
    std::string error;
    // FromJson runs only if the parse succeeded, and fills the data or the error text shown in the
    // message.
    EXPECT_TRUE(json && Corvant::FromJson(*json, data, error)) << error;
    EXPECT_EQ(data.LanguageCode, code);
    std::map<std::string, std::string> texts;
    for (const auto& entry : data.Data)
    {
        EXPECT_TRUE(entry) << code;
        // The EXPECT above doesn't stop the loop, so a null entry has to be skipped before it is
        // dereferenced.
        if (!entry)
            continue;
        // A second entry with the same identifier isn't inserted: the first text stays and the
        // repeat is reported.
        EXPECT_TRUE(texts.emplace(entry->SID, entry->LString).second)
            << code << ": " << entry->SID << " twice";
    }
    return texts;
}

// "{0}"-style placeholders only, every brace closed.
bool BalancedFormat(const std::string& text)
{
    // Static, so the expression is compiled once and not for each text checked.
    static const std::regex placeholders(R"(\{[0-9]+\})");
    const std::string stripped = std::regex_replace(text, placeholders, "");
    // Whatever brace is left didn't belong to a numbered placeholder. "{0} of {1}" leaves none,
    // while "{name}", "{0" and a doubled "{{" all fail.
    return stripped.find_first_of("{}") == std::string::npos;
}

TEST_F(ShippedAssetsTest, BothLanguagesHoldTheSameIdentifiersAndEveryTextTheGameAsksFor)
{
    const auto en = ReadLanguage("en");
    const auto ru = ReadLanguage("ru");
    std::set<std::string> enKeys, ruKeys;
    for (const auto& [k, v] : en)
        enKeys.insert(k);
    for (const auto& [k, v] : ru)
        ruKeys.insert(k);
    // Equality works in both directions, so a text added to one language alone fails whichever one
    // it is.
    EXPECT_EQ(enKeys, ruKeys);

    std::vector<std::string> required = {"SID_NO_ADS",
                                         "SID_TIME_FORMAT",
                                         "SID_COLLECT_POINTS_IN_TIME",
                                         "SID_RESULT",
                                         "SID_TASK_COMPLETE_TITLE",
                                         "SID_TASK_FAILED_TITLE",
                                         "SID_DOUBLE",
                                         "SID_GET",
                                         "SID_OPEN_BOX_NOW_DESC",
                                         "SID_NOTIF_CHEST_T",
                                         "SID_NOTIF_CHEST_D",
                                         "SID_NOTIF_CHEST_ANY_T",
                                         "SID_NOTIF_CHEST_ANY_D",
                                         "SID_SUPPLY_1",
                                         "SID_CommonBox",
                                         "SID_SUPPLY_SHOP"};
    // Builds ten more names, from SID_NOTIF_DAY1_T to SID_NOTIF_8HOURS_D, a title and a
    // description for each reminder.
    for (const char* n : {"DAY1", "DAY2", "DAY3", "DAY7", "8HOURS"})
        for (const char* part : {"_T", "_D"})
            required.push_back(std::string("SID_NOTIF_") + n + part);
    // Taken from the list of boosts, so a new boost without a name and description in both
    // languages fails here.
    for (const char* boost : Constants::Boosts::All)
    {
        required.push_back(std::string("SID_POWERUP_") + boost);
        required.push_back(std::string("SID_POWERUP_") + boost + "_DESC");
    }
    for (const std::string& sid : required)
    {
        // The count comes first because at() throws for a missing key, which would end the test
        // without naming the others.
        EXPECT_TRUE(en.count(sid) && !en.at(sid).empty()) << sid << " (en)";
        EXPECT_TRUE(ru.count(sid) && !ru.at(sid).empty()) << sid << " (ru)";
    }

    for (const auto* texts : {&en, &ru})
        for (const auto& [sid, text] : *texts)
        {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for the prefix.
            EXPECT_EQ(sid.rfind("SID_", 0), 0u) << sid;
            EXPECT_EQ(sid.find_first_of(" \t"), std::string::npos) << sid;
            EXPECT_TRUE(BalancedFormat(text)) << sid << ": " << text;
        }
    // The same placeholders in both languages, so a formatted text never loses its number.
    for (const auto& [sid, text] : en)
    {
        // A key missing from the other language has been reported by the set comparison above, and
        // at() would throw for it.
        if (!ru.count(sid))
            continue;
        // Checks whether each placeholder occurs in both texts or in neither; its position and
        // number of uses may differ between languages.
        for (const char* p : {"{0}", "{1}"})
            EXPECT_EQ(text.find(p) == std::string::npos, ru.at(sid).find(p) == std::string::npos)
                << sid << " " << p;
    }
    // These three texts take a number, so having the same placeholders isn't enough: both
    // languages could lack it.
    EXPECT_NE(en.at("SID_COLLECT_POINTS_IN_TIME").find("{0}"), std::string::npos);
    EXPECT_NE(en.at("SID_OPEN_BOX_NOW_DESC").find("{0}"), std::string::npos);
    EXPECT_NE(en.at("SID_NOTIF_CHEST_T").find("{0}"), std::string::npos);
    for (const auto* texts : {&en, &ru})
    {
        const std::string& format = texts->at("SID_TIME_FORMAT");
        // Three commas split the format into four parts, so a translation must neither drop one
        // nor add a comma of its own.
        EXPECT_EQ(std::count(format.begin(), format.end(), ','), 3) << format;
    }
}

} // namespace
