// The five adapter libraries load as the program loads them, and keep the program's records.
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "scanners/shell/adapter_shell.h"

namespace tavrix {
namespace {

TEST(ScannerAdapters, LoadAndExitAndExportOnlyTheirOwnEntries) {
    int loaded = 0;
    for (const char* name : {"panascan", "twainui", "scanhp", "scanmtk", "scanumax"}) {
        const std::string path =
            (std::filesystem::path(ADAPTER_DIRECTORY) / ("lib" + std::string(name) + ".so")).string();
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto exit = reinterpret_cast<int (*)()>(dlsym(library, "AdapterLibExit"));
        ASSERT_NE(exit, nullptr) << path;
        EXPECT_EQ(exit(), 1);
        const bool twain = path.find("twainui") != std::string::npos;
        for (const char* name : {"Extract_OneValue", "BuildUp_OneValue", "Extract_EnumerationValue"})
            EXPECT_EQ(dlsym(library, name) != nullptr, twain) << path << " " << name;
        dlclose(library);
        ++loaded;
    }
    EXPECT_EQ(loaded, 5);

    EXPECT_EQ(AdapterRecords().app, &AppState());
    EXPECT_EQ(AdapterRecords().doc, &DocState());
}

}  // namespace
}  // namespace tavrix
