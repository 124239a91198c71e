// The open popups as popups announce themselves: the last shown on top, gone once they leave.
#include <gtest/gtest.h>

#include "core/NoInternetConnectionPopupScript.h"
#include "core/PopupRegistry.h"
#include "lobby/TermsOfServicePopupScript.h"
#include "platform/frame.h"
#include "platform/services.h"

using namespace engine;

namespace {

TEST(PopupRegistryTest, ListsThePopupsShownTopFirstUntilTheyLeave) {
    Engine engine;
    PopupRegistry registry;
    Services::Set<PopupRegistry>(&registry);

    ScreenObject* terms = engine.CreateObject("TermsOfServicePopup");
    auto* prompt = terms->AddComponent<TermsOfServicePopupScript>();
    ScreenObject* noInternet = engine.CreateObject("NoInternetConnectionPopup");
    NoInternetConnectionPopupScript::DefaultTemplate()(*noInternet);
    auto* retry = noInternet->GetComponent<NoInternetConnectionPopupScript>();
    // The prompt shows when it is enabled; the animated popup when it enters, on its first frame.
    EXPECT_EQ(registry.Open(), (std::vector<Behaviour*>{prompt}));
    engine.Step(0.5f);
    EXPECT_EQ(registry.Open(), (std::vector<Behaviour*>{retry, prompt}));
    EXPECT_EQ(registry.FindOpen<TermsOfServicePopupScript>(), prompt);
    EXPECT_DOUBLE_EQ(registry.ShownAt(*retry), 0.5);

    // Hidden and shown again: on top again.
    terms->SetActive(false);
    EXPECT_EQ(registry.Open(), (std::vector<Behaviour*>{retry}));
    terms->SetActive(true);
    EXPECT_EQ(registry.Open(), (std::vector<Behaviour*>{prompt, retry}));

    // The retry popup leaves after its exit animation and is destroyed; the prompt is destroyed at once.
    retry->OnContinueButtonClicked();
    for (int i = 0; i < 20; ++i) engine.Step(0.1f);
    EXPECT_EQ(registry.Open(), (std::vector<Behaviour*>{prompt}));
    EXPECT_EQ(registry.FindOpen<NoInternetConnectionPopupScript>(), nullptr);
    terms->Destroy();
    engine.Step(0.1f);
    EXPECT_TRUE(registry.Open().empty());
    Services::Clear();
}

}  // namespace
