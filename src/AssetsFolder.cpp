/*
 * Finds the data folder by trying candidates in order and taking the first that has a Table
 * directory; with none, it falls back to FUWARIN_ASSETS_DIR.
 */
#include "AssetsFolder.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

std::string ThisProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

std::string DefaultAssetsFolder() {
    std::vector<fs::path> folders;
    if (const std::string self = ThisProgram(); !self.empty()) {
        // One level up from the binary's folder: /usr/bin/fuwarin gives /usr/share/fuwarin/assets.
        folders.push_back(fs::path(self).parent_path().parent_path() / "share" / "fuwarin" / "assets");
    }
    folders.emplace_back(FUWARIN_ASSETS_DIR);
    folders.emplace_back(FUWARIN_INSTALLED_ASSETS_DIR);
    std::error_code ec;
    for (const fs::path& folder : folders) {
        if (fs::is_directory(folder / "Table", ec)) return folder.string();
    }
    return FUWARIN_ASSETS_DIR;
}
