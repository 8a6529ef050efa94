// Any text as one of the layout files, the others as shipped: the layout loads or throws a
// LayoutError naming a line of that file, nothing else; looking up lines never fails.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/LayoutData.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {

const std::string kFiles[] = {LayoutData::MAPS,     LayoutData::GATYA, LayoutData::SHOP,
                              LayoutData::TRAINING, LayoutData::ITEMS, LayoutData::TIPS};

// A copy of the shipped layout folder, whose files the inputs replace one at a time.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / ("fuzz-layout-" + std::to_string(::getpid()));
        fs::create_directories(made / "Layout");
        for (const std::string& file : kFiles) {
            fs::copy_file(fs::path(FUWARIN_ASSETS_DIR) / (file + ".json"), made / (file + ".json"),
                          fs::copy_options::overwrite_existing);
        }
        return made;
    }();
    return folder;
}

}  // namespace

// The first byte picks the file, the rest is its text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string& file = kFiles[data[0] % std::size(kFiles)];
    const fs::path path = Folder() / (file + ".json");
    const fs::path shipped = fs::path(FUWARIN_ASSETS_DIR) / (file + ".json");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data) + 1, size - 1);
    const eng::Resources resources(Folder().string());
    try {
        LayoutData::Load(resources);
    } catch (const LayoutError&) {
    }
    LayoutData::LineOf(resources, file, "mapSetList/0/stageList");
    fs::copy_file(shipped, path, fs::copy_options::overwrite_existing);
    return 0;
}
