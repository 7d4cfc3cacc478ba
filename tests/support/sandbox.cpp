#include "support/sandbox.h"

#include <cstdlib>
#include <system_error>

#include <QApplication>

// Font caches and Qt's plug-ins keep their memory until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libexpat\nleak:libglib\nleak:libdbus\nleak:libcups\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace tavrix::test {

ScratchDirectory::ScratchDirectory() {
    std::string pattern = std::filesystem::temp_directory_path() / "tavrix-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Sandbox::Sandbox() {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home_.path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    static char name[] = "tavrix";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    application_ = std::make_unique<QApplication>(count, arguments);
}

Sandbox::~Sandbox() = default;

}  // namespace tavrix::test
