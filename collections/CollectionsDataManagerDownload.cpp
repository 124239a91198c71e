// The collection pictures' background download, apart from the definitions' lookups.
#include "collections/AssetsDownloadManager.h"
#include "collections/CollectionsDataManager.h"
#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "platform/formats.h"

void CollectionsDataManager::StartBackgroundDownload() {
    AssetsDownloadManager* downloads = AssetsDownloadManager::GetOrCreate();
    if (const GameConfig* config = GameConfig::Instance())
        if (const ::GameplayData* gameplay = config->GameplayData())
            for (const auto& asset : gameplay->downloadable_collection_assets_data.collection_assets)
                downloads->AddSpriteDownloadToQueue(asset.card_asset_url,
                                                    CollectionsSpritesManager::FileCategory::CollectionCard);
    // The callbacks go in before the size task starts: with nothing to ask, it finishes at once.
    downloads->SetOnErrorCallback([] { GlobalVars::ShowLog(":: :: task error"); });
    downloads->SetDownloadProgressListener(
        [](float progress) { GlobalVars::ShowLog(":: :: task progress: " + engine::formats::FormatFloat(progress)); });
    downloads->SetOnDownloadFinishedCallback([] { GlobalVars::ShowLog(":: :: task completed"); });
    engine::Weak<AssetsDownloadManager> weak(downloads);
    downloads->FetchDownloadData([weak](float total) {
        GlobalVars::ShowLog(":: :: task size: " + engine::formats::FormatFloat(total));
        if (auto* d = weak.get()) d->StartDownload();
    });
}
