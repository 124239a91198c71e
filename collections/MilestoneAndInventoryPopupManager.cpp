/*
 * Splits one tapped milestone's data between two tabs and switches between them. Init reads the
 * required and held materials once and passes them to the milestone tab, while the materials tab
 * does its own counting. Start opens on the first tab, and OnTabChanged then follows the toggles.
 */
#include "collections/MilestoneAndInventoryPopupManager.h"

#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CraftingMaterialsManager.h"
#include "collections/MaterialsTabManager.h"
#include "collections/MilestoneTabManager.h"
#include "platform/ui.h"

void MilestoneAndInventoryPopupManager::Init(const std::string& collectionId, int collectionLevel, int milestoneIndex) {
    const CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
    // An empty value means no requirement is known; the milestone tab takes it as it is and hides
    // its counters.
    const std::optional<RequiredPieceMaterials> required =
        materials ? materials->GetRequiredMaterialsForMilestone(collectionId, collectionLevel, milestoneIndex)
                  : std::nullopt;
    const AvailablePiecesMaterials available =
        materials ? materials->GetAvailableMaterials(collectionId) : AvailablePiecesMaterials{};
    if (milestoneTabManager) milestoneTabManager->Init(collectionId, collectionLevel, available, required);
    if (materialsTabManager) materialsTabManager->Init();
}

void MilestoneAndInventoryPopupManager::Start() {
    if (tab1Content) tab1Content->SetActive(true);
    if (tab2Content) tab2Content->SetActive(false);
    SetSelectedStyle(collectionsTabText);
    SetUnselectedStyle(materialsTabText);
    // The object is switched on before the enter animation starts on it.
    object().SetActive(true);
    AnimateEnter();
}

void MilestoneAndInventoryPopupManager::SetSelectedStyle(engine::Text* text) {
    CollectionsAndMaterialsPopupManager::SetStyle(text, selectedTabTextColor, selectedTabTextFont);
}

void MilestoneAndInventoryPopupManager::SetUnselectedStyle(engine::Text* text) {
    CollectionsAndMaterialsPopupManager::SetStyle(text, unselectedTabTextColor, unselectedTabTextFont);
}

// The collections toggle is asked first, so it wins if both are on. If neither is on, the contents
// and styles stay as they are.
void MilestoneAndInventoryPopupManager::OnTabChanged() {
    if (collectionsTabToggle && collectionsTabToggle->isOn()) {
        if (tab1Content) tab1Content->SetActive(true);
        if (tab2Content) tab2Content->SetActive(false);
        SetSelectedStyle(collectionsTabText);
        SetUnselectedStyle(materialsTabText);
    } else if (materialsTabToggle && materialsTabToggle->isOn()) {
        if (tab1Content) tab1Content->SetActive(false);
        // Switching this content on is also what makes the materials tab recount, through its
        // OnEnable.
        if (tab2Content) tab2Content->SetActive(true);
        SetSelectedStyle(materialsTabText);
        SetUnselectedStyle(collectionsTabText);
    }
}
