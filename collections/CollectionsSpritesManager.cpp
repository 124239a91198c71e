/*
 * Serves collection pictures by id in two separate ways. The getters read two lists that start out
 * filled with generated picture names for three collections, and fall back to another collection's
 * entry when an id is not listed. The loading path does not touch those lists:
 * LoadCollectionCardSprite waits for the downloads to finish, and LoadSprite then checks the id,
 * loads the file from the shipped data folder and hands the picture to the callback. A failed load
 * only leaves a log line, so a caller must be able to live without its callback.
 */
#include "collections/CollectionsSpritesManager.h"

#include "collections/AssetsDownloadManager.h"
#include "collections/CollectionsDataManager.h"
#include "core/GlobalVars.h"
#include "platform/log.h"
#include "platform/services.h"

namespace {

// The collections the built-in art covers (the sample settings' collections).
constexpr int kBuiltInCollections = 3;

// Builds a name without checking that such a picture exists: number 3 and kind "card" give
// "collections/collection_3/card".
std::string PictureName(int number, const char* kind) {
    return "collections/collection_" + std::to_string(number) + "/" + kind;
}

}  // namespace

std::string CollectionsSpritesManager::FolderOf(FileCategory category) {
    switch (category) {
        case FileCategory::CollectionCard: return FOLDER_COLLECTION_CARDS;
        case FileCategory::CollectionIcon: return FOLDER_COLLECTION_ICON;
        case FileCategory::MaterialIcon: return FOLDER_COLLECTION_MATERIAL_ICON;
    }
    return {};
}

std::vector<CollectionsSpritesManager::CollectionsCardSprites> CollectionsSpritesManager::BuiltInCircleCardSprites() {
    std::vector<CollectionsCardSprites> list;
    for (int n = 1; n <= kBuiltInCollections; ++n)
        list.push_back({"collection_" + std::to_string(n), PictureName(n, "card"), PictureName(n, "icon")});
    return list;
}

std::vector<CollectionsSpritesManager::CollectionsCardSprites>
CollectionsSpritesManager::BuiltInUniqueMaterialSprites() {
    std::vector<CollectionsCardSprites> list;
    // The bingo icon stays empty in these entries; only the circle card list carries one.
    for (int n = 1; n <= kBuiltInCollections; ++n)
        list.push_back({"collection_" + std::to_string(n), PictureName(n, "unique_material"), {}});
    return list;
}

const CollectionsSpritesManager::CollectionsCardSprites* CollectionsSpritesManager::Find(
    const std::vector<CollectionsCardSprites>& list, const std::string& collectionId) {
    for (const auto& entry : list)
        if (entry.collectionId == collectionId) return &entry;
    return nullptr;
}

std::string CollectionsSpritesManager::GetCollectionCircleCardSprite(const std::string& collectionId) const {
    // With the three built-in entries, "collection_4" is not found and gets the card of collection
    // 1.
    if (const auto* entry = Find(circleCardSpritesList, collectionId)) return entry->cardSprite;
    return circleCardSpritesList.empty() ? std::string() : circleCardSpritesList.front().cardSprite;
}

std::string CollectionsSpritesManager::GetCollectionBingoIconSprite(const std::string& collectionId) const {
    if (const auto* entry = Find(circleCardSpritesList, collectionId)) return entry->bingoIconSprite;
    return circleCardSpritesList.empty() ? std::string() : circleCardSpritesList.front().bingoIconSprite;
}

std::string CollectionsSpritesManager::GetCollectionUniqueMaterialSprite(const std::string& collectionId) const {
    // The fallback is the last entry here, not the first as in the circle card getters:
    // "collection_4" gets the material picture of collection 3.
    if (const auto* entry = Find(uniqueMaterialSpritesList, collectionId)) return entry->cardSprite;
    return uniqueMaterialSpritesList.empty() ? std::string() : uniqueMaterialSpritesList.back().cardSprite;
}

std::string CollectionsSpritesManager::GetCollectionCardSprite(const std::string&) const { return {}; }

bool CollectionsSpritesManager::IsCollectionCardSpriteInGameData(const std::string& collectionId) const {
    // Compares the number with the list's length instead of searching for the id, so the answer
    // holds only while the list runs from collection 1 upward without gaps. With three entries, 3
    // passes and 4 does not.
    const int number = CollectionsDataManager::GetCollectionIndex(collectionId);
    return number >= 1 && static_cast<int>(circleCardSpritesList.size()) >= number;
}

int CollectionsSpritesManager::GetAvailableCollectionsCount() const {
    // The shorter list decides, so a collection counts only when both lists reach it.
    return static_cast<int>(std::min(circleCardSpritesList.size(), uniqueMaterialSpritesList.size()));
}

bool CollectionsSpritesManager::IsCollectionIdForFile(const std::string& collectionId) {
    static constexpr std::string_view kPrefix = "collection_";
    // The `<=` turns away the bare prefix, which has no number after it.
    if (collectionId.size() <= kPrefix.size() || collectionId.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    // "collection_12" passes and "collection_1a" does not. As only digits may follow the prefix,
    // an id cannot bring a separator or a dot into the file name LoadSprite builds from it.
    for (std::size_t i = kPrefix.size(); i < collectionId.size(); ++i)
        if (collectionId[i] < '0' || collectionId[i] > '9') return false;
    return true;
}

void CollectionsSpritesManager::LoadCollectionCardSprite(const std::string& collectionId, PictureCallback callback) {
    AssetsDownloadManager* downloads = AssetsDownloadManager::GetOrCreate();
    // The download may outlast this manager; the weak reference then turns the finished callback
    // into a no-op.
    engine::Weak<CollectionsSpritesManager> self(this);
    // Registered before StartDownload, so that a download which finishes at once still finds it.
    downloads->SetOnDownloadFinishedCallback([self, collectionId, callback] {
        if (auto* sprites = self.get()) sprites->LoadSprite(collectionId, FileCategory::CollectionCard, callback);
    });
    downloads->StartDownload();
}

void CollectionsSpritesManager::LoadSprite(const std::string& collectionId, FileCategory category,
                                           PictureCallback callback) {
    const std::string folder = FolderOf(category);
    // Reached by a value cast from outside the enum; it stops without a log line.
    if (folder.empty()) return;
    if (!IsCollectionIdForFile(collectionId)) {
        engine::Log::Error("Error loading sprite: not a collection id: " + collectionId);
        return;
    }
    const std::string fileName = collectionId + ".png";
    auto* files = engine::Services::Get<engine::Files>();
    auto* pictures = engine::Services::Get<engine::Pictures>();
    // `path` is used only in the log messages; the load itself takes folder and file name apart.
    // Without file storage it is just the file name.
    const std::string path = files ? files->PathOf(engine::Folder::ShippedData, folder, fileName) : fileName;
    if (!files || !pictures) {
        engine::Log::Error("Error loading sprite: no file storage or pictures, file://" + path);
        return;
    }
    engine::PictureLoad load =
        pictures->Load(engine::Folder::ShippedData, folder, fileName, "shipped/" + folder + "/" + collectionId);
    if (!load.ok()) {
        engine::Log::Error("Error loading sprite: " + load.error + ", file://" + path);
        return;
    }
    // The reference points to what the local `load` holds, so a callback that needs the picture
    // after it returns has to copy it.
    if (callback) callback(*load.picture);
}
