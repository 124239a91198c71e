/*
 * Turns a tap on the prompt's text into opening one of two pages, chosen by the id of the link
 * under the tap.
 */
#include "lobby/TermsOfServicePopupScript.h"

#include "platform/browser.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rich_text.h"

void TermsOfServicePopupScript::OnPointerClick(const engine::Touch& touch) {
    const engine::Text* t = text.get();
    if (!t) return;
    const std::optional<engine::TextLink> link = engine::FindLinkAt(*t, touch.position);
    if (!link) return;
    engine::Log::Info("link index: " + std::to_string(link->index));
    // A link with any other id is logged but opens nothing.
    if (link->id == TERMS_LINK) engine::OpenWebAddress(termsOfServiceUrl);
    else if (link->id == PRIVACY_LINK) engine::OpenWebAddress(privacyPolicyUrl);
}
