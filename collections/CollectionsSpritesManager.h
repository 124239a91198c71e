// The pictures of each collection, by collection id: the round picture of the map, the small round icon
// and the unique-material picture. The lists are the game's built-in art (picture names a sprites folder
// holds, such as "collections/collection_3/card"). Besides them, a collection's card picture can be
// loaded from the data folder that ships with the app. Survives a client reload.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "platform/pictures.h"

class CollectionsSpritesManager : public BaseManager<CollectionsSpritesManager> {
  public:
    enum class FileCategory { CollectionCard = 0, CollectionIcon = 1, MaterialIcon = 2 };

    static constexpr const char* FOLDER_COLLECTION_CARDS = "collection_cards";
    static constexpr const char* FOLDER_COLLECTION_ICON = "collection_icon";
    static constexpr const char* FOLDER_COLLECTION_MATERIAL_ICON = "collection_material_icon";
    // The folder of a category; empty for a category outside the three.
    static std::string FolderOf(FileCategory category);

    // Picture names; empty is no picture (the widget keeps its own).
    struct CollectionsCardSprites {
        std::string collectionId;
        std::string cardSprite;
        std::string bingoIconSprite;
    };

    std::vector<CollectionsCardSprites> circleCardSpritesList = BuiltInCircleCardSprites();
    // `cardSprite` is the collection's unique-material picture.
    std::vector<CollectionsCardSprites> uniqueMaterialSpritesList = BuiltInUniqueMaterialSprites();

    static std::vector<CollectionsCardSprites> BuiltInCircleCardSprites();
    static std::vector<CollectionsCardSprites> BuiltInUniqueMaterialSprites();

    // The entry's picture, else the first entry's; none when the list is empty.
    std::string GetCollectionCircleCardSprite(const std::string& collectionId) const;
    std::string GetCollectionBingoIconSprite(const std::string& collectionId) const;
    // The entry's picture, else the last entry's; none when the list is empty.
    std::string GetCollectionUniqueMaterialSprite(const std::string& collectionId) const;
    // No per-piece pictures exist: always none.
    std::string GetCollectionCardSprite(const std::string& collectionId) const;

    // Whether the built-in list reaches the collection's number (false for an id without a number).
    bool IsCollectionCardSpriteInGameData(const std::string& collectionId) const;
    int GetAvailableCollectionsCount() const;

    using PictureCallback = std::function<void(const engine::Picture&)>;
    // Downloads the queued collection pictures, then loads the collection's card picture.
    void LoadCollectionCardSprite(const std::string& collectionId, PictureCallback callback);
    // Loads <shipped data>/<category folder>/<id>.png as a picture and hands it to the callback; a failure
    // is logged and the callback is not called. Ids other than "collection_" + digits load nothing.
    void LoadSprite(const std::string& collectionId, FileCategory category, PictureCallback callback);

    // "collection_" followed by one or more digits.
    static bool IsCollectionIdForFile(const std::string& collectionId);

  private:
    static const CollectionsCardSprites* Find(const std::vector<CollectionsCardSprites>& list,
                                              const std::string& collectionId);
};
