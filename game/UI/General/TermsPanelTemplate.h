#pragma once
// The first-run terms panel's object template, built in code: a full-screen backdrop that takes
// every pointer event, a card with the localised title and text, and the accept, privacy and terms
// buttons. The privacy button opens the address given at registration (a setting).
#include <string>

namespace Engine
{
class Assets;
}

namespace Nemora
{

class TermsPanelTemplate
{
  public:
    static constexpr const char* Address = "Assets/Nemora/Prefabs/UI/UITermsStartPanel.prefab";
    static void Register(Engine::Assets& Assets, const std::string& PrivacyLink);
};

} // namespace Nemora
