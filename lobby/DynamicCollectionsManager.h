// The download of collection data by range; nothing asks it for data.
#pragma once

#include "platform/object.h"

class DynamicCollectionsManager : public engine::Behaviour {
  public:
    bool HasCollectionDataDownloaded() const { return false; }
    void RequestCollectionsDownload(int, int) {}
};
