#include "drive/driver.h"
#include "output/print/printer_selection.h"
#include "platform/files.h"
#include "shell/windows/document.h"

namespace tavrix::test {

bool Driver::print(const std::filesystem::path& file) {
    if (!HasDocWindow())
        return false;
    // The printer of the run is left writing to a file that is gone, as good as any for the next step.
    const TemporaryFile output = TemporaryFile::unique();
    PrintToPdfFile(output.path());
    if (!command(CommandId::Print, {.fields = {{"mode", "0"}}}))
        return false;
    const std::optional<Bytes> printed = ReadWholeFile(output.path());
    return printed && ReplaceFile(file, *printed);
}

}  // namespace tavrix::test
