/*
 * Turns a stored file into a picture record by way of the Files service and the PNG header,
 * without decoding pixels. Each step that fails leaves its reason in `error` and an empty picture.
 */
#include "platform/headless/HeadlessPictures.h"

#include "platform/services.h"

namespace engine {

std::optional<std::string> ReadPictureFile(Folder folder, const std::string& subfolder, const std::string& fileName,
                                           std::string& error) {
    Files* files = Services::Get<Files>();
    if (!files) {
        error = "no file storage";
        return std::nullopt;
    }
    // Both names are checked before any read; an empty subfolder is allowed and skips its check.
    if (!IsSafeFileName(fileName) || (!subfolder.empty() && !IsSafeFileName(subfolder))) {
        error = "unsafe file name";
        return std::nullopt;
    }
    auto bytes = files->Read(folder, subfolder, fileName);
    if (!bytes) error = "cannot read the file";
    return bytes;
}

PictureLoad HeadlessPictures::Load(Folder folder, const std::string& subfolder, const std::string& fileName,
                                   const std::string& name) {
    PictureLoad load;
    auto bytes = ReadPictureFile(folder, subfolder, fileName, load.error);
    if (!bytes) return load;
    auto size = ReadPngHeader(*bytes, &load.error);
    if (!size) return load;
    load.picture = WholePicture(name, *size);
    // Reached only on success, so a failed load keeps an earlier picture of that name, while a
    // successful one replaces it.
    loaded_[name] = *load.picture;
    return load;
}

}  // namespace engine
