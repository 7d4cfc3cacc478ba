/*
 * Loads the filter library at run time, resolves its exported functions by name and drives them
 * from a test. A missing library or export throws before a test can call through a null pointer.
 * The constructor also routes the filter's messages into this object, so the destructor detaches
 * that route before unloading.
 */
#include "filter_host.h"

#include <cstring>
#include <stdexcept>

#include <dlfcn.h>
#include <unistd.h>

namespace tavrix::test {

namespace {

template <typename Function>
Function Lookup(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (!symbol)
        throw std::runtime_error(std::string("the filter lacks ") + name);
    return reinterpret_cast<Function>(symbol);
}

void KeepMessage(const char* caption, const char* text, void* context) {
    static_cast<FilterHost*>(context)->messages.push_back({caption, text});
}

}  // namespace

FilterHost::FilterHost() : library_(dlopen(CDRFILT_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
    if (!library_)
        throw std::runtime_error(dlerror());
    information = Lookup<decltype(information)>(library_, "FILTERINFORMATION");
    initialize = Lookup<decltype(initialize)>(library_, "FILTERINITIALIZE");
    process = Lookup<decltype(process)>(library_, "FILTERPROCESS");
    shutdown = Lookup<decltype(shutdown)>(library_, "FILTERSHUTDOWN");
    Lookup<decltype(&CdrFilterSetMessageSink)>(library_, "CdrFilterSetMessageSink")(KeepMessage, this);
}

FilterHost::~FilterHost() {
    Lookup<decltype(&CdrFilterSetMessageSink)>(library_, "CdrFilterSetMessageSink")(nullptr, nullptr);
    dlclose(library_);
}

std::int16_t FilterHost::HostData(std::int16_t index, void* buffer) {
    asked.push_back(index);
    constexpr std::int16_t kProfilePath = 3, kDisplayDialog = 16;
    if (index == kProfilePath) {
        // The copied length includes the terminating zero, so the filter receives a complete C
        // string.
        std::memcpy(buffer, profilePath.c_str(), profilePath.size() + 1);
        return 1;
    }
    if (index == kDisplayDialog) {
        std::memcpy(buffer, &displayDialog, sizeof displayDialog);
        return 1;
    }
    return 0;
}

FilterHost::Export FilterHost::run(std::string_view metafile) {
    // The filter closes the descriptors it is given, so it gets a duplicate of the output; this
    // one stays open for reading the content back after the run.
    const int output = MemoryFile("");
    const bool succeeded = process(MemoryFile(metafile), dup(output)) == 1;
    Export result{succeeded, FileContent(output)};
    close(output);
    return result;
}

}  // namespace tavrix::test
