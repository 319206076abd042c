/*
 * Loads, repairs and saves the player's profile: the inventory, the FUser record and the rating
 * progress. BeginPlay loads first and subscribes second, because the subscription attaches to the
 * item store of the inventory that Load sets. From then on each change of the rating item is
 * passed on to RatingProgress.
 */
#include "game/General/User.h"

#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Progress/AProgress.h"
#include "framework/General/Progress/ProgressConfigSO.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"

namespace Nemora
{

void User::OnDestroy()
{
    SubsToItemsFlow(false);
}

void User::BeginPlay()
{
    Load();
    SubsToItemsFlow(true);
}

void User::Load()
{
    Inv = Inventory::Load();
    // An inventory that loads without its item store is treated like a missing one and replaced.
    if (!Inv || !Inv->AllItems)
        Inv = Inventory::New();
    Inv->BeginPlay();
    Inv->Validate();

    Data = LoadFUser();
    if (!Data)
    {
        Data = FUser::New();
        const std::string group = Constants::ABTests::TestGroupParamKey;
        Engine::Prefs& prefs = GetWorld().GetService<Engine::Prefs>();
        // The group is drawn once per install: a profile replaced after damage keeps its group.
        if (NGame::Exist() && !prefs.HasKey(group) &&
            !prefs.HasKey(group + Corvant::Persistence::EncryptedSuffix))
            Corvant::Persistence::SaveEncrypted(group,
                                                std::string(Engine::Random::Range(0, 2) == 0 ? "A" : "B"));
    }

    // Needs the inventory in place, as a skin counts only when owned: an unset, empty or unowned
    // one gives way to the default.
    const std::string skin = Data->ActiveSkin.value_or(std::string());
    if (skin.empty() || !Inv->HasItem(skin, 1, Constants::Inv::Skin))
        Data->ActiveSkin = Constants::Default::DefaultSkin;
}

std::optional<FUser> User::LoadFUser()
{
    return Corvant::Persistence::GetEncryptedKeepingUnreadable<FUser>(SaveKey);
}

void User::Save()
{
    // The three parts are saved independently, so a missing one does not hold back the others.
    if (Data)
        Corvant::Persistence::SaveEncrypted(SaveKey, *Data);
    if (Inv)
        Inv->Save();
    if (RatingProgress)
        RatingProgress->Save();
}

int User::GetStat(const std::string& StatUID) const
{
    return Data ? Data->GetStat(StatUID) : 0;
}

float User::UpdateStat(const std::string& StatUID, int Delta, bool bSet)
{
    return Data ? Data->UpdateStat(StatUID, Delta, bSet) : 0.0f;
}

void User::GameOver_UpdateStats(int Score, int GameTime)
{
    if (!Data)
        return;
    Stats& stats = Data->StatsData;
    stats.Update(Constants::UserStatsUIDs::TotalPlayTime, GameTime, false);
    // Only a strictly better result is stored: with a best of 90, a game of 120 replaces it and
    // another 90 does not.
    if (stats.Get(Constants::UserStatsUIDs::BestTime) < GameTime)
        stats.Update(Constants::UserStatsUIDs::BestTime, GameTime, true);
    // This count is what lets NGame::LoadFirstScene choose the lobby at the next launch, once the
    // save below has kept it.
    stats.Update(Constants::UserStatsUIDs::Games, 1, false);
    if (stats.Get(Constants::UserStatsUIDs::BestScore) < Score)
        stats.Update(Constants::UserStatsUIDs::BestScore, Score, true);
    Save();
}

void User::SubsToItemsFlow(bool bSubs)
{
    // Removes the handler from the store it was added to, which may no longer be the one in Inv
    // after a new Load. Doing so first also keeps repeated calls from subscribing twice.
    if (RatingSubscribed)
        RatingSubscribed->EventOnItemChanged.Remove(this, &User::Store_EventOnItemChanged);
    RatingSubscribed.reset();
    if (!bSubs || !Inv || !Inv->AllItems)
        return;
    RatingSubscribed = Inv->AllItems;
    RatingSubscribed->EventOnItemChanged.Add(this, &User::Store_EventOnItemChanged);
}

void User::Store_EventOnItemChanged(Corvant::Item& Current, int Delta, bool /*bInstant*/)
{
    if (Current.Type != Constants::Inv::ResType || Current.UID != Constants::Inv::Rating || !RatingProgress)
        return;
    // Reported before the test below, which reads the updated CurrentAmount: with a last level
    // requiring 1000, an amount of 1000 leaves ClaimedReward alone and 1001 sets it to -1.
    RatingProgress->ReportProgress(Delta);
    const Corvant::ProgressConfigSO* config = RatingProgress->Config.get();
    if (config != nullptr && !config->Levels.empty() &&
        RatingProgress->CurrentAmount > config->Levels.back().Required)
        RatingProgress->ClaimedReward = -1;
}

} // namespace Nemora
