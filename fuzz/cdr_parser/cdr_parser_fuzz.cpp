// Any metafile is refused or exported, and what is exported is a whole script that nests as its reader
// requires, and that the program's reader reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "cdrfilter/filter_api.h"
#include "cdrfilter/script_lines.h"
#include "fuzz/sandbox_once.h"
#include "interchange/clipart/script_reader.h"
#include "platform/bytes.h"
#include "platform/text_codec.h"
#include "support/memory_file.h"
#include "tavcore/document.h"

namespace {

void Quiet(const char*, const char*, void*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrix::fuzz::EnterSandbox();
    CdrFilterSetMessageSink(Quiet, nullptr);
    const int output = tavrix::test::MemoryFile("");
    // The filter gets a duplicate of the descriptor, so the output can still be read below even if
    // the filter closes its own. A result other than 1 counts as a refusal, which ends the run
    // without a finding.
    const bool exported =
        FILTERPROCESS(tavrix::test::MemoryFile(tavrix::AsText({data, size})), dup(output)) == 1;
    const std::string script = tavrix::test::FileContent(output);
    close(output);
    if (!exported)
        return 0;
    const std::optional<tavrix::test::ScriptLines> lines = tavrix::test::SplitScript(script);
    // The trailer has to match to the byte, carriage return included, so a bare newline at the end
    // aborts. The test for no lines comes first, as the others read through the pointer-like
    // result.
    if (!lines || lines->trailer != "END-DOCUMENT\r\n" || !tavrix::test::NestingFault(lines->body).empty())
        std::abort();
    tavrix::StartDocument(tavrix::StartColors::None);
    const tavrix::ScriptReadResult read = tavrix::ReadQuennel(tavrix::AsBytes(script), tavrix::AtOwnPlace);
    if (!read.read()) {
        // Told before the abort, which by itself would not say why the script was refused.
        std::fprintf(stderr, "refused: %s\n", tavrix::DescribeRefusal(read).c_str());
        std::abort();
    }
    return 0;
}
