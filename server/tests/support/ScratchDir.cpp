/*
 * Makes the directory with mkdtemp, which writes the name it chose over the X's in pattern, and
 * ignores errors on removal.
 */
#include "support/ScratchDir.h"

#include <cstdlib>
#include <stdexcept>

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuwarin-server-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
