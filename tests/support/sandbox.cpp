/*
 * Gives a test process a scratch home and an offscreen Qt application. The sandbox points the XDG
 * variables at its scratch directory and writes a screen description there before it builds the
 * QApplication, which reads its platform from the environment as it starts. A flag, set while a
 * sandbox lives, lets the static forgetSettings refuse to delete anything outside one.
 */
#include "support/sandbox.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include <QApplication>

#include "platform/files.h"

// Font caches and Qt's plug-ins keep their memory until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libexpat\nleak:libglib\nleak:libdbus\nleak:libcups\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

namespace tavrix::test {
namespace {

bool sandboxed = false;

/// The offscreen platform remarks on everything that it cannot ask of a window manager.
void PrintUnlessOffscreenRemark(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith("This plugin does not support"))
        std::cerr << qFormatLogMessage(type, context, text).toStdString() << '\n';
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    // mkdtemp overwrites the six X's in place, so afterwards the string holds the real name.
    std::string pattern = std::filesystem::temp_directory_path() / "tavrix-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

Sandbox::Sandbox() {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, home_.path().c_str(), 1);
    const std::filesystem::path screens = home_ / "screens.json";
    // Unset or not a whole number, the factor reads as 0 and becomes 1. A factor of 2 gives 2560
    // by 1600 pixels.
    const int scale = std::max(qEnvironmentVariableIntValue("QT_SCALE_FACTOR"), 1);
    std::ofstream(screens) << R"({"screens": [{"name": "desk", "width": )" << 1280 * scale
                           << R"(, "height": )" << 800 * scale << "}]}";
    sandboxed = true;
    qInstallMessageHandler(PrintUnlessOffscreenRemark);
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);

    // QApplication keeps references to the count and the arguments, so they must outlive it.
    static char name[] = "tavrix";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    application_ = std::make_unique<QApplication>(count, arguments);
}

Sandbox::~Sandbox() {
    sandboxed = false;
}

void Sandbox::forgetSettings() {
    if (!sandboxed)
        throw std::logic_error("Outside a sandbox these would be the user's own settings.");
    std::filesystem::remove_all(UserConfigDirectory());
    std::filesystem::remove_all(UserDataDirectory());
}

}  // namespace tavrix::test
