#include "scanners/shell/adapter_shell.h"

namespace tavrix {

namespace {

AppDocRecords records;

// Runs when the library is loaded, before anything in it can be called.
[[gnu::constructor]] void AdapterLibMain() {
    records = GetAppDocRecords();
}

}  // namespace

const AppDocRecords& AdapterRecords() {
    return records;
}

}  // namespace tavrix

extern "C" int AdapterLibExit() {
    return 1;
}
