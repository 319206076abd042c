#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "framework/General/Items/Item.h"
#include "framework/Utils/FrameworkSettings.h"
#include "framework/Utils/Utils.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::Utils;

namespace
{
class UtilsTest : public EngineTest::WorldTest
{
};

// An empty component that serves as the search target in one test and as the object that runs
// coroutines in others.
struct Marker : Engine::Component
{
};
} // namespace

TEST_F(UtilsTest, RangesAndRemapping)
{
    // Both ends belong to the range.
    EXPECT_TRUE(Utils::InRange(3, 3, 5));
    EXPECT_TRUE(Utils::InRange(5, 3, 5));
    EXPECT_FALSE(Utils::InRange(6, 3, 5));
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 100, 200), 150);
    // 20 is twice the source span, so the result is 100 + 2 * 100 = 300. The clamped overload
    // below stops at 200.
    EXPECT_FLOAT_EQ(Utils::Remap(20, 0, 10, 100, 200), 300); // not clamped
    EXPECT_FLOAT_EQ(Utils::Remap(20, {0, 10}, {100, 200}, true), 200);
    EXPECT_FLOAT_EQ(Utils::Remap(-5, {0, 10}, {100, 200}, true), 100);
    // Without clamping, -5 lies half a span below the start: 100 - 0.5 * 100 = 50.
    EXPECT_FLOAT_EQ(Utils::Remap(-5, {0, 10}, {100, 200}, false), 50);
}

TEST_F(UtilsTest, XorOfSixteenBitCharactersRestoresTheText)
{
    // The text ends in half of a surrogate pair, which is not valid UTF-16 by itself. It must
    // survive because the cipher works on single 16-bit units and never on whole characters.
    const std::u16string text = u"Worm \u0416 \xD83D";
    const auto once = Utils::XorEncryption(text, 0x1234ABCD);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->size(), text.size());
    EXPECT_NE(*once, text);
    // XOR with the same key undoes itself, so one function both scrambles and restores.
    EXPECT_EQ(*Utils::XorEncryption(once, 0x1234ABCD), text);
    // The key 0x10003 acts as 3, turning 0x41 into 0x42.
    EXPECT_EQ((*Utils::XorEncryption(u"A", 0x10000 | 3))[0], u'A' ^ 3); // low 16 bits only
    // Empty text gives no value, the same as missing text, so callers must test the result before
    // using it.
    EXPECT_FALSE(Utils::XorEncryption(std::u16string(), 5));
    EXPECT_FALSE(Utils::XorEncryption(std::nullopt, 5));
}

TEST_F(UtilsTest, ListToStringSkipsMissingElements)
{
    EXPECT_EQ(Utils::ListToString(std::vector<int>{}), "");
    // Each element is followed by a tab, including the last, which is why a tab stands before the
    // closing bracket.
    EXPECT_EQ(Utils::ListToString(std::vector<int>{1, 2}), "( 1\t2\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<std::optional<int>>{1, std::nullopt, 3}), "( 1\t3\t )");
    const Corvant::Item item("Hat", "2", 1, 0);
    // Null pointers are skipped like empty optionals, and the others print the item they point to,
    // not an address.
    EXPECT_EQ(Utils::ListToString(std::vector<const Corvant::Item*>{nullptr, &item}),
              "( Item: Hat/2 [1/0]\t )");
}

TEST_F(UtilsTest, FindAllComponentsIsDepthFirstFromTheObjectItself)
{
    Engine::GameObject* root = world->CreateGameObject("Root");
    Engine::GameObject* a = world->CreateGameObject("A", &root->transform());
    Engine::GameObject* a1 = world->CreateGameObject("A1", &a->transform());
    Engine::GameObject* b = world->CreateGameObject("B", &root->transform());
    Marker* m0 = root->AddComponent<Marker>();
    root->AddComponent<Marker>(); // only the first per object
    Marker* m1 = a1->AddComponent<Marker>();
    Marker* m2 = b->AddComponent<Marker>();
    std::vector<Marker*> found;
    Utils::FindAllComponents(&root->transform(), &found);
    // A has no Marker, yet the search still goes down to A1 before moving on to its sibling B.
    EXPECT_EQ(found, (std::vector<Marker*>{m0, m1, m2}));
    Utils::FindAllComponents<Marker>(nullptr, &found);
    // The type has to be spelled out because a null list gives the compiler nothing to deduce it
    // from. A null start or a null list does nothing, so the earlier results stay.
    Utils::FindAllComponents<Marker>(&root->transform(), nullptr);
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(UtilsTest, WhitespaceRemovalKeepsMissingAndEmptyAsTheyAre)
{
    // A missing text stays missing, while an empty one comes back as an empty text and not as no
    // value.
    EXPECT_FALSE(Utils::RemoveAllWhitespacesAndNewLines(std::nullopt));
    EXPECT_EQ(Utils::RemoveAllWhitespacesAndNewLines(std::string()), std::string());
    EXPECT_EQ(Utils::RemoveAllWhitespacesAndNewLines(std::string("S ID\n_X")), std::string("SID_X"));
}

TEST_F(UtilsTest, ConfigurationHolderIsLoadedUnderTheParent)
{
    world->GetService<Engine::Assets>().RegisterPrefab(Utils::ConfigPrefabAddress, "Configs", [](Engine::GameObject&) {});
    Engine::GameObject* parent = world->CreateGameObject("Holder");
    Marker* runner = parent->AddComponent<Marker>();
    Engine::RoutineHandle h =
        runner->StartCoroutine(Utils::LoadConfigPrefab(Engine::Ref<Engine::GameObject>(parent)));
    EXPECT_EQ(parent->transform().ChildCount(), 0u);
    Tick(3);
    ASSERT_EQ(parent->transform().ChildCount(), 1u);
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject().Name(), "Configs");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The same routine as above, but with no prefab registered at the address: it must log the failure
// and leave the parent without children.
TEST_F(UtilsTest, MissingConfigurationHolderIsLogged)
{
    Engine::GameObject* parent = world->CreateGameObject("Holder");
    Marker* runner = parent->AddComponent<Marker>();
    Engine::RoutineHandle h =
        runner->StartCoroutine(Utils::LoadConfigPrefab(Engine::Ref<Engine::GameObject>(parent)));
    Tick(3);
    EXPECT_TRUE(log.Contains("Unable to load Confgis!"));
    EXPECT_EQ(parent->transform().ChildCount(), 0u);
}

namespace
{
class UtilsLinksTest : public EngineTest::WorldTest
{
};
} // namespace

TEST_F(UtilsLinksTest, FixedPagesComeFromTheSettingsAndOpenThroughThePlatform)
{
    Corvant::FrameworkSettings s;
    s.TermsAndPrivacyUrl = "https://example.invalid/privacy";
    s.SocialUrl = "https://example.invalid/social";
    s.StoreDetailsPrefix = "https://example.invalid/store/details";
    // Installed before the calls below, which take their addresses from the settings.
    Corvant::FrameworkSettings::Install(s);
    Corvant::Utils::OpenTermsAndPrivacyUrl();
    // Opens whatever SocialUrl holds, in spite of the narrower method name.
    Corvant::Utils::OpenInstagramUrl();
    Corvant::Utils::OpenGameStoreUrl();
    // The address goes out unchanged, fragment included, and the second argument does not appear
    // in it.
    Corvant::Utils::OpenURL("https://example.invalid/privacy#terms", "Terms");
    const auto& opened = world->GetService<Engine::Application>().OpenedURLs();
    // The order matters, since the service records the addresses in the order they were opened.
    // The store address is the configured prefix with the application identifier appended as its
    // id parameter.
    const std::vector<std::string> expected = {"https://example.invalid/privacy", "https://example.invalid/social",
                                               std::string("https://example.invalid/store/details?id=") +
                                                   Engine::Application::Identifier,
                                               "https://example.invalid/privacy#terms"};
    EXPECT_EQ(opened, expected);
    Corvant::Utils::SleepAndLogDisable();
    EXPECT_TRUE(world->GetService<Engine::Application>().KeepScreenAwake());
    // The console switch is static and would outlast this test, so it is turned back on for the
    // tests that run after it.
    Engine::Log::SetConsoleEnabled(true);
}
